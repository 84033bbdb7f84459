/*
 * Checks the helpers that take paths apart, judge where a path lies, recognise drives and format
 * texts for display. Many tests are tables of a path and its expected answer; others build files,
 * links or a made-up sysfs in a temporary folder. The Album and library folders, drive_table and
 * remembered_work_folder are shared by the whole process, so a value set in one slot is still
 * there in the next unless it is put back. Tests that ask about the library or standard folder
 * first set the Album folder and then call setup_file_lib_folders, which brings the comparison
 * keys up to date.
 */
#include <QtTest>

#include "archivefoldersfixture.h"
#include "fakeuserinterface.h"
#include "model/archiveevents.h"
#include "model/archivefolders.h"
#include "storage/albumfolders.h"
#include "storage/drives.h"
#include "storage/filesizes.h"
#include "storage/opendialogs.h"
#include "storage/pathtexts.h"
#include "storage/realfolders.h"
#include "storage/specialfolders.h"
#include "storage/windowrequests.h"

// The slots run one after another in the order they are declared, within one process, which
// matters for the shared folder settings.
class TestPathTexts : public QObject
{
    Q_OBJECT
private slots:
    // The name is what follows the last slash, without its last extension: a.tar.gz keeps a.tar. A
    // dot in a folder name must not be taken for an extension, so /a.b/c gives c.
    void fileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("/a/photo.jpg") << QStringLiteral("photo");
        QTest::newRow("no dot") << QStringLiteral("/a/README") << QStringLiteral("README");
        QTest::newRow("two dots") << QStringLiteral("/a/a.tar.gz") << QStringLiteral("a.tar");
        QTest::newRow("dot in folder") << QStringLiteral("/a.b/c") << QStringLiteral("c");
        QTest::newRow("bare") << QStringLiteral("x.png") << QStringLiteral("x");
    }

    void fileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(file_name_of_path(path), name);
    }

    // The extension comes without its dot and in capitals, Cyrillic letters included. A name that
    // ends in a dot gives "." and not an empty text, which keeps it apart from a name with no dot
    // at all.
    void upperExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("ext");
        QTest::newRow("jpg") << QStringLiteral("/a/photo.jpg") << QStringLiteral("JPG");
        QTest::newRow("none") << QStringLiteral("/a/README") << QString();
        QTest::newRow("trailing dot") << QStringLiteral("/a/name.") << QStringLiteral(".");
        QTest::newRow("dot in folder only") << QStringLiteral("/a.b/c") << QString();
        QTest::newRow("cyrillic") << QStringLiteral("/a/b.фото") << QStringLiteral("ФОТО");
        QTest::newRow("yo") << QStringLiteral("/a/b.ёж") << QStringLiteral("ЁЖ");
    }

    void upperExtension()
    {
        QFETCH(QString, path);
        QFETCH(QString, ext);
        QCOMPARE(upper_extension_of_path(path), ext);
    }

    // The whole extension has to match, in any case of letters: eims and im are refused, and so is
    // a file merely called eim. The dot must belong to the file name and not to a folder.
    void eim_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("coded");
        QTest::newRow("lower case") << QStringLiteral("/a/b.eim") << true;
        QTest::newRow("upper case") << QStringLiteral("/a/b.EIM") << true;
        QTest::newRow("mixed case") << QStringLiteral("Фото/b.EiM") << true;
        QTest::newRow("name without a dot") << QStringLiteral("/a/eim") << false;
        QTest::newRow("dot in the folder only") << QStringLiteral("/a.eim/b") << false;
        QTest::newRow("longer extension") << QStringLiteral("/a/b.eims") << false;
        QTest::newRow("shorter extension") << QStringLiteral("/a/b.im") << false;
        QTest::newRow("trailing dot") << QStringLiteral("/a/b.") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void eim()
    {
        QFETCH(QString, path);
        QFETCH(bool, coded);
        QCOMPARE(path_has_eim_extension(path), coded);
        QCOMPARE(is_eim_file(path), coded);
    }

    void siblingAndSmallPhotoNames()
    {
        // The new name takes the old extension with its letters unchanged, Jpg and not JPG, and
        // the doubled slash is reduced to one.
        QCOMPARE(sibling_path_with_name(QStringLiteral("/a//Photos/img.Jpg"), QStringLiteral("new")),
                 QStringLiteral("/a/Photos/new.Jpg"));
        QCOMPARE(path_with_sph_extension(QStringLiteral("/a/Photos/img.jpg")),
                 QStringLiteral("/a/Photos/img.SPH"));
        // A name without an extension gets one added, where the name above had its extension
        // replaced.
        QCOMPARE(path_with_sph_extension(QStringLiteral("/a/Photos/img")),
                 QStringLiteral("/a/Photos/img.SPH"));
    }

    // With true the name asked for is returned if no such file exists. With false the search
    // starts at a numbered name even when the plain one is free.
    void uniqueNames()
    {
        QTemporaryDir dir;
        const QString free = dir.filePath(QStringLiteral("Photo.Jpg"));
        QCOMPARE(unique_file_name(free, true), free);
        QCOMPARE(unique_file_name(free, false), dir.filePath(QStringLiteral("Photo_1.Jpg")));
        // With Photo.Jpg and Photo_1.Jpg both on disk, the next free name is Photo_2.Jpg. The
        // number goes before the extension, or at the end when there is none.
        for (const char *n : {"Photo.Jpg", "Photo_1.Jpg"}) {
            QFile f(dir.filePath(QLatin1String(n)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(unique_file_name(free, true), dir.filePath(QStringLiteral("Photo_2.Jpg")));
        QCOMPARE(unique_file_name(dir.filePath(QStringLiteral("noext")), false),
                 dir.filePath(QStringLiteral("noext_1")));
    }

    // Trailing slashes are cut, but the root keeps its only one. The last folder name comes in
    // capitals and is empty when the path has no slash or is the root.
    void folderTexts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("trimmed");
        QTest::addColumn<QString>("last");
        QTest::newRow("folder with slashes") << QStringLiteral("/home/anna/Фото//")
                                             << QStringLiteral("/home/anna/Фото") << QStringLiteral("ФОТО");
        QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/") << QString();
        QTest::newRow("empty") << QString() << QString() << QString();
        QTest::newRow("no slash") << QStringLiteral("abc") << QStringLiteral("abc") << QString();
        QTest::newRow("top folder") << QStringLiteral("/media") << QStringLiteral("/media")
                                    << QStringLiteral("MEDIA");
    }

    void folderTexts()
    {
        QFETCH(QString, path);
        QFETCH(QString, trimmed);
        QFETCH(QString, last);
        QCOMPARE(trim_folder_path(path), trimmed);
        QCOMPARE(last_folder_name(path), last);
    }

    void driveRootsAndDisplayNames()
    {
        QVERIFY(is_drive_root(QStringLiteral("/")));
        QVERIFY(is_drive_root(QStringLiteral("//")));
        QCOMPARE(folder_display_name(QStringLiteral("/")), QStringLiteral("/"));
        // The display name keeps its letters as they are, unlike last_folder_name, which would
        // give ФОТО for the same folder.
        QCOMPARE(folder_display_name(QStringLiteral("/home/anna/Фото/")), QStringLiteral("Фото"));
        const QString root = drive_root_of(QDir::tempPath());
        QVERIFY(root.endsWith(QLatin1Char('/')));
        // The root ends in a slash and the temporary path does not, so the slash is dropped before
        // comparing. A volume mounted at /tmp itself would otherwise fail: /tmp does not start
        // with /tmp/.
        QVERIFY(QDir::tempPath().startsWith(root.chopped(1)) || root == QLatin1String("/"));
    }

    void mountTableParsing()
    {
        // A table in the form of the kernel's mountinfo: the fifth field is the mount point, and
        // the file system type and the source follow the lone dash. /mnt/data is mounted twice,
        // first as ext4 and then as xfs.
        const QByteArray info
            = "21 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
              "22 21 0:5 / /proc rw - proc proc rw\n"
              "23 21 0:20 / /sys rw - sysfs sysfs rw\n"
              "40 21 8:17 / /media/anna/My\\040Stick rw,nosuid shared:9 - vfat /dev/sdb1 rw\n"
              "41 21 8:33 / /mnt/data rw - ext4 /dev/sdc1 rw\n"
              "42 21 0:40 / /dev/shm rw - tmpfs tmpfs rw\n"
              "43 21 8:49 / /mnt/data rw - xfs /dev/sdd1 rw\n";
        const QList<MountedVolume> v = parse_mount_info(info);
        QCOMPARE(v.size(), 4);
        QCOMPARE(v[0],
                 (MountedVolume{QStringLiteral("/"), QStringLiteral("/dev/sda1"), QStringLiteral("ext4")}));
        // The table writes a space as the octal escape \040, which has to be decoded. The root
        // also gains a final slash, which the prefix comparisons further down rely on.
        QCOMPARE(v[1].root, QStringLiteral("/media/anna/My Stick/"));
        // The later mount at a point hides the earlier one, so the xfs volume is the one expected
        // for /mnt/data.
        QCOMPARE(v.last(),
                 (MountedVolume{QStringLiteral("/mnt/data/"), QStringLiteral("/dev/sdd1"),
                                QStringLiteral("xfs")}));

        // Both / and the stick's root are beginnings of this path; the longer one wins.
        QCOMPARE(volume_root_of(QStringLiteral("/media/anna/My Stick/DCIM/a.jpg"), v),
                 QStringLiteral("/media/anna/My Stick/"));
        // "My Sticker" begins with the text "My Stick", but the final slash of the root stops it
        // from matching, so only / is left.
        QCOMPARE(volume_root_of(QStringLiteral("/media/anna/My Sticker/a.jpg"), v), QStringLiteral("/"));
        // A volume's own root given without its final slash still belongs to that volume.
        QCOMPARE(volume_root_of(QStringLiteral("/mnt/data"), v), QStringLiteral("/mnt/data/"));
    }

    void removableVolumes()
    {
        QTemporaryDir sys;
        // A fake sysfs: sdb is removable (its partition sdb1 asks the disk), sdc is not.
        for (const char *d : {"devices/sdb/sdb1", "devices/sdc/sdc1"})
            QVERIFY(QDir().mkpath(sys.filePath(QLatin1String(d))));
        // The file is closed when the lambda returns, so its text is on disk before
        // volume_is_removable reads it.
        auto write = [&](const char *rel, const char *text) {
            QFile f(sys.filePath(QLatin1String(rel)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        };
        write("devices/sdb/removable", "1\n");
        write("devices/sdb/sdb1/partition", "1\n");
        write("devices/sdc/removable", "0\n");
        write("devices/sdc/sdc1/partition", "1\n");
        QVERIFY(QDir().mkpath(sys.filePath(QStringLiteral("class"))));
        // The class entries are links into devices, as in the real sysfs. The disk is the parent
        // of the link's target, so it is reached only by following the link; the parent of
        // class/sdb1 itself is just class.
        QVERIFY(QFile::link(sys.filePath(QStringLiteral("devices/sdb/sdb1")),
                            sys.filePath(QStringLiteral("class/sdb1"))));
        QVERIFY(QFile::link(sys.filePath(QStringLiteral("devices/sdc/sdc1")),
                            sys.filePath(QStringLiteral("class/sdc1"))));
        const QString cls = sys.filePath(QStringLiteral("class"));

        QVERIFY(volume_is_removable(
            {QStringLiteral("/mnt/stick/"), QStringLiteral("/dev/sdb1"), QStringLiteral("vfat")}, cls));
        QVERIFY(!volume_is_removable(
            {QStringLiteral("/mnt/data/"), QStringLiteral("/dev/sdc1"), QStringLiteral("ext4")}, cls));
        // The disk of sdc1 says 0, and the same device was refused under /mnt/data. Here the mount
        // point decides: volumes below /media and /run/media count as removable.
        QVERIFY(volume_is_removable(
            {QStringLiteral("/media/anna/X/"), QStringLiteral("/dev/sdc1"), QStringLiteral("ext4")}, cls));
        QVERIFY(volume_is_removable(
            {QStringLiteral("/run/media/anna/X/"), QStringLiteral("/dev/sdc1"), QStringLiteral("ext4")},
            cls));
        // The made-up tree has no sr0, so the answer has to come from the volume's own
        // description.
        QVERIFY(volume_is_removable(
            {QStringLiteral("/mnt/cd/"), QStringLiteral("/dev/sr0"), QStringLiteral("iso9660")}, cls));
        // The source tmpfs is no device and has no class entry, and the volume is taken as not
        // removable.
        QVERIFY(!volume_is_removable(
            {QStringLiteral("/dev/shm/"), QStringLiteral("tmpfs"), QStringLiteral("tmpfs")}, cls));
    }

    void driveKinds()
    {
        use_album_folder(QDir::tempPath() + QStringLiteral("/Album/"));
        const QString album_root = drive_root_of(archive_folders().album_folder);
        const QString other = QStringLiteral("/media/nobody/Other/");
        // Made-up rows of a drive root and its kind, where 2 is removable and 0 fixed. They
        // replace whatever the table held, so the checks do not depend on the drives of this
        // machine.
        drive_table = {{album_root, 2}, {other, 2}, {QStringLiteral("/mnt/fixed/"), 0}};
        QVERIFY(drive_marked_removable(other));
        // The root is found in the table without its final slash too.
        QVERIFY(drive_marked_removable(other.chopped(1)));
        QVERIFY(!drive_marked_removable(QStringLiteral("/mnt/fixed/")));
        // The table gives the Album's drive the same kind 2 as the other one, but relative to the
        // archive it becomes 1, which tells the Album's own removable drive from a foreign one.
        QCOMPARE(drive_kind_relative_to_archive(album_root), 1);
        QCOMPARE(drive_kind_relative_to_archive(other), 2);
        // The made-up rows must go before the real root is asked about, since the temporary folder
        // may lie on that same root, which they mark as removable.
        drive_table.clear();
        // The root of this machine is a fixed disk (or a container's overlay).
        QCOMPARE(drive_kind(QStringLiteral("/")), 0);
        // Where the temporary folder is on the root volume, this is the very path that gave 1
        // above. Being the Album's drive changes the answer only while the drive is removable.
        QCOMPARE(drive_kind_relative_to_archive(QStringLiteral("/")), 0);
        QVERIFY(drive_ready(QStringLiteral("/")));
        QVERIFY(!drive_ready(QStringLiteral("/no/such/mount/")));
        use_album_folder(QString());
    }

    // Letter case and doubled slashes make no difference, and a match has to start at the
    // beginning of the path and end at a folder boundary. The Album counts as inside itself only
    // with its final slash, while the library counts as inside itself without one.
    void albumFolderTests_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("inside");
        QTest::addColumn<int>("library");
        QTest::addColumn<int>("standard");
        QTest::newRow("file in the Album") << QStringLiteral("/home/a/Album/Photos/A.jpg") << 1 << 0 << 0;
        QTest::newRow("other case") << QStringLiteral("/HOME/A/ALBUM/x.jpg") << 1 << 0 << 0;
        QTest::newRow("Album2 is not the Album") << QStringLiteral("/home/a/Album2/x.jpg") << 0 << 0 << 0;
        QTest::newRow("the Album itself") << QStringLiteral("/home/a/Album") << 0 << 0 << 0;
        QTest::newRow("the Album with slash") << QStringLiteral("/home/a/Album/") << 1 << 0 << 0;
        QTest::newRow("library file") << QStringLiteral("/home/a/Album/___Lib/Zelvo.klv") << 1 << 1 << 0;
        QTest::newRow("library itself") << QStringLiteral("/home/a/Album/___lib") << 1 << 1 << 0;
        // ___Lib2 shares its first letters with the library but is another folder: inside the
        // Album, outside the library.
        QTest::newRow("library2") << QStringLiteral("/home/a/Album/___Lib2/x") << 1 << 0 << 0;
        QTest::newRow("standard picture")
            << QStringLiteral("/home/a/Album/___Lib/_STD_/000_blank.jpg") << 1 << 1 << 1;
        QTest::newRow("doubled slashes") << QStringLiteral("/home//a/Album///___Lib//_STD_/x") << 1 << 1 << 1;
        QTest::newRow("elsewhere") << QStringLiteral("/tmp/x.jpg") << 0 << 0 << 0;
        QTest::newRow("Album inside another path") << QStringLiteral("/x/home/a/Album/y.jpg") << 0 << 0 << 0;
    }

    void albumFolderTests()
    {
        QFETCH(QString, path);
        QFETCH(int, inside);
        QFETCH(int, library);
        QFETCH(int, standard);
        // The library folder is not set by this test; its key and that of the standard pictures
        // follow from the Album during the setup call.
        use_album_folder(QStringLiteral("/home/a/Album/"));
        setup_file_lib_folders();
        QCOMPARE(path_is_inside_archive_folder(path), inside);
        QCOMPARE(path_is_outside_archive_folder(path), inside == 0);
        QCOMPARE(path_is_inside_library_folder(path), library);
        QCOMPARE(path_is_inside_standard_folder(path), standard);
    }

    // A path is judged by where it really leads: through a link to the library, to a folder inside
    // it or to the Album, it is where the link leads. Paths relative to a temporary folder holding
    // Album/ (with ___Lib/_STD_/, ___Lib2/ and photos/) and elsewhere/, and these links:
    //   Album/shortcut -> Album/___Lib     Album/std -> Album/___Lib/_STD_
    //   Album/pics -> Album/photos         Album/beside -> Album/___Lib2
    //   elsewhere/album -> Album           elsewhere/zelvo.jpg -> Album/___Lib/Zelvo.jpg
    //   elsewhere/blank.jpg -> Album/___Lib/_STD_/000_blank.jpg
    // A file is among the standard pictures, which are never deleted, when the folder it lies in
    // really is theirs; a link to one of them is not, and may go.
    void pathsThroughLinks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("library");
        QTest::addColumn<bool>("holds_album");
        QTest::addColumn<int>("standard");
        QTest::newRow("a link to the library") << QStringLiteral("Album/shortcut") << 1 << false << 0;
        QTest::newRow("a folder inside it through the link")
            << QStringLiteral("Album/shortcut/_STD_/") << 1 << false << 1;
        QTest::newRow("a file through the link")
            << QStringLiteral("Album/shortcut/_STD_/000_blank.jpg") << 1 << false << 1;
        QTest::newRow("a link to a folder inside the library") << QStringLiteral("Album/std/") << 1 << false << 1;
        QTest::newRow("a standard picture through it")
            << QStringLiteral("Album/std/000_blank.jpg") << 1 << false << 1;
        // The last two folders do not exist, so the part that does exist has to be resolved
        // through the link and the rest judged as lying below it.
        QTest::newRow("a folder still to make below it")
            << QStringLiteral("Album/std/new/deeper/") << 1 << false << 1;
        QTest::newRow("the library through a link to the Album")
            << QStringLiteral("elsewhere/album/___Lib/") << 1 << false << 0;
        QTest::newRow("a standard picture through a link to the Album")
            << QStringLiteral("elsewhere/album/___Lib/_STD_/000_blank.jpg") << 1 << false << 1;
        QTest::newRow("a link to a file of the library")
            << QStringLiteral("elsewhere/zelvo.jpg") << 1 << false << 0;
        // The two questions part here. For the library the link's target counts, so the answer is
        // 1; for the standard pictures the folder holding the link counts, and that is elsewhere,
        // so it is 0.
        QTest::newRow("a link to a standard picture")
            << QStringLiteral("elsewhere/blank.jpg") << 1 << false << 0;
        QTest::newRow("a link to the Album's photos") << QStringLiteral("Album/pics/") << 0 << false << 0;
        QTest::newRow("a link to a folder named like the library")
            << QStringLiteral("Album/beside/") << 0 << false << 0;
        QTest::newRow("a link elsewhere to the Album") << QStringLiteral("elsewhere/album") << 0 << true << 0;
        // The Album holds the library but is not inside it, so library is 0 while holds_album is
        // true.
        QTest::newRow("the Album itself") << QStringLiteral("Album/") << 0 << true << 0;
        // With an empty path the question is about the temporary folder itself, the parent of the
        // Album.
        QTest::newRow("the folder above the Album") << QString() << 0 << true << 0;
        QTest::newRow("a folder beside the Album") << QStringLiteral("elsewhere/") << 0 << false << 0;
        QTest::newRow("a path that is not there") << QStringLiteral("elsewhere/none/") << 0 << false << 0;
    }
    void pathsThroughLinks()
    {
        QFETCH(QString, path);
        QFETCH(int, library);
        QFETCH(bool, holds_album);
        QFETCH(int, standard);
        QTemporaryDir temporary;
        const QString base = temporary.path() + QLatin1Char('/');
        // The folders come first, because neither opening a file nor making a link creates the
        // folder it is to lie in. mkpath also makes the parents, Album and ___Lib among them.
        for (const char *folder : {"Album/___Lib/_STD_", "Album/___Lib2", "Album/photos", "elsewhere"})
            QVERIFY(QDir().mkpath(base + QLatin1String(folder)));
        for (const char *file : {"Album/___Lib/_STD_/000_blank.jpg", "Album/___Lib/Zelvo.jpg"}) {
            QFile made(base + QLatin1String(file));
            QVERIFY(made.open(QIODevice::WriteOnly));
        }
        // Each pair is the target and then the link, in the order QFile::link takes them.
        const std::pair<const char *, const char *> links[]
            = {{"Album/___Lib", "Album/shortcut"}, {"Album/___Lib/_STD_", "Album/std"},
               {"Album/photos", "Album/pics"},     {"Album/___Lib2", "Album/beside"},
               {"Album", "elsewhere/album"},       {"Album/___Lib/Zelvo.jpg", "elsewhere/zelvo.jpg"},
               {"Album/___Lib/_STD_/000_blank.jpg", "elsewhere/blank.jpg"}};
        for (const auto &[target, link] : links)
            QVERIFY(QFile::link(base + QLatin1String(target), base + QLatin1String(link)));
        use_album_folder(base + QStringLiteral("Album/"));
        use_library_folder(base + QStringLiteral("Album/___Lib/"));
        setup_file_lib_folders();

        QCOMPARE(path_is_inside_library_folder(base + path), library);
        QCOMPARE(real_folder_holds_album_folder(base + path), holds_album);
        QCOMPARE(path_is_inside_standard_folder(base + path), standard);
        // The temporary folder is deleted when the function returns, so the shared settings must
        // not go on pointing into it. The last setup call brings the keys in line with the emptied
        // settings.
        use_album_folder(QString());
        use_library_folder(QString());
        setup_file_lib_folders();
    }

    void setupRestoresTheEditorsHistoryAndFollowsTheAlbum()
    {
        int restored = 0;
        QObject editor;
        // The signal arrives directly within setup_file_lib_folders, so the count is current when
        // that returns. The editor object is destroyed before the counter, which ends the
        // connection while the captured reference is still valid.
        connect(&storage_window_requests(), &StorageWindowRequests::restore_history_folder, &editor, [&] { ++restored; });
        use_album_folder(QStringLiteral("/data/One"));
        setup_file_lib_folders();
        QCOMPARE(restored, 1);
        // Keys are in capitals and end in a slash even though the folder was given without one.
        // This lets case be ignored and keeps /data/One2 from matching /data/One.
        QCOMPARE(archive_folder_keys().album, QStringLiteral("/DATA/ONE/"));
        QCOMPARE(archive_folder_keys().library, QStringLiteral("/DATA/ONE/___LIB/"));
        QCOMPARE(archive_folder_keys().standard, QStringLiteral("/DATA/ONE/___LIB/_STD_/"));
        QVERIFY(path_is_inside_archive_folder(QStringLiteral("/data/One/a.jpg")));
        // Moving the Album and running the setup again must replace the old keys, so a file of the
        // first Album is no longer inside.
        use_album_folder(QStringLiteral("/data/Two/"));
        setup_file_lib_folders();
        QVERIFY(!path_is_inside_archive_folder(QStringLiteral("/data/One/a.jpg")));
    }

    // The answer is a position counted from 1, with 0 for no match. A folder given as an absolute
    // path matches only at the start, while a bare name may match any whole folder name within the
    // path.
    void underFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("position");
        QTest::newRow("inside") << QStringLiteral("/home/a/Album") << QStringLiteral("/home/a/Album/x.jpg")
                                << 1;
        QTest::newRow("folder itself")
            << QStringLiteral("/home/a/Album/") << QStringLiteral("/home/a/album") << 1;
        QTest::newRow("Album2") << QStringLiteral("/home/a/Album") << QStringLiteral("/home/a/Album2/x.jpg")
                                << 0;
        QTest::newRow("absolute deeper") << QStringLiteral("/a/b") << QStringLiteral("/x/a/b/c") << 0;
        // "/home/a/Album/" takes 14 characters, so the folder's name begins at 15; its case
        // differs from the one asked for.
        QTest::newRow("name at depth")
            << QStringLiteral("___Lib") << QStringLiteral("/home/a/Album/___LIB/_SPH_/1.sph") << 15;
        QTest::newRow("name at start") << QStringLiteral("___Lib") << QStringLiteral("___Lib/x") << 1;
        QTest::newRow("name as a part") << QStringLiteral("___Lib") << QStringLiteral("/a/x___Lib/y") << 0;
        QTest::newRow("name as a prefix") << QStringLiteral("___Lib") << QStringLiteral("/a/___Lib2/y") << 0;
        // The first occurrence, at 5, is rejected because an x stands before it. The search has to
        // go on to the whole name at 12.
        QTest::newRow("later whole name")
            << QStringLiteral("___Lib") << QStringLiteral("/a/x___Lib/___Lib/y") << 12;
    }

    void underFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        QFETCH(int, position);
        QCOMPARE(path_is_under_folder(folder, path), position);
    }

    // True only for the Album folder itself, whatever the case or the slashes. A folder inside it
    // gives false, so this is not a replacement for path_is_inside_archive_folder.
    void archiveFolderItself()
    {
        use_album_folder(QStringLiteral("/home/a/Album/"));
        QVERIFY(file_is_in_archive_folder(QStringLiteral("/home/a/album")));
        QVERIFY(file_is_in_archive_folder(QStringLiteral("/home/a//Album/")));
        QVERIFY(!file_is_in_archive_folder(QStringLiteral("/home/a/Album/Photos")));
    }

    // The Album's part of the path gives way to a label, followed by two spaces and the rest with
    // its leading slash. The Album itself is the label alone, and the path elsewhere gains a final
    // slash.
    void displayTexts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("file in the Album") << QStringLiteral("/home/a/Album/Photos/A.jpg")
                                           << QStringLiteral("[Папка Альбома]  /Photos/A.jpg");
        QTest::newRow("the Album") << QStringLiteral("/home/a/Album") << QStringLiteral("[Папка Альбома]");
        QTest::newRow("elsewhere") << QStringLiteral("/tmp/Other") << QStringLiteral("/tmp/Other/");
    }

    void displayTexts()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        use_album_folder(QStringLiteral("/home/a/Album/"));
        setup_file_lib_folders();
        QCOMPARE(path_display_text(path), text);
    }

    void workFolder()
    {
        // A remembered folder left by earlier use could stand in the way of the library folder
        // expected below, so it is cleared first.
        remembered_work_folder.clear();
        use_library_folder(QStringLiteral("/home/a/Album/___Lib/"));
        QCOMPARE(default_work_folder(), archive_folders().library_folder);
        use_library_folder(QStringLiteral("/elsewhere/"));
        QCOMPARE(default_work_folder(), QStringLiteral("/home/a/Album/___Lib/"));
    }

    // From one megabyte on, the text is whole megabytes, a space and the remaining kilobytes with
    // tenths. For 5000000 bytes, 4 MB are 4194304; the other 805696 bytes are 786.8 KB, giving "4
    // 786.8".
    void sizeTexts_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("5000000") << qint64(5000000) << QStringLiteral("4 786.8");
        QTest::newRow("2048") << qint64(2048) << QStringLiteral("2.0");
        QTest::newRow("1023 KB") << qint64(1047552) << QStringLiteral("1023.0");
        QTest::newRow("1 MB + 1023 KB") << qint64(1048576 + 1047552) << QStringLiteral("1 1023.0");
        // 2047 / 1024 is 1.999, and the tenths are cut off here, not rounded up to 2.0.
        QTest::newRow("2047: tenths below 10") << qint64(2047) << QStringLiteral("1.9");
        // After a megabyte part the kilobytes are filled with zeros to three digits, so 5.5
        // becomes 005.5. Without one, as for 2048 bytes, nothing is filled in.
        QTest::newRow("1 MB + 5 KB") << qint64(1048576 + 5 * 1024 + 512) << QStringLiteral("1 005.5");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("0.0");
        // The first factor is 64 bits wide, which makes the whole product so; 5368709120 would
        // overflow an int.
        QTest::newRow("above 2 GB") << qint64(5) * 1024 * 1048576 << QStringLiteral("5120 000.0");
    }

    void sizeTexts()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(size_text_kb(bytes), text);
    }

    void fileSizes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(qint64(3) * 1024 * 1048576)); // sparse, 3 GB
        f.close();
        // 3221225472 bytes is more than a signed 32-bit number holds, so this catches a size
        // narrowed on the way.
        QCOMPARE(file_size_of(path), qint64(3) * 1024 * 1048576);
        QCOMPARE(file_size_mb_text(path), QStringLiteral("3072.00 Mb"));
        // A missing file gives 0, the same as an empty one, so the size alone cannot show whether
        // a file exists.
        QCOMPARE(file_size_of(dir.filePath(QStringLiteral("missing"))), qint64(0));
    }

    // "keep" is what both texts hold before the call, so it shows where they are left untouched.
    // Kind 1 succeeds without changing them, while kind 6 leaves them and returns false.
    void dialogFilters_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("photo") << 1 << true << QStringLiteral("keep") << QStringLiteral("keep");
        QTest::newRow("video") << 2 << true << QStringLiteral("Файлы AVI и MPG")
                               << QStringLiteral("*.avi;*.mpg;*.mp4;*.m4v;*.3gp;*.mkv;*.webm;*.mts;");
        QTest::newRow("sound") << 3 << true << QStringLiteral("Файлы MP3, MID, WAV")
                               << QStringLiteral("*.mp3;*.mid;*.wav;");
        QTest::newRow("other") << 4 << true << QStringLiteral("Файлы VOB,MOV,DOC,RTF ...")
                               << QStringLiteral("*.*;");
        QTest::newRow("text") << 5 << true << QStringLiteral("Текстовые файлы txt, DOC, RTF ...")
                              << QStringLiteral("*.txt;*.doc;*.rtf;");
        QTest::newRow("none") << 6 << false << QStringLiteral("keep") << QStringLiteral("keep");
    }

    void dialogFilters()
    {
        QFETCH(int, kind);
        QFETCH(bool, result);
        QFETCH(QString, caption);
        QFETCH(QString, pattern);
        QString c = QStringLiteral("keep"), p = QStringLiteral("keep");
        // The pattern is passed before the caption, the reverse of the order of the columns.
        QCOMPARE(file_dialog_filter_for_kind(kind, p, c), result);
        QCOMPARE(c, caption);
        QCOMPARE(p, pattern);
    }

    void openDialog()
    {
        QString path = QStringLiteral("old.avi");
        // No user interface exists yet, so the call fails and the path keeps its old value.
        QVERIFY(!prepare_open_dialog(QStringLiteral("/def/"), QStringLiteral("Видео"),
                                     QStringLiteral("*.avi;"), path));
        QCOMPARE(path, QStringLiteral("old.avi"));

        FakeUserInterface ui;
        // One answer for each of the two dialogs opened below.
        ui.open_answers = {QStringLiteral("/picked/file.avi"), QStringLiteral("/picked/file.avi")};
        QVERIFY(prepare_open_dialog(QStringLiteral("/def/"), QStringLiteral("Видео"),
                                    QStringLiteral("*.avi;"), path));
        QCOMPARE(ui.open_dialogs.size(), 1);
        // "old.avi" has no folder of its own, so the dialog opens in the default one; its name is
        // still offered.
        QCOMPARE(ui.open_dialogs[0].folder, QStringLiteral("/def/"));
        QCOMPARE(ui.open_dialogs[0].name, QStringLiteral("old.avi"));
        QCOMPARE(ui.open_dialogs[0].filter, QStringLiteral("Видео|*.avi;"));
        QCOMPARE(path, QStringLiteral("/picked/file.avi"));
        path = QStringLiteral("/videos/x.avi");
        QVERIFY(prepare_open_dialog(QStringLiteral("/def/"), QString(), QString(), path));
        // The path's own folder takes precedence over the default /def/.
        QCOMPARE(ui.open_dialogs[1].folder, QStringLiteral("/videos/"));
    }

    void specialFolders()
    {
        QTemporaryDir home;
        // Both variables point into the temporary folder before the first question, so the answers
        // do not depend on the user's real home. They stay changed for the rest of the process.
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        QCOMPARE(special_folder_path(9), home.path());
        QCOMPARE(special_folder_path(2), QStringLiteral("/"));
        QVERIFY(special_folder_path(7).startsWith(home.path()));
        // Number 7 was already asked for in the check before, so the buffer holds its text
        // whichever side of the comparison is evaluated first.
        QCOMPARE(special_folder_buffer, special_folder_path(7));
        // Numbers without a folder, such as 10 and 42, give an empty text.
        QCOMPARE(special_folder_path(10), QString());
        QCOMPARE(special_folder_path(42), QString());
        // Asking does not create the folder.
        QVERIFY(!QFileInfo::exists(special_folder_path(0)) || special_folder_path(0) == home.path());
    }
};

// Runs the slots under a QCoreApplication, so no display is needed; the dialogs are answered by
// the fake interface.
QTEST_GUILESS_MAIN(TestPathTexts)
#include "tst_pathtexts.moc"
