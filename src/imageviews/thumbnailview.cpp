/*
 * Shows a scrolling grid of picture slots with texts, selection, mouse and key handling, and can
 * limit how many decoded pictures it holds. Adding or removing slots ends in relayout, which sets
 * the scroll range; painting, hit tests and visibility derive a slot's place from the same column
 * count, cell height and scroll offset. With the bounded hold on, trim_hold lets go of pictures
 * far from sight, keeping their source and at most compressed bytes. paintEvent decodes those
 * bytes once the slot is in sight; a slot without bytes shows the placeholder until a picture is
 * set again.
 */
#include "imageviews/thumbnailview.h"

#include <QBuffer>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <utility>

#include "imageviews/picturefiles/jpegwriter.h"
#include "imageviews/picturefiles/picturereader.h"

namespace {

QImage &placeholder_store()
{
    static QImage picture;
    return picture;
}

QImage default_placeholder()
{
    QImage picture(140, 140, QImage::Format_RGB888);
    picture.fill(QColor(200, 200, 200));
    QPainter painter(&picture);
    painter.setPen(QColor(170, 170, 170));
    painter.drawRect(0, 0, 139, 139);
    return picture;
}

QImage reduced_to(const QImage &picture, int side)
{
    // Pictures are only made smaller here: with side 200 a 4000 x 3000 picture becomes 200 x 150,
    // a 120 x 90 one stays as it is. A side of 0 means full size.
    if (side <= 0 || (picture.width() <= side && picture.height() <= side))
        return picture;
    return picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The bytes a let-go picture keeps when it was not read from a small file: a JPEG, or a PNG for
// a picture with transparency.
QByteArray packed_picture(const QImage &picture)
{
    constexpr int packed_jpeg_quality = 90;
    if (!picture.hasAlphaChannel())
        return encode_jpeg(picture, packed_jpeg_quality);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(90); // fast, little compression
    return writer.write(picture) ? png : QByteArray();
}

QImage unpacked_picture(const QByteArray &packed, int side)
{
    const PictureRead read = read_picture_data(packed, side);
    return read.ok() ? reduced_to(read.image, side) : QImage();
}

QRect fitted_rect(const QSize &picture, const QRect &box)
{
    if (picture.isEmpty() || box.isEmpty())
        return {};
    // Small pictures are enlarged too: a 50 x 25 picture in a 100 x 100 box becomes 100 x 50 and
    // starts 25 below the box's top.
    const QSize size = picture.scaled(box.size(), Qt::KeepAspectRatio);
    return {box.left() + (box.width() - size.width()) / 2, box.top() + (box.height() - size.height()) / 2,
            size.width(), size.height()};
}

} // namespace

void set_thumbnail_placeholder_picture(const QImage &picture)
{
    placeholder_store() = picture;
}

QImage thumbnail_placeholder_picture()
{
    if (placeholder_store().isNull())
        placeholder_store() = default_placeholder();
    return placeholder_store();
}

ThumbnailView::ThumbnailView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Qt then does not clear the viewport before a paint, so paintEvent has to fill all of it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

int ThumbnailView::append_image()
{
    thumbs.push_back(Thumb());
    relayout();
    return image_count() - 1;
}

int ThumbnailView::append_images(int count)
{
    const int first = image_count();
    if (count <= 0)
        return first;
    thumbs.resize(thumbs.size() + std::size_t(count));
    relayout();
    return first;
}

void ThumbnailView::reserve_images(int count)
{
    if (count > image_count())
        thumbs.reserve(std::size_t(count));
}

void ThumbnailView::remove_image(int index)
{
    if (!valid(index))
        return;
    // forget takes the slot out of held and packed_total; erasing alone would leave both counting
    // a picture that is gone.
    forget(thumbs[index]);
    thumbs.erase(thumbs.begin() + index);
    if (selected == index)
        selected = -1;
    else if (selected > index)
        --selected;
    relayout();
}

// Removes many slots in one pass by moving the kept ones forward. The indexes must be ascending
// and without duplicates, because next waits for its index to come up: with {3, 1} slot 1 has gone
// by when its turn comes, and it stays. Removing {1, 3} from five slots with 4 current keeps 0, 2
// and 4 as 0, 1 and 2, and the current index becomes 2.
void ThumbnailView::remove_images(const std::vector<int> &indexes)
{
    std::size_t kept_count = 0;
    std::size_t next = 0;
    int selected_now = -1;
    for (std::size_t i = 0; i < thumbs.size(); ++i) {
        if (next < indexes.size() && std::size_t(indexes[next]) == i) {
            ++next;
            forget(thumbs[i]);
            continue;
        }
        if (int(i) == selected)
            selected_now = int(kept_count);
        if (kept_count != i)
            thumbs[kept_count] = std::move(thumbs[i]);
        ++kept_count;
    }
    if (kept_count == thumbs.size())
        return;
    thumbs.erase(thumbs.begin() + std::ptrdiff_t(kept_count), thumbs.end());
    selected = selected_now;
    relayout();
}

void ThumbnailView::swap_images(int a, int b)
{
    if (!valid(a) || !valid(b) || a == b)
        return;
    // The selection goes with the pictures.
    std::swap(thumbs[a], thumbs[b]);
    if (selected == a)
        selected = b;
    else if (selected == b)
        selected = a;
    viewport()->update();
}

void ThumbnailView::clear()
{
    // The slots' room goes too: a long set's slots are not kept for the next fill.
    std::vector<Thumb>().swap(thumbs);
    held = 0;
    packed_total = 0;
    selected = -1;
    verticalScrollBar()->setValue(0);
    relayout();
}

// Puts in a picture that has no source. It is not counted in held and is not let go, since there
// would be no file to read it from again. A null picture makes the slot empty, which draws no
// picture at all, unlike the placeholder state. Texts and selection stay.
void ThumbnailView::set_image(int index, const QImage &picture)
{
    if (!valid(index))
        return;
    Thumb &thumb = thumbs[index];
    forget(thumb);
    if (picture.isNull()) {
        thumb.state = SlotState::empty;
    } else {
        thumb.picture = store_type == StoreType::thumb ? reduced_to(picture, slot_picture_side()) : picture;
        thumb.state = SlotState::picture;
    }
    viewport()->update();
}

void ThumbnailView::set_slot_read_image(int slot, const QImage &picture, const ThumbnailSource &source,
                                        const QByteArray &packed)
{
    if (!valid(slot))
        return;
    if (picture.isNull() || !source.is_set()) {
        set_image(slot, picture);
        return;
    }
    Thumb &thumb = thumbs[slot];
    forget(thumb);
    // The source has to be set before put_picture, which counts a picture in held only when it has
    // one.
    thumb.source = source;
    put_picture(thumb, store_type == StoreType::thumb ? reduced_to(picture, slot_picture_side()) : picture,
                SlotState::picture);
    if (bounded)
        put_packed(thumb, packed);
    viewport()->update();
    // Last, because the trim may let go of the very picture just set when its slot is far from
    // sight.
    trim_hold();
}

void ThumbnailView::show_placeholder(int index)
{
    if (!valid(index))
        return;
    forget(thumbs[index]);
    thumbs[index].state = SlotState::placeholder;
    viewport()->update();
}

// Decodes kept bytes anew at each call and leaves the slot let go. A let-go slot without bytes
// gives a null picture; needs_reading tells that case and image_source names the file.
QImage ThumbnailView::image(int index) const
{
    if (!valid(index))
        return QImage();
    const Thumb &thumb = thumbs[index];
    if (thumb.state == SlotState::let_go && !thumb.packed.isEmpty())
        return unpacked_picture(thumb.packed, thumb.source.side);
    return thumb.picture;
}

// ---- Holding pictures

void ThumbnailView::set_bounded_hold(bool on, qint64 budget)
{
    bounded = on;
    packed_budget = std::max<qint64>(0, budget);
    trim_hold();
}

// 0 stands for no limit, otherwise three screens of cells. The 2 extra rows allow for those cut
// off at the top and bottom: with 4 columns, an area 600 high and a pitch of 150, (600 / 150 + 2)
// * 4 = 24 cells give a limit of 72, unless least_picture_limit is higher.
int ThumbnailView::picture_limit() const
{
    if (!bounded)
        return 0;
    const int pitch_y = std::max(1, cell_height() + look.vertical_border);
    const int cells_per_screen = column_count() * (area_size().height() / pitch_y + 2);
    return std::max(least_picture_limit, 3 * cells_per_screen);
}

bool ThumbnailView::is_let_go(int index) const
{
    return valid(index) && thumbs[index].state == SlotState::let_go;
}

bool ThumbnailView::needs_reading(int index) const
{
    return is_let_go(index) && thumbs[index].packed.isEmpty();
}

ThumbnailSource ThumbnailView::image_source(int index) const
{
    return valid(index) ? thumbs[index].source : ThumbnailSource();
}

// Keeps held right by comparing the slot before and after the change; only pictures with a source
// count. Bringing a let-go picture back adds 1, letting one go takes 1 off, and replacing one
// counted picture by another changes nothing.
void ThumbnailView::put_picture(Thumb &thumb, const QImage &picture, SlotState state)
{
    const bool counted = thumb.state == SlotState::picture && thumb.source.is_set();
    thumb.picture = picture;
    // draw_cell checks the scaled copy by size only, so an old one left here could be drawn for
    // the new picture.
    thumb.scaled.reset();
    thumb.state = state;
    const bool counts = thumb.state == SlotState::picture && thumb.source.is_set();
    held += int(counts) - int(counted);
}

void ThumbnailView::put_packed(Thumb &thumb, const QByteArray &packed)
{
    packed_total += packed.size() - thumb.packed.size();
    thumb.packed = packed;
}

void ThumbnailView::forget(Thumb &thumb)
{
    // This comes before the source is cleared: put_picture needs the source to see that the old
    // picture was counted, or held would stay one too high.
    put_picture(thumb, QImage(), SlotState::placeholder);
    put_packed(thumb, QByteArray());
    thumb.source = ThumbnailSource();
}

void ThumbnailView::let_go(Thumb &thumb)
{
    if (thumb.state != SlotState::picture || !thumb.source.is_set())
        return;
    // A coded picture is not kept in any form once out of sight: it is read again with the key.
    if (thumb.packed.isEmpty() && !thumb.source.coded && packed_budget > 0)
        put_packed(thumb, packed_picture(thumb.picture));
    // Comes after the packing, which needs the picture. If there are still no bytes, needs_reading
    // is now true for the slot.
    put_picture(thumb, QImage(), SlotState::let_go);
}

// Turns a let-go slot with bytes into a held picture again. The bytes stay, so letting it go later
// needs no new compression while they last. True means that held grew, which tells paintEvent to
// trim.
bool ThumbnailView::bring_back(Thumb &thumb)
{
    if (thumb.state != SlotState::let_go || thumb.packed.isEmpty())
        return false;
    const QImage picture = unpacked_picture(thumb.packed, thumb.source.side);
    if (picture.isNull()) {
        put_packed(thumb, QByteArray()); // damaged bytes: the file is read again instead
        return false;
    }
    put_picture(thumb, picture, SlotState::picture);
    return true;
}

// Orders the candidates from nearest to farthest, equal distances by lower index. With slots 8 to
// 15 in sight, 5 is at distance 3, 20 at 5 and 10 at 0, so {5, 10, 20} gives -11, 5, 20. The mark
// is -1 - index because a plain minus could not mark slot 0; the same sum undoes it: -1 - (-11) =
// 10.
std::vector<int> ThumbnailView::slots_by_distance(const std::vector<int> &candidates) const
{
    // Distance from the slots in sight; without any in sight, from the first slot of the row at
    // the scroll position.
    const std::vector<int> sight = indexes_in_sight();
    int first = 0;
    int last = -1;
    if (!sight.empty()) {
        first = sight.front();
        last = sight.back();
    } else {
        const int pitch_y = std::max(1, cell_height() + look.vertical_border);
        first = last = std::min(image_count() - 1, scroll_offset() / pitch_y * column_count());
    }
    const auto distance = [&](int i) { return i < first ? first - i : i > last ? i - last : 0; };
    std::vector<std::pair<int, int>> by_distance;
    by_distance.reserve(candidates.size());
    for (const int i : candidates)
        by_distance.emplace_back(distance(i), i);
    std::sort(by_distance.begin(), by_distance.end());
    std::vector<int> result;
    result.reserve(by_distance.size());
    for (const auto &[d, i] : by_distance)
        result.push_back(d == 0 ? -1 - i : i); // slots in sight as -1 - index: never let go
    return result;
}

void ThumbnailView::trim_hold()
{
    if (!bounded)
        return;
    const int limit = picture_limit();
    // Some slack, so that a trim (which looks at every slot) comes once per many pictures.
    if (held > limit + limit / 4) {
        // With a limit of 72 the trim starts at 91 held pictures and goes back to 72, or stops
        // higher when more slots than that are in sight.
        std::vector<int> holding;
        for (int i = 0; i < image_count(); ++i)
            if (thumbs[i].state == SlotState::picture && thumbs[i].source.is_set())
                holding.push_back(i);
        const std::vector<int> nearest_first = slots_by_distance(holding);
        for (std::size_t k = std::size_t(limit); k < nearest_first.size(); ++k)
            if (nearest_first[k] >= 0)
                let_go(thumbs[nearest_first[k]]);
    }
    // Checked after the pictures, because let_go may just have added bytes.
    if (packed_total > packed_budget) {
        std::vector<int> packing;
        for (int i = 0; i < image_count(); ++i)
            if (!thumbs[i].packed.isEmpty())
                packing.push_back(i);
        const std::vector<int> nearest_first = slots_by_distance(packing);
        const qint64 enough = packed_budget * 3 / 4;
        // Drops bytes from the farthest slot inwards, down to three quarters of the budget so that
        // the next few pictures do not start another trim. Slots in sight can lose their bytes
        // too: a held picture stays shown, while a let-go one then has to be read from its file.
        for (auto it = nearest_first.rbegin(); it != nearest_first.rend() && packed_total > enough; ++it) {
            const int i = *it >= 0 ? *it : -1 - *it;
            put_packed(thumbs[i], QByteArray());
        }
    }
}

// A let-go slot may be drawn with the placeholder too, but is not reported here.
bool ThumbnailView::shows_placeholder(int index) const
{
    return valid(index) && thumbs[index].state == SlotState::placeholder;
}

bool ThumbnailView::is_empty_slot(int index) const
{
    return valid(index) && thumbs[index].state == SlotState::empty;
}

QString ThumbnailView::image_file_name(int index) const
{
    return valid(index) ? thumbs[index].file_name : QString();
}

void ThumbnailView::set_image_file_name(int index, const QString &name)
{
    // No repaint is needed, as the name is not drawn.
    if (valid(index))
        thumbs[index].file_name = name;
}

QString ThumbnailView::top_text(int index) const
{
    return valid(index) ? thumbs[index].top_text : QString();
}

void ThumbnailView::set_top_text(int index, const QString &text)
{
    if (!valid(index))
        return;
    thumbs[index].top_text = text;
    viewport()->update();
}

QString ThumbnailView::info_text(int index) const
{
    return valid(index) ? thumbs[index].info_text : QString();
}

void ThumbnailView::set_info_text(int index, const QString &text)
{
    if (!valid(index))
        return;
    thumbs[index].info_text = text;
    viewport()->update();
}

// Makes one slot the whole selection. An index outside the slots clears it, which deselect_all
// relies on.
void ThumbnailView::select_item(int index)
{
    for (Thumb &thumb : thumbs)
        thumb.selected = false;
    selected = valid(index) ? index : -1;
    if (selected >= 0)
        thumbs[selected].selected = true;
    viewport()->update();
}

void ThumbnailView::add_to_selection(int index)
{
    if (!valid(index))
        return;
    thumbs[index].selected = true;
    selected = index;
    viewport()->update();
}

void ThumbnailView::remove_from_selection(int index)
{
    if (!valid(index))
        return;
    thumbs[index].selected = false;
    // The current index changes only when the current slot itself is taken out; the lowest slot
    // still selected then takes over. The flag was cleared first so that selected_items leaves
    // this slot out.
    if (selected == index) {
        const std::vector<int> left = selected_items();
        selected = left.empty() ? -1 : left.front();
    }
    viewport()->update();
}

void ThumbnailView::deselect_all()
{
    select_item(-1);
}

bool ThumbnailView::is_selected(int index) const
{
    return valid(index) && thumbs[index].selected;
}

std::vector<int> ThumbnailView::selected_items() const
{
    std::vector<int> result;
    for (int i = 0; i < image_count(); ++i)
        if (thumbs[i].selected)
            result.push_back(i);
    return result;
}

int ThumbnailView::selection_count() const
{
    return int(std::count_if(thumbs.begin(), thumbs.end(), [](const Thumb &t) { return t.selected; }));
}

// A set grid_width fixes the number of columns even if they do not fit. Otherwise a width of 500
// with cells of 100 and borders of 10 gives (500 - 10) / 110 = 4. The result is at least 1, as
// callers divide by it.
int ThumbnailView::columns_for(int width) const
{
    if (look.grid_width > 0)
        return look.grid_width;
    const int pitch = std::max(1, look.thumb_width + look.horizontal_border);
    return std::max(1, (width - look.horizontal_border) / pitch);
}

int ThumbnailView::column_count() const
{
    return columns_for(area_size().width());
}

int ThumbnailView::cell_height() const
{
    return look.upper_gap + look.thumb_height + look.bottom_gap;
}

int ThumbnailView::content_height(int columns) const
{
    if (thumbs.empty())
        return 0;
    // Rounded up: 10 slots in 4 columns take (10 + 3) / 4 = 3 rows. One border lies above the
    // first row and one below each row.
    const int rows = (image_count() + columns - 1) / columns;
    return look.vertical_border + rows * (cell_height() + look.vertical_border);
}

// Worked out from the widget's own size and bar_shown rather than from the viewport, whose size
// may lag behind until Qt has laid out the view.
QSize ThumbnailView::area_size() const
{
    const int frame = 2 * frameWidth();
    const int bar = bar_shown ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0;
    return {std::max(0, width() - frame - bar), std::max(0, height() - frame)};
}

int ThumbnailView::scroll_offset() const
{
    return verticalScrollBar()->value();
}

void ThumbnailView::relayout()
{
    // The bar's place is decided here rather than by the scroll area, so that the cells are
    // laid out the same whether or not the view has been shown yet.
    const int frame = 2 * frameWidth();
    const int full_width = std::max(0, width() - frame);
    const int full_height = std::max(0, height() - frame);
    switch (bar_mode) {
    case ScrollBarMode::always:
        bar_shown = true;
        break;
    case ScrollBarMode::never:
        bar_shown = false;
        break;
    case ScrollBarMode::as_needed:
        // Tested at the full width. Once the slots overflow there the bar takes its place, and the
        // narrower area may hold fewer columns, so the content height is worked out again below.
        bar_shown = content_height(columns_for(full_width)) > full_height;
        break;
    }
    setVerticalScrollBarPolicy(bar_shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const QSize area = area_size();
    const int range = std::max(0, content_height(columns_for(area.width())) - area.height());
    QScrollBar *bar = verticalScrollBar();
    bar->setRange(0, range);
    bar->setPageStep(std::max(1, area.height()));
    bar->setSingleStep(std::max(1, (cell_height() + look.vertical_border) / 4));
    viewport()->update();
}

void ThumbnailView::update_view()
{
    for (Thumb &thumb : thumbs)
        thumb.scaled.reset();
    relayout();
}

void ThumbnailView::set_scroll_bar_mode(ScrollBarMode mode)
{
    bar_mode = mode;
    relayout();
}

// The cell in viewport coordinates, so y is negative for rows that start above the top. With 4
// columns, a row pitch of 150, borders of 10 and a scroll offset of 200, slot 9 is in row 2,
// column 1, at y = 10 + 300 - 200 = 110.
QRect ThumbnailView::image_rect(int index) const
{
    if (!valid(index))
        return {};
    const int columns = column_count();
    const int column = index % columns;
    const int row = index / columns;
    const int x = look.horizontal_border + column * (look.thumb_width + look.horizontal_border);
    const int y = look.vertical_border + row * (cell_height() + look.vertical_border) - scroll_offset();
    return {x, y, look.thumb_width, cell_height()};
}

int ThumbnailView::image_at(const QPoint &point) const
{
    if (thumbs.empty())
        return -1;
    const int columns = column_count();
    const int pitch_x = look.thumb_width + look.horizontal_border;
    const int pitch_y = cell_height() + look.vertical_border;
    if (pitch_x <= 0 || pitch_y <= 0)
        return -1;
    const int x = point.x() - look.horizontal_border;
    const int y = point.y() + scroll_offset() - look.vertical_border;
    // Checked before dividing, since -5 / 110 is 0 and a point in the outer border would count as
    // the first column.
    if (x < 0 || y < 0)
        return -1;
    const int column = x / pitch_x;
    const int row = y / pitch_y;
    if (column >= columns)
        return -1;
    const int index = row * columns + column;
    // A point in the border between two cells belongs to a pitch but not to the cell, and so hits
    // nothing.
    if (!valid(index) || !image_rect(index).contains(point))
        return -1;
    return index;
}

std::vector<int> ThumbnailView::indexes_in_sight() const
{
    std::vector<int> result;
    const QSize area = area_size();
    const int height = cell_height();
    if (thumbs.empty() || area.isEmpty() || height <= 0 || look.thumb_width <= 0)
        return result;
    const int columns = column_count();
    const int pitch_x = look.thumb_width + look.horizontal_border;
    const int pitch_y = height + look.vertical_border;
    const int offset = scroll_offset();
    const int rows = (image_count() + columns - 1) / columns;
    // The same test as image_visibility, row by row from the first that can reach the area.
    for (int row = std::max(0, (offset - look.vertical_border - height) / std::max(1, pitch_y)); row < rows;
         ++row) {
        // With an offset of 1000, a border of 10, cells 140 high and an area 400 high, the loop
        // starts at row 850 / 150 = 5. That row ends at -101 and is skipped, row 6 ends at 49 and
        // is the first in sight, row 9 starts at 360, and row 10 at 510 ends the loop.
        const int top = look.vertical_border + row * pitch_y - offset;
        if (top > area.height() - 1)
            break;
        if (top + height - 1 < 0)
            continue;
        for (int column = 0; column < columns; ++column) {
            const int index = row * columns + column;
            if (index >= image_count() || look.horizontal_border + column * pitch_x > area.width() - 1)
                break;
            result.push_back(index);
        }
    }
    return result;
}

int ThumbnailView::image_visibility(int index) const
{
    if (!valid(index))
        return 0;
    const QRect area(QPoint(0, 0), area_size());
    const QRect cell = image_rect(index);
    if (area.isEmpty() || !area.intersects(cell))
        return 0;
    return area.contains(cell) ? 2 : 1;
}

void ThumbnailView::center_image(int index)
{
    if (!valid(index))
        return;
    const QRect cell = image_rect(index);
    QScrollBar *bar = verticalScrollBar();
    // Adding the offset turns the cell's place in the viewport into one in the content. The bar
    // keeps the value within its range, so slots near either end come into sight without being
    // centred.
    bar->setValue(scroll_offset() + cell.center().y() - area_size().height() / 2);
}

void ThumbnailView::center_selected()
{
    center_image(selected);
}

void ThumbnailView::set_slot_image(int slot, const QImage &picture)
{
    set_image(slot, picture);
}

int ThumbnailView::slot_picture_side() const
{
    return store_type == StoreType::thumb ? std::max(look.thumb_width, look.thumb_height) : 0;
}

void ThumbnailView::draw_cell(QPainter &painter, int index, const QRect &cell) const
{
    const Thumb &thumb = thumbs[index];
    if (thumb.selected) {
        painter.fillRect(cell, look.selected_background);
        painter.setPen(QPen(look.selection_colour, look.selection_width));
        // The pen is centred on the outline, so the rectangle moves in by half its width to stay
        // inside the cell. For width 3 in a cell of 100, the line runs from 1 to 98 and covers 0
        // to 99.
        const int half = look.selection_width / 2;
        painter.drawRect(cell.adjusted(half, half, -half - 1, -half - 1));
    } else {
        painter.setPen(look.thumbnail_border_colour);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    const int inset = thumb.selected ? look.selection_width : 1;
    const QRect box(cell.left() + inset, cell.top() + look.upper_gap + inset, cell.width() - 2 * inset,
                    look.thumb_height - 2 * inset);
    // A let-go picture that is still to be read shows the placeholder until it is.
    const QImage picture = thumb.state == SlotState::picture ? thumb.picture
        : thumb.state == SlotState::empty                    ? QImage()
                                                             : thumbnail_placeholder_picture();
    if (!picture.isNull()) {
        const QRect target = fitted_rect(picture.size(), box);
        if (thumb.state == SlotState::picture) {
            // The smooth scaling is done once and kept until the target size changes. Selecting a
            // slot can change it, as a wider selection frame makes the box smaller.
            if (!thumb.scaled || thumb.scaled->size() != target.size())
                thumb.scaled = std::make_unique<QPixmap>(QPixmap::fromImage(
                    picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
            painter.drawPixmap(target.topLeft(), *thumb.scaled);
        } else {
            painter.drawImage(target, picture);
        }
    }
    if (look.upper_gap > 0 && !thumb.top_text.isEmpty()) {
        painter.setFont(look.top_text_font);
        painter.setPen(look.top_text_colour);
        const QRect top(cell.left() + 2, cell.top(), cell.width() - 4, look.upper_gap);
        painter.drawText(top, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(thumb.top_text, Qt::ElideRight, top.width()));
    }
    if (!thumb.info_text.isEmpty()) {
        painter.setFont(look.info_text_font);
        const int line = painter.fontMetrics().height();
        QRect info;
        if (look.bottom_gap > 0) {
            // The inset is added back so that the text keeps its place when the slot is selected:
            // with an upper gap of 20, height 100 and inset 3, the box ends at 116, and 116 + 3 +
            // 1 = 120.
            info = QRect(cell.left() + 2, box.bottom() + inset + 1, cell.width() - 4, look.bottom_gap);
        } else {
            info = QRect(box.left(), box.bottom() - line, box.width(), line + 1);
            QColor strip = look.background;
            strip.setAlpha(190);
            painter.fillRect(info, strip);
        }
        painter.setPen(look.info_text_colour);
        painter.drawText(info, Qt::AlignCenter,
                         painter.fontMetrics().elidedText(thumb.info_text, Qt::ElideRight, info.width()));
    }
}

void ThumbnailView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), look.background);
    bool brought_back = false;
    for (const int i : indexes_in_sight()) {
        // bring_back has to stand first: after one success the other order would skip the call,
        // and the remaining let-go slots would be drawn as placeholders.
        brought_back = bring_back(thumbs[i]) || brought_back;
        draw_cell(painter, i, image_rect(i));
    }
    if (brought_back)
        trim_hold();
}

void ThumbnailView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void ThumbnailView::scrollContentsBy(int, int)
{
    viewport()->update();
}

void ThumbnailView::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        clicks.left_pressed();
        const int index = image_at(position);
        if (index >= 0) {
            const Qt::KeyboardModifiers modifiers = event->modifiers();
            // Ctrl toggles one slot and Shift extends from the current one. Without a current
            // slot, or with multi_selection off, the click selects just the slot under it.
            if (multi_selection && (modifiers & Qt::ControlModifier)) {
                if (is_selected(index))
                    remove_from_selection(index);
                else
                    add_to_selection(index);
            } else if (multi_selection && (modifiers & Qt::ShiftModifier) && selected >= 0) {
                move_selection_to(index, true);
            } else {
                select_item(index);
            }
        }
    }
    // Sent after the selection has changed, so receivers find the new one.
    emit mouse_pressed(event->button(), event->modifiers(), position);
}

