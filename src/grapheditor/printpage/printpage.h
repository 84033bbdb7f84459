#pragma once

#include <QSize>
#include <QWidget>

#include <vector>

#include "grapheditor/printpage/pagerender.h"
#include "grapheditor/printpage/printlist.h"

class GraphicEditorHost;
class ImageView;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPrinter;
class QSlider;
class QToolButton;
class SetItemWriter;
struct GraphicEditorState;

// The graphic editor's print page (Panel_PRINT): an A4 landscape page shown as a scaled preview
// (PanelPrint) on which pictures of the working set are placed as views of their own, dragged,
// sized by percent, turned by quarters, aligned to the margins and stacked. For printing and for
// writing the page is rendered at the chosen resolution from the full-size pictures.
class PrintPage : public QWidget
{
    Q_OBJECT

public:
    PrintPage(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view, SetItemWriter &writer,
              QWidget *parent);
    ~PrintPage() override;

    void apply_texts();
    // The page's show steps: the resolutions offered, the buttons and the preview's layout.
    void ge_show_print_page();
    void ge_layout_print_panel();
    void ge_update_print_buttons();

    // ---- The pictures on the page
    // Places the current working-set picture; its index, -1 without a current item.
    int ge_place_picture();
    // The add button: places the current picture and leaves no picture current.
    void SB_add_to_printClick();
    // Delta 0 sets 100 %, another adds to the scale (at least 5 %); -100000 only recomputes.
    void ge_resize_print_picture(int delta);
    void ge_select_print_picture(int index);
    void ge_remove_print_picture(int index);
    void ge_remove_item_pictures(int item);
    // Turns the current picture by a multiple of 90 degrees, counter-clockwise positive.
    void ge_turn_print_picture(int degrees);
    void move_print_picture(int dx, int dy);
    // Aligns the current picture: 0 top, 1 bottom, 2 left, 3 right margin, 4 the centre.
    void align_print_picture(int where);
    void clear_page();

    // ---- Resolution, rendering, printing and writing
    void ComboBoxDPIClick(int index);
    // The page rendered at its resolution, the wait window showing; a failure is told to the user.
    PageRender render_page();
    // Renders the page and prints it on the printer, on a sheet laid as the page lies, at the
    // page's own size; false (nothing printed) when it failed.
    bool print_page_on(QPrinter &printer);
    void SB_PrintClick();
    void SB_save_print_picClick();
    // The print preview of the scan view's current picture.
    void N72Click();

    // ---- What the page holds
    const std::vector<PRINT_LIST> &print_pictures() const { return pictures; }
    int current_print_picture() const { return current; }
    int page_dpi() const { return dpi; }
    QSize preview_size() const;
    QWidget *preview() const { return PanelPrint; }
    // The memory a page may take (bytes); -1 what the system has available.
    qint64 page_memory_limit = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    GraphicEditorState &state;
    GraphicEditorHost &host;
    ImageView &view;
    SetItemWriter &writer;

    std::vector<PRINT_LIST> pictures;
    int current = -1;
    int dpi = 300; // for the run
    int extra_dpi = 0; // the ninth resolution, 0 none
    int margin_mm = 10;
    int move_step = 5;
    int size_step = 5;
    bool step_menu_for_size = false;
    bool centred = false;
    int view_number = 0; // for the run
    QSize remembered_preview;
    ImageView *page_view = nullptr; // the rendered page, hidden

    QWidget *Panel44 = nullptr;
    QComboBox *ComboBoxDPI = nullptr;
    QLabel *Label19 = nullptr;
    QToolButton *SB_Print = nullptr;
    QToolButton *SB_save_print_pic = nullptr;
    QWidget *page_area = nullptr;
    QWidget *PanelPrint = nullptr;
    QWidget *Panel40 = nullptr;
    QLabel *Label21 = nullptr;
    QLabel *Label17 = nullptr;
    QLabel *Label20 = nullptr;
    QLabel *Label23 = nullptr;
    QToolButton *SpeedButton6 = nullptr;
    QToolButton *SpeedButton9 = nullptr;
    QToolButton *SpeedButton13 = nullptr;
    QToolButton *SpeedButton15 = nullptr;
    QToolButton *SpeedButton32 = nullptr;
    QToolButton *SpeedButton21 = nullptr;
    QToolButton *SpeedButton25 = nullptr;
    QToolButton *SpeedButton24 = nullptr;
    QToolButton *SpeedButton26 = nullptr;
    QToolButton *SpeedButton14 = nullptr;
    QToolButton *SpeedButton28 = nullptr;
    QToolButton *SpeedButton27 = nullptr;
    QToolButton *SpeedButton23 = nullptr;
    QToolButton *SpeedButton8 = nullptr;
    QToolButton *SpeedButton17 = nullptr;
    QToolButton *SpeedButton18 = nullptr;
    QToolButton *SpeedButton20 = nullptr;
    QToolButton *SpeedButton16 = nullptr;
    QSlider *TrackBar2 = nullptr;
    QMenu *PopupMenuIEV = nullptr;
    QMenu *PopupMenuSTEP = nullptr;
    QAction *N42 = nullptr;
    QAction *N43 = nullptr;
    QAction *N45 = nullptr;
    QAction *N46 = nullptr;
    QAction *N60 = nullptr;
    QAction *N67 = nullptr;
    QAction *N72 = nullptr;
    QAction *N73 = nullptr;
    QAction *N_page_to_file = nullptr;

    void build_controls();
    void build_tool_bar();
    void build_menus();
    void fill_dpi_box();
    void select_dpi_entry();
    void caption_steps();
    void show_size_label();
    void show_page_menu();
    void show_step_menu(bool for_size);
    // The views by the frame they show: the current record, found again.
    int framed_picture() const;
    int index_of_view(const PrintPictureView *view) const;
    void on_view_pressed(PrintPictureView *view, Qt::MouseButton button);
    void on_view_wheel(PrintPictureView *view, int steps);
    double preview_pixels_per_inch() const;
    double preview_pixels_per_mm() const;
};
