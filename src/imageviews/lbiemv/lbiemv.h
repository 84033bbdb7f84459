#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "imageviews/lbiemv/lbiemvlineprefix.h"
#include "imageviews/lbiemv/lbiemvpaths.h"
#include "imageviews/lbiemv/stepwiserelease.h"
#include "model/listbox.h"
#include "model/textutils.h"

class QFrame;
class QLabel;
class QToolButton;
class QButtonGroup;
class ThumbnailView;
struct VIC2_BASE;

class LbiemvListBox;
class LbiemvSplitter;
class LbiemvWidestLines;

// Control numbers: the digits after the widget's name prefix in each control's object name.
constexpr int lbiemv_panel = 1;
constexpr int lbiemv_list_box = 2;
constexpr int lbiemv_splitter = 3;
constexpr int lbiemv_thumbnails = 4;
constexpr int lbiemv_toolbar = 5;
constexpr int lbiemv_button_panel = 6;
constexpr int lbiemv_first_button = 7; // 7..14: the toolbar buttons, which send view commands 7..14
constexpr int lbiemv_last_button = 14;
constexpr int lbiemv_caption_panel = 15;
constexpr int lbiemv_caption_label = 16;

// View commands (the toolbar buttons send 7..14).
constexpr int view_list_only = 7;
constexpr int view_list_and_pictures = 8;
constexpr int view_pictures_only = 9;
constexpr int view_smaller = 10;
constexpr int view_standard_size = 11;
constexpr int view_larger = 12;
constexpr int view_information_on = 13;
constexpr int view_information_off = 14;

// The control number of a widget of an LBIEMV: the digits after the first character of its
// object name when its second character is a digit; 0 otherwise.
int lbiemv_control_number(const QObject *control);

// The options of LBIEMV::create, in the order the owners give them.
struct LbiemvOptions
{
    int button_group = 0; // exclusive group of the mode buttons 7..9; 13 and 14 take the next
    int show_list_and_pictures_button = 1;
    int show_information_buttons = 0;
    int hint_mode = 0; // what the caption shows for the entry under the mouse
    int vertical_toolbar_side = 0; // 0 across the top or bottom; 1 at the left; other values at the right
    int toolbar_at_bottom = 0;
    int double_click_opens = 0; // a double click opens the quick viewer
    int prefix_mode = 0; // lines start with "[+]" or five spaces instead of one space
    int list_border = 0;
    int colour_scheme = 0; // set_text_colours
    int list_placement = 0; // 0 left, 1..99 right, 100 and more at the bottom
    int multi_select = 0;
    int list_drag = 0; // list lines can be dragged (automatic drag mode)
    int thumbnail_size = 0; // 0: 140
    int wait_texts = 1; // long fills show the wait window
};

// A widget's entries and how far their thumbnails came: what LBIEMV::reset empties. A plain
// struct, so that a reset gives every field its first value.
struct LbiemvEntries
{
    LbiemvPaths paths; // per entry: the file path, its case kept (made when first read)
    std::vector<int> loaded;
    std::vector<int> marks;
    std::vector<int> lists;
    std::vector<int> rows;
    int current = -1; // the entry last made current
    int selected_index = -1;
    int thumbnails_built = 0;
    int all_loaded = 0;
    int free_count = 0;
    int widest_line = 0;
    // The first line added while the passes are held, measured with the others when they end;
    // -1 none.
    int unmeasured_from = -1;
    int thumbnail_count = 0;
    int timer_count = 0; // the entry count as the heartbeat sees it; 0 skips the widget
    int entry_count = 0;
    int hovered_index = -1;
    int view_mode = 0; // 0 list only, 1 list and pictures, 2 pictures only
};

// What a widget is told or works out for itself, back to these values when it is created.
struct LbiemvSettings
{
    VIC2_BASE *archive = nullptr; // the archive the entries refer to
    int list_width = 0;
    int prefix_mode = 0;
    int hint_mode
        = 0; // 0 nothing, 1 file name, 2 title, 3 and 5 title with date (5: no caption on selection)
    int keep_caption = 0;
    int viewer_flag = 0; // the quick viewer opens without its button panel
    int multi_select = 0;
    int wait_texts = 1;
    int pictures_shown = 0;
    int info_on_selection = 0;
    int toolbar_side = 0;
    int toolbar_at_bottom = 0;
    int list_placement = 0;
    int list_height = 0;
    int double_click_opens = 0;
    int list_drag = 0;
    int thumbnail_size = 140;
    int default_thumbnail_size = 140;
    int size_buttons_shown = 0;
    int button_group = 0;
    int list_columns = 0; // the list's columns: 0 one column
    QString caption_text;
    QString name_prefix;
    QPointer<QWidget> owner_form;
};

