#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QFrame;

// The splash window: a picture of the Album and two progress bars (program and data) shown
// while the windows are made and the information file is read. It shows itself on the first
// progress update and closes for good on the heartbeat's first tick.
class TFormLoadProcess : public QWidget
{
    Q_OBJECT
public:
    explicit TFormLoadProcess(QWidget *parent = nullptr);

    // The picture of the Album (library folder + "Zelvo.jpg", else "Zelvo__.jpg"): 1 when one
    // was loaded; without one the window is a bare 32-pixel strip with the two bars.
    int load_splash_picture(const QString &path);
    void set_splash_bars(int program_percent, int data_percent);
    void update_splash_progress(int program_percent, int data_percent);
    void splash_step();
    void close_splash();
    // Centres the window on its screen, with or without a picture.
    void centre_on_screen();

    int shown = 0;
    int program_bar_value = 0;
    int enabled = 1;
    int first_show = 1;
    int update_count = 0;
    int picture_loaded = 0;
    int picture_width_limit = 0;
    QString picture_path;
    QString fallback_picture_path;

    QLabel *ImageFirst = nullptr;
    QWidget *PanelMain = nullptr;
    QFrame *PP_pgm = nullptr;
    QFrame *PP_data = nullptr;
    QFrame *II_pgm = nullptr;
    QFrame *II_data = nullptr;
    QLabel *LL_pgm = nullptr;
    QLabel *LL_data = nullptr;
    QWidget *BB_L = nullptr;
    QWidget *BB_R = nullptr;
    int hidden_for_question = 0; // 1 while a question of the start hides the window

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // A question of the start (any modal window of the program) must not sit behind the splash:
    // the splash hides while one is up and comes back after it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place_bar(QFrame *bar, QFrame *panel, QLabel *label, int percent);
    QList<QPointer<QWidget>> questions_up;
};
