#include "shell/homemosaic.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

#include "imageviews/imageview.h"
#include "imageviews/picturefiles/jpegreader.h"
#include "imageviews/rowpictures.h"
#include "imageviews/smallphotos/smallphotofiles.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "imageviews/viewsetup.h"
#include "imageviews/viewtransition.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "services/heartbeatstate.h"
#include "services/programstyle.h"
#include "shell/heartbeat.h"
#include "storage/attachedfileindex.h"
#include "storage/fileexistence.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int last_slot = mosaic_slot_count - 1;
constexpr int spacer_count = mosaic_slot_count + 1;
constexpr int timer_mode_configured = 2;

// A photo file stands in while its small photo is not written: it is decoded at a reduced scale,
// as a small photo would be, so that a large photo never costs a full decode on the heartbeat.
PictureRead read_source_picture(const MosaicSource &source)
{
    if (source.kind == mosaic_source_small_photo)
        return read_jpeg_file(source.path, 0);
    making_small_photo = 1; // no question about another removable disk from the heartbeat
    PictureRead read = read_photo_row_image(source.row, small_photo_side);
    making_small_photo = 0;
    return read;
}

} // namespace

HomeMosaic::HomeMosaic(QWidget *strip, int spacer_width)
    : QObject(strip)
    , strip_widget(strip)
    , spacer(spacer_width)
{
    for (int i = 0; i < mosaic_slot_count; ++i) {
        panels[i] = new QWidget(strip);
        panels[i]->setObjectName(QStringLiteral("PP_%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        panels[i]->show(); // with the strip, also when it is already on the screen
        views[i] = new ImageView(panels[i]);
        views[i]->setObjectName(QStringLiteral("II_%1").arg(i + 1));
    }
    attach();
}

HomeMosaic::HomeMosaic(QWidget *strip, const QList<QWidget *> &given_panels,
                       const QList<ImageView *> &given_views, int spacer_width)
    : QObject(strip)
    , strip_widget(strip)
    , spacer(spacer_width)
{
    for (int i = 0; i < mosaic_slot_count; ++i) {
        panels[i] = given_panels.value(i);
        views[i] = given_views.value(i);
    }
    attach();
}

void HomeMosaic::attach()
{
    shown_rows.fill(-1);
    for (int i = 0; i < mosaic_slot_count; ++i) {
        if (!views[i])
            continue;
        transitions[i] = new ViewTransition(views[i]);
        views[i]->installEventFilter(this);
        connect(views[i], &ImageView::double_clicked, this, [this, i] {
            if (shown_rows[i] != -1)
                emit photo_double_clicked(shown_rows[i]);
        });
    }
    strip_widget->installEventFilter(this);
    lay_out();
}

HomeMosaic::~HomeMosaic() = default;

QWidget *HomeMosaic::panel(int i) const
{
    return i >= 0 && i < mosaic_slot_count ? panels[i] : nullptr;
}

ImageView *HomeMosaic::view(int i) const
{
    return i >= 0 && i < mosaic_slot_count ? views[i] : nullptr;
}

ViewTransition *HomeMosaic::transition(int i) const
{
    return i >= 0 && i < mosaic_slot_count ? transitions[i] : nullptr;
}

int HomeMosaic::shown_row(int i) const
{
    return i >= 0 && i < mosaic_slot_count ? shown_rows[i] : -1;
}

const QList<TransitionEffect> &HomeMosaic::transition_table()
{
    static const QList<TransitionEffect> table = [] {
        QList<TransitionEffect> effects = transition_effects();
        effects.append(TransitionEffect::none);
        return effects;
    }();
    return table;
}

void HomeMosaic::lay_out()
{
    const int strip_width = strip_widget->width();
    const int height = strip_widget->height();
    const int width = std::max(0, (strip_width - spacer_count * spacer) / mosaic_slot_count);
    const int remainder = strip_width - (mosaic_slot_count * width + spacer_count * spacer);
    int x = 0;
    for (int i = 0; i < mosaic_slot_count; ++i) {
        x += spacer;
        int w = width;
        if (remainder > 3 && i < remainder - 2)
            ++w;
        if (i == last_slot)
            w = std::max(0, strip_width - spacer - x);
        if (panels[i])
            panels[i]->setGeometry(x, 0, w, height);
        x += w;
        ImageView *v = views[i];
        if (!v)
            continue;
        setup_image_view(v);
        v->set_background(common_background_color);
        if (first_layout)
            v->set_shown(false);
    }
    first_layout = false;
}

void HomeMosaic::rebuild_sources()
{
    lay_out();
    restart_request = true;
    source_list.clear();
    next_row_to_look_at = 0;
    // A picture of a photo row that is gone (the archive was erased) goes now: no later step
    // may come to replace it.
    const int rows = row_count(photo_list);
    for (int i = 0; i < mosaic_slot_count; ++i) {
        if (shown_rows[i] < rows)
            continue;
        shown_rows[i] = -1;
        if (transitions[i])
            transitions[i]->finish();
        if (views[i]) {
            views[i]->clear();
            views[i]->set_shown(false);
        }
    }
}

bool HomeMosaic::look_for_sources()
{
    if (all_sources_found())
        return false;
    const int rows = row_count(photo_list);
    next_row_to_look_at = find_mosaic_sources(next_row_to_look_at, mosaic_rows_per_step,
                                              program_settings().background_small_photos != 0, source_list);
    if (next_row_to_look_at >= rows) {
        next_row_to_look_at = -1;
        search_ended();
        return false;
    }
    return true;
}

void HomeMosaic::search_ended()
{
    // Every photo stands by its small photo: nothing is left to write in the background.
    const bool unwritten = std::any_of(source_list.cbegin(), source_list.cend(), [](const MosaicSource &s) {
        return s.kind == mosaic_source_photo_file;
    });
    if (!unwritten && program_settings().background_small_photos != 0 && !restart_request)
        set_background_creation(false);
}

void HomeMosaic::set_background_creation(bool on)
{
    program_settings().background_small_photos = on ? 1 : 0;
    emit background_creation_changed(on);
}

void HomeMosaic::restart()
{
    // Decided on what the restart's step found (rotate looked first).
    const int count = int(source_list.size());
    start = 0;
    current = 0;
    const auto first_unwritten
        = std::find_if(source_list.cbegin(), source_list.cend(),
                       [](const MosaicSource &s) { return s.kind == mosaic_source_photo_file; });
    if (first_unwritten != source_list.cend()) {
        const int i = int(first_unwritten - source_list.cbegin());
        current = i + 1;
        start = std::max(i - 2, 0);
    }
    const bool found_all = all_sources_found();
    if (current >= count && found_all)
        current = 0;
    if (current != 0 || found_all)
        set_background_creation(current != 0);
    else
        set_background_creation(program_settings().background_small_photos != 0); // not known yet
    current = start;
}

void HomeMosaic::rotate()
{
    if (!heartbeat().mosaic_enabled)
        return;
    const bool restarting = restart_request;
    // Every step looks at the next photo rows until all were looked at; a restart decides on
    // what its own step found, and only when that was something.
    look_for_sources();
    restart_request = false;
    if (source_list.isEmpty())
        return;
    if (restarting)
        restart();

    ++current;
    // The next source may still be among the rows not looked at: this step shows nothing, and
    // the next one looks on.
    if (current >= source_list.size() && !all_sources_found()) {
        --current;
        return;
    }
    const int count = int(source_list.size());
    // Tested before current goes back to the start, so that fewer sources than slots still
    // slow the heartbeat down at their first wrap.
    const bool passed_the_end = current >= count;
    if (passed_the_end) {
        current = 0;
        wrapped_once = true;
    }
    if (configured_interval < mosaic_filled_interval && (passed_the_end || current > last_slot)) {
        configured_interval = mosaic_filled_interval;
        set_timer_mode(timer_mode_configured);
    }
    if (current == last_slot)
        wrapped_once = true;

    slot = slot >= last_slot ? 0 : slot + 1;
    if (!views[slot])
        return;
    show_in_slot(slot, source_list[current]);
}

bool HomeMosaic::show_in_slot(int i, MosaicSource &source)
{
    if (program_settings().background_small_photos != 0 && source.kind == mosaic_source_photo_file) {
        // Another window may have written it since the sources were collected: writing it
        // again would give the row a second file.
        const QString existing = row_small_photo_path(photo_list, source.row);
        if (file_exists(existing) || write_small_photo_from_file(source.row)) {
            source.path = row_small_photo_path(photo_list, source.row);
            source.kind = mosaic_source_small_photo;
        } else {
            set_background_creation(false);
        }
    }
    shown_rows[i] = source.row;

    ImageView *v = views[i];
    if (v->is_shown() && wrapped_once) {
        if (!file_exists(source.path)) {
            source.path.clear(); // gone: the slot keeps what it showed
            return false;
        }
        const PictureRead read = read_source_picture(source);
        if (!read.ok())
            return false;
        ViewTransition *player = transitions[i];
        player->prepare();
        v->set_image(read.image);
        v->fit();
        const TransitionEffect effect = transition_table().at(transition_position);
        transition_position = effect == TransitionEffect::none ? 0 : transition_position + 1;
        player->run(effect, mosaic_transition_duration);
        return true;
    }

    if (source.kind == mosaic_source_small_photo) {
        if (!load_small_photo_into_view(source.path, v, false))
            return false;
    } else {
        v->set_shown(false);
        const PictureRead read = read_source_picture(source);
        if (!read.ok())
            return false;
        v->set_image(read.image);
        v->set_shown(true);
    }
    v->fit();
    return true;
}

void HomeMosaic::ask_cancel_background_creation()
{
    if (ask_custom_plain(t_v_fonovom_rezhime_avtomaticheski_sozdayutsya, t_prekratit_zapis_malyh_foto_3,
                         t_otmena))
        set_background_creation(false);
}

bool HomeMosaic::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == strip_widget) {
            lay_out();
        } else {
            // The pictures keep fitting their panels when the strip changes width.
            auto *v = qobject_cast<ImageView *>(watched);
            if (v && !v->is_empty())
                v->fit();
        }
    }
    return QObject::eventFilter(watched, event);
}
