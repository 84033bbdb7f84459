#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>
#include <sys/types.h>
#include <vector>

#include "storage/filesystemplaces.h"
#include "storage/openedfolders.h"

// The journal's bytes (filejournal.h). Four forms of line name the work, a field each separated
// by a tab, every path percent-encoded (any name goes whole, and a line holds no byte but a
// letter, a digit, "-._~/%" and its tabs):
//   move <from> <to>     a file or folder (with everything in it) going from one place to another
//   gone <path>          a file leaving the disk
//   part <path> <target> the hidden part a move builds its copy of a folder in, beside the target
//   mode <folder> <mode> a read-only folder of the user's the work may open, its mode in octal
// A path in the Album is relative to it, one elsewhere whole. The first line names the journal's
// form and its Album by the Album folder's real path; each batch of lines closes with a line
// counting its lines and giving the checksum of their bytes, so that a batch cut by the end of
// the program is known. A whole path on a removable volume is followed by a line naming the
// volume's mount root (volume <path> <root>), so that settling finds the place again on whichever
// removable volume holds it. These words are new to the reader of the earlier journal, which names its
// Album nowhere and closes no batch: it passes over them and reads the four lines it knows.
// Form 2 (the first line's second field) names every place outside the Album, a part's target too,
// by the file system that holds it, in a line after the line naming the place:
//   system <path> <identity> <mount point> <path inside the file system>
// (filesystemplaces.h; the identity's text encoded as a path's), and each mode line's folder by its
// inode and birth time ("<seconds>.<nanoseconds>", or "-" where the file system keeps none):
//   mode <folder> <mode> <inode> <birth>
// The build before form 2 sets a journal of form 2 aside rather than misread it; form 1 and the
// earlier journal are still read, their places judged as they were written.

enum class JournalLineKind { move, gone, part, mode, volume, system };

struct JournalLine
{
    JournalLineKind kind = JournalLineKind::move;
    QByteArray first; // the path the line names first, decoded
    QByteArray second; // a move's new place, a part's target or a volume's mount root, decoded
    mode_t mode = 0; // a mode line's
    std::optional<FolderIdentity> folder = {}; // a mode line's folder, where the line names it
    FileSystemPlace system = {}; // a system line's
};

struct JournalBatchText
{
    std::vector<JournalLine> lines; // those that passed the checks of their form
    QByteArray text; // the batch as written, its closing line too
};

enum class JournalForm {
    empty, // no whole line
    earlier, // no first line: the earlier build's, each whole line of it one batch
    current,
    unknown, // a first line that names no form this program writes
};

struct JournalText
{
    JournalForm form = JournalForm::empty;
    QByteArray album; // the Album's real path the first line names
    int head_form = 0; // the first line's form: 1, or 2 whose places outside the Album are named by file system
    std::vector<JournalBatchText> batches; // whole ones only
    int failed_lines = 0; // lines of whole batches that fail their form's checks
    bool cut = false; // a batch (or line) the end of the program cut: nothing of it is done
    // A closing line that does not prove its batch, or what follows the last closing line not
    // being what a cut write leaves (a line the program never writes, a closing line followed by
    // anything but its line break): the whole batches before it are settled, nothing of it.
    bool damaged = false;
    std::vector<JournalLine> undone; // the damaged part's lines that read as lines the program writes
    // Nothing of the journal may be done: a form this program does not write.
    bool untrusted() const { return form == JournalForm::unknown; }
};

// The journal's bytes are written and read here only: each line that names work is built by
// journal_line_text and read back by journal_line_of, the first and closing lines beside them.

// A line's text (without its line break), its paths given decoded: read back by journal_line_of
// as the same line.
QByteArray journal_line_text(const JournalLine &line);
QByteArray journal_move_line(const QByteArray &from, const QByteArray &to);
QByteArray journal_gone_line(const QByteArray &path);
// The same for a path given as the field of its folder's part (journal_path_field, the closing '/'
// kept) and its name: the lines of the many files of one folder encode the folder once.
QByteArray journal_gone_line(const QByteArray &folder_field, QByteArrayView name);
QByteArray journal_part_line(const QByteArray &path, const QByteArray &target);
QByteArray journal_mode_line(const QByteArray &folder, mode_t mode,
                             const std::optional<FolderIdentity> &identity = std::nullopt);
QByteArray journal_system_line(const QByteArray &path, const FileSystemPlace &place);
QByteArray journal_volume_line(const QByteArray &path, const QByteArray &root);
// One line's text (without its line break) read and checked as its form asks; false for a line
// that fails (an unknown word too).
bool journal_line_of(const QByteArray &text, JournalLine &line);

// The form the program writes.
constexpr int journal_form_written = 2;
// The first line of a new journal (ending with its line break); a waiting batch's file keeps the
// form its batch was written in.
QByteArray journal_head_line(const QByteArray &album_real, int form = journal_form_written);
// A batch as written: its lines, each with its line break, and the closing line.
QByteArray journal_batch_text(const QList<QByteArray> &lines);
// A path's field.
QByteArray journal_path_field(const QByteArray &path);

JournalText read_journal_text(const QByteArray &bytes);

// Whether the name is one the program gives a hidden part (".~kelvara-", sixteen hex digits,
// ".part").
bool is_program_part_name(const QByteArray &name);
