// The main file list's menu on the file manager page, its mark commands (which the connect
// tab's menu offers too) and the file properties message.

#include <QMenu>
#include <QToolButton>

#include <utility>

#include "connect/filemanager/filelisttab.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "connect/pagestate/entryfiles.h"
#include "imageviews/exif/exifdate.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/inexactdate.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/textutils.h"
#include "services/popupatcursor.h"
#include "storage/archivepaths.h"
#include "storage/filedates.h"
#include "storage/filesizes.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {

// The menu owns the new action. Its text starts empty, while the object name gives it an identity
// that does not depend on the text.
QAction *add_item(QMenu *menu, const QString &name)
{
    QAction *item = menu->addAction(QString());
    item->setObjectName(name);
    return item;
}

// The name goes to both the menu and the action that stands for it in the parent menu, so a search
// by object name can reach either.
QMenu *add_submenu(QMenu *menu, const QString &name)
{
    QMenu *sub = menu->addMenu(QString());
    sub->setObjectName(name);
    sub->menuAction()->setObjectName(name);
    return sub;
}

} // namespace

// Builds the menu with this tab as its owner, then connects the items. It has to run before
// offer_copy_items() and ShowFileManagerListMenu(), which use the item pointers without checking
// them. The order of the calls is the order on screen.
void FileListTab::make_list_menu()
{
    PopupMenuFile = new QMenu(this);
    PopupMenuFile->setObjectName(QStringLiteral("PopupMenuFile"));
    // N25 holds the submenu's action, not the submenu, so its items are reached through
    // N25->menu(). N29 below holds the menu itself.
    N25 = PopupMenuFile->addMenu(QString())->menuAction();
    N25->setObjectName(QStringLiteral("N25"));
    QMenu *copying = N25->menu();
    NS1 = add_item(copying, QStringLiteral("NS1"));
    NS2 = add_item(copying, QStringLiteral("NS2"));
    NS3 = add_item(copying, QStringLiteral("NS3"));
    N28 = add_item(PopupMenuFile, QStringLiteral("N28"));
    PopupMenuFile->addSeparator();
    N43 = add_item(PopupMenuFile, QStringLiteral("N43"));
    N47 = add_item(PopupMenuFile, QStringLiteral("N47"));
    N20 = add_item(PopupMenuFile, QStringLiteral("N20"));
    N22 = add_item(PopupMenuFile, QStringLiteral("N22"));
    N45 = add_item(PopupMenuFile, QStringLiteral("N45"));
    N56 = add_item(PopupMenuFile, QStringLiteral("N56"));
    N46 = add_item(PopupMenuFile, QStringLiteral("N46"));
    N71 = add_item(PopupMenuFile, QStringLiteral("N71"));
    N70 = add_item(PopupMenuFile, QStringLiteral("N70"));
    N29 = add_submenu(PopupMenuFile, QStringLiteral("N29"));
    NO1 = add_item(N29, QStringLiteral("NO1"));
    NO2 = add_item(N29, QStringLiteral("NO2"));
    NO3 = add_item(N29, QStringLiteral("NO3"));
    NO4 = add_item(N29, QStringLiteral("NO4"));
    NO5 = add_item(N29, QStringLiteral("NO5"));
    NO6 = add_item(N29, QStringLiteral("NO6"));
    N58 = add_item(PopupMenuFile, QStringLiteral("N58"));
    N48 = add_item(PopupMenuFile, QStringLiteral("N48"));

    connect(N71, &QAction::triggered, this, [this] { N71Click(); });
    connect(N43, &QAction::triggered, this, [this] { N43Click(); });
    connect(N70, &QAction::triggered, this, [this] { SpeedButton2Click(); });
    connect(N58, &QAction::triggered, this, [this] { host.show_settings_page(); });
    connect(N28, &QAction::triggered, this, [this] { N28Click(); });
    connect(N47, &QAction::triggered, this, [this] { N47Click(); });
    // The copy items are brought up to date each time their submenu is about to open.
    connect(N25->menu(), &QMenu::aboutToShow, this, [this] { UpdateCopyPanelVisibility(); });
    connect(N46, &QAction::triggered, this, [this] { N46Click(); });
    // Both items send the same signal; offer_copy_items() enables at most one of them, by the
    // number of marked files.
    for (QAction *item : {NS1, NS2})
        connect(item, &QAction::triggered, this, [this] { emit copy_files_asked(false); });
    connect(NS3, &QAction::triggered, this, [this] { emit copy_folder_asked(false); });
    connect(N56, &QAction::triggered, this, [this] { N56Click(); });
    connect(N45, &QAction::triggered, this, [this] { DetachMarkedFiles(true); });
    connect(N48, &QAction::triggered, this, [this] { DetachMarkedFiles(false); });
    connect(N20, &QAction::triggered, this, [this] { N20Click(); });
    connect(N22, &QAction::triggered, this, [this] { N22Click(); });
    // The numbers are the codes that mark_by() tests, so the two must change together: 0 marks
    // all, 1 none, 2 connected, 3 free, 4 photos, 5 all but photos.
    const std::pair<QAction *, int> marks[] = {{NO1, 0}, {NO2, 1}, {NO3, 2}, {NO4, 3}, {NO5, 4}, {NO6, 5}};
    // The code is copied into each lambda, because the array is gone by the time an item is
    // clicked.
    for (const auto &[item, what] : marks)
        connect(item, &QAction::triggered, this, [this, what = what] { mark_by(what); });
}

