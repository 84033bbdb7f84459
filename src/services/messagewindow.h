#pragma once

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QStringList>
#include <array>

#include "services/windowdrag.h"

class Bevel;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The program's own message window: a caption strip, up to nine centred text lines, an
// optional check box and one or two flat buttons, coloured by a style and sized to its text.
// show_message_box and its wrappers (model/messagebox.h) reach it once it is installed.
class TFormMessage_3 : public QDialog
{
    Q_OBJECT
public:
    explicit TFormMessage_3(QWidget *parent = nullptr);

    void SetupMessage(int ok_code, int cancel_code, int style, const QString &caption, const QString &ok_text,
                      const QString &cancel_text, const QString &text, const QString &check_text,
                      int *check_state);
    void set_picture(int kind);
    void FormClose(); // after the modal run: reset, stop dragging, let pending events run

    static constexpr int max_lines = 9;
    static constexpr int label_slots = 11;
    static constexpr int caption_strip_height = 25;
    // The window's own background shows as an even frame of this width around the panel.
    static constexpr int window_margin = 5;

    QFrame *PanelMess;
    QFrame *PanelDIV1;
    QLabel *LabelCaption;
    QLabel *LabelCaptionPicture; // the chosen picture behind the caption text
    QFrame *Panelbkg;
    QLabel *LabelTop;
    std::array<QLabel *, label_slots> line_labels{};
    QCheckBox *CheckBox1;
    Bevel *BevelCheckBox;
    QPushButton *SB_Ok;
    QPushButton *SB_Cancel;
    Bevel *BB1;
    Bevel *BB2;
    QFrame *PanelPictures;
    QLabel *II1;
    QLabel *II2;
    QLabel *II3;

    QStringList lines;
    int *check_state_address = nullptr;
    QColor panel_color{192, 192, 192};
    QColor text_color{0, 0, 0};
    int picture = 0; // 0 none, 1..3 one of II1..II3
    WindowDrag drag;
    int button_base_height = 45;
    int button_extra_height = 8;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SB_OkClick();
    void SB_CancelClick();
    void reset_window();
    void apply_style(int style);
    void apply_colors();
    void apply_fonts();
    bool handle_key(int key);

    QFont text_font;
    bool first_setup_done = false;
    bool first_show_done = false;
};

// The message window of the installed shared-service windows (sharedservicewindows.h, which
// answers it); null when none is installed or its owner made none. The screen interface
// (screenuserinterface.h) shows the program's messages in it.
TFormMessage_3 *installed_message_window();

// Shows a message in the message window (codes, styles and check box as model/messagebox.h
// describes them) and waits for the answer: true for the first button. Without the window,
// false.
bool run_message_window(int ok_code, int cancel_code, int style, const QString &caption,
                        const QString &ok_text, const QString &cancel_text, const QString &text,
                        const QString &check_text, int *check_state);

void bring_message_box_to_front();
void set_message_box_picture(int kind);

// The lines a message shows: split at each line feed; a trailing line feed adds no empty
// line; at most the first nine.
QStringList message_lines(const QString &text);
