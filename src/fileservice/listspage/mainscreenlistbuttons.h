#pragma once

#include <QFrame>

#include <array>

class QLabel;
class QToolButton;

// The Album settings' panel that chooses the lists of the main window's list buttons: one line
// per button position, its number, a button showing the list chosen for it (list_button_table,
// model/listbuttons.h) and a label with the list the position has by default. The choice is
// program-wide; the main window takes it when it is shown again.
class MainScreenListButtons : public QFrame
{
    Q_OBJECT
public:
    explicit MainScreenListButtons(QWidget *parent = nullptr);

    static constexpr int positions = 6;

    QLabel *Label24; // over the default labels
    std::array<QFrame *, positions> PP_new_list{};
    std::array<QLabel *, positions> number_labels{};
    std::array<QToolButton *, positions> SB_new_list{}; // the tag of each is its position
    std::array<QLabel *, positions> LL_new_list{};

    // Caption the six lines: each button the list of its table entry, each label its default list.
    void show_main_screen_list_buttons();
    // The lines whose table entry is below 7 are hidden; done once, when the window is made.
    void hide_lines_without_subject_list();
    // The click of all six buttons: the menu of the five subject lists for the clicked position.
    void SB_new_list_0Click(QToolButton *sender);
};
