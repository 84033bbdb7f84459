/*
 * Manages the records of the pictures placed on the page and the views that show them. Placing a
 * picture creates both, and later sizing or turning changes the record first and then derives the
 * view's size from scale, angle, preview width and page resolution. Two notions of selection work
 * together: current is an index that the sizing code acts on, while the frame is a flag on the
 * view, looked up again for user commands. Code that changes several pictures borrows current and
 * restores it.
 */
#include "grapheditor/printpage/printpage.h"

#include <QComboBox>

#include <algorithm>

#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "grapheditor/printpage/printgeometry.h"
#include "grapheditor/printpage/printpictureview.h"
#include "imageviews/imageops/resample.h"
#include "imageviews/imageview.h"
#include "imageviews/imageops/turns.h"
#include "model/messagebox.h"
#include "texts/catalogue_texts.h"

// The pictures on the page: placing, sizing, turning, moving and removing them.

namespace {

// A marker and not a real change of scale; ge_layout_print_panel passes the same number, so the
// two must stay equal.
constexpr int recompute_only = -100000;
constexpr int quarter_clockwise = -90;

// The remainder of a negative number is negative in C++, hence the added full turn: -90 becomes
// 270, 450 becomes 90 and 360 becomes 0.
int normalised_angle(int angle)
{
    return ((angle % 360) + 360) % 360;
}

} // namespace

int PrintPage::ge_place_picture()
{
    if (!state.set.valid(state.set.current) || PanelPrint->width() <= 0)
        return -1;
    const SCAN_LIST &item = state.set.items[state.set.current];
    const QImage &picture = item.picture;
    if (picture.isNull())
        return -1;
    centred = false;
    const bool first = pictures.empty();
    // The first picture decides the page resolution for those that follow. A value missing from
    // the table is kept in extra_dpi so that the box can offer it.
    if (first) {
        dpi = first_picture_page_dpi(item.dpi, picture.width());
        const bool in_table = std::find(page_dpi_table.begin(), page_dpi_table.end(), dpi) != page_dpi_table.end();
        extra_dpi = in_table ? 0 : dpi;
    }
    const int page_width = page_width_pixels(dpi);
    const QSize preview = preview_size();

    // The view shows the picture at the preview's scale.
    const QSize at_100 = print_view_size(picture.width(), picture.height(), 100, 0, preview.width(), page_width);
    // At least one pixel each way, since a very thin picture could otherwise round down to an
    // empty image.
    const QImage shown = resample_image(picture, std::max(1, at_100.width()), std::max(1, at_100.height()),
                                        ResampleFilter::triangle);
    auto *picture_view = new PrintPictureView(shown, PanelPrint);
    // The counter is not reset when pictures are removed, so a name is not given twice.
    picture_view->setObjectName(QStringLiteral("Z") + QString::number(view_number++));
    picture_view->move(cascade_position(int(pictures.size()), shown.size(), preview));
    connect(picture_view, &PrintPictureView::pressed, this, &PrintPage::on_view_pressed);
    connect(picture_view, &PrintPictureView::wheel_turned, this, &PrintPage::on_view_wheel);

    PRINT_LIST record;
    record.width = picture.width();
    record.height = picture.height();
    record.item = state.set.current;
    record.name = picture_view->objectName();
    record.view = picture_view;
    pictures.push_back(record);
    // Set before any turning, fitting or aligning, because those methods act on current and the
    // new view has no frame yet.
    current = int(pictures.size()) - 1;
    picture_view->show();

    // A portrait taller than the preview lies down first, a quarter turn clockwise.
    if (picture_view->height() >= preview.height() && picture.height() > picture.width())
        ge_turn_print_picture(quarter_clockwise);
    // Measured again after a possible quarter turn. The view is still at 100 % here, so the
    // fitting scale is worked out from its full size.
    if (picture_view->height() >= preview.height() || picture_view->width() >= preview.width()) {
        pictures[current].scale = fitting_print_scale(picture_view->size(), preview);
        ge_resize_print_picture(recompute_only);
        show_message(t_izobrazhenie_umensheno);
    }
    if (picture_view->y() + picture_view->height() >= preview.height()
        || picture_view->x() + picture_view->width() >= preview.width()) {
        align_print_picture(4);
        centred = true;
    }
    ge_select_print_picture(current);
    // The first picture is centred along each direction in which it takes more than half the page.
    // On a preview 800 wide, a view 500 wide goes to x = 150, while one 300 wide keeps its x.
    if (first) {
        int left = picture_view->x();
        int top = picture_view->y();
        if (picture_view->height() * 2 > preview.height())
            top = (preview.height() - picture_view->height()) / 2;
        if (picture_view->width() * 2 > preview.width())
            left = (preview.width() - picture_view->width()) / 2;
        picture_view->move(left, top);
    }
    // Follows the adding of the record, because the extra resolution is offered only while the
    // page holds a picture.
    fill_dpi_box();
    return current;
}

void PrintPage::SB_add_to_printClick()
{
    ge_place_picture();
    ge_select_print_picture(-1);
    ge_update_print_buttons();
}

