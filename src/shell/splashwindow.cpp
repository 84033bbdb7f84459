/*
 * Shows start-up progress in a frameless window with a scaled picture above two percentage bars.
 * The constructor loads the picture and fixes the sizes; update_splash_progress then shows the
 * window when it may and moves the bars. An application-wide event filter keeps a list of the
 * modal windows that are up, hides the splash for the first and shows it again after the last. The
 * fields shown, enabled and hidden_for_question tie these paths together: shown stays 1 while a
 * question hides the window, and closing clears all three.
 */
#include "shell/splashwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "model/albumkind.h"
#include "model/archivefolders.h"
#include "model/splashprogress.h"
#include "services/programstyle.h"
#include "services/screenuserinterface.h"
#include "shell/startwindow.h"
#include "storage/startupphoto.h"

namespace {

constexpr int window_width = 520;
constexpr int spacer_width = 8;
constexpr int bare_height = 32;
constexpr int bar_height = 18;
// The start-up photo is written as wide as the window shows it.
static_assert(window_width - 2 * spacer_width == startup_photo_width_limit);

// Makes one progress display and hands back its three parts. The bar is a child of the panel and
// is placed by hand, while the label is a child of parent, so the caller must put both panel and
// label into a layout.
QFrame *make_panel(QWidget *parent, QFrame *&bar, QLabel *&label)
{
    auto *panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Box);
    panel->setFixedHeight(bar_height);
    bar = new QFrame(panel);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(0, 138, 100)); // emerald
    bar->setPalette(palette);
    bar->setGeometry(1, 1, 1, bar_height - 2);
    label = new QLabel(parent);
    label->setMinimumWidth(48);
    return panel;
}

} // namespace

TFormLoadProcess::TFormLoadProcess(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setWindowTitle(program_title());
    setAutoFillBackground(true);
    setFixedWidth(window_width);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 7, 0, 7);
    outer->setSpacing(0);
    auto *picture_row = new QHBoxLayout;
    BB_L = new QWidget(this);
    BB_L->setFixedWidth(spacer_width);
    BB_R = new QWidget(this);
    BB_R->setFixedWidth(spacer_width);
    ImageFirst = new QLabel(this);
    ImageFirst->setAlignment(Qt::AlignCenter);
    picture_row->addWidget(BB_L);
    picture_row->addWidget(ImageFirst, 1);
    picture_row->addWidget(BB_R);
    outer->addLayout(picture_row, 1);

    PanelMain = new QWidget(this);
    auto *bars = new QHBoxLayout(PanelMain);
    bars->setContentsMargins(spacer_width, 4, spacer_width, 0);
    PP_pgm = make_panel(PanelMain, II_pgm, LL_pgm);
    PP_data = make_panel(PanelMain, II_data, LL_data);
    bars->addWidget(PP_pgm, 1);
    bars->addWidget(LL_pgm);
    bars->addWidget(PP_data, 1);
    bars->addWidget(LL_data);
    outer->addWidget(PanelMain);

    // The picture of the Album, once for the window.
    fallback_picture_path = archive_folders().library_folder + QStringLiteral("Zelvo__.jpg");
    picture_path = startup_photo_file();
    // The width limit and the fallback path must be set before the load, which reads both; with
    // the limit still 0 the picture would get no height.
    picture_width_limit = startup_photo_width_limit;
    picture_loaded = load_splash_picture(picture_path);
    qApp->installEventFilter(this);
    // The two bars share the panel's width evenly.
    const int half = (window_width - 3 * spacer_width) / 2 - 56;
    // With these constants half is (520 - 24) / 2 - 56 = 192 pixels, which leaves width for the
    // percentage labels. place_bar measures against this fixed width.
    PP_pgm->setFixedWidth(half);
    PP_data->setFixedWidth(half);
}

