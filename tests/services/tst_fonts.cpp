/*
 * Checks how point sizes become pixel heights, how a form's fonts are replaced and stepped, and
 * how widgets are classified, aligned and scaled. The font tables and the dpi flag are global and
 * some tests change them, so init sets them up again before a test or data row runs. Later tests
 * build small forms on the stack and call the scaling functions on them directly; the child
 * widgets belong to the form and are freed with it.
 */
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "services/bevel.h"
#include "services/controlkind.h"
#include "services/fonts.h"
#include "services/formscaling.h"

namespace {
// Sums ascent and descent without the line spacing, then rounds, because QFontMetricsF works in
// fractions. Callers accept a difference of 1, since a whole pixel size may not hit a wanted cell
// height exactly.
int cell_height(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return int(std::lround(metrics.ascent() + metrics.descent()));
}
} // namespace

class TestFonts : public QObject
{
    Q_OBJECT
private slots:
    // Needed because fontTables leaves the tables shifted by a step and componentFonts leaves
    // is_96_dpi at 0.
    void init()
    {
        is_96_dpi = 1;
        init_font_tables();
    }

    void heightForSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("height");
        // The height is size * 96 / 72, rounded, with the sign flipped: 10 gives 13.33 and so -13.
        QTest::newRow("10") << 10 << -13;
        QTest::newRow("-10") << -10 << 13;
        // Sizes are held to 5..71 before the conversion: 3 becomes 5, or 6.67 pixels, giving -7;
        // 90 becomes 71, or 94.67 pixels, giving -95.
        QTest::newRow("3 clamped to 5") << 3 << -7;
        QTest::newRow("90 clamped to 71") << 90 << -95;
        QTest::newRow("14") << 14 << -19;
        QTest::newRow("12") << 12 << -16;
        // Zero ends up as the smallest size, 5, but with the positive sign a negative size gets,
        // so 7 and not -7.
        QTest::newRow("0") << 0 << 7;
    }
    void heightForSize()
    {
        QFETCH(int, size);
        QFETCH(int, height);
        QCOMPARE(font_height_for_size(size), height);
    }

    void pixelTable()
    {
        // The first two entries do not follow the rounded size * 96 / 72, which would give 0 and
        // 1. The others checked here do: 4 gives 5.33 and so 5.
        QCOMPARE(pixel_table[0], 1);
        QCOMPARE(pixel_table[1], 2);
        QCOMPARE(pixel_table[2], 3);
        QCOMPARE(pixel_table[3], 4);
        QCOMPARE(pixel_table[4], 5);
        QCOMPARE(pixel_table[71], 95);
    }

    void fontTables()
    {
        // The entry for a size is that size held to 5..18, so index 72 still yields 18. The
        // heights follow from the held size: index 40 counts as 18, and 18 * 96 / 72 is 24.
        QCOMPARE(font_size_table[0], 5);
        QCOMPARE(font_size_table[4], 5);
        QCOMPARE(font_size_table[10], 10);
        QCOMPARE(font_size_table[18], 18);
        QCOMPARE(font_size_table[72], 18);
        QCOMPARE(font_height_table[14], -19);
        QCOMPARE(font_height_table[12], -16);
        QCOMPARE(font_height_table[40], -24);

        // The step is added to the size and the upper limit applied again: 10 becomes 12, while 17
        // would be 19 and stops at 18. The height table has to move along with the sizes.
        apply_font_step(2);
        QCOMPARE(font_size_table[4], 5); // entries below 5 keep their size
        QCOMPARE(font_size_table[10], 12);
        QCOMPARE(font_size_table[17], 18); // clamped
        QCOMPARE(font_height_table[10], font_height_for_size(12));
    }

    // The lookup pulls its index into 0..72, so a negative or huge size reads an end entry instead
    // of memory outside the table.
    void tableEntryOutsideTheTable_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("entry");
        QTest::newRow("negative") << -12 << 0;
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("72") << 72 << 72;
        QTest::newRow("above the table") << 500 << 72;
    }
    void tableEntryOutsideTheTable()
    {
        QFETCH(int, size);
        QFETCH(int, entry);
        QCOMPARE(font_height_table_entry(size), font_height_table[size_t(entry)]);
    }

    void fontHeights()
    {
        QFont font(program_font_family);
        // A negative height sets the pixel size itself, a positive one the cell height of ascent
        // plus descent, hence the two different checks.
        set_font_height(font, -19);
        QCOMPARE(font.pixelSize(), 19);
        set_font_height(font, 17);
        QVERIFY(qAbs(cell_height(font) - 17) <= 1);
        set_font_point_size(font, 10);
        QCOMPARE(font_point_size(font), 10);
        // Back from pixels to points: 16 * 72 / 96 = 12.
        font.setPixelSize(16);
        QCOMPARE(font_point_size(font), 12);
    }

    void adjustFont()
    {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSize(10);
        font.setItalic(true);
        font.setBold(true);
        font.setUnderline(true);
        // With false as the last argument the family is replaced but italic stays; with true,
        // italic and underline are dropped while bold survives.
        adjust_form_font(font, 0, false);
        QCOMPARE(font.family(), program_font_family);
        QVERIFY(font.italic());

        adjust_form_font(font, 0, true);
        QVERIFY(!font.italic());
        QVERIFY(!font.underline());
        QVERIFY(font.bold());
        // A 10-point font gets the table entry -13, read as a size once more: a cell height of 17.
        QVERIFY(qAbs(cell_height(font) - 17) <= 1);

        QFont huge(program_font_family);
        huge.setPointSize(300); // no table entry: the last one serves
        adjust_form_font(huge, 0, true);
        // The last table entry is -24, from size 18. Read as a size again it gives 24 * 96 / 72 =
        // 32 pixels of cell height.
        QVERIFY(qAbs(cell_height(huge) - pixel_table[24]) <= 1);
    }

    void narrowFace()
    {
        QFont narrow(QStringLiteral("Arial Narrow"));
        narrow.setPointSize(12);
        // With 0 a narrow face maps to the program's narrow family. The later call with 3 moves to
        // the regular family and ends at 9 points, three below the 12 set above.
        adjust_form_font(narrow, 0, false);
        QCOMPARE(narrow.family(), program_narrow_font_family);
        adjust_form_font(narrow, 3, false);
        QCOMPARE(narrow.family(), program_font_family);
        QCOMPARE(font_point_size(narrow), 9);
    }

    void controlKinds()
    {
        QWidget form;
        auto *panel = new QFrame(&form);
        auto *label = new QLabel(QStringLiteral("a"), panel);
        // An image is also a QLabel and differs from a text label here by its pixmap. QLabel
        // itself derives from QFrame, so a plain test for a frame would take both for panels.
        auto *image = new QLabel(panel);
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::red);
        image->setPixmap(pixmap);
        auto *bevel = new Bevel(panel);
        auto *speed = new QToolButton(&form);
        auto *button = new QPushButton(&form);
        auto *check = new QCheckBox(&form);
        QCOMPARE(control_kind(panel), ControlKind::panel);
        QCOMPARE(control_kind(label), ControlKind::label);
        QCOMPARE(control_kind(image), ControlKind::image);
        QCOMPARE(control_kind(bevel), ControlKind::bevel);
        QCOMPARE(control_kind(speed), ControlKind::speed_button);
        QCOMPARE(control_kind(button), ControlKind::button);
        QCOMPARE(control_kind(check), ControlKind::check_box);
        const QList<QWidget *> controls = form_controls(&form);
        // The seven are the panel, its three children and the three buttons; the form itself is
        // not counted.
        QCOMPARE(controls.size(), 7);
        QVERIFY(controls.contains(label)); // walked into the panel
        QCOMPARE(control_align(label), ControlAlign::none);
        set_control_align(label, ControlAlign::top);
        QCOMPARE(control_align(label), ControlAlign::top);
    }

    void scaleFormOnce()
    {
        QWidget form;
        QFont form_font(QStringLiteral("DejaVu Serif"));
        form_font.setPointSize(11);
        form.setFont(form_font);
        auto *button = new QPushButton(QStringLiteral("Да"), &form);
        auto *label = new QLabel(QStringLiteral("текст"), &form);
        // The button and label inherit the form's font until this call gives them fonts of their
        // own.
        scale_form(&form, 0, 0, true);
        QVERIFY(form_is_scaled(&form));
        QCOMPARE(button->font().family(), program_font_family);
        QCOMPARE(label->font().family(), program_font_family);
        QCOMPARE(font_point_size(button->font()), 11); // at 96 dpi sizes stay

        // Controls keep fonts of their own: a later change of the form's font does not reach them.
        QFont other = form.font();
        other.setPointSize(20);
        form.setFont(other);
        QCOMPARE(font_point_size(button->font()), 11);

        // A second scaling changes nothing.
        QFont changed = button->font();
        changed.setFamily(QStringLiteral("DejaVu Serif"));
        button->setFont(changed);
        // The form is already marked as scaled, so the family set by hand on the button survives.
        scale_form(&form, 0, 0, true);
        QCOMPARE(button->font().family(), QStringLiteral("DejaVu Serif"));
        scale_form(nullptr, 0, 0, true); // harmless
    }

    void componentFonts()
    {
        QWidget form;
        auto *button = new QPushButton(QStringLiteral("Да"), &form);
        auto *label = new QLabel(QStringLiteral("текст"), &form);
        QFont font(program_font_family);
        font.setPointSize(9);
        button->setFont(font);
        label->setFont(font);
        set_component_fonts(&form, 1);
        QCOMPARE(font_point_size(button->font()), 10);
        QCOMPARE(font_point_size(label->font()), 9); // labels are not among the font-step controls
        apply_form_fonts(&form); // at 96 dpi: sizes stay
        QCOMPARE(font_point_size(button->font()), 10);
        // Away from 96 dpi the same call shrinks the button's font from 10 to 9 points.
        is_96_dpi = 0;
        apply_form_fonts(&form);
        QCOMPARE(font_point_size(button->font()), 9);
    }

    void scaleSingleControls()
    {
        QWidget form;
        auto *panel = new QFrame(&form);
        // Position and size come first, then the horizontal and vertical factors: x 10 * 2 = 20, y
        // 20 * 0.5 = 10, width 200, height 25.
        scale_panel_bounds(panel, 10, 20, 100, 50, 2.0, 0.5);
        QCOMPARE(panel->geometry(), QRect(20, 10, 200, 25));
        set_control_align(panel, ControlAlign::top);
        panel->move(3, 4);
        scale_panel_bounds(panel, 10, 20, 100, 50, 2.0, 0.5);
        QCOMPARE(panel->geometry(), QRect(20, 4, 200, 25)); // a top-aligned panel keeps its top
        // A client-aligned panel is left alone; otherwise the geometry would become 0, 0, 2, 2.
        set_control_align(panel, ControlAlign::client);
        scale_panel_bounds(panel, 0, 0, 1, 1, 2.0, 2.0);
        QCOMPARE(panel->geometry(), QRect(20, 4, 200, 25));

        auto *label = new QLabel(&form);
        scale_label_position(label, 15, 15, 1.5, 1.5);
        QCOMPARE(label->pos(), QPoint(22, 22));
        auto *check = new QCheckBox(&form);
        scale_check_box_position(check, 10, 10, 0.5, 0.5);
        QCOMPARE(check->pos(), QPoint(5, 5));
        auto *speed = new QToolButton(&form);
        // Fractions are cut off, not rounded: 4.5 becomes 4 and 49.5 becomes 49. Likewise 3.5
        // becomes 3 for the image bounds below.
        scale_speed_button_bounds(speed, 3, 3, 33, 33, 1.5, 1.5);
        QCOMPARE(speed->geometry(), QRect(4, 4, 49, 49));
        scale_image_bounds(speed, 10, 10, 10, 10, 0.35, 0.35);
        QCOMPARE(speed->geometry(), QRect(3, 3, 3, 3));
    }
};

// Widgets and fonts need the application object that this main creates. The moc include has to
// follow because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
