#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <array>

#include "imageviews/imageops/transitions.h"
#include "shell/homemosaicsources.h"

class ImageView;
class QWidget;
class ViewTransition;

constexpr int mosaic_slot_count = 14;
constexpr int mosaic_transition_duration = 500; // ms of one change
constexpr int mosaic_filled_interval = 120; // the heartbeat's interval once the mosaic is full
constexpr int mosaic_rows_per_step = 256; // photo rows one step looks at for sources

// The home view's mosaic: a strip of 14 small pictures showing the archive's photos one after
// another, each new one replacing the oldest. The heartbeat asks for one step at a time
// (rotate); on the way missing small photos are written when background creation is on. The
// first pass fills the pictures plainly; once the photos wrap or the 14th is reached, every
// change runs the next transition effect.
//
// The photos to show are found a step at a time too: each step looks at the next photo rows
// (mosaic_rows_per_step of them) for their small photos, so that no file of any row is looked
// at before the main window is up, and a list of many thousands never holds the heartbeat. A
// restart decides what its step found: the first photo without a small photo among them keeps
// background creation on and starts the pictures two before it; when its step went through
// every row and found none (or only at the end), background creation goes off. When a later
// step ends the search and no photo is left without its small photo, it goes off then.
class HomeMosaic : public QObject
{
    Q_OBJECT
public:
    // Builds the panels PP_01 .. PP_14 with the views II_1 .. II_14 in the strip, separated by
    // spacers of spacer_width pixels, and lays them out whenever the strip is resized.
    explicit HomeMosaic(QWidget *strip, int spacer_width = 4);
    // Takes the window's own panels and views (14 of each, each view in its panel).
    HomeMosaic(QWidget *strip, const QList<QWidget *> &panels, const QList<ImageView *> &views,
               int spacer_width);
    ~HomeMosaic() override;

    QWidget *strip() const { return strip_widget; }
    QWidget *panel(int slot) const;
    ImageView *view(int slot) const;
    ViewTransition *transition(int slot) const;

    // Panel widths from the strip's width; the pictures already shown stay.
    void lay_out();
    // Lays out, starts looking for the sources anew and asks the next step to start over; the
    // pictures of photo rows that no longer exist are taken away. No file is looked at here.
    void rebuild_sources();
    // One step: the next source into the next slot (nothing while mosaic_enabled is 0).
    void rotate();
    // One step of looking for sources: the next mosaic_rows_per_step photo rows. False once
    // every row was looked at.
    bool look_for_sources();
    bool all_sources_found() const { return next_row_to_look_at < 0; }
    // Asks whether background creation of small photos should stop, and stops it on OK.
    void ask_cancel_background_creation();

    const QList<MosaicSource> &sources() const { return source_list; }
    bool restart_requested() const { return restart_request; }
    int start_position() const { return start; }
    int current_source() const { return current; }
    int current_slot() const { return slot; }
    bool wrapped() const { return wrapped_once; }
    int shown_row(int slot) const;
    int transition_index() const { return transition_position; }
    // The effects in the order the changes use them: every drawn effect, then one change without.
    static const QList<TransitionEffect> &transition_table();

signals:
    // Background creation of small photos set on or off (the cancel button shows while on); told
    // at every restart and whenever it is switched off.
    void background_creation_changed(bool on);
    // A picture showing a photo row was double-clicked.
    void photo_double_clicked(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attach();
    void set_background_creation(bool on);
    void restart();
    bool show_in_slot(int slot, MosaicSource &source);
    void search_ended();

    QWidget *strip_widget;
    int spacer = 4;
    std::array<QWidget *, mosaic_slot_count> panels{};
    std::array<ImageView *, mosaic_slot_count> views{};
    std::array<ViewTransition *, mosaic_slot_count> transitions{};
    std::array<int, mosaic_slot_count> shown_rows{};

    QList<MosaicSource> source_list;
    int next_row_to_look_at = 0; // -1 once every photo row was looked at
    bool restart_request = true;
    bool first_layout = true;
    int start = 0;
    int current = 0;
    int slot = -1;
    bool wrapped_once = false;
    int transition_position = 0;
};
