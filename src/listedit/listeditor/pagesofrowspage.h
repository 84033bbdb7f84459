#pragma once

#include <QWidget>

class LBIEMV;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

// The list editor's page "Распределение строк" (TS_CreateFolders): a subject list is divided
// into named pages. The rows of the chosen list that are not on the chosen page are on the list
// side (PanelListToFolder), the page's rows in page order on the page side (PanelFolderList);
// rows go from one side to the other by buttons or by dragging. Every page operation counts an
// archive change.
class ListEditorPagesOfRowsPage : public QWidget
{
    Q_OBJECT
public:
    explicit ListEditorPagesOfRowsPage(QWidget *parent = nullptr);

    // Make the two rows widgets inside their panels unless they exist.
    void ensure_list_rows_view();
    void ensure_page_rows_view();
    void set_captions();
    // The working views are emptied (the window is prepared or closes); the page fills them
    // again when it is shown.
    void clear_views();

    // The page became the active page: the lists 7 to 17 are offered, the edited list chosen
    // when it is one of them.
    void fill_pages_page(int editor_list);
    // Fills the list side; keep_current keeps its current row when it is still shown. The
    // number of rows shown.
    int fill_page_source_view(bool keep_current);
    void move_page(int direction);
    void move_page_row(int direction);

    // Handlers
    void ComboBoxFolderClick();
    void ListBoxFolderListClick();
    void EditFolderNameChange();
    void SpeedButton8Click(); // a new page
    void SB_Del_FolderClick();
    void SpeedButton15Click(); // the marked rows of the list side onto the page
    void SB_Delite_Line_In_FolderClick(); // the marked rows off the page
    void update_page_buttons();
    void update_row_buttons();
    // A drop whose source is one of the two widgets' list boxes or thumbnail views.
    void drop_on_page_side(QObject *source);
    void drop_on_list_side(QObject *source);

    // ---- State
    int pages_list = -1; // the chosen list, 7 to 17; -1 none
    int chosen_page = -1;
    bool name_guard = false;

    // ---- Controls
    QLabel *LabelHeading;
    QLabel *LabelChooseList;
    QComboBox *ComboBoxFolder;
    QWidget *PanelListSide;
    QLabel *LabelListRows;
    QWidget *PanelListToFolder;
    QWidget *PanelAdd;
    QToolButton *SpeedButton15;
    QWidget *PanelPages;
    QLabel *LabelPages;
    QListWidget *ListBoxFolderList;
    QLabel *LabelFolderName;
    QLineEdit *EditFolderName;
    QToolButton *SpeedButton8;
    QToolButton *SB_Del_Folder;
    QWidget *PanelPageButtons;
    QLabel *LabelMovePage;
    QToolButton *SBF_First;
    QToolButton *SBF_Prev;
    QToolButton *SBF_Next;
    QToolButton *SBF_Last;
    QWidget *PanelListInFolder; // the page side
    QLabel *LabelPageRows;
    QWidget *PanelFolderList;
    QToolButton *SB_Delite_Line_In_Folder;
    QWidget *PanelRowButtons;
    QLabel *LabelMoveRow;
    QToolButton *SBL_First;
    QToolButton *SBL_Prev;
    QToolButton *SBL_Next;
    QToolButton *SBL_Last;

    LBIEMV *list_rows_view = nullptr; // made on first use
    LBIEMV *page_rows_view = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose_list_line(int line);
    void choose_page(int page);
    bool from_page_rows(QObject *source) const;
    bool from_a_view(QObject *source) const;
    void accept_drops(QWidget *side);
};
