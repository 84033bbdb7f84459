#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QToolButton>

#include <cerrno>

#include <functional>
#include <memory>

#include "editoroveralbum.h"
#include "grapheditor/autocorrection/geautoform.h"
#include "grapheditor/editing/effectdialog.h"
#include "grapheditor/editing/pictureeditstack.h"
#include "grapheditor/editpage/editpage.h"
#include "grapheditor/grapheditormodule.h"
#include "grapheditor/setpanel/setpanel.h"
#include "grapheditor/window/geform.h"
#include "imageviews/imageview.h"
#include "model/listnumbers.h"
#include "model/mainselection.h"
#include "storage/archivepaths.h"
#include "services/menulinechoice.h"
#include "services/modaldriver.h"
#include "services/programstyle.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"

namespace {

// The graphic editor's page buttons, in the order of its pages.
const char *const page_button_names[ge_page_count]
    = {"SB_menu_SCAN", "SB_menu_EDIT", "SB_menu_SAVE", "SB_menu_PRINT", "SB_menu_SETUP"};

bool same_pixels(const QImage &a, const QImage &b)
{
    return max_sample_difference(a, b) == 0;
}

QImage halves(int width, int height, const QColor &left, const QColor &right)
{
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, x < width / 2 ? left : right);
    return picture;
}

QImage at_dpi(QImage picture, int dpi)
{
    const int per_metre = int(std::lround(dpi / 0.0254));
    picture.setDotsPerMeterX(per_metre);
    picture.setDotsPerMeterY(per_metre);
    return picture;
}

} // namespace

// The graphic editor's edit page as the program opens it from the editors menu over a fixture
// Album: crops, turns, sizes and resolutions, red eye, corrections and effects, undo and apply,
// and the question on leaving the page with edits not applied.
class TestEditPage : public QObject, private EditorOverAlbum
{
    Q_OBJECT

    // A control of the editor, found by its name.
    template<class Control = QToolButton> Control *control(const char *name) const
    {
        return editor()->findChild<Control *>(QLatin1String(name));
    }
    QAction *action(const char *name) const { return control<QAction>(name); }
    QToolButton *page_button(int page) const { return control(page_button_names[page]); }
    ImageView *view() const { return &editor()->scan_view(); }

    // The editor from the editors menu, then a picture drawn by the test read into the set and
    // the edit page shown.
    void edit(const QImage &picture, const QString &name = QStringLiteral("Edit.png"))
    {
        ModalDriver<TFormMenu1> first;
        ModalDriver<TFormMenu1> second;
        choose_menu_line(first, 10, [&] { choose_menu_line(second, 88); });
        program->main->commands->editors_menu_command();
        QTRY_VERIFY(second.did_run());
        QVERIFY(editor()->isVisible());
        QDir().mkpath(album->outside());
        const QString path = album->outside(name);
        QVERIFY(write_png(picture, path));
        editor()->ge_select_page(ge_page_scan, true);
        QVERIFY(editor()->set_panel().ge_read_file(path) == 1);
        QTest::mouseClick(page_button(ge_page_edit), Qt::LeftButton);
        QCOMPARE(editor()->state.current_page, ge_page_edit);
        QVERIFY(same_pixels(view()->image(), picture));
        messages->clear();
    }

    SCAN_LIST &item() const { return *editor()->state.set.current_item(); }

private slots:
    void initTestCase() { program.start(); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.photos = 2;
        QVERIFY(make_album(options));
    }

    void cleanup()
    {
        editor()->edit_page().edits().set_budget(edit_undo_budget);
        QVERIFY(!messages->message_texts().contains(t_eta_chast_programmy_esche_ne_gotova));
        close_editor_and_album();
        QApplication::clipboard()->clear();
    }

    // The page's tools stand, enabled for a picture; crop and remove-selection wait for one.
    void thePage()
    {
        edit(pattern_picture(120, 80));
        QVERIFY(control("SB_rotate")->isEnabled());
        QVERIFY(!control("SB_crop")->isEnabled());
        QVERIFY(!control("SB_undo")->isEnabled());
        QVERIFY(!control("SB_Apply")->isEnabled());
        QVERIFY(editor()->set_panel().isHidden());
        QCOMPARE(control<QLabel>("Label12")->text(), QStringLiteral(" Обрезать"));
    }

