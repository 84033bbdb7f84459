#include <QPushButton>
#include <QtTest>

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <memory>
#include <vector>

#include "albums/albumsmodule.h"
#include "albums/editor/albumeditorform.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/coding/codingwindow.h"
#include "connect/commenteditor/editcommentform.h"
#include "connect/connectmodule.h"
#include "editing/referencepanel/checklistbox.h"
#include "fileservice/fileservicemodule.h"
#include "fileservice/fileservicereferencespage.h"
#include "fileservice/fileserviceservicepage.h"
#include "fileservice/fileservicesearchpage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/listspage/listspage.h"
#include "editing/referencepanel/referencetab.h"
#include "fileservice/servicepages/addallform.h"
#include "fileservice/servicepages/albumsettingspage.h"
#include "fileservice/servicepages/customheader.h"
#include "fileservice/servicepages/mainphotopage.h"
#include "fileservice/servicepages/servicepagesstate.h"
#include "grapheditor/grapheditormodule.h"
#include "grapheditor/window/geform.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/controlpictures.h"
#include "imageviews/exif/exifsound.h"
#include "imageviews/exif/imageinfotext.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "listedit/cropdialog/cropmainphotoform.h"
#include "listedit/dateeditor/setdateform.h"
#include "listedit/listeditmodule.h"
#include "listedit/listeditor/listeditorform.h"
#include "listedit/listeditor/newarchivepage.h"
#include "listedit/listeditor/servicepage.h"
#include "listedit/refanddate/setrefanddateform.h"
#include "listedit/referencepanel/setreferencepanel.h"
#include "listedit/rowpicker/selectfromlb.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/archiveevents.h"
#include "model/archivefolders.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/mainviewrequests.h"
#include "model/mainselection.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "model/programsettings.h"
#include "model/rowfiles.h"
#include "model/splashprogress.h"
#include "model/textutils.h"
#include "model/userinterface.h"
#include "programstate.h"
#include "services/editstringwindow.h"
#include "services/globalkeys.h"
#include "services/heartbeatstate.h"
#include "services/modaldriver.h"
#include "services/ondemandforms.h"
#include "services/screenuserinterface.h"
#include "shell/exitsequence.h"
#include "shell/heartbeat.h"
#include "shell/homemosaic.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/media/soundplayback.h"
#include "shell/memorabledates/memorabledateswindow.h"
#include "shell/quickviewer.h"
#include "shell/search/findentries.h"
#include "shell/search/findwindow.h"
#include "shell/shellmodule.h"
#include "shell/slideshow/slideshow.h"
#include "shell/slideshow/slideshowwindow.h"
#include "shell/smallinfowindow.h"
#include "shell/splashwindow.h"
#include "shell/startarchive.h"
#include "shell/startwindow.h"
#include "shell/viewer/photovideoviewer.h"
#include "shell/windows/albumwindows.h"
#include "shell/windows/fileservicewindows.h"
#include "shell/windows/listeditwindows.h"
#include "shell/windows/shellwindows.h"
#include "soundfixture.h"
#include "startfixture.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/infofile.h"
#include "storage/userfolders.h"
#include "storage/windowrequests.h"
#include "texts/catalogue_texts.h"
#include "windowqueue.h"

// The program as build_program composes it over the sample Album: every interface the lower
// layers and the list widgets reach the windows through is installed, every signal the windows
// work on is connected, and the parts that were left unconnected before reach their windows.
class TestComposition : public QObject
{
    Q_OBJECT

    std::unique_ptr<SampleAlbumStart> start;
    std::unique_ptr<WindowQueue> windows; // made once the application exists

    Program &program() const { return *start->program; }
    TFormMain_v3 *main_window() const { return start->main_window(); }

