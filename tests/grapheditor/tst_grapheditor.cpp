#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

#include "connect/addeimage/addeimageform.h"
#include "connect/connectmodule.h"
#include "connect/connecttab/connecttab.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/fileservicemodule.h"
#include "fileservice/fileservicewindow.h"
#include "grapheditor/editpage/editpage.h"
#include "editoroveralbum.h"
#include "grapheditor/grapheditormodule.h"
#include "grapheditor/scanpage/archivepanel.h"
#include "grapheditor/scanpage/scanpage.h"
#include "grapheditor/setpanel/setpanel.h"
#include "grapheditor/window/geform.h"
#include "grapheditor/workingset/workingset.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/mainselection.h"
#include "model/secretview.h"
#include "services/heartbeatstate.h"
#include "services/menulinechoice.h"
#include "services/modaldriver.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/openeranswers.h"
#include "shell/quickviewer.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/grapheditorwindows.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"
#include "windowstandins.h"
#include "windowshots.h"

namespace {

// The graphic editor's page buttons, in the order of its pages.
const char *const page_button_names[ge_page_count]
    = {"SB_menu_SCAN", "SB_menu_EDIT", "SB_menu_SAVE", "SB_menu_PRINT", "SB_menu_SETUP"};

// The date editor of the archive panel's search, answered with a date.
class DateAnswer : public StandInWindows
{
public:
    VIC2_DATE answer;
    bool edit_date(VIC2_DATE &date, bool, int, const QString &) override
    {
        date = answer;
        return true;
    }
};

// A caller told when the editor closes.
class CloseRecorder : public GraphicEditorCloseReceiver
{
public:
    QList<int> answers;
    void graphic_editor_closed(int changes) override { answers << changes; }
};

// The OK and Cancel captions of each question asked, joined by '|'.
QStringList captions(const FakeUserInterface &ui)
{
    QStringList joined;
    for (const FakeUserInterface::Message &message : ui.messages)
        joined << message.ok_text + QLatin1Char('|') + message.cancel_text;
    return joined;
}

QImage colour_picture(int width, int height)
{
    return pattern_picture(width, height).convertToFormat(QImage::Format_RGB888);
}

} // namespace

// The graphic editor as the program opens it, over a fixture Album of drawn photos: its entries
// from each caller, its working set filled from files, the archive and the clipboard, and the
// question that guards unwritten pictures on every way out.
// The wait window's showings and closings, each with the number of items the set held then.
class SetWaitRecorder : public FakeUserInterface
{
public:
    explicit SetWaitRecorder(const WorkingSet &watched)
        : set(watched)
    {
    }
    void show_wait(const QString &text) override
    {
        FakeUserInterface::show_wait(text);
        seen << QStringLiteral("show:%1@%2").arg(text).arg(set.count());
    }
    void close_wait() override
    {
        FakeUserInterface::close_wait();
        seen << QStringLiteral("close@%1").arg(set.count());
    }

    const WorkingSet &set;
    QStringList seen;
};

class TestGraphicEditor : public QObject, private EditorOverAlbum
{
    Q_OBJECT

    // The recorder answers every question, menu and file dialog.
    QWidget source_panel;
    LBIEMV *source = nullptr; // a caller's list

    // A control of the editor, found by its name.
    template<class Control = QToolButton> Control *control(const char *name) const
    {
        return editor()->findChild<Control *>(QLatin1String(name));
    }
    QAction *action(const char *name) const { return control<QAction>(name); }
    QToolButton *page_button(int page) const { return control(page_button_names[page]); }

    // Opens the editor on a free file's picture and returns the item.
    int read(const QString &path)
    {
        editor()->set_panel().ge_read_file(path);
        return editor()->state.set.current;
    }

    QString free_photo(const QString &name, int width = 80, int height = 60)
    {
        QDir().mkpath(album->outside());
        const QString path = album->outside(name);
        write_qt_jpeg(colour_picture(width, height), path);
        return path;
    }