    // An oval crop fills the corners with the oval colour; a rectangle crop after the ellipse
    // was removed does not.
    void ovalAndRectangleCrops()
    {
        edit(QImage(pattern_picture(160, 120)));
        // Until another colour is chosen, ovals are cut out on the windows' own background.
        QCOMPARE(editor()->state.oval_colour, common_background_color);
        QTest::mouseClick(control("SB_RedY_select"), Qt::LeftButton);
        QCOMPARE(view()->mouse_interact(), MouseInteract::select_ellipse);
        view()->set_selection(SelectionShape::ellipse, QRect(20, 10, 100, 80));
        QVERIFY(control("SB_crop")->isEnabled());
        QTest::mouseClick(control("SB_crop"), Qt::LeftButton);
        QCOMPARE(view()->image().size(), QSize(100, 80));
        QCOMPARE(view()->image().pixelColor(0, 0), common_background_color.toRgb());
        QVERIFY(control("SB_undo")->isEnabled());
        QCOMPARE(item().changed, 1);
        QTest::qWait(20);
        save_shot(editor(), QStringLiteral("grapheditor-oval-crop"));

        const QImage oval = view()->image().copy();
        QTest::mouseClick(control("SB_RedY_select"), Qt::LeftButton);
        view()->set_selection(SelectionShape::ellipse, QRect(5, 5, 60, 60));
        QTest::mouseClick(control("SB_deselect_edit"), Qt::LeftButton);
        QVERIFY(!editor()->edit_page().oval_flag());
        QTest::mouseClick(control("SB_rect"), Qt::LeftButton);
        view()->set_selection(SelectionShape::rectangle, QRect(20, 20, 40, 30));
        QTest::mouseClick(control("SB_crop"), Qt::LeftButton);
        QCOMPARE(view()->image().size(), QSize(40, 30));
        QCOMPARE(view()->image().pixelColor(0, 0), oval.pixelColor(20, 20));
    }

    // Crop without a selection says so and changes nothing.
    void cropWithoutASelection()
    {
        const QImage picture = pattern_picture(50, 40);
        edit(picture);
        editor()->edit_page().SB_cropClick();
        QCOMPARE(messages->message_texts(), QStringList{QStringLiteral("Не выбрана область для обрезки")});
        QVERIFY(same_pixels(view()->image(), picture));
        QVERIFY(!control("SB_undo")->isEnabled());
    }

