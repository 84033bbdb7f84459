/*
 * Wraps the shared text-entry dialog for plain lines, file or folder names and new list rows. Each
 * function picks a mode, a title and captions; the one for rows also adds the confirmed text to
 * the current archive.
 */
#include "services/editstringinputs.h"

#include "model/accessors.h"
#include "model/currentarchive.h"
#include "services/editstringwindow.h"
#include "texts/catalogue_texts.h"

bool input_text_line(QString &text, const QString &title, const QString &ok_caption,
                     const QString &cancel_caption)
{
    return input_text_line_at(-1, text, title, ok_caption, cancel_caption);
}

bool input_text_line_at(int position, QString &text, const QString &title, const QString &ok_caption,
                        const QString &cancel_caption)
{
    return edit_string_modal(position, edit_string_text_mode, text, title, ok_caption, cancel_caption);
}

bool input_file_or_folder_name(int kind, QString &text)
{
    QString title;
    QString ok_caption = t_pereimenovat;
    switch (kind) {
    case 0:
        title = t_nazvanie_novogo_kataloga_papki;
        ok_caption = t_sozdat_papku;
        // A new folder starts from an empty field; the renaming kinds hand over the caller's text
        // unchanged.
        text.clear();
        break;
    case 1:
        title = t_novoe_nazvanie_papki;
        break;
    default:
        title = t_novoe_nazvanie_fajla;
        break;
    }
    return edit_string_modal(-1, edit_string_file_name_mode, text, title, ok_caption, t_otmena);
}

bool input_new_list_row(int fix_list, int list)
{
    QString text;
    // The sign of the mode carries fix_list: list 9 is passed as -9 when it is set, as 9
    // otherwise.
    const int mode = fix_list != 0 ? -list : list;
    if (!edit_string_modal(-1, mode, text, t_sozdat_novuyu_stroku_v_spiske, t_primenit, t_otmena))
        return false;
    // Read only after the dialog is confirmed; the row goes to this list, not to the list
    // argument.
    const int chosen = edit_string_chosen_list;
    if (chosen < 7)
        return false;
    if (current_archive().add_row(chosen, text, chosen, 1) == 0)
        return false;
    // Reached only once the row is added, so last_row_index is asked after the list has grown.
    // List 17 gets its row without this entry.
    if (chosen != 17)
        add_possible_reference(chosen, last_row_index(chosen));
    return true;
}
