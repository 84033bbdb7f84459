#pragma once

#include <QWidget>

#include "model/listbox.h"

class ConnectionEditorHost;
class ImageView;
class LBIEMV;
class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;
class QTabWidget;
class QToolButton;
struct ConnectionEditorState;

// The connect tab's page "Многостраничное фото" (TS_multipage): the current photo as the main
// photo of a multipage photo, the list of its pages and the list of the main file list's photos
// that can still become pages. The user adds and removes pages, orders them, chooses where the
// viewer shows the page strip and makes a page the main photo; for a photo that cannot be a main
// photo the page offers going to the multipage photo it is a page of.
class MultipagePage final : public QWidget
{
    Q_OBJECT

public:
    // The page fills sheet, a page of pages (the connect tab's page control).
    MultipagePage(ConnectionEditorState &state, ConnectionEditorHost &host, QTabWidget &pages, QWidget &sheet);

    void SetTexts();
    void LayOutPanels(); // the fixed sizes, at the first show

    // Filled for the main file list's current entry while the sheet is shown; showing changes
    // nothing in the archive.
    void ShowMultipagePage();
    void UpdateMultipageButtons();
    void PreviewMultipageEntry(int list, int row);
    void MovePage(int command); // 0 first, 1 previous, 2 next, 3 last

    void PanelDOC_pagesClick();
    void PanelFilesNotUsedClick();
    void SB_ADD_to_multiClick();
    void SB_DEL_from_multiClick();
    void RB_multi_1Click();
    void SB_set_main_multipageClick();
    void CheckBoxSetUsialClick();
    void SpeedButtonGoToMainMultiClick();

    int main_row() const { return main_item; } // -1 none
    LBIEMV *pages_list() const { return page_entries; }
    LBIEMV *candidates_list() const { return candidate_entries; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void make_controls();
    void make_lists();
    bool sheet_shown() const;
    void show_not_editable(int row);
    int selected_page() const;
    void preselect_candidate();

    ConnectionEditorState &state;
    ConnectionEditorHost &host;
    QTabWidget &pages;
    QWidget &sheet;

    int main_item = -1; // the main row (list 1) being edited
    int previewed_list = 0; // the page or candidate previewed
    int previewed_row = -1;
    LIST_BOX page_rows; // the pages' rows, in their order
    LBIEMV *page_entries = nullptr; // in PanelDOC_pages
    LBIEMV *candidate_entries = nullptr; // in PanelFilesNotUsed

    QWidget *PanelMultipage = nullptr;
    ImageView *IEV_main_multi = nullptr;
    ImageView *IEV_multi_add_del = nullptr;
    QLabel *Label8 = nullptr, *Label9 = nullptr, *Label3 = nullptr, *Label29 = nullptr, *Label11 = nullptr;
    QRadioButton *RB_multi_0 = nullptr, *RB_multi_1 = nullptr, *RB_multi_2 = nullptr;
    QFrame *Panel16 = nullptr, *Panel10 = nullptr, *Panel28 = nullptr;
    QToolButton *SB_ADD_to_multi = nullptr, *SB_DEL_from_multi = nullptr;
    QLabel *Label51 = nullptr, *Label35 = nullptr;
    QToolButton *SB_multi_first = nullptr, *SB_multi_prev = nullptr, *SB_multi_next = nullptr,
                *SB_multi_last = nullptr;
    QToolButton *SB_set_main_multipage = nullptr;
    QWidget *Panel54 = nullptr; // the preview with the add and delete panels
    QWidget *Panel59 = nullptr; // the pages list's panel
    QWidget *PanelDOC_pages = nullptr;
    QWidget *PanelFilesNotUsed = nullptr;
    QFrame *Bevel6 = nullptr;
    QWidget *PanelNotEditable = nullptr;
    QLabel *Label37 = nullptr;
    QToolButton *SpeedButtonGoToMainMulti = nullptr;
    QCheckBox *CheckBoxSetUsial = nullptr;
    bool armed = true; // code that sets the radios and the check box clears it
};
