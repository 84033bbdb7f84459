/*
 * Shows one album page as a scene: a background at depth 0, picture layers above it, and text
 * labels laid over the viewport outside the scene. set_up_album_page takes over the album's
 * settings and measures the view, and has to run before render_album_page, which turns the page's
 * records into pictures, layers and texts. pictures[i] describes layers[i], and layer numbers
 * count from 1 with 0 for none. Changes by the user go into these lists first, and
 * rebuild_page_from_view then writes them back into the page record, which the view points to
 * without owning.
 */
#include "albums/pagelayers/albumpageview.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "albums/pagelayers/pagetextlines.h"
#include "albums/pagelayers/pagetitleplace.h"
#include "imageviews/imageview.h"
#include "imageviews/rowpictures.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/smallphotos/smallphotorows.h"
#include "model/albumrecords.h"
#include "services/fonts.h"
#include "services/screenarea.h"

namespace {

// Pictures are read no smaller than this, whatever the layer's size on the screen.
constexpr int least_decode_box = 64;

} // namespace

AlbumPageView::AlbumPageView(QWidget *parent)
    : QGraphicsView(parent)
    , scene_(new QGraphicsScene(this))
    , buffer(std::make_unique<ImageView>())
{
    setScene(scene_);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::SmoothPixmapTransform, true);
    base = scene_->addPixmap(QPixmap());
    base->setZValue(0);
    base->setTransformationMode(Qt::SmoothTransformation);
    set_background(QImage());
}

AlbumPageView::~AlbumPageView()
{
    clear_text_labels();
}

void AlbumPageView::set_background(const QImage &picture)
{
    // The layers go with the old background, but pictures keeps its entries until the next render,
    // so the two lists can differ in length meanwhile.
    remove_picture_layers();
    background_picture = picture;
    if (picture.isNull()) {
        // Without a background the page is white, at the size of a background picture.
        QImage blank(1024, 768, QImage::Format_RGB32);
        blank.fill(Qt::white);
        base->setPixmap(QPixmap::fromImage(blank));
    } else {
        base->setPixmap(QPixmap::fromImage(picture));
    }
    scene_->setSceneRect(QRectF(QPointF(0, 0), QSizeF(bitmap_size())));
    fit_background();
}

QSize AlbumPageView::bitmap_size() const
{
    // The size for a missing background has to match the blank page made in set_background,
    // because the scene, the slots and the captions are measured by it.
    return background_picture.isNull() ? QSize(1024, 768) : background_picture.size();
}

void AlbumPageView::fit_background()
{
    fitInView(scene_->sceneRect(), Qt::KeepAspectRatio);
}

void AlbumPageView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    // The title is placed through the view's transform, so the fit comes first. view_size and the
    // text labels are not renewed here; that takes set_up_album_page and a new render.
    fit_background();
    dock_title_label();
    emit view_resized();
}

void AlbumPageView::dock_title_label()
{
    if (!title_label)
        return;
    // The title's alignment is where its top or bottom place is kept: show_page_title sets it and
    // rebuild_page_from_view reads it for caption_place.
    const bool bottom = (title_label->alignment() & Qt::AlignBottom) != 0;
    QList<QRect> pictures;
    for (const PictureLayerItem *item : layers) {
        // The picture itself as turned, not the handles drawn around the current one.
        const QRectF picture = item->mapRectToScene(QRectF(QPointF(0, 0), item->layer_rect().size()));
        // Goes from the scene to the viewport and, by adding viewport()->pos(), to the view's
        // coordinates, the same ones title_area returns. A turned picture counts with its bounding
        // rectangle.
        pictures.append(mapFromScene(picture).boundingRect().translated(viewport()->pos()));
    }
    title_label->setGeometry(page_title_place(title_area(), title_label->sizeHint(), pictures, bottom));
    title_label->raise();
}

QRect AlbumPageView::title_area() const
{
    // The page's margin is the one its fixed slots keep from its edges, where its frame is drawn.
    const QPoint margin = album_page_slots(bitmap_size(), 1).first.topLeft();
    // The top left offset of the first slot serves for the right and bottom edges too; the cut
    // with the viewport keeps the area visible when the page reaches beyond it.
    const QRectF inside = scene_->sceneRect().adjusted(margin.x(), margin.y(), -margin.x(), -margin.y());
    return mapFromScene(inside).boundingRect().intersected(viewport()->rect()).translated(viewport()->pos());
}

