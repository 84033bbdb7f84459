/*
 * Checks the sizing functions on plain whole numbers, with no window on screen, so a changed gap
 * count, limit or rounding shows as a difference of a pixel or so. Apart from the history font,
 * the tests come in pairs: a _data() slot fills a table, and the slot of the same name runs once
 * per row. Many rows sit on either side of a limit, so a limit that moves fails under a row's
 * name.
 */
#include <QtTest>

#include "editing/referencepanel/referencetab.h"
#include "fileservice/layoutrules.h"

// The file service window's sizing rules at 96 dpi.
class TestLayoutRules : public QObject
{
    Q_OBJECT

private slots:
    // The widths fit four buttons between five gaps, rounded down and capped at 120: 504 - 5 * 4 =
    // 484, a quarter is 121, cut to 120; 396 leaves 376, so 94. The font drops from 12 to 8
    // between widths 95 and 94.
    void folderButtons_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("gap");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("font");
        QTest::newRow("700 wide") << 700 << 4 << 120 << 12;
        QTest::newRow("504 wide: just 484 left") << 504 << 4 << 120 << 12;
        QTest::newRow("503 wide: one pixel less") << 503 << 4 << 120 << 12;
        QTest::newRow("400 wide") << 400 << 4 << 95 << 12;
        QTest::newRow("396 wide") << 396 << 4 << 94 << 8;
        QTest::newRow("380 wide") << 380 << 4 << 90 << 8;
    }
    void folderButtons()
    {
        QFETCH(int, panel);
        QFETCH(int, gap);
        QFETCH(int, width);
        QFETCH(int, font);
        QCOMPARE(folder_button_width(panel, gap), width);
        // Takes the expected width from the table, so the font limit is tested apart from the
        // division above.
        QCOMPARE(folder_button_font_size(width), font);
    }

    // Widths stay between 50 and 70. Nine buttons on 300 would get less than 34 each, so the lower
    // limit holds; with none visible the function must still give a width and not divide by zero.
    void driveButtons_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<int>("visible");
        QTest::addColumn<int>("width");
        QTest::newRow("none visible") << 700 << 0 << 70;
        QTest::newRow("one on a wide panel") << 700 << 1 << 70;
        QTest::newRow("nine sharing 600") << 600 << 9 << 62;
        QTest::newRow("nine sharing 300") << 300 << 9 << 50;
        QTest::newRow("a panel of nothing") << 0 << 3 << 50;
    }
    void driveButtons()
    {
        QFETCH(int, panel);
        QFETCH(int, visible);
        QFETCH(int, width);
        QCOMPARE(drive_button_width(panel, 4, visible), width);
    }

    // The widths scale from the 1024 row with the fraction dropped: 800 * 588 / 1024 = 459.375
    // gives 459, and 800 * 700 / 1024 = 546.875 gives 546, where rounding to nearest would give
    // 547.
    void pagePanels_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("copy");
        QTest::addColumn<int>("connect");
        QTest::addColumn<int>("references");
        QTest::addColumn<int>("references_elsewhere");
        QTest::newRow("1024") << 1024 << 588 << 523 << 588 << 700;
        QTest::newRow("1280") << 1280 << 735 << 653 << 735 << 875;
        QTest::newRow("800") << 800 << 459 << 408 << 459 << 546;
    }
    void pagePanels()
    {
        QFETCH(int, window);
        QFETCH(int, copy);
        QFETCH(int, connect);
        QFETCH(int, references);
        QFETCH(int, references_elsewhere);
        QCOMPARE(copy_right_panel_width(window), copy);
        QCOMPARE(connect_right_panel_width(window), connect);
        QCOMPARE(references_right_panel_width(window, true), references);
        QCOMPARE(references_right_panel_width(window, false), references_elsewhere);
        QCOMPARE(references_add_panel_height(768), 339);
    }

    // Both limits belong to the larger font: 500 still gets 10 and 400 still gets 9.
    void referenceButtonFont_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("size");
        QTest::newRow("600") << 600 << 10;
        QTest::newRow("500") << 500 << 10;
        QTest::newRow("499") << 499 << 9;
        QTest::newRow("400") << 400 << 9;
        QTest::newRow("399") << 399 << 8;
    }
    void referenceButtonFont()
    {
        QFETCH(int, width);
        QFETCH(int, size);
        QCOMPARE(reference_button_font_size(width), size);
    }

    // The delete button shares its panel with the go-to-folder button by their text widths;
    // without a text of its own it takes the go-to-folder button's half.
    void deleteButton_data()
    {
        QTest::addColumn<int>("go_to_text");
        QTest::addColumn<int>("delete_text");
        QTest::addColumn<int>("width");
        // These two rows fit a panel less two gaps, 500 - 2 * 4 = 492, shared by text width: 100
        // of 200 gives 246, 300 of 400 gives 369.
        QTest::newRow("equal texts") << 100 << 100 << 246;
        QTest::newRow("a longer delete text") << 100 << 300 << 369;
        QTest::newRow("nothing marked") << 100 << 0 << 244;
    }
    void deleteButton()
    {
        QFETCH(int, go_to_text);
        QFETCH(int, delete_text);
        QFETCH(int, width);
        // Half the panel less three gaps: (500 - 3 * 4) / 2 = 244, the width the "nothing marked"
        // row expects back.
        const int go_to = go_to_folder_button_width(500, 4);
        QCOMPARE(go_to, 244);
        QCOMPARE(delete_button_width(500, 4, go_to_text, delete_text, go_to), width);
    }

    // The font is 12 while the first number reaches the second, equality included, and 10 for 45
    // against 92.
    void historyFont()
    {
        QCOMPARE(history_button_font_size(97, 92), 12);
        QCOMPARE(history_button_font_size(45, 92), 10);
        QCOMPARE(history_button_font_size(92, 92), 12);
    }
};

QTEST_APPLESS_MAIN(TestLayoutRules)
#include "tst_layoutrules.moc"
