#include <QtTest>

#include <QAction>
#include <QDialog>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <functional>

#include "albums/albumsmodule.h"
#include "albums/editor/albumeditorform.h"
#include "app/program.h"
#include "archive/archivefolders.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/coding/accesscodechecks.h"
#include "connect/coding/codingwindow.h"
#include "connect/commenteditor/editcommentform.h"
#include "connect/connectmodule.h"
#include "fileservice/fileservicemodule.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/servicepages/accesscodepage.h"
#include "grapheditor/grapheditormodule.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "grapheditor/rotate/rotateform.h"
#include "grapheditor/savepage/savepage.h"
#include "grapheditor/window/geform.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturewriters/imagewriter.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/mainselection.h"
#include "model/secretview.h"
#include "programstate.h"
#include "services/dropdownmenu.h"
#include "services/editstringwindow.h"
#include "services/menulinebutton.h"
#include "services/popupmenu.h"
#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "shell/shellmodule.h"
#include "shell/splashwindow.h"
#include "shell/startarchive.h"
#include "shell/startwindow.h"
#include "shell/viewer/photovideoviewer.h"
#include "shell/windows/albumwindows.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/fileservicewindows.h"
#include "shell/windows/grapheditorwindows.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "startfixture.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/infofile.h"
#include "windowqueue.h"

namespace {

// Counts the paints a widget gets itself.
class PaintCount : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// What the main window was when the information file had been read.
struct WindowAtRead
{
    bool read = false;
    bool visible = false;
    bool exposed = false;
    int paints = 0;
    QString title;
};

// Whether a program's parts were made when its main window got each of its paints.
class PartsAtPaint : public QObject
{
public:
    explicit PartsAtPaint(const Program &program)
        : program_(program)
    {
    }
    QList<bool> made;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            made.append(program_.parts_made());
        return QObject::eventFilter(watched, event);
    }

private:
    const Program &program_;
};

// Whether each part's module answers the windows of its part.
bool every_part_installed(const Program &program)
{
    return program.file_service && program.list_edit && program.connect_part && program.albums
        && program.graphic_editor
        && &file_service_windows() == static_cast<FileServiceWindows *>(program.file_service.get())
        && &list_edit_windows() == static_cast<ListEditWindows *>(program.list_edit.get())
        && &connect_windows() == static_cast<ConnectWindows *>(program.connect_part.get())
        && &album_windows() == static_cast<AlbumWindows *>(program.albums.get())
        && &graphic_editor_windows() == static_cast<GraphicEditorWindows *>(program.graphic_editor.get());
}

// What a timer found each time it fired during the start's read.
struct TurnDuringRead
{
    bool reading = false;
    int loaded = 0;
    int persons = -1;
    bool visible = false;
    bool exposed = false;
};

// An Album "Выпуск 2008" of three persons at path whose access code is code, with its start
// setting; its first person and its first photo are secret rows. With a photo code, that photo is
// a coded file (photos/p1.EIM) coded with it, and its small photo is coded with the Album's code.
// False when it could not be written.
bool write_album_with_code(const QString &path, const QString &code, int start_setting,
                           const QString &photo_code = QString())
{
    VIC2_BASE archive;
    const QString root = QFileInfo(path).absolutePath() + QLatin1Char('/');
    reset_to_folder(archive, root);
    archive.access_salt = make_access_salt();
    archive.name = QStringLiteral("Выпуск 2008");
    archive.add_row(19, archive.name, 19, 1);
    for (int i = 0; i < 3; ++i) {
        archive.add_row(7, QStringLiteral("Ученик %1").arg(i + 1), 1, 1);
        archive.set_mutual_reference(7, i, 19, 0, true);
    }
    archive.lists[7].rows[0].secret = 1;
    archive.add_row(1, QStringLiteral("ФОТО 1"), 1, 1);
    archive.lists[1].rows[0].secret = 1;
    // A plain photo with its file, shown without the code.
    const QString photo = QFileInfo(path).absolutePath() + QStringLiteral("/photos/p2.jpg");
    QImage picture(32, 24, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    if (!QDir().mkpath(QFileInfo(photo).absolutePath()) || !picture.save(photo, "JPG"))
        return false;
    archive.add_row(1, QStringLiteral("ФОТО 2"), 1, 1);
    set_file_path(archive, 1, 1, photo);
    archive.set_mutual_reference(7, 1, 1, 1, true);
    archive.comments[0].add_line(QStringLiteral("Наш выпуск"));
    const AccessKey key = AccessKey::derive(code, archive.access_salt);
    if (!key.check_values(access_code_check_version, archive.access_check_a, archive.access_check_b))
        return false;
    if (!photo_code.isEmpty()) {
        const QString coded = root + QStringLiteral("photos/p1.EIM");
        const QString small_photos = root + QStringLiteral("___Lib/_SPH_/");
        QImage secret(40, 30, QImage::Format_RGB32);
        secret.fill(Qt::darkMagenta);
        if (!write_coded_picture_file(secret, coded, AccessKey::derive(photo_code, archive.access_salt), 9)
            || !QDir().mkpath(small_photos)
            || !write_coded_picture_file(secret.scaled(20, 15), small_photos + QStringLiteral("1.SPH"), key, 9))
            return false;
        set_file_path(archive, 1, 0, coded);
        archive.lists[1].rows[0].coded = 1;
        archive.lists[1].rows[0].small_photo_name = QStringLiteral("1.SPH");
    }
    archive.secret_option = start_setting;
    return write_archive_file(archive, path) != 0;
}

// Every entry under a folder with its size and time, to see that nothing was written there.
QStringList folder_state(const QString &folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        entries << QStringLiteral("%1 %2 %3")
                       .arg(entry.filePath())
                       .arg(entry.size())
                       .arg(entry.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

// Every file under a folder with its bytes, and every folder, to see that nothing there changed,
// not even a file written again as it was.
QMap<QString, QByteArray> folder_bytes(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        QFile file(entry.filePath());
        entries.insert(entry.filePath(), entry.isDir()                        ? QByteArray("<folder>")
                                             : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                              : QByteArray("<unread>"));
    }
    return entries;
}

// What runs ended half way leave in an Album folder: the hidden folder of a killed copy and, for
// an Album with an access code, the journal of a removal of the code cut short, with the plain
// file it wrote beside its coded photo.
struct HalfWayWork
{
    QString part;
    QString journal;
    QString coded;
    QString plain;
};
HalfWayWork leave_half_way_work(const QString &root, bool with_journal)
{
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    };
    HalfWayWork work;
    work.part = root + QStringLiteral(".~kelvara-00000000000000a1.part");
    write(work.part + QStringLiteral("/a.jpg"), "half a copy");
    if (!with_journal)
        return work;
    work.coded = root + QStringLiteral("photos/p1.EIM");
    work.plain = root + QStringLiteral("photos/p1.jpg");
    work.journal = root + QStringLiteral("Zelvo.klv.coderun");
    write(work.coded, "coded");
    write(work.plain, "plain");
    write(work.journal, (QStringLiteral("sources\t\nplain\t") + work.coded + QLatin1Char('\t') + work.plain
                         + QStringLiteral("\t\n"))
                            .toUtf8());
    return work;
}

// Closes every modal window but the program's menus and one-line input (which a WindowQueue
// answers), after handle acted on it when it takes the window, and names the class of each window
// it closed unhandled: an editor that opened shows there.
class ModalCloser : public QObject
{
public:
    std::function<bool(QDialog *)> handle;
    QStringList closed;

    ModalCloser()
    {
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, [this] { close_modal(); });
    }
    void watch() { timer.start(); }

private:
    void close_modal()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        const QObject *window = dialog;
        if (busy || !dialog || !dialog->isVisible() || window == installed_dropdown_menu()
            || window == installed_popup_menu() || window == installed_edit_string_window())
            return;
        const QScopedValueRollback<bool> acting(busy, true);
        if (!handle || !handle(dialog))
            closed << QString::fromLatin1(dialog->metaObject()->className());
        if (dialog->isVisible())
            dialog->reject();
    }

    QTimer timer;
    bool busy = false;
};