    // The editor opened on the Album's last photo, as the main window opens it, with its set
    // emptied.
    void open_empty()
    {
        work_row_set.clear();
        graphic_editor_windows().ge_open(ge_opened_by_main_window, 0, -1, ge_type_set, t_graficheskij_redaktor);
        QVERIFY(editor()->isVisible());
        QVERIFY(editor()->state.set.empty());
    }

private slots:
    void initTestCase()
    {
        program.start();
        source = new LBIEMV;
        source->create_simple(&source_panel, QStringLiteral("T"), 0, 0, 0);
    }

    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.photos = 3;
        options.access_code = QStringLiteral("1234");
        options.show_secret_files = 0;
        QVERIFY(make_album(options));
        source->clear();
    }

    void cleanup()
    {
        close_editor_and_album();
        QVERIFY(!editor()->isVisible());
        QApplication::clipboard()->clear();
    }

    // The main window opens it on one photo: the archive list offers it, the set takes it as
    // an item of its row, and the edit page shows; the title is the editor's own.
    void openingFromTheMainWindow()
    {
        // "Дополнительно", then "Графический редактор" of the editors menus.
        ModalDriver<TFormMenu1> first;
        ModalDriver<TFormMenu1> second;
        choose_menu_line(first, 10, [&] { choose_menu_line(second, 88); });
        program->main->commands->editors_menu_command();
        QTRY_VERIFY(second.did_run());
        QVERIFY(editor()->isVisible());
        QCOMPARE(editor()->windowTitle(), QStringLiteral("Сканирование/графический редактор/печать"));
        QCOMPARE(editor()->open_kind, ge_opened_by_main_window);
        QCOMPARE(editor()->ge_archive_list()->count(), 1);
        QCOMPARE(editor()->state.set.count(), 1);
        const SCAN_LIST &item = editor()->state.set.items[0];
        QCOMPARE(item.list, photo_list);
        QCOMPARE(item.row, work_row_set.item_at(0));
        QCOMPARE(item.source_kind, scan_kind_archive);
        QCOMPARE(item.changed, 0);
        QCOMPARE(editor()->state.current_page, ge_page_edit);
        QVERIFY(!page_button(ge_page_edit)->isHidden());
        QVERIFY(messages->message_texts().isEmpty());
        QCOMPARE(timer_busy, 1);
    }

    // A caller's list of type 1 keeps the photo files and the rows that may be shown; the
    // entry of the caller's current one is added to the set.
    void typeOneKeepsPhotoFilesAndShownRows()
    {
        const int secret = album->add_photos(fixture::Photo::secret);
        QVERIFY(!row_visible_as_file(photo_list, secret));
        const QString photo = free_photo(QStringLiteral("Free.jpg"));
        const QString text = fixture::FixtureAlbum::make_file(album->outside(QStringLiteral("notes.txt")));
        source->add_entry(QStringLiteral("Free.jpg"), 0, 0, photo, 0);
        source->add_entry(QStringLiteral("notes.txt"), 0, 0, text, 0);
        source->add_item(photo_list, secret);
        source->add_item(photo_list, 1);
        source->find_item(photo_list, 1, 1);
        graphic_editor_windows().ge_open_set(ge_opened_by_viewer, 0, 0, ge_type_set, source, t_graficheskij_redaktor);
        LBIEMV *offered = editor()->ge_archive_list();
        QCOMPARE(offered->count(), 2);
        int list = -1;
        int row = -1;
        QString path;
        offered->entry_at(0, list, row, path);
        QCOMPARE(path, photo);
        offered->entry_at(1, list, row, path);
        QCOMPARE(row, 1);
        QCOMPARE(editor()->state.set.count(), 1);
        QCOMPARE(editor()->state.set.items[0].row, 1);
    }

    // Type 2 on an empty selection shows the print page in print mode, without the button that
    // leaves it; with a picture the print-mode buttons stand.
    void printMode()
    {
        work_row_set.clear();
        graphic_editor_windows().ge_open(ge_opened_by_viewer, 0, -1, ge_type_print, t_napechatat_izobrazhenie);
        QVERIFY(editor()->print_mode);
        QCOMPARE(editor()->state.current_page, ge_page_print);
        QVERIFY(control("SB_menu_TMP")->isHidden());
        editor()->close();

        work_row_set.clear();
        work_row_set.add(photo_list, 0);
        work_row_set.current_index = 0;
        graphic_editor_windows().ge_open(ge_opened_by_viewer, photo_list, 0, ge_type_print, t_napechatat_izobrazhenie);
        QCOMPARE(editor()->state.set.count(), 1);
        QCOMPARE(editor()->state.current_page, ge_page_print);
        QVERIFY(!control("SB_menu_TMP")->isHidden());
        QVERIFY(page_button(ge_page_edit)->isHidden());
        QCOMPARE(page_button(ge_page_scan)->text(), QStringLiteral("Файлы для печати"));
        QTest::mouseClick(control("SB_menu_TMP"), Qt::LeftButton);
        QVERIFY(!editor()->print_mode);
        QVERIFY(control("SB_menu_TMP")->isHidden());
        QCOMPARE(editor()->state.current_page, ge_page_edit);
        QCOMPARE(page_button(ge_page_scan)->text(), QStringLiteral("Сканирование/получение изображения"));
    }

    // The quick viewer's print of a file without a row opens the print page on that file.
    void quickViewerPrintsAFile()
    {
        const QString photo = free_photo(QStringLiteral("Print.jpg"));
        ModalDriver<TFormSmallView> driver;
        driver.when_shown([](TFormSmallView *viewer) {
            QTest::qWait(5);
            viewer->run_menu_command(23);
        });
        shell_windows().show_small_view_file(photo, 0);
        QVERIFY(driver.did_run());
        QVERIFY(editor()->isVisible());
        QVERIFY(editor()->print_mode);
        QCOMPARE(editor()->state.set.count(), 1);
        QCOMPARE(editor()->state.set.items[0].path, photo);
        QVERIFY(messages->message_texts().isEmpty());
    }

    // The file service's connect page opens it on a copy of its strip and hears of its closing.
    void fileServiceHearsOfTheClosing()
    {
        program->file_service->window->connect_page->SB_fGEClick();
        QVERIFY(editor()->isVisible());
        QCOMPARE(editor()->open_kind, ge_opened_by_file_service);
        QVERIFY(editor()->close_receiver != nullptr);
        editor()->close();
        QVERIFY(editor()->close_receiver == nullptr);
        QVERIFY(messages->message_texts().isEmpty());
    }

    // A second opening starts empty, writing into the Album folder; the caller's call-back gets
    // 0 when nothing was written under another name.
    void secondOpeningStartsAfresh()
    {
        CloseRecorder caller;
        source->add_item(photo_list, 0);
        source->select_entry(0);
        graphic_editor_windows().ge_edit_list_items(ge_opened_by_connection_editor, *source, &caller,
                                              t_graficheskij_redaktor);
        QCOMPARE(editor()->state.set.count(), 1);
        editor()->state.write_folder = album->outside();
        editor()->close();
        QCOMPARE(caller.answers, QList<int>{0});
        open_empty();
        QCOMPARE(editor()->state.write_folder, archive_folders().album_folder);
        QVERIFY(editor()->close_receiver == nullptr);
    }

    // A caller whose editor is taken over by another opening before it closed still hears of it.
    void aReplacedCallerIsTold()
    {
        CloseRecorder first;
        CloseRecorder second;
        source->add_item(photo_list, 0);
        graphic_editor_windows().ge_edit_list_items(ge_opened_by_file_service, *source, &first, t_graficheskij_redaktor);
        graphic_editor_windows().ge_edit_list_items(ge_opened_by_file_service, *source, &second, t_graficheskij_redaktor);
        QCOMPARE(first.answers, QList<int>{0});
        QVERIFY(second.answers.isEmpty());
        editor()->close();
        QCOMPARE(second.answers, QList<int>{0});
        QCOMPARE(first.answers, QList<int>{0});
    }

    // Closing with a changed picture asks; "Нет" keeps everything, whichever way the window was
    // to close; an entry called meanwhile asks too and leaves the editor as it was.
    void unwrittenChangesAreGuarded()
    {
        open_empty();
        QApplication::clipboard()->setImage(colour_picture(40, 30));
        editor()->set_panel().SB_pasteClick();
        QCOMPARE(editor()->state.set.count(), 1);
        QCOMPARE(editor()->state.set.items[0].changed, 1);
        messages->message_answers << false;
        QTest::mouseClick(control("SB_exit"), Qt::LeftButton);
        messages->message_answers << false;
        editor()->close();
        messages->message_answers << false;
        graphic_editor_windows().ge_open(ge_opened_by_main_window, photo_list, 0, ge_type_row, t_graficheskij_redaktor);
        QCOMPARE(messages->message_texts(),
                 QStringList(3, QStringLiteral("Были произведены изменения, файлы не записаны.\nВсе равно выходим из редактора ?")));
        QVERIFY(editor()->isVisible());
        QCOMPARE(editor()->state.set.count(), 1);
        QCOMPARE(editor()->state.set.items[0].source_kind, scan_kind_part);
        messages->message_answers << true;
        editor()->close();
        QVERIFY(!editor()->isVisible());
        QVERIFY(editor()->state.set.empty());
    }

    // Pasting without a picture says so and adds nothing; a pasted picture is a new changed item
    // without a file.
    void pasting()
    {
        open_empty();
        editor()->set_panel().SB_pasteClick();
        QCOMPARE(messages->message_texts(), QStringList{QStringLiteral("В буфере обмена нет изображения")});
        QVERIFY(editor()->state.set.empty());
        QApplication::clipboard()->setImage(colour_picture(50, 20));
        editor()->set_panel().SB_pasteClick();
        QCOMPARE(editor()->state.set.count(), 1);
        QCOMPARE(control<QLabel>("LabelFN_to_save")->text(), QStringLiteral("[Файл не записан]"));
        QVERIFY(!control<QLabel>("LabelFN_to_save")->isEnabled());
        QCOMPARE(control<QListWidget>("IEMV_scan_list")->count(), 1);
    }

    // Reading through the add menu; the same file again asks, and either goes to the item or
    // reads a second item of the same path.
    void readingTheSameFileAgain()
    {
        const QString photo = free_photo(QStringLiteral("Twice.jpg"));
        open_empty();
        ModalDriver<TFormMenu1> menu;
        choose_menu_line(menu, 4);
        messages->open_answers << photo;
        QTest::mouseClick(control("SB_get_file"), Qt::LeftButton);
        QVERIFY(menu.did_run());
        QCOMPARE(messages->open_dialogs.size(), 1);
        QVERIFY(messages->open_dialogs[0].filter.startsWith(QStringLiteral("Прочитать файл|")));
        QCOMPARE(editor()->state.set.count(), 1);
        QCOMPARE(editor()->state.set.items[0].changed, 0);
        QCOMPARE(editor()->state.set.items[0].source_kind, scan_kind_file);
        QCOMPARE(control<QLabel>("LabelFN_to_save")->text(), QStringLiteral("Twice.jpg"));
        editor()->set_panel().SB_pasteClick(); // nothing on the clipboard: only a message
        messages->clear();
        messages->message_answers << false; // "Перейти к фото"
        read(photo);
        QCOMPARE(editor()->state.set.count(), 1);
        QCOMPARE(editor()->state.set.current, 0);
        messages->message_answers << true; // "Загрузить повторно"
        QCOMPARE(read(photo), 1);
        QCOMPARE(editor()->state.set.count(), 2);
        QCOMPARE(editor()->state.set.items[1].path, photo);
        QCOMPARE(messages->message_texts(), QStringList(2, QStringLiteral("Файл уже загружен\n\nTwice.jpg")));
        QCOMPARE(captions(*messages), QStringList(2, QStringLiteral("Загрузить повторно|Перейти к фото")));
    }

    // A picture read into the set shows "Преобразования..." while it becomes an item and its
    // thumbnail, and the text goes when that is done: for a free file and for a photo of the
    // Album.
    void readingShowsTheBusyText_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("free file") << false;
        QTest::newRow("photo of the Album") << true;
    }
    void readingShowsTheBusyText()
    {
        QFETCH(bool, connected);
        const QString photo = connected ? album->photo_path(1) : free_photo(QStringLiteral("Busy.jpg"));
        open_empty();
        SetWaitRecorder waits(editor()->state.set);
        QCOMPARE(read(photo), 0);
        const int shown = waits.seen.indexOf(QStringLiteral("show:Преобразования...@0"));
        QVERIFY2(shown >= 0, qPrintable(waits.seen.join(QLatin1Char(' '))));
        QVERIFY(shown + 1 < waits.seen.size());
        QCOMPARE(waits.seen[shown + 1], QStringLiteral("close@1"));
        QCOMPARE(waits.open_waits(), 0);
    }

    // An unreadable file is reported and leaves the set as it was.
    void anUnreadableFile()
    {
        const QString broken = album->outside(QStringLiteral("broken.jpg"));
        QDir().mkpath(album->outside());
        write_bytes(broken, QByteArray("no picture"));
        open_empty();
        QCOMPARE(editor()->set_panel().ge_read_file(broken), 0);
        QVERIFY(editor()->state.set.empty());
        QCOMPARE(messages->message_texts().size(), 1);
        QVERIFY(messages->message_texts().first().startsWith(QStringLiteral("Проблемы чтения файла")));
    }

    // A connected file read from disk is an item of its photo row.
    void aConnectedFileIsItsRow()
    {
        open_empty();
        QCOMPARE(read(album->photo_path(1)), 0);
        QCOMPARE(editor()->state.set.items[0].list, photo_list);
        QCOMPARE(editor()->state.set.items[0].row, 1);
        QCOMPARE(editor()->state.set.items[0].source_kind, scan_kind_archive);
    }

    // A cut-out is a new changed item of the selection's size; the picture cut from stays
    // current. A selection without area cuts nothing.
    void cuttingOut()
    {
        open_empty();
        read(free_photo(QStringLiteral("Whole.jpg"), 120, 90));
        QTest::mouseClick(control("SB_Make_a_rectangular_selection"), Qt::LeftButton);
        QCOMPARE(editor()->scan_view().mouse_interact(), MouseInteract::select_rectangle);
        editor()->scan_view().set_selection(SelectionShape::rectangle, QRect(10, 20, 0, 30));
        QVERIFY(!control("SB_add_to_set")->isEnabled());
        editor()->scan_page().SB_add_to_setClick();
        QCOMPARE(editor()->state.set.count(), 1);
        editor()->scan_view().deselect();
        // The rectangle dragged with the mouse at 100 %, then cut out: every pixel of it, its
        // last row and column too.
        QTest::mouseClick(control("SpeedButton29"), Qt::LeftButton);
        ImageView *view = &editor()->scan_view();
        const QPoint from = view->picture_to_view(QPointF(10, 20)).toPoint();
        const QPoint to = view->picture_to_view(QPointF(50, 50)).toPoint();
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QTest::mouseMove(view, to);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
        QCOMPARE(view->selection_rect(), QRect(10, 20, 40, 30));
        QVERIFY(control("SB_add_to_set")->isEnabled());
        QTest::qWait(20);
        save_shot(editor(), QStringLiteral("grapheditor-cut-out"));
        QTest::mouseClick(control("SB_add_to_set"), Qt::LeftButton);
        QCOMPARE(editor()->state.set.count(), 2);
        const SCAN_LIST &part = editor()->state.set.items[1];
        QCOMPARE(QSize(part.width, part.height), QSize(40, 30));
        QCOMPARE(part.changed, 1);
        QCOMPARE(part.source_kind, scan_kind_part);
        QCOMPARE(editor()->state.set.current, 0);
        const QImage &whole = editor()->state.set.items[0].picture;
        for (const QPoint &corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 29), QPoint(39, 29)})
            QCOMPARE(part.picture.pixelColor(corner), whole.pixelColor(corner + QPoint(10, 20)));
    }

    // Removing: a changed item asks; the last item's removal makes the previous current; the
    // only item's removal hides the edit and print page buttons.
    void removing()
    {
        open_empty();
        read(free_photo(QStringLiteral("One.jpg")));
        read(free_photo(QStringLiteral("Two.jpg")));
        QApplication::clipboard()->setImage(colour_picture(30, 30));
        editor()->set_panel().SB_pasteClick();
        QCOMPARE(editor()->state.set.current, 2);
        messages->message_answers << false;
        QTest::mouseClick(control("SB_del_from_list"), Qt::LeftButton);
        QCOMPARE(editor()->state.set.count(), 3);
        QCOMPARE(messages->message_texts(), QStringList{QStringLiteral("Изображение изменено и не записано\nВсе равно удалить?")});
        QCOMPARE(captions(*messages), QStringList{QStringLiteral("Удалить|Отмена")});
        messages->message_answers << true;
        QTest::mouseClick(control("SB_del_from_list"), Qt::LeftButton);
        QCOMPARE(editor()->state.set.count(), 2);
        QCOMPARE(editor()->state.set.current, 1);
        QCOMPARE(control<QListWidget>("IEMV_scan_list")->currentRow(), 1);
        editor()->set_panel().ge_select_item(0);
        QTest::mouseClick(control("SB_del_from_list"), Qt::LeftButton);
        QCOMPARE(editor()->state.set.current, 0);
        QCOMPARE(editor()->state.set.items[0].path, album->outside(QStringLiteral("Two.jpg")));
        QVERIFY(!page_button(ge_page_edit)->isHidden());
        QTest::mouseClick(control("SB_del_from_list"), Qt::LeftButton);
        QVERIFY(editor()->state.set.empty());
        QVERIFY(page_button(ge_page_edit)->isHidden());
        QVERIFY(page_button(ge_page_print)->isHidden());
        QVERIFY(!control("SB_del_from_list")->isEnabled());
    }

    // The archive panel: the search by date, all photos, and an archive picture already loaded.
    void archivePanel()
    {
        album->add_photos(fixture::Photo::with_small_photo);
        set_exact_date(current_archive().lists[photo_list].rows[1].first_date, 2, 3, 2004);
        VIC2_ELEMENT album_row;
        album_row.title = QStringLiteral("Альбом");
        current_archive().append_row(16, album_row);
        current_archive().set_mutual_reference(photo_list, 3, 16, 0, true);
        open_empty();
        editor()->scan_page().SB_ARClick();
        QCOMPARE(control<QStackedWidget>("scan_stack")->currentWidget(), control<QWidget>("PanelArchive"));
        DateAnswer dates;
        reset_date(dates.answer);
        QTest::mouseClick(control("SB_by_date"), Qt::LeftButton);
        QCOMPARE(control("SB_by_date")->text(), QStringLiteral("Поиск по дате"));
        QCOMPARE(editor()->ge_archive_list()->count(), 3);
        set_exact_date(dates.answer, 1, 1, 1950);
        QTest::mouseClick(control("SB_by_date"), Qt::LeftButton);
        QCOMPARE(editor()->ge_archive_list()->count(), 0);
        QCOMPARE(messages->message_texts(), QStringList{QStringLiteral("Такие файлы не найдены")});
        QVERIFY(control("SB_by_date")->text().startsWith(QStringLiteral(" Дата:   ")));
        QTest::mouseClick(control("SB_all_photos"), Qt::LeftButton);
        QCOMPARE(editor()->ge_archive_list()->count(), 3);
        QCOMPARE(editor()->ge_archive_list()->line_text(0).count(QStringLiteral("[+]")), 1);
        editor()->ge_archive_list()->select_entry(1);
        editor()->scan_page().archive_panel().SB_add_from_archiveClick();
        QCOMPARE(editor()->state.set.count(), 1);
        QCOMPARE(editor()->state.set.items[0].row, 1);
        messages->clear();
        editor()->ge_archive_list()->select_entry(1);
        messages->message_answers << false;
        editor()->scan_page().archive_panel().SB_add_from_archiveClick();
        QCOMPARE(messages->message_texts(), QStringList{QStringLiteral("Файл уже загружен\nПрочитать заново?")});
        QCOMPARE(editor()->state.set.count(), 1);
    }

    // The connection editor's button opens the editor on a copy of its file list and is told
    // when the editor closes.
    void connectionEditorOpensItsList()
    {
        TFormADD_EImage *connection = program->connect_part->editor.get();
        connect_windows().open_connection_editor_at(photo_list, 1, QString());
        QVERIFY(connection->isVisible());
        // On the connect page, the photo's line of the file list marked, as the user marks it.
        connection->findChild<QTabWidget *>(QStringLiteral("PageControlTotalAdd"))
            ->setCurrentWidget(connection->findChild<QWidget *>(QStringLiteral("TabSheet2")));
        LBIEMV *file_list = connection->findChild<LBIEMV *>(QStringLiteral("M1"));
        const int current = file_list->current_index();
        QVERIFY(current >= 0);
        file_list->mark_entry(current, true);
        connection->connect_tab()->RefreshCurrentEntry();
        auto *edit_button = connection->findChild<QToolButton *>(QStringLiteral("SB1_edit_ADD"));
        QVERIFY(edit_button->isEnabled());
        QTest::mouseClick(edit_button, Qt::LeftButton);
        QVERIFY(editor()->isVisible());
        QCOMPARE(editor()->open_kind, ge_opened_by_connection_editor);
        QCOMPARE(editor()->close_receiver, static_cast<GraphicEditorCloseReceiver *>(connection));
        QCOMPARE(editor()->state.set.count(), 1);
        QCOMPARE(editor()->state.set.items[0].row, 1);
        editor()->close();
        QVERIFY(editor()->close_receiver == nullptr);
        connection->close();
        QVERIFY(!messages->message_texts().contains(t_eta_chast_programmy_esche_ne_gotova));
    }

    // A multipage photo opens on the page the viewer shows.
    void theViewersPage()
    {
        const int first = album->add_photos(fixture::Photo::with_small_photo, 3);
        VIC2_ELEMENT &paged = current_archive().lists[photo_list].rows[first];
        paged.add_reference(photo_list, first + 1);
        paged.add_reference(photo_list, first + 2);
        paged.pages = {2, 0};
        work_row_set.clear();
        work_row_set.add(photo_list, 0);
        work_row_set.add(photo_list, first);
        work_row_set.current_index = 1;
        graphic_editor_windows().ge_open(ge_opened_by_viewer, photo_list, first + 2, ge_type_set, t_graficheskij_redaktor);
        QCOMPARE(editor()->ge_archive_list()->count(), 4);
        QCOMPARE(editor()->state.set.count(), 1);
        QCOMPARE(editor()->state.set.items[0].row, first + 2);
    }

    // The current item's file parameters come with it; a picture without a file has none, and
    // its EXIF line of the set's menu says so.
    void fileParametersAndTheSetMenu()
    {
        open_empty();
        read(free_photo(QStringLiteral("Params.jpg"), 64, 40));
        QCOMPARE(editor()->state.scan_params.FileType, int(file_type_jpeg));
        QCOMPARE(editor()->state.scan_params.Width, 64);
        QApplication::clipboard()->setImage(colour_picture(30, 20));
        editor()->set_panel().SB_pasteClick();
        QCOMPARE(editor()->state.scan_params.FileType, int(file_type_unknown));
        editor()->set_panel().show_set_menu(false);
        QVERIFY(action("EXIF1")->isEnabled());
        QVERIFY(action("N28")->isEnabled());
        QVERIFY(action("N29")->isEnabled());
        for (QAction *folder_line : {action("N25"), action("N27"), action("N74"), action("N41")})
            QVERIFY(!folder_line->isEnabled());
        action("EXIF1")->trigger();
        QCOMPARE(messages->message_texts(), QStringList{QStringLiteral("EXIF - информация отсутствует")});
        messages->message_answers << true;
        action("N28")->trigger();
        QCOMPARE(editor()->state.set.count(), 1);
        // The menu opens on the right button over the set.
        QTimer::singleShot(0, editor(), [this] { control<QMenu>("PopupMenuSave")->close(); });
        QWidget *viewport = control<QListWidget>("IEMV_scan_list")->viewport();
        QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewport, &right);
        QCOMPARE(editor()->state.set.count(), 1);
    }

    // An entry of the archive list dropped on the set joins it as the add button adds it; the
    // set refuses its own thumbnails, and drags while the edit page shows. (The offscreen
    // platform carries no drags: the drop is given as the window's drop handler gets it.)
    void droppingFromTheArchiveList()
    {
        open_empty();
        editor()->scan_page().archive_panel().SB_all_photosClick();
        LBIEMV *offered = editor()->ge_archive_list();
        QVERIFY(offered->count() > 1);
        QWidget *list_lines = offered->list_box;
        QTest::mouseClick(offered->list_box->viewport(), Qt::LeftButton, {},
                          offered->list_box->visualItemRect(offered->list_box->item(1)).center());
        QCOMPARE(offered->current_index(), 1);
        QVERIFY(control("SB_add_from_archive")->isEnabled());
        QVERIFY(!editor()->set_panel().set_accepts_drag(control<QListWidget>("IEMV_scan_list")));
        QVERIFY(!editor()->set_panel().set_accepts_drag(nullptr));
        QVERIFY(editor()->set_panel().drop_on_set(list_lines));
        QCOMPARE(editor()->state.set.count(), 1);
        QCOMPARE(editor()->state.set.items[0].row, offered->count() > 1 ? 1 : 0);
        QVERIFY(!control("SB_add_from_archive")->isEnabled());
        QCOMPARE(control<QStackedWidget>("scan_stack")->currentWidget(), static_cast<QWidget *>(&editor()->scan_view()));
        QVERIFY(!editor()->set_panel().drop_on_set(control<QListWidget>("IEMV_scan_list")));
        editor()->ge_select_page(ge_page_edit, true);
        QVERIFY(!editor()->set_panel().set_accepts_drag(list_lines));
        QCOMPARE(editor()->state.set.count(), 1);
    }

    // The first layout gives the set its width between 120 and 140 pixels.
    void firstLayout()
    {
        open_empty();
        QVERIFY(editor()->set_panel().width() >= 120);
        QVERIFY(editor()->set_panel().width() <= 140);
        QCOMPARE(control<QWidget>("Panel7")->height(), 35);
    }

    // The heartbeat polls it only while it is shown; F11's signals reach it.
    void pollsWhileShown()
    {
        QCOMPARE(editor()->poll_drives(), 0);
        open_empty();
        QCOMPARE(editor()->poll_drives(), 1);
        QVERIFY(!editor()->drives_to_reread);
    }
};

QTEST_MAIN(TestGraphicEditor)
#include "tst_grapheditor.moc"
