/*
 * Moves rows between the edited list and plain text by way of the comment editor. Each menu item
 * empties the shared work_comment and opens the editor on it in its own mode. The two reading
 * items then turn the accepted lines into rows and emit rows_added, while the writing item fills
 * the text with row titles first and leaves the list as it was.
 */
#include "listedit/listeditor/listtextfiles.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "archive/rowsfromlines.h"
#include "model/accessors.h"
#include "model/commonutilities.h"
#include "services/popupatcursor.h"
#include "shell/windows/connectwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// The comment editor's modes for the list's text: a file read at once, the clipboard offered,
// the lines offered for writing.
constexpr int lines_from_file = 1;
constexpr int lines_from_clipboard = 2;
constexpr int lines_for_saving = 3;

} // namespace

ListEditorListFiles::ListEditorListFiles(ListEditorState &state, QWidget *menu_parent)
    : QObject(menu_parent)
    , state(state)
{
    PopupMenuLists = new QMenu(menu_parent);
    PopupMenuLists->setObjectName(QStringLiteral("PopupMenuLists"));
    NLIST_1 = PopupMenuLists->addAction(QString(), this, [this] { NLIST_1Click(); });
    NLIST_1->setObjectName(QStringLiteral("NLIST_1"));
    NLIST_2 = PopupMenuLists->addAction(QString(), this, [this] { NLIST_2Click(); });
    NLIST_2->setObjectName(QStringLiteral("NLIST_2"));
    NLIST_3 = PopupMenuLists->addAction(QString(), this, [this] { NLIST_3Click(); });
    NLIST_3->setObjectName(QStringLiteral("NLIST_3"));
    // Runs last because the actions are created with empty texts and must exist before they can be
    // named.
    set_captions();
}

void ListEditorListFiles::set_captions()
{
    NLIST_1->setText(t_chtenie_spiska);
    NLIST_2->setText(t_dobavit_stroki_iz_bufera_obmena);
    NLIST_3->setText(t_zapisat_spisok_v_tekstovyj_fajl);
}

void ListEditorListFiles::popup()
{
    popup_menu_near_cursor(PopupMenuLists);
}

void ListEditorListFiles::NLIST_1Click()
{
    add_rows(lines_from_file);
}

void ListEditorListFiles::NLIST_2Click()
{
    add_rows(lines_from_clipboard);
}

void ListEditorListFiles::add_rows(int mode)
{
    // Taken before the editor opens, so the rows go to the list that was being edited when the
    // item was clicked.
    const int list = state.editor_list;
    work_comment.clear();
    if (!connect_windows().edit_text_lines(work_comment, t_dobavlenie_strok_v_spisok, mode))
        return;
    // The signal is sent just for a positive count, so text that yields no rows causes no
    // redisplay.
    if (add_rows_from_lines(list, work_comment) > 0)
        emit rows_added();
}

void ListEditorListFiles::NLIST_3Click()
{
    const int list = state.editor_list;
    work_comment.clear();
    const int rows = row_count(list);
    // One line per row in row order; an empty list still opens the editor, with no lines.
    for (int row = 0; row < rows; ++row)
        work_comment.lines.append(row_title(list, row));
    work_comment.line_count();
    connect_windows().edit_text_lines(work_comment, t_zapis_spiska_v_tekstovyj_fajl, lines_for_saving);
}
