#pragma once

#include <QWidget>

#include "listedit/listeditor/listeditorstate.h"

class QGroupBox;
class QRadioButton;
class QTabWidget;

// The row page's tab of the edited row's marks (TS_file_status): its status, whether its file is
// only an illustration, whether it is secret and whether a photo is the copy of a document. A
// row that stops being secret while it still refers to secret files is warned about.
class ListEditorStatusTab : public QWidget
{
    Q_OBJECT
public:
    // row_page and bottom_pages: the row page and its lower page control this tab lies in.
    ListEditorStatusTab(ListEditorState &state, QWidget *row_page, QTabWidget *bottom_pages,
                        QWidget *parent = nullptr);

    // The tab's caption for the edited list: "Свойства строки" above the file lists.
    QString tab_caption() const;
    void layout_status_tab();
    // With only_when_visible nothing is done unless the row page and this tab are both shown.
    void fill_status_tab(bool only_when_visible);
    void apply_status_tab();
    void warn_secret_references(int list, int row);

    // The warning's "Не показывать это сообщение в дальнейшем"; the tab lives for the run.
    int secret_warning_silenced = 0;

    QGroupBox *GB_status;
    QRadioButton *RB_32_status_STD;
    QRadioButton *RB_32_status_BAD;
    QRadioButton *RB_32_status_SPEC;
    QGroupBox *GB_illustration;
    QRadioButton *RB_32_std;
    QRadioButton *RB_32_only_illustration;
    QGroupBox *GB_secret;
    QRadioButton *RB_32_not_secret;
    QRadioButton *RB_32_is_secret;
    QGroupBox *GB_doc;
    QRadioButton *RB_32_not_DOC;
    QRadioButton *RB_32_is_DOC;

private:
    ListEditorState &state;
    QWidget *row_page;
    QTabWidget *bottom_pages;
    bool filling = false;
    int secret_at_filling = -1; // taken only for rows of the subject lists
    int layouts_done = 0;
    // The illustration choice as the last filling showed it: a click elsewhere keeps the row's
    // own mark, which may say more than the two choices do (a page of a multipage photo).
    bool illustration_shown = false;

    bool row_edited() const;
    void on_radio_clicked(bool document_button);
};
