#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/connectmodule.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/filemanager/filemanagerpage.h"
#include "connect/pagestate/connectionoptions.h"
#include "editing/connecting/fileregistration.h"
#include "exifpictures.h"
#include "fakeuserinterface.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/filestrippanel.h"
#include "fileservice/servicepages/addallform.h"
#include "grapheditor/grapheditormodule.h"
#include "grapheditor/setpanel/setpanel.h"
#include "grapheditor/window/geform.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "services/menulinechoice.h"
#include "services/modaldriver.h"
#include "servicewindowstart.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/fileservicewindows.h"
#include "startfixture.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "testpictures.h"
#include "windowstandins.h"

namespace {

const QString refusal = QStringLiteral("Недопустимые символы: таких букв нет в кодировке Windows-1251");

int file_rows()
{
    int rows = 0;
    for (int list = first_file_list; list <= last_file_list; ++list)
        rows += row_count(list);
    return rows;
}

bool connected(const QString &path)
{
    int list = 0;
    int row = -1;
    return find_attached_file(path, -1, list, row, false) != 0;
}

int refusals()
{
    int n = 0;
    for (const QString &text : std::as_const(shown_messages))
        n += text.startsWith(refusal) ? 1 : 0;
    return n;
}

// The graphic editor's rotate window as if the turned picture had been written under another
// name: the given file.
class RotatedUnderAnotherName : public StandInWindows
{
public:
    QString written;
    bool rotate_row_image(int, QString &written_path, const QString &) override
    {
        written_path = written;
        return true;
    }
    bool rotate_file(const QString &, QString &written_path, const QString &) override
    {
        written_path = written;
        return true;
    }
};

TFormAddAll *batch_dialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *dialog = qobject_cast<TFormAddAll *>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

// Files whose paths the information file cannot hold (a folder whose name is no text, a letter
// outside its code page), on the program as build_program makes it: each way the windows connect
// files refuses them with the connection editor's message and connects the others, so that the
// Album is still written.
class TestUnholdableFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceWindowStart> start;
    QByteArray odd_folder; // made by its bytes, removed after
    QList<QByteArray> odd_files;

    TForm_SE_files *service() const { return start->service(); }
    TFormADD_EImage *editor() const { return start->program->connect_part->editor.get(); }

    // "Новые/" with good.jpg and, beside it, the files no row can name: "Café.jpg" (and
    // "Łódź.jpg"), or "in.jpg" (and "in 2.jpg") in the sub-folder "odd" + the byte FF. The bad
    // files' paths as the program lists them, `count` of them (one or two).
    QStringList make_files(bool folder_not_text, int count = 1)
    {
        const QString folder = start->root + QStringLiteral("Новые/");
        QDir().mkpath(folder);
        if (!write_qt_jpeg(solid_picture(64, 48, Qt::darkGreen), folder + QStringLiteral("good.jpg")))
            return {};
        QStringList bad;
        if (!folder_not_text) {
            const QStringList names{QStringLiteral("Café.jpg"), QStringLiteral("Łódź.jpg")};
            for (const QString &name : names.mid(0, count)) {
                if (!write_qt_jpeg(solid_picture(64, 48, Qt::darkRed), folder + name))
                    return {};
                bad << folder + name;
            }
            return bad;
        }
        odd_folder = QFile::encodeName(folder) + QByteArray("odd\xff");
        if (::mkdir(odd_folder.constData(), 0755) != 0)
            return {};
        const QStringList names{QStringLiteral("in.jpg"), QStringLiteral("in 2.jpg")};
        for (const QString &name : names.mid(0, count)) {
            const QString plain = folder + name;
            if (!write_qt_jpeg(solid_picture(64, 48, Qt::darkRed), plain))
                return {};
            const QByteArray moved = odd_folder + "/" + QFile::encodeName(name);
            if (std::rename(QFile::encodeName(plain).constData(), moved.constData()) != 0)
                return {};
            odd_files << moved;
            bad << QFile::decodeName(odd_folder) + QLatin1Char('/') + name;
        }
        return bad;
    }

