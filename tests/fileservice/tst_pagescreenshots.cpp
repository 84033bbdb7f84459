/*
 * Brings pages into a presentable state and saves a picture of each through save(), for a person
 * to look at; the pictures are not compared with anything. The folder comes from an environment
 * variable: init skips the test when it is empty and otherwise creates the folder, which save()
 * relies on. Each test fills its page and sets its size before the picture is taken.
 */
#include <QtTest>

#include <QDir>
#include <QLineEdit>
#include <QTabWidget>

#include "connectfixture.h"
#include "copypagefixture.h"
#include "editing/referencepanel/checklistbox.h"
#include "editing/referencepanel/referencetab.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "listspagefixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "testpictures.h"

namespace {

// Pictures of the pages as a user sees them, written as PNG files into the folder named by
// KELVARA_SCREENSHOTS; without it there is nothing to do.
QString screenshot_folder()
{
    return qEnvironmentVariable("KELVARA_SCREENSHOTS");
}

// Shows the page, lets events run for 50 ms so that layout and painting can settle, then grabs it.
// False means the PNG could not be written, for instance because the folder does not exist.
bool save(QWidget &page, const QString &name)
{
    page.show();
    QTest::qWait(50);
    return page.grab().save(screenshot_folder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

class TestPageScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (screenshot_folder().isEmpty())
            QSKIP("KELVARA_SCREENSHOTS names no folder for the pictures");
        QDir().mkpath(screenshot_folder());
    }

    void listsPage()
    {
        ListsPageFixture f(4, 5);
        for (int p = 0; p < 3; ++p)
            ListsPageFixture::link(person_list, 1, p);
        f.page->resize(1100, 680);
        f.page->show_list_on_lists_page(person_list, 1);
        QVERIFY(save(*f.page, QStringLiteral("lists-page")));
    }

    void albumSettings()
    {
        ListsPageFixture f(4, 2);
        ListsPageFixture::link(title_list, 0, 2);
        ListsPageFixture::link(title_list, 0, 3);
        f.page->resize(1100, 680);
        f.page->show_list_on_lists_page(title_list, 0);
        QVERIFY(save(*f.page, QStringLiteral("album-settings")));
    }

    void copyPageAfterACopy()
    {
        CopyPageFixture f;
        const QString copies = f.album.album() + QStringLiteral("Copies/");
        QDir().mkpath(copies);
        CopyPageFixture::make_file(copies + QStringLiteral("PHOTO.JPG"));
        // Widths grow by 40 with each file, 320, 360 and 400, so the three pictures differ.
        int shade = 0;
        for (const char *name : {"photo.jpg", "img_01.jpg", "img_02.jpg"})
            QVERIFY(
                write_qt_jpeg(pattern_picture(320 + 40 * shade++, 240), f.camera() + QLatin1String(name)));
        f.connect_photo(f.camera() + QStringLiteral("img_01.jpg"), QStringLiteral("первый день"));
        f.host.show_folder(f.camera());
        f.host.mark_all_files();
        f.page->show_copy_source_folder(f.camera() + QStringLiteral("photo.jpg"));
        f.page->set_copy_target(copies);
        f.page->CDC_2Click();
        // The folder is shown and marked again after the copy, so that the buttons and the page
        // are refreshed for one marked file, img_02.jpg.
        f.host.show_folder(f.camera());
        f.host.mark(QStringLiteral("img_02.jpg"));
        f.page->update_copy_buttons();
        f.page->update_copy_page();
        f.page->PageControl_COPY->setCurrentWidget(f.page->TS_files_in_path);
        f.page->resize(1100, 680);
        // The window puts its file strip on the source side.
        LBIEMV strip;
        // The strip is declared after f, so it is destroyed first, while the page it was placed in
        // still exists.
        strip.create_simple(f.page->PP_bkg_to_copy_from, QStringLiteral("B"), 0, 1, 1);
        // A file connected to a list is entered as "[+]" with its row title, here img_01.jpg; the
        // others get five spaces and their file name.
        for (const FileServiceEntry &file : f.host.files)
            strip.add_entry((file.list != 0 ? QStringLiteral("[+]") + row_title(file.list, file.row)
                                            : QStringLiteral("     ") + QFileInfo(file.path).fileName()),
                            file.list, file.row, file.path, 0);
        strip.apply_view_command(view_list_and_pictures);
        strip.select_entry(2);
        f.page->show();
        // Both strips are advanced by hand, 20 steps each, so their progress does not depend on
        // timers firing within the short wait in save().
        for (int i = 0; i < 20; ++i) {
            f.page->target_strip->timer_step();
            strip.timer_step();
        }
        QVERIFY(save(*f.page, QStringLiteral("copy-page")));
    }

    void referenceTab()
    {
        ListRecordingPanel panel;
        ReferenceTab tab(panel, ReferenceTabKind::file_service);
        tab.resize(560, 420);
        tab.prepare_reference_buttons();
        for (int i = 0; i < 24; ++i)
            tab.CLB_ref->add_check_line(QStringLiteral("Строка %1").arg(i + 1), i % 5 == 0);
        QVERIFY(save(tab, QStringLiteral("reference-tab")));
    }
};

QTEST_MAIN(TestPageScreenshots)
#include "tst_pagescreenshots.moc"
