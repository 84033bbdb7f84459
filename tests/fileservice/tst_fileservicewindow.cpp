#include <QLayout>
#include <QtTest>

#include <algorithm>

#include <QFontMetricsF>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "app/program.h"
#include "blankbuttons.h"
#include "editing/referencepanel/referencetab.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/copypage/copypage.h"
#include "fileservice/fileservicereferencespage.h"
#include "fileservice/fileservicesearchpage.h"
#include "fileservice/fileserviceservicepage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/filestrippanel.h"
#include "fileservice/listspage/listspage.h"
#include "fileservice/servicepages/accesscodepage.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "model/textutils.h"
#include "services/drivefolderboxes.h"
#include "services/heartbeatstate.h"
#include "services/waitpleasewindow.h"
#include "servicewindowstart.h"
#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "startfixture.h"
#include "storage/archivepaths.h"
#include "testpictures.h"
#include "texts/catalogue_texts.h"
#include "windowqueue.h"
#include "windowshots.h"

// The file service window on the program as build_program makes it over a copy of the sample
// Album: opened from the main window's editors menu, its modes and top bar, the files tab with
// its folders and strip, the drive poll of the heartbeat over a made-up mount table, and the
// long listing under the wait window.
class TestFileServiceWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceWindowStart> start;
    std::unique_ptr<WindowQueue> windows;

    TFormMain_v3 *main_window() const { return start->main_window(); }
    TForm_SE_files *service() const { return start->service(); }

    // The window opened as the editors menu's line with the id opens it.
    void open_from_editors_menu(int id)
    {
        windows->actions << choose(id);
        main_window()->SB_EDITClick();
        QCOMPARE(windows->shown, 1);
        windows->shown = 0;
    }

    // A folder of the Album with the files, shown in the files tab.
    QString folder_with_files(const QString &name, int count)
    {
        const QString folder = start->root + name + QLatin1Char('/');
        if (!make_files(folder, QStringLiteral("img"), QStringLiteral("jpg"), count))
            return QString();
        return folder;
    }

    // The strip's lines that their columns cut: the text, laid out in fractions of a pixel, wider
    // than its line less the margins the view keeps beside it.
    QStringList cut_strip_lines() const
    {
        const LbiemvListBox *lines = service()->file_strip->list_box;
        const int margins
            = 2 * (lines->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lines) + 1);
        const QFontMetricsF metrics(lines->font());
        QStringList cut;
        for (int i = 0; i < lines->count(); ++i)
            if (metrics.horizontalAdvance(lines->item(i).text())
                > lines->visualItemRect(lines->item(i)).width() - margins)
                cut << lines->item(i).text();
        return cut;
    }

    QStringList visible_mode_buttons() const
    {
        QStringList names;
        for (QToolButton *button : service()->mode_buttons)
            if (button->isVisible() && button->isEnabled() && !button->text().isEmpty())
                names << button->objectName();
        return names;
    }

