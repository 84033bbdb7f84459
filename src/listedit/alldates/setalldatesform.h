#pragma once

#include <QDialog>

#include "model/rowrecords.h"

class ImageView;
class QLabel;
class QListWidget;
class QToolButton;
class SetDateForms;

// The window in which every date of one row is set: its first date, its end date and its further
// dates, each of which should carry a name of its own. It edits a working copy of the whole row;
// only "Применить" hands the copy back. Each single date goes through the date editor.
class TFormSetAllDates : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSetAllDates(SetDateForms &date_editor, QWidget *parent = nullptr);

    // The dates of the archive's row (list, row): the row is written back only when the window
    // is confirmed. The file service passes an empty title (the row's own title is shown).
    bool edit_all_dates(int list, int row, const QString &title);
    // The dates of element, a row that may not be in the archive (list 0: none); element is
    // written back only when the window is confirmed.
    bool edit_element_dates(VIC2_ELEMENT &element, int list, int row, const QString &title);

    VIC2_ELEMENT working; // the row on screen

    // ---- Controls
    QLabel *LabelTitle = nullptr;
    QLabel *LabelDate = nullptr;
    QLabel *LabelFirstDate = nullptr;
    QLabel *LabelSecondDate = nullptr;
    QToolButton *SB_first_date = nullptr;
    QToolButton *SB_second_date = nullptr;
    ImageView *ImageEnViewSmallPhoto = nullptr;
    QLabel *LabelFurtherDates = nullptr;
    QListWidget *ListBoxListOfDates = nullptr;
    QToolButton *SB_add_date = nullptr;
    QToolButton *SB_change_date = nullptr;
    QToolButton *SB_delete_date = nullptr;
    QToolButton *SB_apply = nullptr;
    QToolButton *SB_cancel = nullptr;

    // ---- What the buttons do
    void SB_first_dateClick();
    void SB_second_dateClick();
    void SB_add_dateClick();
    void SB_change_dateClick();
    void SB_delete_dateClick();
    void ListBoxListOfDatesDblClick();
    void SB_applyClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void make_controls();
    void set_captions();
    void prepare_show(const QString &title);
    void show_date_buttons();
    // Refills the further dates; select is the line to select, clamped to the last, or -1.
    void fill_further_dates(int select);
    void update_date_buttons();
    bool edit_one_date(VIC2_DATE &date);

    SetDateForms &date_editor;
    int edited_list = 0;
    int edited_row = 0;
    VIC2_DATE scratch; // the further date being added or changed
    bool shown_before = false;
};
