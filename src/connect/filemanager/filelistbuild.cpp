// The main file list's collection: the left folder's files (alone or with its sub-folders) as
// free files or connected rows, kept beside the list, and the filters that choose what the list
// shows of them. Single entries are added, updated and removed in step with the collection.

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/filelistfilters.h"
#include "connect/filemanager/foldertree.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvpassbatch.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "model/textutils.h"
#include "model/waitwindow.h"
#include "services/toolbuttons.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filekinds.h"
#include "storage/folderscan.h"
#include "storage/removablevolumes.h"
#include "texts/catalogue_texts.h"

namespace {

QRadioButton *make_radio(QWidget *parent, const QString &name)
{
    auto *button = new QRadioButton(parent);
    button->setObjectName(name);
    return button;
}

} // namespace

void TFormADD_EImage::make_filter_panel(QVBoxLayout *column)
{
    QWidget *page = TabSheet3;
    auto *modes = new QHBoxLayout;
    const auto choice = [](QWidget *parent, const QString &name) {
        return make_tool_button(parent, name, QString(), choice_button_look);
    };
    SB_ff_folder = choice(page, QStringLiteral("SB_ff_folder"));
    SB_ff_subfolder = choice(page, QStringLiteral("SB_ff_subfolder"));
    SB_ff_folder_tmp = choice(page, QStringLiteral("SB_ff_folder_tmp"));
    SB_ff_folder_tmp->hide();
    SB_ff_folder->setChecked(true);
    modes->addWidget(SB_ff_folder);
    modes->addWidget(SB_ff_subfolder);
    modes->addStretch(1);
    CheckBox10 = new QCheckBox(page);
    CheckBox10->setObjectName(QStringLiteral("CheckBox10"));
    CheckBox8 = new QCheckBox(page);
    CheckBox8->setObjectName(QStringLiteral("CheckBox8"));
    modes->addWidget(CheckBox10);
    modes->addWidget(CheckBox8);
    column->addLayout(modes);

    Panel60 = new QWidget(page);
    Panel60->setObjectName(QStringLiteral("Panel60"));
    auto *filters = new QHBoxLayout(Panel60);
    auto *connection = new QVBoxLayout;
    SB_ff_all = choice(Panel60, QStringLiteral("SB_ff_all"));
    SB_ff_added = choice(Panel60, QStringLiteral("SB_ff_added"));
    SB_ff_not_added = choice(Panel60, QStringLiteral("SB_ff_not_added"));
    SB_ff_all->setChecked(true);
    for (QToolButton *button : {SB_ff_all, SB_ff_added, SB_ff_not_added})
        connection->addWidget(button);
    filters->addLayout(connection);
    // The kinds and the references are two groups of their own.
    const auto radio_group = [this, filters](std::initializer_list<QRadioButton *> buttons) {
        auto *group = new QButtonGroup(Panel60);
        auto *box = new QVBoxLayout;
        for (QRadioButton *button : buttons) {
            group->addButton(button);
            box->addWidget(button);
        }
        filters->addLayout(box);
    };
    RB_all = make_radio(Panel60, QStringLiteral("RB_all"));
    RB_only_photo = make_radio(Panel60, QStringLiteral("RB_only_photo"));
    RB_only_no_photo = make_radio(Panel60, QStringLiteral("RB_only_no_photo"));
    radio_group({RB_all, RB_only_photo, RB_only_no_photo});
    RB_all_files = make_radio(Panel60, QStringLiteral("RB_all_files"));
    RB_files_no_ref = make_radio(Panel60, QStringLiteral("RB_files_no_ref"));
    RB_files_1_ref = make_radio(Panel60, QStringLiteral("RB_files_1_ref"));
    radio_group({RB_all_files, RB_files_no_ref, RB_files_1_ref});
    RB_all->setChecked(true);
    RB_all_files->setChecked(true);
    column->addWidget(Panel60);
    Panel60->hide();

    Panel3 = new QWidget(page);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *search = new QHBoxLayout(Panel3);
    SB_auto = new QToolButton(Panel3);
    SB_auto->setObjectName(QStringLiteral("SB_auto"));
    search->addWidget(SB_auto);
    search->addStretch(1);
    column->addWidget(Panel3);
    Panel3->hide();

    connect(CheckBox10, &QCheckBox::toggled, Panel60, &QWidget::setVisible);
    connect(CheckBox8, &QCheckBox::toggled, Panel3, &QWidget::setVisible);
    connect(SB_ff_folder, &QToolButton::clicked, this, [this] { BuildFileList(0, true); });
    connect(SB_ff_subfolder, &QToolButton::clicked, this, [this] { BuildFileList(1, true); });
    for (QAbstractButton *filter : std::initializer_list<QAbstractButton *>{
             SB_ff_all, SB_ff_added, SB_ff_not_added, RB_all, RB_only_photo, RB_only_no_photo, RB_all_files,
             RB_files_no_ref, RB_files_1_ref})
        connect(filter, &QAbstractButton::clicked, this, [this] {
            if (!filters_held)
                RefilterFileList();
        });
    connect(SB_auto, &QToolButton::clicked, this, [this] { SB_autoClick(); });
}

