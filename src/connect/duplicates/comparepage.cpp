/*
 * Searches the current archive for photos that agree in the ticked criteria and lets the user look
 * through the groups and take a photo out. A search fills found, whose groups are indexed by photo
 * row, and the left list gets the first row of each group with two members or more. Control then
 * runs from FindDuplicates to ShowCompareGroup, which fills the right list, and on to
 * ShowCompareMember, which sets the labels and buttons. Deletion has to keep found, the lists and
 * the archive in step, because row numbers tie them together.
 */
#include "connect/duplicates/comparepage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>

#include "archive/archiverows.h"
#include "archive/filejournal.h"
#include "connect/filemanager/foundrows.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "model/textutils.h"
#include "model/rowdates.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "shell/windows/shellwindows.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filedeletion.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {

// Hands back the same pointer with its own type, so a control can be created, named and stored in
// one expression.
template<class W> W *compare_control(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel *compare_label(QWidget *parent, const char *name)
{
    auto *label = compare_control(new QLabel(parent), name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Whole kilobytes, rounded down: 2047 bytes give 1 and 1023 bytes give 0, the same as a missing
// file.
qint64 file_kb_of(const QString &path)
{
    const QFileInfo file(path);
    return file.isFile() ? file.size() / 1024 : 0;
}

int row_reference_total(int list, int row)
{
    VIC2_ELEMENT *element = archive_row(list, row);
    return element ? element->total_reference_count() : 0;
}

} // namespace

// state and host are kept as references, so both must outlive the page. The controls come before
// the texts, because SetComparePageTexts writes through their pointers; the two lists are left to
// make_lists.
ComparePage::ComparePage(ConnectionEditorState &state, ConnectionEditorHost &host, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , host(host)
{
    setObjectName(QStringLiteral("TabSheet23"));
    make_controls();
    SetComparePageTexts();
}

void ComparePage::make_controls()
{
    auto *halves = new QHBoxLayout(this);
    halves->setContentsMargins(2, 2, 2, 2);

    Panel69 = compare_control(new QFrame(this), "Panel69");
    auto *left = new QVBoxLayout(Panel69);
    left->setContentsMargins(0, 0, 0, 0);
    Label42 = compare_label(Panel69, "Label42");
    left->addWidget(Label42);
    CB_name = compare_control(new QCheckBox(Panel69), "CB_name");
    CB_size = compare_control(new QCheckBox(Panel69), "CB_size");
    CB_ref = compare_control(new QCheckBox(Panel69), "CB_ref");
    CB_date = compare_control(new QCheckBox(Panel69), "CB_date");
    CB_time = compare_control(new QCheckBox(Panel69), "CB_time");
    // One criterion is ticked from the start, so a search is possible at once.
    CB_name->setChecked(true);
    for (QCheckBox *box : {CB_name, CB_size, CB_ref, CB_date, CB_time}) {
        left->addWidget(box);
        // clicked comes only from the user's own clicks, not from setChecked; showEvent therefore
        // brings the button up to date as well.
        connect(box, &QCheckBox::clicked, this, [this] { UpdateFindButton(); });
    }
    SB_Find_compare = compare_control(new QToolButton(Panel69), "SB_Find_compare");
    SB_Find_compare->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SB_Find_compare->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    left->addWidget(SB_Find_compare);
    Label45 = compare_label(Panel69, "Label45");
    left->addWidget(Label45);
    PanelCOMPARE_FILES = compare_control(new QFrame(Panel69), "PanelCOMPARE_FILES");
    left->addWidget(PanelCOMPARE_FILES, 1);
    halves->addWidget(Panel69);

    Panel71 = compare_control(new QFrame(this), "Panel71");
    auto *right = new QVBoxLayout(Panel71);
    right->setContentsMargins(0, 0, 0, 0);
    Label_CMP_1 = compare_label(Panel71, "Label_CMP_1");
    Label_CMP_2 = compare_label(Panel71, "Label_CMP_2");
    PanelCOMPARE_FILES_List = compare_control(new QFrame(Panel71), "PanelCOMPARE_FILES_List");
    Label_CMP_3 = compare_label(Panel71, "Label_CMP_3");
    Label_CMP_4 = compare_label(Panel71, "Label_CMP_4");
    LabelFSIZE = compare_label(Panel71, "LabelFSIZE");
    LabelCompareREF = compare_label(Panel71, "LabelCompareREF");
    right->addWidget(Label_CMP_1);
    right->addWidget(Label_CMP_2);
    right->addWidget(PanelCOMPARE_FILES_List, 1);
    for (QLabel *label : {Label_CMP_3, Label_CMP_4, LabelFSIZE, LabelCompareREF})
        right->addWidget(label);
    Panel66 = compare_control(new QFrame(Panel71), "Panel66");
    auto *buttons = new QHBoxLayout(Panel66);
    buttons->setContentsMargins(0, 0, 0, 0);
    SpeedButton26 = compare_control(new QToolButton(Panel66), "SpeedButton26");
    SpeedButton29 = compare_control(new QToolButton(Panel66), "SpeedButton29");
    SpeedButton3 = compare_control(new QToolButton(Panel66), "SpeedButton3");
    SpeedButton3->setText(QStringLiteral("i"));
    for (QToolButton *button : {SpeedButton26, SpeedButton29, SpeedButton3}) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // They stay disabled until ShowCompareMember finds a chosen member.
        button->setEnabled(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    right->addWidget(Panel66);
    halves->addWidget(Panel71, 1);

    connect(SB_Find_compare, &QToolButton::clicked, this, [this] { FindDuplicates(); });
    connect(SpeedButton26, &QToolButton::clicked, this, [this] {
        int list = 0;
        int row = -1;
        // The buttons exist from the constructor on but the lists only from make_lists, hence the
        // test for null before the list is asked.
        if (members_widget && members_widget->current_item(list, row) >= 0 && list > 0)
            this->host.go_to_row_file(list, row);
    });
    connect(SpeedButton29, &QToolButton::clicked, this, [this] { DeleteCompareMember(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] {
        int list = 0;
        int row = -1;
        if (members_widget && members_widget->current_item(list, row) >= 0 && list > 0)
            shell_windows().show_small_info(list, row);
    });
}

// May be called any number of times. Both lists are made together, so testing one pointer is
// enough.
void ComparePage::make_lists()
{
    if (groups_widget)
        return;
    groups_widget = new LBIEMV;
    groups_widget->create_simple(PanelCOMPARE_FILES, QStringLiteral("W"), 1, 0, 0);
    members_widget = new LBIEMV;
    members_widget->create_simple(PanelCOMPARE_FILES_List, QStringLiteral("U"), 1, 0, 0);
    connect(groups_widget, &LBIEMV::clicked, this, [this] { ShowCompareGroup(); });
    connect(members_widget, &LBIEMV::clicked, this, [this] { ShowCompareMember(); });
}

// Sets only the fixed captions. Labels that carry results, such as Label45 and the reference
// counts, keep their text until the next search or choice.
void ComparePage::SetComparePageTexts()
{
    Label42->setText(t_poisk_v_albome_fajlov);
    CB_name->setText(t_s_odinakovym_imenem_fajla);
    CB_size->setText(t_odnogo_razmera);
    CB_ref->setText(t_s_odinakovym_naborom_ssylok);
    CB_date->setText(t_po_tochnoj_date);
    CB_time->setText(t_po_tochnomu_vremeni);
    SB_Find_compare->setText(t_poisk_sovpadenij);
    SpeedButton26->setText(t_perejti_k_fajlu_2);
    SpeedButton29->setText(t_udalit_fajl);
}

// Relies on make_controls having installed a QHBoxLayout as the page's layout; with another layout
// type the cast would be wrong.
void ComparePage::LayOutPanels()
{
    // The criteria and the groups take 344/992 of the page, the members and their labels the rest.
    auto *halves = static_cast<QHBoxLayout *>(layout());
    halves->setStretchFactor(Panel69, 344);
    halves->setStretchFactor(Panel71, 992 - 344);
}

void ComparePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Taken before make_lists, which sets the pointer. Only the show that creates the lists resets
    // the panel, so results survive hiding the page and coming back.
    const bool first = groups_widget == nullptr;
    make_lists();
    if (first)
        ResetComparePanel();
    UpdateFindButton();
    LayOutPanels();
}

void ComparePage::UpdateFindButton()
{
    SB_Find_compare->setEnabled(criteria().any());
}

DuplicateCriteria ComparePage::criteria() const
{
    DuplicateCriteria chosen;
    chosen.name = CB_name->isChecked();
    chosen.size = CB_size->isChecked();
    chosen.references = CB_ref->isChecked();
    chosen.date = CB_date->isChecked();
    chosen.time = CB_time->isChecked();
    return chosen;
}

void ComparePage::ResetComparePanel()
{
    make_lists();
    groups_widget->clear();
    members_widget->clear();
    // Emptied together with the lists: its groups are indexed by row and belong to one search
    // only.
    found = {};
    for (QLabel *label :
         {Label45, Label_CMP_1, Label_CMP_2, Label_CMP_3, Label_CMP_4, LabelFSIZE, LabelCompareREF})
        label->clear();
    // With no group to choose, this takes the empty path through ShowCompareGroup and
    // ShowCompareMember, which resets the group fields and disables the member buttons.
    ShowCompareGroup();
}

void ComparePage::FindDuplicates()
{
    const DuplicateCriteria chosen = criteria();
    if (!chosen.any())
        return;
    // Clears the old results first, so a search that finds nothing leaves an empty page and not
    // the previous groups.
    ResetComparePanel();
    show_wait(t_poisk_odinakovyh_fajlov);
    found = find_duplicate_photos(chosen);
    LIST_BOX starts;
    // groups has an entry for every photo row, mostly meaningful only at a group's first row;
    // group_starts picks those with more than one member.
    for (const int row : found.group_starts())
        starts.add(photo_list, row);
    // The wait window is closed before a message can ask for the user's attention.
    close_wait();
    // Files whose size could not be read matched nothing; they are named once.
    if (!found.unreadable.isEmpty())
        show_message(unreadable_sizes_text(found.unreadable));
    if (starts.count() == 0) {
        show_message(t_sovpadeniya_ne_obnaruzheny);
        return;
    }
    groups_widget->fill_from_list_box(starts, 0);
    groups_widget->select_first();
    groups_widget->apply_view_command(view_list_and_pictures);
    members_widget->apply_view_command(view_list_and_pictures);
    ShowCompareGroup();
    // The number counts the matches beyond each group's first row: groups of 3 and 2 photos give 2
    // + 1 = 3.
    Label45->setText(t_najdennye_sovpadeniya + QStringLiteral("   (") + QString::number(found.found)
                     + QLatin1Char(')'));
}

void ComparePage::ShowCompareGroup()
{
    members_widget->clear();
    groups_widget->set_caption(QString());
    Label_CMP_1->clear();
    Label_CMP_2->clear();
    // Back to "no group" before the choice is read, so ShowCompareMember can't compare a member
    // with a group that is no longer shown.
    group_list = 0;
    group_row = -1;
    group_kb = 0;
    group_references = 0;
    int list = 0;
    int row = -1;
    // The row serves as an index into found.groups, so it must be a photo row within the range of
    // the last search.
    if (groups_widget->current_item(list, row) >= 0 && list == photo_list && row >= 0
        && size_t(row) < found.groups.size()) {
        const QString path = row_file_path(list, row);
        groups_widget->set_caption(name_part_of(path));
        Label_CMP_1->setText(path_display_text(path));
        group_list = list;
        group_row = row;
        group_kb = file_kb_of(path);
        group_references = row_reference_total(list, row);
        Label_CMP_2->setText(t_chislo_ssylok + QString::number(group_references));
        // The group includes its own first row, so that photo is listed among the members too.
        for (const int member : found.groups[size_t(row)])
            members_widget->add_item(photo_list, member);
        members_widget->apply_view_command(view_list_and_pictures);
        members_widget->select_first();
    }
    // Runs without a group as well, to clear the member's labels and disable its buttons.
    ShowCompareMember();
}

void ComparePage::ShowCompareMember()
{
    for (QLabel *label : {Label_CMP_3, Label_CMP_4, LabelFSIZE, LabelCompareREF})
        label->clear();
    int list = 0;
    int row = -1;
    const bool chosen = members_widget->current_item(list, row) >= 0 && list > 0 && archive_row(list, row);
    if (chosen) {
        VIC2_ELEMENT &element = *archive_row(list, row);
        const QString path = row_file_path(list, row);
        QString size_text = QLatin1Char('[') + row_date_text(list, row, true) + QStringLiteral("]       ");
        // A negative time means that none is known; 0 is a real time and gets its brackets.
        if (element.first_date.time_seconds >= 0)
            size_text += QLatin1Char('[') + row_named_date_text(list, row, 0, 1, 0)
                         + QStringLiteral("]       ");
        LabelFSIZE->setText(size_text + QString::number(file_kb_of(path)) + QStringLiteral(" Kb"));
        members_widget->set_caption(name_part_of(path));
        Label_CMP_3->setText(path_display_text(path));
        const int references = element.total_reference_count();
        Label_CMP_4->setText(t_chislo_ssylok + QString::number(references));
        // The totals must be equal and the one set included in the other. Inclusion alone is not
        // enough: with 3 references in the group's row and 4 in the member, the label says they
        // differ.
        const bool agree = group_row >= 0 && references == group_references
                           && references_included_in(group_list, group_row, list, row);
        LabelCompareREF->setText(agree ? t_ssylki_sovpadayut : t_ssylki_ne_sovpadayut);
    } else {
        members_widget->set_caption(QString());
    }
    for (QToolButton *button : {SpeedButton26, SpeedButton29, SpeedButton3})
        button->setEnabled(chosen);
}

bool ComparePage::file_used_elsewhere(const QString &path)
{
    // Asked where the file lies: a row stored through a link to its folder keeps it too.
    int list = 0;
    int row = 0;
    return find_attached_file(path, any_file_kind, list, row, false) != 0;
}

// Takes the chosen photo out of the archive and then, if no other row uses its file, offers to
// delete the file too. Declining the second question still leaves the row removed.
void ComparePage::DeleteCompareMember()
{
    int list = 0;
    int row = -1;
    if (members_widget->current_item(list, row) < 0 || list != photo_list || !archive_row(list, row))
        return;
    const QString text = t_otklyuchit_fajl + row_title(list, row) + QLatin1Char('\n');
    if (state.options.ask_before_detach) {
        int ask = 1;
        const bool agreed = ask_custom_with_check_dark(t_otklyuchit_ot_alboma, t_otmena, text,
                                                       t_preduprezhdat_ob_otklyuchenii_ot_alboma, &ask);
        // The tick is stored before the answer is looked at, so it holds even when the user
        // cancels.
        state.options.ask_before_detach = ask != 0;
        if (!agreed)
            return;
    }
    // The path must be read now: after delete_row this row number no longer stands for the photo.
    const QString path = row_file_path(list, row);
    {
        const CursorWait wait;
        // Removes the row's own entry and lowers the higher numbers: with row 5 deleted, a group
        // {3, 5, 8} becomes {3, 7}.
        drop_deleted_row(found.groups, row);
    }
    groups_widget->on_item_deleted(list, row, 1);
    members_widget->on_item_deleted(list, row, 1);
    host.main_list().on_item_deleted(list, row, 1);
    // Counted after the main list has dropped the row, so the new total is stored.
    state.entry_count = host.main_list().count();
    forget_deleted_row(state, list, row);
    delete_row(current_archive(), list, row);

    // A file another row still shows stays: only this row leaves the archive. A file that goes is
    // journalled first, and the information file is written without its row once it went, so
    // that no end of the program leaves a row at nothing.
    const QString question = t_udalit_fajl + t_vopros_i_dve_stroki + name_part_of(path);
    // The order matters. The search for other users comes after delete_row, or the photo's own row
    // would count; the question is put only if none is found, and the journal is written only
    // after consent. If journalling fails, the file stays.
    const bool file_goes = !file_used_elsewhere(path) && ask_custom(3, t_unichtozhit_fajl, t_otmena, question)
        && journal_file_deletions(QStringList{path});
    if (file_goes) {
        const bool deleted = delete_file_with_companion(path);
        if (!deleted)
            show_message(t_ne_mogu_udalit_fajl + path);
        // Reached after a failed deletion too, and told which way it went.
        save_and_end_file_journal(deleted);
    }
    if (group_list == list && group_row > row)
        --group_row;
    host.list_target_folder();
    // Reads the chosen group afresh, so its members, reference count and labels fit the shifted
    // row numbers.
    ShowCompareGroup();
}
