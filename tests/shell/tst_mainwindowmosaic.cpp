#include <QtTest>

#include <QFile>
#include <QFrame>
#include <QToolButton>

#include "imageviews/imageview.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/programsettings.h"
#include "services/heartbeatstate.h"
#include "shell/heartbeat.h"
#include "shell/homemosaic.h"
#include "shell/mainwindow.h"
#include "startfixture.h"
#include "storage/infofile.h"
#include "windowstandins.h"

namespace {

// -1 means no call has arrived; init() puts it back before each test, so a row from an earlier
// test cannot pass for a new one.
int quick_viewer_row = -1;

void record_quick_viewer(int photo_row)
{
    quick_viewer_row = photo_row;
}

// Stands for the quick viewer.
class RecordingQuickViewer : public StandInWindows
{
public:
    void show_small_view(int photo_row) override { record_quick_viewer(photo_row); }
};

// One step is twelve heartbeat ticks, so tick_mosaic_steps(2) ticks 24 times. The tests rely on
// each step filling one further slot, starting at slot 0.
void tick_mosaic_steps(int steps)
{
    for (int tick = 0; tick < steps * 12; ++tick)
        heartbeat_tick();
}

} // namespace

// The mosaic in the main window started on the sample Album, whose photos have no small photos
// yet: the heartbeat moves it, it writes the small photos on the way, and the window's cancel
// button and quick viewer follow it.
class TestMainWindowMosaic : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SampleAlbumStart> start;
    TFormMain_v3 *FormMain = nullptr;
    // A QPointer turns null when its object is destroyed, which is how cleanup() can tell that the
    // mosaic is gone.
    QPointer<HomeMosaic> window_mosaic;

    HomeMosaic *main_window_mosaic() const { return window_mosaic; }

private slots:
    void init()
    {
        start = std::make_unique<SampleAlbumStart>();
        QVERIFY(start->started());
        FormMain = start->main_window();
        window_mosaic = FormMain->mosaic;
        FormMain->resize(1024, 768);
        quick_viewer_row = -1;
    }
    void cleanup()
    {
        // Must come before the check below, as releasing the start is what takes the window and
        // its mosaic down. FormMain is a plain pointer and would be left dangling, hence the reset
        // to nullptr.
        start.reset();
        FormMain = nullptr;
        QVERIFY(!main_window_mosaic()); // it went with its window
    }

    // The first show starts the mosaic over without looking at any photo's file: the window is
    // up first; the photos are looked for on the heartbeat.
    void theFirstShowLooksAtNoPhotoYet()
    {
        HomeMosaic *mosaic = main_window_mosaic();
        QVERIFY(mosaic);
        QCOMPARE(mosaic->view(0), FormMain->II_mosaic[0]);
        QCOMPARE(mosaic->panel(13), FormMain->PP_mosaic[13]);
        QVERIFY(mosaic->sources().isEmpty());
        QVERIFY(!mosaic->all_sources_found());
        QVERIFY(mosaic->restart_requested());
        // Called directly rather than through ticks, so the search is tested apart from the
        // strip's movement.
        mosaic->look_for_sources();
        QCOMPARE(int(mosaic->sources().size()), row_count(1));
        for (const MosaicSource &source : mosaic->sources())
            QCOMPARE(source.kind, mosaic_source_photo_file);
    }

    void theHeartbeatFillsTheStripWritingSmallPhotos()
    {
        HomeMosaic *mosaic = main_window_mosaic();
        QVERIFY(FormMain->SpeedButton1->isHidden());
        tick_mosaic_steps(1);
        QCOMPARE(mosaic->current_slot(), 0);
        QVERIFY(FormMain->SpeedButton1->isVisible()); // background creation on
        QVERIFY(FormMain->II_mosaic[0]->isVisible());
        QVERIFY(!FormMain->II_mosaic[0]->is_empty());
        const int row = mosaic->shown_row(0);
        QVERIFY(QFile::exists(row_small_photo_path(1, row)));
        QCOMPARE(written_small_photos, QStringList{row_small_photo_path(1, row)});

        // The first slot is already filled, so one step fewer than the slot count fills the rest.
        tick_mosaic_steps(mosaic_slot_count - 1);
        for (int i = 0; i < mosaic_slot_count; ++i)
            QVERIFY(FormMain->II_mosaic[i]->isVisible());
        // One file per slot: no step skipped its photo or wrote one twice.
        QCOMPARE(written_small_photos.size(), mosaic_slot_count);
        QCOMPARE(configured_interval, 120);
        QCOMPARE(heartbeat_interval, 120);
    }

    void aDoubleClickOpensTheQuickViewer()
    {
        const RecordingQuickViewer viewer;
        // Slot 1 is the second to fill, so it takes two steps before it has a photo to click.
        tick_mosaic_steps(2);
        QTest::mouseDClick(FormMain->II_mosaic[1], Qt::LeftButton);
        QCOMPARE(quick_viewer_row, main_window_mosaic()->shown_row(1));
        // Without this, the comparison above would also pass if both sides were -1.
        QVERIFY(quick_viewer_row >= 0);
    }

    void theCancelButtonStopsBackgroundCreation()
    {
        tick_mosaic_steps(1);
        QVERIFY(FormMain->SpeedButton1->isVisible());
        // Drops earlier messages so that the count of one below covers the click alone.
        shown_messages.clear();
        FormMain->SpeedButton1->click(); // the recorder answers OK
        QCOMPARE(shown_messages.size(), 1);
        QVERIFY(shown_messages.at(0).startsWith(QStringLiteral("В фоновом режиме автоматически")));
        QCOMPARE(program_settings().background_small_photos, 0);
        QVERIFY(FormMain->SpeedButton1->isHidden());
        // Creation is proved off by the count staying the same over a further step.
        const qsizetype written = written_small_photos.size();
        tick_mosaic_steps(1);
        QCOMPARE(written_small_photos.size(), written);
        // Undoes the 0 that the click left in the settings.
        program_settings().background_small_photos = 1;
    }

    void resizingLaysTheStripOut()
    {
        for (int width : {1024, 800, 1280}) {
            FormMain->resize(width, 700);
            // Lets pending resize and layout events run before the geometry is read.
            QCoreApplication::processEvents();
            const QRect last = FormMain->PP_mosaic[13]->geometry();
            // QRect::right() is the last pixel inside, left + width - 1, hence the final -1: a
            // strip 1000 wide with a button minimum of 30 expects 969.
            QCOMPARE(last.right(), FormMain->PP_SPH->width() - FormMain->BB_1->minimumWidth() - 1);
            QCOMPARE(FormMain->II_mosaic[0]->size(), FormMain->PP_mosaic[0]->size());
        }
    }
};

// The class with Q_OBJECT lives in a .cpp, so its moc output is included after it.
QTEST_MAIN(TestMainWindowMosaic)
#include "tst_mainwindowmosaic.moc"
