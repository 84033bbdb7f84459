/*
 * Copies references from one row of the archive to another, chosen on two sides built alike: a
 * list, then a row, then its picture and captions. Filling the page offers the same lists on both
 * sides; from there the list boxes' signals carry each choice into source_list, source_row,
 * target_list and target_row, where -1 stands for none. Those four decide what is enabled and what
 * a press of the add button copies. A press also sets a flag that leave_add_references_page turns
 * into a refresh of the archive, so the page has to be left through that method.
 */
#include "listedit/referencetools/addreferencespage.h"

#include <utility>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "imageviews/imageview.h"
#include "imageviews/smallphotos/smallphotorows.h"
#include "listedit/referencetools/referencecopy.h"
#include "listedit/referencetools/referencewidgets.h"
#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/kinship.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "shell/windows/shellwindows.h"
#include "storage/derivedrepair.h"
#include "texts/catalogue_texts.h"

namespace {

// The last list offered, itself included; the first is first_file_list.
constexpr int last_offered_list = map_list;
constexpr int conflict_question_style = 2;

} // namespace

ListEditorAddReferencesPage::ListEditorAddReferencesPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_Add_References"));
    auto *grid = new QGridLayout(this);
    // Builds one side in two grid columns starting at column, from the heading in row 0 to the
    // second caption in row 5. The widget parameters are references to the page's members, which
    // get their values here. The source side takes columns 0 and 1, the target side 2 and 3.
    const auto side = [this, grid](int column, const char *heading_name, QLabel *&heading, QListWidget *&lists,
                                   const char *lists_name, QLabel *&lists_label, QListWidget *&rows,
                                   const char *rows_name, QLabel *&rows_label, ImageView *&picture,
                                   const char *picture_name, QLabel *&title, const char *title_name,
                                   QLabel *&label, const char *label_name) {
        heading = reference_label(this, heading_name);
        lists_label = reference_label(this, "");
        lists = reference_list_box(this, lists_name);
        rows_label = reference_label(this, "");
        rows = reference_list_box(this, rows_name);
        picture = reference_picture(this, picture_name);
        title = reference_label(this, title_name);
        label = reference_label(this, label_name);
        grid->addWidget(heading, 0, column, 1, 2);
        grid->addWidget(lists_label, 1, column);
        grid->addWidget(rows_label, 1, column + 1);
        grid->addWidget(lists, 2, column);
        grid->addWidget(rows, 2, column + 1);
        grid->addWidget(picture, 3, column, 1, 2);
        grid->addWidget(title, 4, column, 1, 2);
        grid->addWidget(label, 5, column, 1, 2);
    };
    side(0, "LabelSourceHeading", LabelSourceHeading, ListBox7, "ListBox7", source_lists_label, ListBox8,
         "ListBox8", source_rows_label, ImageEnView4, "ImageEnView4", Label104, "Label104", Label107, "Label107");
    side(2, "LabelTargetHeading", LabelTargetHeading, ListBox5, "ListBox5", target_lists_label, ListBox6,
         "ListBox6", target_rows_label, ImageEnView5, "ImageEnView5", Label105, "Label105", Label106, "Label106");
    // Radio buttons under one parent exclude each other, so these two need no button group.
    RadioButton13 = new QRadioButton(this);
    RadioButton13->setObjectName(QStringLiteral("RadioButton13"));
    RadioButton14 = new QRadioButton(this);
    RadioButton14->setObjectName(QStringLiteral("RadioButton14"));
    RadioButton13->setChecked(true);
    CheckBox4 = new QCheckBox(this);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    SB_Add_References = reference_button(this, "SB_Add_References");
    auto *choice = new QVBoxLayout;
    choice->addWidget(RadioButton13);
    choice->addWidget(RadioButton14);
    choice->addWidget(CheckBox4);
    grid->addLayout(choice, 6, 0, 1, 3);
    grid->addWidget(SB_Add_References, 6, 3);
    grid->setRowStretch(2, 2);
    grid->setRowStretch(3, 1);
    // set_captions uses the widgets without testing them, so it can run only after all of them
    // exist.
    set_captions();

    connect(ListBox7, &QListWidget::currentRowChanged, this, [this] { choose_source_list(); });
    connect(ListBox8, &QListWidget::currentRowChanged, this, [this] { choose_source_row(); });
    connect(ListBox5, &QListWidget::currentRowChanged, this, [this] { choose_target_list(); });
    connect(ListBox6, &QListWidget::currentRowChanged, this, [this] { choose_target_row(); });
    connect(SB_Add_References, &QToolButton::clicked, this, [this] { SB_Add_ReferencesClick(); });
    // The same handlers serve both pictures, with source telling the side. List and row are read
    // when the mouse acts, not when the signal is connected, so they are the current choice.
    for (const auto &[picture, source] : {std::pair{ImageEnView4, true}, std::pair{ImageEnView5, false}}) {
        connect(picture, &ImageView::double_clicked, this, [this, source] {
            const int list = source ? source_list : target_list;
            const int row = source ? source_row : target_row;
            if (list > 0 && row >= 0)
                shell_windows().show_small_view_row(list, row);
        });
        connect(picture, &ImageView::mouse_pressed, this, [this, source](Qt::MouseButton button) {
            const int list = source ? source_list : target_list;
            const int row = source ? source_row : target_row;
            if (button == Qt::RightButton && list > 0 && row >= 0)
                shell_windows().show_small_info(list, row);
        });
    }
    update_add_buttons();
}

