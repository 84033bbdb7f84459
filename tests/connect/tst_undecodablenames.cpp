#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QToolButton>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/copypanel.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/filemanager/foldertree.h"
#include "connect/pagestate/connectionoptions.h"
#include "connectioneditorprogram.h"
#include "editoroveralbum.h"
#include "drivefakes.h"
#include "fileservice/copypage/copypage.h"
#include "fileservice/fileservicemodule.h"
#include "fileservice/fileservicewindow.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "services/editstringwindow.h"
#include "services/modaldriver.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"

namespace {

using Editor = TFormADD_EImage;

// A file made and read by its own bytes, as a name that is no valid text must be.
bool write_raw(const QByteArray &path, const QByteArray &content)
{
    const int file = ::open(path.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (file < 0)
        return false;
    const bool written = ::write(file, content.constData(), size_t(content.size())) == content.size();
    return ::close(file) == 0 && written;
}

QByteArray read_raw(const QByteArray &path)
{
    const int file = ::open(path.constData(), O_RDONLY);
    if (file < 0)
        return QByteArray();
    char bytes[64];
    const ssize_t n = ::read(file, bytes, sizeof bytes);
    ::close(file);
    return n > 0 ? QByteArray(bytes, qsizetype(n)) : QByteArray();
}

bool raw_exists(const QByteArray &path)
{
    struct stat info;
    return ::lstat(path.constData(), &info) == 0;
}

// The names a folder holds by their own bytes: a listing by text cannot tell a name that is no
// text from the bytes of its shown text.
QByteArrayList raw_entries(const QByteArray &folder)
{
    QByteArrayList names;
    if (DIR *listing = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(listing))
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                names.append(QByteArray(entry->d_name));
        ::closedir(listing);
    }
    return names;
}

QString trash_files_folder()
{
    return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash/files/");
}

} // namespace

// A file whose name is no valid text, in the connection editor's plain folder listing: the list
// shows a replacement character for the byte, and every command on its line acts on the file's
// real name, never on a file that the shown text would name.
class TestUndecodableNames : public QObject, EditorOverAlbum
{
    Q_OBJECT

    int index_of(const QString &name) const
    {
        for (int i = 0; i < list()->count(); ++i)
            if (name_part_of(list()->paths[size_t(i)]) == name)
                return i;
        return -1;
    }

    void click_line(int index)
    {
        LbiemvListBox *lines = list()->list_box;
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(lines->item(index)).center());
    }

    // The connection editor, opened with its copies and moves asking nothing.
    void open_editor_asking_nothing()
    {
        connect_windows().open_connection_editor_at(0, 0, QString());
        ConnectionOptions &options = editor()->state.options;
        options = ConnectionOptions();
        options.ask_before_copy = false;
        options.ask_before_move = false;
        options.ask_new_file_name = false;
        options.ask_copy_inside_album = false;
    }

    // The name the one-line input is given when the command shows it; false when none showed.
    template<class Command> bool give_name(const QString &name, Command command)
    {
        ModalDriver<TFormEditString> input;
        input.when_shown([name](TFormEditString *window) {
            window->EditStringText->setText(name);
            window->SB_Ok->click();
        });
        command();
        return input.did_run();
    }

    // A file whose path the information file cannot hold is refused with the one message.
    void verify_refused_for_its_name(int rows_before) const
    {
        QCOMPARE(messages->texts().size(), 1);
        QVERIFY(messages->texts().first().startsWith(
            QStringLiteral("Недопустимые символы: таких букв нет в кодировке Windows-1251")));
        QCOMPARE(row_count(photo_list) + row_count(other_file_list), rows_before);
    }