    // The file dialog that comes up while act runs: its title, folder and proposed file; the
    // dialog gets the file at choose (an empty path cancels it).
    struct DialogSeen
    {
        bool shown = false;
        QString title;
        QString folder;
        QString proposed;
    };
    DialogSeen file_dialog_during(const std::function<void()> &act, const QString &choose)
    {
        DialogSeen seen;
        ModalDriver<QFileDialog> driver;
        driver.when_shown([&](QFileDialog *dialog) {
            seen.shown = true;
            seen.title = dialog->windowTitle();
            seen.folder = dialog->directory().absolutePath();
            const QStringList selected = dialog->selectedFiles();
            seen.proposed = selected.isEmpty() ? QString() : QFileInfo(selected.first()).fileName();
            if (choose.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(choose);
            static_cast<QDialog *>(dialog)->accept(); // the dialog's own check of the choice runs
        });
        act();
        return seen;
    }

private slots:
    void initTestCase() { windows = std::make_unique<WindowQueue>(); }

    void init()
    {
        start = std::make_unique<SampleAlbumStart>();
        QVERIFY(start->started());
        main_window()->resize(1024, 768);
        windows->actions.clear();
        windows->shown = 0;
        shown_messages.clear();
    }

    void cleanup() { start.reset(); }

    void everyInterfaceIsInstalled()
    {
        QVERIFY(program().shell->memorable_dates);
        QVERIFY(program().shell->viewer);
        QCOMPARE(program().shell->viewer->media_window, program().media.get());
        // Each part's module answers the windows of its part.
        QCOMPARE(&shell_windows(), static_cast<ShellWindows *>(program().shell.get()));
        QCOMPARE(&file_service_windows(), static_cast<FileServiceWindows *>(program().file_service.get()));
        QCOMPARE(&list_edit_windows(), static_cast<ListEditWindows *>(program().list_edit.get()));
        QCOMPARE(&connect_windows(), static_cast<ConnectWindows *>(program().connect_part.get()));
        QCOMPARE(&album_windows(), static_cast<AlbumWindows *>(program().albums.get()));
        QCOMPARE(&graphic_editor_windows(), static_cast<GraphicEditorWindows *>(program().graphic_editor.get()));
        QVERIFY(installed_item_media());
        QVERIFY(heartbeat().thumbnail_loading());
        QVERIFY(installed_file_kind_probe());
        QVERIFY(installed_companion_sound_player());
        QVERIFY(installed_info_lines_viewer());
        // Every request of the lower layers reaches a window, and every change of the archive
        // reaches what the lower layers keep of it.
        const MainViewRequests &view_requests = main_view_requests();
        QVERIFY(view_requests.listened(&MainViewRequests::show_main_home_view));
        QVERIFY(view_requests.listened(&MainViewRequests::apply_album_kind));
        const StorageWindowRequests &requests = storage_window_requests();
        QVERIFY(requests.listened(&StorageWindowRequests::stop_all_playback));
        QVERIFY(requests.listened(&StorageWindowRequests::stop_media));
        QVERIFY(requests.listened(&StorageWindowRequests::close_small_view));
        QVERIFY(requests.listened(&StorageWindowRequests::refresh_main_window));
        QVERIFY(requests.listened(&StorageWindowRequests::restore_history_folder));
        QVERIFY(requests.listened(&StorageWindowRequests::open_connection_editor_at));
        QVERIFY(requests.listened(&StorageWindowRequests::reading_step));
        const ArchiveEvents &events = archive_events();
        QVERIFY(events.listened(&ArchiveEvents::index_attached_file));
        QVERIFY(events.listened(&ArchiveEvents::invalidate_attached_file_index));
        QVERIFY(events.listened(&ArchiveEvents::cleared));
        QVERIFY(events.listened(&ArchiveEvents::read));
        QVERIFY(events.listened(&ArchiveEvents::unlocked));
        // The main window's extra switch (F11 then F9) reaches the file service.
        QVERIFY(!program().file_service->window->full_editors_shown);
        QTest::keyClick(main_window(), Qt::Key_F11);
        QTest::keyClick(main_window(), Qt::Key_F9);
        QVERIFY(program().file_service->window->full_editors_shown);

        // Taken down with the program: no request reaches a window that is gone.
        start.reset();
        QCOMPARE(install_shell_windows(nullptr), nullptr);
        QCOMPARE(install_file_service_windows(nullptr), nullptr);
        QCOMPARE(install_list_edit_windows(nullptr), nullptr);
        QCOMPARE(install_connect_windows(nullptr), nullptr);
        QCOMPARE(install_album_windows(nullptr), nullptr);
        QCOMPARE(install_graphic_editor_windows(nullptr), nullptr);
        QCOMPARE(installed_item_media(), nullptr);
        QCOMPARE(heartbeat().thumbnail_loading(), nullptr);
        QCOMPARE(installed_file_kind_probe(), nullptr);
        QCOMPARE(installed_companion_sound_player(), nullptr);
        QCOMPARE(installed_info_lines_viewer(), nullptr);
        QVERIFY(!view_requests.listened(&MainViewRequests::show_main_home_view));
        QVERIFY(!view_requests.listened(&MainViewRequests::apply_album_kind));
        QVERIFY(!requests.listened(&StorageWindowRequests::close_small_view));
        QVERIFY(!requests.listened(&StorageWindowRequests::stop_all_playback));
        QVERIFY(!requests.listened(&StorageWindowRequests::refresh_main_window));
        QVERIFY(!requests.listened(&StorageWindowRequests::open_connection_editor_at));
        QVERIFY(!requests.listened(&StorageWindowRequests::reading_step));
    }

    // A long listing let go leaves no pile of small unmerged blocks behind, for one later merge of
    // them all to stop the program on.
    // Access codes are checked by the key they give under the Album's salt: the check values of
    // a code match it and no other, and the coding window opens as window 25.
    void accessCodesAreChecked()
    {
        VIC2_BASE &archive = current_archive();
        archive.access_salt = make_access_salt();
        int a = 0;
        int b = 0;
        QCOMPARE(access_code_check_values(350, QStringLiteral("abc"), a, b), 1);
        QVERIFY(a != 0);
        archive.access_check_a = a;
        archive.access_check_b = b;
        QVERIFY(archive.access_code_matches(QStringLiteral("abc")));
        QVERIFY(!archive.access_code_matches(QStringLiteral("abd")));
        QVERIFY(!archive.access_code_matches(QString()));
        QVERIFY(create_form_on_demand(TFormCPic::window_number));
        QCOMPARE(window_table[TFormCPic::window_number].data(),
                 static_cast<QWidget *>(program().connect_part->coding_window.form()));
        archive.access_check_a = 0;
        archive.access_check_b = 0;
        archive.access_salt.clear();
        start.reset();
        QCOMPARE(access_code_check_values(350, QStringLiteral("abc"), a, b), 0);
    }

    void smallBlocksAreMergedAsTheyAreFreed()
    {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
        QSKIP("the GNU allocator is not the one in use here");
#else
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < 100000; ++i)
            blocks.emplace_back(new char[40]);
        blocks.clear();
        QCOMPARE(mallinfo2().fsmblks, size_t(0));
#endif
    }

    // The lower layers reach the screen through the program's own windows (the other tests put
    // a message recorder in front of them).
    void lowerLayersReachTheProgramsWindows()
    {
        start.reset();
        QTemporaryDir folder;
        std::unique_ptr<Program> built = build_program({QStringLiteral("kelvara"), folder.path()});
        QCOMPARE(installed_user_interface(), &screen_user_interface());
        const int bars = built->splash->program_bar_value;
        splash_step();
        QVERIFY(built->splash->program_bar_value > bars);
    }

    // The start itself went through the heartbeat's signals: the splash closed, the window was
    // shown and faded in, the mosaic turns.
    void heartbeatSignalsReachTheWindows()
    {
        Heartbeat &beat = heartbeat();
        QCOMPARE(program().splash->shown, 0);
        QCOMPARE(program().splash->enabled, 0);
        QCOMPARE(main_window()->windowOpacity(), 1.0);

        HomeMosaic *mosaic = main_window()->mosaic;
        QVERIFY(mosaic);
        const int slot = mosaic->current_slot();
        emit beat.rotate_mosaic();
        QVERIFY(mosaic->current_slot() != slot);

        beat.fade_allowed = 0;
        emit beat.first_tick_preparation();
        QVERIFY(main_window()->isHidden());
        QCOMPARE(beat.fade_allowed, 0); // a window is prepared once
        emit beat.show_main_window();
        QVERIFY(main_window()->isVisible());
        emit beat.set_main_window_alpha(255);
        QCOMPARE(main_window()->windowOpacity(), 1.0);
    }

    // The idle step loads the thumbnails of the main window's list widgets.
    void idleStepLoadsTheListThumbnails()
    {
        QTest::mouseClick(main_window()->SB_list_A, Qt::LeftButton);
        LBIEMV *widget = main_window()->list_widget;
        widget->apply_view_command(view_pictures_only);
        QVERIFY(widget->thumbnails_built);
        QVERIFY(widget->timer_count != 0);
        std::fill(widget->loaded.begin(), widget->loaded.end(), 0);
        widget->all_loaded = 0;
        emit heartbeat().idle_step();
        QVERIFY(std::count(widget->loaded.begin(), widget->loaded.end(), 1) > 0);
    }

