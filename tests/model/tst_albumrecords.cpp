/*
 * Checks the album records in memory: small albums are built from (list, row) pairs, one operation
 * is called, and the result is read back as pairs or compared whole. Each test makes its own
 * albums, so the order of the tests does not matter. Qt Test runs a slot ending in _data first and
 * then calls its namesake once for each row of the table. The later tests cover what happens to
 * sources when rows are deleted or renumbered, and the conversion of old albums to new ones.
 */
#include <QtTest>

#include "model/albumrecords.h"

using Pairs = QList<QPair<int, int>>; // (list, row) of the sources, page by page
// Test columns keep their values in a QVariant, which needs a known metatype. The alias is needed
// too: the comma inside QPair<int, int> would split the macro's argument.
Q_DECLARE_METATYPE(Pairs)
using Order = std::vector<int>;
Q_DECLARE_METATYPE(Order)

namespace {

// The place, size and spare number keep their defaults, so whole-record comparisons depend on
// nothing but the pair.
ALBUM_PAGE_SRC_3 source_of(int list, int row)
{
    ALBUM_PAGE_SRC_3 source;
    source.list = list;
    source.row = row;
    return source;
}

// One page per inner list of (list, row) sources.
ALBUM_3 album_of(const QList<Pairs> &pages)
{
    // An empty inner list still makes a page, one that is_empty() accepts; the trimming tests rely
    // on this to place blank pages.
    ALBUM_3 album;
    for (const Pairs &sources : pages) {
        ALBUM_PAGE_3 page;
        for (const auto &pair : sources)
            page.sources.append(source_of(pair.first, pair.second));
        album.pages.append(page);
    }
    return album;
}

// Page borders are lost here: pages {(1,0)}, {} and {(1,1)} give just (1,0), (1,1). A test that
// cares about the pages has to check page_count() as well.
Pairs sources_of(const ALBUM_3 &album)
{
    Pairs pairs;
    for (const ALBUM_PAGE_3 &page : album.pages)
        for (const ALBUM_PAGE_SRC_3 &source : page.sources)
            pairs.append({source.list, source.row});
    return pairs;
}

// The conversion test uses list 0 with lines for a page of text, and list 1 without lines for a
// page with a photo.
ALBUM_PAGE old_page(int list, int row, const QStringList &lines = {})
{
    ALBUM_PAGE page;
    page.list = list;
    page.row = row;
    for (const QString &line : lines)
        page.comment.add_line(line);
    return page;
}

} // namespace

class TestAlbumRecords : public QObject
{
    Q_OBJECT
private slots:
    void newAndClearedAlbum()
    {
        ALBUM_3 album;
        QCOMPARE(album.page_count(), 0);
        QCOMPARE(album.main_photo, -1);
        QCOMPARE(album.font_size, 14);

        // The fields below get values other than their defaults, so one that clear() forgot would
        // make the comparison with a new ALBUM_3 fail. A field added to the record should be set
        // here too.
        album = album_of({{{1, 3}}, {{2, 0}}});
        album.album_type = 2;
        album.background = 3;
        album.reserved_text = "x";
        album.reserved_numbers = {1, 2, 3, 4, 5};
        album.main_photo = 3;
        album.reserved_a = 8;
        album.font_size = 20;
        album.text_color = 4;
        album.reserved_b = 9;
        album.title = "Выпуск";
        album.clear();
        QCOMPARE(album, ALBUM_3());
    }

    // clear() on a source or a page resets the contents but leaves spare_number alone. A text
    // block has no such exception: its reserved numbers go back to their defaults with the rest.
    void clearingKeepsSpareNumbers()
    {
        ALBUM_PAGE_SRC_3 source = source_of(1, 4);
        source.left = album_first_slot;
        source.top = 5;
        source.width = 100;
        source.height = 80;
        source.layer_value = 3;
        source.spare_number = 42;
        source.clear();
        // A new source with just the spare number set is the exact result wanted, so the
        // comparison catches both a field left over and a spare number lost.
        ALBUM_PAGE_SRC_3 expected;
        expected.spare_number = 42;
        QCOMPARE(source, expected);

        ALBUM_PAGE_3 page;
        page.name = "Страница";
        page.caption_place = 1;
        page.spare_number = 17;
        page.sources.append(source_of(1, 1));
        ALBUM_PAGE_TEXT_3 block;
        block.left = 3;
        block.reserved_numbers = {1, 2, 3};
        block.lines = {"a", "b"};
        page.text_blocks.append(block);
        page.clear();
        QVERIFY(page.is_empty());
        QCOMPARE(page.caption_place, 0);
        QCOMPARE(page.spare_number, 17);

        block.clear();
        QCOMPARE(block, ALBUM_PAGE_TEXT_3());
    }

