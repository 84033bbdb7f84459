#include "fileservice/copypage/copypage.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "model/textutils.h"
#include "services/drivefolderboxes.h"
#include "services/editstringinputs.h"
#include "services/popupmenulines.h"
#include "services/textfit.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "storage/nativepaths.h"
#include "storage/realfolders.h"
#include "storage/transfertofolder.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int shown_name_length = 25;
constexpr int source_caption_tail = 20;
constexpr int target_caption_size = 12;
constexpr int folder_label_size = 10;
constexpr int subfolder_menu_lines = 29;
const QColor warning_colour(Qt::red);
const QColor white_base(Qt::white);

QString framed(const QString &name)
{
    return QLatin1Char('/') + name + QLatin1Char('/');
}

void set_warning(QFrame *panel, QLabel *label, bool shown)
{
    if (shown) {
        label->setText(t_dlya_kopirovaniya_fajlov_vyberite_sozdajte_papku_v_papke);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, warning_colour);
        label->setPalette(palette);
        label->setAutoFillBackground(true);
        label->show();
        panel->setFixedHeight(warning_height);
    } else {
        label->clear();
        label->hide();
        panel->setFixedHeight(closed_warning_height);
    }
}

} // namespace

CopyPage::CopyPage(FileServiceState &state, FileServiceHost &host, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
{
    build_controls();
    connect_controls();
}

CopyPage::~CopyPage()
{
    if (target_strip && !target_strip->parent())
        delete target_strip;
}

// ---------------------------------------------------------------- target folder

void CopyPage::set_copy_target(const QString &folder)
{
    DLB_Archive_path->set_directory(folder);
}

bool CopyPage::target_is_album_folder() const
{
    return !target_key.isEmpty()
        && target_key == normalize_path(as_folder_text(archive_folders().album_folder));
}

void CopyPage::DLB_Archive_pathChange()
{
    const QString album_folder = archive_folders().album_folder;
    target_folder = as_folder_text(DLB_Archive_path->directory());
    // A target reached through a link, or that is itself a link to a folder, is judged as the
    // folder it leads to.
    const QString named_target = as_folder_text(folder_as_album_names_it(target_folder));
    target_key = normalize_path(named_target);
    target_name = folder_name_of(target_folder);
    target_caption = framed(target_name);
    Label10->setText(t_kopirovanie_papki_ili_fajlov_iz_papki);
    Label6->setText(t_v_papku_5);
    Label_PathTo->setText(target_caption);
    Label2->setText(t_uzhe_imeyuschiesya_fajly_v_papke + target_caption);

    const bool outside = album_folder.isEmpty() || !lies_under_folder(album_folder, named_target);
    // The library folder and what it holds are the program's own: nothing is copied there.
    const bool library = !outside && path_is_inside_library_folder(named_target) != 0;
    if ((outside || library) && refusing_target == 0 && !album_folder.isEmpty()) {
        show_message(outside ? t_kopirovanie_proizvoditsya_tolko_v_papku_alboma_i_vlozhennye
                             : t_sluzhebnaya_papka_programmy_ne_mozhet_soderzhat_podklyuchaemye_fajly);
        // The Album folder takes the refused target's place, once.
        ++refusing_target;
        set_copy_target(album_folder);
        --refusing_target;
        return;
    }

    update_copy_buttons();
    target_subfolders.clear();
    for (int line = DLB_Archive_path->currentRow() + 1; line < DLB_Archive_path->count(); ++line)
        target_subfolders.append(DLB_Archive_path->line_path(line));
    Label_PathTo->setCursor(target_subfolders.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    SB_FOLDER_Archive_COPY->setEnabled(!target_is_album_folder());
    QPalette palette = DLB_Archive_path->palette();
    palette.setColor(QPalette::Base,
                     SB_FOLDER_Archive_COPY->isEnabled() ? Panel27->palette().color(QPalette::Window)
                                                         : white_base);
    DLB_Archive_path->setPalette(palette);

    target_list_unread = true;
    if (PageControl_COPY->currentWidget() == TS_files_in_path)
        read_target_files();
    update_copy_page();
}

void CopyPage::read_target_files()
{
    target_files.clear();
    target_strip->clear();
    const QStringList names = QDir(target_folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    AttachedFileLookup lookup;
    for (const QString &name : names) {
        const QString path = target_folder + name;
        FileServiceEntry entry;
        entry.path = path;
        entry.kind = file_kind_of_path(path);
        if (entry.kind < 1)
            continue;
        if (find_attached_file(path, entry.kind, entry.list, entry.row, false, lookup) != 0)
            entry.kind = entry.list;
        target_files.push_back(entry);
        const QString text = entry.list != 0 ? QStringLiteral("[+]") + row_title(entry.list, entry.row)
                                             : QStringLiteral("     ") + file_name_of_path(path);
        target_strip->add_entry(text, entry.list, entry.row, path, 0);
    }
    target_strip->count();
    target_strip->repaint();
    if (!target_files.empty())
        target_strip->apply_view_command(view_pictures_only);
    target_list_unread = false;
}

void CopyPage::PageControl_COPYChange()
{
    if (PageControl_COPY->currentWidget() == TS_files_in_path && target_list_unread)
        read_target_files();
}

void CopyPage::Label_PathToClick()
{
    if (target_subfolders.isEmpty())
        return;
    MENU_POP_UP_2 menu;
    const int lines = qMin<int>(subfolder_menu_lines, int(target_subfolders.size()));
    for (int i = 0; i < lines; ++i) {
        QString caption = QLatin1Char(' ') + folder_name_of(target_subfolders[i]);
        if (i == subfolder_menu_lines - 1 && target_subfolders.size() > subfolder_menu_lines)
            caption += ellipsis_text;
        menu.add_item(i + 1, caption);
    }
    const int chosen = menu.show(0);
    if (chosen >= 1 && chosen <= lines)
        set_copy_target(target_subfolders[chosen - 1]);
}

void CopyPage::SB_FOLDER_Archive_COPYClick()
{
    set_copy_target(archive_folders().album_folder);
}

void CopyPage::SB_create_folderClick()
{
    QString name;
    if (!input_file_or_folder_name(0, name))
        return;
    const QString folder = target_folder + name.trimmed() + QLatin1Char('/');
    if (path_is_inside_library_folder(folder)) {
        show_message(t_sluzhebnaya_papka_programmy_ne_mozhet_soderzhat_podklyuchaemye_fajly);
        return;
    }
    if (name.trimmed().isEmpty()) {
        show_message(t_net_nazvaniya_dlya_novoj_papki);
        return;
    }
    if (FolderNameKeys(target_folder).contains(name.trimmed())) {
        show_message(t_takaya_papka_uzhe_suschestvuet + folder);
        return;
    }
    if (!QDir().mkdir(folder)) {
        show_message(t_ne_udalos_sozdat_papku + folder);
        return;
    }
    set_copy_target(folder);
}

void CopyPage::SB_find_file_folderClick()
{
    host.find_file_for_copy_target();
}

void CopyPage::take_target_search_result(int kind, int list, int row)
{
    const QString album_folder = archive_folders().album_folder;
    if (kind != 1)
        return; // a set of rows says nothing about one folder
    const QString folder = folder_part_of(clean_path(row_file_path(list, row)));
    if (!folder.isEmpty() && !album_folder.isEmpty() && lies_under_folder(album_folder, folder))
        set_copy_target(folder);
    else
        show_message(t_fajl_10 + row_title(list, row)
                     + t_nahoditsya_za_predelami_papki_alboma_papka_dlya_kopirovaniya);
}

void CopyPage::CB_moveClick()
{
    no_folder_question = CB_move->isChecked() ? 0 : 1;
}

void CopyPage::prepare_page_first_time()
{
    if (first_preparation_done)
        return;
    first_preparation_done = true;
    PageControl_COPY->setCurrentWidget(TS_copy_files);
}

void CopyPage::reset_copy_state()
{
    last_copy_done = false;
    target_list_unread = true;
}

// ---------------------------------------------------------------- buttons and captions

void CopyPage::update_copy_buttons()
{
    const QString album_folder = archive_folders().album_folder;
    const std::array<QToolButton *, 6> state_buttons
        = {SB_copy_folder, SB_copy_ALL, SB_copy_file, SB_move_folder, SB_move_ALL, SB_move_file};
    for (QToolButton *b : state_buttons)
        b->setEnabled(false);

    const QString source_folder = as_folder_text(host.files_tab_folder());
    const bool T = target_is_album_folder();
    const bool I = !album_folder.isEmpty() && lies_under_folder(album_folder, source_folder);
    const std::vector<FileServiceEntry> marked = host.marked_files();
    const int m = int(marked.size());
    const int n = int(host.shown_files().size());

    if (host.search_results_shown()) {
        SB_copy_ALL->setEnabled(n > 1 || m > 1);
        SB_move_ALL->setEnabled(n > 1 || m > 1);
        SB_copy_file->setEnabled(m == 1 && marked.front().list == 0);
        SB_move_file->setEnabled(m == 1);
    } else {
        const bool folder_allowed = folder_copy_allowed(source_folder, target_folder);
        // The files would go where they are: the target is the shown folder, also by way of a link.
        const bool files_there = same_folder_on_disk(source_folder, target_folder);
        SB_copy_ALL->setEnabled(!I && !T && !files_there);
        SB_copy_file->setEnabled(m == 1 && !T);
        SB_move_file->setEnabled(m == 1 && !T);
        SB_move_ALL->setEnabled(!T && n > 1 && !files_there);
        SB_copy_folder->setEnabled(folder_allowed && !I);
        SB_move_folder->setEnabled(folder_allowed);
    }

    bool any = false;
    for (QToolButton *b : state_buttons)
        any = any || b->isEnabled();
    Label_PathFrom->setEnabled(any);
    Label_PathTo->setEnabled(any);
    Label_PathFrom->setCursor(host.files_tab_subfolder_count() > 0 ? Qt::PointingHandCursor
                                                                   : Qt::ArrowCursor);
    Label_PathTo->setCursor(target_subfolders.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);

    SB_copy_ALL->setText(!SB_copy_ALL->isEnabled() ? QString()
                             : m < 2               ? t_kopirovat_vse_fajly_2
                                                   : t_kopirovat_vse_otmechennye_fajly);
    SB_move_ALL->setText(!SB_move_ALL->isEnabled() ? QString()
                             : m < 2               ? t_peremestit_vse_fajly
                                                   : t_peremestit_vse_otmechennye_fajly);

    QString file_path = state.current_file_path;
    int file_list = state.current_file_list;
    int file_row = state.current_file_row;
    if (m == 1 && file_path.isEmpty()) {
        file_path = marked.front().path;
        file_list = marked.front().list;
        file_row = marked.front().row;
    }
    QString name;
    if (m == 1)
        name = shorten_with_ellipsis(
            file_list != 0 ? row_title(file_list, file_row) : name_part_of(file_path), shown_name_length);
    // The file is there already: its folder is the target, also by way of a link, as the buttons
    // for all files judge it.
    if (SB_move_file->isEnabled() && !file_path.isEmpty()
        && (normalize_path(target_folder + copy_target_name(file_path)) == normalize_path(file_path)
            || same_folder_on_disk(folder_part_of(clean_path(file_path)), target_folder))) {
        SB_move_file->setEnabled(false);
        SB_copy_file->setEnabled(false);
    }
    const QString cut = shorten_with_ellipsis(name, qMax(1, SB_move_file->width() - 12));
    const QString to = t_v_3 + target_caption;
    SB_copy_file->setText(SB_copy_file->isEnabled()
                              ? t_kopirovat_fajl_2 + QLatin1Char('\n') + cut + QLatin1Char('\n') + to
                              : QString());
    SB_move_file->setText(SB_move_file->isEnabled()
                              ? t_peremestit_fajl + QLatin1Char('\n') + cut + QLatin1Char('\n') + to
                              : QString());

    const bool warn = (!I && T) || (m == 1 && T);
    set_warning(PP_mess_set_folder, LabelMessSetFolder, warn);
    set_warning(PP_mess_set_folder2, LabelMessSetFolder2, warn);
    if (!warn)
        Label_about->setText(t_papka_i_vlozhennye_papki_programmy_albom);
}

void CopyPage::update_copy_page()
{
    if (!state.copy_page_shown)
        return;
    keep_room_for_captions();
    Panel_Copy_RightResize();
    copy_source = host.marked_files();
    const int count = int(copy_source.size());

    fit_text_to_width(LLto_name_1, target_caption, Panel46->width(), target_caption_size);
    fit_text_to_width(LLto_name_2, target_caption, Panel69->width(), target_caption_size);
    const QString marked_text = t_otmechennye_fajly + QString::number(count) + t_kruglaya_skobka_zakryta;
    Label43->setText(marked_text);
    Label45->setText(marked_text);

    const QString name = folder_name_of(host.files_tab_folder());
    set_text_shrinking_font(Label41, t_papku_celikom_2 + name, Label41->width(), folder_label_size);
    set_text_shrinking_font(Label44, t_papku_celikom_2 + name, Label44->width(), folder_label_size);
    CDC_1->setText(t_kopirovat_papku_3 + name);
    SBMOVE_1->setText(t_peremestit_papku_3 + name);

    CDC_1->setEnabled(SB_copy_folder->isEnabled());
    CDC_2->setEnabled(SB_copy_ALL->isEnabled());
    CDC_3->setEnabled(SB_copy_file->isEnabled());
    SBMOVE_1->setEnabled(SB_move_folder->isEnabled());
    SBMOVE_2->setEnabled(SB_move_ALL->isEnabled());
    SBMOVE_3->setEnabled(SB_move_file->isEnabled());
}

void CopyPage::show_copy_source_folder(const QString &path)
{
    QString folder = folder_part_of(clean_path(path));
    if (folder.isEmpty())
        folder = as_folder_text(path);
    if (folder.size() > source_caption_tail)
        folder = t_tri_tochki_probel + folder.right(source_caption_tail);
    LL_path_from->setText(t_kopirovanie_iz_papki + folder);
}

// ---------------------------------------------------------------- handlers of the actions

void CopyPage::SB_copy_folderClick()
{
    copy_folder_to_folder(false, host.files_tab_folder(), host.files_tab_subfolder_count(), target_folder);
}

void CopyPage::SB_move_folderClick()
{
    copy_folder_to_folder(true, host.files_tab_folder(), host.files_tab_subfolder_count(), target_folder);
}

int CopyPage::all_files_kind()
{
    // With several files marked the buttons read "все отмеченные файлы": only those go.
    return host.marked_files().size() > 1 ? 3 : 1;
}

void CopyPage::SB_copy_ALLClick()
{
    copy_files_to_folder(target_folder, false, all_files_kind());
}

void CopyPage::CDC_2Click()
{
    host.mark_all_files();
    copy_files_to_folder(target_folder, false, 1);
}

void CopyPage::SB_move_ALLClick()
{
    copy_files_to_folder(target_folder, true, all_files_kind());
}

void CopyPage::SBMOVE_2Click()
{
    host.mark_all_files();
    copy_files_to_folder(target_folder, true, 1);
}

void CopyPage::SB_copy_fileClick()
{
    copy_files_to_folder(target_folder, false, 2);
}

void CopyPage::SB_move_fileClick()
{
    copy_files_to_folder(target_folder, true, 2);
}

void CopyPage::CDC_3Click()
{
    copy_files_to_folder(target_folder, false, 3);
}

void CopyPage::SBMOVE_3Click()
{
    copy_files_to_folder(target_folder, true, 3);
}