int TFormLoadProcess::load_splash_picture(const QString &path)
{
    QString file = path;
    // The fallback replaces only a file that does not exist. One that exists but cannot be loaded
    // leads to the bare strip below.
    if (!QFileInfo::exists(file))
        file = fallback_picture_path;
    QPixmap picture;
    if (QFileInfo::exists(file) && picture.load(file) && picture.width() > 0) {
        // The height follows the picture's proportions but never exceeds the width limit. At a
        // limit of 504 a 1008 x 756 picture gets 378; a 600 x 900 one would get 756, is cut to 504
        // and so is drawn 336 wide.
        int height = qRound(double(picture_width_limit) * picture.height() / picture.width());
        height = qMin(height, picture_width_limit);
        ImageFirst->setPixmap(
            picture.scaled(picture_width_limit, height, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        ImageFirst->setFixedHeight(height);
        ImageFirst->show();
        BB_L->show();
        BB_R->show();
        // Added to the picture are the bars, the 4 pixels above them and the outer layout's
        // margins of 7 at top and bottom.
        setFixedHeight(height + bar_height + 4 + 14);
        centre_on_screen();
        repaint();
        return 1;
    }
    ImageFirst->hide();
    BB_L->hide();
    BB_R->hide();
    setFixedHeight(bare_height);
    centre_on_screen();
    return 0;
}

void TFormLoadProcess::centre_on_screen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void TFormLoadProcess::place_bar(QFrame *bar, QFrame *panel, QLabel *label, int percent)
{
    percent = qMin(percent, 100);
    // On a panel 192 wide, 50 percent gives 97 pixels and 100 percent gives 193, which the next
    // line cuts to 190 to stay inside the frame. At 0 percent one pixel remains.
    const int bar_width = int(percent * 0.01 * panel->width() + 1);
    bar->setGeometry(1, 1, qMax(1, qMin(bar_width, panel->width() - 2)), panel->height() - 2);
    label->setText(QStringLiteral("  ") + QString::number(percent) + QStringLiteral(" %"));
}

void TFormLoadProcess::set_splash_bars(int program_percent, int data_percent)
{
    // A negative value leaves its bar as it was; splash_step uses this to move the program bar
    // alone.
    if (program_percent >= 0)
        place_bar(II_pgm, PP_pgm, LL_pgm, program_percent);
    if (data_percent >= 0)
        place_bar(II_data, PP_data, LL_data, data_percent);
}

void TFormLoadProcess::update_splash_progress(int program_percent, int data_percent)
{
    if (!enabled)
        return;
    questions_up.removeAll(nullptr);
    if (!shown && !hidden_for_question && questions_up.isEmpty())
        show();
    repaint();
    // This comes after show, whose first showEvent sets both bars to 0 and would otherwise wipe
    // out the new values.
    set_splash_bars(program_percent, data_percent);
    if (update_count++ < 4)
        repaint();
}

void TFormLoadProcess::splash_step()
{
    // The value itself is not limited: after 25 steps it is 100, and place_bar holds the bar
    // there.
    program_bar_value += 4;
    update_splash_progress(program_bar_value, -1);
}

void TFormLoadProcess::close_splash()
{
    if (!shown)
        return;
    enabled = 0; // a question that ends after this does not bring the window back
    if (ImageFirst->isVisible())
        ImageFirst->clear();
    close();
}

void TFormLoadProcess::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    shown = 1;
    splash_showing = 1;
    setWindowTitle(program_title());
    centre_on_screen();
    if (first_show) {
        first_show = 0;
        set_splash_bars(0, 0);
        common_background_color = main_window_background;
    }
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, common_background_color);
    setPalette(palette);
}

bool TFormLoadProcess::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType() && watched != this) {
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window->isModal()) {
            // Windows destroyed while listed have turned into null pointers; left in, they would
            // keep the list from becoming empty and the splash from returning.
            questions_up.removeAll(nullptr);
            if (type == QEvent::Show) {
                if (!questions_up.contains(window))
                    questions_up.append(window);
                if (shown && isVisible()) {
                    hidden_for_question = 1;
                    hide();
                }
            } else {
                questions_up.removeAll(window);
                if (questions_up.isEmpty() && hidden_for_question) {
                    hidden_for_question = 0;
                    if (enabled)
                        show();
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormLoadProcess::closeEvent(QCloseEvent *event)
{
    qApp->removeEventFilter(this); // closed for good: no question concerns it any more
    hidden_for_question = 0;
    shown = 0;
    // Clearing enabled here too covers a close that did not come through close_splash: later
    // progress updates then return at once instead of showing the window again.
    enabled = 0;
    splash_showing = 0;
    picture_width_limit = ImageFirst->width();
    QWidget::closeEvent(event);
}