    // The built windows open through the installed opener; the others tell that they are not
    // ready, naming the command.
    void windowsOpenThroughTheOpener()
    {
        shell_windows().show_list(0);
        QVERIFY(main_window()->PP_current_object->isVisible());
        QCOMPARE(main_current_list, sample_person_list);
        shell_windows().go_to_row(sample_year_list, 1);
        QCOMPARE(main_current_list, sample_year_list);
        QCOMPARE(main_current_row, 1);
        shell_windows().show_main_home_view();
        QVERIFY(main_window()->PP_current_object->isHidden());
        QVERIFY(shown_messages.isEmpty());

        // The album editor is window 5, made on its first opening; on an archive without albums
        // it asks for a new album's name at once.
        ModalDriver<TFormEditString> album_name;
        album_name.when_shown([](TFormEditString *w) { w->reject(); });
        album_windows().open_album_editor_for_row(19, 0, QStringLiteral("Редактор альбомов"));
        QVERIFY(shown_messages.isEmpty());
        QWidget *album_editor = window_table[5].data();
        QVERIFY(album_editor);
        QVERIFY(album_editor->isVisible());
        album_editor->close();
    }

    // The row picker is the list editing part's window 29, made on first use: the opener's
    // entries open it, and its list loads thumbnails on the heartbeat's idle steps.
    void rowPickerIsWired()
    {
        LIST_BOX rows;
        for (int row = 0; row < row_count(sample_photo_list); ++row)
            rows.add(sample_photo_list, row);
        QVERIFY(rows.count() > 1);
        int loaded_before = -1;
        int loaded_after = -1;
        ModalDriver<TFormSelectFromLB> picker;
        picker.when_shown([&](TFormSelectFromLB *w) {
            QCOMPARE(window_table[TFormSelectFromLB::window_number].data(), static_cast<QWidget *>(w));
            std::fill(w->widget->loaded.begin(), w->widget->loaded.end(), 0);
            w->widget->all_loaded = 0;
            loaded_before = int(std::count(w->widget->loaded.begin(), w->widget->loaded.end(), 1));
            emit heartbeat().idle_step();
            loaded_after = int(std::count(w->widget->loaded.begin(), w->widget->loaded.end(), 1));
            w->widget->select_entry(1);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        int list = 0;
        int row = 0;
        QVERIFY(list_edit_windows().pick_row_from_set_at(QStringLiteral("Фото"), rows, 0, list, row));
        QVERIFY(picker.did_run());
        QCOMPARE(loaded_before, 0);
        QVERIFY(loaded_after > 0);
        QCOMPARE(list, sample_photo_list);
        QCOMPARE(row, 1);
        QVERIFY(shown_messages.isEmpty());
    }

    // The file service is the program's own window: it opens through the opener in the mode
    // asked, hides the main window while it is open, takes the heartbeat's drive poll and its
    // list widgets' idle steps, and gives the main window back when it closes.
    void fileServiceIsWired()
    {
        TForm_SE_files *service = program().file_service->window.get();
        QVERIFY(service);
        file_service_windows().open_file_service(19, 0, 2, 3, 0, QStringLiteral("Подключение файлов"));
        QVERIFY(shown_messages.isEmpty());
        QVERIFY(service->isVisible());
        QCOMPARE(service->state.file_service_mode, file_service_connect);
        QVERIFY(main_window()->isHidden());
        QCOMPARE(main_window()->file_service_home_request, 1);

        polling_window_open = 0;
        heartbeat_idle_work();
        QCOMPARE(polling_window_open, 1);

        // The strip's double click reaches the quick viewer.
        LBIEMV *strip = service->file_strip;
        QVERIFY(strip->count() > 0);
        QWidget *shown = nullptr;
        {
            ModalDriver<TFormSmallView> driver;
            driver.when_shown([&](TFormSmallView *w) {
                shown = w;
                w->close_view();
            });
            strip->select_entry(0);
            service->Panel_IEMV_SE_mainDblClick();
        }
        QCOMPARE(shown, program().shell->small_view.get());

        service->leave_file_service(true);
        QVERIFY(!service->isVisible());
        QVERIFY(main_window()->isVisible());
        heartbeat_idle_work();
        QCOMPARE(polling_window_open, 0);

        file_service_windows().open_file_service_at(19, 0, 0, QStringLiteral("Основной редактор"));
        QCOMPARE(service->state.file_service_mode, file_service_lists);
        service->leave_file_service(false);
    }

    // The file service's pages are wired in: the lists page's list widget reaches the quick
    // viewer, the references page works with the program's reference panel (the list editing
    // part's), and the batch connect dialog is window 20, made on first use.
    void fileServicePagesAreWired()
    {
        TForm_SE_files *service = program().file_service->window.get();
        file_service_windows().open_file_service(sample_person_list, 0, 0, 1, 0, QStringLiteral("Списки"));
        ListsPage *lists = service->lists_page;
        QCOMPARE(service->state.lists_page_list, sample_person_list);
        QWidget *shown = nullptr;
        {
            ModalDriver<TFormSmallView> driver;
            driver.when_shown([&](TFormSmallView *w) {
                shown = w;
                w->close_view();
            });
            lists->list_widget->select_entry(0);
            lists->Panel_IEV_ListDblClick();
        }
        QCOMPARE(shown, program().shell->small_view.get());

        service->set_file_service_mode(file_service_references);
        ReferencePanel &panel = service->reference_tab->reference_panel();
        QVERIFY(dynamic_cast<SetReferencePanel *>(&panel));
        QVERIFY(panel.ref_panel_split_switch());
        QTest::mouseClick(service->reference_tab->SB_evt2_ref, Qt::LeftButton);
        QCOMPARE(service->reference_tab->CLB_ref->count(), row_count(sample_event_list));
        QVERIFY(shown_messages.isEmpty());
        // The lists page's row references open the reference and date editor, which shows the
        // lists 9 and 10, 11 and 12 together: the panel's separate lists are off by then.
        {
            bool separate = true;
            QString caption;
            ModalDriver<TFormSetRefAndDate> driver;
            driver.when_shown([&](TFormSetRefAndDate *w) {
                separate = panel.ref_panel_split_switch();
                caption = w->windowTitle();
            });
            lists->SB_set_line_ref->click();
            QVERIFY(driver.did_run());
            QVERIFY(!separate);
            QCOMPARE(caption, QStringLiteral("Редактирование [") + row_title(sample_person_list, 0) + QLatin1Char(']'));
        }
        service->leave_file_service(false);
        QVERIFY(!panel.ref_panel_split_switch());

        QVERIFY(create_form_on_demand(add_all_window_number) != 0);
        QVERIFY(qobject_cast<TFormAddAll *>(window_table[add_all_window_number].data()));
    }

    // The file service's "Вырезать \"Основное фото\"" and "Основное фото - из буфера обмена"
    // open the list editing part's crop dialog, on the row's main photo and on the clipboard's
    // picture: the cut made there is the row's new main photo, in the Album's folder "___".
    void cropDialogOpensFromTheFileService()
    {
        user_photo_folder.clear(); // decided for this Album
        int person = -1;
        for (int row = 0; row < row_count(sample_person_list) && person < 0; ++row)
            if (row_main_photo(sample_person_list, row) >= 0)
                person = row;
        QVERIFY(person >= 0);
        const int old_photo = row_main_photo(sample_person_list, person);
        const QString cut_name
            = QStringLiteral("___/_") + file_name_of_path(photo_file_path(old_photo)).toUpper() + QStringLiteral(".JPG");
        QSize shown;
        const auto cut_in_dialog = [&shown](TFormCropMainPhoto *w) {
            shown = w->IEV_Auto->image().size();
            QTest::mouseClick(w->SB_rect, Qt::LeftButton);
            const QPoint centre = w->IEV_Auto->rect().center();
            QTest::mousePress(w->IEV_Auto, Qt::LeftButton, {}, centre - QPoint(60, 40));
            QTest::mouseRelease(w->IEV_Auto, Qt::LeftButton, {}, centre + QPoint(60, 40));
            QTest::mouseClick(w->SB_crop, Qt::LeftButton);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        };

        TForm_SE_files *service = program().file_service->window.get();
        file_service_windows().open_file_service(sample_person_list, person, 0, 1, 0, QStringLiteral("Списки"));
        ListsPage *lists = service->lists_page;
        QCOMPARE(service->state.lists_page_row, person);
        QVERIFY(lists->SBL_cut_main_photo->isEnabled());
        {
            ModalDriver<TFormCropMainPhoto> driver;
            driver.when_shown(cut_in_dialog);
            QTest::mouseClick(lists->SBL_cut_main_photo, Qt::LeftButton);
            QVERIFY(driver.did_run());
        }
        QVERIFY(!shown.isEmpty());
        const int cut = row_main_photo(sample_person_list, person);
        QVERIFY(cut != old_photo);
        QCOMPARE(photo_file_path(cut), start->root + cut_name);
        QCOMPARE(archive_row(photo_list, cut)->illustration_only, 1);
        QVERIFY(shown_messages.isEmpty());
        service->leave_file_service(false);

        // A document gets its main photo from the clipboard's picture.
        VIC2_BASE &archive = current_archive();
        const QString file = fixture::FixtureAlbum::make_file(start->root + QStringLiteral("Документы/report.pdf"));
        const int document = archive.add_row(other_file_list, QStringLiteral("Доклад"), other_file_list, 1) - 1;
        set_file_path(archive, other_file_list, document, file);
        QImage pasted(320, 240, QImage::Format_RGB32);
        pasted.fill(QColor(200, 120, 40));
        QGuiApplication::clipboard()->setImage(pasted);
        file_service_windows().open_file_service_at(event_list, 0, 0, QStringLiteral("Основной редактор"));
        service->SE_serviceClick();
        FileServiceServicePage *pages = service->service_page;
        pages->PageControlService->setCurrentWidget(pages->TS_main_photo_video);
        MainPhotoPage *photos = service->main_photo_page;
        QCOMPARE(photos->page_list->count(), 1);
        QVERIFY(photos->SB_crop_from_buffer->isEnabled());
        {
            ModalDriver<TFormCropMainPhoto> driver;
            driver.when_shown(cut_in_dialog);
            QTest::mouseClick(photos->SB_crop_from_buffer, Qt::LeftButton);
            QVERIFY(driver.did_run());
        }
        QCOMPARE(shown, pasted.size());
        const int document_photo = row_main_photo(other_file_list, document);
        QVERIFY(document_photo >= 0);
        QCOMPARE(photo_file_path(document_photo), start->root + QStringLiteral("___/_ОСНОВНОЕ ФОТО ДЛЯ ДОКЛАД.JPG"));
        QVERIFY(shown_messages.isEmpty());
        service->leave_file_service(false);
        user_photo_folder.clear();
    }

    // The main window's header shows the picture of the Album's kind as the title page of the
    // file service offers it; a custom header found at the first show makes the kind 5 with
    // its picture.
    void albumKindPicturesReachTheMainWindow()
    {
        AlbumSettingsPage *settings = program().file_service->window->settings_page;
        PictureControl *header = main_window()->II_album_kind;
        QVERIFY(header->has_picture());
        QCOMPARE(header->picture(), settings->header_picture(current_album_kind));
        settings->RB_II_0Click(4);
        QCOMPARE(header->picture(), settings->header_picture(4));

        QImage custom(280, 43, QImage::Format_RGB888);
        custom.fill(QColor(200, 40, 40));
        const QString library = as_folder_text(archive_folders().library_folder);
        QVERIFY(QDir().mkpath(library + QStringLiteral("_STD_")));
        QVERIFY(
            write_custom_header_file(custom, library + QStringLiteral("_STD_/") + custom_header_file_name));
        QVERIFY(QDir().mkpath(library + custom_header_marker_folder));
        emit main_window()->load_custom_header_picture();
        QCOMPARE(current_album_kind, 5);
        QCOMPARE(header->picture().size(), custom.size());
        QCOMPARE(header->picture().pixelColor(10, 10), custom.pixelColor(10, 10));
    }

    // The start-up photo is written as wide as the splash window shows it, and after every save
    // of the Album once the title row's main photo changed.
    void startupPhotoFollowsTheSplashAndTheSaves()
    {
        TForm_SE_files *service = program().file_service->window.get();
        QVERIFY(program().splash->picture_width_limit > 0);
        QCOMPARE(service->service_state.startup_photo_width_limit, program().splash->picture_width_limit);
        const QString photo = as_folder_text(archive_folders().library_folder) + QStringLiteral("Zelvo.jpg");
        QFile::remove(photo);
        service->service_state.startup_photo_changed = true;
        QVERIFY(save_current_archive() != 0);
        QVERIFY(!service->service_state.startup_photo_changed);
        const QImage written(photo);
        QVERIFY(!written.isNull());
        QVERIFY(written.width() <= program().splash->picture_width_limit);
    }

    // The viewers the program built open through the installed opener on the program's own
    // windows.
    void viewersOpenThroughTheOpener_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("show_small_view") << "show_small_view";
        QTest::newRow("show_small_view_row") << "show_small_view_row";
        QTest::newRow("show_small_view_set") << "show_small_view_set";
        QTest::newRow("show_small_info") << "show_small_info";
    }
    void viewersOpenThroughTheOpener()
    {
        QFETCH(QString, entry);
        const int photo = row_main_photo(19, 0);
        QVERIFY(photo >= 0);
        QWidget *shown = nullptr;
        if (entry == QLatin1String("show_small_info")) {
            ModalDriver<TFormSmallInfo4> driver;
            driver.when_shown([&](TFormSmallInfo4 *w) { shown = w; });
            shell_windows().show_small_info(sample_person_list, 0);
            QCOMPARE(shown, program().shell->small_info.get());
            return;
        }
        ModalDriver<TFormSmallView> driver;
        driver.when_shown([&](TFormSmallView *w) {
            shown = w;
            w->close_view();
        });
        if (entry == QLatin1String("show_small_view")) {
            shell_windows().show_small_view(photo);
        } else if (entry == QLatin1String("show_small_view_row")) {
            shell_windows().show_small_view_row(sample_photo_list, photo);
        } else {
            LIST_BOX set;
            set.add(sample_photo_list, photo);
            shell_windows().show_small_view_set(set, 0, 0);
        }
        QCOMPARE(shown, program().shell->small_view.get());
    }

    // The memorable dates open from the search and dates menu; the row chosen there is gone to,
    // and a set handed over shows as the main window's virtual list.
    void memorableDatesReachTheMainWindow_data()
    {
        QTest::addColumn<bool>("whole_set");
        QTest::newRow("the chosen row") << false;
        QTest::newRow("the found rows") << true;
    }
    void memorableDatesReachTheMainWindow()
    {
        QFETCH(bool, whole_set);
        // Today is the birthday of the first person with one.
        int person = -1;
        for (int row = 0; row < row_count(sample_person_list) && person < 0; ++row)
            if (!date_is_undefined(row_first_date(sample_person_list, row)))
                person = row;
        QVERIFY(person >= 0);
        const VIC2_DATE birthday = row_first_date(sample_person_list, person);
        program().shell->memorable_dates->today_override = QDate(2025, birthday.from.month, birthday.from.day);
        program().shell->memorable_dates->options = MemorableDatesOptions();
        LIST_BOX found;
        ModalDriver<TFormZD4> driver;
        driver.when_shown([&](TFormZD4 *w) {
            found = w->result.found;
            const int line = found.find(sample_person_list, person);
            if (whole_set) {
                QTest::mouseClick(w->SpeedButton3, Qt::LeftButton);
                return;
            }
            w->ListBox_ZD->setCurrentRow(line);
            QTest::mouseClick(w->SB_Select, Qt::LeftButton);
        });
        windows->actions << choose(4);
        main_window()->SB_next_functionsClick();
        QVERIFY(driver.did_run());
        QVERIFY(found.find(sample_person_list, person) >= 0);
        if (whole_set) {
            QCOMPARE(main_window()->main_list_set.list_numbers, found.list_numbers);
            QCOMPARE(main_window()->main_list_set.row_indexes, found.row_indexes);
        } else {
            QCOMPARE(main_current_list, sample_person_list);
            QCOMPARE(main_current_row, person);
        }
        program().shell->memorable_dates->today_override = QDate();
    }

    // The dates window's web-sites button is the main window's: its menu comes up.
    void memorableDatesWebSitesButtonIsTheMainWindows()
    {
        ModalDriver<TFormZD4> driver;
        driver.when_shown([&](TFormZD4 *w) { QTest::mouseClick(w->SpeedButton2, Qt::LeftButton); });
        QCOMPARE(program().shell->memorable_dates->show_memorable_dates(0), 0);
        QVERIFY(driver.did_run());
        QCOMPARE(windows->shown, 1);
    }

    // The photo and video viewer opens on what the main window asks for: the files of a row, all
    // photos, a search result at its row. The main window is hidden while it is open and comes
    // back when it closes.
    void viewerOpensForTheMainWindow_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("view_row_files") << "view_row_files";
        QTest::newRow("all photos") << "all photos";
        QTest::newRow("search result") << "search result";
    }
    void viewerOpensForTheMainWindow()
    {
        QFETCH(QString, entry);
        TFormVP_24 *viewer = program().shell->viewer.get();
        QCOMPARE(viewer->layout_prepared, 1); // the first tick prepared it
        main_window()->show();
        LIST_BOX files;
        collect_visible_files_of_row(0, sample_person_list, 0, files);
        QVERIFY(files.count() > 1);
        if (entry == QLatin1String("view_row_files")) {
            shell_windows().view_row_files(sample_person_list, 0, QStringLiteral("Просмотр"));
            QCOMPARE(viewer->windowTitle(),
                     QStringLiteral("Фото/видео для [ ") + row_title(sample_person_list, 0)
                         + QStringLiteral(" ]"));
            QCOMPARE(viewer->item_count, files.count());
        } else if (entry == QLatin1String("all photos")) {
            windows->actions << choose(photo_list);
            main_window()->SB_all_photoClick();
            QCOMPARE(viewer->item_count, row_count(photo_list));
        } else {
            main_window()->commands->take_search_result(0, files.list_at(1), files.item_at(1), files);
            QCOMPARE(viewer->windowTitle(), QStringLiteral("Результат поиска"));
            QCOMPARE(viewer->current_index, 1);
        }
        QVERIFY(viewer->isVisible());
        QVERIFY(main_window()->isHidden());
        QCOMPARE(heartbeat().mosaic_enabled, 0);
        viewer->close_viewer();
        QVERIFY(main_window()->isVisible());
        QVERIFY(shown_messages.isEmpty());
    }

