#include <QtTest>

#include "editing/drives/drivewatch.h"
#include "editing/editorchanges/editorchanges.h"
#include "drivefakes.h"
#include "fixturealbum.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"

// What the large editors do with the archive when they close, and the mount list their drive
// polls share.
class TestEditorChanges : public QObject
{
    Q_OBJECT

private slots:
    // The derived data is refreshed once a change was counted since the show, the information
    // file was written from the window's menu, or the caller forces it; otherwise the archive is
    // not touched and the answer is 0.
    void applyingOnClose_data()
    {
        QTest::addColumn<int>("changes");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("result");
        QTest::newRow("nothing") << 0 << false << false << 0;
        QTest::newRow("a counted change") << 1 << false << false << 1;
        QTest::newRow("only written from the menu") << 0 << true << false << 1;
        QTest::newRow("forced") << 0 << false << true << 1;
        QTest::newRow("several changes and written") << 3 << true << false << 1;
    }
    void applyingOnClose()
    {
        QFETCH(int, changes);
        QFETCH(bool, written);
        QFETCH(bool, force);
        QFETCH(int, result);
        fixture::AlbumOptions options;
        options.archive = true;
        options.photos = 2;
        fixture::FixtureAlbum album(options);
        VIC2_BASE &archive = current_archive();
        archive.change_count = 4;
        EditorChanges state;
        snapshot_change_counter(state);
        QCOMPARE(state.change_snapshot, 4);
        archive.change_count += changes;
        state.forced_apply = written ? 1 : 0;
        // A list name the refresh gives back, to see whether it ran.
        archive.lists[1].first_date_name.clear();
        int refreshed = 0;
        const QMetaObject::Connection count
            = connect(&archive_events(), &ArchiveEvents::changed, this, [&](const VIC2_BASE *) { ++refreshed; });
        QCOMPARE(apply_editor_changes(state, force), result);
        disconnect(count);
        QCOMPARE(refreshed, result);
        QCOMPARE(archive.lists[1].first_date_name.isEmpty(), result == 0);
        QCOMPARE(state.forced_apply, 0);
        QCOMPARE(state.change_snapshot, result ? 0 : 4);
    }

    // One remembered mount list for every poll: a change is told to the first poll that asks,
    // the next finds none; the first look always counts as a change.
    void theSharedMountList()
    {
        FakeMountTable table;
        table.add(QStringLiteral("/"), QStringLiteral("ext4"), QStringLiteral("/dev/sda1"));
        DriveWatch watch(table);
        QVERIFY(watch.drives_changed());
        QVERIFY(!watch.drives_changed());
        table.add(QStringLiteral("/media/anna/USB"), QStringLiteral("vfat"), QStringLiteral("/dev/sdb1"));
        QVERIFY(watch.drives_changed()); // the first poll sees it
        QVERIFY(!watch.drives_changed()); // the second does not
        QCOMPARE(watch.volumes().size(), 2);

        FakeMountTable other;
        watch.set_mount_table(other);
        QCOMPARE(&watch.mount_table(), static_cast<MountTable *>(&other));
        QVERIFY(watch.drives_changed());
    }
};

QTEST_MAIN(TestEditorChanges)
#include "tst_editorchanges.moc"
