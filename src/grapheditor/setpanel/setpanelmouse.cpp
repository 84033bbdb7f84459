/*
 * Gives the working set one pop-up menu shared with the save page's folder list, and turns mouse,
 * drag and key events over the thumbnails into editor actions. Whichever method prepared the menu
 * last leaves its mark in menu_for_folder, and the EXIF line reads that mark when it is chosen.
 * Events come in through eventFilter, which hands those of the list's viewport to set_list_event;
 * a drag and the final drop pass the same acceptance test. The menu has to be built before either
 * show method runs, as both use its actions directly.
 */
#include "grapheditor/setpanel/setpanel.h"

#include <QAction>
#include <QDropEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "imageviews/exif/imageinfotext.h"
#include "imageviews/imageview.h"
#include "services/globalkeys.h"
#include "services/popupatcursor.h"
#include "texts/catalogue_texts.h"

void SetPanel::build_set_menu()
{
    PopupMenuSave = new QMenu(this);
    PopupMenuSave->setObjectName(QStringLiteral("PopupMenuSave"));
    // The menu owns the actions it adds, so the pointers kept in the members stay good as long as
    // the menu lives.
    const auto add = [this](const QString &name, const QString &caption) {
        QAction *action = PopupMenuSave->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    N25 = add(QStringLiteral("N25"), t_prosmotr);
    EXIF1 = add(QStringLiteral("EXIF1"), t_exif_informaciya);
    N27 = add(QStringLiteral("N27"), t_udalit_fajl);
    N28 = add(QStringLiteral("N28"), t_udalit_stroku);
    N29 = add(QStringLiteral("N29"), t_zapisat_fajl);
    N74 = add(QStringLiteral("N74"), t_obnovit_kartinku);
    N41 = add(QStringLiteral("N41"), t_prochitat_fajl_dlya_redaktirovaniya);
    // The one line that serves both lists, so the flag is tested at the click and not when the
    // menu is built.
    connect(EXIF1, &QAction::triggered, this, [this] {
        if (menu_for_folder)
            emit folder_command(FolderFileCommand::exif);
        else
            EXIF1Click();
    });
    connect(N25, &QAction::triggered, this, [this] { emit folder_command(FolderFileCommand::view); });
    connect(N27, &QAction::triggered, this, [this] { emit folder_command(FolderFileCommand::remove); });
    connect(N74, &QAction::triggered, this, [this] { emit folder_command(FolderFileCommand::refresh_thumbnail); });
    connect(N41, &QAction::triggered, this, [this] { emit folder_command(FolderFileCommand::read); });
    connect(N28, &QAction::triggered, this, [this] { SB_del_from_listClick(); });
    connect(N29, &QAction::triggered, this, [this] { host.SB_SaveClick(); });
}

void SetPanel::show_folder_menu(bool file_chosen)
{
    menu_for_folder = true;
    for (QAction *folder_line : {N25, N27, N74, N41})
        folder_line->setEnabled(file_chosen);
    EXIF1->setEnabled(file_chosen);
    // Removing a row and writing act on the set's current item, not on a file of the folder list.
    // With no file chosen the menu still opens, with all its lines grey.
    N28->setEnabled(false);
    N29->setEnabled(false);
    popup_menu_near_cursor(PopupMenuSave);
}

void SetPanel::show_set_menu(bool pop_up)
{
    menu_for_folder = false;
    // The lines of the save page's folder list have nothing to act on for the set.
    for (QAction *folder_line : {N25, N27, N74, N41})
        folder_line->setEnabled(false);
    EXIF1->setEnabled(true);
    // Follows the remove button, so update_set_buttons stays the one place that decides whether
    // removal is offered.
    N28->setEnabled(SB_del_from_list->isEnabled());
    N29->setEnabled(state.set.valid(state.set.current) && !view.is_empty());
    if (pop_up)
        popup_menu_near_cursor(PopupMenuSave);
}

void SetPanel::EXIF1Click()
{
    show_exif_info(state.scan_params);
}

void SetPanel::IEMV_scan_listClick()
{
    host.ge_show_archive_panel(false);
    host.drop_archive_choice();
}

bool SetPanel::set_accepts_drag(const QObject *source) const
{
    // Pictures come from the program's own lists and thumbnails, never from the set itself.
    const auto *widget = qobject_cast<const QWidget *>(source);
    // The source is null when the drag began in another program. isAncestorOf does not count the
    // list itself, hence the separate comparison; it catches the list's viewport.
    if (!widget || widget == IEMV_scan_list || IEMV_scan_list->isAncestorOf(widget))
        return false;
    return state.current_page == ge_page_scan || state.current_page == ge_page_save;
}

bool SetPanel::drop_on_set(const QObject *source)
{
    if (!set_accepts_drag(source))
        return false;
    // On the save page nothing is added: the drop is taken and acts as a click.
    if (state.current_page == ge_page_scan)
        host.add_offered_archive_entry();
    IEMV_scan_listClick();
    return true;
}

bool SetPanel::set_list_event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            IEMV_scan_listClick();
        // Not taken, so the list still handles the release itself.
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (set_accepts_drag(drag->source()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Taken even when refused, otherwise the list's own drag handling would answer the event
        // again.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop_on_set(drop->source()))
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    default:
        return false;
    }
}

bool SetPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse and drag events of a scrolling list arrive at its viewport, not at the list widget.
    if (watched == IEMV_scan_list->viewport() && set_list_event(event))
        return true;
    if (event->type() == QEvent::KeyPress) {
        // The set passes F1 on and keeps every other key to itself.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
            handle_global_key(Qt::Key_F1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
