#pragma once

#include <QColor>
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

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void place_bar(QFrame *bar, QFrame *panel, QLabel *label, int percent);
};
