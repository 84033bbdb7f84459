#include <QtTest>

#include <QFileInfo>
#include <QImage>
#include <QToolButton>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/filelisttab.h"
#include "editoroveralbum.h"
#include "fakeuserinterface.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/filestrippanel.h"
#include "fileservice/fileservicemodule.h"
#include "fileservice/fileservicewindow.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "storage/archivepaths.h"

// «Заменить файл» of the connection editor gives a row a free file, and from then on the file is
// the row's everywhere in the same run: the file service's «Удалить файл» on it asks to
// disconnect the row first, and the row goes with its file instead of staying at a file that is
// gone.
class TestReplacedFileDeletion : public QObject, EditorOverAlbum
{
    Q_OBJECT

private slots:
    void initTestCase() { start_program(); }
    void cleanupTestCase() { end_program(); }
    void init() { QVERIFY(set_up_album(1)); }
    void cleanup() { tear_down_album(); }

    void theFileServiceDeletesAReplacedFileWithItsRow()
    {
        const int trash_setting = program_settings().delete_to_recycle_bin;
        program_settings().delete_to_recycle_bin = false;
        const auto setting_back
            = qScopeGuard([trash_setting] { program_settings().delete_to_recycle_bin = trash_setting; });
        const QString folder = album->album() + QStringLiteral("2021/");
        const int row = connected_row(QStringLiteral("Выпуск"), folder + QStringLiteral("old.jpg"));
        // The new file a photo, from which the row's small photo is written.
        const QString free = folder + QStringLiteral("new.jpg");
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(free, "JPG"));

        // The editor lists the folder (the index of connected files is built: new.jpg is free)
        // and the row's file is replaced by the free one.
        open_at(folder);
        const int entry = list()->find_path(folder + QStringLiteral("old.jpg"), 0);
        QVERIFY(entry >= 0);
        list()->select_entry(entry);
        FakeUserInterface screen;
        screen.open_answers = {free};
        editor()->file_list_tab()->N22Click();
        QCOMPARE(screen.open_dialogs.size(), 1);
        QVERIFY(screen.messages.isEmpty());
        QCOMPARE(row_file_path(photo_list, row), free);

        // The file service opened meanwhile on the folder, the new file marked, «Удалить файл».
        TForm_SE_files *service = program->file_service->window.get();
        service->open_file_service(19, 0, 1, 0, 0);
        QVERIFY(service->go_to_folder(folder) != 0);
        const int line = service->file_strip->find_path(free, 0);
        QVERIFY(line >= 0);
        service->file_strip->add_mark(line);
        service->strip_click();
        screen.message_answers = {true, true};
        service->Panel_FILES_IN_PATH->SB_delete_selcted_files->click();

        QStringList asked;
        for (const FakeUserInterface::Message &message : screen.messages)
            asked << message.text;
        QCOMPARE(asked, (QStringList{QStringLiteral("Отключить от Альбома файл ?\nВыпуск"),
                                     QStringLiteral("Удалить файл ?\n\nnew")}));
        QVERIFY(!QFileInfo::exists(free));
        QCOMPARE(row_count(photo_list), 1);
        QCOMPARE(row_titled(QStringLiteral("Выпуск")), -1);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("old.jpg")));
        service->close();
    }

    // Many marked files, connected and free, deleted together: the strip and the file lists are
    // left as a fresh listing of the folder shows it, the rows below the deleted ones renumbered.
    void theFileServiceDeletesManyMarkedFiles()
    {
        const int trash_setting = program_settings().delete_to_recycle_bin;
        program_settings().delete_to_recycle_bin = false;
        const auto setting_back
            = qScopeGuard([trash_setting] { program_settings().delete_to_recycle_bin = trash_setting; });
        const QString folder = album->album() + QStringLiteral("2022/");
        for (int i = 0; i < 6; ++i)
            connected_row(QStringLiteral("Снимок %1").arg(i), folder + QStringLiteral("c%1.jpg").arg(i));
        for (int i = 0; i < 3; ++i)
            fixture::FixtureAlbum::make_file(folder + QStringLiteral("f%1.jpg").arg(i));
        TForm_SE_files *service = program->file_service->window.get();
        service->open_file_service(19, 0, 1, 0, 0);
        QVERIFY(service->go_to_folder(folder) != 0);
        service->file_strip->unmark_all();
        for (const char *name : {"c1.jpg", "c4.jpg", "f0.jpg", "c2.jpg"}) {
            const int line = service->file_strip->find_path(folder + QLatin1String(name), 0);
            QVERIFY(line >= 0);
            service->file_strip->add_mark(line);
        }
        QCOMPARE(service->file_strip->marked_count(), 4);
        messages->answer(true);
        messages->answer(true);
        service->connect_page->SB_delete_selcted_filesClick();
        QCOMPARE(messages->texts().size(), 2);
        QVERIFY2(messages->texts()[1].startsWith(QStringLiteral("Удалить файлы (4) ?")), qPrintable(messages->texts()[1]));
        QCOMPARE(row_count(photo_list), 1 + 3);
        for (const int kept : {0, 3, 5})
            QVERIFY(row_titled(QStringLiteral("Снимок %1").arg(kept)) >= 0);

        const auto shown = [service] {
            QStringList lines;
            for (int i = 0; i < service->file_strip->count(); ++i) {
                int list = 0;
                int row = 0;
                QString path;
                service->file_strip->entry_at(i, list, row, path);
                // A line refreshed in place lacks the leading blank a fresh listing gives it, as
                // refresh_strip_line always made it.
                lines << QStringLiteral("%1|%2|%3|%4")
                             .arg(service->file_strip->line_text(i).trimmed())
                             .arg(list)
                             .arg(row)
                             .arg(path);
            }
            return lines;
        };
        const QStringList after_deletion = shown();
        QCOMPARE(after_deletion.size(), 5);
        // The folder listed afresh.
        QVERIFY(service->go_to_folder(album->album()) != 0);
        QVERIFY(service->go_to_folder(folder) != 0);
        QCOMPARE(after_deletion, shown());
        service->close();
    }
};

QTEST_MAIN(TestReplacedFileDeletion)
#include "tst_replacedfiledeletion.moc"