void TFormADD_EImage::SetFilterTexts()
{
    SB_ff_folder->setText(t_v_vybrannoj_papke);
    SB_ff_subfolder->setText(t_v_vybrannoj_papke + QLatin1Char('\n') + t_i_vo_vseh_vlozhennyh_papkah);
    CheckBox10->setText(t_panel_dopolnit_uslovij);
    CheckBox8->setText(t_panel_poiska);
    SB_ff_all->setText(t_vse_fajly);
    SB_ff_added->setText(t_vse_podklyuchennye_k_albomu);
    SB_ff_not_added->setText(t_vse_nepodklyuchennye_k_albomu);
    RB_all->setText(t_vse_fajly);
    RB_only_photo->setText(t_tolko_izobrazheniya_foto);
    RB_only_no_photo->setText(t_tolko_ne_izobrazheniya);
    RB_all_files->setText(t_vse_fajly);
    RB_files_no_ref->setText(t_fajly_bez_ssylok);
    RB_files_1_ref->setText(t_fajly_s_1_ssylkoj);
    SB_auto->setText(t_poisk_v_spiske_po_shablonu_name_jpg_name);
}

FileListFilters TFormADD_EImage::list_filters() const
{
    FileListFilters filters;
    filters.connection = SB_ff_added->isChecked()       ? ConnectionFilter::connected
                         : SB_ff_not_added->isChecked() ? ConnectionFilter::free
                                                        : ConnectionFilter::all;
    filters.kind = RB_only_photo->isChecked()      ? KindFilter::photos
                   : RB_only_no_photo->isChecked() ? KindFilter::not_photos
                                                   : KindFilter::all;
    filters.references = RB_files_no_ref->isChecked()  ? ReferenceFilter::none
                         : RB_files_1_ref->isChecked() ? ReferenceFilter::one
                                                       : ReferenceFilter::all;
    return filters;
}

int TFormADD_EImage::BuildFileList(int mode, bool force)
{
    const bool changed = mode < 0 || mode != list_mode || force;
    const bool same_mode = mode == list_mode;
    if (changed) {
        list_mode = std::max(mode, 0);
        list_source = 0;
        sef_clear(collected);
        connected_at_build = 0;
        // The controls go back to their defaults without filtering on the way.
        filters_held = true;
        (list_mode == 1 ? SB_ff_subfolder : SB_ff_folder)->setChecked(true);
        RB_all->setChecked(true);
        RB_all_files->setChecked(true);
        SB_ff_all->setChecked(true);
        filters_held = false;

        std::vector<QString> paths;
        CollectFolderFiles(list_mode, paths);
        if (!attached_index_valid)
            build_attached_file_index();
        show_wait(t_sostavlenie_spiska_fajlov);
        sef_reserve(collected, int(paths.size()));
        RemovableVolumes volumes;
        for (const QString &path : paths) {
            if (extension_in_skip_list(path))
                continue;
            sef_add_path(collected, path, volumes);
        }
        sef_count(collected);
        connected_at_build = collected.connected;
        total_at_build = collected.count;
        close_wait();
    }
    ApplyListFilters();
    if (same_mode && mode >= 0 && entry_count == 0)
        show_message(t_takie_fajly_ne_najdeny);
    return entry_count;
}

int TFormADD_EImage::RefilterFileList()
{
    return BuildFileList(list_mode, false);
}

int TFormADD_EImage::ApplyListFilters()
{
    show_wait(t_sostavlenie_spiska_fajlov);
    main_list->clear();
    const FileListFilters filters = list_filters();
    {
        const LBIEMV::FillBatch batch(*main_list);
        main_list->reserve_entries(collected.count);
        for (int i = 0; i < collected.count; ++i)
            if (passes_list_filters(collected, i, filters))
                main_list->add_entry(collected.names[size_t(i)], collected.lists[size_t(i)],
                                     collected.rows[size_t(i)], collected.paths[size_t(i)], 0);
    }
    main_list->select_first();
    entry_count = main_list->count();
    if (list_source != 2)
        list_source = list_mode == 1 && entry_count > 0 ? 1 : 0;
    UpdateFileManagerButtons();
    UpdateConnectTabVisibility(entry_count == 0);
    UpdateFilterButtons();
    UpdateAttachButtons();
    close_wait();
    return entry_count;
}