    // F11 reaches the viewer's own hints and its references widget.
    void f11ReachesTheViewer()
    {
        TFormVP_24 *viewer = program().shell->viewer.get();
        shell_windows().view_row_files(sample_person_list, 0, QString());
        viewer->select_view_mode(viewer_mode_references);
        QVERIFY(viewer->reference_widget);
        QToolButton *button = viewer->reference_widget->buttons[view_pictures_only - lbiemv_first_button];
        const int hints = program_settings().show_hints;
        const QString memo_hint = viewer->MemoVPComment->toolTip();
        const QString button_hint = button->toolTip();
        QVERIFY(!memo_hint.isEmpty());
        handle_global_key(Qt::Key_F11);
        QCOMPARE(program_settings().show_hints, 1 - hints);
        QCOMPARE(viewer->MemoVPComment->toolTip(), QString());
        QCOMPARE(button->toolTip(), QString());
        handle_global_key(Qt::Key_F11);
        QCOMPARE(viewer->MemoVPComment->toolTip(), memo_hint);
        QCOMPARE(button->toolTip(), button_hint);
        viewer->close_viewer();
    }

    // The search window is made on its first request as window 26, owned by the program, and
    // its result view is wired as the main window's widgets are: thumbnails on the idle ticks,
    // F11, the small information window. The date editor it asks for is the list editing
    // part's, made on first use as window 28.
    void searchWindowIsMadeAndWiredOnFirstUse()
    {
        QVERIFY(!program().shell->find);
        LIST_BOX none;
        find_in_list(0, sample_event_list, find_mode_row_or_all, main_window()->commands);
        TFormFind_3 *find = program().shell->find.get();
        QVERIFY(find);
        QVERIFY(find->isVisible());
        QVERIFY(window_created(TFormFind_3::window_number));
        QCOMPARE(window_table[TFormFind_3::window_number].data(), find);
        QVERIFY(shown_messages.isEmpty());
        shell_windows().find_open(0, 300, 1, 0, none, main_window()->commands, QString(), QString());
        QCOMPARE(program().shell->find.get(), find); // made once

        find->search.text = QStringLiteral("вечер");
        find->start_search(1);
        LBIEMV *view = find->result_view;
        QCOMPARE(view->count(), 2);
        view->apply_view_command(view_pictures_only);
        std::fill(view->loaded.begin(), view->loaded.end(), 0);
        view->all_loaded = 0;
        emit heartbeat().idle_step();
        QVERIFY(std::count(view->loaded.begin(), view->loaded.end(), 1) > 0);

        QToolButton *button = view->buttons[view_pictures_only - lbiemv_first_button];
        const QString hint = button->toolTip();
        QVERIFY(!hint.isEmpty());
        handle_global_key(Qt::Key_F11);
        QCOMPARE(button->toolTip(), QString());
        handle_global_key(Qt::Key_F11);
        QCOMPARE(button->toolTip(), hint);

        QWidget *shown = nullptr;
        ModalDriver<TFormSmallInfo4> driver;
        driver.when_shown([&](TFormSmallInfo4 *w) { shown = w; });
        emit view->small_info_requested(sample_event_list, 2);
        QCOMPARE(shown, program().shell->small_info.get());

        // The date condition opens the date editor, without the time and the date's name.
        ModalDriver<TFormSetDate_3> date_editor;
        date_editor.when_shown([](TFormSetDate_3 *w) {
            QVERIFY(w->EditDateName->isHidden());
            QVERIFY(w->SBn_time->isHidden());
        });
        QTest::mouseClick(find->SB_Finf_by_DATE, Qt::LeftButton);
        QVERIFY(date_editor.did_run());
        QCOMPARE(window_table[28].data(), program().list_edit->date_forms.form());
        QVERIFY(shown_messages.isEmpty());

        start.reset();
        QVERIFY(!window_table[TFormFind_3::window_number]);
    }

