/*
 * Checks how attach_exif_sound_file takes the sound named in a photo's EXIF, looks for it in the
 * photo's own folder, plays it and ties it to the photo's row. A test puts files on disk, writes
 * the sound's name into a photo, reads the parameters back from that photo and hands both to the
 * call. The expected results are the index of a new sound row, -10 when the sound already had a
 * row, 0 when the user declines and -1 when nothing is connected. Playback lands in a recording
 * player. The album, that player and the asking switch are renewed before each test, while the
 * playback switch and the archive folders are program-wide, so tests that change them set them
 * again at their end.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "exifpictures.h"
#include "fixturemessages.h"
#include "imagealbum.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/exifsound.h"
#include "imageviews/exif/imageparams.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "testpictures.h"

namespace {

// The playback the sound companion asks for, with the playback switch it found.
class RecordingPlayer : public CompanionSoundPlayer
{
public:
    // Paths in the order they were played; the entry at the same index of switch_when_played
    // belongs to the same call.
    QStringList played;
    QList<int> switch_when_played;
    int stops = 0;

    int play_sound_file(const QString &path) override
    {
        played.append(path);
        // The switch has to be read during the call: askedFirst expects it to be 0 again once
        // attach_exif_sound_file returns, so a later look would miss the 1.
        switch_when_played.append(program_settings().sound_and_video_on);
        return 1;
    }
    void stop_media() override { ++stops; }
};

} // namespace

class TestExifSound : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::FixtureAlbum> album;
    // Installed by address, so it must stay in place while installed; init clears it by
    // assignment, which keeps the address.
    RecordingPlayer player;

    // A photo row (the last of the photo list) whose EXIF names the sound; its parameters.
    ImageParams photo_naming(const QString &sound_name, QString *photo_path = nullptr)
    {
        // The name comes from the row count before the photo is added: p0.jpg in an empty list,
        // then p1.jpg. refusedCompanions works out the same name beforehand, so the two patterns
        // must stay alike.
        const int row = album->add_photo(QStringLiteral("p%1.jpg").arg(row_count(photo_list)),
                                         solid_picture(40, 30, Qt::green));
        const QString path = row_file_path(photo_list, row);
        // A null name leaves the field out altogether, while a blank one such as "   " is not null
        // and is written. qFatal stands in for QVERIFY, whose bare return does not compile in a
        // function that returns a value.
        if (!sound_name.isNull() && !add_exif_fields(path, {{"Exif.Photo.RelatedSoundFile", sound_name}}))
            qFatal("EXIF not written");
        if (photo_path)
            *photo_path = path;
        ImageParams params;
        // The parameters come from the file and are not filled in by hand, so each test also
        // passes through the EXIF reader.
        read_image_params_from_file(params, path);
        return params;
    }

    // Names the row that photo_naming has just appended; it holds only until another photo is
    // added.
    int last_photo() const { return last_row_index(photo_list); }

private slots:
    // The index of connected files follows the rows appended, as the program's start connects it.
    void initTestCase() { install_attached_file_index(); }

    void init()
    {
        // QtTest calls init before every data row too, so row counts and references never carry
        // over from one case to the next.
        album = std::make_unique<fixture::FixtureAlbum>(fixture::image_album());
        QVERIFY(album->is_valid());
        player = RecordingPlayer();
        install_companion_sound_player(&player);
        // With 0 no question is put to the user; askedFirst raises it to 1 for itself, after init
        // has run.
        ask_before_attaching_sound = 0;
    }
    void cleanup()
    {
        install_companion_sound_player(nullptr);
        album.reset();
    }

    // A new sound becomes an illustration-only row of the sound list that the photo references.
    void newSoundBecomesARow()
    {
        fixture::FixtureAlbum::make_file(album->album() + "photos/SND_0001.WAV");
        QString photo_path;
        const ImageParams params = photo_naming("SND_0001.WAV", &photo_path);
        // Taken before the call: a new row is appended at the end, so its index must equal the old
        // count.
        const int sounds = row_count(sound_list);
        const int row = attach_exif_sound_file(photo_path, params);
        QCOMPARE(row, sounds);
        QCOMPARE(row_count(sound_list), sounds + 1);
        const VIC2_ELEMENT *sound = archive_row(sound_list, row);
        QCOMPARE(sound->title, QString("Файл звукового сопровождения SND_0001.WAV"));
        QCOMPARE(sound->illustration_only, 1);
        QCOMPARE(sound->row_kind, sound_list);
        QCOMPARE(sound->path_kind, path_kind_in_album);
        QCOMPARE(row_file_path(sound_list, row), album->album() + "photos/SND_0001.WAV");
        // The 0 is the position of the first reference, not a "no"; other tests accept any
        // position from 0 up as found.
        QCOMPARE(archive_row(photo_list, last_photo())->find_reference(sound_list, row), 0);
        QCOMPARE(player.played, QStringList{album->album() + "photos/SND_0001.WAV"});
        // Only a lower bound, as the number of stops on the successful path is left open;
        // nothingToDo demands exactly one.
        QVERIFY(player.stops >= 1);

        // The same photo again: the row is found, no second row, the reference stays single.
        QCOMPARE(attach_exif_sound_file(photo_path, params), -10);
        QCOMPARE(row_count(sound_list), sounds + 1);
        QCOMPARE(archive_row(photo_list, last_photo())->reference_count(sound_list), 1);
    }

    // A sound connected before gets only the reference.
    void connectedSoundIsReferenced()
    {
        const QString sound_path = fixture::FixtureAlbum::make_file(album->album() + "photos/talk.wav");
        // The row holds the lower-case path while the EXIF below says TALK.WAV, so the match has
        // to bridge the difference in case.
        const int existing = album->add_file_row(sound_list, "talk", "photos/talk.wav");
        QString photo_path;
        const ImageParams params = photo_naming("TALK.WAV", &photo_path);
        const int sounds = row_count(sound_list);
        // The -10 does not tell which row was found, so the reference to the existing row is
        // looked up separately.
        QCOMPARE(attach_exif_sound_file(photo_path, params), -10);
        QCOMPARE(row_count(sound_list), sounds);
        QVERIFY(archive_row(photo_list, last_photo())->find_reference(sound_list, existing) >= 0);
        QCOMPARE(player.played, QStringList{sound_path});
    }

    // A sound an earlier build stored through a link inside the Album to its folder is the same
    // file: the photo references that row, and no second row is made for the file.
    void soundConnectedThroughALinkIsReferenced()
    {
        const QString sound_path = fixture::FixtureAlbum::make_file(album->album() + "photos/talk.wav");
        QVERIFY(QDir().mkpath(album->album() + "links"));
        // After this, links/ph/talk.wav and photos/talk.wav are two paths to one file, so
        // comparing path texts would not match them. symlink returns 0 on success, and the encoded
        // names live until the whole call is over.
        QCOMPARE(::symlink(QFile::encodeName(album->album() + "photos").constData(),
                           QFile::encodeName(album->album() + "links/ph").constData()),
                 0);
        const int existing = album->add_file_row(sound_list, "talk", "links/ph/talk.wav");
        // The index follows appended rows, so it may already know this one; dropping it keeps the
        // lookup from resting on what the append recorded.
        drop_attached_file_index();
        QString photo_path;
        const ImageParams params = photo_naming("TALK.WAV", &photo_path);
        const int sounds = row_count(sound_list);
        QCOMPARE(attach_exif_sound_file(photo_path, params), -10);
        QCOMPARE(row_count(sound_list), sounds);
        QVERIFY(archive_row(photo_list, last_photo())->find_reference(sound_list, existing) >= 0);
        QCOMPARE(player.played, QStringList{sound_path});
    }

    // Nothing to do: -1, no row, the player stopped.
    void nothingToDo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("file");
        // The null string makes photo_naming write no sound field, unlike the blank name in the
        // next row.
        QTest::newRow("no sound named") << QString() << false;
        QTest::newRow("blank name") << "   " << false;
        QTest::newRow("no such file") << "SND_0009.WAV" << false;
        // The rows marked true have their file on disk, so it is the path in the name that must
        // cause the refusal, not a missing file.
        QTest::newRow("a path elsewhere") << "../outside.wav" << true;
        QTest::newRow("a sub-folder") << "sub/inner.wav" << true;
        // The name holds a single backslash. photos/sub/inner.wav exists, so turning the backslash
        // into a slash would find it and fail the test.
        QTest::newRow("a backslash") << "sub\\inner.wav" << true;
        QTest::newRow("the parent") << ".." << false;
    }
    void nothingToDo()
    {
        QFETCH(QString, name);
        QFETCH(bool, file);
        if (file) {
            fixture::FixtureAlbum::make_file(album->album() + "outside.wav");
            fixture::FixtureAlbum::make_file(album->album() + "photos/sub/inner.wav");
        }
        QString photo_path;
        const ImageParams params = photo_naming(name, &photo_path);
        const int sounds = row_count(sound_list);
        QCOMPARE(attach_exif_sound_file(photo_path, params), -1);
        QCOMPARE(row_count(sound_list), sounds);
        QVERIFY(player.played.isEmpty());
        // Exactly one stop, counted from the fresh player of init: the player is stopped even
        // though nothing gets played.
        QCOMPARE(player.stops, 1);
        QCOMPARE(archive_row(photo_list, last_photo())->reference_count(sound_list), 0);
    }

    // A name that leads to no sound of its own: the photo itself, the information file, a link
    // (to a system file or even to a sound), a folder, a file of another kind. Refused like a
    // missing file.
    void refusedCompanions_data()
    {
        QTest::addColumn<QString>("name"); // empty: the photo's own name
        QTest::addColumn<QString>("file"); // what lies in the photo's folder under that name
        QTest::addColumn<QString>("info_file_name"); // the run's information file
        const QString info = QStringLiteral("Zelvo.klv");
        QTest::newRow("the photo itself") << QString() << "photo" << info;
        QTest::newRow("the information file") << "Zelvo.klv" << "file" << info;
        // On disk the file is Zelvo.klv; only the EXIF name is in capitals, so the refusal must
        // not depend on case.
        QTest::newRow("the information file in capitals") << "ZELVO.KLV" << "file" << info;
        // The .WAV ending alone would pass for a sound. The file must be refused because its name
        // equals the information file's, Class.wav, apart from case.
        QTest::newRow("an information file named like a sound") << "Class.WAV" << "file" << "Class.wav";
        QTest::newRow("a link to a system file") << "SND_0001.WAV" << "link to /etc/passwd" << info;
        QTest::newRow("a link to a sound beside it") << "SND_0002.WAV" << "link to a sound" << info;
        QTest::newRow("a folder") << "SND_0003.WAV" << "folder" << info;
        QTest::newRow("a text file") << "notes.txt" << "file" << info;
        QTest::newRow("another photo") << "other.jpg" << "file" << info;
    }
    void refusedCompanions()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QString, info_file_name);
        // Kept whole for the last line of the test, because the folders are global and init does
        // not reset them.
        const ArchiveFolders folders = archive_folders();
        ArchiveFolders named = folders;
        named.info_file_name = info_file_name;
        set_archive_folders(named);
        const QString folder = album->album() + "photos/";
        // Needed this early because photo_naming has not run yet, and neither a link nor a file
        // can be created in a folder that does not exist.
        QVERIFY(QDir().mkpath(folder));
        // Must come before photo_naming adds its row: with no photos yet this gives p0.jpg,
        // afterwards the count would give p1.jpg.
        if (name.isEmpty())
            name = QStringLiteral("p%1.jpg").arg(row_count(photo_list)); // the name photo_naming gives
        // The file of the row's name, case and all, as it stands in the folder.
        const QString on_disk = folder + (name == "ZELVO.KLV" ? QStringLiteral("Zelvo.klv") : name);
        // The kind "photo" matches no branch, since photo_naming itself creates that file.
        if (file == "file") {
            fixture::FixtureAlbum::make_file(on_disk);
        } else if (file == "link to /etc/passwd") {
            QVERIFY(QFile::link("/etc/passwd", on_disk));
        } else if (file == "link to a sound") {
            QVERIFY(QFile::link(fixture::FixtureAlbum::make_file(folder + "real.wav"), on_disk));
        } else if (file == "folder") {
            QVERIFY(QDir().mkpath(on_disk));
        }
        QString photo_path;
        const ImageParams params = photo_naming(name, &photo_path);
        QVERIFY(QFileInfo::exists(photo_path));
        const int sounds = row_count(sound_list);
        // The lookup is asked directly as well, which shows that the name is already turned down
        // there and not only at the attaching step.
        QCOMPARE(exif_sound_file_path(photo_path, name), QString());
        QCOMPARE(attach_exif_sound_file(photo_path, params), -1);
        QCOMPARE(row_count(sound_list), sounds);
        QVERIFY(player.played.isEmpty());
        QCOMPARE(archive_row(photo_list, last_photo())->reference_count(sound_list), 0);
        set_archive_folders(folders);
    }

    // Without a photo row nothing is connected and nothing changes.
    void noPhotoRowChangesNothing()
    {
        // The sound does lie beside the photo, so the missing photo row is the only reason left
        // for the -1.
        fixture::FixtureAlbum::make_file(album->album() + "SND.WAV");
        const QString photo_path = album->album() + "loose.jpg";
        QVERIFY(write_jpeg_with_exif(photo_path, solid_picture(20, 20, Qt::red),
                                     {{"Exif.Photo.RelatedSoundFile", "SND.WAV"}}));
        ImageParams params;
        QVERIFY(read_image_params_from_file(params, photo_path));
        QCOMPARE(row_count(photo_list), 0);
        // Counted after the files are prepared, so an equal count afterwards means that the call
        // itself changed nothing in the archive.
        const int changes = archive_change_count();
        QCOMPARE(attach_exif_sound_file(photo_path, params), -1);
        QCOMPARE(row_count(sound_list), 0);
        QCOMPARE(archive_change_count(), changes);
        QVERIFY(player.played.isEmpty());
    }

    void withoutExifNothing()
    {
        const int row = album->add_photo("plain.jpg", solid_picture(20, 20, Qt::red));
        ImageParams params;
        QVERIFY(read_image_params_from_file(params, row_file_path(photo_list, row)));
        // Reading succeeds for a picture without EXIF; only this flag tells that there was none.
        QVERIFY(!params.EXIF_HasEXIFData);
        QCOMPARE(attach_exif_sound_file(row_file_path(photo_list, row), params), -1);
    }

    // The camera's upper-case name finds the file as the folder spells it.
    void nameFoundInAnyCase()
    {
        const QString sound_path = fixture::FixtureAlbum::make_file(album->album() + "photos/snd_0002.wav");
        QString photo_path;
        const ImageParams params = photo_naming("SND_0002.WAV", &photo_path);
        const int row = attach_exif_sound_file(photo_path, params);
        QVERIFY(row >= 0);
        QCOMPARE(row_file_path(sound_list, row), sound_path);
        // The title takes the spelling of the file on disk, not the capitals of the EXIF field.
        QCOMPARE(row_title(sound_list, row), QString("Файл звукового сопровождения snd_0002.wav"));
    }

    // While asked, the sound plays whatever the playback switch says, and "no" connects nothing.
    void askedFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void askedFirst()
    {
        QFETCH(bool, yes);
        fixture::MessageRecorder messages;
        messages.answer(yes);
        ask_before_attaching_sound = 1;
        // Off on purpose: the player must still see 1 during the call, and the switch must read 0
        // again afterwards.
        program_settings().sound_and_video_on = 0;
        const QString sound_path = fixture::FixtureAlbum::make_file(album->album() + "photos/SND_0003.WAV");
        QString photo_path;
        const ImageParams params = photo_naming("SND_0003.WAV", &photo_path);
        const int sounds = row_count(sound_list);
        const int result = attach_exif_sound_file(photo_path, params);
        QCOMPARE(messages.texts(),
                 QStringList{"Обнаружен файл звукового сопровождения\n" + sound_path
                             + "\nАвтоматически подключить звуковой комментарий?"});
        QCOMPARE(player.switch_when_played, QList<int>{1});
        QCOMPARE(program_settings().sound_and_video_on, 0);
        // A fresh album has no sound rows, so both answers give 0 here; it is the row count on the
        // next line that tells a new row 0 from a refusal.
        QCOMPARE(result, yes ? sounds : 0);
        QCOMPARE(row_count(sound_list), yes ? sounds + 1 : sounds);
        QVERIFY(player.stops >= 1);
        // Put back by hand because the switch outlives the test and init does not set it.
        program_settings().sound_and_video_on = 1;
    }

    // A photo outside the Album keeps its sound's whole path.
    void soundOutsideTheAlbum()
    {
        const QString outside = album->base() + "camera/";
        const QString sound_path = fixture::FixtureAlbum::make_file(outside + "SND.WAV");
        const QString photo_path = outside + "IMG.JPG";
        QVERIFY(write_jpeg_with_exif(photo_path, solid_picture(20, 20, Qt::red),
                                     {{"Exif.Photo.RelatedSoundFile", "SND.WAV"}}));
        // The photo passed to the call has no row of its own here, but the list must not be empty:
        // noPhotoRowChangesNothing gets -1 when it is.
        album->add_photo("inside.jpg", solid_picture(20, 20, Qt::red));
        ImageParams params;
        QVERIFY(read_image_params_from_file(params, photo_path));
        const int row = attach_exif_sound_file(photo_path, params);
        QVERIFY(row >= 0);
        QVERIFY(archive_row(sound_list, row)->path_kind != path_kind_in_album);
        QCOMPARE(row_file_path(sound_list, row), sound_path);
    }
};

QTEST_MAIN(TestExifSound)
#include "tst_exifsound.moc"