// One marked file enables NS1, two or more enable NS2, and none leaves both off. The folder item
// depends on copy_folder alone.
void FileListTab::offer_copy_items(int marked, bool copy_files, bool copy_folder)
{
    NS1->setEnabled(copy_files && marked == 1);
    NS2->setEnabled(copy_files && marked > 1);
    NS3->setText(copy_folder ? t_papku_celikom + QStringLiteral("  [ ") + last_folder_name(state.left_folder)
                         + QStringLiteral(" ]")
                             : t_papku_celikom);
    NS3->setEnabled(copy_folder);
}

// Recounts the marks and entries, then sets the texts and enabled states from them and from the
// current entry. With pop_up false the items are updated without the menu being shown.
void FileListTab::ShowFileManagerListMenu(bool pop_up)
{
    LBIEMV &list = host.main_list();
    state.marked_count = list.marked_count();
    state.entry_count = list.count();
    host.update_copy_panel();
    const int m = state.marked_count;
    const int n = state.entry_count;
    int row_list = 0;
    int row = 0;
    QString text;
    const int kind = list.current_entry(row_list, row, text);
    const int index = list.current_index();
    // Without a current entry the index is negative, and the path stays empty instead of being
    // read from outside the array.
    const QString path = index >= 0 ? list.paths[size_t(index)] : QString();
    const bool row_current = kind == 1;

    // The file name is added only while NS1 is enabled, a state that offer_copy_items() sets, and
    // only if there is a current entry.
    NS1->setText(t_kopirovat_fajl
                 + (NS1->isEnabled() && index >= 0 ? QStringLiteral(" [ ")
                            + name_part_of(entry_file(row_list, row, path)) + QStringLiteral(" ]")
                                                   : QString()));
    // Needs exactly one mark and a list source other than 0. ApplyListFilters() gives 0 to a list
    // of the folder alone unless the source was 2.
    N43->setEnabled(m == 1 && state.list_source != 0);
    N47->setEnabled(m == 1);
    // The main photo's row may be 0, so only a negative answer means that there is none. The
    // earlier tests keep the lookup from running without a current row.
    N20->setEnabled(row_current && row_list >= 2 && row_main_photo(row_list, row) >= 0);
    N22->setText(row_current
                     ? t_zamenit_fajl_2 + name_part_of(row_file_path(row_list, row)) + QLatin1Char(']')
                     : t_zamenit_fajl_2);
    N22->setEnabled(m == 1 && row_current);
    N45->setText(m <= 1 ? t_udalit_fajl : t_udalit_fajly);
    N45->setEnabled(m > 0);
    N56->setEnabled(m == 1 && row_current);
    N46->setEnabled(m == 1);
    N71->setEnabled(m == 1);
    // Follows the button, because choosing this item runs that button's own click method.
    N70->setEnabled(SpeedButton2->isEnabled());
    // Qt passes a menu's enabled state on to its action, so this greys out the whole submenu in
    // its parent.
    N29->setEnabled(n > 0);
    // Off when everything is marked already, and also for an empty list, where both counts are 0.
    NO1->setEnabled(m != n);
    NO2->setEnabled(m > 1);
    // These four offer a mark command only if at least one shown entry would match it, in the
    // order of codes 2 to 5 of mark_by().
    NO3->setEnabled(any_entry(false, true));
    NO4->setEnabled(any_entry(false, false));
    NO5->setEnabled(any_entry(true, true));
    NO6->setEnabled(any_entry(true, false));
    // Off for an empty list and for a single free file; two free files leave it on. The first
    // entry is read only when n is 1, so an empty array is not touched.
    N48->setEnabled(n > 0 && !(n == 1 && list.lists.front() == 0));
    if (pop_up)
        popup_menu_above_cursor(PopupMenuFile);
}