    // "Поиск файла в Альбоме" of the file service opens the program's search window, whose
    // chosen photo row comes back to the file service window that asked: its file is shown.
    void fileServiceSearchAnswersTheWindowThatAsked()
    {
        TForm_SE_files *service = program().file_service->window.get();
        file_service_windows().open_file_service(19, 0, file_service_search, 0, 0, QStringLiteral("Поиск"));
        QToolButton *button = service->search_page->SB_find_in_archive;
        QVERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        TFormFind_3 *find = program().shell->find.get();
        QVERIFY(find);
        QVERIFY(find->isVisible());
        QVERIFY(find->receiver);
        QVERIFY(find->receiver != main_window()->commands);

        find->search.text = row_title(sample_photo_list, 1);
        find->start_search(1);
        LBIEMV *view = find->result_view;
        QVERIFY(view->count() > 0);
        view->select_entry(0);
        find->update_select_button();
        int list = 0;
        int row = 0;
        view->current_item(list, row);
        QCOMPARE(list, sample_photo_list);
        QVERIFY(find->SB_Select->isEnabled());
        QTest::mouseClick(find->SB_Select, Qt::LeftButton);
        QVERIFY(!find->isVisible());
        QCOMPARE(normalize_path(service->marked.current_path), normalize_path(row_file_path(list, row)));
        QVERIFY(shown_messages.isEmpty());
        service->leave_file_service(false);
    }