// The list widget of nearly every window: one ordered set of entries shown twice, as text lines
// and as thumbnails, side by side on one panel under a small toolbar. An entry is either a row
// of the current archive (list number and row index) or a free file (list 0) known by its path.
//
// The owner keeps the widget, creates it once inside one of its panels (the widget then fills
// that panel and follows its size), fills it from a LIST_BOX or entry by entry, and reads back
// the current entry, the marked entries or the whole set. The widget handles the mouse and keys
// of its list, thumbnails and buttons itself and then tells the owner through its signals, so
// that the owner's own work runs after the widget's.
//
// Operations on a widget that is not created do nothing and answer 0, -1, false or an empty text;
// invalid entry indexes are ignored.
class LBIEMV : public QWidget, public LbiemvSettings, public LbiemvEntries
{
    Q_OBJECT

public:
    LBIEMV();
    ~LBIEMV() override;
    LBIEMV(const LBIEMV &) = delete;
    LBIEMV &operator=(const LBIEMV &) = delete;

    // ---- Controls (made by create; the widget itself is the panel, control 1)
    QPointer<QWidget> parent_panel; // the owner's panel; set = created
    QFrame *caption_panel = nullptr;
    QFrame *toolbar = nullptr;
    QFrame *button_panel = nullptr;
    QWidget *top_spacer = nullptr; // only with the toolbar at the bottom
    QFrame *bevel = nullptr; // only when bevel_wanted was set before create
    LbiemvSplitter *splitter = nullptr;
    LbiemvListBox *list_box = nullptr;
    ThumbnailView *thumbnail_view = nullptr;
    QLabel *caption_label = nullptr;
    std::array<QToolButton *, 8> buttons{}; // buttons 7..14 at 0..7

    // ---- State (the entries and the settings are the two bases; these are kept over a reset)
    int bevel_wanted = 0;

    // ---- Creation and lifetime
    void create(QWidget *parent, const QString &prefix, const LbiemvOptions &options);
    void create_simple(QWidget *parent, const QString &prefix, int double_click_opens, int prefix_mode,
                       int multi_select);
    bool is_created() const { return !parent_panel.isNull(); }
    void clear();
    void reset(VIC2_BASE *with_archive);
    void clear_if_empty();
    void move_to_panel(QWidget *panel);
    void share_form_key_handler(QWidget *form);

    // ---- Entries
    int fill_from_list_box(const LIST_BOX &box, int make_thumbnails);
    int add_entry(const QString &text, int list, int row, const QString &path, int load_now);
    // Room for n entries in all, for a long fill that should not stop to move the entries.
    void reserve_entries(int n);
    int add_item_ex(int list, int row, int load_now);
    int add_item(int list, int row);
    void set_entry(int index, int list, int row, const QString &path);
    void set_entry_item(int index, int list, int row);
    void set_current_item(int list, int row);
    void set_entry_text(int index, const QString &text);
    void set_current_entry_text(const QString &text);
    bool set_line_text(int index, const QString &text);
    int delete_entry(int index);
    // The entries at the indexes (any order; an index given twice or out of range counts once or
    // not) in one pass, left as delete_entry of each from the highest to the lowest leaves them,
    // but for the marks delete_entry's selecting sets on the way. The entry count.
    int delete_entries(std::vector<int> indexes);
    int remove_item_entry(int list, int row);
    // The first entry spelled as the path (each run of '/' made one), or where none is, the first
    // entry of its key. The entry count.
    int remove_file_entry(const QString &path);
    // The entries of the paths in one pass: each path takes out, as often as it is named, the
    // first entries spelled as it is, or where no entry is, the first entries of its key that no
    // path took by its spelling (FileEntriesTaken). The entry count.
    int remove_file_entries(const std::vector<QString> &paths);
    // The same for paths keyed once for several lists.
    int remove_file_entries(const PathKeyCounts &keys);
    int remove_current_entry();
    int remove_current_deleted_item();
    int on_item_deleted(int list, int row, int delete_flag);
    // on_item_deleted(list, row, 0) of rows deleted in this order, each list's highest first (so
    // each named as it was before any went), in one pass.
    void on_items_deleted(const std::vector<std::pair<int, int>> &deleted);
    // on_items_deleted(deleted), then remove_file_entries(keys), in one pass: an entry of a
    // deleted row that the files take out is not made a free file first. The entry count.
    int on_items_deleted(const std::vector<std::pair<int, int>> &deleted, const PathKeyCounts &keys);
    int count();
    int free_entry_count() const { return free_count; }
    int reference_count() { return count() - free_count; }
    int find_item(int list, int row, int select_mode);
    // The first entry spelled as the path (each run of '/' made one), or where none is, the first
    // entry of its key; -1 when none. With select the entry found is selected.
    int find_path(const QString &path, int select);
    int entry_at(int index, int &list, int &row, QString &path) const;
    int entry_item_at(int index, int &list, int &row) const;
    QString entry_name(int index) const;
    QString entry_text(int index);
    QString current_entry_text();
    QString line_text(int index) const;
    QString control_name(int which) const;
    int to_list_box_ex(LIST_BOX &box, int references_only) const;
    int to_list_box(LIST_BOX &box) const { return to_list_box_ex(box, 0); }
    int item_indexes(std::vector<int> &indexes) const;
    void copy_entries_to(LBIEMV &target, int expand);
    void swap_entries(int a, int b, int select, int centre);
    void move_entry(int index, int target);