void ListEditorAddReferencesPage::set_captions()
{
    LabelSourceHeading->setText(t_poisk_stroki_dlya_kopirovaniya_ssylok);
    LabelTargetHeading->setText(t_poisk_stroki_k_kotoroj_budut_dobavleny_ssylki);
    source_lists_label->setText(t_spiski_imeyuschie_stroki);
    target_lists_label->setText(t_spiski_imeyuschie_stroki);
    source_rows_label->setText(t_vybor_stroki);
    target_rows_label->setText(t_stroka_dlya_dobavleniya_ssylok);
    RadioButton13->setText(t_kopirovat_ssylki_tolko_na_foto_video);
    RadioButton14->setText(t_kopirovat_vse_ssylki);
    CheckBox4->setText(t_dlya_lichnostej_kopirovat_rodstvennye_svyazi);
    SB_Add_References->setText(t_dobavit_ssylki);
}

void ListEditorAddReferencesPage::fill_add_references_page(int editor_list)
{
    offered_lists.clear();
    for (int list = first_file_list; list <= last_offered_list; ++list)
        if (list < int(list_enabled.size()) && list_enabled[std::size_t(list)] != 0 && row_count(list) > 0)
            offered_lists.push_back(list);
    for (QListWidget *lists : {ListBox7, ListBox5}) {
        // Silenced so that no choose method runs while the boxes are emptied and refilled.
        const QSignalBlocker quiet(lists);
        lists->clear();
        for (const int list : offered_lists)
            lists->addItem(list_name(list));
    }
    for (QListWidget *rows : {ListBox8, ListBox6}) {
        const QSignalBlocker quiet(rows);
        rows->clear();
    }
    // This has to precede the preselection, whose handlers set source_list and target_list anew.
    source_list = source_row = target_list = target_row = -1;
    for (std::size_t i = 0; i < offered_lists.size(); ++i) {
        if (offered_lists[i] == editor_list) {
            // Signals are live here: these two calls run choose_source_list and
            // choose_target_list, which fill the row boxes. An editor_list that is not offered
            // leaves both sides without a choice.
            ListBox7->setCurrentRow(int(i));
            ListBox5->setCurrentRow(int(i));
        }
    }
    // Without a preselection no handler has run, and the pictures and captions of an earlier visit
    // would remain.
    show_side_row(-1, -1, ImageEnView4, Label104, Label107, t_ssylki_stroki);
    show_side_row(-1, -1, ImageEnView5, Label105, Label106, t_budut_dobavleny_k_stroke);
    update_add_buttons();
}

void ListEditorAddReferencesPage::leave_add_references_page()
{
    // Several presses of the add button lead to one refresh, and a visit without a press to none.
    if (!added)
        return;
    added = false;
    refresh_current_archive();
}

int ListEditorAddReferencesPage::chosen_list(QListWidget *lists) const
{
    const int line = lists->currentRow();
    return line >= 0 && line < int(offered_lists.size()) ? offered_lists[std::size_t(line)] : -1;
}

void ListEditorAddReferencesPage::fill_rows(QListWidget *lists, QListWidget *rows)
{
    // Rows are added in order with none left out, so a line number in this box is the row number.
    // Filtering here would make choose_source_row and choose_target_row pick wrong rows. The box
    // is silenced to keep those two from running during the fill.
    const QSignalBlocker quiet(rows);
    rows->clear();
    const int list = chosen_list(lists);
    for (int row = 0; list > 0 && row < row_count(list); ++row)
        rows->addItem(row_title(list, row));
    rows->setCurrentRow(-1);
}

void ListEditorAddReferencesPage::show_side_row(int list, int row, ImageView *picture, QLabel *title,
                                                QLabel *label, const QString &text)
{
    // Passing -1 for both is how callers empty a side.
    if (list <= 0 || row < 0) {
        picture->clear();
        title->clear();
        label->clear();
        return;
    }
    show_item_small_photo(list, row, picture);
    title->setText(row_title(list, row));
    label->setText(text + row_title(list, row) + QLatin1Char(']'));
}

void ListEditorAddReferencesPage::choose_source_list()
{
    fill_rows(ListBox7, ListBox8);
    source_list = chosen_list(ListBox7);
    // The old number would point to an unrelated row of the new list, so the row has to be chosen
    // again.
    source_row = -1;
    show_side_row(-1, -1, ImageEnView4, Label104, Label107, t_ssylki_stroki);
    update_add_buttons();
}

