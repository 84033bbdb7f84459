/*
 * Checks two calculations of the page grid without building the grid itself. page_grid_shape turns
 * a panel's size into columns, rows, cell size and gap; page_grid_jump takes such a shape and
 * decides which page the grid starts with, which page is gone to and whether the cells must be
 * laid out again. Page numbers count from 0, so the row for page 16 has the target 15.
 */
#include <QtTest>

#include "albums/editor/pagegridshape.h"

// The arithmetic of the album editor's grid of all pages: cells of a panel and where going to a
// page puts the grid.
class TestPageGrid : public QObject
{
    Q_OBJECT

private slots:
    void shape_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cell_width");
        QTest::addColumn<int>("cell_height");
        QTest::addColumn<int>("gap");
        QTest::newRow("900 wide") << 900 << 405 << 5 << 3 << 180 << 135 << 0;
        // 950 / 5 = 190 is the cell's width, and three quarters of it, 142.5, is cut to 142.
        QTest::newRow("950 wide") << 950 << 450 << 5 << 3 << 190 << 142 << 4;
        QTest::newRow("spare width less than the columns") << 904 << 405 << 5 << 3 << 180 << 135 << 0;
        // Narrower than a cell or lower than a row: still one column and one row, no division by 0.
        QTest::newRow("narrow panel") << 100 << 405 << 1 << 3 << 180 << 135 << 0;
        QTest::newRow("low panel") << 900 << 60 << 5 << 1 << 180 << 135 << 0;
        QTest::newRow("no panel") << 0 << 0 << 1 << 1 << 180 << 135 << 0;
    }

    void shape()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, cell_width);
        QFETCH(int, cell_height);
        QFETCH(int, gap);
        const PageGridShape shape = page_grid_shape(width, height);
        QCOMPARE(shape.columns, columns);
        QCOMPARE(shape.rows, rows);
        QCOMPARE(shape.cell_width, cell_width);
        QCOMPARE(shape.cell_height, cell_height);
        QCOMPARE(shape.gap, gap);
        QCOMPARE(shape.cells(), columns * rows);
    }

    void jump_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("new_first");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("relay_out");
        // 3 rows of 5: 15 cells.
        QTest::newRow("page 16 from 0") << 15 << 0 << 100 << 3 << 15 << true;
        // The first page moves in steps of 3, the rows, not 5. A near target moves it just far
        // enough: 15 gives 3, showing 3 to 17. For the far target 39 that would be 27, but the
        // grid starts at 30, a multiple of the 15 cells.
        QTest::newRow("page 40 from 0") << 39 << 0 << 100 << 30 << 39 << true;
        QTest::newRow("two rows further") << 19 << 0 << 100 << 6 << 19 << true;
        QTest::newRow("within the window") << 7 << 0 << 100 << 0 << 7 << false;
        QTest::newRow("a row back") << 29 << 30 << 100 << 27 << 29 << true;
        QTest::newRow("far back") << 4 << 30 << 100 << 0 << 4 << true;
        QTest::newRow("beyond the album: its last page") << 80 << 0 << 20 << 6 << 19 << true;
        // The target is brought down to 19 first; 5 to 19 already shows it, so the start stays at
        // 5 although that is no multiple of 3.
        QTest::newRow("beyond, last page shown") << 80 << 5 << 20 << 5 << 19 << false;
    }

    void jump()
    {
        QFETCH(int, target);
        QFETCH(int, first);
        QFETCH(int, pages);
        QFETCH(int, new_first);
        QFETCH(int, page);
        QFETCH(bool, relay_out);
        PageGridShape shape;
        shape.columns = 5;
        shape.rows = 3;
        const PageGridJump jump = page_grid_jump(target, first, shape, pages);
        QCOMPARE(jump.first, new_first);
        QCOMPARE(jump.page, page);
        QCOMPARE(jump.relay_out, relay_out);
    }
};

QTEST_MAIN(TestPageGrid)
#include "tst_pagegrid.moc"
