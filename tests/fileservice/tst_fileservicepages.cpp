#include <QLayout>
#include <QtTest>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <cstdio>
#include <ftw.h>
#include <sys/stat.h>

#include "app/program.h"
#include "fakeuserinterface.h"
#include "fixturealbum.h"
#include "editing/connecting/batchconnector.h"
#include "editing/referencepanel/checklistbox.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/copypage/copypage.h"
#include "fileservice/fileservicereferencespage.h"
#include "fileservice/fileservicesearchpage.h"
#include "fileservice/fileserviceservicepage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/filestrippanel.h"
#include "fileservice/listspage/listspage.h"
#include "fileservice/listspage/mainscreenlistbuttons.h"
#include "editing/referencepanel/referencetab.h"
#include "fileservice/servicepages/accesscodepage.h"
#include "fileservice/servicepages/addallform.h"
#include "fileservice/servicepages/albumsettingspage.h"
#include "fileservice/servicepages/mainphotopage.h"
#include "fileservice/servicepages/rowspage.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/imageview.h"
#include "connect/commenteditor/editcommentform.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/picturecontrol.h"
#include "listedit/alldates/setalldatesform.h"
#include "listedit/cropdialog/cropmainphotoform.h"
#include "listedit/dateeditor/setdateform.h"
#include "listedit/rowpicker/selectfromlb.h"
#include "listedit/sortdialog/sortform.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/albumkindsetting.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listbuttons.h"
#include "model/listnumbers.h"
#include "model/mainselection.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "model/textutils.h"
#include "servicepagesfakes.h"
#include "services/drivefolderboxes.h"
#include "services/heartbeatstate.h"
#include "services/modaldriver.h"
#include "services/ondemandforms.h"
#include "servicewindowstart.h"
#include "shell/heartbeat.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/windows/fileservicewindows.h"
#include "startfixture.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"
#include "windowqueue.h"
#include "windowstandins.h"

namespace {

// The batch dialog's call-back, as the file connection editor gives it.
class Receiver : public AddAllReceiver
{
public:
    QList<QList<QVariant>> calls;
    void add_all_finished(int file_count, int folder_created, int copied_count, const QString &first) override
    {
        calls.append({file_count, folder_created, copied_count, first});
    }
};

// The date editor and the list editor as the file service reaches them through the window
// opener: every call recorded with what it carried; the date editor answers with its date.
class RecordingEditors : public StandInWindows
{
public:
    struct DateCall
    {
        bool with_time = false;
        int name_mode = -1;
        QString caption;
    };
    QList<DateCall> date_calls;
    VIC2_DATE answer;
    QList<RowReference> list_editor_rows;
    QStringList list_editor_captions;

    bool edit_date(VIC2_DATE &date, bool with_time, int name_mode, const QString &caption) override
    {
        date_calls.append({with_time, name_mode, caption});
        date = answer;
        return true;
    }
    void open_list_editor(int list, int row, const QString &caption) override
    {
        list_editor_rows.append({list, row});
        list_editor_captions.append(caption);
    }
};

QString not_built(const QString &caption)
{
    return QLatin1Char('"') + caption.simplified() + QLatin1Char('"') + t_eta_chast_programmy_esche_ne_gotova;
}

} // namespace

// The file service window with its pages, in the program as build_program makes it over a copy
// of the sample Album, opened as the main window's editors menu opens it: the lists page with a
// list and the Album's settings, the main-screen list buttons reaching the main window, the copy
// page copying into a folder of the Album, the service pages, the reference panel's hand-over
// and the batch connect dialog registered as window 20.
class TestFileServicePages : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceWindowStart> start;
    std::unique_ptr<WindowQueue> windows;
    QTemporaryDir outside; // folders beside the Album, as a camera card would be
    std::array<int, 6> saved_list_buttons{};
    QByteArray odd_tree; // a folder whose name is no text, removed by its bytes after

    TFormMain_v3 *main_window() const { return start->main_window(); }
    TForm_SE_files *service() const { return start->service(); }

    void open_from_editors_menu(int id)
    {
        windows->actions << choose(id);
        main_window()->SB_EDITClick();
        windows->shown = 0;
    }

    // A folder beside the Album with the files named.
    QString camera_folder(const QString &name, const QStringList &files)
    {
        const QString folder = outside.path() + QLatin1Char('/') + name + QLatin1Char('/');
        for (const QString &file : files)
            fixture::FixtureAlbum::make_file(folder + file);
        QDir().mkpath(folder);
        return folder;
    }

    QWidget *shown_page() const { return service()->Panel_BKG_SE_files->layout()->itemAt(0)->widget(); }

    // Marks one entry of the strip as a click on its line does.
    void click_strip_line(int index) { start->click_strip_line(index); }

    int strip_index_of(const QString &name) const
    {
        LBIEMV *strip = service()->file_strip;
        for (int i = 0; i < strip->count(); ++i)
            if (strip->line_text(i).trimmed() == name)
                return i;
        return -1;
    }