void ListEditorAddReferencesPage::choose_target_list()
{
    fill_rows(ListBox5, ListBox6);
    target_list = chosen_list(ListBox5);
    target_row = -1;
    show_side_row(-1, -1, ImageEnView5, Label105, Label106, t_budut_dobavleny_k_stroke);
    update_add_buttons();
}

void ListEditorAddReferencesPage::choose_source_row()
{
    source_list = chosen_list(ListBox7);
    // With no current line this is -1, which empties the side and disables the add button.
    source_row = ListBox8->currentRow();
    show_side_row(source_list, source_row, ImageEnView4, Label104, Label107, t_ssylki_stroki);
    update_add_buttons();
}

void ListEditorAddReferencesPage::choose_target_row()
{
    target_list = chosen_list(ListBox5);
    target_row = ListBox6->currentRow();
    show_side_row(target_list, target_row, ImageEnView5, Label105, Label106, t_budut_dobavleny_k_stroke);
    update_add_buttons();
}

void ListEditorAddReferencesPage::update_add_buttons()
{
    const bool both = source_list > 0 && source_row >= 0 && target_list > 0 && target_row >= 0;
    SB_Add_References->setEnabled(both);
    RadioButton13->setEnabled(both);
    RadioButton14->setEnabled(both);
    CheckBox4->setEnabled(false);
    if (!both)
        return;
    // A row cannot be copied onto itself, so the add button goes off and the kinship box stays
    // off.
    if (source_list == target_list && source_row == target_row) {
        SB_Add_References->setEnabled(false);
        return;
    }
    // With 7 references, 3 of them to files, both choices are open. With 3 and 3 the second is
    // closed, as it would bring nothing beyond the first.
    const int to_files = file_reference_count(source_list, source_row);
    RadioButton13->setEnabled(to_files > 0);
    RadioButton14->setEnabled(all_reference_count(source_list, source_row) > to_files);
    // The target may still be something other than a person here; SB_Add_ReferencesClick tests
    // that before it copies kinship.
    CheckBox4->setEnabled(source_list == person_list && row_reference_count(source_list, source_row, person_list) > 0);
}

// Gives the target person the source's relation to every other person where the two differ, so
// both rows must be persons. count grows by one for each call of set_person_relation that returns
// 1. The result is false as soon as one relation stood in the way, even if the user agreed to
// replace it.
bool ListEditorAddReferencesPage::copy_kinship(int &count)
{
    VIC2_BASE &archive = current_archive();
    bool conflict = false;
    bool declined = false;
    const int persons = row_count(person_list);
    for (int i = 0; i < persons; ++i) {
        // Neither person gets a relation to itself.
        if (i == source_row || i == target_row)
            continue;
        int source_kind = 0;
        int target_kind = 0;
        int second = 0;
        // The kinds alone are compared; second takes the cell's other value and is not read.
        decode_relation_cell(archive.relations, source_row, i, source_kind, second);
        decode_relation_cell(archive.relations, target_row, i, target_kind, second);
        if (source_kind == target_kind)
            continue;
        // Kind 0 at the target leaves room for the source's kind without a question. If the source
        // has 4 and the target 0, then 4 is set at once; with 4 and 2 the user is asked; with 4
        // and 4 the test above has already moved on.
        if (target_kind != 0) {
            conflict = true;
            // One refusal holds for the rest of the run: later conflicts are skipped unasked,
            // while persons to whom the target has no relation are still handled.
            if (declined)
                continue;
            const QString question = t_problema_ustanovki_rodstvennoj_svyazi + row_title(person_list, target_row)
                + QLatin1Char('\n') + row_title(person_list, i);
            if (!ask_custom(conflict_question_style, t_prodolzhit, t_he_korrektirovat_oshibochnye_svyazi, question)) {
                declined = true;
                continue;
            }
        }
        if (set_person_relation(target_row, i, source_kind) == 1)
            ++count;
    }
    return !conflict;
}

void ListEditorAddReferencesPage::SB_Add_ReferencesClick()
{
    added = true;
    if (source_list <= 0 || source_row < 0 || target_list <= 0 || target_row < 0)
        return;
    // The first radio button limits the copy to references to files. copy_kinship adds to this
    // same count, so the zero test below covers both steps.
    int count = copy_row_references(source_list, source_row, target_list, target_row, RadioButton13->isChecked());
    bool conflict = false;
    if (source_list == person_list && target_list == person_list && CheckBox4->isChecked())
        conflict = !copy_kinship(count);
    // Both messages can follow one press, when a conflict was refused and nothing else was copied.
    if (conflict)
        show_message(t_byli_problemy_pri_ustanovke_rodstvennyh_svyazej);
    if (count == 0)
        show_message(t_dopolnitelnye_ssylki_ne_obnaruzheny);
    // The source stays chosen, so another target can be picked for it. With the box silenced
    // choose_target_row does not run, and the steps below clear the target and disable the add
    // button in its place.
    const QSignalBlocker quiet(ListBox6);
    ListBox6->setCurrentRow(-1);
    target_row = -1;
    show_side_row(-1, -1, ImageEnView5, Label105, Label106, t_budut_dobavleny_k_stroke);
    update_add_buttons();
}