void PrintPage::ge_resize_print_picture(int delta)
{
    if (current < 0 || current >= int(pictures.size()))
        return;
    PRINT_LIST &record = pictures[current];
    if (delta == 0)
        record.scale = 100;
    else if (delta != recompute_only)
        record.scale = std::max(smallest_print_scale, record.scale + delta);
    const QSize size = print_view_size(record.width, record.height, record.scale, record.angle,
                                       preview_size().width(), page_width_pixels(dpi));
    // Keeps at least one pixel each way, so a strongly reduced picture does not vanish from the
    // page.
    record.view->resize(size.expandedTo(QSize(1, 1)));
    record.view->update();
    show_size_label();
}

void PrintPage::ge_select_print_picture(int index)
{
    // Every frame is cleared before one is set, so at most one view is framed; framed_picture
    // relies on that. An index out of range selects nothing.
    for (PRINT_LIST &record : pictures)
        record.view->set_framed(false);
    current = index >= 0 && index < int(pictures.size()) ? index : -1;
    if (current >= 0)
        pictures[current].view->set_framed(true);
    show_size_label();
}

void PrintPage::ge_remove_print_picture(int index)
{
    if (index < 0 || index >= int(pictures.size()))
        return;
    delete pictures[index].view;
    pictures.erase(pictures.begin() + index);
    // The next picture moves into the freed index and is selected, or the last one if the end was
    // removed: taking index 2 out of three pictures selects index 1.
    ge_select_print_picture(pictures.empty() ? -1 : std::min(index, int(pictures.size()) - 1));
    ge_update_print_buttons();
}

void PrintPage::ge_remove_item_pictures(int item)
{
    // Runs backwards because each removal shifts the records behind it.
    for (int i = int(pictures.size()) - 1; i >= 0; --i)
        if (pictures[i].item == item)
            ge_remove_print_picture(i);
    // Records refer to items by index, so those above the removed item move down by one: with item
    // 2 gone, 5 becomes 4.
    for (PRINT_LIST &record : pictures)
        if (record.item > item)
            --record.item;
    if (pictures.empty())
        extra_dpi = 0;
}

void PrintPage::ge_turn_print_picture(int degrees)
{
    const int index = current >= 0 ? current : framed_picture();
    if (index < 0)
        return;
    PRINT_LIST &record = pictures[index];
    ImageOpResult turned = turned_by_quarters(record.view->picture(), degrees);
    if (turned.ok())
        record.view->set_picture(turned.picture);
    record.angle = normalised_angle(record.angle + degrees);
    // The resize below acts on current, which may have been -1 while a view was framed.
    current = index;
    ge_resize_print_picture(recompute_only);
}

void PrintPage::move_print_picture(int dx, int dy)
{
    // The offsets are preview pixels, and the position is not held within the page here.
    const int index = framed_picture();
    if (index >= 0)
        pictures[index].view->move(pictures[index].view->pos() + QPoint(dx, dy));
}

void PrintPage::align_print_picture(int where)
{
    // Current comes first because ge_place_picture aligns a new picture before it is framed.
    const int index = current >= 0 ? current : framed_picture();
    if (index < 0)
        return;
    PrintPictureView *picture_view = pictures[index].view;
    // The codes 0 to 3 are cast straight to PrintAlignment, so the order of that enumeration must
    // match them; any other number means the centre.
    const PrintAlignment alignment = where >= 0 && where <= 3 ? PrintAlignment(where) : PrintAlignment::centre;
    picture_view->move(aligned_print_position(alignment, picture_view->pos(), picture_view->size(), preview_size(),
                                              preview_pixels_per_mm(), margin_mm));
}

void PrintPage::clear_page()
{
    for (PRINT_LIST &record : pictures)
        delete record.view;
    pictures.clear();
    // The chosen dpi is kept, but the extra resolution goes with the pictures it came from.
    current = -1;
    extra_dpi = 0;
    page_view->clear();
    ge_update_print_buttons();
}

int PrintPage::framed_picture() const
{
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i].view->framed())
            return int(i);
    return -1;
}

int PrintPage::index_of_view(const PrintPictureView *picture_view) const
{
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i].view == picture_view)
            return int(i);
    return -1;
}

void PrintPage::on_view_pressed(PrintPictureView *picture_view, Qt::MouseButton button)
{
    const int index = index_of_view(picture_view);
    if (index < 0)
        return;
    // Selecting precedes the button update and the menu, as both look for the framed view.
    ge_select_print_picture(index);
    ge_update_print_buttons();
    if (button == Qt::RightButton)
        show_page_menu();
}

void PrintPage::on_view_wheel(PrintPictureView *, int steps)
{
    // The wheel sizes the framed picture by one percent a step, whichever view it is over.
    const int index = framed_picture();
    if (index < 0)
        return;
    current = index;
    ge_resize_print_picture(steps);
}

void PrintPage::ComboBoxDPIClick(int index)
{
    // An entry without data converts to 0 and is ignored.
    const int chosen = ComboBoxDPI->itemData(index).toInt();
    if (chosen <= 0)
        return;
    dpi = chosen;
    const int kept = current;
    // The page width in pixels depends on the resolution, so each view gets a new size from its
    // unchanged scale; positions stay as they are.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        current = int(i);
        ge_resize_print_picture(recompute_only);
    }
    current = kept;
}