// Answers the start's questions for the access code in turn (an empty answer is "Отмена"; a
// question beyond the answers is cancelled), noting what the main window showed of the Album
// at each and how the field showed the typed code.
class CodeAnswers : public QObject
{
public:
    CodeAnswers(const QStringList &answers, const TFormMain_v3 &window)
        : answers(answers)
        , window(window)
    {
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, this, [this] { answer(); });
        timer.start();
    }

    QStringList answers;
    int asked = 0;
    QStringList album_titles_shown; // the main window's title line at each question
    QStringList window_titles; // the main window's and the program's titles at each question
    QStringList question_titles;
    QStringList codes_as_shown; // what the field showed of each typed code

private:
    void answer()
    {
        auto *question = qobject_cast<TFormEditString *>(QApplication::activeModalWidget());
        if (!question || !question->isVisible())
            return;
        ++asked;
        album_titles_shown << window.LL_title->text();
        window_titles << window.windowTitle() << QGuiApplication::applicationDisplayName();
        question_titles << question->LabelTitle->text();
        const QString code = asked <= answers.size() ? answers[asked - 1] : QString();
        if (code.isEmpty()) {
            QTest::mouseClick(question->SB_Cancel, Qt::LeftButton);
            return;
        }
        // Typed key by key; the letters need not be Latin.
        for (const QChar letter : code)
            QTest::sendKeyEvent(QTest::Click, question->EditStringText, Qt::Key_A, letter, Qt::NoModifier);
        codes_as_shown << question->EditStringText->displayText();
        QTest::mouseClick(question->SB_Ok, Qt::LeftButton);
    }

    const TFormMain_v3 &window;
    QTimer timer;
};

} // namespace

// The whole start on the offscreen platform: the start window, the splash, the main window
// and the heartbeat's ticks over an Album written beforehand.
class TestProgramStart : public QObject
{
    Q_OBJECT