    // The main window's slide button opens the program's slide show on the row's photos, made
    // on first use as window 9; a row without two photos gets the message instead.
    void slideShowOpensThroughTheOpener()
    {
        shell_windows().go_to_row(sample_class_list, 0);
        QVERIFY(main_window()->SB_SLIDE_SHOW->isEnabled());
        TFormSShow_v2 *shown = nullptr;
        int slides = 0;
        ModalDriver<TFormSShow_v2> driver;
        driver.when_shown([&](TFormSShow_v2 *w) {
            shown = w;
            slides = w->slide_count;
        });
        QTest::mouseClick(main_window()->SB_SLIDE_SHOW, Qt::LeftButton);
        QVERIFY(driver.did_run());
        QVERIFY(shown);
        QCOMPARE(shown, program().shell->slide_show->window());
        QCOMPARE(window_table[9].data(), static_cast<QWidget *>(shown));
        QVERIFY(slides >= 2);
        QVERIFY(shown_messages.isEmpty());

        shell_windows().start_slide_show_for_row(sample_person_list, 9999, 1, QStringLiteral("Слайд\nшоу"));
        QCOMPARE(shown_messages, QStringList{QStringLiteral("Отсутствуют источники\nдля слайд-шоу")});
    }

    // A connected photo's sound companion plays on the program's media playback; EXIF
    // information shows in the comment editor, read-only with its menu bar.
    void exifRequestsReachTheProgram()
    {
        auto fresh = std::make_unique<FakeSoundDevice>();
        FakeSoundDevice *device = fresh.get();
        install_sound_device(std::move(fresh));
        QTemporaryDir folder;
        const QString sound = folder.filePath(QStringLiteral("SND.WAV"));
        QVERIFY(write_bytes(sound, "sound"));
        QCOMPARE(installed_companion_sound_player()->play_sound_file(sound), 1);
        QCOMPARE(device->opened, QStringList{sound});
        installed_companion_sound_player()->stop_media();
        QCOMPARE(media_player_state(), 0);
        install_sound_device(nullptr);

        ImageParams params;
        params.EXIF_HasEXIFData = true;
        params.EXIF_Model = QStringLiteral("Zorkiy 5");
        ModalDriver<TFormEditComment> editor;
        QString text;
        bool read_only = false;
        editor.when_shown([&](TFormEditComment *w) {
            text = w->Memo1->toPlainText();
            read_only = !w->SB_Ok->isEnabled() && w->SB_Copy->isEnabled() && w->PanelMenu->height() > 2;
            w->reject();
        });
        show_exif_info(params);
        QVERIFY(editor.did_run());
        QVERIFY(text.contains(QStringLiteral("Zorkiy 5")));
        QVERIFY(read_only);
        QVERIFY(shown_messages.isEmpty());
    }

    // F11 switches the hints of the list widgets the main window has.
    void f11ReachesTheListWidgets()
    {
        QTest::mouseClick(main_window()->SB_list_A, Qt::LeftButton);
        const int hints = program_settings().show_hints;
        QToolButton *button = main_window()->list_widget->buttons[view_pictures_only - lbiemv_first_button];
        QToolButton *reference_button
            = main_window()->reference_widget->buttons[view_pictures_only - lbiemv_first_button];
        const QString hint = button->toolTip();
        QCOMPARE(hint, QStringLiteral("Список - изображения"));
        handle_global_key(Qt::Key_F11);
        QCOMPARE(program_settings().show_hints, 1 - hints);
        QCOMPARE(button->toolTip(), QString());
        QCOMPARE(reference_button->toolTip(), QString());
        handle_global_key(Qt::Key_F11);
        QCOMPARE(program_settings().show_hints, hints);
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(reference_button->toolTip(), hint);
    }