void AlbumPageView::show_page_title(const QString &title, bool bottom)
{
    if (!title_label)
        return;
    title_label->setAlignment(Qt::AlignLeft | (bottom ? Qt::AlignBottom : Qt::AlignTop));
    title_label->setText(QStringLiteral("  ") + title);
    title_label->setVisible(!title.isEmpty());
    dock_title_label();
}

void AlbumPageView::mousePressEvent(QMouseEvent *event)
{
    QGraphicsView::mousePressEvent(event);
    emit view_pressed(event->button(), event->globalPosition().toPoint());
}

int AlbumPageView::set_up_album_page(QLabel *title, const ALBUM_3 &album, bool thumbnail_mode)
{
    settings.shadow = album.reserved_numbers[3];
    settings.alignment = album.reserved_b;
    settings.font_size = album.font_size;
    settings.layout_flag = album.album_type;
    // On a small screen the size drops by 2 for the texts, and the title takes 2 less again: size
    // 12 gives 10 and 8.
    if (small_screen)
        settings.font_size -= 2;
    dragging = false;
    dragged_label = 0;
    selected_label = 0;
    fit_background();
    remove_picture_layers();
    setRenderHint(QPainter::SmoothPixmapTransform, !thumbnail_mode);
    if (!thumbnail_mode) {
        title_label = title;
        if (title) {
            title->setAttribute(Qt::WA_TranslucentBackground, true);
            title->setAutoFillBackground(false);
            QFont font(program_font_family);
            set_font_height(font, font_height_table_entry(settings.font_size - 2));
            title->setFont(font);
            QPalette palette = title->palette();
            palette.setColor(QPalette::WindowText, colour_of_colorref(album_title_colour));
            title->setPalette(palette);
        }
    }
    set_page_layer_interaction(0, layer_unchanged);
    // Measured here for placing texts and pictures; a view 512 wide gives a scale of 0.5. The
    // slots that follow need layout_flag, set above.
    view_size = viewport()->size();
    scale = view_size.width() / 1024.0;
    fixed_slots = album_page_slots(bitmap_size(), settings.layout_flag);
    small_screen_layout = small_screen != 0;
    screen_vertical_factor = small_screen_vertical_factor;
    return 1;
}