    // The program built over the folder, its messages recorded. With persons, an Album
    // "Выпуск 2008" of that many persons is written there first (null when it could not be);
    // without, the folder is a new Album folder.
    // As main() starts it (as_main_does), the parts are made at the show before the read.
    static std::unique_ptr<Program> start_over_album(const QTemporaryDir &dir, int persons,
                                                     bool as_main_does = false)
    {
        const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        if (persons > 0
            && write_fixture_archive(root + QStringLiteral("Zelvo.klv"), QStringLiteral("Выпуск 2008"), persons)
                != persons)
            return nullptr;
        reset_program_state();
        const QStringList arguments{QStringLiteral("kelvara"), root};
        std::unique_ptr<Program> program
            = as_main_does ? build_program_for_start(arguments) : build_program(arguments);
        record_messages();
        return program;
    }

private slots:
    // An Album whose start setting forbids loading without its access code asks for the code
    // before anything of it is shown, in the program's one-line input with "*" for each
    // character: the right code opens it as the coding window's "Установить" does, a wrong one is
    // told and asked again, and "Отмена" ends the start without the Album, writing nothing. An
    // Album that allows viewing without the code opens locked, one without a code as it always did.
    // What runs ended half way left in the Album folder (a killed copy's hidden folder, the
    // journal of a removal of the code cut short) is settled once the code is given, or at once
    // without a code; before that nothing in the folder changes, not a byte.
    void album_with_a_code_asks_for_it_first_data()
    {
        QTest::addColumn<int>("start_setting"); // -1: the Album has no code
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("settled"); // what runs ended half way left is gone
        const QString right = QStringLiteral("Сова-7");
        const QStringList wrong{QStringLiteral("Введен ошибочный код")};
        QTest::newRow("the right code") << 0 << QStringList{right} << true << true << QStringList() << true;
        QTest::newRow("a wrong code, then the right one")
            << 0 << QStringList{QStringLiteral("сова-7"), right} << true << true << wrong << true;
        QTest::newRow("cancelled") << 0 << QStringList{QString()} << false << false << QStringList() << false;
        QTest::newRow("a wrong code, then cancelled")
            << 0 << QStringList{QStringLiteral("abc"), QString()} << false << false << wrong << false;
        QTest::newRow("viewing allowed without the code")
            << 1 << QStringList() << true << false << QStringList() << false;
        QTest::newRow("no code") << -1 << QStringList() << true << true << QStringList() << true;
    }
    void album_with_a_code_asks_for_it_first()
    {
        QFETCH(int, start_setting);
        QFETCH(QStringList, answers);
        QFETCH(bool, shown);
        QFETCH(bool, unlocked);
        QFETCH(QStringList, messages);
        QFETCH(bool, settled);
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        const QString info_file = root + QStringLiteral("Zelvo.klv");
        if (start_setting < 0)
            QCOMPARE(write_fixture_archive(info_file, QStringLiteral("Выпуск 2008"), 3), 3);
        else
            QVERIFY(write_album_with_code(info_file, QStringLiteral("Сова-7"), start_setting));
        const HalfWayWork half_way = leave_half_way_work(root, start_setting >= 0);
        const QStringList written = folder_state(root);
        const QMap<QString, QByteArray> bytes = folder_bytes(root);
        std::unique_ptr<Program> program = start_over_album(dir, 0);
        QVERIFY(program);
        TFormMain_v3 *window = program->main.get();

        CodeAnswers questions(answers, *window);
        heartbeat().main_timer_enabled = 1;
        for (int tick = 1; tick <= 23; ++tick)
            heartbeat_tick();

        QCOMPARE(questions.asked, start_setting == 0 ? answers.size() : 0);
        for (int i = 0; i < questions.asked; ++i) {
            QVERIFY(questions.album_titles_shown[i].isEmpty()); // nothing of the Album before the code
            QCOMPARE(questions.question_titles[i], QStringLiteral("ВВЕДИТЕ  КОД  ДОСТУПА"));
        }
        QVERIFY(!questions.window_titles.contains(QStringLiteral("Выпуск 2008")));
        for (int i = 0; i < questions.codes_as_shown.size(); ++i)
            QCOMPARE(questions.codes_as_shown[i], QString(answers[i].size(), QLatin1Char('*')));
        QCOMPARE(shown_messages, messages);
        QCOMPARE(program->start->start_archive.ended_without_album, shown ? 0 : 1);
        if (shown) {
            QVERIFY(window->isVisible());
            QCOMPARE(window->LL_title->text(), QStringLiteral("Выпуск 2008"));
            QCOMPARE(window->windowTitle(), QStringLiteral("Выпуск 2008"));
            QCOMPARE(heartbeat().counter, 0);
            QCOMPARE(access_code_entered, unlocked ? 1 : 0);
            QCOMPARE(editing_allowed, unlocked ? 1 : 0);
            QCOMPARE(access_code_is_set(), unlocked && start_setting >= 0);
            QCOMPARE(row_unlocked(7, 0), unlocked);
            QCOMPARE(program_closing, 0);
        } else {
            QVERIFY(window->isHidden());
            QVERIFY(program->splash->isHidden());
            QCOMPARE(heartbeat().main_timer_enabled, 0);
            QCOMPARE(application_ending, 1);
            QCOMPARE(current_archive().list_size(7), 0);
            QVERIFY(!access_code_is_set());
            QCOMPARE(folder_state(root), written);
            QCOMPARE(folder_bytes(root), bytes);
        }
        QCOMPARE(QFileInfo::exists(half_way.part), !settled);
        if (!half_way.journal.isEmpty()) {
            // With the code still in the information file, the plain file of the removal goes.
            QCOMPARE(QFileInfo::exists(half_way.journal), !settled);
            QCOMPARE(QFileInfo::exists(half_way.plain), !settled);
            QVERIFY(QFileInfo::exists(half_way.coded));
        }
        program.reset();
        reset_program_state();
    }