    // The rotation menu's turns.
    void turns_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QColor>("top_left");
        QTest::addColumn<QSize>("size");
        QTest::newRow("N901 clockwise") << QStringLiteral("N901") << QColor(Qt::red) << QSize(20, 40);
        QTest::newRow("N902 counter-clockwise") << QStringLiteral("N902") << QColor(Qt::blue) << QSize(20, 40);
        QTest::newRow("N1801 upside down") << QStringLiteral("N1801") << QColor(Qt::blue) << QSize(40, 20);
    }
    void turns()
    {
        QFETCH(QString, action);
        QFETCH(QColor, top_left);
        QFETCH(QSize, size);
        edit(halves(40, 20, Qt::red, Qt::blue));
        control<QMenu>("PopupMenuRotate")->findChild<QAction *>(action)->trigger();
        QCOMPARE(view()->image().size(), size);
        QCOMPARE(view()->image().pixelColor(0, 0), top_left);
        QVERIFY(control("SB_Apply")->isEnabled());
    }

    // The size menu: 33% and 25% of 1000 x 750, fractions dropped.
    void sizes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QSize>("size");
        QTest::newRow("33%") << QStringLiteral("N_6_33") << QSize(330, 247);
        QTest::newRow("25%") << QStringLiteral("N_7_25") << QSize(250, 187);
    }
    void sizes()
    {
        QFETCH(QString, action);
        QFETCH(QSize, size);
        edit(pattern_picture(1000, 750));
        control<QMenu>("N77")->findChild<QAction *>(action)->trigger();
        QCOMPARE(view()->image().size(), size);
        QCOMPARE(view()->zoom(), 100.0);
        SB_apply_and_check(size);
    }

    // "150  dpi" on a 300-dpi 1000 x 750 picture gives 500 x 375 and the item 150 dpi; undo
    // brings both back.
    void resolution()
    {
        edit(at_dpi(pattern_picture(1000, 750), 300));
        QCOMPARE(item().dpi, 300);
        QAction *dpi150 = control<QMenu>("DPI1")->findChild<QAction *>(QStringLiteral("DPI_150"));
        QCOMPARE(dpi150->text(), QStringLiteral("150  dpi"));
        dpi150->trigger();
        QCOMPARE(view()->image().size(), QSize(500, 375));
        QCOMPARE(item().dpi, 150);
        QTest::mouseClick(control("SB_undo"), Qt::LeftButton);
        QCOMPARE(view()->image().size(), QSize(1000, 750));
        QCOMPARE(item().dpi, 300);
    }

    // Undo leaves exactly the stored picture, after any edits; apply stores the edited one and
    // empties the stack, and the item stays changed.
    void undoAndApply()
    {
        const QImage picture = pattern_picture(90, 60);
        edit(picture);
        action("N901")->trigger();
        control<QMenu>("N77")->findChild<QAction *>(QStringLiteral("N_2_200"))->trigger();
        QTest::mouseClick(control("SB_rect"), Qt::LeftButton);
        view()->set_selection(SelectionShape::rectangle, QRect(10, 10, 50, 50));
        QTest::mouseClick(control("SB_crop"), Qt::LeftButton);
        QCOMPARE(editor()->edit_page().edits().count(), 3);
        QTest::mouseClick(control("SB_undo"), Qt::LeftButton);
        QVERIFY(same_pixels(view()->image(), item().picture));
        QVERIFY(same_pixels(view()->image(), picture));
        QCOMPARE(editor()->edit_page().edits().count(), 0);
        QVERIFY(!control("SB_undo")->isEnabled());

        action("N902")->trigger();
        QTest::mouseClick(control("SB_Apply"), Qt::LeftButton);
        QCOMPARE(editor()->edit_page().edits().count(), 0);
        QCOMPARE(QSize(item().width, item().height), QSize(60, 90));
        QCOMPARE(item().picture.size(), QSize(60, 90));
        QCOMPARE(item().changed, 1);
        QTest::mouseClick(control("SB_undo"), Qt::LeftButton); // nothing left to undo
        QCOMPARE(view()->image().size(), QSize(60, 90));
    }

    // Thirty crops of a large picture, each one column narrower: the undo keeps its pictures
    // within its budget (here a few pictures of that size, or less than one edit), dropping the
    // oldest edits; the newest ones undo exactly to the picture before each, and undo on the page
    // still ends on the stored picture.
    void undoKeepsItsBudget_data()
    {
        QTest::addColumn<int>("pictures"); // the budget in pictures of the first size
        QTest::addColumn<int>("kept");
        QTest::addColumn<bool>("within");
        QTest::newRow("four pictures keep three edits") << 4 << 3 << true;
        QTest::newRow("ten pictures keep nine edits") << 10 << 9 << true;
        QTest::newRow("less than one edit keeps the newest") << 0 << 1 << false;
    }
    void undoKeepsItsBudget()
    {
        QFETCH(int, pictures);
        QFETCH(int, kept);
        QFETCH(bool, within);
        const QImage picture = pattern_picture(600, 400);
        edit(picture);
        const qsizetype budget = view()->image().sizeInBytes() * pictures;
        editor()->edit_page().edits().set_budget(budget);
        QList<QImage> befores;
        for (int step = 0; step < 30; ++step) {
            befores << view()->image();
            QTest::mouseClick(control("SB_rect"), Qt::LeftButton);
            const QSize size = view()->image().size();
            view()->set_selection(SelectionShape::rectangle, QRect(1, 0, size.width() - 1, size.height()));
            QTest::mouseClick(control("SB_crop"), Qt::LeftButton);
            QCOMPARE(view()->image().size(), size - QSize(1, 0));
        }
        PictureEditStack &edits = editor()->edit_page().edits();
        QCOMPARE(edits.count(), kept);
        QCOMPARE(edits.bytes() <= budget, within);
        for (int step = 29; step >= 30 - kept; --step) {
            edits.undo();
            QVERIFY(same_pixels(view()->image(), befores[step]));
        }
        QVERIFY(!edits.can_undo());
        QVERIFY(control("SB_undo")->isEnabled());
        QTest::mouseClick(control("SB_undo"), Qt::LeftButton);
        QVERIFY(same_pixels(view()->image(), picture));
    }

    // Red eye: without a selection it sets the ellipse tool; with one it changes the selection
    // only.
    void redEye()
    {
        edit(QImage(halves(60, 40, QColor(220, 30, 30), QColor(220, 30, 30))));
        QTest::mouseClick(control("SB_RedY"), Qt::LeftButton);
        QCOMPARE(view()->mouse_interact(), MouseInteract::select_ellipse);
        view()->set_selection(SelectionShape::ellipse, QRect(10, 10, 20, 20));
        QTest::mouseClick(control("SB_RedY"), Qt::LeftButton);
        QCOMPARE(view()->image().pixelColor(20, 20), QColor(30, 30, 30));
        QCOMPARE(view()->image().pixelColor(50, 5), QColor(220, 30, 30));
        QVERIFY(!view()->has_selection());
        QVERIFY(control("SB_undo")->isEnabled());
    }

    // Leaving the page with edits not applied asks; "Отмена" undoes them, "Применить" keeps
    // them; with the question switched off they are applied silently.
    void leavingThePage()
    {
        const QImage picture = pattern_picture(80, 40);
        edit(picture);
        action("N901")->trigger();
        messages->message_answers << false;
        QTest::mouseClick(page_button(ge_page_scan), Qt::LeftButton);
        QCOMPARE(messages->message_texts(), QStringList{QStringLiteral("Применить изменеия изображения?")});
        QCOMPARE(messages->messages[0].ok_text + QLatin1Char('|') + messages->messages[0].cancel_text,
                 QStringLiteral("Применить|Отмена"));
        QCOMPARE(messages->messages[0].check_text, QStringLiteral("Запрос на применение изменений"));
        QVERIFY(same_pixels(item().picture, picture));

        QTest::mouseClick(page_button(ge_page_edit), Qt::LeftButton);
        action("N901")->trigger();
        messages->clear();
        messages->message_answers << true;
        messages->check_answers << 0; // and no more asking
        QTest::mouseClick(page_button(ge_page_scan), Qt::LeftButton);
        QCOMPARE(item().picture.size(), QSize(40, 80));
        QCOMPARE(editor()->state.ask_before_apply, 0);

        QTest::mouseClick(page_button(ge_page_edit), Qt::LeftButton);
        action("N902")->trigger();
        messages->clear();
        QTest::mouseClick(page_button(ge_page_scan), Qt::LeftButton);
        QVERIFY(messages->message_texts().isEmpty());
        QCOMPARE(item().picture.size(), QSize(80, 40));
        editor()->state.ask_before_apply = 1;
    }

    // Opening the correction menu and leaving it without a choice still offers undo and apply.
    void correctionMenuWithoutAChoice()
    {
        edit(pattern_picture(60, 40));
        PopupDriver<QWidget> driver;
        driver.when_shown([](QWidget *menu) { menu->close(); });
        QTest::mouseClick(control("SB_auto"), Qt::LeftButton);
        QVERIFY(driver.did_run());
        QVERIFY(control("SB_undo")->isEnabled());
        QVERIFY(control("SB_Apply")->isEnabled());
    }

    // A correction of the menu goes through the preview; applied, it is one edit, cancelled,
    // nothing changes.
    void corrections()
    {
        const QImage picture = halves(100, 60, QColor(60, 60, 60), QColor(180, 180, 180));
        edit(picture);
        ModalDriver<TFormGEAuto> cancel;
        cancel.when_shown([](TFormGEAuto *window) { QTest::mouseClick(window->SB_Cancel, Qt::LeftButton); });
        control<QMenu>("PopupMenu1")->findChild<QAction *>(QStringLiteral("N53"))->trigger();
        QVERIFY(cancel.did_run());
        QVERIFY(same_pixels(view()->image(), picture));
        QCOMPARE(editor()->edit_page().edits().count(), 0);
        ModalDriver<TFormGEAuto> apply;
        apply.when_shown([](TFormGEAuto *window) {
            window->TB1->setValue(60);
            window->TB2->setValue(180);
            QTest::mouseClick(window->SB_Ok, Qt::LeftButton);
        });
        control<QMenu>("PopupMenu1")->findChild<QAction *>(QStringLiteral("N53"))->trigger();
        QVERIFY(apply.did_run());
        QCOMPARE(view()->image().pixelColor(10, 10), QColor(0, 0, 0));
        QCOMPARE(view()->image().pixelColor(90, 10), QColor(255, 255, 255));
        QCOMPARE(editor()->edit_page().edits().count(), 1);
        QVERIFY(control("SB_undo")->isEnabled());
    }

    // The effect dialog: picture settings, and a free turn from the rotation menu.
    void effects()
    {
        edit(halves(100, 60, QColor(60, 60, 60), QColor(180, 180, 180)));
        ModalDriver<EffectDialog> brighter;
        brighter.when_shown([](EffectDialog *dialog) {
            QCOMPARE(dialog->tabs->count(), 3);
            dialog->brightness->setValue(20);
            QTest::mouseClick(dialog->SB_Ok, Qt::LeftButton);
        });
        action("N16")->trigger();
        QVERIFY(brighter.did_run());
        QCOMPARE(view()->image().pixelColor(10, 10), QColor(80, 80, 80));
        ModalDriver<EffectDialog> turn;
        turn.when_shown([](EffectDialog *dialog) {
            dialog->angle->setValue(7);
            QTest::mouseClick(dialog->SB_Ok, Qt::LeftButton);
        });
        action("N14")->trigger();
        QVERIFY(turn.did_run());
        QVERIFY(view()->image().width() > 100);
        QCOMPARE(editor()->edit_page().edits().count(), 2);
    }

    // The properties of a changed 800 x 600 scan at 300 dpi.
    void properties()
    {
        edit(pattern_picture(800, 600));
        item().source_kind = scan_kind_scanned;
        item().dpi = 300;
        item().changed = 1;
        action("N76")->trigger();
        QCOMPARE(messages->message_texts(),
                 QStringList{QStringLiteral("Изображение отсканировано\nширина изображения = 800\nвысота изображения = "
                                            "600\nразрешение = 300 dpi\nИзображение изменено и не записано")});
    }

    // Copying from the views' context menu puts the picture on the clipboard.
    void contextMenuCopies()
    {
        edit(pattern_picture(30, 20));
        editor()->edit_page().show_view_menu(false);
        QVERIFY(action("N33")->isEnabled());
        QVERIFY(!action("N37")->isEnabled());
        action("N33")->trigger();
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(30, 20));
        view()->set_selection(SelectionShape::rectangle, QRect(2, 2, 10, 5));
        action("N19")->trigger();
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(10, 5));
    }

    // "Записать файл" of the views' menu settles the edits as leaving the page does and writes
    // the picture through the save dialog, which proposes the file's name in the write folder.
    void writingFromTheViewMenu()
    {
        edit(halves(40, 20, Qt::red, Qt::blue));
        action("N901")->trigger();
        messages->message_answers << true;
        const QString target = album->outside(QStringLiteral("Written.png"));
        const QString proposed = save_dialog_choosing(target, [this] {
            editor()->edit_page().show_view_menu(false);
            QVERIFY(action("N35")->isEnabled());
            action("N35")->trigger();
        });
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Edit.png"));
        QCOMPARE(messages->message_texts(), QStringList{QStringLiteral("Применить изменеия изображения?")});
        QCOMPARE(item().path, target);
        QCOMPARE(item().changed, 0);
        QCOMPARE(item().picture.size(), QSize(20, 40));
        QVERIFY(same_pixels(QImage(target).convertToFormat(QImage::Format_RGB888), item().picture));
        // The page starts afresh on the picture as written.
        QCOMPARE(editor()->state.current_page, ge_page_edit);
        QVERIFY(!control("SB_undo")->isEnabled());
        QVERIFY(same_pixels(view()->image(), item().picture));
    }

    // A write that fails says so, and the picture stays changed and unwritten.
    void failedWrite()
    {
        edit(pattern_picture(30, 20));
        action("N902")->trigger();
        messages->message_answers << true;
        const QString read_from = item().path;
        // A name under a file as if it were a folder: no file can be made there.
        const QString target = read_from + QStringLiteral("/Written.png");
        save_dialog_choosing(target, [this] { action("N35")->trigger(); });
        QCOMPARE(messages->message_texts(),
                 (QStringList{QStringLiteral("Применить изменеия изображения?"),
                              QStringLiteral("Проблемы записи файла\n") + QDir::toNativeSeparators(target)}));
        QVERIFY(QFileInfo(read_from).isFile());
        QCOMPARE(item().path, read_from);
        QCOMPARE(item().changed, 1);
    }

    // A picture in no file is offered a new name, SCAN_ and the next number, as it is written
    // without the dialog (its extension is already of its format, so the dialog keeps it); a
    // cancelled dialog writes nothing, and every offer uses up its number.
    void newPictureNames()
    {
        edit(pattern_picture(30, 20));
        QTest::mouseClick(page_button(ge_page_scan), Qt::LeftButton);
        QApplication::clipboard()->setImage(pattern_picture(16, 12));
        editor()->set_panel().SB_pasteClick();
        QCOMPARE(item().source_kind, scan_kind_part);
        editor()->set_panel().show_set_menu(false);
        QVERIFY(action("N29")->isEnabled());
        const QRegularExpression scan_name(QStringLiteral("^SCAN_(\\d+)\\.JPG$"));
        const QRegularExpressionMatch first
            = scan_name.match(QFileInfo(save_dialog_choosing(QString(), [this] { action("N29")->trigger(); })).fileName());
        const QRegularExpressionMatch second
            = scan_name.match(QFileInfo(save_dialog_choosing(QString(), [this] { action("N29")->trigger(); })).fileName());
        QVERIFY(first.hasMatch() && second.hasMatch());
        QCOMPARE(second.captured(1).toInt(), first.captured(1).toInt() + 1);
        QVERIFY(item().path.isEmpty());
        QCOMPARE(item().changed, 1);
        QVERIFY(messages->message_texts().isEmpty());
    }

    // A photo row's picture written under another name asks whether the row should follow:
    // "Отмена" keeps the link, "Заменить файл" moves it to the new file.
    void aRowWrittenUnderAnotherName()
    {
        edit(pattern_picture(30, 20));
        QTest::mouseClick(page_button(ge_page_scan), Qt::LeftButton);
        const QString own = album->photo_path(1);
        editor()->set_panel().ge_read_file(own);
        QCOMPARE(item().list, photo_list);
        QTest::mouseClick(page_button(ge_page_edit), Qt::LeftButton);
        const QString folder = QFileInfo(own).absolutePath() + QLatin1Char('/');
        const int changes = editor()->state.change_count;
        messages->clear();
        messages->message_answers << false;
        save_dialog_choosing(folder + QStringLiteral("Kept.jpg"), [this] { action("N35")->trigger(); });
        QCOMPARE(messages->message_texts().size(), 1);
        QVERIFY(messages->message_texts().first().startsWith(QStringLiteral("Изображение\n[")));
        QVERIFY(messages->message_texts().first().endsWith(
            QStringLiteral("\nзаписано с другим именем\nЗаменить в Альбоме ссылку на другой файл?")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("Kept.jpg")));
        QCOMPARE(photo_file_path(1), own);

        messages->message_answers << true;
        save_dialog_choosing(folder + QStringLiteral("Moved.jpg"), [this] { action("N35")->trigger(); });
        QCOMPARE(QFileInfo(photo_file_path(1)).fileName(), QStringLiteral("Moved.jpg"));
        QCOMPARE(item().changed, 0);
        QCOMPARE(editor()->state.change_count, changes + 3);
    }

private:
    // Runs act while the save dialog chooses path (cancels with an empty one); the name the
    // dialog proposed.
    QString save_dialog_choosing(const QString &path, const std::function<void()> &act)
    {
        QString proposed;
        ModalDriver<QFileDialog> dialog;
        dialog.when_shown([&](QFileDialog *shown) {
            proposed = shown->selectedFiles().value(0);
            if (path.isEmpty()) {
                shown->reject();
                return;
            }
            shown->selectFile(path);
            static_cast<QDialog *>(shown)->accept();
        });
        act();
        if (!dialog.did_run())
            return QStringLiteral("(no dialog)");
        return proposed;
    }

    void SB_apply_and_check(const QSize &size)
    {
        QTest::mouseClick(control("SB_Apply"), Qt::LeftButton);
        QCOMPARE(item().picture.size(), size);
        QCOMPARE(QSize(item().width, item().height), size);
    }
};

QTEST_MAIN(TestEditPage)
#include "tst_geeditpage.moc"