    // ---- View modes, layout and configuration
    void apply_view_command(int command);
    void run_view_command(int command) { apply_view_command(command); }
    int configure(int command, int index, int value);
    void apply_layout();
    void set_list_width(int mode, int tenths);
    void set_list_columns(int n);
    void apply_thumb_size();
    void update_thumb_size();
    void init_thumb_size(int size);
    void want_thumbnails() { pictures_shown = 1; }
    void want_list_only() { pictures_shown = 0; }
    void hide_tool_buttons();
    void set_info_on_selection(int mode);
    void set_list_drag_mode(int manual);
    void set_text_colours(int scheme);
    void set_caption(const QString &text);
    void set_caption_font(int size, const QColor &colour);
    void show_message_label(const QString &text, int font_size);
    void apply_hint_setting();
    void apply_balance_rule(double threshold);

    // ---- Selection and marks
    bool select_entry(int index);
    bool select_first();
    bool select_last();
    bool select_none();
    int reselect_current();
    int current_index();
    int current_entry(int &list, int &row, QString &text);
    int current_item(int &list, int &row);
    int current_index_and_item(int &list, int &row);
    int marked_count();
    int mark_entry(int index, bool clear_first);
    int add_mark(int index) { return mark_entry(index, false); }
    int unmark_entry(int index);
    int is_marked(int index) const;
    int set_all_marks(bool on);
    int mark_all() { return set_all_marks(true); }
    void unmark_all() { set_all_marks(false); }
    int mark_by_kind(int references);
    int copy_list_selection_to_marks();
    int copy_thumb_selection_to_marks();
    int sync_marks_from_list();
    // The marked entries in their order. Mode 0: each into box, and its path into texts (a row's
    // file as the archive names it now); mode 1: the rows into box, the free files' paths into
    // texts; mode 2: each into box, and into texts a free file's path but an empty text for a
    // row, whose file the caller reads itself. The number collected.
    int collect_marked(LIST_BOX &box, std::vector<QString> &texts, int mode) const;

    // ---- Mouse and navigation
    bool on_click(QObject *sender);
    void on_double_click(QObject *sender);
    bool on_mouse_down(QObject *sender, Qt::MouseButton button, int x, int y);
    void handle_mouse_move(QObject *sender, Qt::KeyboardModifiers shift, int x, int y);
    void handle_mouse_move_xy(QObject *sender, int x, int y) { handle_mouse_move(sender, {}, x, y); }
    bool entry_under_mouse(QObject *sender, Qt::KeyboardModifiers shift, int x, int y, int &list, int &row,
                           int &index);
    void set_viewer_flag(int value) { viewer_flag = value; }
    void before_mouse_action() { }
    void update_nav_buttons(QWidget *first, QWidget *previous, QWidget *next, QWidget *last);
    int navigate(QWidget *first, QWidget *previous, QWidget *next, QWidget *last, int command);

