// The text labels of an album page: placing them over the view, captions under pictures and
// dragging them with the mouse.

#include "albums/pagelayers/albumpageview.h"

#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

#include "albums/pagelayers/pagetextlines.h"
#include "model/accessors.h"
#include "model/albumrecords.h"
#include "services/fonts.h"
#include "services/textwidth.h"
#include "texts/catalogue_texts.h"

// place_text and stored_text_position are given the same frame, so a label dragged on the screen
// goes back into stored units by the numbers that placed it.
TextPlacementFrame AlbumPageView::text_frame() const
{
    TextPlacementFrame frame;
    frame.fixed_slots = fixed_slots;
    frame.view = view_size;
    frame.scale = scale;
    frame.horizontal_factor = horizontal_layout_factor;
    frame.vertical_factor = vertical_layout_factor;
    frame.small_screen = small_screen_layout;
    frame.screen_vertical_factor = screen_vertical_factor;
    return frame;
}

// texts and dragged run in parallel and are emptied together. The labels are children of the
// viewport and may already be gone; QPointer then gives null, which delete accepts.
void AlbumPageView::clear_text_labels()
{
    texts.clear();
    dragged.clear();
    for (const QPointer<QLabel> &label : created_labels)
        delete label.data();
    created_labels.clear();
    last_label = nullptr;
}

QLabel *AlbumPageView::make_text_label(int number, bool interactive)
{
    auto *label = new QLabel(viewport());
    // begin_text_drag reads the number back from this name, so for a draggable label it must equal
    // the label's index in texts.
    label->setObjectName(QStringLiteral("X%1").arg(number));
    label->setAttribute(Qt::WA_TranslucentBackground, true);
    label->setAutoFillBackground(false);
    QFont font(program_font_family);
    set_font_height(font, font_height_table_entry(settings.font_size));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour_of_colorref(text_colour));
    label->setPalette(palette);
    label->setAlignment(settings.alignment == 1 ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    if (interactive) {
        label->setCursor(Qt::DragMoveCursor);
        label->installEventFilter(this);
    }
    created_labels.push_back(label);
    last_label = label;
    return label;
}

void AlbumPageView::show_page_text_block(const ALBUM_PAGE_TEXT_3 &block, int number, bool interactive)
{
    QLabel *label = make_text_label(number, interactive);
    LAYERS_TXT entry;
    entry.reserved_numbers = block.reserved_numbers;
    place_text_label(entry, block.lines, block.left, block.top, label);
    // Appended after placing, because place_text_label passes texts.size() as the index of the new
    // label.
    texts.push_back(entry);
    dragged.push_back(false);
}

int AlbumPageView::place_text_label(LAYERS_TXT &entry, const QList<QString> &lines, int x, int y, QLabel *label)
{
    entry.label = label;
    entry.x = x;
    entry.y = y;
    entry.lines = lines;
    label->setText(join_text_lines(lines));
    // The height has to be final before place_text uses it. entry keeps the position as given, and
    // just the label gets the computed one.
    label->adjustSize();
    const TextPlacement placed = place_text(x, y, int(texts.size()), label->height(), text_frame());
    label->move(placed.left, placed.top);
    label->raise();
    label->show();
    return placed.slot;
}

