/*
 * Defines the sort dialog's captions and messages, each one once. They are global QString objects
 * built at start-up, so a global in another source file must not read them in its own initialiser:
 * the order between source files is not fixed.
 */
#include "listedit/sortdialog/sorttexts.h"

const QString sort_by_name_caption = QStringLiteral("Сортировка строк списка\nпо алфавиту");
const QString sort_by_name_down_caption = QStringLiteral("Сортировка строк списка\nпо алфавиту\n(по уменьшению)");
const QString sort_by_date_up_caption = QStringLiteral("Сортировка по датам\n(возрастание дат)");
const QString sort_by_date_down_caption = QStringLiteral("Сортировка по датам\n(убывание дат)");
const QString sort_to_first_caption = QStringLiteral("первая строка");
const QString sort_one_up_caption = QStringLiteral("На одну строку\nвверх");
const QString sort_one_down_caption = QStringLiteral("На одну строку\nвниз");
const QString sort_to_last_caption = QStringLiteral("Последняя строка");
const QString sort_undated_group_caption = QStringLiteral("Строки без даты:");
const QString sort_undated_last_caption = QStringLiteral("В конец списка");
const QString sort_undated_first_caption = QStringLiteral("В начало списка");
const QString sort_start_rows_caption = QStringLiteral("Исходный набор строк");
const QString sort_for_the_row_caption = QStringLiteral("Для выбранной\nстроки списка");
// Ends in an open bracket: a name and the closing bracket have to follow it.
const QString sort_apply_list_caption = QStringLiteral("Применить изменения в списке Альбома [");
const QString sort_apply_references_caption = QStringLiteral("Применить изменение ссылок для [");
const QString sort_no_list_message = QStringLiteral("Отсутствует список для сортировки");
// The closing line break puts whatever is appended on a line of its own.
const QString sort_end_date_line = QStringLiteral("конечная дата\n");
const QString sort_double_click_hint = QStringLiteral("Двойной щелчок для просмотра");
// The bracketed sample begins with the same dashes and spaces as sort_undated_prefix, so change
// both together.
const QString sort_undated_notice
    = QStringLiteral("Строки без даты временно будут отображены\nбольшими буквами\n[---   НАЗВАНИЕ СТРОКИ]");
const QString sort_undated_prefix = QStringLiteral("---   ");
