#include "shell/viewer/photovideoviewer.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QToolButton>

#include <algorithm>

#include "imageviews/thumbnailset.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/thumbnailviewtools.h"
#include "model/listnumbers.h"
#include "services/globalkeys.h"
#include "services/viewkeys.h"
#include "shell/windows/shellwindows.h"

namespace {

// The viewer commands of view_command_of_key that walk, and where to.
constexpr int walk_none = 2000;

int walk_of_command(int command)
{
    switch (command) {
    case 1:
    case 11:
    case 13:
        return 1;
    case 2:
    case 12:
    case 14:
        return -1;
    case 5:
        return viewer_walk_first;
    case 6:
        return viewer_walk_last;
    default:
        return walk_none;
    }
}

} // namespace

// ---- Walking

void TFormVP_24::go_to_item(int direction)
{
    if (item_count == 0)
        return;
    same_item = 0;
    int target = item_count - 1;
    if (direction == -1)
        target = current_index - 1;
    else if (direction == 1)
        target = current_index + 1;
    else if (direction == viewer_walk_first)
        target = 0;
    // No wrap-around: past either end the walk stays on the first or the last entry.
    current_index = std::clamp(target, 0, item_count - 1);
    show_current_item();
    if (thumbnails_filled && current_index < IEMView_VP->image_count()) {
        standard_thumbnail_set.select_item(current_index);
        center_selected_thumbnail(IEMView_VP, current_index);
        IEMView_VP->viewport()->update();
    }
    quiet = true;
    ListBoxSourceList->setCurrentRow(current_index);
    quiet = false;
}

void TFormVP_24::right_click_walk()
{
    // At the last entry "Следующее" is disabled, and so is the right click.
    if (SBNP_2->isEnabled())
        go_to_item(1);
}

// ---- Keys

void TFormVP_24::FormKeyDown(QKeyEvent *event)
{
    const int key = event->key();
    event->accept();
    switch (key) {
    case Qt::Key_Escape:
        close_viewer();
        return;
    // The plus-and-equals key gives "=" or, shifted, "+"; the numeric pad gives "+" and "-".
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoom_main_view(viewer_zoom_in);
        return;
    case Qt::Key_Minus:
        zoom_main_view(viewer_zoom_out);
        return;
    case Qt::Key_F1:
    case Qt::Key_F5:
    case Qt::Key_F11:
        handle_global_key(key);
        return;
    case Qt::Key_F10:
        zoom_main_view(viewer_zoom_fit);
        return;
    case Qt::Key_F12:
        zoom_main_view(viewer_zoom_100);
        return;
    default:
        break;
    }
    // The focused text list moves its own selection, and its selection shows the item.
    if (ListBoxSourceList->isVisible() && ListBoxSourceList->hasFocus()) {
        event->ignore();
        return;
    }
    const int walk = walk_of_command(view_command_of_key(key, event->modifiers()));
    if (walk == walk_none) {
        event->ignore();
        return;
    }
    go_to_item(walk);
}

void TFormVP_24::keyPressEvent(QKeyEvent *event)
{
    FormKeyDown(event);
    if (!event->isAccepted())
        QWidget::keyPressEvent(event);
}

// ---- Playing and the full view

void TFormVP_24::SB_playClick()
{
    if (current_list == video_list || current_list == sound_list)
        ListBoxSourceListClick();
    else
        full_view();
}

void TFormVP_24::full_view()
{
    if (item_count == 0 || ListBoxSourceList->currentRow() < 0)
        return;
    if (current_list == video_list || current_list == sound_list) {
        ListBoxSourceListClick();
        return;
    }
    const int page = shown_row == current_row ? -1 : page_view.current_page;
    ShellWindows &windows = shell_windows();
    windows.hide_small_view_buttons();
    windows.show_small_view_set(viewer_set, current_index, page);
}
