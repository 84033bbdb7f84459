// What the album editor changes on the page shown: pictures and text blocks added, replaced,
// turned and removed. Each change goes into the page record at once.

#include "albums/pagelayers/albumpageview.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

#include "albums/pagelayers/pagetextlines.h"
#include "model/albumrecords.h"

// Edits the page on screen and carries each edit into the page record. The working state is three
// lists: pictures and layers run in step, layer n at index n - 1, and a label's number is its
// index in texts. Turning and replacing a picture go through apply_page_layer_event, while
// removals and text edits rebuild the record directly. append_picture instead appends a source to
// the record itself, which with take_place is given only its list and row until the next rebuild.
void AlbumPageView::append_picture(LAYERS_SRC entry, bool take_place)
{
    add_picture_layer(entry, false);
    if (take_place) {
        const QRect at = rounded_rect(layers.back()->layer_rect());
        entry.x = at.x();
        entry.y = at.y();
        entry.width = at.width();
        entry.height = at.height();
    }
    pictures.push_back(entry);
    if (page) {
        ALBUM_PAGE_SRC_3 source;
        source.list = entry.list;
        source.row = entry.row;
        if (!take_place) {
            source.left = entry.x;
            source.top = entry.y;
            source.width = entry.width;
            source.height = entry.height;
            source.layer_value = entry.rotation;
        }
        page->sources.append(source);
    }
    viewport()->update();
}

// Layers above the removed one move down a number: taking out layer 2 of 3 erases index 1, and the
// old layer 3 becomes layer 2. Both lists must lose the same index, or entries and layers stop
// matching.
void AlbumPageView::remove_picture(int layer)
{
    PictureLayerItem *item = picture_layer(layer);
    if (!item || size_t(layer) > pictures.size())
        return;
    delete item;
    layers.erase(layers.begin() + (layer - 1));
    pictures.erase(pictures.begin() + (layer - 1));
    restack_layers();
    current = 0;
    rebuild_page_from_view();
    viewport()->update();
}

void AlbumPageView::turn_current_picture(int degrees)
{
    PictureLayerItem *item = picture_layer(current);
    if (!item || size_t(current) > pictures.size())
        return;
    // Counts from the entry's stored degrees: 30 stored and 15 asked turns the item to 45.
    item->set_turn(pictures[size_t(current - 1)].rotation + degrees);
    apply_page_layer_event(PageLayerEvent::rotated);
}

bool AlbumPageView::replace_current_picture(int list, int row, const QImage &picture)
{
    PictureLayerItem *item = picture_layer(current);
    if (!item || size_t(current) > pictures.size() || picture.isNull() || picture.width() <= 0)
        return false;
    LAYERS_SRC &entry = pictures[size_t(current - 1)];
    entry.aspect = double(picture.height()) / picture.width();
    entry.list = list;
    entry.row = row;
    entry.rotation = 0;
    item->set_turn(0);
    const QRectF at = item->layer_rect();
    // The layer keeps the size it needs on the screen, never the file's.
    const double zoom = transform().m11() > 0 ? transform().m11() : 1.0;
    // A layer 400 wide with aspect 0.75 at zoom 0.5 needs 201 x 151, the added 1 making up for
    // truncation. A picture 1600 wide exceeds twice 201 and is scaled down; one 402 wide is kept
    // as it is.
    const QSize shown(int(at.width() * zoom) + 1, int(at.width() * entry.aspect * zoom) + 1);
    item->set_picture(picture.width() > 2 * shown.width() ? picture.scaled(shown * devicePixelRatioF(),
                                                                           Qt::KeepAspectRatio,
                                                                           Qt::SmoothTransformation)
                                                          : picture);
    item->set_layer_rect(QRectF(at.topLeft(), QSizeF(at.width(), int(at.width() * entry.aspect))));
    apply_page_layer_event(PageLayerEvent::resized);
    return true;
}

QLabel *AlbumPageView::append_text_block(const ALBUM_PAGE_TEXT_3 &block)
{
    show_page_text_block(block, int(texts.size()), true);
    rebuild_page_from_view();
    return texts.back().label;
}

QLabel *AlbumPageView::add_caption_block()
{
    if (current <= 0 || add_picture_caption(current - 1) == 0)
        return nullptr;
    // In the editor a caption is a text of the page like any other: the user edits it at once.
    LAYERS_TXT &entry = texts.back();
    entry.label->installEventFilter(this);
    entry.label->setCursor(Qt::DragMoveCursor);
    // Must be cleared before the rebuild, since an entry marked as a caption does not count as a
    // text block of the page.
    entry.caption = false;
    const QPoint stored = stored_text_position(entry.label->x(), entry.label->y(), text_frame());
    entry.x = stored.x();
    entry.y = stored.y();
    rebuild_page_from_view();
    return entry.label;
}

void AlbumPageView::set_text_lines(int number, const QList<QString> &lines)
{
    if (number < 0 || size_t(number) >= texts.size())
        return;
    LAYERS_TXT &entry = texts[size_t(number)];
    entry.lines = lines;
    if (entry.label) {
        entry.label->setText(join_text_lines(lines));
        entry.label->adjustSize();
    }
    rebuild_page_from_view();
}

void AlbumPageView::remove_text_label(int number)
{
    if (number < 0 || size_t(number) >= texts.size())
        return;
    // A plain pointer, unlike the guarded ones, so it is cleared before its label is deleted.
    if (last_label == texts[size_t(number)].label)
        last_label = nullptr;
    delete texts[size_t(number)].label;
    texts.erase(texts.begin() + number);
    dragged.erase(dragged.begin() + number);
    // Removing X1 of X0 to X3 leaves X2 and X3, which become X1 and X2, so names and indices agree
    // again.
    for (size_t n = size_t(number); n < texts.size(); ++n)
        if (texts[n].label)
            texts[n].label->setObjectName(QStringLiteral("X%1").arg(n));
    // Selection and drag are kept as label numbers, which the removal may have shifted.
    selected_label = 0;
    dragging = false;
    dragged_label = 0;
    rebuild_page_from_view();
}

QList<QLabel *> AlbumPageView::text_labels() const
{
    // A label's place in the list is its number, so an entry without a label stays in as null.
    QList<QLabel *> labels;
    for (const LAYERS_TXT &entry : texts)
        labels.append(entry.label);
    return labels;
}
