#pragma once

#include <QWidget>

#include "listedit/listeditor/listeditorstate.h"

class QLabel;
class QRadioButton;

// The row page's tab that chooses how a video or a sound of the edited row is played
// (TS_view_type): by the program's own player or by the file's associated program. Videos the
// player cannot show always go to the associated program.
class ListEditorPlayerTab : public QWidget
{
    Q_OBJECT
public:
    explicit ListEditorPlayerTab(ListEditorState &state, QWidget *parent = nullptr);

    void set_captions();
    // True when the tab is offered for the edited row (videos and sounds).
    bool offered() const;
    void fill_player_tab();
    void on_choice_clicked();

    QLabel *Label24;
    QRadioButton *RB_use_external;
    QRadioButton *RB_internal_player;

private:
    ListEditorState &state;
    bool filling = false;
};
