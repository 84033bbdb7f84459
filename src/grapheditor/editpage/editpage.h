#pragma once

#include <QWidget>

#include <memory>

class EffectDialog;
class GraphicEditorHost;
class ImageView;
class PictureEdit;
class PictureEditStack;
class QAction;
class QLabel;
class QMenu;
class QToolButton;
struct GraphicEditorState;

// The graphic editor's page 1 (PanelEditImage): edits of the current picture in the scan view,
// which the page borrows from the window while it shows, under the page's tools. Every edit goes
// onto the page's undo stack; "Применить" stores the picture into the working set, "Отмена"
// returns to the stored one, and leaving the page with edits not applied settles them.
class EditPage : public QWidget
{
    Q_OBJECT

public:
    EditPage(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view, QWidget *parent);
    ~EditPage() override;

    void apply_texts();
    // The scan view under the page's tools, taking all the room they leave.
    void take_scan_view();
    // The undo of the edits made on the page since it showed or since the last apply.
    PictureEditStack &edits() { return *edit_stack; }
    // Forgets the edits and the tools' state, as an emptied editor does.
    void clear_edits();
    bool oval_flag() const { return oval_crop; }

    // ---- Showing and leaving the page
    void ge_show_edit_page();
    // Leaving the edit page: unapplied edits are applied, after the question while it is asked,
    // or undone on "Отмена".
    void ge_leave_edit_page();
    void ge_mark_edited(bool edited);
    void SB_ApplyClick();
    void SB_undoClick();

    // ---- Selection tools
    void SB_rectClick();
    void SB_deselect_editClick();
    void SB_RedY_selectClick();
    void SpeedButton22Click();
    void leave_zoom_tool();
    void update_edit_selection_buttons();

    // ---- Edits
    void SB_cropClick();
    void SB_RedYClick();
    void SB_rotateClick();
    void SB_edit1Click();
    void SB_autoClick();
    void rotate_picture(double degrees);
    void change_resolution(int dpi);
    void change_size(int percent);
    void run_correction(int type);
    void run_effect_dialog(int pages);
    void copy_to_clipboard();
    void N76Click();
    // The views' "Записать файл": edits left on the page are settled first.
    void N35Click();
    // The views' context menu; its lines are enabled as their buttons, and with pop_up it shows.
    void show_view_menu(bool pop_up);

private:
    // The selection tools of set_view_selection_mode.
    static constexpr int tool_none = 0;
    static constexpr int tool_zoom = 1;
    static constexpr int tool_rectangle = 2;
    static constexpr int tool_ellipse = 3;

    GraphicEditorState &state;
    GraphicEditorHost &host;
    ImageView &view;
    std::unique_ptr<PictureEditStack> edit_stack;
    EffectDialog *effect_dialog = nullptr; // made on first use
    bool edit_page_flag = false; // the page shown: leaving it may apply or undo
    bool oval_crop = false; // the ellipse tool: the next crop fills the outside with the oval colour
    bool zoom_selection = false; // the drag-to-zoom tool is on
    int dpi_before_edits = 0; // the item's resolution when the edits began

    QWidget *Panel_edit_tools = nullptr;
    QToolButton *SB_rect = nullptr;
    QToolButton *SB_deselect_edit = nullptr;
    QToolButton *SB_crop = nullptr;
    QToolButton *SB_undo = nullptr;
    QToolButton *SB_100p = nullptr;
    QToolButton *SB_Feet = nullptr;
    QToolButton *SpeedButton22 = nullptr;
    QToolButton *SB_Vert = nullptr;
    QToolButton *SB_Horisont = nullptr;
    QToolButton *SB_edit1 = nullptr;
    QToolButton *SB_auto = nullptr;
    QToolButton *SB_RedY = nullptr;
    QToolButton *SB_RedY_select = nullptr;
    QToolButton *SB_rotate = nullptr;
    QToolButton *SB_Apply = nullptr;
    QLabel *Label12 = nullptr; // " Обрезать"
    QLabel *Label8 = nullptr; // " Отмена"
    QLabel *Label13 = nullptr; // " Редактировать"
    QLabel *Label11 = nullptr; // " Поворот"
    QLabel *Label7 = nullptr; // " Применить"
    QMenu *PopupMenuRotate = nullptr;
    QAction *N901 = nullptr;
    QAction *N902 = nullptr;
    QAction *N1801 = nullptr;
    QAction *N14 = nullptr;
    QMenu *PopupMenuEdit = nullptr;
    QAction *N16 = nullptr;
    QAction *N17 = nullptr;
    QAction *N19 = nullptr;
    QMenu *DPI1 = nullptr;
    QMenu *N77 = nullptr;
    QAction *N76 = nullptr;
    QMenu *PopupMenu1 = nullptr; // the automatic corrections
    QMenu *PopupMenuEDIT_IEV_crop = nullptr;
    QAction *N37 = nullptr;
    QAction *N30 = nullptr;
    QAction *N31 = nullptr;
    QAction *N32 = nullptr;
    QAction *N33 = nullptr;
    QAction *N35 = nullptr;
    QAction *N39 = nullptr;

    void build_controls();
    void build_edit_menus();
    void reset_edit_tools();
    void set_edit_tool(int mode);
    // Pushes a finished edit onto the page's stack, or reports why it could not be made.
    bool push_edit(std::unique_ptr<PictureEdit> edit);
};