private slots:
    void initTestCase() { start_program(); }
    void cleanupTestCase() { end_program(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.photos = 1;
        QVERIFY(open_album(options));
    }

    void cleanup()
    {
        close_album();
    }

    // Each command on the line of "caf\xe9.jpg". With a second name that reads the same
    // ("caf\xe8.jpg") the file meant cannot be told, and nothing is touched.
    void commandsActOnTheRealName_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("twin");
        QTest::newRow("copy") << "copy" << false;
        QTest::newRow("move") << "move" << false;
        QTest::newRow("delete") << "delete" << false;
        QTest::newRow("rename") << "rename" << false;
        QTest::newRow("connect") << "connect" << false;
        QTest::newRow("delete, two names read the same") << "delete" << true;
        QTest::newRow("move, two names read the same") << "move" << true;
    }
    void commandsActOnTheRealName()
    {
        QFETCH(QString, command);
        QFETCH(bool, twin);
        const QString folder = album->album() + QStringLiteral("latin/");
        const QString target = album->album() + QStringLiteral("copies/");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(target));
        const QByteArray raw = QFile::encodeName(folder) + QByteArray("caf\xe9.jpg");
        const QByteArray other = QFile::encodeName(folder) + QByteArray("caf\xe8.jpg");
        QVERIFY(write_raw(raw, "the real file"));
        if (twin)
            QVERIFY(write_raw(other, "its twin"));
        const QByteArray copy = QFile::encodeName(target) + QByteArray("caf\xe9.jpg");
        const QByteArray trashed = QFile::encodeName(trash_files_folder()) + QByteArray("caf\xe9.jpg");
        const QByteArray trash_info
            = qgetenv("XDG_DATA_HOME") + QByteArray("/Trash/info/caf\xe9.jpg.trashinfo");
        // The temporary folder's own removal cannot see names that are no text.
        const auto remove_odd = qScopeGuard([raw, other, copy, trashed, trash_info] {
            for (const QByteArray &left : {raw, other, copy, trashed, trash_info})
                ::remove(left.constData());
        });
        const QString shown = QStringLiteral("caf") + QChar(0xFFFD) + QStringLiteral(".jpg");

        open_editor_asking_nothing();
        editor()->file_manager()->set_left_tree(folder);
        editor()->file_list_tab()->BuildFileList();
        const int line = index_of(shown);
        QVERIFY(line >= 0);
        QCOMPARE(list()->count(), twin ? 2 : 1);
        const int rows_before = row_count(photo_list) + row_count(other_file_list);

        if (command == QLatin1String("copy") || command == QLatin1String("move")) {
            control<QTabWidget>("PageControl2")->setCurrentWidget(control("TabSheet4"));
            editor()->copy_panel()->set_target_tree(target);
            click_line(line);
            auto *button = control<QToolButton>(command == QLatin1String("copy") ? "SB_copy_file" : "SB_move_file");
            QVERIFY(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
        } else if (command == QLatin1String("delete")) {
            click_line(line);
            messages->answer(true);
            editor()->file_list_tab()->ShowFileManagerListMenu(false);
            QVERIFY(control<QAction>("N45")->isEnabled());
            control<QAction>("N45")->trigger();
        } else if (command == QLatin1String("rename")) {
            click_line(line);
            editor()->file_list_tab()->ShowFileManagerListMenu(false);
            QVERIFY(control<QAction>("N46")->isEnabled());
            QVERIFY(give_name(QStringLiteral("cafe"), [this] { control<QAction>("N46")->trigger(); }));
        } else {
            click_line(line);
            control<QToolButton>("SB_ADD_FILE")->click();
        }

        if (twin) {
            // Neither file is touched, and the user is told.
            QCOMPARE(read_raw(raw), QByteArray("the real file"));
            QCOMPARE(read_raw(other), QByteArray("its twin"));
            QVERIFY(!messages->texts().isEmpty());
            QCOMPARE(QDir(target).entryList(QDir::Files), QStringList());
            return;
        }
        if (command == QLatin1String("copy") || command == QLatin1String("move")) {
            QCOMPARE(messages->texts(), QStringList());
            // The copy has the file's own name bytes.
            QCOMPARE(raw_entries(QFile::encodeName(target)), QByteArrayList{"caf\xe9.jpg"});
            QCOMPARE(read_raw(copy), QByteArray("the real file"));
            QCOMPARE(raw_exists(raw), command == QLatin1String("copy"));
        } else if (command == QLatin1String("delete")) {
            QCOMPARE(messages->texts().size(), 1); // the question alone
            QVERIFY(!raw_exists(raw));
            QVERIFY(raw_exists(trashed));
            QCOMPARE(list()->count(), 0);
        } else if (command == QLatin1String("rename")) {
            QCOMPARE(messages->texts(), QStringList());
            QVERIFY(!raw_exists(raw));
            QFile renamed(folder + QStringLiteral("cafe.jpg"));
            QVERIFY(renamed.open(QIODevice::ReadOnly));
            QCOMPARE(renamed.readAll(), QByteArray("the real file"));
            QCOMPARE(name_part_of(list()->paths[size_t(line)]), QStringLiteral("cafe.jpg"));
        } else {
            // A row whose name the information file cannot hold would name no file: refused.
            verify_refused_for_its_name(rows_before);
            QCOMPARE(read_raw(raw), QByteArray("the real file"));
        }
    }

    // Each command on a folder whose name is no valid text ("odd\xe9", listed with a
    // replacement character among the tree's folders): its files are listed, and the folder is
    // copied, moved, renamed and deleted by its real name, and a folder made in it is made there;
    // a file in it is not connected, since the information file cannot hold its path. With a
    // second name that reads the same ("odd\xe8") the folder meant cannot be told, and nothing is
    // touched.
    void folderCommandsActOnTheRealName_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("twin");
        QTest::newRow("list") << "list" << false;
        QTest::newRow("copy") << "copy" << false;
        QTest::newRow("move") << "move" << false;
        QTest::newRow("rename") << "rename" << false;
        QTest::newRow("delete") << "delete" << false;
        QTest::newRow("make a folder in it") << "make" << false;
        QTest::newRow("connect a file in it") << "connect" << false;
        QTest::newRow("delete, two names read the same") << "delete" << true;
        QTest::newRow("copy, two names read the same") << "copy" << true;
    }
    void folderCommandsActOnTheRealName()
    {
        QFETCH(QString, command);
        QFETCH(bool, twin);
        const QString folder = album->album() + QStringLiteral("latin/");
        const QString target = album->album() + QStringLiteral("copies/");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(target));
        const QByteArray raw = QFile::encodeName(folder) + QByteArray("odd\xe9");
        const QByteArray other = QFile::encodeName(folder) + QByteArray("odd\xe8");
        QCOMPARE(::mkdir(raw.constData(), 0755), 0);
        QVERIFY(write_raw(raw + "/in.jpg", "the real file"));
        if (twin) {
            QCOMPARE(::mkdir(other.constData(), 0755), 0);
            QVERIFY(write_raw(other + "/in.jpg", "its twin"));
        }
        const QByteArray copy = QFile::encodeName(target) + QByteArray("odd\xe9");
        // The temporary folder's own removal cannot see names that are no text.
        const auto remove_odd = qScopeGuard([raw, other, copy] {
            for (const QByteArray &left :
                 {raw + "/inner", raw + "/in.jpg", raw, other + "/in.jpg", other, copy + "/in.jpg", copy})
                ::remove(left.constData());
        });
        const QString shown = folder + QStringLiteral("odd") + QChar(0xFFFD) + QLatin1Char('/');

        open_editor_asking_nothing();
        FileManagerPage *manager = editor()->file_manager();
        manager->set_left_tree(folder);
        QVERIFY(control<FolderTree>("DirectoryListBox1")->folder_has_subfolders());
        manager->set_left_tree(shown);
        QCOMPARE(editor()->state.left_folder, shown);
        editor()->file_list_tab()->BuildFileList();
        QCOMPARE(list()->count(), twin ? 0 : 1);
        const int rows_before = row_count(photo_list) + row_count(other_file_list);

        if (command == QLatin1String("copy") || command == QLatin1String("move")) {
            editor()->copy_panel()->set_target_tree(target);
            editor()->state.target_folder = target;
            manager->CopyFolder(command == QLatin1String("move"));
        } else if (command == QLatin1String("rename")) {
            QVERIFY(give_name(QStringLiteral("plain"), [manager] { manager->N2Click(); }));
        } else if (command == QLatin1String("delete")) {
            messages->answer(true);
            messages->answer(true);
            manager->N4Click();
        } else if (command == QLatin1String("make")) {
            QVERIFY(give_name(QStringLiteral("inner"), [this] { control<QToolButton>("SB_create_dir")->click(); }));
        } else if (command == QLatin1String("connect")) {
            click_line(0);
            control<QToolButton>("SB_ADD_FILE")->click();
        }

        if (twin) {
            // Neither folder is touched, and the user is told.
            QCOMPARE(read_raw(raw + "/in.jpg"), QByteArray("the real file"));
            QCOMPARE(read_raw(other + "/in.jpg"), QByteArray("its twin"));
            QVERIFY(!messages->texts().isEmpty());
            QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
            return;
        }
        if (command == QLatin1String("list")) {
            QCOMPARE(name_part_of(list()->paths[0]), QStringLiteral("in.jpg"));
            QCOMPARE(list()->paths[0], shown + QStringLiteral("in.jpg"));
        } else if (command == QLatin1String("copy") || command == QLatin1String("move")) {
            QCOMPARE(messages->texts(), QStringList());
            // The new folder has the folder's own name bytes.
            QCOMPARE(read_raw(copy + "/in.jpg"), QByteArray("the real file"));
            QCOMPARE(raw_exists(raw), command == QLatin1String("copy"));
        } else if (command == QLatin1String("rename")) {
            QCOMPARE(messages->texts(), QStringList());
            QVERIFY(!raw_exists(raw));
            QFile renamed(folder + QStringLiteral("plain/in.jpg"));
            QVERIFY(renamed.open(QIODevice::ReadOnly));
            QCOMPARE(renamed.readAll(), QByteArray("the real file"));
        } else if (command == QLatin1String("delete")) {
            QVERIFY(!raw_exists(raw));
            QCOMPARE(read_raw(QFile::encodeName(trash_files_folder()) + QByteArray("in.jpg")), QByteArray("the real file"));
        } else if (command == QLatin1String("make")) {
            QCOMPARE(messages->texts(), QStringList());
            struct stat info;
            QCOMPARE(::stat((raw + "/inner").constData(), &info), 0);
            QVERIFY(S_ISDIR(info.st_mode));
            QCOMPARE(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
        } else {
            verify_refused_for_its_name(rows_before);
        }
    }

    // A file whose name is no valid text ("caf\xe9.jpg"), in a plain folder or in one whose name is
    // no text either, copied or moved by the connection editor and by the file service's copy page
    // keeps its own name bytes in its new place: never the bytes of the name as shown
    // ("caf\xef\xbf\xbd.jpg").
    void aCopiedOrMovedFileKeepsItsNameBytes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("move");
        QTest::addColumn<QByteArray>("folder"); // below the Album, the file's folder
        const QByteArray plain("latin");
        const QByteArray odd("latin/odd\xe9");
        QTest::newRow("connection editor, copy") << "connection editor" << false << plain;
        QTest::newRow("connection editor, move") << "connection editor" << true << plain;
        QTest::newRow("connection editor, copy out of a folder that is no text")
            << "connection editor" << false << odd;
        QTest::newRow("connection editor, move out of a folder that is no text")
            << "connection editor" << true << odd;
        QTest::newRow("file service, copy") << "file service" << false << plain;
        QTest::newRow("file service, move") << "file service" << true << plain;
    }
    void aCopiedOrMovedFileKeepsItsNameBytes()
    {
        QFETCH(QString, window);
        QFETCH(bool, move);
        QFETCH(QByteArray, folder);
        const QString target = album->album() + QStringLiteral("copies/");
        QVERIFY(QDir().mkpath(album->album() + QStringLiteral("latin")));
        QVERIFY(QDir().mkpath(target));
        const QByteArray from = QFile::encodeName(album->album()) + folder;
        if (folder.contains('\xe9'))
            QCOMPARE(::mkdir(from.constData(), 0755), 0);
        const QByteArray raw = from + "/caf\xe9.jpg";
        const QByteArray copy = QFile::encodeName(target) + "caf\xe9.jpg";
        QVERIFY(write_raw(raw, "the real file"));
        // The temporary folder's own removal cannot see names that are no text.
        const auto remove_odd = qScopeGuard([from, raw, copy] {
            for (const QByteArray &left : {raw, copy, from})
                ::remove(left.constData());
        });
        const QString shown_folder = QFile::decodeName(from) + QLatin1Char('/');

        if (window == QLatin1String("connection editor")) {
            open_editor_asking_nothing();
            editor()->file_manager()->set_left_tree(shown_folder);
            QCOMPARE(editor()->state.left_folder, shown_folder);
            editor()->file_list_tab()->BuildFileList();
            QCOMPARE(list()->count(), 1);
            control<QTabWidget>("PageControl2")->setCurrentWidget(control("TabSheet4"));
            editor()->copy_panel()->set_target_tree(target);
            click_line(0);
            auto *button = control<QToolButton>(move ? "SB_move_file" : "SB_copy_file");
            QVERIFY(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(messages->texts(), QStringList());
        } else {
            TForm_SE_files *files = program->file_service->window.get();
            files->open_file_service(photo_list, 0, file_service_copy, 0, 0);
            const auto close_files = qScopeGuard([files] { files->close(); });
            QCOMPARE(files->go_to_folder(shown_folder), 1);
            QCOMPARE(files->file_strip->count(), 1);
            CopyPage *page = files->copy_page;
            page->set_copy_target(target);
            QToolButton *button = move ? page->SB_move_file : page->SB_copy_file;
            QVERIFY(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(messages->texts(), QStringList());
        }

        QCOMPARE(read_raw(copy), QByteArray("the real file"));
        QVERIFY(!raw_exists(QFile::encodeName(target) + "caf\xef\xbf\xbd.jpg"));
        QCOMPARE(raw_entries(QFile::encodeName(target)), QByteArrayList{"caf\xe9.jpg"});
        QCOMPARE(raw_exists(raw), !move);
    }

    // A folder whose name is no valid text ("Фото/\xff\xfe 2022") moved or copied, by the connection
    // editor and by the file service's copy page, keeps its own name bytes in its new place, as
    // its files keep theirs: never the bytes of the name as shown ("\xef\xbf\xbd\xef\xbf\xbd 2022").
    void aMovedOrCopiedFolderKeepsItsNameBytes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("move");
        QTest::newRow("connection editor, copy") << "connection editor" << false;
        QTest::newRow("connection editor, move") << "connection editor" << true;
        QTest::newRow("file service, copy") << "file service" << false;
        QTest::newRow("file service, move") << "file service" << true;
    }
    void aMovedOrCopiedFolderKeepsItsNameBytes()
    {
        QFETCH(QString, window);
        QFETCH(bool, move);
        const QString photos = album->album() + QStringLiteral("Фото/");
        const QString target = album->album() + QStringLiteral("copies/");
        QVERIFY(QDir().mkpath(photos));
        QVERIFY(QDir().mkpath(target));
        const QByteArray name("\xff\xfe 2022");
        const QByteArray raw = QFile::encodeName(photos) + name;
        const QByteArray copy = QFile::encodeName(target) + name;
        QCOMPARE(::mkdir(raw.constData(), 0755), 0);
        QVERIFY(write_raw(raw + "/in.jpg", "the real file"));
        // The temporary folder's own removal cannot see names that are no text.
        const auto remove_odd = qScopeGuard([raw, copy] {
            for (const QByteArray &left : {raw + "/in.jpg", raw, copy + "/in.jpg", copy})
                ::remove(left.constData());
        });
        const QString shown = photos + QString(2, QChar(0xFFFD)) + QStringLiteral(" 2022/");

        if (window == QLatin1String("connection editor")) {
            open_editor_asking_nothing();
            FileManagerPage *manager = editor()->file_manager();
            manager->set_left_tree(shown);
            QCOMPARE(editor()->state.left_folder, shown);
            editor()->copy_panel()->set_target_tree(target);
            editor()->state.target_folder = target;
            QVERIFY(manager->CopyFolder(move));
            QCOMPARE(messages->texts(), QStringList());
        } else {
            CopyPage *page = program->file_service->window->copy_page;
            page->set_copy_target(target);
            messages->answer(true); // the question before the copy
            QCOMPARE(page->copy_folder_to_folder(move, shown, 0, target), 1);
            QCOMPARE(messages->texts().size(), 1);
        }

        QCOMPARE(read_raw(copy + "/in.jpg"), QByteArray("the real file"));
        QVERIFY(!raw_exists(QFile::encodeName(target) + "\xef\xbf\xbd\xef\xbf\xbd 2022"));
        QCOMPARE(raw_exists(raw + "/in.jpg"), !move);
        QCOMPARE(raw_exists(raw), !move);
    }
};

QTEST_MAIN(TestUndecodableNames)
#include "tst_undecodablenames.moc"
