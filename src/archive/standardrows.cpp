/*
 * Sets up the rows of an archive that has no title row yet, in two phases. ensure_standard_lists
 * decides whether anything is to be done; create_standard_lists first empties the archive and
 * writes the title row, then, on a second call, asks for the album kind and a set of subject rows.
 * The menus return plain numbers, which that second call turns into row sets. Everything is
 * written to the current archive, so the right one has to be current before any of these functions
 * runs.
 */
#include "archive/standardrows.h"

#include <QStringList>

#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/albumkindsetting.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/userinterface.h"
#include "texts/catalogue_texts.h"

namespace {

void add_title_row(const QString &title)
{
    current_archive().add_row(title_list, title, title_list, 1);
}

// Names the list and adds the titles without comparing them with rows already there. A list the
// archive does not give is passed over, name and rows both.
void add_standard_rows(int list, const QString &list_name, const QStringList &titles)
{
    VIC2_OBJECT *object = archive_list(list);
    if (!object)
        return;
    object->name = list_name;
    for (const QString &title : titles)
        current_archive().add_row(list, title, list, 1);
}

// With count 5 and "курс" this gives the first title, "[1] курс" to "[5] курс" and the last title,
// seven in all; a count of 0 leaves just the first and the last.
QStringList numbered_rows(const QString &first, int count, const QString &word, const QString &last)
{
    QStringList titles{first};
    for (int n = 1; n <= count; ++n)
        titles << QStringLiteral("[") + QString::number(n) + QStringLiteral("] ") + word;
    titles << last;
    return titles;
}

// Both the school and the institute set fill list 12 from here, so a change reaches both.
const QStringList event_rows = {QStringLiteral("Выступление"), QStringLiteral("Экскурсия"),
                                QStringLiteral("Поход"), QStringLiteral("Мероприятие")};

// The flag changes list 8 alone: six rows with several forms, three with one. List 11 gets 13 rows
// either way, the eleven forms between the years before and after school.
void add_school_set(int several_forms)
{
    QStringList forms;
    if (several_forms)
        forms << QStringLiteral("Класс А") << QStringLiteral("Класс Б") << QStringLiteral("Класс В")
              << QStringLiteral("Другие классы");
    else
        forms << QStringLiteral("Класс");
    forms << QStringLiteral("Преподаватели") << QStringLiteral("Спортивная команда");
    add_standard_rows(8, QStringLiteral("Классы/коллективы"), forms);
    add_standard_rows(10, QStringLiteral("Школа"),
                      {QStringLiteral("Школа"), QStringLiteral("Спортзал"),
                       QStringLiteral("Классные комнаты"), QStringLiteral("Уроки"),
                       QStringLiteral("После уроков")});
    add_standard_rows(11, QStringLiteral("Годы обучения"),
                      numbered_rows(QStringLiteral("Дошкольные годы"), 11, QStringLiteral("класс"),
                                    QStringLiteral("После школы...")));
    add_standard_rows(12, QStringLiteral("События"), event_rows);
}

// Fills the same four lists as the school set, so taking one set after the other leaves the rows
// together under the names given last.
void add_institute_set()
{
    add_standard_rows(8, QStringLiteral("Группы/коллективы"),
                      {QStringLiteral("Группа 1"), QStringLiteral("Группа 2"),
                       QStringLiteral("Другие группы"), QStringLiteral("Преподаватели"),
                       QStringLiteral("Спортивная команда")});
    add_standard_rows(10, QStringLiteral("Институт"),
                      {QStringLiteral("Институт"), QStringLiteral("Спортзал"),
                       QStringLiteral("Классные комнаты"), QStringLiteral("Занятия"),
                       QStringLiteral("После занятий")});
    add_standard_rows(11, QStringLiteral("Годы обучения"),
                      numbered_rows(QStringLiteral("До поступления"), 5, QStringLiteral("курс"),
                                    QStringLiteral("После окончания")));
    add_standard_rows(12, QStringLiteral("События"), event_rows);
}

// The id is the number the menu answers with when the line is picked.
MENU_CHOICE menu_line(const QString &caption, int id, int style)
{
    return MENU_CHOICE{caption, 1, id, style};
}

MENU_CHOICE menu_separator()
{
    return MENU_CHOICE{QStringLiteral("-"), 0, 0, 0};
}

} // namespace