    // An Album whose start setting allows viewing without its access code opens with its secret
    // rows hidden, and until the code is entered every editor refuses to open ("Перед
    // редактированием..."), the file service's code page offers no way on to its editors, and
    // the program's picture writer writes nothing ("Не определен код доступа"). So do the main
    // window's own changes (the Album's title and comment, a row's name, references and order,
    // the standard rows, the information file's write, the backups' erase, another information
    // file read in its place), the viewer's references, file write, rotation (whose «Записать
    // файл» tells and closes the window) and comment, and the graphic editor's folder commands;
    // the comment shows read-only. The exit then asks only to end, and the
    // Album folder is as it was, byte for byte.
    void album_viewed_without_its_code_is_not_edited_data()
    {
        QTest::addColumn<int>("attempt");
        QTest::addColumn<QString>("message"); // empty: none
        const QString locked = QStringLiteral("Перед редактированием\nнеобходимо установить\nкод доступа");
        const QString no_code = QStringLiteral("Не определен код доступа");
        QTest::newRow("the list editor") << 0 << locked;
        QTest::newRow("the connection editor") << 1 << locked;
        QTest::newRow("the album editor") << 2 << locked;
        QTest::newRow("the file service") << 3 << locked;
        QTest::newRow("the full editor from the code page") << 4 << locked;
        QTest::newRow("the picture writer") << 5 << no_code;
        QTest::newRow("the Album's comment") << 6 << locked;
        QTest::newRow("the Album's title") << 7 << locked;
        QTest::newRow("a row's name") << 8 << locked;
        QTest::newRow("a row's references") << 9 << locked;
        QTest::newRow("the order of a list") << 10 << locked;
        QTest::newRow("the order of a row's references") << 11 << locked;
        QTest::newRow("the standard rows") << 12 << locked;
        QTest::newRow("the information file's write") << 13 << no_code;
        QTest::newRow("the backups' erase") << 14 << no_code;
        QTest::newRow("another information file") << 15 << locked;
        QTest::newRow("the viewer's references") << 16 << locked;
        QTest::newRow("the viewer's file write") << 17 << no_code;
        QTest::newRow("the graphic editor's new folder") << 18 << no_code;
        QTest::newRow("the graphic editor's file deletion") << 19 << no_code;
        QTest::newRow("the graphic editor's picture renewal") << 20 << no_code;
        QTest::newRow("the graphic editor's folder choice") << 21 << QString();
        QTest::newRow("an exit after a change") << 22 << QString();
        QTest::newRow("the viewer's rotation") << 23 << no_code;
        QTest::newRow("the viewer's comment") << 24 << no_code;
    }
    void album_viewed_without_its_code_is_not_edited()
    {
        QFETCH(int, attempt);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        QVERIFY(write_album_with_code(root + QStringLiteral("Zelvo.klv"), QStringLiteral("Сова-7"), 1));
        // A picture of the user's own, not connected, for the graphic editor's folder commands.
        const QString loose = root + QStringLiteral("loose/loose.jpg");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        QVERIFY(QDir().mkpath(root + QStringLiteral("loose")) && picture.save(loose, "JPG"));
        std::unique_ptr<Program> program = start_over_album(dir, 0);
        QVERIFY(program);
        heartbeat().main_timer_enabled = 1;
        for (int tick = 1; tick <= 23; ++tick)
            heartbeat_tick();
        TFormMain_v3 *window = program->main.get();
        QVERIFY(window->isVisible());
        QVERIFY(!row_is_shown(7, 0)); // the secret person
        QVERIFY(row_is_shown(7, 1));
        QVERIFY(shown_messages.isEmpty());
        const QMap<QString, QByteArray> started = folder_bytes(root);
        const QString info_file = root + QStringLiteral("Zelvo.klv");

        const QString caption = QStringLiteral("Редактор");
        TForm_SE_files *file_service = program->file_service->window.get();
        WindowQueue windows;
        ModalCloser modals;
        // A one-line input that opens types a new text and applies it.
        const WindowQueue::Action type_and_apply = [](QDialog *dialog) {
            auto *input = static_cast<TFormEditString *>(dialog);
            input->EditStringText->setText(QStringLiteral("Новое"));
            QTest::mouseClick(input->SB_Ok, Qt::LeftButton);
        };
        // The graphic editor on its save page, over the folder of the user's picture.
        const auto open_save_page = [&]() -> SavePage & {
            work_row_set.clear();
            graphic_editor_windows().ge_open(ge_opened_by_main_window, 0, -1, ge_type_set, caption);
            TFormGE *editor = program->graphic_editor->editor.get();
            editor->ge_select_page(ge_page_save, true);
            editor->save_page().go_to_folder(root + QStringLiteral("loose"));
            editor->save_page().folder_files().find_path(loose, 1);
            return editor->save_page();
        };
        const auto viewer_command = [&](int id) {
            QTest::mouseClick(window->SB_all_photo, Qt::LeftButton);
            QVERIFY(program->shell->viewer->isVisible());
            windows.actions << choose(id);
            QTest::mouseClick(program->shell->viewer->SpeedButton4, Qt::LeftButton);
        };
        if (attempt >= 6)
            modals.watch();
        bool opened = false;
        switch (attempt) {
        case 0:
            list_edit_windows().open_list_editor_current(caption);
            opened = program->list_edit->list_editor->isVisible();
            break;
        case 1:
            connect_windows().open_connection_editor_at(0, 0, caption);
            opened = program->connect_part->editor->isVisible();
            break;
        case 2:
            album_windows().open_album_editor_for_row(19, 0, caption);
            opened = program->albums->editor() && program->albums->editor()->isVisible();
            break;
        case 3:
            file_service_windows().open_file_service_at(19, 0, 0, caption);
            opened = file_service->isVisible();
            break;
        case 4: {
            file_service_windows().open_file_service(19, 0, -1, 5, file_service_decoding_flag, caption);
            QVERIFY(file_service->isVisible()); // where the code is entered
            QVERIFY(shown_messages.isEmpty());
            QVERIFY(!row_visible_as_file(1, 0)); // the secret photo, until the code is given there
            QTest::mouseClick(file_service->SB_total, Qt::LeftButton);
            for (QToolButton *button : file_service->mode_buttons)
                opened = opened || button->isEnabled();
            file_service->close();
            break;
        }
        case 5: {
            ImageView view;
            view.set_image(QImage(8, 8, QImage::Format_RGB32));
            QString path = root + QStringLiteral("written.jpg");
            opened = write_image_file(path, false, false, 0, 0, &view, 0, -1);
            QVERIFY(!QFileInfo::exists(root + QStringLiteral("written.jpg")));
            break;
        }
        case 6: {
            // The comment is there to be read; «Редактировать» is refused and «Применить» is not
            // offered.
            QString shown;
            modals.handle = [&](QDialog *dialog) {
                auto *comment = qobject_cast<TFormEditComment *>(dialog);
                if (!comment)
                    return false;
                shown = comment->Memo1->toPlainText();
                QTest::mouseClick(comment->SB_edit, Qt::LeftButton);
                QTest::keyClicks(comment->Memo1, QStringLiteral(" and more"));
                opened = comment->SB_Ok->isEnabled();
                QTest::mouseClick(comment->SB_Ok, Qt::LeftButton);
                QTest::mouseClick(comment->SB_exit, Qt::LeftButton);
                return true;
            };
            QTest::mouseClick(window->SB_info, Qt::LeftButton);
            QCOMPARE(shown, QStringLiteral("Наш выпуск"));
            opened = opened || current_archive().comments[0].lines != QStringList{QStringLiteral("Наш выпуск")};
            break;
        }
        case 7:
            windows.actions << type_and_apply;
            QTest::mouseDClick(window->LL_title, Qt::LeftButton);
            opened = windows.shown > 0 || row_title(19, 0) != QStringLiteral("Выпуск 2008");
            break;
        case 8:
            shell_windows().go_to_row(7, 1);
            QCOMPARE(main_current_list, 7);
            windows.actions << type_and_apply;
            QTest::mouseDClick(window->LL_name_idx, Qt::LeftButton);
            opened = windows.shown > 0 || row_title(7, 1) != QStringLiteral("Ученик 2");
            break;
        case 9:
        case 10:
        case 11: {
            shell_windows().go_to_row(7, 1);
            QToolButton *button = attempt == 9 ? window->SB_EDIT_ref
                : attempt == 10                ? window->SB_SORT_LIST_EDIT
                                               : window->SB_SORT_REF;
            QTest::mouseClick(button, Qt::LeftButton);
            opened = !modals.closed.isEmpty();
            break;
        }
        case 12:
            windows.actions << choose(99);
            QTest::mouseClick(window->SB_EDIT, Qt::LeftButton);
            opened = row_count(8) > 0;
            break;
        case 13:
            windows.actions << choose(9);
            QTest::mouseClick(window->SB_EDIT, Qt::LeftButton);
            break;
        case 14:
            QTest::keyClick(window, Qt::Key_F11);
            QTest::keyClick(window, Qt::Key_F9);
            windows.actions << choose(10) << choose(84);
            QTest::mouseClick(window->SB_EDIT, Qt::LeftButton);
            break;
        case 15:
            windows.actions << choose(10) << choose(14);
            QTest::mouseClick(window->SB_EDIT, Qt::LeftButton);
            opened = !modals.closed.isEmpty();
            break;
        case 16:
            viewer_command(viewer_menu_references);
            opened = !modals.closed.isEmpty();
            break;
        case 17:
            viewer_command(viewer_menu_write_file);
            opened = !modals.closed.isEmpty();
            break;
        case 18:
            windows.actions << type_and_apply;
            QTest::mouseClick(open_save_page().findChild<QToolButton *>(QStringLiteral("SB_create_dir")),
                              Qt::LeftButton);
            opened = windows.shown > 0;
            break;
        case 19:
            QCOMPARE(open_save_page().current_folder_file(), loose);
            program->graphic_editor->editor->findChild<QAction *>(QStringLiteral("N27"))->trigger();
            break;
        case 20:
            QTest::mouseClick(open_save_page().findChild<QToolButton *>(QStringLiteral("SpeedButton36")),
                              Qt::LeftButton);
            break;
        case 21: {
            // The folder dialog only chooses: it offers to make no folder.
            bool chooser = false;
            modals.handle = [&](QDialog *dialog) {
                auto *chooser_dialog = qobject_cast<QFileDialog *>(dialog);
                if (!chooser_dialog)
                    return false;
                chooser = true;
                opened = !chooser_dialog->testOption(QFileDialog::ReadOnly);
                return true;
            };
            QTest::mouseClick(open_save_page().findChild<QToolButton *>(QStringLiteral("SpeedButton12")),
                              Qt::LeftButton);
            QVERIFY(chooser);
            break;
        }
        case 23: {
            // «Записать файл» tells why nothing is written, and the window closes.
            bool rotation = false;
            modals.handle = [&](QDialog *dialog) {
                auto *rotate = qobject_cast<TFormRotatePic *>(dialog);
                if (!rotate)
                    return false;
                rotation = rotate->SB_1->isEnabled();
                QTest::mouseClick(rotate->SB_7, Qt::LeftButton);
                QTest::mouseClick(rotate->SB_1, Qt::LeftButton);
                opened = rotate->isVisible();
                return true;
            };
            viewer_command(viewer_menu_rotate);
            QVERIFY(rotation); // shown, «Записать файл» offered
            break;
        }
        case 24:
            QTest::mouseClick(window->SB_all_photo, Qt::LeftButton);
            QVERIFY(program->shell->viewer->isVisible());
            QTest::mouseClick(program->shell->viewer->SB_EDIT_DATES, Qt::LeftButton);
            opened = !modals.closed.isEmpty();
            break;
        default:
            // Something counted as a change, as small photos made for the view are.
            mark_archive_changed();
            break;
        }
        QVERIFY2(!opened, qPrintable(modals.closed.join(QLatin1Char(' '))));
        QCOMPARE(shown_messages, message.isEmpty() ? QStringList() : QStringList{message});

        // The exit asks only whether to end: the Album is not written.
        shown_messages.clear();
        QTest::mouseClick(window->SB_Exit, Qt::LeftButton);
        QCOMPARE(shown_messages, QStringList{QStringLiteral("Завершаем работу программы ?")});
        QCOMPARE(application_ending, 1);
        QCOMPARE(folder_bytes(root), started);
        QVERIFY(QFileInfo::exists(info_file));
        program.reset();
        reset_program_state();
    }