private slots:
    void initTestCase() { windows = std::make_unique<WindowQueue>(); }

    void init()
    {
        start = std::make_unique<ServiceWindowStart>();
        QVERIFY(start->started());
        windows->actions.clear();
        windows->shown = 0;
        shown_messages.clear();
    }

    void cleanup() { start.reset(); }

    // "Подключение файлов, установка ссылок": the connect mode under the reduced bar of the
    // search, connect and references buttons; the heartbeat slows down and the mosaic pauses
    // while the window is open; Esc leaves it with the archive's check and the main window
    // comes back refreshed.
    void connectLineOpensTheConnectMode()
    {
        open_from_editors_menu(4);
        TForm_SE_files *window = service();
        QVERIFY(window->isVisible());
        QVERIFY(main_window()->isHidden());
        QCOMPARE(window->state.file_service_mode, file_service_connect);
        QCOMPARE(visible_mode_buttons(), (QStringList{"SB_path", "SB_add", "SB_ref"}));
        QVERIFY(window->SB_add->isChecked());
        QVERIFY(window->SB_total->isEnabled());
        QCOMPARE(window->SB_total->width(), 192);
        QCOMPARE(window->Panel_BKG_SE_files->layout()->itemAt(0)->widget(),
                 static_cast<QWidget *>(window->connect_page));
        // The file strip moved into the connect page with the file list.
        QVERIFY(window->connect_page->isAncestorOf(window->Panel_FILES_IN_PATH));
        QCOMPARE(timer_mode, 3);
        QCOMPARE(heartbeat().mosaic_enabled, 0);
        QCOMPARE(timer_busy, 1);
        QVERIFY(window->window_open);

        // The heartbeat's idle turn finds the window open.
        heartbeat_idle_work();
        QCOMPARE(polling_window_open, 1);

        current_archive().lists[19].rows.clear(); // the check brings the title row back
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QVERIFY(!window->window_open);
        QCOMPARE(timer_mode, 2);
        QCOMPARE(heartbeat().mosaic_enabled, 1);
        QVERIFY(main_window()->isVisible());
        QCOMPARE(row_count(19), 1);
    }

    // Each caller's arguments give their mode and top bar.
    void callersOpenTheirModes_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("mode_shown");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("main editor") << 19 << 0 << 0 << 0 << int(file_service_lists)
                                     << QStringList{"SB_List", "SB_path", "SB_add", "SB_ref", "SE_service"};
        QTest::newRow("lists") << 19 << 0 << 1 << 0 << int(file_service_lists) << QStringList{};
        QTest::newRow("copying") << 19 << 1 << -100 << 0 << int(file_service_service)
                                 << QStringList{"SB_path", "SE_service"};
        QTest::newRow("connecting") << 19 << 2 << 3 << 0 << int(file_service_connect)
                                    << QStringList{"SB_path", "SB_add", "SB_ref"};
        QTest::newRow("references") << 19 << 3 << 4 << 0 << int(file_service_references)
                                    << QStringList{"SB_path", "SB_ref"};
        QTest::newRow("decoding") << 19 << -1 << 5 << 100 << int(file_service_service) << QStringList{};
        QTest::newRow("a photo row") << 1 << 0 << 1 << 0 << int(file_service_references) << QStringList{};
    }
    void callersOpenTheirModes()
    {
        QFETCH(int, list);
        QFETCH(int, mode);
        QFETCH(int, page);
        QFETCH(int, flag);
        QFETCH(int, mode_shown);
        QFETCH(QStringList, buttons);
        service()->open_file_service(list, 0, mode, page, flag);
        QCOMPARE(service()->state.file_service_mode, mode_shown);
        QCOMPARE(visible_mode_buttons(), buttons);
        QVERIFY(service()->state.content_shown);
        QVERIFY(service()->Panel_BKG_SE_files->isVisible());
        FileServiceServicePage *page_widget = service()->service_page;
        if (page == -100) {
            // The copy page ends it: no mode switch runs after it.
            QCOMPARE(page_widget->PageControlService->currentWidget(), page_widget->TS_serv_copy);
            QVERIFY(service()->copy_page->PP_bkg_to_copy_from->isAncestorOf(service()->Panel_FILES_IN_PATH));
            QVERIFY(service()->state.copy_page_shown);
        }
        if (flag == 100) {
            QCOMPARE(page_widget->PageControlService->currentWidget(), page_widget->TS_old_service1);
            QCOMPARE(page_widget->PageControlServiceFiles->currentWidget(), page_widget->TS_Code);
            QVERIFY(service()->code_page->PanelSetCOde->isVisible());
        }
        if (list == 1) {
            // The row's file is the current file, selected in its folder.
            const QString path = row_file_path(1, 0);
            QCOMPARE(service()->state.current_file_path, path);
            QCOMPARE(normalize_path(service()->marked.current_path), normalize_path(path));
        }
    }

    // The first opening runs the lists mode once, then its own; the mode, the current folder and
    // the histories stay for the next opening.
    void stateSurvivesBetweenOpenings()
    {
        TForm_SE_files *window = service();
        QVERIFY(window->first_open);
        window->open_file_service(19, 0, 2, 3, 0);
        QVERIFY(!window->first_open);
        const QString folder = folder_with_files(QStringLiteral("Новые"), 3);
        QVERIFY(!folder.isEmpty());
        window->set_file_service_mode(file_service_search);
        QCOMPARE(window->go_to_folder(folder), 1);
        window->leave_file_service(true);
        window->open_file_service(19, 0, -1, 0, 0);
        QCOMPARE(window->state.file_service_mode, file_service_search);
        QCOMPARE(window->current_folder, folder);
        QVERIFY(window->view_history.find(folder) >= 0);
        QCOMPARE(window->file_lists[sef_folder_list].count, 3);
    }

    // A folder inside the library folder is refused and the Album folder becomes current.
    void libraryFolderIsRefused()
    {
        service()->open_file_service(19, 0, 1, 0, 0);
        const QString inside = archive_folders().library_folder + QStringLiteral("_SPH_/");
        QVERIFY(QDir().mkpath(inside));
        shown_messages.clear();
        service()->DLB_find_path->set_directory(inside);
        QCOMPARE(shown_messages,
                 QStringList{t_fajly_dlya_podklyucheniya_ne_mogut_raspolagatsya_vnutri_sluzhebnoj});
        QCOMPARE(normalize_path(service()->current_folder), normalize_path(as_folder_text(start->root)));
        QCOMPARE(normalize_path(service()->DLB_find_path->directory()),
                 normalize_path(as_folder_text(start->root)));
    }

    // The strip's caption and the delete button follow the marks.
    void stripCaptionAndDeleteButtonFollowTheMarks()
    {
        const QString folder = folder_with_files(QStringLiteral("Десять"), 10);
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, 1, 0, 0);
        QCOMPARE(window->go_to_folder(folder), 1);
        LBIEMV *strip = window->file_strip;
        QCOMPARE(strip->count(), 10);

        // The third of ten clicked alone.
        LbiemvListBox *lines = strip->list_box;
        const QRect third = lines->visualItemRect(lines->item(2));
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(strip->caption_label->text(), QStringLiteral("  Строка [3] из [10]"));
        QCOMPARE(window->marked.count, 1);
        QCOMPARE(window->Panel_FILES_IN_PATH->SB_delete_selcted_files->text(),
                 QStringLiteral("Удалить файл\nimg3.jpg"));
        QVERIFY(window->Panel_FILES_IN_PATH->SB_delete_selcted_files->isEnabled());

        // Every file marked.
        window->SBF_select_allClick();
        QCOMPARE(strip->caption_label->text(), QStringLiteral("  Отмечено [10] из [10]"));
        QCOMPARE(window->Panel_FILES_IN_PATH->SB_delete_selcted_files->text(),
                 QStringLiteral("Удалить отмеченные\nфайлы (10 файлов)"));
    }

    // The delete button's caption by the number of marked files.
    void deleteCaptionByCount_data()
    {
        QTest::addColumn<int>("marked");
        QTest::addColumn<QString>("caption");
        QTest::newRow("three") << 3 << QStringLiteral("Удалить отмеченные\nфайлы (3 файла)");
        QTest::newRow("five") << 5 << QStringLiteral("Удалить отмеченные\nфайлы (5 файлов)");
    }
    void deleteCaptionByCount()
    {
        QFETCH(int, marked);
        QFETCH(QString, caption);
        const QString folder = folder_with_files(QStringLiteral("Пять"), 6);
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, 1, 0, 0);
        QCOMPARE(window->go_to_folder(folder), 1);
        for (int i = 0; i < marked; ++i)
            window->file_strip->add_mark(i);
        window->strip_click();
        QCOMPARE(window->Panel_FILES_IN_PATH->SB_delete_selcted_files->text(), caption);
    }

    // With nothing marked the delete button is empty and disabled, and its width rule does not
    // divide by its empty text: it takes the go-to-folder button's half.
    void nothingMarkedLeavesTheDeleteButtonEmpty()
    {
        const QString folder = folder_with_files(QStringLiteral("Пусто"), 0);
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, 1, 0, 0);
        QCOMPARE(window->go_to_folder(folder), 1);
        QCOMPARE(window->marked.count, 0);
        QToolButton *remove = window->Panel_FILES_IN_PATH->SB_delete_selcted_files;
        QVERIFY(remove->text().isEmpty());
        QVERIFY(!remove->isEnabled());
        QCOMPARE(remove->width(), window->Panel_FILES_IN_PATH->SB_go_to_folder->width());
        QCOMPARE(window->file_strip->caption_label->text(), QStringLiteral("  Отмечено [0] из [0]"));
    }

    // A 1024-pixel window gives the copy page's and the connect page's right panels their share.
    void layoutAt96Dpi()
    {
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, 1, 0, 0);
        window->resize(1024, 768);
        QCOMPARE(window->width(), 1024);
        QCOMPARE(window->copy_page->Panel_Copy_Right->width(), 588);
        QCOMPARE(window->connect_page->Panel_ADD_right->width(), 523);
        QCOMPARE(window->references_page->Panel_Right_BKG_REF->width(), 588);
        QCOMPARE(window->references_page->Panel_REF_ADD->height(), 339);
        QCOMPARE(window->lists_page->Panel12->width(), 325);
        // The folder column ends 9 pixels right of the last folder button.
        FileServiceSearchPage *page = window->search_page;
        QCOMPARE(page->PanelFIND_PATH->width(),
                 page->Panel17->x() + page->SB_FOLDER_My_Photo->geometry().right() + 9);
        QCOMPARE(page->SB_FOLDER_Archive->width(), 120);
    }

    // The drive lines and buttons over a made-up mount table, and the buttons' widths.
    void drivesOfTheMountTable()
    {
        start->mounts.add(QStringLiteral("/home"), QStringLiteral("ext4"), QStringLiteral("/dev/sda2"));
        start->mounts.add(QStringLiteral("/media/anna/CARD"), QStringLiteral("vfat"),
                          QStringLiteral("/dev/sdc1"));
        start->mounts.add(QStringLiteral("/media/cdrom0"), QStringLiteral("iso9660"),
                          QStringLiteral("/dev/sr0"));
        start->probe.answers[QStringLiteral("/media/anna/CARD/")] = DriveProbe::ready;
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, 1, 0, 0);
        heartbeat_idle_work(); // the probe started
        heartbeat_idle_work(); // its answer lists the card
        QCOMPARE(window->drives.lines,
                 (QStringList{"/   [HD]", "/home/   [HD]", "-", "/media/cdrom0/    [CD/DVD]", "-",
                              "/media/anna/CARD/    [FLASH]", "-"}));
        FileServiceSearchPage *page = window->search_page;
        QCOMPARE(page->drive_buttons[0]->text(), QStringLiteral("/"));
        QCOMPARE(page->drive_buttons[1]->text(), QStringLiteral("home"));
        QVERIFY(page->drive_buttons[2]->isHidden());
        QCOMPARE(page->drive_buttons[3]->text(), QStringLiteral("cdrom0"));
        QCOMPARE(page->drive_buttons[5]->text(), QStringLiteral("CARD"));
        QCOMPARE(page->drive_buttons[0]->width(), 70);
        QCOMPARE(shown_messages, QStringList());
    }

    // A probe that never answers: every tick returns at once; after 11 seconds the message shows
    // once and removable volumes are listed unprobed for the rest of the run.
    void probeThatNeverAnswers()
    {
        start->mounts.add(QStringLiteral("/media/anna/STUCK"), QStringLiteral("vfat"),
                          QStringLiteral("/dev/sdd1"));
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, 1, 0, 0);
        shown_messages.clear();
        for (int tick = 0; tick < 50; ++tick) {
            start->clock.now += 200; // ten seconds of ticks
            heartbeat_idle_work();
        }
        QCOMPARE(start->probe.started, QStringList{"/media/anna/STUCK/"});
        QVERIFY(!window->drives.lines.join(QLatin1Char(' ')).contains(QStringLiteral("STUCK")));
        QCOMPARE(shown_messages, QStringList());
        start->clock.now += 1000;
        heartbeat_idle_work();
        QCOMPARE(shown_messages, QStringList{t_slishkom_dolgij_opros_vneshnih_diskov_rezhim_otklyuchen});
        QVERIFY(window->drives.lines.contains(QStringLiteral("/media/anna/STUCK/    [FLASH]")));
        QVERIFY(!window->drives.probing_on);

        // A new card later is listed without a probe, and no message comes again.
        start->mounts.add(QStringLiteral("/media/anna/NEW"), QStringLiteral("vfat"),
                          QStringLiteral("/dev/sde1"));
        start->clock.now += 60000;
        heartbeat_idle_work();
        QVERIFY(window->drives.lines.contains(QStringLiteral("/media/anna/NEW/    [FLASH]")));
        QCOMPARE(start->probe.started.size(), 1);
        QCOMPARE(shown_messages.size(), 1);
    }

    // A folder of many files is listed in steps under the wait window; Esc in the middle breaks
    // the listing off and leaves the list empty and not filled, so that the next press lists
    // the folder anew.
    void escBreaksOffALongListing()
    {
        const QString folder = folder_with_files(QStringLiteral("Много"), 4000);
        QVERIFY(!folder.isEmpty());
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, 1, 0, 0);
        QVERIFY(installed_wait_window());
        int escapes = 0;
        QTimer presser;
        presser.setInterval(1);
        connect(&presser, &QTimer::timeout, this, [&] {
            if (installed_wait_window()->shown && escapes == 0) {
                ++escapes;
                QTest::keyClick(window, Qt::Key_Escape);
            }
        });
        presser.start();
        window->DLB_find_path->set_directory(folder);
        presser.stop();
        QCOMPARE(escapes, 1);
        QVERIFY(window->isVisible()); // Esc went to the listing, not to the window
        const SEF &files = window->file_lists[sef_folder_list];
        QCOMPARE(files.filled, 0);
        QCOMPARE(files.count, 0);
        QCOMPARE(window->file_strip->count(), 0);
        QVERIFY(!window->listing_running);

        // Listed again, whole, when asked.
        QCOMPARE(window->fill_file_list(strip_folder_files), 4000);
        QCOMPARE(window->file_lists[sef_folder_list].filled, 1);
        QCOMPARE(window->file_strip->count(), 4000);
    }

    // The files of the folder and all its sub-folders; the second press reads no disk.
    void subfolderFilesAreReadOnce()
    {
        const QString folder = folder_with_files(QStringLiteral("Дерево"), 2);
        QVERIFY(make_files(folder + QStringLiteral("Ветка/"), QStringLiteral("v"), QStringLiteral("avi"), 3));
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, 1, 0, 0);
        QCOMPARE(window->go_to_folder(folder), 1);
        QCOMPARE(window->subfolder_paths.size(), 1);
        QVERIFY(window->Panel_FILES_IN_PATH->SB_files_in_sub_path->isEnabled());
        QCOMPARE(window->fill_file_list(strip_tree_files), 5);
        QVERIFY(make_files(folder + QStringLiteral("Ветка/"), QStringLiteral("w"), QStringLiteral("avi"), 1));
        QCOMPARE(window->fill_file_list(strip_folder_files), 2);
        QCOMPARE(window->fill_file_list(strip_tree_files), 5); // not read again
        window->filter_file_list(4);
        QCOMPARE(window->file_strip->count(), 3);
        window->filter_file_list(3);
        QCOMPARE(window->file_strip->count(), 2);
        window->filter_file_list(77);
        QCOMPARE(window->file_strip->count(), 5);
    }

    // Search results: a set of one row behaves as one row; a larger set fills the strip, the
    // shown and filtered lists hold the found files, and the folder tree hides.
    void searchResults()
    {
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, 1, 0, 0);
        LIST_BOX one;
        one.add(1, 2);
        window->take_search_result(2, 0, 0, one);
        QCOMPARE(normalize_path(window->marked.current_path), normalize_path(row_file_path(1, 2)));
        QCOMPARE(window->content_kind, int(strip_folder_files));

        LIST_BOX found;
        for (int row = 0; row < 4; ++row)
            found.add(1, row);
        window->take_search_result(2, 0, 0, found);
        QCOMPARE(window->content_kind, int(strip_search_results));
        QCOMPARE(window->path_kind, path_kind_search_results);
        QVERIFY(window->DLB_find_path->isHidden());
        QCOMPARE(window->file_strip->count(), 4);
        QCOMPARE(window->file_strip->line_text(0), QStringLiteral(" [+]") + row_title(1, 0));
        QCOMPARE(window->file_lists[sef_shown_list].count, 4);
        QCOMPARE(window->search_page->Label_Path->text(), t_rezultat_poiska);
        // The filter works on the found files, not on the folder shown before.
        window->filter_file_list(2);
        QCOMPARE(window->file_strip->count(), 0);
        window->filter_file_list(1);
        QCOMPARE(window->file_strip->count(), 4);

        window->take_search_result(2, 0, 0, LIST_BOX());
        QCOMPARE(window->file_strip->count(), 0);
        QCOMPARE(window->file_strip->caption_label->text(), QStringLiteral("  Отмечено [0] из [0]"));
    }

    // No button of the connect page or of the reference tab is an empty box, nor a bevel around
    // a hidden one, whatever the strip has marked: a new photo, a connected one, two of them, a
    // new and a connected one, or nothing. The bar above shows only the modes offered.
    void noBlankButtons_data()
    {
        QTest::addColumn<int>("variant"); // of the top bar: 3 the connect mode, 4 the references
        QTest::addColumn<QString>("folder"); // of the Album; "Фото" holds its connected photos
        QTest::addColumn<int>("new_photos"); // written into it
        QTest::addColumn<QList<int>>("lines"); // clicked, the later ones with Ctrl; -1 new1.jpg
        for (const int variant : {3, 4}) {
            const char *page = variant == 3 ? "connect" : "references";
            QTest::addRow("%s, a new photo", page)
                << variant << QStringLiteral("Новые") << 2 << QList<int>{0};
            QTest::addRow("%s, a connected photo", page)
                << variant << QStringLiteral("Фото") << 0 << QList<int>{0};
            QTest::addRow("%s, two connected photos", page)
                << variant << QStringLiteral("Фото") << 0 << QList<int>{0, 1};
            QTest::addRow("%s, a connected and a new photo", page)
                << variant << QStringLiteral("Фото") << 1 << QList<int>{0, -1};
            QTest::addRow("%s, nothing marked", page)
                << variant << QStringLiteral("Пусто") << 0 << QList<int>{};
        }
    }
    void noBlankButtons()
    {
        QFETCH(int, variant);
        QFETCH(QString, folder);
        QFETCH(int, new_photos);
        QFETCH(QList<int>, lines);
        const QString path = start->root + folder + QLatin1Char('/');
        QVERIFY(QDir().mkpath(path));
        for (int i = 1; i <= new_photos; ++i)
            QVERIFY(write_qt_jpeg(pattern_picture(320, 240), path + QStringLiteral("new%1.jpg").arg(i)));
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, variant - 1, variant, 0);
        window->resize(1024, 768);
        QVERIFY(window->go_to_folder(path) > 0);
        const int new_line = window->file_strip->find_path(path + QStringLiteral("new1.jpg"), 0);
        for (int i = 0; i < lines.size(); ++i)
            start->click_strip_line(lines[i] < 0 ? new_line : lines[i],
                                    i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        QCOMPARE(window->marked.count, lines.size());
        save_shot(window, QStringLiteral("file-service-") + QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(blank_buttons(window).join(QStringLiteral(", ")), QString());
    }

    // The first opening, from the editors menu, of an Album that connected nothing yet lists the
    // Album folder, which holds no media: no file is marked, and no button is an empty box there.
    void noBlankButtonsAtTheFirstOpening()
    {
        // An Album with no photo or video connected yet: the first opening lists its folder.
        for (const int list : {photo_list, video_list})
            current_archive().lists[size_t(list)].rows.clear();
        open_from_editors_menu(4);
        TForm_SE_files *window = service();
        QVERIFY(window->isVisible());
        QCOMPARE(window->current_folder, start->root);
        QCOMPARE(window->marked.count, 0);
        save_shot(window, QStringLiteral("file-service-first-opening"));
        QCOMPARE(blank_buttons(window).join(QStringLiteral(", ")), QString());
        // A file marked gives the button under the strip its folder, and the button shows.
        QVERIFY(window->go_to_folder(start->root + QStringLiteral("Фото/")) > 0);
        start->click_strip_line(0);
        QToolButton *go_to = window->Panel_FILES_IN_PATH->SB_go_to_folder;
        QVERIFY(go_to->isVisible());
        QVERIFY2(go_to->text().contains(QStringLiteral("[Фото]")), qPrintable(go_to->text()));
    }

    // The strip's lines are whole at every opening of the window: connected photos named by a
    // camera, listed by their titles after "[+]", are not cut to «[+]20210911_1015…» once the
    // window is opened again, when the strip measures its lines anew.
    void theStripsLinesAreWholeAtEveryOpening()
    {
        const QString folder = start->root + QStringLiteral("Новые/");
        QVERIFY(QDir().mkpath(folder));
        for (int i = 10; i < 22; ++i)
            QVERIFY(write_qt_jpeg(pattern_picture(32, 24),
                                  folder + QStringLiteral("20210911_1015%1.jpg").arg(i)));
        TForm_SE_files *window = service();
        open_from_editors_menu(4);
        QVERIFY(window->go_to_folder(folder) > 0);
        start->click_strip_line(0);
        QTest::mouseClick(window->connect_page->SB_ADD_all, Qt::LeftButton);
        QCOMPARE(window->file_strip->list_box->item(0).text().trimmed(),
                 QStringLiteral("[+]20210911_101510"));
        for (int opening = 1; opening <= 3; ++opening) {
            if (opening > 1) {
                QTest::keyClick(window, Qt::Key_Escape);
                QVERIFY(!window->isVisible());
                open_from_editors_menu(4);
            }
            QCOMPARE(window->file_strip->count(), 12);
            QTRY_COMPARE(cut_strip_lines().join(QStringLiteral(", ")), QString());
        }
    }

    // The reference tab's captions read whole at the size the window opens in: each line of each
    // button fits the button, and the action buttons show every word of their captions. So on
    // the first opening, on the next and after another mode was shown; the new-row button reads
    // the reference panel's one caption each time.
    void theReferenceTabsCaptionsReadWhole_data()
    {
        QTest::addColumn<int>("openings");
        QTest::addColumn<bool>("another_mode"); // shown between, with its button
        QTest::newRow("first opening") << 1 << false;
        QTest::newRow("second opening") << 2 << false;
        QTest::newRow("back from the connect mode") << 1 << true;
    }
    void theReferenceTabsCaptionsReadWhole()
    {
        QFETCH(int, openings);
        QFETCH(bool, another_mode);
        TForm_SE_files *window = service();
        for (int opening = 1; opening <= openings; ++opening) {
            if (opening > 1)
                QTest::keyClick(window, Qt::Key_Escape);
            window->open_file_service(19, 0, file_service_references, 4, 0);
        }
        if (another_mode) {
            QTest::mouseClick(window->SB_add, Qt::LeftButton);
            QTest::mouseClick(window->SB_ref, Qt::LeftButton);
        }
        QCOMPARE(window->size(), QSize(1024, 768)); // the size it opens in
        ReferenceTab *tab = window->reference_tab;
        QTRY_VERIFY(tab->isVisible());
        QTest::qWait(50); // the layout after the tab's resize
        QStringList cut;
        for (QToolButton *button : tab->findChildren<QToolButton *>()) {
            if (!button->isVisibleTo(window))
                continue;
            const int room = button->width()
                - 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            const QFontMetricsF metrics(button->font());
            for (const QString &line : button->text().split(QLatin1Char('\n')))
                if (metrics.horizontalAdvance(line) > room)
                    cut << button->objectName() + QStringLiteral(": ") + line;
        }
        QCOMPARE(cut.join(QStringLiteral(", ")), QString());
        const auto words = [](const QString &caption) { return caption.simplified(); };
        QCOMPARE(words(tab->SB_create_pos_ref->text()), words(t_sozdat_spisok_dostupnyh_ssylok_2));
        QCOMPARE(words(tab->SB_add_to_pos_ref->text()),
                 words(t_dobavit_otmechennye_v_spisok_dostupnyh_ssylok));
        QCOMPARE(words(tab->SB_clear_poss_ref->text()), words(t_steret_spisok_dostupnyh_ssylok_3));
        QCOMPARE(words(tab->SB_add_line_to_poss_ref->text()),
                 words(t_dobavit_stroku_v_spisok_dostupnyh_ssylok));
        QCOMPARE(tab->SB_create_line->text(), t_sozdat_stroku_2);
    }

    // The current photo's picture on the connect page and on the reference tab fills its view
    // (no more than twice its size) at the first opening as at the next, opened from the
    // editors menu: its view takes its place in the page before the picture is fitted to it.
    void thePreviewFillsItsViewAtEveryOpening_data()
    {
        QTest::addColumn<int>("menu_line");
        QTest::addColumn<int>("openings");
        QTest::newRow("connect page, first opening") << 4 << 1;
        QTest::newRow("connect page, second opening") << 4 << 2;
        QTest::newRow("reference tab, first opening") << 5 << 1;
        QTest::newRow("reference tab, second opening") << 5 << 2;
    }
    void thePreviewFillsItsViewAtEveryOpening()
    {
        QFETCH(int, menu_line);
        QFETCH(int, openings);
        TForm_SE_files *window = service();
        for (int opening = 1; opening <= openings; ++opening) {
            if (opening > 1) {
                QTest::keyClick(window, Qt::Key_Escape);
                QVERIFY(!window->isVisible());
            }
            open_from_editors_menu(menu_line);
        }
        ImageView *view = window->connect_page->IEV_ADD;
        QTRY_VERIFY(view->isVisible());
        QVERIFY(!view->is_empty());
        const QSizeF picture = view->image().size();
        // The view takes the whole of its panel.
        QCOMPARE(view->size(), view->parentWidget()->contentsRect().size());
        const double fitted = std::min(100.0 * view->width() / picture.width(),
                                       100.0 * view->height() / picture.height());
        const double expected = fitted <= 100.0 ? fitted : fitted <= 200.0 ? 100.0 : 200.0;
        QVERIFY2(qAbs(view->zoom() - expected) < 0.01,
                 qPrintable(QStringLiteral("zoom %1, a view of %2×%3 fits the picture at %4")
                                .arg(view->zoom())
                                .arg(view->width())
                                .arg(view->height())
                                .arg(expected)));
        // Shown, a picture larger than its view is as wide or as high as the view.
        const QSizeF shown = picture * (view->zoom() / 100.0);
        if (fitted <= 100.0)
            QVERIFY(shown.width() >= view->width() - 1 || shown.height() >= view->height() - 1);
    }

    // The fitted picture follows its view when the window changes size; once the user chose a
    // zoom (the tool "100%"), the zoom stays.
    void thePreviewFollowsItsViewUntilZoomed()
    {
        open_from_editors_menu(4);
        TForm_SE_files *window = service();
        ImageView *view = window->connect_page->IEV_ADD;
        QTRY_VERIFY(view->isVisible());
        const double first = view->zoom();
        window->resize(window->width() - 200, window->height() - 200);
        QTRY_VERIFY(view->zoom() < first);
        const QSizeF picture = view->image().size();
        QCOMPARE(view->zoom(), std::min(100.0 * view->width() / picture.width(),
                                        100.0 * view->height() / picture.height()));
        QVERIFY(window->connect_page->SB_f100->isVisible());
        QTest::mouseClick(window->connect_page->SB_f100, Qt::LeftButton);
        QCOMPARE(view->zoom(), 100.0);
        const QSize zoomed_in = view->size();
        window->resize(window->width() + 200, window->height() + 200);
        QTRY_VERIFY(view->width() > zoomed_in.width());
        QCOMPARE(view->zoom(), 100.0);
    }

    // The reference tab opened from the editors menu again and again: its new-row button reads
    // the same caption each time, the reference panel's.
    void theNewRowButtonReadsOneCaptionAtEveryOpening()
    {
        TForm_SE_files *window = service();
        QStringList captions;
        for (int opening = 1; opening <= 3; ++opening) {
            if (opening > 1)
                QTest::keyClick(window, Qt::Key_Escape);
            open_from_editors_menu(5);
            QTRY_VERIFY(window->reference_tab->SB_create_line->isVisible());
            captions << window->reference_tab->SB_create_line->text();
        }
        QCOMPARE(captions, QStringList(3, t_sozdat_stroku_2));
    }

    // Going back and up through folders.
    void historiesAndParentFolder()
    {
        const QString a = folder_with_files(QStringLiteral("А"), 1);
        const QString b = folder_with_files(QStringLiteral("А/Б"), 1);
        TForm_SE_files *window = service();
        window->open_file_service(19, 0, 1, 0, 0);
        QCOMPARE(window->go_to_folder(a), 1);
        QCOMPARE(window->go_to_folder(b), 1);
        QCOMPARE(window->go_to_folder(b), 2);
        window->SB_prev_levelClick();
        QCOMPARE(window->current_folder, a);
        window->SB_undo_pathClick(); // the entry before A in the history
        QCOMPARE(window->view_history.find(window->current_folder), window->view_history.find(a) - 1);
        // A folder that is gone falls back to its volume's root.
        QCOMPARE(window->go_to_folder(start->root + QStringLiteral("нет такой/")), 1);
        QCOMPARE(window->current_folder, QStringLiteral("/"));
        window->SB_prev_levelClick(); // a volume's root has no parent
        QCOMPARE(window->current_folder, QStringLiteral("/"));
    }
};

// A screen of 1280 by 1024 pixels, as the main window's tests use.
int main(int argc, char *argv[])
{
    TestFileServiceWindow test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_fileservicewindow.moc"
