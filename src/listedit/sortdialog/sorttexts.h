#pragma once

#include <QString>

// The sort dialog's own captions and messages.
extern const QString sort_by_name_caption; // "Сортировка строк списка\nпо алфавиту"
extern const QString sort_by_name_down_caption;
extern const QString sort_by_date_up_caption; // "Сортировка по датам\n(возрастание дат)"
extern const QString sort_by_date_down_caption;
extern const QString sort_to_first_caption; // "первая строка"
extern const QString sort_one_up_caption;
extern const QString sort_one_down_caption;
extern const QString sort_to_last_caption;
extern const QString sort_undated_group_caption; // "Строки без даты:"
extern const QString sort_undated_last_caption; // "В конец списка"
extern const QString sort_undated_first_caption; // "В начало списка"
extern const QString sort_start_rows_caption; // "Исходный набор строк"
extern const QString sort_for_the_row_caption; // "Для выбранной\nстроки списка"
extern const QString sort_apply_list_caption; // "Применить изменения в списке Альбома ["
extern const QString sort_apply_references_caption; // "Применить изменение ссылок для ["
extern const QString sort_no_list_message; // "Отсутствует список для сортировки"
extern const QString sort_end_date_line; // "конечная дата\n"
extern const QString sort_double_click_hint; // "Двойной щелчок для просмотра"
extern const QString sort_undated_notice; // the notice shown once a run before undated rows are marked
extern const QString sort_undated_prefix; // "---   "