int AlbumPageView::render_album_page(ALBUM_PAGE_3 *shown, bool thumbnail_mode, bool interactive)
{
    dragging = false;
    dragged_label = 0;
    selected_label = 0;
    remove_picture_layers();
    setRenderHint(QPainter::SmoothPixmapTransform, !thumbnail_mode);
    page = shown;
    const ALBUM_PAGE_3 snapshot = shown ? *shown : ALBUM_PAGE_3();
    if (!thumbnail_mode)
        show_page_title(snapshot.name, snapshot.caption_place != 0);
    set_page_layer_interaction(0, layer_unchanged);
    pictures.clear();
    for (const ALBUM_PAGE_SRC_3 &source : snapshot.sources) {
        LAYERS_SRC entry;
        entry.list = source.list;
        entry.row = source.row;
        entry.x = source.left;
        entry.y = source.top;
        entry.width = source.width;
        entry.height = source.height;
        entry.rotation = source.layer_value;
        entry.spare_number = source.spare_number;
        // Must come before the push: add_picture_layer fills in entry.aspect, which the stored
        // copy needs for later resizing.
        add_picture_layer(entry, thumbnail_mode);
        pictures.push_back(entry);
    }
    // texts is empty after this, so block n lands at index n and label Xn finds its own entry when
    // dragged.
    clear_text_labels();
    if (!thumbnail_mode)
        for (int n = 0; n < int(snapshot.text_blocks.size()); ++n)
            show_page_text_block(snapshot.text_blocks[n], n, interactive);
    // The scene is painted at the size of the background into flat_picture, then the layers are
    // removed, so a thumbnail run leaves no picture to click and returns 0.
    if (thumbnail_mode) {
        flat_picture = QImage(bitmap_size(), QImage::Format_RGB32);
        flat_picture.fill(Qt::white);
        QPainter painter(&flat_picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        scene_->render(&painter, QRectF(flat_picture.rect()), scene_->sceneRect());
        painter.end();
        remove_picture_layers();
        pictures.clear();
        return 0;
    }
    if (interactive)
        set_page_layer_interaction(layers_move_and_resize, layer_last);
    else
        set_page_layer_interaction(layers_move_only, layer_background);
    // The title keeps clear of the pictures now on the page.
    dock_title_label();
    return int(pictures.size());
}

// Reads the picture in one of two ways: a thumbnail run takes what the small-photo calls put into
// buffer, a full page decodes the item and may scale it. read_size reports the size before
// scaling, and the caller places the layer by it.
QImage AlbumPageView::load_layer_picture(const LAYERS_SRC &entry, QSize shown, bool thumbnail_mode,
                                         QSize &read_size)
{
    QImage picture;
    if (thumbnail_mode) {
        if (entry.list == 1) {
            if (show_small_photo_or_image(entry.row, buffer.get()) == full_picture_shown)
                ensure_small_photo(entry.list, entry.row, buffer.get());
        } else {
            show_item_small_photo(entry.list, entry.row, buffer.get());
        }
        picture = buffer->image();
        read_size = picture.size();
    } else {
        // The layer needs the picture at its size on the screen only; a large photo is decoded
        // scaled down, never at its full size.
        const int box = std::max({shown.width(), shown.height(), least_decode_box});
        PictureRead read = read_item_image(entry.list, entry.row, box);
        if (read.ok()) {
            picture = read.image;
            buffer->set_image(picture);
            ensure_small_photo(entry.list, entry.row, buffer.get());
        }
        read_size = picture.size();
        // Scaled down when more than twice the shown size: at 400 x 300, a picture of 1000 x 750
        // is reduced and one of 800 x 600 is kept. On a screen with a pixel ratio of 2 the reduced
        // one fits 800 x 600.
        if (!picture.isNull() && (picture.width() > 2 * shown.width() || picture.height() > 2 * shown.height())
            && !shown.isEmpty())
            picture = picture.scaled(shown * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    buffer->clear();
    buffer->set_shown(false);
    return picture;
}

int AlbumPageView::add_picture_layer(LAYERS_SRC &entry, bool thumbnail_mode)
{
    const int n = int(layers.size());
    const double zoom = transform().m11() > 0 ? transform().m11() : 1.0;
    // The place is worked out twice: first without a picture size, to learn how large to read,
    // then with the size actually read. A planned width of 800 at a zoom of 0.5 asks for 401
    // pixels, the 1 making up for the cut fraction.
    const PictureLayerPlace planned = place_picture_layer(entry, n, fixed_slots, view_size, bitmap_size(), QSize());
    const QSize shown(int(planned.rect.width() * zoom) + 1, int(planned.rect.height() * zoom) + 1);
    QSize read_size;
    const QImage picture = load_layer_picture(entry, shown, thumbnail_mode, read_size);
    const PictureLayerPlace place = place_picture_layer(entry, n, fixed_slots, view_size, bitmap_size(), read_size);
    entry.aspect = place.aspect;
    // A picture that could not be read still gets its layer, or pictures and layers would no
    // longer match by index.
    auto *item = new PictureLayerItem(*this, picture, place.rect);
    item->setData(0, QStringLiteral("Y%1").arg(n + 1));
    item->setZValue(n + 1);
    if (settings.shadow != 0) {
        auto *shadow = new QGraphicsDropShadowEffect;
        shadow->setBlurRadius(settings.shadow);
        shadow->setOffset(3, 3);
        shadow->setColor(Qt::black);
        item->setGraphicsEffect(shadow);
    }
    item->set_turn(entry.rotation);
    scene_->addItem(item);
    layers.push_back(item);
    viewport()->update();
    return picture.isNull() ? 0 : 1;
}

void AlbumPageView::remove_picture_layers()
{
    for (PictureLayerItem *item : layers)
        delete item;
    layers.clear();
    current = 0;
}

PictureLayerItem *AlbumPageView::picture_layer(int layer) const
{
    return layer >= 1 && layer <= int(layers.size()) ? layers[size_t(layer - 1)] : nullptr;
}

bool AlbumPageView::is_current_layer(const PictureLayerItem *item) const
{
    return current > 0 && picture_layer(current) == item;
}

void AlbumPageView::restack_layers()
{
    for (size_t i = 0; i < layers.size(); ++i) {
        layers[i]->setZValue(double(i + 1));
        layers[i]->setData(0, QStringLiteral("Y%1").arg(i + 1));
    }
}

int AlbumPageView::set_page_layer_interaction(int mode, int layer)
{
    switch (mode) {
    case layers_move_and_resize:
        interaction = LayerInteraction::move_and_resize;
        break;
    case layers_move_and_rotate:
        interaction = LayerInteraction::move_and_rotate;
        break;
    case layers_move_only:
        interaction = LayerInteraction::move_only;
        break;
    default:
        interaction = LayerInteraction::none;
        break;
    }
    // A number that is neither a special value nor within the layers leaves current as it was.
    if (layer == layer_background)
        current = 0;
    else if (layer == layer_last)
        current = int(layers.size());
    else if (layer >= 0 && layer <= int(layers.size()))
        current = layer;
    viewport()->update();
    return current;
}

void AlbumPageView::layer_event(PictureLayerItem *item, PageLayerEvent event)
{
    const auto found = std::find(layers.begin(), layers.end(), item);
    if (found == layers.end())
        return;
    current = int(found - layers.begin()) + 1;
    apply_page_layer_event(event);
}

int AlbumPageView::apply_page_layer_event(PageLayerEvent event)
{
    PictureLayerItem *item = picture_layer(current);
    if (!item || size_t(current) > pictures.size())
        return 0;
    LAYERS_SRC &entry = pictures[size_t(current - 1)];
    int code = 0;
    // A moved or resized picture is stored where it stands: a slot code or a default size would
    // put it back at the next render.
    const auto store_place = [&] {
        const QRect whole = rounded_rect(item->layer_rect());
        item->set_layer_rect(whole);
        entry.x = whole.x();
        entry.y = whole.y();
        entry.width = whole.width();
        entry.height = whole.height();
    };
    switch (event) {
    case PageLayerEvent::selected:
        code = 5;
        break;
    case PageLayerEvent::moved:
        store_place();
        code = 4;
        break;
    case PageLayerEvent::resized: {
        const QRectF at = item->layer_rect();
        // The dragged height is ignored and follows from the width: 400 wide with an aspect of
        // 0.75 gives 300.
        item->set_layer_rect(QRectF(at.topLeft(), QSizeF(at.width(), int(at.width() * entry.aspect))));
        store_place();
        code = 1;
        break;
    }
    case PageLayerEvent::rotated:
        // The fraction is cut off, 44.7 becoming 44, and the item is turned again to match the
        // stored whole number.
        entry.rotation = int(item->rotation());
        item->set_turn(entry.rotation);
        code = 2;
        break;
    case PageLayerEvent::other:
        break;
    }
    if (code != 0) {
        // The page record is brought up to date before the signals, so listeners read the new
        // state. A mere selection, code 5, sends no page_changed.
        rebuild_page_from_view();
        viewport()->update();
        if (code != 5)
            emit page_changed();
        emit layer_notified(code);
    }
    return code;
}

bool AlbumPageView::select_current_picture()
{
    return current > 0;
}

int AlbumPageView::swap_picture_layer(int direction)
{
    if (current <= 0)
        return current;
    // At the ends nothing happens: layer 1 with direction -1 gives 0, and layer 3 of 3 with
    // direction 1 gives 4, so current is returned unchanged.
    const int neighbour = current + direction;
    if (neighbour - 1 < 0 || neighbour - 1 >= int(pictures.size()) || neighbour - 1 >= int(layers.size()))
        return current;
    // Both lists are swapped alike, then restack_layers renews depths and names from the new
    // order; the record written afterwards keeps that order for the next render.
    std::swap(pictures[size_t(current - 1)], pictures[size_t(neighbour - 1)]);
    std::swap(layers[size_t(current - 1)], layers[size_t(neighbour - 1)]);
    restack_layers();
    current = neighbour;
    rebuild_page_from_view();
    viewport()->update();
    emit page_changed();
    return neighbour;
}

void AlbumPageView::rebuild_page_from_view()
{
    if (!page)
        return;
    if (title_label)
        page->caption_place = (title_label->alignment() & Qt::AlignBottom) ? 1 : 0;
    // The two lists are written anew from the view, so what is missing in pictures or texts is
    // lost from the page; the name is left as it is.
    page->sources.clear();
    for (const LAYERS_SRC &entry : pictures) {
        ALBUM_PAGE_SRC_3 source;
        source.left = entry.x;
        source.top = entry.y;
        source.width = entry.width;
        source.height = entry.height;
        source.list = entry.list;
        source.row = entry.row;
        source.layer_value = entry.rotation;
        source.spare_number = entry.spare_number;
        page->sources.append(source);
    }
    page->text_blocks.clear();
    for (const LAYERS_TXT &entry : texts) {
        // Captions are made from the rows' titles and dates; stored, they would come back as
        // ordinary texts.
        if (entry.caption)
            continue;
        ALBUM_PAGE_TEXT_3 block;
        block.left = entry.x;
        block.top = entry.y;
        block.reserved_numbers = entry.reserved_numbers;
        block.lines = entry.lines;
        page->text_blocks.append(block);
    }
    // A picture moved, sized, turned, added or taken away: the title keeps clear of them.
    dock_title_label();
}
