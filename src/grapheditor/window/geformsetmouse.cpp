/*
 * Handles the mouse on the working set's list: its context menu, clicks, and pictures dragged onto
 * it. build_set_menu creates the actions once, and show_set_menu must come after it, since it sets
 * which of them are enabled. List events enter through set_list_event; a drop is checked by
 * set_accepts_drag, adds the chosen archive photo on the scan page, and ends like a click, with
 * the picture view back in front.
 */
#include "grapheditor/window/geform.h"

#include <QAction>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include "imageviews/exif/imageinfotext.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "services/popupatcursor.h"
#include "texts/catalogue_texts.h"

void TFormGE::build_set_menu()
{
    PopupMenuSave = new QMenu(this);
    PopupMenuSave->setObjectName(QStringLiteral("PopupMenuSave"));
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
    connect(EXIF1, &QAction::triggered, this, [this] { EXIF1Click(); });
    // Removes the item from the set through the same code as the button, including its question
    // about unwritten changes.
    connect(N28, &QAction::triggered, this, [this] { SB_del_from_listClick(); });
    connect(N29, &QAction::triggered, this, [this] { SB_SaveClick(); });
}

// With pop_up false only the enabled states are brought up to date.
void TFormGE::show_set_menu(bool pop_up)
{
    // The lines of the save page's folder list have nothing to act on for the set.
    for (QAction *folder_line : {N25, N27, N74, N41})
        folder_line->setEnabled(false);
    EXIF1->setEnabled(true);
    N28->setEnabled(SB_del_from_list->isEnabled());
    N29->setEnabled(set.valid(set.current) && !IEV_to_crop->is_empty());
    if (pop_up)
        popup_menu_near_cursor(PopupMenuSave);
}

void TFormGE::EXIF1Click()
{
    // scan_params was filled when the item was selected and is empty for a picture without a file.
    show_exif_info(scan_params);
}

void TFormGE::IEMV_scan_listClick()
{
    ge_show_archive_panel(false);
    SB_add_from_archive->setEnabled(false);
    // The list may not exist yet, as it is made when the archive panel is first shown.
    if (ge_archive_list)
        ge_archive_list->select_none();
}

bool TFormGE::set_accepts_drag(const QObject *source) const
{
    // Pictures come from the program's own lists and thumbnails, never from the set itself.
    const auto *widget = qobject_cast<const QWidget *>(source);
    // Qt gives a null source for drags from other programs, so those are refused too. The ancestor
    // test covers the list's viewport and other inner widgets.
    if (!widget || widget == IEMV_scan_list || IEMV_scan_list->isAncestorOf(widget))
        return false;
    return current_page == ge_page_scan || current_page == ge_page_save;
}

bool TFormGE::drop_on_set(const QObject *source)
{
    if (!set_accepts_drag(source))
        return false;
    // Must precede IEMV_scan_listClick, which disables this button and drops the archive
    // selection.
    if (current_page == ge_page_scan && SB_add_from_archive->isEnabled())
        SB_add_from_archiveClick();
    IEMV_scan_listClick();
    return true;
}

bool TFormGE::set_list_event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            IEMV_scan_listClick();
        // The release is only observed; returning false leaves it to the list's normal handling.
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Enter and move events derive from QDropEvent, so one cast serves both.
        auto *drag = static_cast<QDropEvent *>(event);
        if (set_accepts_drag(drag->source()))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop_on_set(drop->source()))
            drop->acceptProposedAction();
        else
            drop->ignore();
        // Reported as handled even when refused.
        return true;
    }
    default:
        return false;
    }
}
