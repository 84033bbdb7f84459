/*
 * Chooses the filter texts for a file kind and runs the open dialog of the installed user
 * interface. The two functions share no state: the caller hands the caption and pattern from one
 * to the other.
 */
#include "storage/opendialogs.h"

#include "model/userinterface.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

bool file_dialog_filter_for_kind(int kind, QString &pattern, QString &caption)
{
    switch (kind) {
    // Kind 1 counts as known, yet both texts stay as the caller set them.
    case 1:
        return true;
    case 2:
        caption = t_fajly + QStringLiteral(" AVI") + t_i + QStringLiteral("MPG");
        // Every container the player plays, not only the old cameras' AVI and MPG.
        pattern = QStringLiteral("*.avi;*.mpg;*.mp4;*.m4v;*.3gp;*.mkv;*.webm;*.mts;");
        return true;
    case 3:
        caption = t_fajly + QStringLiteral(" MP3, MID, WAV");
        pattern = QStringLiteral("*.mp3;*.mid;*.wav;");
        return true;
    case 4:
        caption = t_fajly + QStringLiteral(" VOB,MOV,DOC,RTF ...");
        pattern = QStringLiteral("*.*;");
        return true;
    case 5:
        caption = t_tekstovye_fajly + QStringLiteral(" txt, DOC, RTF ...");
        pattern = QStringLiteral("*.txt;*.doc;*.rtf;");
        return true;
    default:
        return false;
    }
}

bool prepare_open_dialog(const QString &default_folder, const QString &caption, const QString &pattern,
                         QString &path)
{
    UserInterface *ui = installed_user_interface();
    if (!ui)
        return false;
    const QString folder = folder_part_of(path);
    const QString start = folder.isEmpty() ? default_folder : folder;
    // The choice lands in a text of its own, so path is assigned only after the dialog was
    // confirmed.
    QString chosen;
    if (!ui->run_open_dialog(start, path, caption + QLatin1Char('|') + pattern, &chosen))
        return false;
    path = chosen;
    return true;
}