    // "Прочитать файл информации" in the editors' second menu asks for the file in the program's
    // open dialog and reads the chosen one.
    void readingAnotherInformationFileAsksForIt_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("a file chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void readingAnotherInformationFileAsksForIt()
    {
        QFETCH(bool, chosen);
        QTemporaryDir other;
        const QString path = QDir(other.path()).canonicalPath() + QStringLiteral("/Другой.klv");
        QCOMPARE(write_fixture_archive(path, QStringLiteral("Другой Альбом"), 2), 2);
        const QString title = main_window()->LL_title->text();
        windows->actions << choose(10) << choose(14);
        const DialogSeen seen
            = file_dialog_during([&] { main_window()->SB_EDITClick(); }, chosen ? path : QString());
        QCOMPARE(windows->shown, 2);
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, t_fajly_arhiva_klv);
        QCOMPARE(main_window()->commands->archive_read_with_dialog, chosen ? 1 : 0);
        QCOMPARE(current_archive().info_file_path == path, chosen);
        QCOMPARE(main_window()->LL_title->text(), chosen ? QStringLiteral("Другой Альбом") : title);
    }

    // The viewer strip option is the one the information file stores: written from it and read
    // back into it.
    void viewerStripOptionFollowsTheInformationFile_data()
    {
        QTest::addColumn<int>("option");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("3") << 3;
    }
    void viewerStripOptionFollowsTheInformationFile()
    {
        QFETCH(int, option);
        QTemporaryDir other;
        const QString path = other.filePath(QStringLiteral("Zelvo.klv"));
        program_settings().viewer_strip_option = option;
        QCOMPARE(write_archive_file(current_archive(), path), 1);
        program_settings().viewer_strip_option = option + 7;
        VIC2_BASE read;
        QCOMPARE(read_archive_file(read, path), 1);
        QCOMPARE(program_settings().viewer_strip_option, option);
    }

