/*
 * Defines the shared fixed texts that the header declares. Those without const are replaced while
 * the program runs, so read them when needed instead of keeping a copy. The header must stay
 * included: its extern declarations give the const texts external linkage, without which other
 * files would not link.
 */
#include "model/programconstants.h"

// Indexed by the program kind, so the order is fixed: entry 1 is this program's own name.
const std::array<QString, 4> archive_kind_names = {
    QStringLiteral("Вид программы 0"),
    QStringLiteral("Зельво"),
    QStringLiteral("Вид программы 2"),
    QStringLiteral("Вид программы 3"),
};

const QString archive_extension = QStringLiteral("klv");
// Ends without a separator because the backup number follows directly, as in "Backup/Backup_3".
QString backup_prefix = QStringLiteral("Backup/Backup_");
const QString dated_copy_folder_name = QStringLiteral("_архив_KLV_");
const QString library_folder_name = QStringLiteral("___Lib/");
const QString small_photo_folder_name = QStringLiteral("_SPH_");
// The bare name and the form with '/' below must change together, since neither is built from the
// other.
const QString standard_folder_name = QStringLiteral("_STD_");
const QString standard_folder_name_with_separator = QStringLiteral("_STD_/");
const QString small_photo_extension = QStringLiteral("SPH");
const QString help_file_name = QStringLiteral("Справка Альбома.hlp");
QString help_folder_name = QStringLiteral("Help");

QString document_copy_word = QStringLiteral("Копия документа");
QString documents_word = QStringLiteral("Работы/документы");

const QString default_font_name = QStringLiteral("Arial");

QString about_text = QStringLiteral("Kelvara\nФотоархив школьного класса\n\nРазработчики проекта Kelvara");

const QString empty_text;
const QString blank_text = QStringLiteral(" ");
const QString two_blanks_text = QStringLiteral("  ");
const QString ellipsis_text = QStringLiteral("...");
const QString quote_text = QStringLiteral("\"");
const QString colon_text = QStringLiteral(":");
const QString line_break_text = QStringLiteral("\n");
const QString two_line_breaks_text = QStringLiteral("\n\n");
const QString dash_text = QStringLiteral("-");
const QString open_parenthesis_text = QStringLiteral("(");
const QString close_parenthesis_text = QStringLiteral(")");
const QString open_bracket_text = QStringLiteral("[");
const QString close_bracket_text = QStringLiteral("]");
const QString close_bracket_blank_text = QStringLiteral("] ");
const QString blank_open_bracket_text = QStringLiteral(" [");
const QString open_bracket_blank_text = QStringLiteral("[ ");
const QString blank_close_bracket_text = QStringLiteral(" ]");
