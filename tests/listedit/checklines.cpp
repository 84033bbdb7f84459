/*
 * Turns a line number into a viewport point at the centre of its check indicator, as the style
 * places it, and clicks there.
 */
#include "checklines.h"

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include "editing/referencepanel/checklistbox.h"

namespace {

QPoint check_box_point(CheckListBox *lines, int line)
{
    QStyleOptionViewItem option;
    option.initFrom(lines->viewport());
    option.rect = lines->visualItemRect(lines->item(line));
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = lines->item(line)->text();
    return lines->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, lines).center();
}

} // namespace

void click_check_box(CheckListBox *lines, int line)
{
    // Scrolling comes first, because the item's rectangle is in viewport coordinates and moves
    // with the scroll position.
    lines->scrollToItem(lines->item(line));
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, check_box_point(lines, line));
}