    // Changes are made at three depths of the copy: a source, a line inside a text block and the
    // list of pages. None may reach the first album, whatever storage the lists share until they
    // are written to.
    void copiesAreDeep()
    {
        ALBUM_3 album = album_of({{{1, 3}, {1, 4}}});
        album.add_text_block(0, {"строка"});
        ALBUM_3 copy = album;
        copy.pages[0].sources[0].row = 9;
        copy.pages[0].text_blocks[0].lines[0] = "другая";
        copy.append_page();
        QCOMPARE(album.page_count(), 1);
        QCOMPARE(album.pages[0].sources[0].row, 3);
        QCOMPARE(album.pages[0].text_blocks[0].lines[0], QStringLiteral("строка"));
    }

    // A name, a text block or a source makes a page count as used, even if the block or source is
    // itself blank. The caption place and spare number do not, so a page holding nothing else can
    // be trimmed.
    void pageIsEmpty()
    {
        ALBUM_PAGE_3 page;
        QVERIFY(page.is_empty());
        page.caption_place = 1;
        page.spare_number = 5;
        QVERIFY(page.is_empty());
        page.name = "Имя";
        QVERIFY(!page.is_empty());
        page.name.clear();
        page.text_blocks.append(ALBUM_PAGE_TEXT_3());
        QVERIFY(!page.is_empty());
        page.text_blocks.clear();
        page.sources.append(ALBUM_PAGE_SRC_3());
        QVERIFY(!page.is_empty());
    }