int AlbumPageView::add_picture_caption(int index)
{
    // A picture whose list is 0 or less gets no caption, nor does an index that pictures or layers
    // lacks; the two can differ in length after the layers were removed.
    if (index < 0 || index >= int(pictures.size()) || index >= int(layers.size()) || pictures[size_t(index)].list <= 0)
        return 0;
    const LAYERS_SRC &picture = pictures[size_t(index)];
    const QRectF layer = layers[size_t(index)]->layer_rect();
    QLabel *label = make_text_label(int(texts.size()), false);
    QList<QString> lines;
    const QString title = row_title(picture.list, picture.row);
    lines.append(picture.list == 1 ? title
                                   : QStringLiteral("[") + list_name(picture.list) + QStringLiteral("] ") + title);
    const QString date = row_date_text(picture.list, picture.row, false);
    if (!date.isEmpty())
        lines.append(date);
    if (picture.list == 1 && photo_page_count(picture.list, picture.row) > 0)
        lines.append(QStringLiteral("(") + t_mnogostranichnoe_foto + QStringLiteral(")"));
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, text_width_of(line, label->font()));
    // Layers stand in background pixels, texts in page units (1024 across) and their widths in
    // screen pixels: the caption is placed in page units, or it misses its picture on a
    // background of another width.
    const double to_page = 1024.0 / std::max(bitmap_size().width(), 1);
    const double screen_to_page = 1024.0 / std::max(view_size.width(), 1);
    // With a background 2048 wide and a view of 512, to_page is 0.5 and screen_to_page is 2. A
    // layer at x 200, 800 wide, spans 400 page units from 100; a text 100 pixels wide takes 200
    // units, so x becomes 100 + (400 - 200) / 2 = 200. A text wider than its picture starts left
    // of it.
    int x = int(layer.x() * to_page);
    int top = int((layer.y() + layer.height()) * to_page + 11);
    x += (int(layer.width() * to_page) - int(width * screen_to_page)) / 2;
    // Videos and sounds have the viewer's play buttons under them.
    if (picture.list == 2 || picture.list == 3)
        top += video_button_height;
    LAYERS_TXT entry;
    // rebuild_page_from_view skips entries with this mark, so a caption is never saved among the
    // page's own texts.
    entry.caption = true;
    place_text_label(entry, lines, x, top, label);
    texts.push_back(entry);
    dragged.push_back(false);
    return 1;
}

int AlbumPageView::add_picture_captions()
{
    if (settings.layout_flag == 1)
        return 0;
    int placed = 0;
    for (int i = 0; i < int(pictures.size()); ++i)
        placed += add_picture_caption(i);
    return placed;
}

void AlbumPageView::begin_text_drag(QLabel *label, QPoint at)
{
    const int number = label->objectName().mid(1).toInt();
    // Label numbers in these fields count from 1, with 0 for none: label X0 gives 1. The point is
    // relative to the label, as mouse events deliver it.
    selected_label = number + 1;
    dragged_label = number + 1;
    drag_start = at;
    dragging = true;
}

void AlbumPageView::drag_text_label(QPoint at)
{
    if (!dragging || dragged_label <= 0 || size_t(dragged_label) > texts.size())
        return;
    LAYERS_TXT &entry = texts[size_t(dragged_label - 1)];
    if (!entry.label)
        return;
    // The position is relative to the label, which moves with the mouse: the start stays.
    // A text stays on the page: it is not dragged past where a text stored at (0, 0) stands.
    const QPoint to = entry.label->pos() + (at - drag_start);
    const TextPlacement corner = place_text(0, 0, dragged_label - 1, entry.label->height(), text_frame());
    entry.label->move(std::max(to.x(), corner.left), std::max(to.y(), corner.top));
    // Converted from where the label stands after the limit was applied, so the stored position
    // and the screen agree.
    const QPoint stored = stored_text_position(entry.label->x(), entry.label->y(), text_frame());
    entry.x = stored.x();
    entry.y = stored.y();
    dragged[size_t(dragged_label - 1)] = true;
}

void AlbumPageView::end_text_drag()
{
    if (!dragging)
        return;
    dragging = false;
    // A label never dragged since it was made ends here without page_changed, though the page is
    // rebuilt all the same.
    const bool moved = dragged_label > 0 && size_t(dragged_label) <= dragged.size() && dragged[size_t(dragged_label - 1)];
    rebuild_page_from_view();
    if (moved)
        emit page_changed();
}

// Handled events are swallowed, so a drag on a label does not reach the view beneath. Moves can
// arrive with no drag running too; drag_text_label ignores them by testing dragging.
bool AlbumPageView::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    if (label && label->parent() == viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                begin_text_drag(label, static_cast<QMouseEvent *>(event)->position().toPoint());
                return true;
            }
            break;
        case QEvent::MouseMove:
            drag_text_label(static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            end_text_drag();
            return true;
        default:
            break;
        }
    }
    return QGraphicsView::eventFilter(watched, event);
}
