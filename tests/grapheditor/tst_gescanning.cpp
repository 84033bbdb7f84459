#include <QtTest>

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QScrollBar>
#include <QStackedWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

#include "editoroveralbum.h"
#include "grapheditor/scanning/gescanning.h"
#include "grapheditor/scanning/scanframes.h"
#include "grapheditor/scanning/scanneroptionsdialog.h"
#include "grapheditor/scanning/scanoptionspanel.h"
#include "grapheditor/scanning/scansourcedialog.h"
#include "grapheditor/setpanel/setpanel.h"
#include "grapheditor/setuppage/setuppage.h"
#include "grapheditor/workingset/workingset.h"
#include "imageviews/imageview.h"
#include "services/menulinechoice.h"
#include "services/modaldriver.h"
#include "testscanner.h"
#include "texts/catalogue_texts.h"

namespace {

// Sets options of the open device by name; false when one was refused.
bool set_options(ScannerDevice *device, const QList<QPair<QString, QVariant>> &values)
{
    for (const auto &[name, value] : values) {
        bool found = false;
        for (const ScannerOption &option : device->options()) {
            if (option.name == name) {
                found = true;
                if (!device->set_option(option.index, value, nullptr))
                    return false;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

double option_value(ScannerDevice *device, const QString &name)
{
    for (const ScannerOption &option : device->options()) {
        if (option.name == name)
            return option.value.toDouble();
    }
    return -1;
}

// Answers the scanning dialogs as they show: the source list with its first device (or gives it
// up), the scanner's dialog through an action and then its scan button (or its cancel).
class ScanDialogAnswers : public QObject
{
public:
    QStringList shown; // "source" and "options", in order
    bool take_source = true;
    bool start_scan = true;
    std::function<void(ScannerOptionsDialog *)> on_options;

    ScanDialogAnswers() { qApp->installEventFilter(this); }
    ~ScanDialogAnswers() override { qApp->removeEventFilter(this); }
    ScanDialogAnswers(const ScanDialogAnswers &) = delete;
    ScanDialogAnswers &operator=(const ScanDialogAnswers &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *source = qobject_cast<ScanSourceDialog *>(watched)) {
            shown << QStringLiteral("source");
            QPointer<ScanSourceDialog> dialog(source);
            const bool take = take_source;
            QTimer::singleShot(0, this, [dialog, take] {
                if (dialog)
                    take ? dialog->accept() : dialog->reject();
            });
        } else if (auto *options = qobject_cast<ScannerOptionsDialog *>(watched)) {
            shown << QStringLiteral("options");
            QPointer<ScannerOptionsDialog> dialog(options);
            QTimer::singleShot(0, this, [this, dialog] {
                if (!dialog)
                    return;
                if (on_options)
                    on_options(dialog);
                start_scan ? dialog->accept() : dialog->reject();
            });
        }
        return false;
    }
};

} // namespace

// Scanning into the graphic editor's working set through SANE, with SANE's test backend as the
// system's scanner: the source list once a run, the preset resolution or the scanner's dialog,
// the frames a device can deliver, a feeder's pages, and a system without a scanner.
class TestGraphicEditorScanning : public QObject, private EditorOverAlbum
{
    Q_OBJECT

    QTemporaryDir scanner_folder;
    std::unique_ptr<ScanDialogAnswers> dialogs;

    GeScanning &scanning() const { return editor()->scanning(); }
    ScanOptionsPanel &options_panel() const { return *editor()->setup_page().Panel9; }

    // The dialog choice as a click on its radio buttons gives it.
    void choose_dialog(bool with_dialog, int dpi = 300)
    {
        ScanOptionsPanel &panel = options_panel();
        (with_dialog ? panel.RadioButtonSTD_SCAN : panel.RadioButton1)->click();
        if (!with_dialog)
            editor()->findChild<QRadioButton *>(QStringLiteral("RB_dpi_%1").arg(dpi))->click();
    }

    // The test backend installed or not. SANE reads dll.conf afresh at each listing of the
    // devices while none is open, but its folder only once a process.
    void install_test_scanner(bool installed)
    {
        scanning().release_device();
        QVERIFY(write_test_scanner_configuration(scanner_folder.path(), installed));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(scanner_folder.isValid());
        QVERIFY(write_test_scanner_configuration(scanner_folder.path(), true));
        QVERIFY(keep_test_backend_loaded());
        qputenv("SANE_CONFIG_DIR", scanner_folder.path().toLocal8Bit());
        program.start();
    }

    void cleanupTestCase() { program.end(); }

    void init()
    {
        QVERIFY(make_album(fixture::AlbumOptions()));
        dialogs = std::make_unique<ScanDialogAnswers>();
        install_test_scanner(true);
        QVERIFY(open_empty_editor());
    }

    void cleanup()
    {
        state().set.clear();
        editor()->close();
        choose_dialog(true);
        dialogs.reset();
        close_editor_and_album();
    }

    // The list of devices shows at the run's first scan only; "Выбор сканера" shows it again
    // without changing that. (First of the tests: the choice lasts for the run.)
    void theSourceListShowsOnceARun()
    {
        QCOMPARE(scanning().ge_choose_scan_source(), 1);
        QCOMPARE(dialogs->shown, QStringList{QStringLiteral("source")});
        QCOMPARE(scanning().source_name(), QStringLiteral("test:0"));
        scanning().SB_ScanClick();
        QCOMPARE(dialogs->shown, QStringList({QStringLiteral("source"), QStringLiteral("options")}));
        QCOMPARE(state().set.count(), 1);
        options_panel().SB_select_scanner->click();
        QCOMPARE(dialogs->shown.count(QStringLiteral("source")), 2);
        scanning().SB_ScanClick();
        QCOMPARE(dialogs->shown.count(QStringLiteral("source")), 2);
        QCOMPARE(state().set.count(), 2);
        QVERIFY(messages->messages.isEmpty());
    }

    // Without the dialog the preset resolution is set on the device and read back, in colour.
    void thePresetResolution_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::newRow("150 dpi") << 150 << QSize(118, 147);
        QTest::newRow("300 dpi") << 300 << QSize(236, 295);
        QTest::newRow("96 dpi") << 96 << QSize(75, 94);
    }
    void thePresetResolution()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        choose_dialog(false, dpi);
        QVERIFY(state().scan_without_dialog);
        QVERIFY(state().scan_preset);
        QCOMPARE(state().scan_preset_dpi, dpi);
        scanning().SB_ScanClick();
        QVERIFY(!dialogs->shown.contains(QStringLiteral("options")));
        QCOMPARE(scanning().preset_resolution_read_back(), double(dpi));
        QCOMPARE(option_value(scanning().open_device(), QStringLiteral("resolution")), double(dpi));
        QCOMPARE(state().set.count(), 1);
        const SCAN_LIST &item = state().set.items[0];
        QCOMPARE(item.dpi, dpi);
        QCOMPARE(item.picture.size(), size);
        QVERIFY(!item.grey); // the colour pattern in colour
    }

    // The add menu's first line scans one page with the scanner's dialog: a new item, unwritten
    // and changed, current, at the resolution the dialog left; closing the editor asks.
    void aScannedPageIsAnUnwrittenItem()
    {
        dialogs->on_options = [this](ScannerOptionsDialog *dialog) {
            QVERIFY(dialog->option_control(QStringLiteral("mode")));
            QVERIFY(dialog->option_control(QStringLiteral("resolution")));
            QVERIFY(set_options(scanning().open_device(), {{QStringLiteral("resolution"), 200.0}}));
        };
        ModalDriver<TFormMenu1> menu;
        choose_menu_line(menu, 1);
        editor()->set_panel().SB_get_fileClick();
        QVERIFY(menu.did_run());
        QCOMPARE(dialogs->shown.count(QStringLiteral("options")), 1);
        QCOMPARE(state().set.count(), 1);
        const SCAN_LIST &item = state().set.items[0];
        QCOMPARE(item.source_kind, scan_kind_scanned);
        QCOMPARE(item.changed, 1);
        QVERIFY(item.path.isEmpty());
        QCOMPARE(item.dpi, 200);
        QCOMPARE(state().set.current, 0);
        QCOMPARE(editor()->scan_view().image().size(), item.picture.size());
        messages->message_answers << false;
        editor()->close();
        QVERIFY(editor()->isVisible());
        QCOMPARE(messages->message_texts(), QStringList{t_byli_proizvedeny_izmeneniya_fajly_ne_zapisany_vse_ravno});
    }

    // Page 0 after a scan: the selection and zoom buttons over the scan view, and beside the
    // thumbnails the list's scroll bar in the room they leave for it, not a bare strip.
    void page0AfterAScan()
    {
        choose_dialog(false);
        editor()->ge_select_page(ge_page_scan, true);
        scanning().SB_ScanClick();
        QCOMPARE(state().set.count(), 1);
        QVERIFY(editor()->findChild<QWidget *>(QStringLiteral("Panel7"))->isVisible());
        auto *stack = editor()->findChild<QStackedWidget *>(QStringLiteral("scan_stack"));
        QCOMPARE(stack->currentWidget(), &editor()->scan_view());
        auto *list = editor()->findChild<QListWidget *>(QStringLiteral("IEMV_scan_list"));
        QVERIFY(list->verticalScrollBar()->isVisible());
        QVERIFY(list->iconSize().width() + list->verticalScrollBar()->width() <= list->width());
    }

    // A cancelled dialog scans nothing.
    void aCancelledDialogAddsNothing()
    {
        dialogs->start_scan = false;
        scanning().SB_ScanClick();
        QCOMPARE(dialogs->shown.count(QStringLiteral("options")), 1);
        QVERIFY(state().set.empty());
        QVERIFY(editor()->scan_view().image().isNull());
    }

    // Esc in the wait window cancels the scan: nothing is added.
    void escCancelsTheScan()
    {
        choose_dialog(false);
        messages->update_answers << 2;
        scanning().SB_ScanClick();
        QVERIFY(messages->shown_waits() >= 1);
        QVERIFY(state().set.empty());
        // The device scans again afterwards.
        scanning().SB_ScanClick();
        QCOMPARE(state().set.count(), 1);
    }

    // Every kind of frame the device delivers gives a 24-bit item of the page's size.
    void theFrames_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("three_pass");
        QTest::addColumn<bool>("grey");
        QTest::newRow("grey 1 bit") << QStringLiteral("Gray") << 1 << false << true;
        QTest::newRow("grey 8 bit") << QStringLiteral("Gray") << 8 << false << true;
        QTest::newRow("colour 8 bit") << QStringLiteral("Color") << 8 << false << false;
        QTest::newRow("colour 16 bit") << QStringLiteral("Color") << 16 << false << false;
        QTest::newRow("three-pass") << QStringLiteral("Color") << 8 << true << false;
    }
    void theFrames()
    {
        QFETCH(QString, mode);
        QFETCH(int, depth);
        QFETCH(bool, three_pass);
        QFETCH(bool, grey);
        dialogs->on_options = [this, mode, depth, three_pass](ScannerOptionsDialog *) {
            ScannerDevice *device = scanning().open_device();
            QVERIFY(set_options(device, {{QStringLiteral("mode"), mode},
                                         {QStringLiteral("depth"), depth},
                                         {QStringLiteral("resolution"), 100.0}}));
            if (mode == QStringLiteral("Color"))
                QVERIFY(set_options(device, {{QStringLiteral("three-pass"), three_pass}}));
        };
        scanning().SB_ScanClick();
        QCOMPARE(state().set.count(), 1);
        const SCAN_LIST &item = state().set.items[0];
        QCOMPARE(item.picture.format(), QImage::Format_RGB888);
        QCOMPARE(item.picture.size(), QSize(78, 98));
        QCOMPARE(item.dpi, 100);
        QCOMPARE(item.grey, grey);
    }