    // The dated copy proposes a name with the date and time in the program's save dialog, in the
    // dated-copy folder of the library, and is written where the user chooses.
    void datedCopyIsSavedWhereTheUserChooses_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }
    void datedCopyIsSavedWhereTheUserChooses()
    {
        QFETCH(bool, chosen);
        const QString folder = child_folder(archive_folders().library_folder, dated_copy_folder_name);
        const QString copy = folder + QStringLiteral("copy.klv");
        const QString own = current_archive().info_file_path;
        const QDateTime before = QDateTime::currentDateTime();
        const DialogSeen seen = file_dialog_during([] { save_dated_copy(); }, chosen ? copy : QString());
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, t_fajly_arhiva_klv);
        QCOMPARE(QDir(seen.folder).canonicalPath(), QDir(folder).canonicalPath());
        static const QRegularExpression stamped(QStringLiteral("^\\d{4}.\\d{2}.\\d{2}.\\d{6}\\.klv$"));
        QVERIFY2(stamped.match(seen.proposed).hasMatch(), qPrintable(seen.proposed));
        QVERIFY(seen.proposed.startsWith(QString::number(before.date().year())));
        QCOMPARE(QFileInfo::exists(copy), chosen);
        QCOMPARE(current_archive().info_file_path, own);
    }

    // Opening an editor or a viewer and closing it again without doing anything in it changes
    // nothing of the Album: the change count stays 0, so the exit asks nothing.
    void openingAndClosingAWindowCountsNoChange_data()
    {
        QTest::addColumn<int>("window");
        QTest::newRow("the list editor") << 0;
        QTest::newRow("the connection editor") << 1;
        QTest::newRow("the file service") << 2;
        QTest::newRow("the album editor") << 3;
        QTest::newRow("the graphic editor") << 4;
        QTest::newRow("the photo viewer") << 5;
    }
    void openingAndClosingAWindowCountsNoChange()
    {
        QFETCH(int, window);
        // Every photo has its small photo, as after connecting: showing one writes nothing.
        for (int row = 0; row < row_count(photo_list); ++row)
            QVERIFY(write_small_photo_from_file(row));
        VIC2_BASE &archive = current_archive();
        archive.change_count = 0;
        archive.small_photo_change_count = 0;
        const QString caption = QStringLiteral("Редактор");
        QWidget *opened = nullptr;
        switch (window) {
        case 0:
            list_edit_windows().open_list_editor_current(caption);
            opened = program().list_edit->list_editor.get();
            break;
        case 1:
            connect_windows().open_connection_editor_at(0, 0, caption);
            opened = program().connect_part->editor.get();
            break;
        case 2:
            file_service_windows().open_file_service_at(19, 0, 0, caption);
            opened = program().file_service->window.get();
            break;
        case 3: {
            // No album is chosen: the name of a new one is asked, and not given.
            ModalDriver<TFormEditString> album_name;
            album_name.when_shown([](TFormEditString *w) { w->reject(); });
            album_windows().open_album_editor_for_row(19, 0, caption);
            opened = program().albums->editor();
            break;
        }
        case 4:
            graphic_editor_windows().ge_open(1, 1, row_main_photo(19, 0), 1, caption);
            opened = program().graphic_editor->editor.get();
            break;
        default: {
            windows->actions << choose(photo_list);
            main_window()->SB_all_photoClick();
            TFormVP_24 *viewer = program().shell->viewer.get();
            for (int step = 0; step < 3; ++step)
                viewer->go_to_item(1);
            opened = viewer;
            break;
        }
        }
        QVERIFY(opened && opened->isVisible());
        if (window == 5)
            program().shell->viewer->close_viewer();
        else
            opened->close();
        QVERIFY(!opened->isVisible());
        QCOMPARE(archive.change_count, 0);
        QCOMPARE(archive.small_photo_change_count, 0);
    }

    // «СОЗДАТЬ НОВЫЙ АЛЬБОМ» in the list editor: the erased archive stays a new Album until the
    // user gives it something of its own. Closing the editor leaves it untitled, the main window
    // shows the emptied Album at once (no title, nothing in the strip, in the centre no start-up
    // picture of the erased Album, which went to the trash with it), the exit offers it as the
    // empty Album, and the next start asks the new Album's title and standard rows and writes
    // them; while it asks, the window shows nothing of the erased Album, as for a new Album. A
    // row the user adds after the erase makes it an Album as any other: it gets its title row as
    // the editor closes, and the next start reads it unasked. Leaving the file service after the
    // erase leaves the new Album as it was, too.
    void erasedAlbumStaysNewUntilTheNextStart_data()
    {
        QTest::addColumn<bool>("own_row");
        QTest::addColumn<bool>("file_service");
        QTest::newRow("closed as erased") << false << false;
        QTest::newRow("the file service left after the erase") << false << true;
        QTest::newRow("a row of the user's own") << true << false;
    }
    void erasedAlbumStaysNewUntilTheNextStart()
    {
        QFETCH(bool, own_row);
        QFETCH(bool, file_service);
        program_settings().backups_enabled = 1; // the backup before the erase is written
        const QString info_file = current_archive().info_file_path;
        const QString old_name = current_archive().name;
        // The Album's start-up picture, which the centre shows for an Album without photos.
        const QString startup_picture = as_folder_text(archive_folders().library_folder) + QStringLiteral("Zelvo.jpg");
        QVERIFY(QFileInfo::exists(startup_picture));
        const QDir trash(QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Trash/files"));
        const QStringList picture_names{QStringLiteral("Zelvo*.jpg")};
        const qsizetype trashed_before = trash.entryList(picture_names, QDir::Files).size();
        // The strip shows the Album's photos.
        for (int tick = 0; tick < 3 * 12; ++tick)
            heartbeat_tick();
        QVERIFY(main_window()->II_mosaic[0]->is_shown());
        QVERIFY(main_window()->mosaic->shown_row(0) >= 0);

        TFormListEditor_v3 *editor = program().list_edit->list_editor.get();
        list_edit_windows().open_list_editor_current(QStringLiteral("Редактор"));
        QVERIFY(editor->isVisible());
        editor->MenuService->actions().at(0)->trigger(); // «Формирование нового Альбома»
        ListEditorNewArchivePage *page = editor->service_page->new_archive_page;
        page->CheckBox1->click();
        page->SpeedButton37->click(); // every question is answered «Да»
        QVERIFY(archive_is_empty());
        const QString person = QStringLiteral("Новая ученица");
        if (own_row) {
            current_archive().add_row(person_list, person, person_list, 1);
            mark_archive_changed();
        }
        editor->close();
        if (file_service) {
            TForm_SE_files *window = program().file_service->window.get();
            file_service_windows().open_file_service_at(title_list, 0, 0, QStringLiteral("Редактор"));
            QVERIFY(window->isVisible());
            QTest::keyClick(window, Qt::Key_Escape);
            QVERIFY(!window->isVisible());
        }

        QVERIFY(main_window()->isVisible());
        QCOMPARE(row_count(title_list), own_row ? 1 : 0);
        QCOMPARE(archive_is_empty(), !own_row);
        const QString kind_title = album_kind_title(current_album_kind);
        QVERIFY(kind_title != old_name); // the window no longer names the erased Album
        QCOMPARE(main_window()->LL_title->text(), own_row ? kind_title : QString());
        QCOMPARE(main_window()->windowTitle(), kind_title);
        for (int slot = 0; slot < mosaic_slot_count; ++slot) {
            QVERIFY2(!main_window()->II_mosaic[slot]->is_shown(), qPrintable(QString::number(slot)));
            QCOMPARE(main_window()->mosaic->shown_row(slot), -1);
        }
        QCOMPARE(main_window()->home_picture_shown, 0);
        QVERIFY(main_window()->IEV_main->isHidden());
        QVERIFY(!QFileInfo::exists(startup_picture));
        QCOMPARE(trash.entryList(picture_names, QDir::Files).size(), trashed_before + 1);

        shown_messages.clear();
        QCOMPARE(main_window()->exit_sequence->run_exit_sequence(), 1); // every answer «Да»
        QStringList asked{QStringLiteral("Данные были изменены и не записаны!\nЗаписать Альбом ?")};
        if (!own_row)
            asked << QStringLiteral("В базе данных отсутствует какая-либо информация.\nЗаписывать нечего.");
        asked << QStringLiteral("Завершаем работу программы ?");
        QCOMPARE(shown_messages, asked);
        VIC2_BASE written;
        QVERIFY(read_archive_file(written, info_file));
        QCOMPARE(written.list_size(title_list), own_row ? 1 : 0);
        QCOMPARE(written.list_size(person_list), own_row ? 1 : 0);
        QCOMPARE(written.list_size(photo_list), 0);

        // The next start.
        start->program.reset();
        reset_program_state();
        windows->actions.clear();
        windows->shown = 0;
        // A new Album's questions: the title of kind 1, then the school's set for one class. While
        // the title is asked, the window behind the question is looked at.
        struct SeenAtTheTitle
        {
            bool asked = false;
            QString title;
            int home_picture = -1;
            bool centre_picture = true;
        } seen;
        windows->actions << [this, &seen](QDialog *menu) {
            seen.asked = true;
            seen.title = main_window()->LL_title->text();
            seen.home_picture = main_window()->home_picture_shown;
            seen.centre_picture = main_window()->IEV_main->isVisible();
            choose(1)(menu);
        } << choose(1);
        start->program = build_program({QStringLiteral("kelvara"), start->root});
        record_messages();
        heartbeat().main_timer_enabled = 1;
        for (int tick = 1; tick <= 23; ++tick)
            heartbeat_tick();
        QVERIFY(main_window()->isVisible());
        QCOMPARE(program().start->start_archive.archive_loaded, 1);
        QCOMPARE(windows->shown, own_row ? 0 : 2);
        QCOMPARE(seen.asked, !own_row);
        if (seen.asked) {
            // The title question shows over an empty window: no title, no picture of the erased
            // Album in the centre.
            QCOMPARE(seen.title, QString());
            QCOMPARE(seen.home_picture, 0);
            QVERIFY(!seen.centre_picture);
        }
        QCOMPARE(main_window()->home_picture_shown, 0);
        QVERIFY(shown_messages.isEmpty());
        QCOMPARE(row_count(title_list), 1);
        if (own_row) {
            QCOMPARE(row_title(title_list, 0), kind_title);
            QCOMPARE(row_title(person_list, 0), person);
            QCOMPARE(row_count(group_list), 0);
        } else {
            QCOMPARE(row_title(title_list, 0), album_kind_title(1));
            QCOMPARE(main_window()->LL_title->text(), album_kind_title(1));
            QVERIFY(row_count(group_list) > 0); // the standard rows
        }
        // Written as it stands: an exit without changes asks nothing about it.
        QCOMPARE(archive_change_count(), 0);
        VIC2_BASE read_again;
        QVERIFY(read_archive_file(read_again, info_file));
        QCOMPARE(read_again.list_size(title_list), 1);
        QCOMPARE(read_again.list_size(group_list), row_count(group_list));
    }
};

// A screen of 1280 by 1024 pixels, as the main window's tests use.
int main(int argc, char *argv[])
{
    TestComposition test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_composition.moc"