void ThumbnailView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    emit mouse_released(event->button(), position);
    if (event->button() != Qt::LeftButton)
        return;
    if (clicks.left_released())
        emit clicked();
}

void ThumbnailView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends the second of two quick presses as a double click instead of a press, so for other
    // buttons it is handled as a press and not lost.
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    const int index = image_at(event->position().toPoint());
    if (index >= 0 && !is_selected(index))
        select_item(index);
    clicks.double_clicked();
    emit double_clicked();
}

void ThumbnailView::mouseMoveEvent(QMouseEvent *event)
{
    emit mouse_moved(event->position().toPoint());
}

void ThumbnailView::move_selection_to(int index, bool extend)
{
    // Needs at least one slot, as std::clamp must not get an upper bound below the lower one.
    // keyPressEvent returns early on an empty view, and a mouse press passes an index it has hit.
    index = std::clamp(index, 0, image_count() - 1);
    if (extend && multi_selection && selected >= 0) {
        const int from = std::min(selected, index);
        const int to = std::max(selected, index);
        // Only adds to the selection: going from 3 to 4 and back to 3 with Shift leaves 4
        // selected, because the current slot moves along and no flag is cleared.
        for (int i = from; i <= to; ++i)
            thumbs[i].selected = true;
        selected = index;
        viewport()->update();
    } else {
        select_item(index);
    }
    if (image_visibility(index) < 2)
        center_image(index);
}