    // ---- Thumbnails
    void build_thumbnails();
    void append_thumbnail(int load_now);
    void load_thumbnail(int index);
    void load_current_thumbnail();
    void reload_thumbnail(int index);
    void refresh_current_thumbnail() { reload_thumbnail(current); }
    // One lazy-loading pass. Before it, thumbnails in sight whose pictures were let go and must
    // be read again get them back (they stay loaded: this is no load of the pass). An
    // operation that would run several passes (a fill, a view command, a layout) runs one, at
    // its end.
    int load_visible_thumbnails();
    // One lazy-loading pass when the widget has entries: the owner runs it on the heartbeat's
    // idle steps.
    void timer_step();
    // Holds the lazy-loading passes while an operation, or an owner, sets the widget up in
    // several steps (lbiemvpassbatch.h).
    class PassBatch;
    // A pass batch whose added entries go to the list together at its end (lbiemvpassbatch.h).
    class FillBatch;

signals:
    // Sent after the widget has handled the event itself.
    void clicked(QObject *sender, bool entry_selected);
    void double_clicked(QObject *sender);
    void mouse_pressed(QObject *sender, Qt::MouseButton button, int x, int y, bool selection_moved);
    void mouse_released(QObject *sender, Qt::MouseButton button, int x, int y);
    void mouse_moved(QObject *sender, int x, int y);
    // What the widget asks of the windows above it; the owner's composition connects them. The
    // small information window of a row (selection with information on, right clicks), and the
    // quick viewer on a row or on a file with its kind (1 photo, 2 video, 3 sound, ...), opened
    // without its button panel when bare.
    void small_info_requested(int list, int row);
    void small_view_requested(int list, int row, bool bare);
    void small_view_file_requested(const QString &path, int kind, bool bare);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool valid(int index) const { return index >= 0 && index < int(lists.size()); }
    void reset_fields();
    void build_controls(const LbiemvOptions &options);
    void make_thumbnail_view();
    void place_buttons();
    void arrange_controls();
    void fill_parent();
    LbiemvLinePrefix line_prefix_of(int list) const;
    QString line_prefix(int list) const { return line_prefix_text(line_prefix_of(list)); }
    QString entry_title(int index) const;
    // set_entry without making the caption again; false when there is no such entry.
    bool set_entry_keeping_caption(int index, int list, int row, const QString &path);
    // on_items_deleted of a created widget; with keys, the entries that remove_file_entries would
    // take out after it are left as they were and returned (ascending) for delete_entries.
    std::vector<int> forget_rows_and_files(const std::vector<std::pair<int, int>> &deleted,
                                           const PathKeyCounts *keys);
    // The entries remove_file_entries takes out, ascending.
    std::vector<int> entries_of_files(const PathKeyCounts &keys) const;
    // The file of an archive row; empty for a row the archive does not have (an entry kept from
    // before rows were deleted), whose title, path and picture stay empty.
    bool row_exists(int list, int row) const;
    QString row_file_path_of(int list, int row) const;
    void set_view_mode(int mode);
    void set_button_down(int number);
    void refresh_caption();
    void set_hover_caption(const QString &text);
    bool after_selection_step(int number);
    void show_current_information();
    void measure_line(const QString &line);
    void cut_entries(int keep);
    bool list_shown() const;
    bool thumbnails_shown() const;
    void handle_list_click();
    void connect_controls();
    int count_marks() const;
    void go_to_entry(int index);
    void measure_filled_lines(std::size_t from);
    void begin_fill();
    void end_fill();
    void measure_held_lines();
    void bring_back_pictures_in_sight();
    int lazy_pass();
    int load_thumbnails_in_sight();

    int pass_hold = 0;
    bool pass_wanted = false;

    enum class ListAlign { client, left, right, bottom };
    ListAlign list_align = ListAlign::client;
    bool filling = false; // a fill keeps the panel hidden until all its entries are in
    // The lines of a fill, given to the list at its end: the entries' titles and their prefixes.
    std::vector<QString> filled_lines;
    std::vector<LbiemvLinePrefix> filled_prefixes;
    std::unique_ptr<LbiemvWidestLines> filled_widths; // the fill's lines, estimated as they come
    std::size_t fill_first_line = 0; // the list's first line of the fill
    StepwiseRelease cleared_paths; // a long list's entry paths, freed after a reset
    QString parent_hint; // the owner panel's own hint, kept while hints are switched off
};

// Called when several editor windows close; there is nothing to do.
void lbiemv_form_close_hook();

// Adds the photos that stand for a row: the pages of a multi-page photo (with_row: the row
// first), another photo row itself, or another row's main photo; returns the widget's count.
int add_item_photos_to_lbiemv(int list, int row, int with_row, LBIEMV &widget);