    // The feeder gives one item a page until it reports empty; the dialog shows before the first.
    void theFeedersPages()
    {
        ModalDriver<TFormMenu1> menu;
        choose_menu_line(menu, 2);
        editor()->set_panel().SB_get_fileClick();
        QVERIFY(menu.did_run());
        QCOMPARE(dialogs->shown.count(QStringLiteral("options")), 1);
        QCOMPARE(state().set.count(), 10); // the test backend's feeder holds ten pages
        for (const SCAN_LIST &item : state().set.items) {
            QCOMPARE(item.source_kind, scan_kind_scanned);
            QCOMPARE(item.changed, 1);
        }
        QCOMPARE(state().set.current, 9);
        QVERIFY(messages->messages.isEmpty());
    }

    // A system without a scanner says so; nothing is added and no list shows.
    void noScannerInstalled_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::newRow("one page") << false;
        QTest::newRow("feeder") << true;
    }
    void noScannerInstalled()
    {
        QFETCH(bool, batch);
        install_test_scanner(false);
        batch ? scanning().SB_CopyClick() : scanning().SB_ScanClick();
        QCOMPARE(messages->message_texts(), QStringList{QStringLiteral("Ни один сканер в системе\nне установлен")});
        QVERIFY(dialogs->shown.isEmpty());
        QVERIFY(state().set.empty());
    }

    // The options: with the dialog at first; the resolutions' panel follows the preset choice.
    void theScanOptions()
    {
        ScanOptionsPanel &panel = options_panel();
        QVERIFY(panel.RadioButtonSTD_SCAN->isChecked());
        QVERIFY(!panel.PanelDPI->isEnabled());
        QVERIFY(editor()->findChild<QRadioButton *>(QStringLiteral("RB_dpi_300"))->isChecked());
        QCOMPARE(panel.RadioButton1->text(), QStringLiteral("Сканирование без диалога c установленными параметрами:"));
        choose_dialog(false, 600);
        QVERIFY(panel.PanelDPI->isEnabled());
        QCOMPARE(state().scan_preset_dpi, 600);
        choose_dialog(true);
        QVERIFY(!panel.PanelDPI->isEnabled());
        QVERIFY(!state().scan_without_dialog);
        QVERIFY(!state().scan_preset);
    }

    // Each resolution button keeps its own caption as it stands, the wide spacing of 96 included.
    void resolutionCaptions_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("caption");
        QTest::newRow("96") << 96 << QStringLiteral("96   dpi");
        QTest::newRow("150") << 150 << QStringLiteral("150 dpi");
        QTest::newRow("300") << 300 << QStringLiteral("300 dpi");
        QTest::newRow("400") << 400 << QStringLiteral("400 dpi");
        QTest::newRow("600") << 600 << QStringLiteral("600 dpi");
    }

    void resolutionCaptions()
    {
        QFETCH(int, dpi);
        QFETCH(QString, caption);
        auto *button = editor()->findChild<QRadioButton *>(QStringLiteral("RB_dpi_%1").arg(dpi));
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
    }

    // Frames put together: 1-bit grey is black for a set bit; a three-pass scan's passes are
    // its channels.
    void framesPutTogether()
    {
        ScanFrame grey;
        grey.shape = {ScanFrameShape::Format::grey, true, 1, 8, 1, 1};
        grey.data = QByteArray(1, char(0x80));
        QImage picture = picture_from_frames({grey}, 0);
        QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(picture.pixelColor(1, 0), QColor(Qt::white));
        QList<ScanFrame> passes;
        const ScanFrameShape::Format formats[]
            = {ScanFrameShape::Format::red, ScanFrameShape::Format::green, ScanFrameShape::Format::blue};
        const char values[] = {char(10), char(20), char(30)};
        for (int k = 0; k < 3; ++k) {
            ScanFrame pass;
            pass.shape = {formats[k], k == 2, 2, 2, 1, 8};
            pass.data = QByteArray(2, values[k]);
            passes << pass;
        }
        picture = picture_from_frames(passes, 300);
        QCOMPARE(picture.pixelColor(1, 0), QColor(10, 20, 30));
        QCOMPARE(qRound(picture.dotsPerMeterX() * 0.0254), 300);
    }
};

QTEST_MAIN(TestGraphicEditorScanning)
#include "tst_gescanning.moc"