// ---- Marks

bool FileListTab::any_entry(bool photos, bool wanted)
{
    LBIEMV &list = host.main_list();
    for (int i = 0; i < list.count(); ++i) {
        const int row_list = list.lists[size_t(i)];
        // With photos false the question is whether the entry is connected, so any_entry(false,
        // false) asks for a free file. The search stops at the first match.
        const bool yes = photos ? is_photo_entry(row_list, list.paths[size_t(i)]) : row_list > 0;
        if (yes == wanted)
            return true;
    }
    return false;
}

// Works on the entries shown, so files hidden by the filters are not marked. Codes 2 to 5 replace
// the earlier marks instead of adding to them.
void FileListTab::mark_by(int what)
{
    LBIEMV &list = host.main_list();
    if (what == 0) {
        list.mark_all();
    } else if (what == 1) {
        list.unmark_all();
    } else {
        list.unmark_all();
        int marked = 0;
        for (int i = 0; i < list.count(); ++i) {
            const int row_list = list.lists[size_t(i)];
            const bool photo = is_photo_entry(row_list, list.paths[size_t(i)]);
            const bool wanted = what == 2 ? row_list > 0
                : what == 3               ? row_list == 0
                : what == 4               ? photo
                                          : !photo;
            if (wanted) {
                list.add_mark(i);
                ++marked;
            }
        }
        // Reached only for codes 2 to 5. The old marks are already gone by then, so a search
        // without a match leaves nothing marked.
        if (marked == 0)
            show_message(what <= 3 ? t_takie_fajly_ne_najdeny : t_takie_fajly_ne_obnaruzheny);
    }
    // Runs for every code, also when nothing matched, since the marks may have changed in any
    // case.
    host.list_click();
    host.show_marked_count();
}

// ---- File properties

void FileListTab::N71Click()
{
    LBIEMV &list = host.main_list();
    int row_list = 0;
    int row = 0;
    QString text;
    const int kind = list.current_entry(row_list, row, text);
    const int index = list.current_index();
    // Leaves before state.current_entry is replaced, and before a negative index could be used on
    // the paths.
    if (kind == 0 || index < 0)
        return;
    // Keeps the path as the list holds it, while the message below uses the file that entry_file()
    // finds for the entry.
    state.current_entry = ConnectionEntry{row_list, row, list.paths[size_t(index)]};
    const QString path = entry_file(row_list, row, state.current_entry.path);
    QString message = t_fajl_3 + name_part_of(path) + t_v_papke_3 + folder_part_of(path) + QLatin1Char('\n');
    if (row_list > 0)
        message += t_nazvanie_v_albome + row_title(row_list, row) + QStringLiteral("\"\n");
    message += t_razmer_fajla + file_size_mb_text(path);
    if (is_photo_entry(row_list, path)) {
        ImageParams params;
        read_image_params_from_file(params, path);
        VIC2_DATE taken;
        set_from_exif(taken, params);
        // A photo whose EXIF data gives no date shows the file's own date, under a different
        // label. For files that are not photos the message ends with the size.
        if (date_is_undefined(taken))
            message
                += QLatin1Char('\n') + t_data_poslednego_izmeneniya + date_numeric_text(file_date(path), 0);
        else
            message += QLatin1Char('\n') + date_full_text(taken);
    }
    show_message(message);
}
