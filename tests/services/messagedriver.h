#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "services/bevel.h"
#include "services/messagewindow.h"

// What a message window showed, taken while it was up.
struct MessageSnapshot
{
    QStringList lines; // texts of the shown line labels, top to bottom
    QList<QRect> line_geometry;
    bool caption_shown = false;
    QString caption;
    QRect text_area;
    QColor panel_color;
    QColor text_color;
    bool ok_shown = false;
    bool cancel_shown = false;
    QString ok_text;
    QString cancel_text;
    QRect ok;
    QRect cancel;
    QRect ok_bevel;
    bool check_shown = false;
    bool checked = false;
    QString check_text;
    QRect check;
    QRect check_bevel;
    QRect panel;
    QRect caption_in_window; // the caption label and the text area in the window's coordinates
    QRect text_area_in_window;
    QSize window_size;
    QPoint window_pos;
    bool picture_shown = false;
    int line_height = 0;
};

inline MessageSnapshot take_snapshot(TFormMessage_3 *w)
{
    MessageSnapshot s;
    QList<QLabel *> labels;
    for (QLabel *label : w->line_labels)
        if (label && label->isVisible())
            labels.append(label);
    std::sort(labels.begin(), labels.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
    for (QLabel *label : labels) {
        s.lines.append(label->text());
        s.line_geometry.append(label->geometry());
    }
    s.caption_shown = w->PanelDIV1->isVisible();
    s.caption = w->LabelCaption->text();
    s.text_area = w->Panelbkg->geometry();
    s.panel_color = w->Panelbkg->palette().color(QPalette::Window);
    s.text_color = w->SB_Ok->palette().color(QPalette::ButtonText);
    s.ok_shown = w->SB_Ok->isVisible();
    s.cancel_shown = w->SB_Cancel->isVisible();
    s.ok_text = w->SB_Ok->text();
    s.cancel_text = w->SB_Cancel->text();
    s.ok = w->SB_Ok->geometry();
    s.cancel = w->SB_Cancel->geometry();
    s.ok_bevel = w->BB1->geometry();
    s.check_shown = w->CheckBox1->isVisible();
    s.checked = w->CheckBox1->isChecked();
    s.check_text = w->CheckBox1->text();
    s.check = w->CheckBox1->geometry();
    s.check_bevel = w->BevelCheckBox->geometry();
    s.panel = w->PanelMess->geometry();
    s.caption_in_window = QRect(w->LabelCaption->mapTo(w, QPoint(0, 0)), w->LabelCaption->size());
    s.text_area_in_window = QRect(w->Panelbkg->mapTo(w, QPoint(0, 0)), w->Panelbkg->size());
    s.window_size = w->size();
    s.window_pos = w->pos();
    s.picture_shown = w->LabelCaptionPicture->isVisible();
    s.line_height = w->LabelTop->height();
    return s;
}

// Answers the message windows a test opens: each time one shows, it takes a snapshot and
// runs the next action, which should close the window; a window left open is cancelled, and
// a window nobody expected is counted and cancelled, so that no test can hang on a modal loop.
class MessageDriver : public QObject
{
public:
    using Action = std::function<void(TFormMessage_3 *)>;

    void start()
    {
        running = true;
        schedule();
    }
    void stop() { running = false; }
    void expect(Action action) { actions.append(std::move(action)); }

    QList<MessageSnapshot> snapshots;
    int unexpected = 0;

private:
    void schedule()
    {
        QTimer::singleShot(2, this, [this] { poll(); });
    }
    void poll()
    {
        if (!running)
            return;
        auto *w = qobject_cast<TFormMessage_3 *>(QApplication::activeModalWidget());
        if (w && w->isVisible() && !busy.contains(w)) {
            snapshots.append(take_snapshot(w));
            if (actions.isEmpty()) {
                ++unexpected;
                w->reject();
            } else {
                const Action action = actions.takeFirst();
                schedule(); // keeps answering windows that the action itself opens
                busy.append(w);
                action(w);
                busy.removeOne(w);
                if (w->isVisible())
                    w->reject();
                return;
            }
        }
        schedule();
    }

    QList<Action> actions;
    QList<TFormMessage_3 *> busy;
    bool running = false;
};

inline MessageDriver::Action press(int key)
{
    return [key](TFormMessage_3 *w) {
        QWidget *target
            = w->CheckBox1->hasFocus() ? static_cast<QWidget *>(w->CheckBox1) : static_cast<QWidget *>(w);
        QTest::keyClick(target, Qt::Key(key));
    };
}