    // The file service's connect page on the folder, listing it with every folder below it.
    bool list_in_file_service(const QString &folder)
    {
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, file_service_connect, 0, 0);
        if (window->go_to_folder(folder) == 0)
            return false;
        QToolButton *tree = window->Panel_FILES_IN_PATH->SB_files_in_sub_path;
        QTest::mouseClick(tree->isEnabled() ? tree : window->Panel_FILES_IN_PATH->SB_files_in_path,
                          Qt::LeftButton);
        return true;
    }
    bool click_in_strip(const QString &path)
    {
        const int index = service()->file_strip->find_path(path, 0);
        if (index < 0)
            return false;
        start->click_strip_line(index);
        return true;
    }

    // The connection editor listing the folder; its line of the file is clicked and connected.
    bool connect_in_editor(const QString &path)
    {
        if (!choose_in_editor(path))
            return false;
        QTest::mouseClick(editor()->findChild<QToolButton *>(QStringLiteral("SB_ADD_FILE")), Qt::LeftButton);
        return true;
    }
    bool choose_in_editor(const QString &path)
    {
        if (!editor()->isVisible())
            connect_windows().open_connection_editor_at(0, 0, QString());
        editor()->file_manager()->set_left_tree(QFileInfo(path).path() + QLatin1Char('/'));
        editor()->file_list_tab()->BuildFileList();
        editor()->UpdateConnectTabVisibility(false);
        editor()->ShowPage(1);
        LBIEMV *list = editor()->findChild<LBIEMV *>(QStringLiteral("M1"));
        const int index = list ? list->find_path(path, 0) : -1;
        if (index < 0)
            return false;
        LbiemvListBox *lines = list->list_box;
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {},
                          lines->visualItemRect(lines->item(index)).center());
        return true;
    }

