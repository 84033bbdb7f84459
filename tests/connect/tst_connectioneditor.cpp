#include <QtTest>

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

#include "app/program.h"
#include "connect/addeimage/addeimageform.h"
#include "connect/connectmodule.h"
#include "connectioneditorprogram.h"
#include "drivefakes.h"
#include "editing/connecting/batchattach.h"
#include "editing/drives/drivewatch.h"
#include "fixturealbum.h"
#include "fixturemessages.h"
#include "model/accessors.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/secretview.h"
#include "services/heartbeatstate.h"
#include "shell/heartbeat.h"
#include "shell/maincommands.h"
#include "shell/mainwindow.h"
#include "shell/windows/connectwindows.h"
#include "storage/archivepaths.h"
#include "storage/windowrequests.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"

namespace {

using Editor = TFormADD_EImage;

// Lines of the editors menus.

QStringList visible_captions(const std::array<QToolButton *, 6> &buttons)
{
    QStringList captions;
    for (QToolButton *button : buttons)
        if (!button->isHidden())
            captions << button->text();
    return captions;
}

QStringList item_texts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *item : menu->actions())
        texts << item->text();
    return texts;
}

} // namespace

// The connection editor as the program opens it, over a fixture Album with photos and persons
// and a mount table the test sets: its openings, its closing with the changes applied, the batch
// attach that holds its commands, and its drive buttons, which follow the mount table from one
// heartbeat tick to the next.
class TestConnectionEditor : public QObject
{
    Q_OBJECT

    ConnectionEditorProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    FakeMountTable mounts;
    int person_with_photo = 0;
    int person_without_photo = 0;

    Editor *editor() const { return program.editor(); }
    template<class W = QWidget> W *control(const char *name) const { return control_of<W>(editor(), name); }
    std::array<QToolButton *, 6> left_buttons() const
    {
        return drive_buttons(editor(), QStringLiteral("SB"));
    }
    std::array<QToolButton *, 6> target_buttons() const
    {
        return drive_buttons(editor(), QStringLiteral("SD"));
    }

    void close_editor() { program.close_editor(false); }

private slots:
    void initTestCase()
    {
        program.start(mounts);
    }

    void cleanupTestCase()
    {
        program.end();
    }

    void init()
    {
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 3;
        album = std::make_unique<fixture::FixtureAlbum>(options);
        QVERIFY(album->is_valid());
        person_with_photo = album->add_person(QStringLiteral("Анна"), 2);
        person_without_photo = album->add_person(QStringLiteral("Борис"));
        current_archive().change_count = 0;
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        mount_root_only(mounts);
        program->main->show();
    }

    void cleanup()
    {
        close_editor();
        messages.reset();
        album.reset();
        access_code_entered = 1;
    }