void TFormADD_EImage::UpdateFilterButtons()
{
    const FilterChoices choices = filter_choices(collected, connected_at_build, total_at_build);
    RB_only_photo->setEnabled(choices.kinds);
    RB_only_no_photo->setEnabled(choices.kinds);
    RB_files_no_ref->setEnabled(choices.references);
    RB_files_1_ref->setEnabled(choices.references);
    SB_ff_all->setEnabled(choices.all);
    SB_ff_added->setEnabled(choices.connected);
    SB_ff_not_added->setEnabled(choices.free);
}

// ---- Single entries

int TFormADD_EImage::AddListEntry(const QString &text, int list, int flag, const QString &path, int row)
{
    main_list->add_entry(text, list, row, path, flag);
    sef_add_file(collected, list, row, list != 0 ? list : std::max(file_kind_of_path(path), 0), path);
    if (list == 0 && collected.names.size() == collected.paths.size())
        collected.names.back() = text;
    sef_count(collected);
    entry_count = main_list->count();
    UpdateFileManagerButtons();
    UpdateFilterButtons();
    UpdateAttachButtons();
    return entry_count;
}

// The collected file an entry of the list stands for: the list may show only part of them, in
// another order.
int TFormADD_EImage::collected_index_of(int list, int row, const QString &path) const
{
    if (list != 0) {
        for (int i = 0; i < collected.count; ++i)
            if (collected.lists[size_t(i)] == list && collected.rows[size_t(i)] == row)
                return i;
        return -1;
    }
    return sef_find_path(collected, path);
}

void TFormADD_EImage::UpdateListEntry(int index, int list, const QString &path, int row)
{
    if (index < 0 || index >= main_list->count())
        return;
    int old_list = 0;
    int old_row = 0;
    QString old_path;
    main_list->entry_at(index, old_list, old_row, old_path);
    QString new_path = path;
    if (list != 0 && new_path.isEmpty())
        new_path = full_file_path(current_archive(), list, row);
    const bool keep_path = new_path == QLatin1String(" ");
    const int i = collected_index_of(old_list, old_row, old_path);
    if (i >= 0) {
        if (!keep_path) {
            collected.paths[size_t(i)] = new_path;
            collected.keys[size_t(i)] = normalize_path(new_path);
        }
        collected.kinds[size_t(i)] = list != 0 ? list : std::max(file_kind_of_path(collected.paths[size_t(i)]), 0);
        collected.lists[size_t(i)] = list;
        collected.rows[size_t(i)] = row;
        collected.names[size_t(i)] = list != 0 ? row_title(list, row) : sef_file_display_name(collected.paths[size_t(i)]);
        sef_count(collected);
    }
    main_list->set_entry(index, list, row, keep_path ? old_path : new_path);
}

void TFormADD_EImage::UpdateListEntryRow(int index, int list, int row)
{
    UpdateListEntry(index, list, QString(), row);
}

int TFormADD_EImage::RemoveListEntry(int index, int list, const QString &path, int row)
{
    // A file named by its row or path leaves the collection also when the filters hide it, so
    // that no other choice of filters brings it back.
    int i = -1;
    if (index < 0) {
        i = collected_index_of(list, row, path);
        index = list != 0 ? main_list->find_item(list, row, 0) : main_list->find_path(path, 0);
    } else if (index < main_list->count()) {
        int entry_list = 0;
        int entry_row = 0;
        QString entry_path;
        main_list->entry_at(index, entry_list, entry_row, entry_path);
        i = collected_index_of(entry_list, entry_row, entry_path);
    }
    if (i >= 0)
        sef_remove_at(collected, i, false);
    if (index >= 0 && index < main_list->count())
        main_list->delete_entry(index);
    entry_count = main_list->count();
    UpdateFileManagerButtons();
    UpdateFilterButtons();
    UpdateAttachButtons();
    return entry_count;
}

int TFormADD_EImage::ListRowsByPathKind(int path_kind, LIST_BOX &set, bool report)
{
    set.clear();
    for (int list = photo_list; list <= other_file_list; ++list)
        for (int row = 0; row < row_count(list); ++row)
            if (const VIC2_ELEMENT *element = archive_row(list, row); element && element->path_kind == path_kind)
                set.add(list, row);
    if (set.count() == 0) {
        if (report)
            show_message(t_takie_fajly_ne_obnaruzheny);
        return 0;
    }
    on_archive_search_result(0, 0, 0, set);
    return set.count();
}