private slots:
    void init()
    {
        start = std::make_unique<ServiceWindowStart>();
        QVERIFY(start->started());
        shown_messages.clear();
    }
    void cleanup()
    {
        if (editor() && editor()->isVisible())
            editor()->close();
        start.reset();
        for (const QByteArray &file : std::as_const(odd_files))
            std::remove(file.constData());
        odd_files.clear();
        if (!odd_folder.isEmpty())
            ::rmdir(odd_folder.constData());
        odd_folder.clear();
    }

    // Each way, for a file in a folder whose name is no text and for "Café.jpg": no row for it,
    // the message once, the file beside it connected, the Album written. The ways that run over
    // many files meet two such files and name both in their one message at the run's end.
    void unholdableFileGetsNoRow_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("folder_not_text"); // else "Café.jpg"
        for (const char *way :
             {"file service, one file", "file service, all", "batch dialog", "connection editor"}) {
            QTest::addRow("%s, folder that is no text", way) << way << true;
            QTest::addRow("%s, Café", way) << way << false;
        }
    }
    void unholdableFileGetsNoRow()
    {
        QFETCH(QString, way);
        QFETCH(bool, folder_not_text);
        const bool run = way == QLatin1String("file service, all") || way == QLatin1String("batch dialog");
        const QStringList bads = make_files(folder_not_text, run ? 2 : 1);
        QCOMPARE(bads.size(), run ? 2 : 1);
        const QString &bad = bads.front();
        const QString folder = start->root + QStringLiteral("Новые/");
        const QString good = folder + QStringLiteral("good.jpg");
        const int rows_before = file_rows();

        if (way.startsWith(QLatin1String("file service"))) {
            QVERIFY(list_in_file_service(folder));
            ConnectPage *page = service()->connect_page;
            if (way.endsWith(QLatin1String("one file"))) {
                QVERIFY(click_in_strip(bad));
                QVERIFY(page->SB_ADD_file->isEnabled());
                QTest::mouseClick(page->SB_ADD_file, Qt::LeftButton);
                QVERIFY(click_in_strip(good));
                QTest::mouseClick(page->SB_ADD_file, Qt::LeftButton);
            } else {
                QVERIFY(click_in_strip(good));
                for (const QString &path : bads)
                    QVERIFY(service()->file_strip->find_path(path, 0) >= 0);
                QTest::mouseClick(page->SB_ADD_all, Qt::LeftButton);
            }
        } else if (way == QLatin1String("batch dialog")) {
            file_service_windows().open_add_all(bads + QStringList{good}, folder, nullptr, QString());
            TFormAddAll *dialog = batch_dialog();
            QVERIFY(dialog);
            dialog->RadioButton3->click(); // no references: the question is answered yes
            QTest::mouseClick(dialog->SB_ADD, Qt::LeftButton);
        } else {
            QVERIFY(connect_in_editor(bad));
            QVERIFY(connect_in_editor(good));
        }

        for (const QString &path : bads)
            QVERIFY(!connected(path));
        QVERIFY(connected(good));
        QCOMPARE(file_rows(), rows_before + 1);
        QCOMPARE(refusals(), 1);
        // The one message names every refused file, each on its own line.
        const QString message = shown_messages.filter(refusal).value(0);
        QVERIFY2(message.startsWith(refusal + QStringLiteral("\n\n")), qPrintable(shown_messages.join('|')));
        QStringList named = message.mid(refusal.size() + 2).split(QLatin1Char('\n'));
        named.sort();
        QStringList expected = bads;
        expected.sort();
        QCOMPARE(named, expected);
        QCOMPARE(save_current_archive(), 1);
    }

    // A connected row is never pointed at a file whose path the information file cannot hold:
    // a picture turned or edited and written under such a name, a file chosen to replace the
    // row's, stays a free file, with the message; and no sound row is made for a camera's sound
    // of such a name. The row keeps its file, and the Album is written.
    void rowNotPointedAtUnholdableFile_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("folder_not_text"); // else "Café.jpg"
        for (const char *way :
             {"file service, turned", "connection editor, turned", "connection editor, replaced"}) {
            QTest::addRow("%s, folder that is no text", way) << way << true;
            QTest::addRow("%s, Café", way) << way << false;
        }
        // The graphic editor cannot write into a folder whose name is no text at all; the sound's
        // name comes from the camera and lies in the photo's own folder.
        QTest::newRow("graphic editor, written, Café") << "graphic editor, written" << false;
        QTest::newRow("connection editor, camera's sound, Café") << "connection editor, sound" << false;
    }
    void rowNotPointedAtUnholdableFile()
    {
        QFETCH(QString, way);
        QFETCH(bool, folder_not_text);
        QString bad = make_files(folder_not_text).value(0);
        QVERIFY(!bad.isEmpty());
        const QString folder = start->root + QStringLiteral("Новые/");
        const QString good = folder + QStringLiteral("good.jpg");
        QStringList messages;

        if (way == QLatin1String("connection editor, sound")) {
            bad = folder + QStringLiteral("Café.wav");
            QFile sound(bad);
            QVERIFY(sound.open(QIODevice::WriteOnly));
            sound.write("RIFF");
            sound.close();
            QVERIFY(write_jpeg_with_exif(
                good, solid_picture(64, 48, Qt::darkGreen),
                {{QStringLiteral("Exif.Photo.RelatedSoundFile"), QStringLiteral("Café.wav")}}));
            connect_windows().open_connection_editor_at(0, 0, QString());
            editor()->state.options.attach_sound_companion = true;
            editor()->state.options.ask_sound_companion = false;
            const int sounds = row_count(sound_list);
            QVERIFY(connect_in_editor(good));
            QVERIFY(connected(good));
            QCOMPARE(row_count(sound_list), sounds);
            messages = shown_messages;
        } else {
            QVERIFY(connect_file(good, photo_list, small_photo_now, LIST_BOX()) >= 0);
            int list = 0;
            int row = -1;
            QVERIFY(find_attached_file(good, photo_list, list, row, false) != 0);
            // Made once the windows are open: the turn alone goes to it.
            std::optional<RotatedUnderAnotherName> rotate;
            if (way == QLatin1String("file service, turned")) {
                QVERIFY(list_in_file_service(folder));
                QVERIFY(click_in_strip(good));
                ConnectPage *page = service()->connect_page;
                QVERIFY(page->SB_frotate->isEnabled());
                rotate.emplace().written = bad;
                QTest::mouseClick(page->SB_frotate, Qt::LeftButton);
                messages = shown_messages;
            } else if (way == QLatin1String("connection editor, turned")) {
                QVERIFY(choose_in_editor(good));
                QCOMPARE(editor()->state.current_entry.list, photo_list);
                rotate.emplace().written = bad;
                auto *turn = editor()->findChild<QToolButton *>(QStringLiteral("SB1_rotate_ADD"));
                QVERIFY(turn->isEnabled());
                turn->click();
                messages = shown_messages;
            } else if (way == QLatin1String("connection editor, replaced")) {
                QVERIFY(choose_in_editor(good));
                FakeUserInterface screen;
                screen.open_answers = {bad};
                QVERIFY(!editor()->file_list_tab()->replace_row_file(photo_list, row, false));
                messages = screen.message_texts();
            } else {
                ModalDriver<TFormMenu1> first;
                ModalDriver<TFormMenu1> second;
                choose_menu_line(first, 10, [&] { choose_menu_line(second, 88); });
                start->program->main->commands->editors_menu_command();
                QTRY_VERIFY(second.did_run());
                TFormGE *graphic = start->program->graphic_editor->editor.get();
                QVERIFY(graphic->isVisible());
                graphic->ge_select_page(ge_page_scan, true);
                QCOMPARE(graphic->set_panel().ge_read_file(good), 1);
                QTest::mouseClick(graphic->findChild<QToolButton *>(QStringLiteral("SB_menu_EDIT")),
                                  Qt::LeftButton);
                // The picture is written under the name through the save dialog.
                const QString target = folder + QStringLiteral("Café 2.jpg");
                ModalDriver<QFileDialog> dialog;
                dialog.when_shown([target](QFileDialog *shown) {
                    shown->selectFile(target);
                    static_cast<QDialog *>(shown)->accept();
                });
                shown_messages.clear();
                graphic->findChild<QAction *>(QStringLiteral("N35"))->trigger();
                QVERIFY(dialog.did_run());
                graphic->close();
                bad = target;
                messages = shown_messages;
            }
            QCOMPARE(row_file_path(photo_list, row), good);
        }

        QVERIFY2(messages.contains(refusal + QStringLiteral("\n\n") + bad), qPrintable(messages.join('|')));
        QVERIFY(!connected(bad));
        QCOMPARE(save_current_archive(), 1);
    }

    // The batch dialog's new row is titled by the folder's name unless the user writes another:
    // a title the information file cannot hold is refused before any row is made.
    void batchDialogRowTitledByTheFolder_data()
    {
        QTest::addColumn<bool>("folder_not_text"); // else "Café"
        QTest::newRow("folder that is no text") << true;
        QTest::newRow("Café") << false;
    }
    void batchDialogRowTitledByTheFolder()
    {
        QFETCH(bool, folder_not_text);
        const QString bad = make_files(folder_not_text).value(0);
        QVERIFY(!bad.isEmpty());
        const QString good = start->root + QStringLiteral("Новые/good.jpg");
        const QString folder
            = folder_not_text ? QFileInfo(bad).path() : start->root + QStringLiteral("Новые/Café");
        file_service_windows().open_add_all({good}, folder, nullptr, QString());
        TFormAddAll *dialog = batch_dialog();
        QVERIFY(dialog);
        dialog->RadioButton2->click();
        QCOMPARE(dialog->EditLine_PATH->text(), QFileInfo(folder).fileName());
        const int target = dialog->ComboBoxNewLine->currentData().toInt();
        const int rows = row_count(target);
        const int photos = row_count(photo_list);

        QTest::mouseClick(dialog->SB_ADD, Qt::LeftButton);

        QCOMPARE(shown_messages,
                 QStringList{refusal + QStringLiteral("\n\n") + QFileInfo(folder).fileName()});
        QCOMPARE(row_count(target), rows);
        QCOMPARE(row_count(photo_list), photos);
        QVERIFY(dialog->isVisible());
        // Another title connects the file with its new row.
        dialog->EditLine_PATH->setText(QStringLiteral("Новые"));
        QTest::mouseClick(dialog->SB_ADD, Qt::LeftButton);
        QCOMPARE(row_count(target), rows + 1);
        QVERIFY(connected(good));
        QCOMPARE(save_current_archive(), 1);
    }
};

int main(int argc, char *argv[])
{
    TestUnholdableFiles test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_unholdablefiles.moc"
