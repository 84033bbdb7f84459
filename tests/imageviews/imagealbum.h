#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "fakeuserinterface.h"

// A small Album with real pictures for the image tests, built in a temporary folder:
//   <tmp>/Album/               the Album folder, its photos under photos/
//   <tmp>/Album/___Lib/_SPH_/  the small photos, ___Lib/_STD_/ the placeholder pictures
// The current archive is emptied and pointed at it while the fixture lives; the run's access
// key is set from code() and the Album's salt.
namespace fixture {

class ImageAlbum
{
public:
    ImageAlbum();
    ~ImageAlbum();
    ImageAlbum(const ImageAlbum &) = delete;
    ImageAlbum &operator=(const ImageAlbum &) = delete;

    bool is_valid() const { return valid; }
    QString album() const { return album_dir; }
    QString small_photos() const { return small_photo_dir; }
    QString standard() const { return standard_dir; }
    const QByteArray &salt() const { return album_salt; }
    static QString code() { return QStringLiteral("Класс-1987"); }

    // A photo row (list 1) whose file under photos/ holds the picture: a JPEG, or with coded a
    // coded picture ("EIM"). Returns the row index. The row has no small-photo name yet.
    int add_photo(const QString &name, const QImage &picture, bool coded = false, bool secret = false);
    // A person row (list 7), with the photo as its main photo (references both ways) or none.
    int add_person(const QString &title, int main_photo = -1);

private:
    QTemporaryDir temporary;
    bool valid = false;
    QString album_dir;
    QString small_photo_dir;
    QString standard_dir;
    QByteArray album_salt;
    QString saved_album_folder;
    QString saved_library_folder;
};

// The message window replaced by a recorder: it keeps every text shown and answers questions
// from a list of answers (no, once they run out).
class MessageScript : public FakeUserInterface
{
public:
    MessageScript();
    QStringList texts() const { return message_texts(); }
    void answer(bool yes) { message_answers.append(yes); } // queue the answer to the next question
};

} // namespace fixture
