#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

#include "shell/memorabledates/memorabledatessearch.h"

class ImageView;
class QButtonGroup;
class QFrame;
class QLabel;
class QListWidget;
class QRadioButton;
class QToolButton;

// "Знаменательные даты": the subject rows whose dates come round in the coming week, the coming
// month or a chosen calendar month, with their ages and their anniversaries. A modal, sizeable
// window on top, made at start; every show searches afresh from today and keeps the options
// for the run. The user goes to one row in the main window or hands the found rows (or the
// anniversaries) to it as its virtual list.
class TFormZD4 : public QDialog
{
    Q_OBJECT

public:
    explicit TFormZD4(QWidget *parent = nullptr);
    ~TFormZD4() override;

    // Shows the window modally (the argument is not read): 1 when it closed with a choice, then
    // left in goto_reference (list 2000: the chosen set is in virtual_list_set), else 0.
    int show_memorable_dates(int unused);

    // ---- Controls, as the window's layout names them
    QFrame *Panel3; // where to search
    QRadioButton *RB_LST; // list 7 only
    QRadioButton *RadioButton1; // lists 7 to the last
    QFrame *Panel10; // the period
    QRadioButton *RB_PERIOD; // a week from today (tag 100)
    QRadioButton *RB_MNTH; // a month from today (tag 200)
    QList<QRadioButton *> RB_month; // RB_1 .. RB_12 (tags 1..12)
    QFrame *Panel4; // which dates
    QRadioButton *RB_ALL; // tag 0
    QRadioButton *RadioButton16; // first dates only, tag 1
    QRadioButton *RadioButton17; // end dates only, tag 2
    QLabel *LabelFrom;
    QLabel *LabelTo;
    QLabel *LabelFind;
    QListWidget *ListBox_ZD; // the found rows
    QToolButton *SpeedButton3; // "Строки - в список" under the found rows
    QLabel *Label_UB_InList;
    QListWidget *ListBox_UB; // the anniversaries
    QToolButton *SpeedButton1; // "Строки - в список" under the anniversaries
    QLabel *LabelName;
    ImageView *Image2IEV;
    QLabel *LabelDATE_LIST;
    QToolButton *SB_Select; // "Перейти к выбранной строке"
    QToolButton *SB_Help;
    QToolButton *SpeedButton2; // "Сайты в Интернет"
    QToolButton *SB_Cancel;
    QToolButton *SB_Exit;

    // ---- Window state: the options persist for the run
    MemorableDatesOptions options;
    int found_count = 0;
    MemorableDatesResult result; // of the last search
    QString today_text; // today's display text, in the caption
    int chosen_list = 0; // 0: nothing chosen; 2000: a whole set was handed over
    int chosen_row = 0;
    QList<QRadioButton *> radio_buttons; // the buttons shown bold when checked
    // Today, for the search; a null date takes the computer's date (tests set one).
    QDate today_override;

    QDate today() const;

    // ---- Handlers
    void FormShow();
    void RB_LSTClick(QRadioButton *sender);
    void RB_PERIODClick(QRadioButton *sender);
    void RB_ALLClick(QRadioButton *sender);
    void ListBox_ZDClick();
    void ListBox_UBClick();
    void SB_SelectClick();
    void SB_CancelClick();
    void SpeedButton3Click();
    void SpeedButton1Click();

    // Search and show the results (after every option click and at show).
    void refresh();

signals:
    // The main window's help and web-sites buttons.
    void help_requested();
    void web_sites_requested();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public slots:
    void done(int result) override;

private:
    void build_controls();
    void prepare();
    void show_results();
    void show_row(QListWidget *list, const LIST_BOX &set, QListWidget *other);
    void hand_over(const LIST_BOX &set);
    void check_option_buttons();

    bool quiet = false; // the lists' selection is being set by the window itself
    bool shown_once = false; // the show steps ran for this show
};