    // An index from 0 to the page count is accepted, and the count itself appends. Index 4 in an
    // album of three pages, or -1, leaves the count at 3; emptyAt -1 then means that no blank page
    // is expected.
    void insertPage_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("emptyAt");
        QTest::newRow("first") << 0 << 4 << 0;
        QTest::newRow("middle") << 2 << 4 << 2;
        QTest::newRow("append") << 3 << 4 << 3;
        QTest::newRow("beyond the end") << 4 << 3 << -1;
        QTest::newRow("negative") << -1 << 3 << -1;
    }
    void insertPage()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(int, emptyAt);
        ALBUM_3 album = album_of({{{1, 0}}, {{1, 1}}, {{1, 2}}});
        QCOMPARE(album.insert_page(index), count);
        QCOMPARE(album.page_count(), count);
        // Counts just the filled pages, so their rows must still read 0, 1, 2 around the new one.
        // Inserting at 2 gives rows 0, 1, blank, 2.
        int filled = 0;
        for (int p = 0; p < album.page_count(); ++p) {
            if (p == emptyAt) {
                QVERIFY(album.pages[p].is_empty());
                continue;
            }
            QCOMPARE(album.pages[p].sources[0].row, filled++);
        }
    }

    void deletePage()
    {
        ALBUM_3 album = album_of({{{1, 0}}, {{1, 1}}, {{1, 2}}});
        // The name and spare number mark the last page, to show that the whole page moves down to
        // index 1 and not its sources alone.
        album.pages[2].name = "третья";
        album.pages[2].spare_number = 6;
        QCOMPARE(album.delete_page(1), 2);
        QCOMPARE(sources_of(album), Pairs({{1, 0}, {1, 2}}));
        QCOMPARE(album.pages[1].name, QStringLiteral("третья"));
        QCOMPARE(album.pages[1].spare_number, 6);
        // Two pages are left, so index 2 is now one past the end. An index out of range removes
        // nothing and returns the unchanged count.
        QCOMPARE(album.delete_page(2), 2);
        QCOMPARE(album.delete_page(-1), 2);

        ALBUM_3 single = album_of({{{1, 0}}});
        QCOMPARE(single.delete_page(0), 0);
        QCOMPARE(single.page_count(), 0);
    }

    void addTextBlock()
    {
        ALBUM_3 album;
        album.append_page();
        album.append_page();
        // The result is the number of blocks the page then has. A block without lines is added all
        // the same, while page 2 does not exist in this album of two and gives 0.
        QCOMPARE(album.add_text_block(1, {"один", "два"}), 1);
        QCOMPARE(album.add_text_block(1, {}), 2);
        QCOMPARE(album.add_text_block(2, {"нет"}), 0);
        const ALBUM_PAGE_TEXT_3 &block = album.pages[1].text_blocks[0];
        QCOMPARE(block.lines, QList<QString>({"один", "два"}));
        QCOMPARE(block.left, 0);
        QCOMPARE(block.top, 0);
        QCOMPARE(block.reserved_numbers, (std::array<int, 3>{}));
        QVERIFY(album.pages[0].text_blocks.isEmpty());
    }

    // A preferred photo wins if a page shows it. With -1 as preferred, the current main photo
    // stays if it is among the sources; otherwise the first photo in page order is taken, and -1
    // if there is none.
    void chooseMainPhoto_data()
    {
        QTest::addColumn<QList<Pairs>>("pages");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("preferred");
        QTest::addColumn<int>("expected");
        const QList<Pairs> photos = {{{2, 1}, {1, 8}}, {{1, 3}}, {{2, 0}, {1, 5}}};
        QTest::newRow("preferred found") << photos << -1 << 5 << 5;
        QTest::newRow("current not among the sources") << photos << 7 << -1 << 8;
        QTest::newRow("current among the sources") << photos << 3 << -1 << 3;
        // Photo 3 is current and still shown, yet the result is 8: asking for an absent photo goes
        // straight to the first one and does not fall back to the current.
        QTest::newRow("preferred absent") << photos << 3 << 4 << 8;
        // Just list 1 counts as photos. Video rows are passed over, here and in the first page of
        // the table above, where (2,1) stands before (1,8).
        QTest::newRow("only videos") << QList<Pairs>({{{2, 1}}, {{2, 5}}}) << 4 << -1 << -1;
        QTest::newRow("no pages") << QList<Pairs>() << 4 << 4 << -1;
    }
    void chooseMainPhoto()
    {
        QFETCH(QList<Pairs>, pages);
        QFETCH(int, current);
        QFETCH(int, preferred);
        QFETCH(int, expected);
        ALBUM_3 album = album_of(pages);
        album.main_photo = current;
        QCOMPARE(album.choose_main_photo(preferred), expected);
        QCOMPARE(album.main_photo, expected);
    }

    void trimEmptyPages()
    {
        // Trimming works from the end and stops at the first page in use: of five pages the last
        // two go, and the blank one at index 1 stays because a used page follows it.
        ALBUM_3 album = album_of({{{1, 0}}, {}, {{1, 1}}, {}, {}});
        QCOMPARE(album.trim_empty_pages(), 3);
        QCOMPARE(sources_of(album), Pairs({{1, 0}, {1, 1}}));

        ALBUM_3 blank;
        blank.append_page();
        blank.append_page();
        QCOMPARE(blank.trim_empty_pages(), 1); // the first page always stays

        ALBUM_3 none;
        QCOMPARE(none.trim_empty_pages(), 0);

        // A name alone is enough to keep the last page, though it shows nothing.
        ALBUM_3 named;
        named.append_page();
        named.append_page();
        named.pages[1].name = "подпись";
        QCOMPARE(named.trim_empty_pages(), 2);
    }

    // The album ends with n pages, unless more of its pages are not empty: those all stay.
    void ensurePageCount_data()
    {
        QTest::addColumn<QList<Pairs>>("pages");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("expected");
        QTest::addColumn<Pairs>("sources");
        QTest::newRow("new album gets its pages") << QList<Pairs>{} << 100 << 100 << Pairs{};
        QTest::newRow("empty tail trimmed, then filled")
            << QList<Pairs>{{{1, 0}}, {}, {}, {}} << 2 << 2 << Pairs{{1, 0}};
        // The blank fifth page is trimmed, which leaves four. That is already more than the 2
        // asked for, so the result is 4, with the blank inner page still counted.
        QTest::newRow("fewer than the non-empty pages removes nothing")
            << QList<Pairs>{{{1, 0}}, {}, {{1, 2}}, {{1, 3}}, {}} << 2 << 4 << Pairs{{1, 0}, {1, 2}, {1, 3}};
        QTest::newRow("an inner empty page stays") << QList<Pairs>{{{1, 0}}, {}, {{1, 2}}} << 5 << 5
                                                   << Pairs{{1, 0}, {1, 2}};
        // Both pages are blank, but trimming stops at one, so asking for 0 gives 1.
        QTest::newRow("n 0 keeps the first page") << QList<Pairs>{{}, {}} << 0 << 1 << Pairs{};
    }

    void ensurePageCount()
    {
        QFETCH(QList<Pairs>, pages);
        QFETCH(int, n);
        QFETCH(int, expected);
        QFETCH(Pairs, sources);
        ALBUM_3 album = album_of(pages);
        QCOMPARE(album.ensure_page_count(n), expected);
        QCOMPARE(album.page_count(), expected);
        QCOMPARE(sources_of(album), sources);
    }

    void removeSources()
    {
        ALBUM_3 album = album_of({{{1, 4}, {2, 4}, {1, 4}, {1, 5}}});
        // This reference points into the album's own list, so the removals below show in
        // sources_of(album). It holds only while no page is added to or removed from the album.
        ALBUM_PAGE_3 &page = album.pages[0];
        QCOMPARE(page.remove_source_at(1), 3);
        QCOMPARE(sources_of(album), Pairs({{1, 4}, {1, 4}, {1, 5}}));
        QCOMPARE(page.remove_source_at(7), 2); // no such source: nothing removed
        QCOMPARE(page.sources.size(), 3);
        // Both copies of (1,4) go in one call. The result is 0 here and also below, where nothing
        // matches, so it does not tell whether a source was removed.
        QCOMPARE(page.remove_sources_of(1, 4), 0);
        QCOMPARE(sources_of(album), Pairs({{1, 5}}));
        QCOMPARE(page.remove_sources_of(2, 5), 0);
        QCOMPARE(sources_of(album), Pairs({{1, 5}}));
    }

    void findSource()
    {
        const ALBUM_3 album = album_of({{{2, 1}, {1, 8}}, {{1, 3}, {1, 8}}});
        // Both start at 9, a value no search here gives, so a result left unwritten would be
        // noticed.
        int page = 9;
        int position = 9;
        // (1,8) is on both pages and the first in page order is reported. (2,8) is not found
        // although row 8 is shown, because the list must match too; both outputs are then -1.
        QVERIFY(album.find_source(1, 8, page, position));
        QCOMPARE(page, 0);
        QCOMPARE(position, 1);
        QVERIFY(album.find_source(1, 3, page, position));
        QCOMPARE(page, 1);
        QCOMPARE(position, 0);
        QVERIFY(!album.find_source(2, 8, page, position));
        QCOMPARE(page, -1);
        QCOMPARE(position, -1);
    }

    void forgetDeletedRow_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("mainBefore");
        QTest::addColumn<int>("emptied");
        QTest::addColumn<Pairs>("after");
        QTest::addColumn<int>("mainAfter");
        // Sources: (1,2) (1,5) (2,5) (1,7) | (1,5) (2,9)
        QTest::newRow("photo with two sources")
            << 1 << 5 << 7 << 2 << Pairs({{1, 2}, {0, 0}, {2, 5}, {1, 6}, {0, 0}, {2, 9}}) << 6;
        // Row 2 was the main photo, so the first photo still shown takes its place. That is the
        // old row 5, which has become 4 after the deletion.
        QTest::newRow("photo that was the main photo")
            << 1 << 2 << 2 << 1 << Pairs({{0, 0}, {1, 4}, {2, 5}, {1, 6}, {1, 4}, {2, 9}}) << 4;
        QTest::newRow("photo above the main photo")
            << 1 << 7 << 2 << 1 << Pairs({{1, 2}, {1, 5}, {2, 5}, {0, 0}, {1, 5}, {2, 9}}) << 2;
        QTest::newRow("photo nobody shows")
            << 1 << 6 << 7 << 0 << Pairs({{1, 2}, {1, 5}, {2, 5}, {1, 6}, {1, 5}, {2, 9}}) << 6;
        // Rows are renumbered within the deleted row's list alone: (2,9) becomes (2,8), while
        // (1,7) and the main photo 7 keep their numbers.
        QTest::newRow("video leaves the main photo")
            << 2 << 5 << 7 << 1 << Pairs({{1, 2}, {1, 5}, {0, 0}, {1, 7}, {1, 5}, {2, 8}}) << 7;
    }
    // A source of the deleted row is blanked to (0,0) and keeps its position, and higher rows of
    // that list move down by one. The result counts the blanked sources, not the renumbered ones:
    // deleting photo 5 gives 2, though (1,7) also became (1,6).
    void forgetDeletedRow()
    {
        QFETCH(int, list);
        QFETCH(int, row);
        QFETCH(int, mainBefore);
        QFETCH(int, emptied);
        QFETCH(Pairs, after);
        QFETCH(int, mainAfter);
        ALBUM_3 album = album_of({{{1, 2}, {1, 5}, {2, 5}, {1, 7}}, {{1, 5}, {2, 9}}});
        album.main_photo = mainBefore;
        QCOMPARE(album.forget_deleted_row(list, row), emptied);
        QCOMPARE(sources_of(album), after);
        QCOMPARE(album.main_photo, mainAfter);
    }

    // Unlike forget_deleted_row(), this takes the sources out of their pages and renumbers
    // nothing: the row itself still exists, so (1,9) stays 9. The first album loses its main photo
    // 5 and falls back to 2; the video (2,5) shares the row number but not the list.
    void removeSourceFromAlbums()
    {
        QList<ALBUM_3> albums = {album_of({{{1, 2}, {1, 5}}, {{1, 5}}}), album_of({{{2, 5}, {1, 9}}})};
        albums[0].main_photo = 5;
        albums[1].main_photo = 9;
        QCOMPARE(remove_source_from_albums(albums, 1, 5), 0);
        QCOMPARE(sources_of(albums[0]), Pairs({{1, 2}}));
        QCOMPARE(albums[0].page_count(), 2); // the page stays, now without sources
        QCOMPARE(albums[0].main_photo, 2);
        QCOMPARE(sources_of(albums[1]), Pairs({{2, 5}, {1, 9}}));
        QCOMPARE(albums[1].main_photo, 9);

        // This copy keeps its values when albums is written to, so the comparison shows that a
        // call for list 0 changes no album.
        const QList<ALBUM_3> before = albums;
        QCOMPARE(remove_source_from_albums(albums, 0, 2), 0);
        QCOMPARE(albums, before);
    }

    // The order is indexed by the old row and holds the new one: {2, 1, 0} turns (2,0) into (2,2).
    // The count takes in sources whose number comes out the same, which is why the reversed videos
    // give 3 although (2,1) stays.
    void remapSourceRows_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<Order>("order");
        QTest::addColumn<int>("changed");
        QTest::addColumn<Pairs>("after");
        // Sources: (2,0) (3,1) (2,2) | (2,1)
        QTest::newRow("reversed videos")
            << 2 << Order({2, 1, 0}) << 3 << Pairs({{2, 2}, {3, 1}, {2, 0}, {2, 1}});
        // Old row 1 becomes order[1], which is 4. The new number may lie beyond the length of the
        // order.
        QTest::newRow("sounds") << 3 << Order({0, 4}) << 1 << Pairs({{2, 0}, {3, 4}, {2, 2}, {2, 1}});
        QTest::newRow("list 0 changes nothing")
            << 0 << Order({5, 5, 5}) << 0 << Pairs({{2, 0}, {3, 1}, {2, 2}, {2, 1}});
        // An order shorter than the rows the sources hold leaves those sources alone.
        QTest::newRow("short order") << 2 << Order({1, 0}) << 2 << Pairs({{2, 1}, {3, 1}, {2, 2}, {2, 0}});
    }
    void remapSourceRows()
    {
        QFETCH(int, list);
        QFETCH(Order, order);
        QFETCH(int, changed);
        QFETCH(Pairs, after);
        ALBUM_3 album = album_of({{{2, 0}, {3, 1}, {2, 2}}, {{2, 1}}});
        QCOMPARE(album.remap_source_rows(list, order), changed);
        QCOMPARE(sources_of(album), after);
    }

    // Old pages are joined in pairs, the first of a pair in the first slot and the next in the
    // second. Three old pages therefore make two new ones, the last with its second slot unused.
    void convertOldAlbum()
    {
        ALBUM old;
        old.main_photo = 4;
        old.title = "Старый";
        old.reserved = 3;
        old.add_page(old_page(1, 4));
        old.add_page(old_page(0, 0, {"первая", "вторая"}));
        old.add_page(old_page(1, 6));

        // The target starts with a page and reserved numbers of its own, so the checks show that a
        // conversion replaces what was there and does not add to it.
        ALBUM_3 album = album_of({{{2, 2}}});
        album.reserved_numbers = {7, 7, 7, 7, 7};
        convert_old_album(old, album);
        QCOMPARE(album.album_type, 1);
        QCOMPARE(album.background, 0);
        QCOMPARE(album.font_size, 16);
        QCOMPARE(album.text_color, 0);
        QCOMPARE(album.reserved_numbers, (std::array<int, 5>{0, 0, 0, 0, 1}));
        QCOMPARE(album.main_photo, 4);
        QCOMPARE(album.title, QStringLiteral("Старый"));
        QCOMPARE(album.page_count(), 2);

        const ALBUM_PAGE_3 &first = album.pages[0];
        QVERIFY(first.name.isEmpty());
        QCOMPARE(first.sources.size(), 1);
        QCOMPARE(first.sources[0].left, album_first_slot);
        QCOMPARE(first.sources[0].list, 1);
        QCOMPARE(first.sources[0].row, 4);
        // The old page of list 0 becomes a text block and not a source, which is why the first
        // page has one of each.
        QCOMPARE(first.text_blocks.size(), 1);
        QCOMPARE(first.text_blocks[0].left, album_second_slot);
        QCOMPARE(first.text_blocks[0].lines, QList<QString>({"первая", "вторая"}));

        const ALBUM_PAGE_3 &second = album.pages[1];
        QCOMPARE(second.sources.size(), 1);
        QVERIFY(second.text_blocks.isEmpty());
        QCOMPARE(second.sources[0].left, album_first_slot);
        QCOMPARE(second.sources[0].row, 6);
        QCOMPARE(second.sources[0].top, 0);
        QCOMPARE(second.sources[0].width, 0);

        // Two photo pages fill both slots of one page. The same target is used again, so the main
        // photo 4 from the conversion before must also give way to -1.
        ALBUM even;
        even.add_page(old_page(1, 1));
        even.add_page(old_page(1, 2));
        convert_old_album(even, album);
        QCOMPARE(album.page_count(), 1);
        QCOMPARE(album.main_photo, -1);
        QCOMPARE(sources_of(album), Pairs({{1, 1}, {1, 2}}));
        QCOMPARE(album.pages[0].sources[1].left, album_second_slot);

        // No old pages give no new page either, not even a blank one.
        convert_old_album(ALBUM(), album);
        QCOMPARE(album.page_count(), 0);
    }

    // The copy's comment line is changed before the clearing, to show that the lines are not
    // shared between copies. Both old records must then equal new ones after clear(), with no
    // number kept as in the newer page and source.
    void oldRecordsClear()
    {
        ALBUM old;
        old.main_photo = 2;
        old.title = "t";
        old.reserved = 1;
        old.add_page(old_page(0, 0, {"x"}));
        ALBUM copy = old;
        copy.pages[0].comment.lines[0] = "y";
        QCOMPARE(old.pages[0].comment.lines[0], QStringLiteral("x"));
        old.clear();
        QCOMPARE(old, ALBUM());

        ALBUM_PAGE page = old_page(3, 4, {"a"});
        page.clear();
        QCOMPARE(page, ALBUM_PAGE());
    }
};

// The records need no window, so the tests run on a QCoreApplication and work without a display.
QTEST_GUILESS_MAIN(TestAlbumRecords)
#include "tst_albumrecords.moc"
