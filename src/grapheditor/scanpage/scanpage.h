#pragma once

#include <QWidget>

class ArchivePanel;
class GraphicEditorHost;
class ImageView;
class QStackedWidget;
class QToolButton;
struct GraphicEditorState;

// The graphic editor's page 0 (PanelScanImage): the scan view with its selection and zoom buttons
// (Panel7), in whose place the archive panel shows; a rectangle selected in the view is cut out
// into the working set as a new picture. The scan view is the window's: the edit page borrows it
// while it shows.
class ScanPage : public QWidget
{
    Q_OBJECT

public:
    ScanPage(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view, QWidget *parent);

    ArchivePanel &archive_panel() const { return *PanelArchive; }
    void apply_texts();
    // The fixed heights of the first layout: the selection buttons' and the archive's buttons'.
    void set_button_rows_height(int height);
    bool archive_shown() const { return archive_in_place; }
    // Shows the archive panel (true) or the scan view (false) on the page.
    void ge_show_archive_panel(bool show);
    void ge_update_scan_buttons();
    // The scan view back on the page, showing what it showed before it left.
    void take_back_scan_view();

    void SB_ARClick();
    void SB_Make_a_rectangular_selectionClick();
    void SB_DeselectClick();
    void SB_add_to_setClick();

private:
    GraphicEditorState &state;
    GraphicEditorHost &host;
    ImageView &view;
    bool archive_in_place = false; // the archive panel shows in place of the scan view

    QWidget *Panel7 = nullptr; // the selection and zoom buttons
    QToolButton *SB_Make_a_rectangular_selection = nullptr;
    QToolButton *SB_Deselect = nullptr;
    QToolButton *SB_add_to_set = nullptr;
    QToolButton *SpeedButton29 = nullptr; // zoom 100 %
    QToolButton *SpeedButton30 = nullptr; // fit
    QToolButton *SpeedButton2 = nullptr; // fill the width
    QToolButton *SpeedButton4 = nullptr; // fill the height
    QStackedWidget *scan_stack = nullptr; // the scan view or the archive panel
    ArchivePanel *PanelArchive = nullptr;
};