    // A file row opens at its file; a subject row at its main photo's file, or at no file when
    // it has none. The main window is hidden while the editor is shown.
    void openingAtARow_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("entry_list");
        QTest::addColumn<int>("entry_row");
        QTest::newRow("a photo") << photo_list << 1 << photo_list << 1;
        QTest::newRow("a person with a main photo") << person_list << 0 << photo_list << 2;
        QTest::newRow("a person without one") << person_list << 1 << photo_list << -1;
    }
    void openingAtARow()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(int, entry_list);
        QFETCH(int, entry_row);
        editor()->state.current_file_path.clear();
        connect_windows().open_connection_editor_at(list, row, QString());
        QVERIFY(editor()->isVisible());
        QVERIFY(!program->main->isVisible());
        QCOMPARE(editor()->state.current_entry.list, entry_list);
        QCOMPARE(editor()->state.current_entry.row, entry_row);
        const QString file = entry_row >= 0 ? row_file_path(photo_list, entry_row) : QString();
        QCOMPARE(editor()->state.current_file_path, file);
        QCOMPARE(editor()->state.current_entry.path, file);
        if (entry_row >= 0)
            QCOMPARE(editor()->state.left_folder, album->album() + QStringLiteral("photos/"));
        QVERIFY(!messages->texts().contains(t_eta_chast_programmy_esche_ne_gotova));
        editor()->close();
        QVERIFY(program->main->isVisible());
        QCOMPARE(editor()->state.editor_shown, 0);
    }

    // Opening without a row goes back to the file last current; storage asks for the editor
    // through its request, and the editors menu offers it among the full editors.
    void theOtherWaysIn()
    {
        connect_windows().open_connection_editor_at(photo_list, 0, QString());
        editor()->close();
        editor()->state.left_folder = album->album();
        connect_windows().open_connection_editor_at(0, 0, QString());
        QCOMPARE(editor()->state.left_folder, album->album() + QStringLiteral("photos/"));
        editor()->close();

        emit storage_window_requests().open_connection_editor_at(photo_list, 2);
        QVERIFY(editor()->isVisible());
        QCOMPARE(editor()->state.current_entry.row, 2);
        editor()->close();

        QVERIFY(program.open_from_editors_menu());
        QVERIFY(!program->main->isVisible());
        QCOMPARE(editor()->windowTitle(), t_polnyj_redaktor_podklyucheniya_fajlov);
        save_shot(editor(), QStringLiteral("connection-editor"));
        editor()->close();
        QVERIFY(!messages->texts().contains(t_eta_chast_programmy_esche_ne_gotova));
    }

    // Closing refreshes the archive's derived data when a change was counted or the information
    // file or a backup was written from the menu, and not otherwise; the refresh comes while the
    // main window is still hidden, so that the main window shows the repaired archive.
    void closingAppliesTheChanges_data()
    {
        QTest::addColumn<QString>("act");
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("nothing") << QString() << false;
        QTest::newRow("a counted change") << QStringLiteral("change") << true;
        QTest::newRow("only the information file written") << QStringLiteral("N11") << true;
        QTest::newRow("only a backup written") << QStringLiteral("N12") << true;
    }
    void closingAppliesTheChanges()
    {
        QFETCH(QString, act);
        QFETCH(bool, refreshed);
        const int busy = timer_busy;
        connect_windows().open_connection_editor_at(0, 0, QString());
        QCOMPARE(timer_busy, 1);
        if (act == QLatin1String("change"))
            current_archive().change_count += 1;
        else if (act == QLatin1String("N11"))
            control<QAction>("N11")->trigger();
        else if (act == QLatin1String("N12"))
            control<QAction>("N12")->trigger();
        if (act == QLatin1String("N11"))
            QVERIFY(QFile::exists(current_archive().info_file_path));
        QList<bool> main_shown_at_refresh;
        const QMetaObject::Connection watch
            = connect(&archive_events(), &ArchiveEvents::changed, this,
                      [&](const VIC2_BASE *) { main_shown_at_refresh << program->main->isVisible(); });
        control<QAction>("N14")->trigger();
        disconnect(watch);
        QVERIFY(!editor()->isVisible());
        QVERIFY(program->main->isVisible());
        QCOMPARE(main_shown_at_refresh, refreshed ? QList<bool>{false} : QList<bool>{});
        QCOMPARE(editor()->state.changes.forced_apply, 0);
        QCOMPARE(timer_busy, busy);
    }

    // While the batch dialog attaches files, every changing command tells so and does nothing.
    void commandsWaitForTheBatchAttach_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("write the information file") << QStringLiteral("N11");
        QTest::newRow("write a backup") << QStringLiteral("N12");
        QTest::newRow("leave") << QStringLiteral("N14");
    }
    void commandsWaitForTheBatchAttach()
    {
        QFETCH(QString, item);
        connect_windows().open_connection_editor_at(0, 0, QString());
        QAction *action = editor()->findChild<QAction *>(item);
        QVERIFY(action);
        {
            const BatchAttachRun attaching;
            action->trigger();
        }
        QCOMPARE(messages->texts(), QStringList{t_proishodit_podklyuchenie_fajlov_k_albomu_pozhalujsta_podozhdite});
        QCOMPARE(messages->texts().first(), QStringLiteral("Происходит подключение файлов к Альбому\nПожалуйста, подождите"));
        QVERIFY(editor()->isVisible());
        QCOMPARE(editor()->state.changes.forced_apply, 0);
        QVERIFY(!QFile::exists(current_archive().info_file_path));
        // Once the attaching is over the command works.
        action->trigger();
        QCOMPARE(messages->texts().size(), 1);
        QCOMPARE(editor()->isVisible(), item != QLatin1String("N14"));
    }

    // The heartbeat's poll lists the volumes from the mount table: the system's own mounts get
    // nothing, the first five others a button with their name, every one an item of the drive
    // menu. A change of the table between two ticks is seen at the next tick, a poll without a
    // change leaves the menu alone, and the poll answers 1 while the editor is shown.
    void drivesFollowTheMountTable()
    {
        mounts.add(QStringLiteral("/boot"), QStringLiteral("ext4"), QStringLiteral("/dev/sda2"));
        mounts.add(QStringLiteral("/run"), QStringLiteral("tmpfs"), QStringLiteral("tmpfs"));
        mounts.add(QStringLiteral("/snap/core/1"), QStringLiteral("squashfs"), QStringLiteral("/dev/loop0"));
        mounts.add(QStringLiteral("/home"), QStringLiteral("ext4"), QStringLiteral("/dev/sda3"));
        mounts.add(QStringLiteral("/run/media/anna/USB"), QStringLiteral("vfat"), QStringLiteral("/dev/sdb1"));
        mounts.add(QStringLiteral("/mnt/share"), QStringLiteral("nfs"), QStringLiteral("server:/share"));
        mounts.add(QStringLiteral("/data"), QStringLiteral("ext4"), QStringLiteral("/dev/sdc1"));
        mounts.add(QStringLiteral("/backup"), QStringLiteral("ext4"), QStringLiteral("/dev/sdd1"));
        connect_windows().open_connection_editor_at(0, 0, QString());
        heartbeat_idle_work();
        QCOMPARE(polling_window_open, 1);
        const QStringList roots{QStringLiteral("/"),           QStringLiteral("/home/"),
                                QStringLiteral("/run/media/anna/USB/"), QStringLiteral("/mnt/share/"),
                                QStringLiteral("/data/"),      QStringLiteral("/backup/")};
        QCOMPARE(item_texts(control<QMenu>("N8")), roots);
        QCOMPARE(control<QMenu>("N8")->title(), QStringLiteral("Выбрать диск для просмотра"));
        const QStringList five{QStringLiteral("/"), QStringLiteral("home"), QStringLiteral("USB"),
                               QStringLiteral("share"), QStringLiteral("data")};
        QCOMPARE(visible_captions(left_buttons()), five);
        QCOMPARE(visible_captions(target_buttons()), five);
        QVERIFY(left_buttons()[5]->isHidden());
        // Removable media stand out in blue.
        QCOMPARE(left_buttons()[2]->palette().color(QPalette::ButtonText), QColor(Qt::blue));
        QCOMPARE(left_buttons()[1]->palette().color(QPalette::ButtonText), QColor(Qt::darkGray));
        // An unpressed target button keeps a letter that reads on the light button face.
        QCOMPARE(target_buttons()[1]->palette().color(QPalette::ButtonText),
                 QApplication::palette(target_buttons()[1]).color(QPalette::ButtonText));
        QVERIFY(target_buttons()[1]->palette().color(QPalette::ButtonText) != QColor(Qt::white));
        save_shot(editor(), QStringLiteral("connection-editor-drives"));

        // The stick goes between two ticks; the left tree was on it and returns to the Album.
        QTest::mouseClick(left_buttons()[2], Qt::LeftButton);
        QCOMPARE(editor()->state.left_folder, QStringLiteral("/run/media/anna/USB/"));
        const int reads = mounts.reads;
        const QAction *first_item = control<QMenu>("N8")->actions().first();
        heartbeat_idle_work();
        QVERIFY(mounts.reads > reads); // the table is read on every tick...
        QCOMPARE(control<QMenu>("N8")->actions().first(), first_item); // ...and the menu stays as it was
        mount_root_only(mounts);
        mounts.add(QStringLiteral("/home"), QStringLiteral("ext4"), QStringLiteral("/dev/sda3"));
        heartbeat_idle_work();
        QCOMPARE(item_texts(control<QMenu>("N8")),
                 (QStringList{QStringLiteral("/"), QStringLiteral("/home/")}));
        QCOMPARE(visible_captions(left_buttons()),
                 (QStringList{QStringLiteral("/"), QStringLiteral("home")}));
        QCOMPARE(editor()->state.left_folder, album->album());

        editor()->close();
        heartbeat_idle_work();
        QCOMPARE(polling_window_open, 0);
    }

    // An archive with secret rows whose code was not entered keeps the editor closed.
    void aLockedArchiveKeepsTheEditorClosed()
    {
        current_archive().secret_row_groups = 1;
        access_code_entered = 0;
        connect_windows().open_connection_editor_at(photo_list, 0, QString());
        QVERIFY(!editor()->isVisible());
        QCOMPARE(messages->texts(), QStringList{t_pered_redaktirovaniem_neobhodimo_ustanovit_kod_dostupa});
    }
};

QTEST_MAIN(TestConnectionEditor)
#include "tst_connectioneditor.moc"
