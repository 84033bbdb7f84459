/*
 * Shows a text and a progress bar while long work keeps the program's one thread busy. The work
 * calls show_text, then update_text again and again, then close_window. Each update paints at once
 * and gives the event loop a short turn, in which an Esc typed in any window reaches the
 * application-wide event filter and sets esc_flag; that same update_text call then returns 2. The
 * member shown is set by showEvent and cleared by closeEvent, and the filter is installed just
 * between the two.
 */
#include "services/waitpleasewindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include "model/albumkind.h"
#include "model/textutils.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "services/bevel.h"
#include "services/fonts.h"
#include "services/formscaling.h"
#include "services/programstyle.h"
#include "services/screenarea.h"
#include "services/textwidth.h"

namespace {

const QColor wait_text_color(0, 35, 70);
const QColor wait_panel_color(234, 234, 234);

// The colour runs from top to bottom only, so the picture can be stretched to any bar width
// without a visible change.
QPixmap bar_picture()
{
    QPixmap pixmap(200, TFormWaitPlease::progress_height);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, 0, pixmap.height());
    gradient.setColorAt(0, QColor(90, 190, 150));
    gradient.setColorAt(1, QColor(0, 120, 85));
    painter.fillRect(pixmap.rect(), gradient);
    return pixmap;
}

// A turn for the window system while the window shows. At the start, where only work that holds
// the start up shows the window (show_wait_at_start_too), the main window still waits for the
// Album: what the user types or clicks meanwhile waits until it is ready.
void wait_window_turn()
{
    QCoreApplication::processEvents(wait_window_suppressed != 0 ? QEventLoop::ExcludeUserInputEvents
                                                                : QEventLoop::AllEvents);
}

} // namespace

TFormWaitPlease::TFormWaitPlease(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // Closing this window must not count as closing the program's last window, which would end the
    // application.
    setAttribute(Qt::WA_QuitOnClose, false);
    BevelLeft = new Bevel(this);
    BevelRight = new Bevel(this);
    Panel1 = new QFrame(this);
    LabelWait = new QLabel(Panel1);
    LabelWait->setAlignment(Qt::AlignCenter);
    QFont font(program_font_family);
    font.setPixelSize(16);
    LabelWait->setFont(font);
    PanelProgress = new QFrame(Panel1);
    PanelProgress->hide();
    PanelProgressVal = new QFrame(PanelProgress);
    ImageBar = new QLabel(PanelProgressVal);
    ImageBar->setPixmap(bar_picture());
    ImageBar->setScaledContents(true);
    LabelVal2 = new QLabel(PanelProgressVal);
    LabelVal2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(479, window_height);
}

// Places the children for the current window size: at the height of 116 the text gets 90 pixels
// and the progress bar the lower 26. The filled part keeps its width, which set_progress alone
// sets; its picture and percent label follow that width.
void TFormWaitPlease::lay_out()
{
    BevelLeft->setGeometry(0, 0, 3, height());
    BevelRight->setGeometry(width() - 3, 0, 3, height());
    Panel1->setGeometry(3, 0, width() - 6, height());
    LabelWait->setGeometry(0, 0, Panel1->width(), Panel1->height() - progress_height);
    PanelProgress->setGeometry(0, Panel1->height() - progress_height, Panel1->width(), progress_height);
    PanelProgressVal->resize(PanelProgressVal->width(), progress_height);
    ImageBar->setGeometry(0, 0, PanelProgressVal->width(), progress_height);
    LabelVal2->setGeometry(0, 0, qMax(0, PanelProgressVal->width() - 4), progress_height);
}

void TFormWaitPlease::resizeEvent(QResizeEvent *event)
{
    lay_out();
    QWidget::resizeEvent(event);
}

void TFormWaitPlease::centre()
{
    ensure_work_area_measured();
    move((work_width - width()) / 2, (work_height - height()) / 2);
}

void TFormWaitPlease::show_text(const QString &text)
{
    CursorWait wait_cursor;
    // A window still open is closed first, so that show() below brings a new showEvent, which
    // clears esc_flag and hides the old progress bar.
    close_window();
    LabelWait->setText(text);
    base_text = text;
    const int w = control_text_width(LabelWait);
    // A text up to 464 pixels wide gives the constructor's width, 465 + 14 = 479; one of 500
    // pixels gives 500 + 135 + 14 = 649.
    resize((w > 464 ? w + 135 : 465) + 14, height());
    centre();
    if (wait_window_suppressed == 0) {
        show();
        raise();
        repaint();
    }
}

void TFormWaitPlease::set_progress(int percent)
{
    // Zero means that no percentage is given, so the bar goes away instead of standing empty.
    if (percent == 0) {
        PanelProgress->hide();
        return;
    }
    PanelProgress->show();
    LabelVal2->setText(QString::number(percent) + QLatin1Char('%'));
    // Multiplied as long long to avoid overflow: a panel 473 pixels wide at 40 percent gives 189.
    // A negative percent leaves a bar of width 0.
    const int bar_width = int((long long)PanelProgress->width() * percent / 100);
    PanelProgressVal->setGeometry(0, 0, qMax(0, bar_width), progress_height);
    lay_out();
}

int TFormWaitPlease::update_text(const QString &text, int resize_window, int percent)
{
    if (!shown)
        return 0;
    // Built from base_text each time, so that the bracketed parts of successive updates do not
    // pile up.
    LabelWait->setText(base_text + QLatin1Char(' ') + bracketed_text(text, true, false));
    if (resize_window) {
        resize(control_text_width(LabelWait) + 245, height());
        repaint();
        centre();
    }
    set_progress(percent);
    raise();
    if (resize_window)
        repaint();
    else
        LabelWait->repaint();
    wait_window_turn();
    // The flag is not cleared here: after Esc each further update returns 2 until the window is
    // shown anew.
    return esc_flag == 2 ? 2 : 0;
}

void TFormWaitPlease::close_window()
{
    if (!shown)
        return;
    if (isVisible())
        close();
    repaint();
}

void TFormWaitPlease::showEvent(QShowEvent *event)
{
    fill_background(this, common_background_color);
    if (!first_show_done) {
        first_show_done = true;
        scale_form(this, 0, 0, true);
        // The height is set back after scaling, as the window's layout counts on window_height.
        resize(width(), window_height);
        QPalette palette = LabelWait->palette();
        palette.setColor(QPalette::WindowText, wait_text_color);
        LabelWait->setPalette(palette);
        QFont font = LabelWait->font();
        set_font_height(font, font_height_table_entry(12));
        LabelWait->setFont(font);
    }
    shown = 1;
    fill_background(Panel1, wait_panel_color);
    PanelProgress->hide();
    setWindowTitle(program_title());
    esc_flag = 0;
    qApp->installEventFilter(this);
    QWidget::showEvent(event);
}

void TFormWaitPlease::closeEvent(QCloseEvent *event)
{
    // Both are undone before the event turn below, so an Esc handled in that turn goes to its own
    // window again, and a nested close_window returns at once.
    shown = 0;
    qApp->removeEventFilter(this);
    QWidget::closeEvent(event);
    wait_window_turn();
    repaint();
}

void TFormWaitPlease::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        esc_flag = 2;
    else
        QWidget::keyPressEvent(event);
}

bool TFormWaitPlease::eventFilter(QObject *watched, QEvent *event)
{
    // Esc anywhere in the program is meant for the work in progress: noticed here, and kept
    // from closing or cancelling the window it was typed in.
    if (shown && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // An accepted ShortcutOverride keeps Qt from running a shortcut on Esc; the key then comes
        // as a KeyPress, which is taken here too.
        esc_flag = 2;
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
