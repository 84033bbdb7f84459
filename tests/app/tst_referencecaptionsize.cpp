#include <QtTest>

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>

#include "connect/addeimage/addeimageform.h"
#include "connect/connectmodule.h"
#include "cutcaptions.h"
#include "mainwindowfixture.h"
#include "services/fonts.h"
#include "services/formplacement.h"
#include "services/screenarea.h"
#include "services/textfit.h"
#include "shell/shellmodule.h"
#include "shell/viewer/photovideoviewer.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/shellwindows.h"
#include "testscreens.h"
#include "windowshots.h"

namespace {

enum class Window { connect_page, photo_viewer };

// A control whose caption the test reads, and the smallest pixel size the program draws it in.
struct ReadCaption
{
    const char *name;
    int smallest_pixels;
};

int pixels_of_size(int size)
{
    return -font_height_for_size(size);
}

// The connect page's list buttons and the row of action buttons under the reference list: never
// smaller than a caption the program fits can be.
std::vector<ReadCaption> connect_page_captions()
{
    std::vector<ReadCaption> captions;
    for (const char *name :
         {"SB_poss_ref", "SB_ppl_ref", "SB_obj_ref", "SB_evt_ref", "SB_other_ref", "SB_create_pos_ref",
          "SB_add_to_pos_ref", "SB_clear_poss_ref", "SB_add_line_to_poss_ref", "SB_create_line"})
        captions.push_back({name, pixels_of_size(readable_caption_size)});
    return captions;
}

// The viewer's thumbnail-size caption and its scroll box take size 11 of the font table.
std::vector<ReadCaption> photo_viewer_captions()
{
    return {{"Label2", -font_height_table_entry(11)}, {"CheckBoxScroll", -font_height_table_entry(11)}};
}

void settle_layouts()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// What is wrong with the caption of the named control: its font below the smallest size, or its
// text, line by line, wider or taller than the room the control gives it.
QString caption_fault(const QWidget *window, const ReadCaption &read)
{
    const QString name = QLatin1String(read.name);
    auto *control = window->findChild<QWidget *>(name);
    if (!control)
        return name + QStringLiteral(" is missing");
    if (!control->isVisibleTo(window))
        return name + QStringLiteral(" is not shown");
    const int pixels = QFontInfo(control->font()).pixelSize();
    if (pixels < read.smallest_pixels)
        return QStringLiteral("%1 is drawn %2 px high, below %3")
            .arg(name)
            .arg(pixels)
            .arg(read.smallest_pixels);
    QString text;
    QRect room = control->contentsRect();
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        const cut_captions_detail::Caption caption = cut_captions_detail::button_caption(button);
        text = caption.text;
        room = caption.room;
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        text = label->text();
        room = label->contentsRect().marginsRemoved(
            QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    }
    const QFontMetrics metrics(control->font());
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        if (metrics.horizontalAdvance(line) > room.width())
            return QStringLiteral("%1 «%2» needs %3 px, has %4")
                .arg(name, line)
                .arg(metrics.horizontalAdvance(line))
                .arg(room.width());
    const int height = metrics.lineSpacing() * int(lines.size() - 1) + metrics.height();
    if (height > room.height())
        return QStringLiteral("%1 needs %2 px of height, has %3").arg(name).arg(height).arg(room.height());
    const QRect shown = cut_captions_detail::shown_part(control, window);
    if (shown.width() < control->width() || shown.height() < control->height())
        return name + QStringLiteral(" runs past its panel");
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Window)

// The reference buttons of the connection editor's connect page and the thumbnail-size controls
// of the photo viewer read whole in the program's size for them: on a laptop screen of 1366 by
// 768 with a panel at the top and on a screen of 1600 by 1000.
class TestReferenceCaptionSize : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { clear_screen_geometry_override(); }

    void captionsReadWhole_data()
    {
        test_screens::add_screen_columns();
        QTest::addColumn<Window>("window");
        for (const test_screens::TestScreen &screen : test_screens::screens) {
            QTest::addRow("connect page, %s", screen.name)
                << screen.screen << screen.area << Window::connect_page;
            QTest::addRow("photo viewer, %s", screen.name)
                << screen.screen << screen.area << Window::photo_viewer;
        }
    }
    void captionsReadWhole()
    {
        QFETCH(Window, window);
        const auto [screen, area] = test_screens::put_screen_of_row();
        SampleAlbumStart start;
        QVERIFY(start.started());
        Program &program = *start.program;
        const QString caption = QStringLiteral("Окно");
        QWidget *shown = nullptr;
        std::vector<ReadCaption> captions;
        QString shot;
        if (window == Window::connect_page) {
            connect_windows().open_connection_editor_at(photo_list, 0, caption);
            TFormADD_EImage *editor = program.connect_part->editor.get();
            editor->ShowPage(1);
            shown = editor;
            captions = connect_page_captions();
            shot = QStringLiteral("connect_page_references");
        } else {
            shell_windows().view_row_files(sample_person_list, 0, caption);
            shown = program.shell->viewer.get();
            captions = photo_viewer_captions();
            shot = QStringLiteral("photo_viewer_thumbnail_size");
        }
        QVERIFY(shown->isVisible());
        settle_layouts();
        QVERIFY2(area.contains(shown->frameGeometry()), "the window leaves the work area");
        const QString shot_name
            = QStringLiteral("%1_%2x%3").arg(shot).arg(screen.width()).arg(screen.height());
        save_shot(shown, shot_name);
        save_screen(shot_name);
        QStringList faults;
        for (const ReadCaption &read : captions)
            if (const QString fault = caption_fault(shown, read); !fault.isEmpty())
                faults << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

int main(int argc, char *argv[])
{
    TestReferenceCaptionSize test;
    // The real screen is larger than either screen the test puts in its place.
    return run_tests_on_screen(test, 1920, 1200, argc, argv);
}

#include "tst_referencecaptionsize.moc"
