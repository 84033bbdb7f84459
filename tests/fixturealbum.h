#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QImage;

// The fixture Album of every test folder, built in a temporary folder:
//   <tmp>/[<parent>/]Album/           the Album folder; with the archive, photos/ in it
//   <tmp>/[<parent>/]Album/___Lib/    the library folder; with the archive, _SPH_/ and _STD_/ in it
// The program's Album and library folders point at it while the object lives and are given back
// after. With the archive option the current archive is emptied, pointed at the Album and given
// the rows the options ask for; it is emptied again when the Album goes.
//
// This library links storage and QtCore only, so that the lowest tests can have it. Drawn
// pictures and the run's access code come from the layers that have them, through
// AlbumPictures.
namespace fixture {

// What an Album gets from the picture layer: drawn picture files and the run's access code.
// Without one, photo files hold a few bytes and there is no code.
class AlbumPictures
{
public:
    virtual ~AlbumPictures() = default;
    virtual bool write_photo(const QString &path, int row) const = 0;
    virtual bool write_small_photo(const QString &path, int row) const = 0;
    // A given picture as the file: a JPEG, or with coded a coded picture under the run's code.
    virtual bool write_picture(const QString &path, const QImage &picture, bool coded) const = 0;
    // The placeholder pictures of the library's _STD_ folder (ends with '/').
    virtual bool write_standard_pictures(const QString &folder) const = 0;
    virtual bool set_access_code(const QString &code, const QByteArray &salt) const = 0;
    virtual void remove_access_code() const = 0;
};

// What a photo row of add_photos is like. Each names its small photo "<row + 1>.SPH".
enum class Photo {
    with_small_photo,
    without_small_photo, // the small photo's name is given, its file is not there
    secret, // marked secret, with its small photo
    illustration, // an illustration only, with its small photo
    file_gone, // neither the photo nor a small photo exists
    unreadable, // the photo file holds no picture, and no small photo exists
};

struct AlbumOptions
{
    QString parent; // a folder between the temporary folder and the Album: "Class" gives <tmp>/Class/Album/
    QString copy_of; // a folder whose tree the Album folder starts as a copy of
    bool archive = false; // the current archive is set up (see above); otherwise no archive is touched
    int photos = 0; // photo rows of Photo::with_small_photo, titled by photo_title
    QString photo_title = QStringLiteral("photo %1"); // %1: the row
    int persons = 0; // person rows "person <i>", without a main photo
    int last_small_photo_number = -1; // the archive's; -1: the number of photo rows made at the start
    const AlbumPictures *pictures = nullptr; // lives longer than the Album
    QString access_code; // the run's code under the Album's salt while the Album lives (with pictures)
    int show_secret_files = -1; // the secret view while the Album lives; -1 leaves it as it is
    bool writes_small_photos = false; // small-photo writing starts afresh: none written, the folder
                                      // not yet checked, background creation and file messages on
};

class FixtureAlbum
{
public:
    explicit FixtureAlbum(const AlbumOptions &options = {});
    ~FixtureAlbum();
    FixtureAlbum(const FixtureAlbum &) = delete;
    FixtureAlbum &operator=(const FixtureAlbum &) = delete;

    bool is_valid() const { return valid; }
    QString base() const { return base_dir; } // the temporary folder, ends with '/'
    QString parent() const { return parent_dir; } // the Album's parent folder, ends with '/'
    QString album() const { return album_dir; } // ends with '/'
    QString library() const { return album_dir + QStringLiteral("___Lib/"); }
    QString small_photos() const { return library() + QStringLiteral("_SPH_/"); }
    QString standard() const { return library() + QStringLiteral("_STD_/"); }
    QString info_file() const { return library() + QStringLiteral("Zelvo.klv"); }
    const QByteArray &salt() const { return album_salt; }
    QString photo_path(int row) const; // photos/p<row>.jpg in the Album
    // A path in a folder beside the Album's parent, outside the Album: <tmp>/elsewhere/<name>.
    QString outside(const QString &name = {}) const { return base_dir + QStringLiteral("elsewhere/") + name; }
    QString small_photo_path(int row) const; // the path the row's small photo has or gets

    // Photo rows of a kind, files "photos/p<row>.jpg"; returns the first row.
    int add_photos(Photo kind, int count = 1);
    // A photo row titled name whose file photos/<name> holds the picture (coded: a coded picture);
    // it is its own main photo and has no small photo. Returns the row.
    int add_photo(const QString &name, const QImage &picture, bool coded = false, bool secret = false);
    // A person row, with the photo as its main photo (references both ways) or none. Returns the row.
    int add_person(const QString &title, int main_photo = -1);
    // A row of the list whose file, relative to the Album, holds a few bytes. Returns the row.
    int add_file_row(int list, const QString &title, const QString &file);

    // Makes a file (and the folders it needs) with a few bytes in it; returns its path.
    static QString make_file(const QString &path);

private:
    QTemporaryDir temporary;
    AlbumOptions options;
    bool valid = false;
    QString base_dir;
    QString parent_dir;
    QString album_dir;
    QByteArray album_salt;
    QString saved_album_folder;
    QString saved_library_folder;
    QString saved_standard_folder;
    int saved_show_secret_files = 1;
};

// The titles of the current archive's rows of a list, in row order.
QStringList row_titles(int list);

// Copies a folder tree; false when anything could not be copied.
bool copy_folder_tree(const QString &from, const QString &to);

// A copy of the sample Album (examples/class-album) read as the current archive, rooted at the
// copy, its index of connected files to be built afresh; null when the copy or the reading failed.
// An Album made before must be gone first: each restores the folder settings it found.
std::unique_ptr<FixtureAlbum> load_sample_album();

} // namespace fixture