void ThumbnailView::keyPressEvent(QKeyEvent *event)
{
    if (thumbs.empty()) {
        event->ignore();
        return;
    }
    const int columns = column_count();
    const int rows_per_page
        = std::max(1, area_size().height() / std::max(1, cell_height() + look.vertical_border));
    // Without a current slot the keys count from slot 0: Right selects slot 1, while Left gives -1
    // and is held at 0.
    const int from = selected < 0 ? 0 : selected;
    int to;
    switch (event->key()) {
    case Qt::Key_Left:
        to = from - 1;
        break;
    case Qt::Key_Right:
        to = from + 1;
        break;
    case Qt::Key_Up:
        to = from - columns;
        break;
    case Qt::Key_Down:
        to = from + columns;
        break;
    case Qt::Key_PageUp:
        to = from - columns * rows_per_page;
        break;
    case Qt::Key_PageDown:
        to = from + columns * rows_per_page;
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = image_count() - 1;
        break;
    default:
        event->ignore();
        return;
    }
    // Steps past an end stop at the first or last slot: with 10 slots in 4 columns, Down from 7
    // gives 11 and lands on 9.
    to = std::clamp(to, 0, image_count() - 1);
    // At an end the key is still accepted, so it does not pass on to the parent widget, but no
    // signal is sent.
    if (to == selected) {
        event->accept();
        return;
    }
    move_selection_to(to, event->modifiers() & Qt::ShiftModifier);
    emit selection_moved_by_key();
}
