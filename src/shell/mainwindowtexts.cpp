/*
 * Holds the captions, hints and notices of the main window as shared constants. Line breaks inside
 * a caption split it over two lines to suit a narrow button, and some entries are only pieces that
 * need more text joined to them.
 */
#include "shell/mainwindowtexts.h"

// Spelled out rather than copied from the catalogue's objects: constants of two files must not
// depend on the order in which they are made.

const QString mw_creating_list = QStringLiteral("Создание списка...");
const QString mw_no_list = QStringLiteral("Список отсутствует");
const QString mw_list_missing = QStringLiteral("СПИСОК\nОТСУТСТВУЕТ");
const QString mw_no_row_chosen = QStringLiteral("Строка не выбрана");
// FillRowPanel uses this as button text and as the picture's tooltip, and it is also the viewer's
// caption. Buttons with an empty text are hidden there, so this must not become empty.
const QString mw_view_photos = QStringLiteral("Просмотр\nфото/видео");
const QString mw_no_photos = QStringLiteral("Фото/видео\nотсутствуют");
const QString mw_slide_show = QStringLiteral("Слайд\nшоу");
const QString mw_go_to_row = QStringLiteral("Переход\nк строке");
const QString mw_view_by_reference = QStringLiteral("Просмотр\n(по ссылке)");
const QString mw_hide_references = QStringLiteral("Скрыть ссылки");
const QString mw_references = QStringLiteral("Ссылки");
// The trailing space separates this beginning from the words that follow it.
const QString mw_editing = QStringLiteral("редактирование ");
const QString mw_hide_list = QStringLiteral("скрыть список");
const QString mw_all_list_rows = QStringLiteral("Все строки\nсписков");
const QString mw_all_photos = QStringLiteral("Все фото,\nвидео ...");
const QString mw_search_dates = QStringLiteral("Поиск,\nДаты");
const QString mw_search_menu_title = QStringLiteral("Поиск, Подбор, Даты");
const QString mw_editor = QStringLiteral("Редактор");
const QString mw_comment = QStringLiteral("Комментарий");
// The quotation mark is opened here and not closed, so the code that adds the name must also add
// the closing mark.
const QString mw_comment_hint = QStringLiteral("Комментарий к \"");
const QString mw_main_editor_hint = QStringLiteral("Основной редактор данных");
const QString mw_web_sites_hint = QStringLiteral("Сайты в Интернет");
const QString mw_screen_size_hint = QStringLiteral("Размер экрана");
const QString mw_help_hint = QStringLiteral("Справка о работе программы");
const QString mw_exit_hint = QStringLiteral("Выход из программы");
const QString mw_cancel_small_photos = QStringLiteral("Отменить создание м.фото");
const QString mw_album = QStringLiteral("Альбом");
const QString mw_sort = QStringLiteral("Сортировка");
// The wording warns that this sort changes the archive's own order, unlike the three menu choices
// below, which sort_list_panel applies to the shown list alone.
const QString mw_sort_edit_hint = QStringLiteral("Сортировка (изменить список в Альбоме)");
const QString mw_sort_references_hint = QStringLiteral("Сортировка ссылок у строки списка");
const QString mw_sort_by_name = QStringLiteral("Сортировать по алфавиту");
const QString mw_sort_by_date_up = QStringLiteral("Сортировать по датам (возрастание)");
const QString mw_sort_by_date_down = QStringLiteral("Сортировать по датам (убывание)");
const QString mw_new_row_title = QStringLiteral("Новое название строки");
const QString mw_set_new_title = QStringLiteral("Установить новое название");
const QString mw_cancel = QStringLiteral("Отмена");
// The line breaks put the start date, this mark and the end date on separate lines of the date
// label.
const QString mw_date_range_separator = QStringLiteral("\n-:-\n");
const QString mw_full_editors_notice = QStringLiteral("show_full_editors = true");