void ensure_standard_lists()
{
    if (row_count(title_list) != 0)
        return;
    if (!archive_is_empty()) {
        // An archive that holds rows but lost its title row is not a new one: setting it up
        // as new would empty it. It gets its title row back, named as at start.
        const QString name = current_archive().name;
        // An archive can lack a name too; the album kind then supplies the title.
        add_title_row(name.isEmpty() ? album_kind_title(current_album_kind) : name);
        return;
    }
    if (current_archive().erased_for_new_album)
        return;
    // The order matters: the first call empties the archive, so it has to come before the one that
    // adds the chosen rows.
    create_standard_lists(1);
    create_standard_lists(0);
}

bool archive_waits_for_new_album_set_up()
{
    // The flag alone does not decide: once the archive holds something, the answer is false even
    // if the flag is still set.
    return current_archive().erased_for_new_album && archive_is_empty();
}

void offer_standard_lists()
{
    create_standard_lists(0);
}

void create_standard_lists(int make_empty)
{
    VIC2_BASE &archive = current_archive();
    if (make_empty) {
        // The emptied archive is still written to the file it was read from.
        const QString info_file = archive.info_file_path;
        archive.clear(0);
        archive.info_file_path = info_file;
        archive.root_dir = archive_folders().album_folder;
        add_title_row(album_kind_title(current_album_kind));
        return;
    }

    // The editors menu can lead here without the emptying phase, and the renaming below needs a
    // title row at place 0.
    if (row_count(title_list) == 0)
        add_title_row(album_kind_title(current_album_kind));
    if (VIC2_OBJECT *persons = archive_list(7))
        persons->name = t_lichnosti;

    // Closing the menu without a choice gives 0, which is also the first parameter of a real kind,
    // so the Album is then named as kind 0.
    const int kind = choose_album_title();
    set_album_kind(kind);
    if (VIC2_ELEMENT *title_row = archive_row(title_list, 0)) {
        title_row->title = album_kind_title(kind);
        // Kept equal to the title row, because ensure_standard_lists restores a lost title from
        // this name.
        archive.name = title_row->title;
    }
    program_title();

    const int set = choose_standard_set();
    // Answer 2 becomes a set flag and so the rows for several forms; 4 and 0 match no branch and
    // add nothing.
    if (set == 1 || set == 2)
        add_school_set(set == 2);
    else if (set == 3)
        add_institute_set();
}

int choose_album_title()
{
    // Each line's id is the album kind itself, so the answer goes to set_album_kind without a
    // table between.
    const QList<MENU_CHOICE> lines = {
        menu_line(album_kind_title(1), 1, 1), menu_separator(),
        menu_line(album_kind_title(0), 0, 1), menu_separator(),
        menu_line(album_kind_title(3), 3, 1), menu_separator(),
        menu_line(album_kind_title(4), 4, 1), menu_separator(),
    };
    return choose_from_menu(QStringLiteral("Пожалуйста, выберите заголовок Альбома"), lines);
}

int choose_standard_set()
{
    // These ids are the ones create_standard_lists tests, so both places have to change together.
    const QList<MENU_CHOICE> lines = {
        menu_line(QStringLiteral("Школа\n(для одного класса)"), 1, 1),
        menu_separator(),
        menu_line(QStringLiteral("Школа\n(несколько классов)"), 2, 1),
        menu_separator(),
        menu_line(QStringLiteral("Институт"), 3, 1),
        menu_separator(),
        menu_line(QStringLiteral("Не создавать\nстандартный набор строк"), 4, 2),
    };
    return choose_from_menu(QStringLiteral("Создать стандартный набор строк Альбома"), lines);
}