    // A code the program has checked counts as entered wherever it was typed: in the coding window
    // and on the file service's code page, by «Разрешить просмотр...» (the coded photo it opens
    // proves it) or by «Перекодировать все малые фото» (which writes the Album when asked). An
    // Album viewed without its code may then be changed and written, and gets the standard
    // picture it lacks, which its start left alone: until then its folder is as it was, byte for
    // byte. A code that is not the Album's leaves it locked, even one that opens the photo: the
    // code page writes nothing with it («Не определен код доступа»), and nor does anything else.
    void code_checked_where_it_is_typed_opens_the_album_data()
    {
        QTest::addColumn<int>("way"); // 0 the coding window, 1 the code page's view, 2 its small photos
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("photo_code"); // the code the secret photo is coded with
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("messages"); // what the entry told
        const QString right = QStringLiteral("Сова-7");
        const QString other = QStringLiteral("Ёж-12");
        QTest::newRow("the coding window") << 0 << right << right << true << QStringList();
        QTest::newRow("the coding window, a wrong code")
            << 0 << other << right << false << QStringList{QStringLiteral("Введен ошибочный код")};
        QTest::newRow("the code page's view") << 1 << right << right << true << QStringList();
        QTest::newRow("the code page's small photos")
            << 2 << right << right << true << QStringList{QStringLiteral("Записать файл альбома?")};
        QTest::newRow("the code page's view, a wrong code")
            << 1 << other << right << false
            << QStringList{QStringLiteral("Код не подходит:\nсекретное фото не расшифровано.")};
        QTest::newRow("the code page's view, the photo's code only")
            << 1 << other << other << false << QStringList();
        QTest::newRow("the code page's small photos, the photo's code only")
            << 2 << other << other << false << QStringList{QStringLiteral("Не определен код доступа")};
    }
    void code_checked_where_it_is_typed_opens_the_album()
    {
        QFETCH(int, way);
        QFETCH(QString, typed);
        QFETCH(QString, photo_code);
        QFETCH(bool, opens);
        QFETCH(QStringList, messages);
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath() + QLatin1Char('/');
        const QString info_file = root + QStringLiteral("Zelvo.klv");
        QVERIFY(write_album_with_code(info_file, QStringLiteral("Сова-7"), 1, photo_code));
        // The program's standard pictures: one the Album lacks.
        QTemporaryDir pictures;
        QImage video_picture(16, 16, QImage::Format_RGB32);
        video_picture.fill(Qt::gray);
        QVERIFY(video_picture.save(pictures.path() + QStringLiteral("/000_video.png"), "PNG"));
        const QMap<QString, QByteArray> before = folder_bytes(root);
        std::unique_ptr<Program> program = start_over_album(dir, 0);
        QVERIFY(program);
        program->start->start_archive.program_pictures_folder = pictures.path();
        heartbeat().main_timer_enabled = 1;
        for (int tick = 1; tick <= 23; ++tick)
            heartbeat_tick();
        TFormMain_v3 *window = program->main.get();
        QVERIFY(window->isVisible());
        QCOMPARE(editing_allowed, 0);
        QVERIFY(shown_messages.isEmpty());
        QCOMPARE(folder_bytes(root), before);
        const QString standard_picture = standard_folder() + QStringLiteral("000_video.png");
        QVERIFY(!QFileInfo::exists(standard_picture));

        // Typed key by key; the letters need not be Latin.
        const auto type_code = [&typed](QWidget *field) {
            for (const QChar letter : typed)
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_A, letter, Qt::NoModifier);
        };
        if (way == 0) {
            connect_windows().show_coding_window_default(QStringLiteral("Кодирование"));
            TFormCPic *coding = program->connect_part->coding_window.form();
            QVERIFY(coding && coding->isVisible());
            type_code(coding->Edit3);
            QTest::mouseClick(coding->SpeedButton8, Qt::LeftButton);
            coding->close();
        } else {
            file_service_windows().open_file_service(19, 0, -1, 5, file_service_decoding_flag,
                                                     QStringLiteral("Редактор"));
            TForm_SE_files *file_service = program->file_service->window.get();
            QVERIFY(file_service->isVisible());
            AccessCodePage *page = file_service->code_page;
            QVERIFY(page->SB_encode->isVisible());
            type_code(page->EditCode);
            QTest::mouseClick(way == 1 ? page->SB_encode : page->SB_new_sph, Qt::LeftButton);
            file_service->close();
        }
        QCOMPARE(shown_messages, messages);
        shown_messages.clear();
        QCOMPARE(access_code_entered, opens ? 1 : 0);
        QCOMPARE(editing_allowed, opens ? 1 : 0);
        QCOMPARE(QFileInfo::exists(standard_picture), opens);
        if (way == 2 && opens) {
            // The small photo was written again under the code, and the Album with it.
            const QString small_photo = root + QStringLiteral("___Lib/_SPH_/1.SPH");
            QVERIFY(folder_bytes(root).value(small_photo) != before.value(small_photo));
            QVERIFY(folder_bytes(root).value(info_file) != before.value(info_file));
        }

