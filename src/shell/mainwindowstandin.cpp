/*
 * Gives the start-up sequence a plain window to show, fade in and repaint.
 * create_main_window_stand_in makes the single FormMain and hands the heartbeat a set of free
 * functions; the heartbeat then works through those hooks and not through the class. The showing,
 * fading and repainting functions test FormMain first, so they do nothing before it exists. The
 * window's contents come from the current archive and are rebuilt whenever it is shown through its
 * hook.
 */
#include "shell/mainwindowstandin.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/currentarchive.h"
#include "model/splashprogress.h"
#include "services/heartbeatstate.h"
#include "services/messagewindow.h"
#include "services/ondemandforms.h"
#include "services/programstyle.h"
#include "services/screenarea.h"
#include "shell/heartbeat.h"
#include "shell/splashwindow.h"
#include "shell/startarchive.h"
#include "shell/startwindow.h"
#include "storage/archivestream.h"
#include "storage/filekinds.h"
#include "storage/programfolders.h"

MainWindowStandIn *FormMain = nullptr;

namespace {

constexpr int title_list = 19;
bool prepared_once = false;

// The first row of the title list wins if that list has rows; otherwise the archive's name is
// used, and the program title when the name is empty. The size test must come first, as rows[0]
// needs at least one row.
QString archive_title()
{
    VIC2_BASE &archive = current_archive();
    if (archive.list_size(title_list) > 0)
        return archive.lists[title_list].rows[0].title;
    return archive.name.isEmpty() ? program_title() : archive.name;
}

void show_stand_in()
{
    if (!FormMain)
        return;
    // The contents are refreshed before the window appears, so it does not come up with the lists
    // of an earlier archive.
    FormMain->refresh_from_archive();
    FormMain->show();
    FormMain->raise();
    FormMain->activateWindow();
    // In Qt, repaint draws at once, while update would wait for the event loop, which may be busy
    // during the start.
    FormMain->repaint();
}

void set_stand_in_alpha(int alpha)
{
    if (!FormMain)
        return;
    // Alpha runs on a scale of 255: 51 gives an opacity of 0.2, while 254 and above count as fully
    // opaque.
    FormMain->setWindowOpacity(alpha >= 254 ? 1.0 : alpha / 255.0);
    if (FormMain->isHidden())
        FormMain->show();
    FormMain->repaint();
}

void repaint_stand_in()
{
    if (FormMain)
        FormMain->repaint();
}

} // namespace

MainWindowStandIn::MainWindowStandIn(QWidget *parent) : QWidget(parent)
{
    common_background_color = main_window_background;
    setWindowTitle(program_title());
    auto *layout = new QVBoxLayout(this);
    LL_notice = new QLabel(QStringLiteral("Главное окно программы ещё не построено."), this);
    LL_notice->setAlignment(Qt::AlignCenter);
    LL_title = new QLabel(this);
    LL_title->setAlignment(Qt::AlignCenter);
    QFont font = LL_title->font();
    font.setPointSize(16);
    font.setBold(true);
    LL_title->setFont(font);
    LL_folder = new QLabel(this);
    LL_folder->setAlignment(Qt::AlignCenter);
    TV_lists = new QTreeWidget(this);
    TV_lists->setColumnCount(3);
    TV_lists->setHeaderLabels({QStringLiteral("№"), QStringLiteral("Список"), QStringLiteral("Строк")});
    TV_lists->setRootIsDecorated(false);
    // The name column takes the width left over by the two number columns, which
    // refresh_from_archive sizes to their contents once the rows are in.
    TV_lists->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(LL_notice);
    layout->addWidget(LL_title);
    layout->addWidget(LL_folder);
    layout->addWidget(TV_lists, 1);
    resize(560, 520);
    // The window starts fully transparent, so showing it reveals nothing until set_stand_in_alpha
    // raises the opacity.
    setWindowOpacity(0.0);
    // The main window's creation gives the heartbeat its start-up pace.
    set_timer_mode(1);
    splash_step();
}

void MainWindowStandIn::refresh_from_archive()
{
    VIC2_BASE &archive = current_archive();
    const QString title = archive_title();
    setWindowTitle(title);
    LL_title->setText(title);
    LL_folder->setText(QStringLiteral("Папка Альбома: ") + album_folder);
    TV_lists->clear();
    for (int list = 1; list < archive.lists.size(); ++list) {
        const QString name = archive.lists[list].name;
        const int rows = archive.list_size(list);
        // A list is left out only when it has neither a name nor rows; a named empty list still
        // appears, with 0 rows.
        if (name.isEmpty() && rows == 0)
            continue;
        // The tree given as parent owns the item, and its clear call deletes the items of the
        // previous filling.
        auto *item = new QTreeWidgetItem(TV_lists);
        item->setText(0, QString::number(list));
        item->setText(1, name);
        item->setText(2, QString::number(rows));
    }
    TV_lists->resizeColumnToContents(0);
    TV_lists->resizeColumnToContents(2);
}

void main_window_first_tick_preparation()
{
    if (FormMain)
        FormMain->hide();
    detect_small_screen();
    QApplication::setApplicationDisplayName(program_title());
    reset_form_tables();
    enable_all_lists();
    build_substitution_table();
    build_extension_tables();
    // The tables above are rebuilt at each call, but the start tables and fade_allowed are set
    // only the first time, so a later call does not overwrite their current state.
    if (!prepared_once) {
        prepared_once = true;
        setup_start_tables();
        fade_allowed = 1;
    }
}

void create_main_window_stand_in()
{
    // A second call keeps the existing window and the hooks already installed.
    if (FormMain)
        return;
    FormMain = new MainWindowStandIn;
    HeartbeatHooks &hooks = heartbeat_hooks();
    hooks.first_tick_preparation = main_window_first_tick_preparation;
    hooks.show_main_window = show_stand_in;
    hooks.set_main_window_alpha = set_stand_in_alpha;
    hooks.repaint_main_window = repaint_stand_in;
    hooks.close_splash = close_splash;
    hooks.raise_message_window = bring_message_box_to_front;
}
