// The main file list's menu on the connect tab.

#include <QMenu>
#include <QToolButton>

#include <utility>

#include "connect/connecttab/connecttab.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "services/popupatcursor.h"

namespace {

QAction *connect_menu_item(QMenu *menu, const QString &name)
{
    QAction *item = menu->addAction(QString());
    item->setObjectName(name);
    return item;
}

} // namespace

// Builds the menu and connects its items except N18, N54 and N86. Those are connected in the
// constructor, which therefore has to call this first.
void ConnectTab::make_list_menu()
{
    PopupMenuADD = new QMenu(this);
    PopupMenuADD->setObjectName(QStringLiteral("PopupMenuADD"));
    N30 = PopupMenuADD->addMenu(QString());
    N30->setObjectName(QStringLiteral("N30"));
    // The submenu and the action that stands for it in the parent menu are two objects; both carry
    // the name.
    N30->menuAction()->setObjectName(QStringLiteral("N30"));
    N97_ = connect_menu_item(N30, QStringLiteral("N97_"));
    N98_ = connect_menu_item(N30, QStringLiteral("N98_"));
    N95_ = connect_menu_item(N30, QStringLiteral("N95_"));
    N96_ = connect_menu_item(N30, QStringLiteral("N96_"));
    N99_ = connect_menu_item(N30, QStringLiteral("N99_"));
    N106_ = connect_menu_item(N30, QStringLiteral("N106_"));
    N54 = connect_menu_item(PopupMenuADD, QStringLiteral("N54"));
    N76 = connect_menu_item(PopupMenuADD, QStringLiteral("N76"));
    N78 = connect_menu_item(PopupMenuADD, QStringLiteral("N78"));
    N79 = connect_menu_item(PopupMenuADD, QStringLiteral("N79"));
    N81 = connect_menu_item(PopupMenuADD, QStringLiteral("N81"));
    N82 = connect_menu_item(PopupMenuADD, QStringLiteral("N82"));
    N83 = connect_menu_item(PopupMenuADD, QStringLiteral("N83"));
    N86 = connect_menu_item(PopupMenuADD, QStringLiteral("N86"));
    N18 = connect_menu_item(PopupMenuADD, QStringLiteral("N18"));
    N_propertys = connect_menu_item(PopupMenuADD, QStringLiteral("N_propertys"));
    N49 = connect_menu_item(PopupMenuADD, QStringLiteral("N49"));
    N90 = connect_menu_item(PopupMenuADD, QStringLiteral("N90"));

    connect(N_propertys, &QAction::triggered, this, [this] { host.show_file_properties(); });
    connect(N49, &QAction::triggered, this, [this] { host.show_settings_page(); });
    connect(N76, &QAction::triggered, this, [this] { host.open_current_entry(); });
    connect(N79, &QAction::triggered, this, [this] { host.rename_current_file(); });
    // N78 and N90 make the same call and differ only in the flag: true under the delete caption,
    // false under the detach caption.
    connect(N78, &QAction::triggered, this, [this] { host.detach_marked_files(true); });
    connect(N90, &QAction::triggered, this, [this] { host.detach_marked_files(false); });
    connect(N81, &QAction::triggered, this, [this] { SB_ADD_FILEClick(); });
    connect(N82, &QAction::triggered, this, [this] {
        host.attach_files(2);
        UpdateRemoveButton();
    });
    connect(N83, &QAction::triggered, this, [this] {
        host.attach_files(1);
        UpdateRemoveButton();
    });
    // The numbers are what mark_entries expects, not menu positions: N97_ stands first in the
    // submenu but sends 4.
    const std::pair<QAction *, int> marks[]
        = {{N95_, 0}, {N96_, 1}, {N99_, 2}, {N106_, 3}, {N97_, 4}, {N98_, 5}};
    // Each lambda keeps its own copy of the number, because the table is gone when an item is
    // chosen.
    for (const auto &[item, what] : marks)
        connect(item, &QAction::triggered, this, [this, what = what] { host.mark_entries(what); });
}

// Brings the items in line with the list's marks and current entry; with pop_up false it stops
// there and opens no menu. The counts it stores in state are also read by show_selection_count and
// update_mark_items. N96_ is left to update_mark_items.
void ConnectTab::ShowConnectListMenu(bool pop_up)
{
    LBIEMV &entries = host.main_list();
    state.marked_count = entries.marked_count();
    state.entry_count = entries.count();
    const int m = state.marked_count;
    const int n = state.entry_count;
    int list = 0;
    int row = 0;
    QString text;
    const int kind = entries.current_entry(list, row, text);
    const bool has_current = entries.current_index() >= 0;
    const bool row_current = kind == 1;
    N54->setEnabled(row_current);
    N76->setEnabled(has_current);
    N78->setEnabled(has_current);
    N79->setEnabled(has_current);
    host.update_attach_buttons();
    // Read after update_attach_buttons, as these items copy the buttons' state. isHidden tells of
    // the button itself; isVisible would also be false while a parent widget is hidden.
    N81->setEnabled(!SB_ADD_FILE->isHidden());
    N82->setEnabled(!SB_ADD_ALL->isHidden());
    N83->setEnabled(state.attach.unattached_marked_paths.size() > 1);
    N86->setEnabled(row_current);
    N97_->setEnabled(n > 0);
    N98_->setEnabled(n > 0);
    N95_->setEnabled(n > 0);
    N99_->setEnabled(n > 0);
    N106_->setEnabled(n > 0);
    // The main photo is looked up only for a row in list 2 or higher; the checks before it guard
    // the call.
    N18->setEnabled(row_current && list >= 2 && row_main_photo(list, row) >= 0);
    N_propertys->setEnabled(m == 1);
    // One marked entry while the current one is of kind 2 disables N90; three marked entries
    // enable it whatever the kind.
    N90->setEnabled(m > 0 && !(m == 1 && kind == 2));
    host.update_file_manager_buttons();
    if (pop_up)
        popup_menu_above_cursor(PopupMenuADD);
}

void ConnectTab::update_mark_items()
{
    // Two marks are the least that enable N96_. The count is the last one stored in state, so it
    // has to be refreshed before this call.
    N96_->setEnabled(state.marked_count > 1);
}