        // The Album's comment edited from the main window, then the Album written.
        WindowQueue windows;
        ModalCloser modals;
        modals.handle = [](QDialog *dialog) {
            auto *comment = qobject_cast<TFormEditComment *>(dialog);
            if (!comment)
                return false;
            QTest::mouseClick(comment->SB_edit, Qt::LeftButton);
            QTest::keyClicks(comment->Memo1, QStringLiteral(" and more"));
            QTest::mouseClick(comment->SB_Ok, Qt::LeftButton);
            return true;
        };
        modals.watch();
        QTest::mouseClick(window->SB_info, Qt::LeftButton);
        windows.actions << choose(9);
        QTest::mouseClick(window->SB_EDIT, Qt::LeftButton);
        const QStringList comment = current_archive().comments[0].lines;
        if (opens) {
            QVERIFY(shown_messages.isEmpty());
            QVERIFY(comment != QStringList{QStringLiteral("Наш выпуск")});
            QCOMPARE(current_archive().change_count, 0);
            VIC2_BASE written;
            QVERIFY(read_archive_file(written, info_file));
            QCOMPARE(written.comments[0].lines, comment);
        } else {
            QCOMPARE(shown_messages,
                     (QStringList{QStringLiteral("Перед редактированием\nнеобходимо установить\nкод доступа"),
                                  QStringLiteral("Не определен код доступа")}));
            QCOMPARE(comment, QStringList{QStringLiteral("Наш выпуск")});
            QCOMPARE(folder_bytes(root), before);
        }
        program.reset();
        reset_program_state();
    }

    void start_shows_the_loaded_album()
    {
        QTemporaryDir dir;
        std::unique_ptr<Program> program = start_over_album(dir, 6);
        QVERIFY(program);
        TFormStart &start = *program->start;
        TFormMain_v3 *FormMain = program->main.get();
        Heartbeat &beat = heartbeat();
        QCOMPARE(start.TimerMain->isActive(), false);
        QCOMPARE(start.TimerMain->interval(), 12);
        QVERIFY(FormMain->isHidden());
        // The ticks are driven by hand here; the timer itself starts with the first show below.
        QCOMPARE(beat.main_timer_enabled, 0);
        beat.main_timer_enabled = 1;

        heartbeat_tick();
        QCOMPARE(program->start->start_archive.archive_loaded, 1);
        QVERIFY(FormMain->isVisible());
        QCOMPARE(program->splash->shown, 0);
        for (int tick = 2; tick <= 23; ++tick)
            heartbeat_tick();
        QCOMPARE(beat.counter, 0);
        QCOMPARE(FormMain->windowOpacity(), 1.0);
        QCOMPARE(start.TimerMain->interval(), 24);

        QCOMPARE(FormMain->LL_title->text(), QStringLiteral("Выпуск 2008"));
        // The home view, with the persons' button enabled under the list's name.
        QVERIFY(FormMain->PP_current_object->isHidden());
        QVERIFY(FormMain->SB_list_A->isEnabled());
        QVERIFY(!FormMain->SB_person_list->isEnabled()); // list 8 has no rows
        QCOMPARE(FormMain->SB_list_A->text(), QStringLiteral("Личности"));
        QVERIFY(shown_messages.isEmpty());

        // The running timer drives the same ticks.
        program->show();
        QVERIFY(start.TimerMain->isActive());
        QTest::qWait(100);
        program.reset();
        reset_program_state();
    }

    // The main window is up and painted before the information file is read, so that the user
    // sees it at once; once the file is read it shows the Album as it always did.
    void main_window_is_painted_before_the_read()
    {
        QTemporaryDir dir;
        std::unique_ptr<Program> program = start_over_album(dir, 6);
        QVERIFY(program);
        TFormMain_v3 *window = program->main.get();
        PaintCount count;
        window->installEventFilter(&count);
        WindowAtRead at_read;
        QObject::connect(&archive_events(), &ArchiveEvents::read, window, [&](const VIC2_BASE *) {
            at_read.read = true;
            at_read.visible = window->isVisible();
            at_read.exposed = window->windowHandle() && window->windowHandle()->isExposed();
            at_read.paints = count.paints;
            at_read.title = window->LL_title->text();
        });
        heartbeat().main_timer_enabled = 1;
        heartbeat_tick();

        QVERIFY(at_read.read);
        QVERIFY(at_read.visible);
        QVERIFY(at_read.exposed);
        QVERIFY(at_read.paints > 0);
        QVERIFY(at_read.title.isEmpty()); // nothing of the Album was shown before it was read
        QCOMPARE(window->LL_title->text(), QStringLiteral("Выпуск 2008"));
        QVERIFY(window->PP_current_object->isHidden());
        QCOMPARE(window->SB_list_A->text(), QStringLiteral("Личности"));
        QVERIFY(shown_messages.isEmpty());
        program.reset();
        reset_program_state();
    }

    // The read of a large information file lets the window's thread take turns: a timer that
    // runs from the start of the read fires while the file is still being read, finds the main
    // window shown and, each time, the archive in memory untouched (nothing half-read reaches it);
    // the Album is all there once the read ends.
    void window_takes_turns_while_the_file_is_read()
    {
        QTemporaryDir dir;
        constexpr int persons = 1000;
        std::unique_ptr<Program> program = start_over_album(dir, persons);
        QVERIFY(program);
        TFormMain_v3 *window = program->main.get();
        const StartArchive &start_archive = program->start->start_archive;
        QList<TurnDuringRead> turns;
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, window, [&] {
            turns.append({start_archive.reading, start_archive.archive_loaded, current_archive().list_size(7),
                          window->isVisible(), window->windowHandle() && window->windowHandle()->isExposed()});
        });
        // Running from after the window was shown to the moment the read hands over its archive.
        QObject::connect(&heartbeat(), &Heartbeat::show_before_read, window, [&] { timer.start(); });
        QObject::connect(&archive_events(), &ArchiveEvents::read, window, [&](const VIC2_BASE *) { timer.stop(); });
        heartbeat().main_timer_enabled = 1;
        heartbeat_tick();

        QVERIFY(!turns.isEmpty());
        for (const TurnDuringRead &turn : std::as_const(turns)) {
            QVERIFY(turn.reading);
            QCOMPARE(turn.loaded, -1);
            QCOMPARE(turn.persons, 0);
            QVERIFY(turn.visible);
            QVERIFY(turn.exposed);
        }
        QCOMPARE(start_archive.archive_loaded, 1);
        QVERIFY(!start_archive.reading);
        QCOMPARE(current_archive().list_size(7), persons);
        QCOMPARE(window->LL_title->text(), QStringLiteral("Выпуск 2008"));
        QVERIFY(shown_messages.isEmpty());
        program.reset();
        reset_program_state();
    }

    // Started as main() starts it, the program paints its main window before it makes the
    // parts' modules (the file service, the editors): they are made, installed and connected
    // right after that first paint, before the Album is read, and the start ends as a whole
    // build's does.
    void parts_are_made_after_the_first_paint()
    {
        QTemporaryDir dir;
        std::unique_ptr<Program> program = start_over_album(dir, 6, true);
        QVERIFY(program);
        QVERIFY(!program->parts_made());
        QVERIFY(!program->file_service);
        QVERIFY(!program->graphic_editor);
        TFormMain_v3 *window = program->main.get();
        PartsAtPaint paints(*program);
        window->installEventFilter(&paints);
        bool installed_at_read = false;
        QObject::connect(&archive_events(), &ArchiveEvents::read, window,
                         [&](const VIC2_BASE *) { installed_at_read = every_part_installed(*program); });
        heartbeat().main_timer_enabled = 1;
        heartbeat_tick();

        QVERIFY(!paints.made.isEmpty());
        QVERIFY(!paints.made.first()); // the first paint came before the parts
        QVERIFY(installed_at_read);
        QVERIFY(every_part_installed(*program));
        for (int tick = 2; tick <= 23; ++tick)
            heartbeat_tick();
        QCOMPARE(window->windowOpacity(), 1.0);
        QCOMPARE(window->LL_title->text(), QStringLiteral("Выпуск 2008"));
        QCOMPARE(window->SB_list_A->text(), QStringLiteral("Личности"));
        QVERIFY(shown_messages.isEmpty()); // nothing asked a part before it was made
        program.reset();
        reset_program_state();
    }

    // On the first start of a new Album the title chosen in the start's question shows in the
    // main window's title bar at once, as it does on every later start.
    void new_albums_chosen_title_shows_at_once()
    {
        QTemporaryDir dir;
        std::unique_ptr<Program> program = start_over_album(dir, 0);
        QVERIFY(program);
        const QString chosen = QStringLiteral("Выпускной Альбом");
        // The title's menu gets its line, the standard rows' menu is left without a choice.
        int menus = 0;
        QTimer chooser;
        chooser.setInterval(0);
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<TFormMenu1 *>(QApplication::activeModalWidget());
            if (!menu || !menu->isVisible())
                return;
            if (++menus == 1) {
                for (MenuLineButton *line : menu->line_buttons)
                    if (line && line->isVisible() && line->text() == chosen) {
                        line->click();
                        return;
                    }
            }
            menu->reject();
        });
        chooser.start();
        heartbeat().main_timer_enabled = 1;
        for (int tick = 1; tick <= 23; ++tick)
            heartbeat_tick();
        chooser.stop();

        QCOMPARE(menus, 2);
        QCOMPARE(current_archive().name, chosen);
        QCOMPARE(program->main->windowTitle(), chosen);
        program.reset();
        reset_program_state();
    }

    // A step of the fade-in sets the window's opacity and leaves its paint to the message loop:
    // the ticks of the fade do not each wait for a paint of the whole window.
    void fade_steps_leave_the_paint_to_the_message_loop()
    {
        QTemporaryDir dir;
        std::unique_ptr<Program> program = start_over_album(dir, 6);
        QVERIFY(program);
        TFormMain_v3 *window = program->main.get();
        heartbeat().main_timer_enabled = 1;
        heartbeat_tick();
        QCoreApplication::processEvents();
        PaintCount count;
        window->installEventFilter(&count);
        for (int tick = 2; tick <= 6; ++tick)
            heartbeat_tick();
        QCOMPARE(count.paints, 0);
        QVERIFY(window->windowOpacity() > 0.0);
        QCoreApplication::processEvents();
        QVERIFY(count.paints > 0);
        program.reset();
        reset_program_state();
    }

    // On a new Album folder the start asks the title and kind in the program's own menu
    // windows: the progress strip, centred on the screen like a splash with a picture, steps
    // aside while each question is up.
    void progress_strip_is_centred_and_gives_way_to_questions()
    {
        QTemporaryDir dir;
        std::unique_ptr<Program> program = start_over_album(dir, 0);
        TFormLoadProcess *splash = program->splash.get();
        QCOMPARE(splash->picture_loaded, 0);
        QVERIFY(splash->isVisible());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY2(qAbs(splash->geometry().center().x() - screen.center().x()) <= 1,
                 qPrintable(QStringLiteral("%1 %2").arg(splash->geometry().x()).arg(screen.width())));
        QVERIFY(qAbs(splash->geometry().center().y() - screen.center().y()) <= 1);

        // Each question window is looked at from its own event loop, then cancelled.
        QList<bool> splash_visible_at_question;
        QTimer looker;
        looker.setInterval(0);
        QObject::connect(&looker, &QTimer::timeout, [&] {
            auto *question = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!question || !question->isVisible())
                return;
            splash_visible_at_question << splash->isVisible();
            question->reject();
        });
        looker.start();
        heartbeat().main_timer_enabled = 1;
        heartbeat_tick();
        looker.stop();

        QCOMPARE(splash_visible_at_question, (QList<bool>{false, false}));
        QCOMPARE(program->start->start_archive.archive_loaded, 0);
        QVERIFY(program->main->isVisible());
        QCOMPARE(splash->shown, 0);
        QVERIFY(splash->isHidden());
        program.reset();
        reset_program_state();
    }
};

QTEST_MAIN(TestProgramStart)
#include "tst_programstart.moc"
