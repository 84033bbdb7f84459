#include "archive/filejournalformat.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "archive/batchchecksum.h"
#include "storage/nativepaths.h"

namespace {

const QByteArray head_word("kelvara-journal");
const QByteArray closing_word("whole");
const QByteArray move_word("move");
const QByteArray gone_word("gone");
const QByteArray part_word("part");
const QByteArray mode_word("mode");
const QByteArray volume_word("volume");
const QByteArray system_word("system");
const QByteArray no_birth("-");

// A line's word and fields joined by tabs, made in one piece: a batch of many files makes a line
// for each.
QByteArray tab_joined(const QByteArray &word, const QByteArray &first)
{
    QByteArray line;
    line.reserve(word.size() + first.size() + 1);
    line += word;
    line += '\t';
    line += first;
    return line;
}

QByteArray tab_joined(const QByteArray &word, const QByteArray &first, const QByteArray &second)
{
    QByteArray line;
    line.reserve(word.size() + first.size() + second.size() + 2);
    line += word;
    line += '\t';
    line += first;
    line += '\t';
    line += second;
    return line;
}

QByteArray checksum_of(const QByteArray &bytes)
{
    return sha256_hex(bytes);
}

// A field as the writer makes it: its bytes encoded exactly so, naming a path without empty, "."
// or ".." parts and without a NUL byte; relative, or whole from the root. The decoded path, or
// empty.
QByteArray path_of_field(const QByteArray &field)
{
    const QByteArray path = QByteArray::fromPercentEncoding(field);
    if (path.isEmpty() || path == "/" || path.contains('\0') || path.toPercentEncoding("/") != field)
        return {};
    const QList<QByteArray> parts = (path.startsWith('/') ? path.mid(1) : path).split('/');
    for (const QByteArray &part : parts)
        if (part.isEmpty() || part == "." || part == "..")
            return {};
    return path;
}

QByteArray folder_text_of(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray() : path.left(slash);
}

QByteArray name_of(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// A whole path's field, the root too (a mount point, a place at the root of its file system).
QByteArray whole_path_of_field(const QByteArray &field)
{
    if (field == "/")
        return field;
    const QByteArray path = path_of_field(field);
    return path.startsWith('/') ? path : QByteArray();
}

// A file system's identity as filesystemplaces.h names one, encoded as a path's field.
QByteArray identity_of_field(const QByteArray &field)
{
    const QByteArray identity = QByteArray::fromPercentEncoding(field);
    if (identity.contains('\0') || identity.toPercentEncoding("/") != field)
        return {};
    for (const char *kind : {"uuid:", "fsid:", "net:", "mount:"})
        if (identity.startsWith(kind) && identity.size() > qsizetype(std::strlen(kind)))
            return identity;
    return {};
}

bool number_of_field(const QByteArray &field, quint64 &number)
{
    if (field.isEmpty() || field.size() > 20 || (field.size() > 1 && field.startsWith('0')))
        return false;
    for (const char c : field)
        if (c < '0' || c > '9')
            return false;
    bool read = false;
    number = field.toULongLong(&read);
    return read;
}

// A mode line's inode and birth fields.
bool folder_of_fields(const QByteArray &inode, const QByteArray &birth, FolderIdentity &folder)
{
    if (!number_of_field(inode, folder.inode) || folder.inode == 0)
        return false;
    if (birth == no_birth)
        return true;
    const QList<QByteArray> parts = birth.split('.');
    quint64 seconds = 0;
    quint64 nanoseconds = 0;
    if (parts.size() != 2 || !number_of_field(parts[0], seconds) || !number_of_field(parts[1], nanoseconds)
        || seconds > quint64(std::numeric_limits<qint64>::max()) || nanoseconds >= 1000000000)
        return false;
    folder.has_birth = true;
    folder.birth_seconds = qint64(seconds);
    folder.birth_nanoseconds = quint32(nanoseconds);
    return true;
}

bool mode_of_field(const QByteArray &field, mode_t &mode)
{
    if (field.isEmpty() || field.size() > 5)
        return false;
    for (const char c : field)
        if (c < '0' || c > '7')
            return false;
    const uint value = field.toUInt(nullptr, 8);
    if (value > 07777)
        return false;
    mode = mode_t(value);
    return true;
}

bool is_earlier_line(const QByteArray &text)
{
    for (const QByteArray &word : {move_word, gone_word, part_word, mode_word})
        if (text.startsWith(word + '\t'))
            return true;
    return false;
}

// The most fields (the word counted) a line of the word holds; 0 for a word no line has.
qsizetype most_fields_of(const QByteArray &word)
{
    if (word == gone_word)
        return 2;
    if (word == move_word || word == part_word || word == volume_word)
        return 3;
    if (word == mode_word || word == system_word)
        return 5;
    return 0;
}

// Whether the text is a field as the writer makes one (its bytes encoded exactly so), or with
// cut a start of one: its last escape may then lack its digits.
bool is_field_text(const QByteArray &text, bool cut)
{
    qsizetype whole = text.size();
    const qsizetype percent = text.lastIndexOf('%');
    if (cut && percent >= 0 && percent >= text.size() - 2)
        whole = percent;
    for (qsizetype i = whole; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '%' && !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    const QByteArray encoded = text.left(whole);
    const QByteArray decoded = QByteArray::fromPercentEncoding(encoded);
    return (cut || !encoded.isEmpty()) && !decoded.contains('\0') && decoded.toPercentEncoding("/") == encoded;
}

// Whether the text is a start of a line naming work, as the program writes one: a start of its
// word, or its word and a start of its fields, each before the last whole.
bool is_start_of_work_line(const QByteArray &text)
{
    const QList<QByteArray> fields = text.split('\t');
    if (fields.size() == 1) {
        for (const QByteArray &known : {move_word, gone_word, part_word, mode_word, volume_word, system_word})
            if (known.startsWith(text))
                return true;
        return false;
    }
    if (fields.size() > most_fields_of(fields[0]))
        return false;
    for (qsizetype i = 1; i < fields.size(); ++i)
        if (!is_field_text(fields[i], i == fields.size() - 1))
            return false;
    return true;
}

// Whether what follows the last closing line is what a write cut short leaves: lines the program
// writes, each whole one passing its checks, then a start of one more line (or of the closing
// line those lines get), or nothing.
bool is_cut_batch(const QList<QByteArray> &lines, const QByteArray &bytes, const QByteArray &tail)
{
    for (const QByteArray &text : lines) {
        JournalLine line;
        if (!journal_line_of(text, line))
            return false;
    }
    if (tail.isEmpty())
        return true;
    if (!lines.isEmpty()
        && (closing_word + '\t' + QByteArray::number(lines.size()) + '\t' + checksum_of(bytes)).startsWith(tail))
        return true;
    return is_start_of_work_line(tail);
}

// The lines of a damaged part that read as lines the program writes: the user is told their
// folders.
void note_undone(JournalText &journal, const QList<QByteArray> &texts)
{
    for (const QByteArray &text : texts) {
        JournalLine line;
        if (journal_line_of(text, line))
            journal.undone.push_back(line);
    }
}

void add_batch(JournalText &journal, const QList<QByteArray> &texts, const QByteArray &text = QByteArray())
{
    JournalBatchText batch;
    batch.text = text;
    for (const QByteArray &text : texts) {
        JournalLine line;
        if (journal_line_of(text, line))
            batch.lines.push_back(line);
        else
            ++journal.failed_lines;
    }
    journal.batches.push_back(batch);
}

// The earlier build's journal: a line is whole when its line break follows it and it holds no
// NUL byte; all of them one batch.
void read_earlier(JournalText &journal, const QList<QByteArray> &whole_lines, bool cut)
{
    journal.form = JournalForm::earlier;
    journal.cut = cut;
    QList<QByteArray> texts;
    for (const QByteArray &text : whole_lines) {
        if (text.contains('\0'))
            ++journal.failed_lines;
        else
            texts.append(text);
    }
    add_batch(journal, texts);
}

} // namespace

QByteArray journal_line_text(const JournalLine &line)
{
    const QByteArray first = journal_path_field(line.first);
    switch (line.kind) {
    case JournalLineKind::move:
        return tab_joined(move_word, first, journal_path_field(line.second));
    case JournalLineKind::gone:
        return tab_joined(gone_word, first);
    case JournalLineKind::part:
        return tab_joined(part_word, first, journal_path_field(line.second));
    case JournalLineKind::mode:
        if (line.folder)
            return mode_word + '\t' + first + '\t' + QByteArray::number(uint(line.mode), 8) + '\t'
                + QByteArray::number(line.folder->inode) + '\t'
                + (line.folder->has_birth ? QByteArray::number(line.folder->birth_seconds) + '.'
                           + QByteArray::number(line.folder->birth_nanoseconds)
                                          : no_birth);
        return mode_word + '\t' + first + '\t' + QByteArray::number(uint(line.mode), 8);
    case JournalLineKind::system:
        return system_word + '\t' + first + '\t' + journal_path_field(line.system.identity) + '\t'
            + journal_path_field(line.system.mount_point) + '\t' + journal_path_field(line.system.path);
    case JournalLineKind::volume:
        return volume_word + '\t' + first + '\t' + journal_path_field(line.second);
    }
    return QByteArray();
}

QByteArray journal_move_line(const QByteArray &from, const QByteArray &to)
{
    return journal_line_text({.kind = JournalLineKind::move, .first = from, .second = to});
}

QByteArray journal_gone_line(const QByteArray &path)
{
    return journal_line_text({.kind = JournalLineKind::gone, .first = path, .second = QByteArray()});
}

QByteArray journal_gone_line(const QByteArray &folder_field, QByteArrayView name)
{
    QByteArray line(gone_word.size() + 1 + folder_field.size() + percent_encoded_size(name),
                    Qt::Uninitialized);
    char *to = std::copy(gone_word.cbegin(), gone_word.cend(), line.data());
    *to++ = '\t';
    to = std::copy(folder_field.cbegin(), folder_field.cend(), to);
    write_percent_encoded(name, to);
    return line;
}

QByteArray journal_part_line(const QByteArray &path, const QByteArray &target)
{
    return journal_line_text({.kind = JournalLineKind::part, .first = path, .second = target});
}

QByteArray journal_mode_line(const QByteArray &folder, mode_t mode, const std::optional<FolderIdentity> &identity)
{
    return journal_line_text({.kind = JournalLineKind::mode, .first = folder, .second = QByteArray(), .mode = mode, .folder = identity});
}

QByteArray journal_system_line(const QByteArray &path, const FileSystemPlace &place)
{
    return journal_line_text({.kind = JournalLineKind::system, .first = path, .second = QByteArray(), .system = place});
}

QByteArray journal_volume_line(const QByteArray &path, const QByteArray &root)
{
    return journal_line_text({.kind = JournalLineKind::volume, .first = path, .second = root});
}

bool journal_line_of(const QByteArray &text, JournalLine &line)
{
    const QList<QByteArray> fields = text.split('\t');
    if (fields.size() < 2)
        return false;
    line.first = path_of_field(fields[1]);
    if (line.first.isEmpty())
        return false;
    const QByteArray &word = fields[0];
    if (word == gone_word) {
        line.kind = JournalLineKind::gone;
        return fields.size() == 2;
    }
    if (word == mode_word && fields.size() == 5) {
        // Its folder named by inode and birth time.
        line.kind = JournalLineKind::mode;
        FolderIdentity folder;
        if (!mode_of_field(fields[2], line.mode) || !folder_of_fields(fields[3], fields[4], folder))
            return false;
        line.folder = folder;
        return true;
    }
    if (word == system_word) {
        // A whole path, its file system's identity, that system's mount point and the path in it.
        line.kind = JournalLineKind::system;
        if (fields.size() != 5 || !line.first.startsWith('/'))
            return false;
        line.system.identity = identity_of_field(fields[2]);
        line.system.mount_point = whole_path_of_field(fields[3]);
        line.system.path = whole_path_of_field(fields[4]);
        return !line.system.identity.isEmpty() && !line.system.mount_point.isEmpty()
            && !line.system.path.isEmpty();
    }
    if (fields.size() != 3)
        return false;
    if (word == mode_word) {
        line.kind = JournalLineKind::mode;
        return mode_of_field(fields[2], line.mode);
    }
    line.second = path_of_field(fields[2]);
    if (line.second.isEmpty())
        return false;
    if (word == move_word) {
        line.kind = JournalLineKind::move;
        return line.first != line.second && !line.second.startsWith(line.first + '/')
            && !line.first.startsWith(line.second + '/');
    }
    if (word == volume_word) {
        // A whole path and the mount root it lies below.
        line.kind = JournalLineKind::volume;
        return line.first.startsWith('/') && line.second.startsWith('/')
            && line.first.startsWith(line.second + '/');
    }
    if (word == part_word) {
        // The part is made beside its target.
        line.kind = JournalLineKind::part;
        return is_program_part_name(name_of(line.first))
            && folder_text_of(line.first) == folder_text_of(line.second) && line.first != line.second;
    }
    return false;
}

QByteArray journal_head_line(const QByteArray &album_real, int form)
{
    return head_word + '\t' + QByteArray::number(form) + '\t' + journal_path_field(album_real) + '\n';
}

QByteArray journal_batch_text(const QList<QByteArray> &lines)
{
    qsizetype size = 0;
    for (const QByteArray &line : lines)
        size += line.size() + 1;
    QByteArray text;
    text.reserve(size + 128); // the closing line: its word, the count and the checksum's 64 digits
    for (const QByteArray &line : lines) {
        text += line;
        text += '\n';
    }
    const QByteArray checksum = checksum_of(text);
    text += closing_word;
    text += '\t';
    text += QByteArray::number(lines.size());
    text += '\t';
    text += checksum;
    text += '\n';
    return text;
}

QByteArray journal_path_field(const QByteArray &path)
{
    return percent_encoded_path(path);
}

bool is_program_part_name(const QByteArray &name)
{
    static const QByteArray start(".~kelvara-");
    static const QByteArray end(".part");
    if (name.size() != start.size() + 16 + end.size() || !name.startsWith(start) || !name.endsWith(end))
        return false;
    for (qsizetype i = start.size(); i < start.size() + 16; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

JournalText read_journal_text(const QByteArray &bytes)
{
    JournalText journal;
    QList<QByteArray> lines = bytes.split('\n');
    // What follows the last line break: a line the end of the program cut.
    const QByteArray tail = lines.takeLast();
    const bool cut_line = !tail.isEmpty();
    if (lines.isEmpty()) {
        journal.cut = cut_line;
        return journal;
    }
    const QList<QByteArray> head = lines.first().split('\t');
    if (head.size() != 3 || head[0] != head_word) {
        if (is_earlier_line(lines.first()))
            read_earlier(journal, lines, cut_line);
        else
            journal.form = JournalForm::unknown;
        return journal;
    }
    journal.album = path_of_field(head[2]);
    journal.head_form = head[1] == "1" ? 1 : head[1] == QByteArray::number(journal_form_written) ? 2 : 0;
    if (journal.head_form == 0 || !journal.album.startsWith('/')) {
        journal.form = JournalForm::unknown;
        return journal;
    }
    journal.form = JournalForm::current;
    QList<QByteArray> pending;
    QByteArray pending_bytes;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (!line.startsWith(closing_word + '\t')) {
            pending.append(line);
            pending_bytes += line + '\n';
            continue;
        }
        const QList<QByteArray> fields = line.split('\t');
        bool counted = false;
        const qsizetype count = fields.size() == 3 ? fields[1].toLongLong(&counted) : -1;
        if (!counted || count != pending.size() || fields[2] != checksum_of(pending_bytes)
            || fields[1] != QByteArray::number(count)) {
            journal.damaged = true;
            note_undone(journal, pending);
            return journal;
        }
        add_batch(journal, pending, pending_bytes + line + '\n');
        pending.clear();
        pending_bytes.clear();
    }
    // A batch without its closing line: its work never began. A write cut short leaves only a
    // start of what the program writes; anything else there is damage.
    if (!pending.isEmpty() || !tail.isEmpty()) {
        if (is_cut_batch(pending, pending_bytes, tail))
            journal.cut = true;
        else {
            journal.damaged = true;
            note_undone(journal, pending);
        }
    }
    return journal;
}