private slots:
    void initTestCase() { windows = std::make_unique<WindowQueue>(); }

    void init()
    {
        QVERIFY(outside.isValid());
        saved_list_buttons = list_button_table;
        start = std::make_unique<ServiceWindowStart>();
        QVERIFY(start->started());
        windows->actions.clear();
        windows->shown = 0;
        shown_messages.clear();
    }

    void cleanup()
    {
        start.reset();
        // A tree whose name is no text goes by its bytes.
        if (!odd_tree.isEmpty())
            ::nftw(
                odd_tree.constData(),
                [](const char *path, const struct stat *, int, struct FTW *) { return std::remove(path); }, 8,
                FTW_DEPTH | FTW_PHYS);
        odd_tree.clear();
        // The list buttons are program-wide, not the Album's: the next start would keep them.
        list_button_table = saved_list_buttons;
    }

    // "Составление списков": the lists page with the Album's settings (list 19) in the page area,
    // its title panel showing the header of the album kind; a list button shows its list's rows
    // and renaming the list counts a change.
    void listsLineShowsTheAlbumSettingsAndAList()
    {
        open_from_editors_menu(2);
        TForm_SE_files *window = service();
        ListsPage *page = window->lists_page;
        QCOMPARE(window->state.file_service_mode, file_service_lists);
        QCOMPARE(shown_page(), static_cast<QWidget *>(page));
        QCOMPARE(window->state.lists_page_list, title_list);
        QVERIFY(page->Panel14->isVisible());
        QVERIFY(page->Panel_IEV_List->isHidden());
        QCOMPARE(page->EditClassName->text(), current_archive().name);
        QVERIFY(page->PP_pic->isVisible());
        QVERIFY(page->II_title->has_picture());
        QCOMPARE(page->II_title->picture(), window->settings_page->header_picture(current_album_kind));
        QCOMPARE(page->main_screen_buttons->SB_new_list[0]->text(), list_name(person_list));

        QTest::mouseClick(page->SBL[1], Qt::LeftButton);
        QCOMPARE(window->state.lists_page_list, person_list);
        QVERIFY(page->Panel_IEV_List->isVisible());
        QCOMPARE(page->list_widget->count(), row_count(person_list));
        QCOMPARE(page->EditListName->text(), list_name(person_list));
        const int changes = current_archive().change_count;
        page->EditListName->setText(QStringLiteral("Ученики"));
        QCOMPARE(list_name(person_list), QStringLiteral("Ученики"));
        QCOMPARE(current_archive().change_count, changes + 1);

        // A row of another list given to the opening shows at that row.
        window->open_file_service(event_list, 2, 0, 1, 0);
        QCOMPARE(window->state.lists_page_list, event_list);
        QCOMPARE(window->state.lists_page_row, 2);
        QCOMPARE(page->list_widget->current_index(), 2);
        QCOMPARE(page->EditLineName->text(), row_title(event_list, 2));
    }

    // The list chosen for the first main-screen button is program-wide: the main window, shown
    // again when the file service is left, captions its first list button with it.
    void mainScreenListChoiceReachesTheMainWindow()
    {
        open_from_editors_menu(2);
        ListsPage *page = service()->lists_page;
        MainScreenListButtons *lines = page->main_screen_buttons;
        const int changes = current_archive().change_count;
        windows->actions << choose(event_list);
        QTest::mouseClick(lines->SB_new_list[0], Qt::LeftButton);
        QCOMPARE(list_button_table[0], event_list);
        QCOMPARE(lines->SB_new_list[0]->text(), list_name(event_list));
        QCOMPARE(lines->LL_new_list[0]->text(), list_name(person_list));
        QCOMPARE(current_archive().change_count, changes + 1);

        QTest::keyClick(service(), Qt::Key_Escape);
        QVERIFY(main_window()->isVisible());
        QCOMPARE(main_window()->SB_list_A->text().simplified(), list_name(event_list).simplified());
    }

    // The row buttons whose work belongs to the rows and to other parts are wired: the date
    // editors open, and so does the sort dialog; cutting a main photo opens the crop dialog.
    void rowButtonsReachTheirWork()
    {
        open_from_editors_menu(2);
        ListsPage *page = service()->lists_page;
        QTest::mouseClick(page->SBL[1], Qt::LeftButton);
        QVERIFY(page->SBL_set_date->isEnabled());
        // The date button opens the program's date editor; cancelled, the row keeps its date.
        ModalDriver<TFormSetDate_3> date_editor;
        date_editor.when_shown([](TFormSetDate_3 *w) { w->reject(); });
        QTest::mouseClick(page->SBL_set_date, Qt::LeftButton);
        QVERIFY(date_editor.did_run());
        QVERIFY(shown_messages.isEmpty());
        // "Все даты" opens the window of every date of the row; cancelled, nothing is said.
        ModalDriver<TFormSetAllDates> all_dates;
        all_dates.when_shown([](TFormSetAllDates *w) { w->reject(); });
        QTest::mouseClick(page->SBL_set_ALL_dates, Qt::LeftButton);
        QVERIFY(all_dates.did_run());
        QVERIFY(shown_messages.isEmpty());
        QVERIFY(page->SB_sort_lst->isVisible());
        // "Сортировка списка" opens the sort dialog on the list's rows; cancelled, the list keeps
        // its order.
        const int sorted_list = service()->state.lists_page_list;
        QVERIFY(row_count(sorted_list) > 1);
        const QStringList order = fixture::row_titles(sorted_list);
        ModalDriver<TForm_SORT> sort_dialog;
        sort_dialog.when_shown([](TForm_SORT *w) { w->SB_CANCEL->click(); });
        QTest::mouseClick(page->SB_sort_lst, Qt::LeftButton);
        QVERIFY(sort_dialog.did_run());
        QCOMPARE(fixture::row_titles(sorted_list), order);
        QVERIFY(shown_messages.isEmpty());
        QVERIFY(page->SBL_cut_main_photo->isEnabled());
        // The crop dialog opens on the row's main photo as the page shows it; cancelled, it
        // makes nothing.
        ModalDriver<TFormCropMainPhoto> crop_dialog;
        QSize cropped_picture;
        crop_dialog.when_shown([&](TFormCropMainPhoto *w) {
            cropped_picture = w->IEV_Auto->image().size();
            w->reject();
        });
        QTest::mouseClick(page->SBL_cut_main_photo, Qt::LeftButton);
        QVERIFY(crop_dialog.did_run());
        QVERIFY(!cropped_picture.isEmpty());
        QVERIFY(shown_messages.isEmpty());
        QVERIFY(page->SpeedButton14->isVisible());
        // "Добавление строк в список" opens the comment editor empty, in edit state, after
        // offering the clipboard; cancelled, no row is added.
        ModalDriver<TFormEditComment> lines_editor;
        bool edit_state = false;
        lines_editor.when_shown([&](TFormEditComment *w) {
            edit_state = w->in_edit_state();
            w->reject();
        });
        const int rows = row_count(service()->state.lists_page_list);
        QTest::mouseClick(page->SpeedButton14, Qt::LeftButton);
        QVERIFY(lines_editor.did_run());
        QVERIFY(edit_state);
        QCOMPARE(shown_messages.last(), t_dobavit_stroki_iz_bufera_obmena_vopros);
        QCOMPARE(row_count(service()->state.lists_page_list), rows);
        QCOMPARE(current_archive().change_count, 0);
        // The Album's own list takes no rows from text.
        QTest::mouseClick(page->SBL_PORTFOLIO, Qt::LeftButton);
        QVERIFY(page->SpeedButton14->isHidden());
    }

    // The rows page's date button opens the date editor with the time of day, and with the date's
    // name except for the persons' birth dates; the confirmed date is the row's.
    void rowDateReachesTheDateEditorWithItsArguments_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("name_mode");
        QTest::newRow("a person's birth date") << int(person_list) << 1;
        QTest::newRow("an event's date") << int(event_list) << 0;
    }
    void rowDateReachesTheDateEditorWithItsArguments()
    {
        QFETCH(int, list);
        QFETCH(int, name_mode);
        open_from_editors_menu(2);
        TForm_SE_files *window = service();
        window->open_file_service(list, 1, 0, 1, 0);
        QCOMPARE(window->state.lists_page_list, list);
        RecordingEditors editors;
        QVERIFY(set_exact_date(editors.answer, 12, 4, 1961));
        ListsPage *page = window->lists_page;
        QVERIFY(page->SBL_set_date->isEnabled());
        QTest::mouseClick(page->SBL_set_date, Qt::LeftButton);
        QCOMPARE(editors.date_calls.size(), 1);
        QCOMPARE(editors.date_calls[0].with_time, true);
        QCOMPARE(editors.date_calls[0].name_mode, name_mode);
        QCOMPARE(editors.date_calls[0].caption, t_data);
        QVERIFY(archive_row(list, 1)->first_date == editors.answer);
        QVERIFY(shown_messages.isEmpty());
    }

    // "Перейти к полному редактору списков" leaves the file service for the list editor at the
    // lists page's list and row.
    void listEditorJumpKeepsTheListAndRow()
    {
        open_from_editors_menu(2);
        TForm_SE_files *window = service();
        window->open_file_service(event_list, 2, 0, 1, 0);
        window->set_file_service_mode(file_service_connect);
        RecordingEditors editors;
        QToolButton *jump = window->connect_page->SB_goto_LE;
        QVERIFY(jump->isVisible());
        QTest::mouseClick(jump, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(editors.list_editor_rows.size(), 1);
        QCOMPARE(editors.list_editor_rows[0].list, int(event_list));
        QCOMPARE(editors.list_editor_rows[0].row, 2);
        QCOMPARE(editors.list_editor_captions, QStringList{t_polnyj_redaktor_spiskov});
    }

    // The main window's extra switch (F11 then F9) offers the sixth album kind on the title page
    // at the file service's next show, and the title page and panel whatever the kind; without
    // it the sixth kind stays hidden and kind 5 hides them.
    void mainWindowsExtraSwitchOffersTheSixthKind_data()
    {
        QTest::addColumn<bool>("switched");
        QTest::addColumn<int>("kind");
        QTest::newRow("no switch") << false << 0;
        QTest::newRow("switched") << true << 0;
        QTest::newRow("no switch, the sixth kind") << false << 5;
        QTest::newRow("switched, the sixth kind") << true << 5;
    }
    void mainWindowsExtraSwitchOffersTheSixthKind()
    {
        QFETCH(bool, switched);
        QFETCH(int, kind);
        set_album_kind(kind);
        if (switched) {
            QTest::keyClick(main_window(), Qt::Key_F11);
            QTest::keyClick(main_window(), Qt::Key_F9);
            QCOMPARE(main_window()->commands->show_full_editors, 1);
        }
        open_from_editors_menu(2);
        TForm_SE_files *window = service();
        AlbumSettingsPage *settings = window->settings_page;
        QRadioButton *sixth = settings->kind_buttons[5];
        QCOMPARE(sixth->objectName(), QStringLiteral("RB_DOP"));
        QCOMPARE(sixth->isHidden(), !switched);
        QCOMPARE(settings->header_pictures[5]->isHidden(), !switched);
        QCOMPARE(sixth->isChecked(), kind == 5);
        const bool title_page = switched || kind != 5;
        QCOMPARE(settings->PC_DOP->isTabVisible(settings->PC_DOP->indexOf(settings->TS_4)), title_page);
        QCOMPARE(window->Panel61->isHidden(), !title_page);
        if (switched) {
            // The offered kind is chosen on the title page as the others are.
            // A click on the title panel's picture opens the title page.
            QTest::mouseClick(window->II_title, Qt::LeftButton);
            QVERIFY(sixth->isVisible());
            QTest::mouseClick(sixth, Qt::LeftButton, {}, QPoint(6, sixth->height() / 2)); // its indicator
            QCOMPARE(current_album_kind, 5);
        }
        set_album_kind(0);
    }

    // "Копирование файлов": the window ends on the copy page with the file strip on its source
    // side and the Album folder as the target, where files are not copied; a target outside the
    // Album is refused.
    void copyLineEndsOnTheCopyPage()
    {
        open_from_editors_menu(3);
        TForm_SE_files *window = service();
        CopyPage *copy = window->copy_page;
        QCOMPARE(window->state.file_service_mode, file_service_service);
        QCOMPARE(window->service_page->PageControlService->currentWidget(), static_cast<QWidget *>(copy));
        QVERIFY(window->state.copy_page_shown);
        QVERIFY(copy->PP_bkg_to_copy_from->isAncestorOf(window->Panel_FILES_IN_PATH));
        QVERIFY(copy->target_is_album_folder());
        QVERIFY(copy->LabelMessSetFolder->isVisible());
        QVERIFY(!copy->CDC_3->isEnabled());

        shown_messages.clear();
        copy->set_copy_target(outside.path());
        QCOMPARE(shown_messages, QStringList{t_kopirovanie_proizvoditsya_tolko_v_papku_alboma_i_vlozhennye});
        QVERIFY(copy->target_is_album_folder());
    }

    // A file marked in the strip (of a folder outside the Album) is copied or moved into an
    // Album folder that holds its name: asked once, written as PHOTO_1.JPG, shown on the
    // target's sheet; after a move the files tab reads its folder again. Going to the connect
    // page then offers the folder the file went to.
    void copyPageCopiesAMarkedFileIntoAnAlbumFolder_data()
    {
        QTest::addColumn<bool>("move");
        QTest::newRow("copy") << false;
        QTest::newRow("move") << true;
    }
    void copyPageCopiesAMarkedFileIntoAnAlbumFolder()
    {
        QFETCH(bool, move);
        const QString camera = camera_folder(move ? QStringLiteral("DCIM_move") : QStringLiteral("DCIM_copy"),
                                             {QStringLiteral("photo.jpg"), QStringLiteral("img_01.jpg")});
        const QString target = start->root + QStringLiteral("Новые/");
        fixture::FixtureAlbum::make_file(target + QStringLiteral("PHOTO.JPG"));
        open_from_editors_menu(3);
        TForm_SE_files *window = service();
        CopyPage *copy = window->copy_page;
        QCOMPARE(window->go_to_folder(camera), 1);
        QCOMPARE(window->file_strip->count(), 2);
        copy->set_copy_target(target);
        QVERIFY(!copy->target_is_album_folder());
        const int photo = strip_index_of(QStringLiteral("photo.jpg"));
        QVERIFY(photo >= 0);
        click_strip_line(photo);
        QCOMPARE(window->marked.count, 1);
        QToolButton *button = move ? copy->SBMOVE_3 : copy->CDC_3;
        QVERIFY(button->isEnabled());
        QCOMPARE(copy->Label43->text(),
                 t_otmechennye_fajly + QStringLiteral("1") + t_kruglaya_skobka_zakryta);

        shown_messages.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(shown_messages.size(), 1); // the one question about the name
        QVERIFY(shown_messages.first().startsWith(t_fajl_s_takim_nazvaniem));
        QVERIFY(QFileInfo::exists(target + QStringLiteral("photo_1.jpg")));
        QCOMPARE(QFileInfo::exists(camera + QStringLiteral("photo.jpg")), !move);
        QCOMPARE(window->file_strip->count(), move ? 1 : 2);
        copy->PageControl_COPY->setCurrentWidget(copy->TS_files_in_path);
        QCOMPARE(copy->target_strip->count(), 2);

        // On the way to the connect page the folder of the copy is offered, and taken.
        shown_messages.clear();
        window->set_top_bar_mode(0);
        window->SB_addClick();
        QCOMPARE(shown_messages.size(), 1);
        QVERIFY(shown_messages.first().endsWith(t_kuda_byli_skopirovany_fajly));
        QCOMPARE(normalize_path(window->current_folder), normalize_path(target));
        QCOMPARE(window->state.file_service_mode, file_service_connect);
    }

    // «Переместить ВСЕ файлы» (and «Копировать ВСЕ файлы») stay off while the files tab shows
    // the target itself, by its own path or by way of a link: the files would go where they are.
    void theButtonsForAllFilesAreOffWhereTheFilesAre_data()
    {
        QTest::addColumn<QString>("source"); // "other", "target", "link inside", "link elsewhere"
        QTest::addColumn<bool>("offered");
        QTest::newRow("another folder of the Album") << "other" << true;
        QTest::newRow("the target itself") << "target" << false;
        QTest::newRow("a link in the Album to the target") << "link inside" << false;
        QTest::newRow("the target through a link elsewhere to the Album") << "link elsewhere" << false;
    }
    void theButtonsForAllFilesAreOffWhereTheFilesAre()
    {
        QFETCH(QString, source);
        QFETCH(bool, offered);
        const QString target = start->root + QStringLiteral("Новые/");
        const QString other = start->root + QStringLiteral("Старые/");
        for (const QString &folder : {target, other})
            for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
                fixture::FixtureAlbum::make_file(folder + QLatin1String(name));
        QString shown = source == QLatin1String("other") ? other : target;
        if (source == QLatin1String("link inside")) {
            QVERIFY(QFile::link(QDir::cleanPath(target), start->root + QStringLiteral("ссылка")));
            shown = start->root + QStringLiteral("ссылка/");
        } else if (source == QLatin1String("link elsewhere")) {
            QVERIFY(QFile::link(QDir::cleanPath(start->root), outside.path() + QStringLiteral("/albumlink")));
            shown = outside.path() + QStringLiteral("/albumlink/Новые/");
        }
        open_from_editors_menu(3);
        TForm_SE_files *window = service();
        CopyPage *copy = window->copy_page;
        QCOMPARE(window->go_to_folder(shown), 1);
        QCOMPARE(window->file_strip->count(), 3);
        copy->set_copy_target(target);
        QVERIFY(!copy->target_is_album_folder());

        QCOMPARE(copy->SBMOVE_2->isEnabled(), offered);
        QCOMPARE(copy->SB_move_ALL->text().isEmpty(), !offered);
        if (source != QLatin1String("other")) // a folder of the Album copies nothing in anyway
            QVERIFY(!copy->CDC_2->isEnabled());
        shown_messages.clear();
        QTest::mouseClick(copy->SBMOVE_2, Qt::LeftButton);
        if (!offered) {
            QVERIFY(shown_messages.isEmpty());
            QCOMPARE(QDir(target).entryList(QDir::Files).size(), 3);
        }
    }

    // A folder copied or moved into a folder of the Album whose name is no text (the byte FF):
    // the folder lands there under the target's own bytes, and the files tab then shows that
    // folder, not the volume's root: after a move its new parent, after a copy, on the way to
    // the connect page, the folder the files were copied to.
    void folderGoesIntoAFolderWhoseNameIsNoText_data()
    {
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("from_album"); // else from a camera card beside the Album
        QTest::newRow("copy from a card") << false << false;
        QTest::newRow("move from a card") << true << false;
        QTest::newRow("move within the Album") << true << true;
    }
    void folderGoesIntoAFolderWhoseNameIsNoText()
    {
        QFETCH(bool, move);
        QFETCH(bool, from_album);
        const QString source = from_album ? start->root + QStringLiteral("Фото/plain/")
                                          : camera_folder(QStringLiteral("plain"), {});
        for (const QString &name : {QStringLiteral("a.jpg"), QStringLiteral("b.txt")})
            fixture::FixtureAlbum::make_file(source + name);
        const QByteArray odd = QFile::encodeName(start->root) + QByteArray("odd\xff");
        QCOMPARE(::mkdir(odd.constData(), 0755), 0);
        odd_tree = odd;
        const QString odd_folder = QFile::decodeName(odd) + QLatin1Char('/'); // as the lists show it
        QVERIFY(!QFileInfo(odd_folder).isDir()); // its text opens nothing

        open_from_editors_menu(3);
        TForm_SE_files *window = service();
        CopyPage *copy = window->copy_page;
        QCOMPARE(window->go_to_folder(source), 1);
        copy->set_copy_target(start->root);
        int line = -1;
        for (int i = 0; i < copy->DLB_Archive_path->count(); ++i)
            if (copy->DLB_Archive_path->line_path(i) == odd_folder)
                line = i;
        QVERIFY(line >= 0); // the target's line in the Album's folders
        copy->set_copy_target(copy->DLB_Archive_path->line_path(line));
        QVERIFY(!copy->target_is_album_folder());
        QToolButton *button = move ? copy->SBMOVE_1 : copy->CDC_1;
        QVERIFY(button->isEnabled());

        shown_messages.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(shown_messages.size(), 1); // the folder question alone, no problem told
        QVERIFY(shown_messages.first().startsWith(move ? t_peremestit_papku_2 : t_kopirovat_papku_2));
        for (const char *name : {"a.jpg", "b.txt"}) {
            struct stat there;
            QCOMPARE(::stat((odd + "/plain/" + name).constData(), &there), 0);
        }
        QCOMPARE(QFileInfo::exists(source + QStringLiteral("a.jpg")), !move);

        if (move) {
            QCOMPARE(window->current_folder, odd_folder); // the moved folder's new parent
        } else {
            shown_messages.clear();
            window->set_top_bar_mode(0);
            window->SB_addClick();
            QCOMPARE(shown_messages.size(), 1);
            QVERIFY(shown_messages.first().endsWith(t_kuda_byli_skopirovany_fajly));
            QCOMPARE(window->current_folder, odd_folder + QStringLiteral("plain/"));
            QCOMPARE(window->state.file_service_mode, file_service_connect);
            QCOMPARE(window->file_strip->count(), 2); // the folder's files
        }
        QCOMPARE(window->DLB_find_path->directory(), window->current_folder);
    }

    // A file picked with «Поиск файла на компьютере» in a folder whose name is no text is shown
    // in its folder, selected in the strip, not in the Album's folder.
    void aFilePickedInAFolderWhoseNameIsNoTextIsShownThere()
    {
        const QByteArray odd = QFile::encodeName(start->root) + QByteArray("odd\xff");
        QCOMPARE(::mkdir(odd.constData(), 0755), 0);
        odd_tree = odd;
        const QString odd_folder = QFile::decodeName(odd) + QLatin1Char('/');
        const QString plain = start->root + QStringLiteral("in.jpg");
        QVERIFY(write_qt_jpeg(solid_picture(64, 48, Qt::darkRed), plain));
        QCOMPARE(std::rename(QFile::encodeName(plain).constData(), (odd + "/in.jpg").constData()), 0);
        const QString picked = odd_folder + QStringLiteral("in.jpg"); // as the chooser gives it

        open_from_editors_menu(4);
        TForm_SE_files *window = service();
        window->SB_pathClick();
        QCOMPARE(window->state.file_service_mode, file_service_search);
        FakeUserInterface chooser;
        chooser.open_answers = {picked};
        QTest::mouseClick(window->search_page->SB_PC, Qt::LeftButton);
        QCOMPARE(chooser.open_dialogs.size(), 1);
        QCOMPARE(window->current_folder, odd_folder);
        QCOMPARE(window->file_strip->count(), 1);
        QCOMPARE(window->marked.current_path, picked);
    }

    // A connected photo from outside the Album copied in keeps its row, now on the copy inside.
    void copiedConnectedFileTakesItsRow()
    {
        const QString camera = camera_folder(QStringLiteral("Card"), {QStringLiteral("img_07.jpg")});
        const QString target = start->root + QStringLiteral("Фото/");
        VIC2_BASE &archive = current_archive();
        const int row = archive.add_row(photo_list, QStringLiteral("С КАРТЫ"), photo_list, 1) - 1;
        set_file_path(archive, photo_list, row, camera + QStringLiteral("img_07.jpg"));
        drop_attached_file_index();
        open_from_editors_menu(3);
        TForm_SE_files *window = service();
        // The last photo row's folder is where the files tab starts.
        QCOMPARE(normalize_path(window->current_folder), normalize_path(camera));
        click_strip_line(0);
        window->copy_page->set_copy_target(target);
        QTest::mouseClick(window->copy_page->CDC_3, Qt::LeftButton);
        QCOMPARE(normalize_path(full_file_path(archive, photo_list, row)),
                 normalize_path(target + QStringLiteral("IMG_07.JPG")));
        QCOMPARE(archive.lists[photo_list].rows[row].path_kind, 0);
    }

    // The files tab's button copies the current folder into the Album folder; the rows of its
    // connected files follow into the new sub-folder.
    void folderIsCopiedIntoTheAlbumFromTheFilesTab()
    {
        const QString camera
            = camera_folder(QStringLiteral("Поход"), {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
        VIC2_BASE &archive = current_archive();
        const int row = archive.add_row(photo_list, QStringLiteral("ПОХОД"), photo_list, 1) - 1;
        set_file_path(archive, photo_list, row, camera + QStringLiteral("a.jpg"));
        open_from_editors_menu(3);
        TForm_SE_files *window = service();
        window->SB_pathClick();
        QCOMPARE(normalize_path(window->current_folder), normalize_path(camera));
        QToolButton *button = window->search_page->SB_copy_to_AF;
        QVERIFY(button->isVisible());
        QVERIFY(button->isEnabled());
        QVERIFY(button->text().contains(QStringLiteral("[Поход]")));
        QTest::mouseClick(button, Qt::LeftButton);
        const QString copied = start->root + QStringLiteral("Поход/");
        QVERIFY(QFileInfo::exists(copied + QStringLiteral("a.jpg")));
        QVERIFY(QFileInfo::exists(copied + QStringLiteral("b.jpg")));
        QCOMPARE(normalize_path(full_file_path(archive, photo_list, row)), normalize_path(copied + "a.jpg"));
        // Now that the Album holds a folder of that name, a second click says so.
        window->update_copy_to_album_button();
        QVERIFY(button->isEnabled());
        shown_messages.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(shown_messages.size(), 1);
        QVERIFY(shown_messages.first().startsWith(QStringLiteral("Папка с таким именем уже существует")));
    }

    // The service mode's sheets are the service pages: "Дополнительно" with the statistics and
    // the title page, whose choice of kind reaches the main window's header; the rows, listing
    // the subject lists with the lists page's list chosen; the main photos of the videos; and no
    // code sheet where nothing is secret.
    void servicePagesAreTheServiceModeSheets()
    {
        VIC2_BASE &archive = current_archive();
        const QString video
            = fixture::FixtureAlbum::make_file(start->root + QStringLiteral("Видео/clip.avi"));
        const int video_row = archive.add_row(video_list, QStringLiteral("CLIP"), video_list, 1) - 1;
        set_file_path(archive, video_list, video_row, video);
        file_service_windows().open_file_service_at(event_list, 0, 0, QStringLiteral("Основной редактор"));
        TForm_SE_files *window = service();
        // The service pages read the window's one state: the lists page's list is theirs.
        QCOMPARE(&window->service_state.window, &window->state);
        window->SE_serviceClick();
        FileServiceServicePage *pages = window->service_page;
        QCOMPARE(window->state.file_service_mode, file_service_service);
        QCOMPARE(pages->PageControlService->currentWidget(), pages->TS_dop);
        AlbumSettingsPage *settings = window->settings_page;
        QCOMPARE(settings->EditBaseName1->text(), archive.name);
        QVERIFY(settings->Label12->text().startsWith(t_k_albomu_podklyucheno
                                                     + QString::number(archive.total_rows(0))));
        QVERIFY(!pages->PageControlServiceFiles->isTabVisible(
            pages->PageControlServiceFiles->indexOf(pages->TS_Code)));

        settings->PC_DOP->setCurrentWidget(settings->TS_4);
        settings->kind_buttons[3]->click();
        QCOMPARE(current_album_kind, 3);
        QVERIFY(settings->kind_buttons[3]->isChecked());
        QCOMPARE(main_window()->II_album_kind->picture(), settings->header_picture(3));

        pages->PageControlService->setCurrentWidget(pages->TabSheet6);
        RowsPage *rows = window->rows_page;
        QCOMPARE(rows->sort_lists,
                 (std::vector<int>{person_list, group_list, school_list, school_years_list, event_list}));
        QCOMPARE(rows->sort_list(), event_list);

        pages->PageControlService->setCurrentWidget(pages->TS_main_photo_video);
        MainPhotoPage *photos = window->main_photo_page;
        QVERIFY(photos->page_list);
        QCOMPARE(photos->page_list->count(), 1);
        QVERIFY(photos->SpeedButton4->isEnabled());
        QVERIFY(!photos->SB_from_video->isEnabled());
        const std::vector<LBIEMV *> widgets = window->list_widgets();
        QVERIFY(std::find(widgets.begin(), widgets.end(), photos->page_list) != widgets.end());

        // "Установить основное фото" offers every photo in the row picker; the one picked becomes
        // the video's main photo.
        LIST_BOX offered;
        QString title;
        ModalDriver<TFormSelectFromLB> picker;
        picker.when_shown([&](TFormSelectFromLB *w) {
            w->widget->to_list_box(offered);
            title = w->widget->caption_label->text();
            LbiemvListBox *lines = w->widget->list_box;
            QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(lines->item(1)).center());
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(photos->SpeedButton4, Qt::LeftButton);
        QVERIFY(picker.did_run());
        QCOMPARE(title, t_ustanovit_osnovnoe_foto_2);
        QCOMPARE(offered.count(), row_count(photo_list));
        QCOMPARE(stored_main_photo(video_list, video_row), 1);
        QVERIFY(shown_messages.isEmpty());
    }

    // The lists page's "Перейти к фото" offers the row's photos in the row picker; the one picked
    // is shown in the references mode.
    void goingToAPhotoOfARowPicksItInThePicker()
    {
        open_from_editors_menu(2);
        ListsPage *page = service()->lists_page;
        QTest::mouseClick(page->SBL[1], Qt::LeftButton);
        const int list = service()->state.lists_page_list;
        const int row = service()->state.lists_page_row;
        QVERIFY(page->SB_goto_photo->isEnabled());
        LIST_BOX offered;
        ModalDriver<TFormSelectFromLB> picker;
        picker.when_shown([&](TFormSelectFromLB *w) {
            w->widget->to_list_box(offered);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(page->SB_goto_photo, Qt::LeftButton);
        QVERIFY(picker.did_run());
        QCOMPARE(offered.count(), row_reference_count(list, row, photo_list));
        QCOMPARE(service()->state.file_service_mode, file_service_references);
        QVERIFY(shown_messages.isEmpty());
        service()->leave_file_service(false);
    }

    // "Расшифровка секретных изображений": the decoding sheet of the service mode with the code
    // panel shown; without coded photos it says there are none.
    void decodingLineShowsTheCodePage()
    {
        file_service_windows().open_file_service(title_list, 0, -1, 5, 100, QStringLiteral("Код"));
        TForm_SE_files *window = service();
        FileServiceServicePage *pages = window->service_page;
        QCOMPARE(window->state.file_service_mode, file_service_service);
        QCOMPARE(pages->PageControlService->currentWidget(), pages->TS_old_service1);
        QCOMPARE(pages->PageControlServiceFiles->currentWidget(), pages->TS_Code);
        AccessCodePage *code = window->code_page;
        QVERIFY(code->PanelSetCOde->isVisible());
        QCOMPARE(code->Label37->text(), t_sekretnye_fajly_otsutstvuyut);
        QTest::keyClicks(code->EditCode, QStringLiteral("abc"));
        QVERIFY(code->SB_encode->isEnabled());
        QCOMPARE(code->EditCode->echoMode(), QLineEdit::Password);
    }

    // "Код расшифровки секретных изображений" of the editors' second menu, offered with secret
    // photos: the code sheet shows the last coded photo decoded with the run's code, allows
    // secret photos for the rest of the run and offers to write their small photos again.
    void codeSheetShowsTheLastCodedPhoto()
    {
        DrawnPictures pictures;
        const QByteArray salt = make_access_salt();
        QVERIFY(pictures.set_access_code(QStringLiteral("kod7"), salt));
        const auto forget_code = qScopeGuard([&pictures] { pictures.remove_access_code(); });
        const QString coded = start->root + QStringLiteral("Секрет/s1.EIM");
        QVERIFY(QDir().mkpath(start->root + QStringLiteral("Секрет")));
        QVERIFY(pictures.write_picture(coded, pattern_picture(400, 300), true));
        VIC2_BASE &archive = current_archive();
        const int row = archive.add_row(photo_list, QStringLiteral("СЕКРЕТ"), photo_list, 1) - 1;
        set_file_path(archive, photo_list, row, coded);
        archive.lists[photo_list].rows[row].coded = 1;
        archive.lists[photo_list].rows[row].secret = 1;
        archive.access_salt = salt;
        archive.secret_row_groups = 1;
        archive.secret_file_rows = 1;
        program_settings().show_secret_files = 0;

        windows->actions << choose(10) << choose(90);
        main_window()->SB_EDITClick();
        TForm_SE_files *window = service();
        FileServiceServicePage *pages = window->service_page;
        QVERIFY(window->isVisible());
        QCOMPARE(pages->PageControlServiceFiles->currentWidget(), pages->TS_Code);
        QVERIFY(pages->PageControlServiceFiles->isTabVisible(
            pages->PageControlServiceFiles->indexOf(pages->TS_Code)));
        AccessCodePage *code = window->code_page;
        QCOMPARE(code->Label37->text(), t_fajl_10 + QStringLiteral("s1.EIM"));
        QVERIFY(code->IEVCode->isVisible());
        QVERIFY(!code->IEVCode->is_empty());
        QVERIFY(code->SB_new_sph->text().contains(QStringLiteral("( 1 )")));
        save_shot(window, QStringLiteral("code-page"));
        // The typed code becomes a key with the Album's stored salt: a wrong one opens nothing,
        // the right one opens the photo again.
        pictures.remove_access_code();
        code->EditCode->clear();
        QTest::keyClicks(code->EditCode, QStringLiteral("other"));
        QVERIFY(!code->SB_encodeClick());
        code->EditCode->clear();
        QTest::keyClicks(code->EditCode, QStringLiteral("kod7"));
        QTest::mouseClick(code->SB_encode, Qt::LeftButton);
        QVERIFY(code->IEVCode->isVisible());
        QVERIFY(!code->IEVCode->is_empty());
        QVERIFY(access_code_key().is_set());
        // The code opened a photo: secret photos stay allowed when the window closes.
        window->leave_file_service(false);
        QCOMPARE(program_settings().show_secret_files, 1);
    }

    // While the window is open secret files may be shown; leaving gives the saved permission
    // back, and the copy page forgets its last copy.
    void leavingRestoresTheSecretViewAndTheCopyState()
    {
        program_settings().show_secret_files = 0;
        open_from_editors_menu(3);
        TForm_SE_files *window = service();
        QCOMPARE(program_settings().show_secret_files, 1);
        window->copy_page->last_copy_done = true;
        window->leave_file_service(true);
        QCOMPARE(program_settings().show_secret_files, 0);
        QVERIFY(!window->copy_page->last_copy_done);
    }

    // The references page hosts the reference tab with the program's reference panel, whose
    // targets are the marked connected files: a person one of two marked photos refers to is
    // grey, and ticking it gives the other photo the reference too. The tab keeps its own
    // captions, since it shows lists 8, 10 and 12 on buttons of its own.
    void referencesPageSetsReferencesOfTheMarkedFiles()
    {
        open_from_editors_menu(5);
        TForm_SE_files *window = service();
        QCOMPARE(window->state.file_service_mode, file_service_references);
        ReferenceTab *tab = window->reference_tab;
        QVERIFY(window->references_page->TS_set_ref->isAncestorOf(tab->PanelSetRef));
        QCOMPARE(tab->SB_poss_ref->text(), t_vse_spiski_3);

        // Two photos of one folder, and a new person that only the first refers to.
        const QString first = row_file_path(photo_list, 0);
        int second_row = 1;
        while (second_row < row_count(photo_list)
               && folder_part_of(row_file_path(photo_list, second_row)) != folder_part_of(first))
            ++second_row;
        QVERIFY(second_row < row_count(photo_list));
        const QString second = row_file_path(photo_list, second_row);
        const int person = current_archive().add_row(person_list, QStringLiteral("Новый ученик"), person_list, 0) - 1;
        current_archive().set_mutual_reference(photo_list, 0, person_list, person, true);
        QVERIFY(window->go_to_folder(folder_part_of(first)) != 0);
        const int first_line = window->file_strip->find_path(first, 0);
        const int second_line = window->file_strip->find_path(second, 0);
        QVERIFY(first_line >= 0 && second_line >= 0);
        start->click_strip_line(first_line);
        start->click_strip_line(second_line, Qt::ControlModifier);
        QVERIFY(window->references_page->PageControl_REF->isVisible());

        QTest::mouseClick(tab->SB_ppl_ref, Qt::LeftButton);
        const QList<QListWidgetItem *> found = tab->CLB_ref->findItems(QStringLiteral("Новый ученик"), Qt::MatchExactly);
        QCOMPARE(found.count(), 1);
        QCOMPARE(found[0]->checkState(), Qt::PartiallyChecked);
        tab->CLB_ref->setCurrentItem(found[0]);
        QTest::keyClick(tab->CLB_ref, Qt::Key_Space);
        QCOMPARE(found[0]->checkState(), Qt::Checked);
        QVERIFY(current_archive().find_reference(photo_list, second_row, person_list, person) >= 0);
        QVERIFY(current_archive().find_reference(person_list, person, photo_list, second_row) >= 0);
        QCOMPARE(current_archive().reference_count(person_list, person, photo_list), 2);
        QCOMPARE(shown_messages, QStringList());
        window->leave_file_service(false);
    }

    // The batch connect dialog is window 20 of the program: made on first use, it stays on top,
    // offers to copy the files from outside the Album first, and connects each file as the file
    // service registers one; the call-back is told at the end and the shared current file is
    // emptied.
    void batchDialogIsWindow20()
    {
        const QString inside = fixture::FixtureAlbum::make_file(start->root + QStringLiteral("Пакет/a.jpg"));
        const QString outside_file
            = camera_folder(QStringLiteral("Пакет"), {QStringLiteral("b.jpg")}) + QStringLiteral("b.jpg");
        QVERIFY(create_form_on_demand(add_all_window_number) != 0);
        auto *dialog = qobject_cast<TFormAddAll *>(window_table[add_all_window_number].data());
        QVERIFY(dialog);
        service()->state.current_file_path = inside;
        Receiver receiver;
        dialog->open_add_all({inside, outside_file}, start->root + QStringLiteral("Пакет/"), &receiver);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(dialog->LabelTitle->text().contains(QStringLiteral("2")));
        QVERIFY(dialog->PanelEditPath->isVisible());
        QVERIFY(dialog->SB_COPY_and_ADD->isVisible());
        save_shot(dialog, QStringLiteral("batch-dialog"));

        shown_messages.clear();
        dialog->RadioButton3->click();
        QTest::mouseClick(dialog->SB_ADD, Qt::LeftButton);
        QVERIFY(!shown_messages.contains(not_built(t_podklyuchenie_fajlov_k_albomu)));
        int list = 0;
        int row = 0;
        QVERIFY(find_attached_file(inside, -1, list, row, false) > 0);
        QCOMPARE(receiver.calls.size(), 1);
        QCOMPARE(receiver.calls.first().first().toInt(), 2);
        QVERIFY(service()->state.current_file_path.isEmpty());
        QVERIFY(!dialog->isVisible());
    }
};

// A screen of 1280 by 1024 pixels, as the main window's tests use.
int main(int argc, char *argv[])
{
    TestFileServicePages test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_fileservicepages.moc"
