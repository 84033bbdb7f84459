#pragma once

#include <QDate>
#include <QDialog>

#include <array>
#include <functional>

#include "model/inexactdate.h"
#include "model/simpledate.h"
#include "services/stepbuttons.h"
#include "services/windowdrag.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;
struct DateChoice;

// The date editor: the one modal window in which every inexact date of the archive is entered
// (a day on a calendar grid, a month, a season, quarter or half-year, a year, decade or century,
// a qualifier, a time of day and a name). It edits one date of the caller in place and keeps its
// working date for the run, so that an undefined date opens on the date entered last.
// Borderless, dragged by its background and its title.
class TFormSetDate_3 : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSetDate_3(QWidget *parent = nullptr);

    // Opens modally on date. with_time shows the time entry; name_mode -1 hides the date's name,
    // 0 lets it be edited, 1 shows "Дата рождения" and 2 "Дата смерти" read-only. True when the
    // date was set or made undefined (date then written, after_ok called before the window
    // closes); false on cancel, date untouched.
    bool edit_date(VIC2_DATE &date, bool with_time, int name_mode, const std::function<void()> &after_ok = {});

    // The working date: the date on screen, and after the window closed the date entered last.
    V3_DATE working;
    QDate today_override; // set: taken as today

    // ---- Controls
    QWidget *Panel_TOP = nullptr;
    QLabel *LabelTitle = nullptr;
    QToolButton *SB_exit = nullptr;
    QLabel *LabelYearTitle = nullptr;
    QWidget *Panel_YEAR_N = nullptr;
    QLineEdit *EditYear = nullptr;
    QToolButton *SpeedButton5 = nullptr; // year up
    QToolButton *SpeedButton6 = nullptr; // year down
    QToolButton *SBn_Year_NS = nullptr;
    QToolButton *SBn_Year = nullptr;
    QToolButton *SBn_Decade = nullptr;
    QToolButton *SBn_Century = nullptr;
    QWidget *Panel_SB_month = nullptr;
    QToolButton *SBn_month = nullptr;
    QToolButton *SBn_seasen = nullptr;
    QToolButton *SBn_month_NS = nullptr;
    QWidget *Panel_MONTH_SET = nullptr;
    std::array<QToolButton *, 12> month_buttons{};
    QToolButton *SB_tmp_month = nullptr; // hidden: pressing it releases every month button
    QWidget *Panel_SB_day = nullptr;
    QToolButton *SBn_day = nullptr;
    QToolButton *SBn_day_NS = nullptr;
    QWidget *Panel_DATE_SET = nullptr;
    QWidget *PanelWeekDay = nullptr;
    std::array<QToolButton *, 42> day_buttons{}; // 6 weeks of 7 days, numbered down each week
    QToolButton *SB_tmp_day = nullptr; // hidden: pressing it releases every day button
    QWidget *PanelQualifier = nullptr;
    QToolButton *RB_0 = nullptr;
    QToolButton *SBn_about = nullptr;
    QWidget *PanelAbout = nullptr;
    std::array<QToolButton *, 7> qualifier_buttons{}; // RB_1 .. RB_7
    QToolButton *SBn_time = nullptr;
    QToolButton *SBn_time_NS = nullptr;
    QWidget *PanelTimeEntry = nullptr;
    QLabel *L_H = nullptr;
    QLabel *L_M = nullptr;
    QLabel *L_S = nullptr;
    std::array<QToolButton *, 6> time_spins{}; // SB1_spin_1, SB2_spin_1 (hour up, down), minute, second
    QSlider *TB_Time = nullptr; // minutes of the day
    QLabel *LabelTime = nullptr;
    QLabel *LabelDateName = nullptr;
    QLineEdit *EditDateName = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *LabelRezult = nullptr;
    QLabel *LabelResTime = nullptr;
    QToolButton *SB_Ok = nullptr;
    QToolButton *SB_delete_date = nullptr;
    QToolButton *SB_Cancel = nullptr;

    // ---- What the buttons do
    void year_mode_clicked(int step);
    void year_step_clicked(int direction);
    void EditYearChange();
    void month_mode_clicked(int mode);
    void SBn_dayClick();
    void SBn_day_NSClick();
    void SBn_aboutClick();
    void time_mode_clicked();
    void time_spin_clicked(int part, int direction);
    void TB_TimeChange(int position);
    void EditDateNameChange();
    void SB_OkClick();
    void SB_delete_dateClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void make_controls();
    void make_day_grid();
    void make_month_buttons();
    void make_time_entry();
    void apply_fonts();
    void lay_out();
    void first_show();
    void prepare_show();
    void set_captions();
    QDate today() const;

    void apply_date_choice(const DateChoice &choice);
    void show_year();
    void refresh_panels();
    void fill_month_buttons();
    void fill_day_grid();
    void show_time_entry();
    void show_date_result();
    void draw_mode_buttons();
    bool time_entry_on() const;

    QButtonGroup *year_modes = nullptr;
    QButtonGroup *month_modes = nullptr;
    QButtonGroup *day_modes = nullptr;
    QButtonGroup *qualifiers = nullptr; // RB_0 .. RB_7
    QButtonGroup *time_modes = nullptr;
    QButtonGroup *months = nullptr;
    QButtonGroup *days = nullptr;
    STEP_BUTTONS year_steps;
    std::array<STEP_BUTTONS, 3> time_steps;

    // ---- One opening
    VIC2_DATE *target = nullptr;
    std::function<void()> after_ok;
    int name_mode = 0;
    bool with_time = false;
    int own_time_seconds = -1; // the caller's time of day, kept when there is no time entry
    bool writing_fields = false; // the code writes the year, name or time: their handlers wait
    bool shown_before = false;
    WindowDrag drag;
};
