#pragma once

#include <QWidget>

class Bevel;
class QFrame;
class QLabel;

// The wait window of long work: a borderless window on top with one centred line of text
// and, while a percentage is given, a progress bar. It is not modal; the work goes on under
// it and notices Esc through update_wait (model/waitwindow.h). Esc counts when pressed in
// any window of the program while the wait window shows, since the work holds the one
// thread and the wait window itself rarely has the keyboard.
class TFormWaitPlease : public QWidget
{
    Q_OBJECT
public:
    explicit TFormWaitPlease(QWidget *parent = nullptr);

    void show_text(const QString &text);
    int update_text(const QString &text, int resize, int percent);
    void close_window();

    static constexpr int window_height = 116;
    static constexpr int progress_height = 26;

    Bevel *BevelLeft;
    Bevel *BevelRight;
    QFrame *Panel1;
    QLabel *LabelWait;
    QFrame *PanelProgress;
    QFrame *PanelProgressVal;
    QLabel *ImageBar;
    QLabel *LabelVal2;

    QString base_text;
    int shown = 0; // 1 from showing until closing
    int esc_flag = 0; // 2 after Esc while shown

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void centre();
    void lay_out();
    void set_progress(int percent);

    bool first_show_done = false;
};

// The wait window of the installed shared-service windows (sharedservicewindows.h, which answers
// it); null when none is installed or its owner made none. The screen interface
// (screenuserinterface.h) shows the work's progress in it.
TFormWaitPlease *installed_wait_window();
