// The group page of the connect tab: one date, one reference set, a text added to or cut from
// the titles, or the EXIF information, for every marked connected file; and the mark commands'
// count.

#include <QLabel>
#include <QLineEdit>
#include <QHash>
#include <QSet>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>

#include <initializer_list>
#include <vector>

#include "connect/connecttab/connecttab.h"
#include "connect/connecttab/markedentries.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "editing/pickers/rowpickers.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/archiveoperations.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/rowrecords.h"
#include "model/rowreferences.h"
#include "model/textutils.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// A title with the first occurrence of a text cut out, letters compared in upper case; the
// blanks around it stay.
QString title_without_text(const QString &title, const QString &text)
{
    const int at = upper_text(title).indexOf(upper_text(text));
    if (at < 0 || text.isEmpty())
        return title;
    return title.left(at) + title.mid(at + text.size());
}

quint64 row_key(int list, int row)
{
    return (quint64(quint32(list)) << 32) | quint32(row);
}

// Every reference of the marked rows to a subject row (lists outside 1 to 5) that the set does
// not hold, removed on both sides as set_mutual_reference removes them; those the set holds stay
// where they are, so that a subject keeps its main photo. Links among the file lists (a video's
// main photo, a multipage photo's pages, a photo's sound) are no references the set ever shows,
// so they stay too. Each subject row's list is gone through once for all the marked rows: it may
// hold every one of them.
void remove_subject_references(const std::vector<MarkedEntry> &marked, const LIST_BOX &set)
{
    VIC2_BASE &archive = current_archive();
    QHash<quint64, QSet<quint64>> dropped; // subject row -> the marked rows that let it go
    for (const MarkedEntry &entry : marked) {
        VIC2_ELEMENT *element = archive_row(entry.list, entry.row);
        if (entry.list <= 0 || !element)
            continue;
        for (int target = 0; target < int(archive.lists.size()); ++target) {
            VIC2_REFERENCE *references = is_file_list(target) ? nullptr : element->references.find(target);
            if (!references)
                continue;
            std::erase_if(references->ids, [&](int referenced) {
                if (set.find(target, referenced) >= 0)
                    return false;
                dropped[row_key(target, referenced)].insert(row_key(entry.list, entry.row));
                ++archive.change_count;
                return true;
            });
            references->count();
        }
    }
    for (auto subject = dropped.cbegin(); subject != dropped.cend(); ++subject) {
        const int list = int(subject.key() >> 32);
        VIC2_ELEMENT *element = archive_row(list, int(quint32(subject.key())));
        if (!element)
            continue;
        const QSet<quint64> &rows = subject.value();
        for (int file_list = first_file_list; file_list <= last_file_list; ++file_list) {
            if (VIC2_REFERENCE *references = element->references.find(file_list)) {
                std::erase_if(references->ids, [&](int id) { return rows.contains(row_key(file_list, id)); });
                references->count();
            }
        }
        // A subject whose main photo went shows its first other photo, or its list's placeholder.
        if (element->main_photo >= 0 && rows.contains(row_key(photo_list, element->main_photo))) {
            const int others = element->reference_count(photo_list);
            element->main_photo = others > 0 ? element->reference_at(photo_list, 0) : -list;
        }
        if (element->document_copy != 0)
            document_links_changed = 1;
    }
}

// A reference known to be absent both ways made mutual as set_mutual_reference makes it, without
// looking it up in the set row's list, which over many marked rows grows long.
void add_known_absent_reference(VIC2_BASE &archive, int list, int row, int list2, int row2)
{
    archive.add_reference(list, row, list2, row2);
    if (!archive.is_illustration_only(list2, row2))
        archive.add_reference(list2, row2, list, row);
    ++archive.change_count;
    if (const VIC2_ELEMENT *target = archive_row(list2, row2); target && target->document_copy != 0)
        document_links_changed = 1;
}

// The rows of the file lists that each row of the set refers to: over many marked rows the back
// references are looked up here instead of in the set rows' long lists.
std::vector<QSet<quint64>> back_references_of(const LIST_BOX &set)
{
    std::vector<QSet<quint64>> backs(size_t(set.count()));
    for (int i = 0; i < set.count(); ++i) {
        VIC2_ELEMENT *element = archive_row(set.list_at(i), set.item_at(i));
        if (!element)
            continue;
        for (int list = first_file_list; list <= last_file_list; ++list)
            for (int k = 0; k < element->reference_count(list); ++k)
                backs[size_t(i)].insert(row_key(list, element->reference_at(list, k)));
    }
    return backs;
}

} // namespace

void ConnectTab::GroupEditMarkedRows(int operation)
{
    LBIEMV &entries = host.main_list();
    std::vector<MarkedEntry> marked = marked_entries_of(entries);
    if (marked.size() < 2 && int(marked.size()) < entries.count() && state.options.offer_mark_all) {
        int offer = 1;
        if (ask_custom_with_check_light(t_otmetit_vse, t_otmena, t_otmetit_vse_stroki, t_predlagat_otmetit_vse_fajly,
                                        &offer)) {
            entries.mark_all();
            marked = marked_entries_of(entries);
        }
        state.options.offer_mark_all = offer != 0;
    }
    if (marked.empty())
        return;
    QString set_text;
    if (operation >= 1 && operation <= 3) {
        if (group_reference_set.count() == 0)
            return;
        set_text = row_title(group_reference_set.list_at(0), group_reference_set.item_at(0));
        if (group_reference_set.count() > 1)
            set_text += QStringLiteral(", ...");
    }
    QString text;
    switch (operation) {
    case 0:
        text = t_ustanovit_odinakovuyu_datu + date_display_text(group_date);
        break;
    case 1:
        text = t_ustanovit_odinakovye_ssylki_na + set_text;
        break;
    case 2:
        text = t_dobavit_odinakovye_ssylki_na + set_text;
        break;
    case 3:
        text = t_udalit_ssylki_na + set_text;
        break;
    case 5:
        text = t_dobavit_tekst_v_nazvanii_2 + Edit1->text();
        break;
    case 6:
        text = t_udalit_tekst_iz_nazvaniya + Edit1->text();
        break;
    case 7:
        text = t_dobavit_v_kommentarij_exif_informaciyu;
        break;
    default:
        return;
    }
    const int n = int(marked.size());
    const int k = marked_row_count(marked);
    if (k == 0) {
        show_message(t_sredi_otmechennyh_fajlov_net_podklyuchennyh_k_albomu);
        return;
    }
    const QString count = k == n ? QString::number(n) : QString::number(k) + t_iz_2 + QString::number(n) + t_otmechennyh_2;
    if (!ask_yes_no(t_dlya_vseh_podklyuchennyh_k_albomu_fajlov + count + QStringLiteral("]\n") + text))
        return;

    VIC2_BASE &archive = current_archive();
    const QString field = Edit1->text();
    int problems = 0;
    bool titles_changed = false;
    if (operation == 1)
        remove_subject_references(marked, group_reference_set);
    std::vector<QSet<quint64>> backs;
    if (operation >= 1 && operation <= 3)
        backs = back_references_of(group_reference_set);
    for (const MarkedEntry &entry : marked) {
        VIC2_ELEMENT *element = archive_row(entry.list, entry.row);
        if (entry.list <= 0 || !element)
            continue;
        switch (operation) {
        case 0:
            element->first_date = group_date;
            break;
        case 1:
        case 2:
        case 3:
            for (int i = 0; i < group_reference_set.count(); ++i) {
                const int list = group_reference_set.list_at(i);
                const int row = group_reference_set.item_at(i);
                const bool forward = archive_row(entry.list, entry.row)->find_reference(list, row) >= 0;
                const bool back = backs[size_t(i)].contains(row_key(entry.list, entry.row));
                const bool on = operation != 3;
                // A reference already as asked both ways needs no change.
                if (forward == on && back == on)
                    continue;
                if (on && !forward && !back)
                    add_known_absent_reference(archive, entry.list, entry.row, list, row);
                else
                    archive.set_mutual_reference(entry.list, entry.row, list, row, on);
                if (on)
                    backs[size_t(i)].insert(row_key(entry.list, entry.row));
                else
                    backs[size_t(i)].remove(row_key(entry.list, entry.row));
            }
            break;
        case 5:
            element->title = field + QLatin1Char(' ') + element->title;
            break;
        case 6:
            element->title = title_without_text(element->title, field);
            break;
        case 7:
            entries.unmark_all();
            entries.select_entry(entry.index);
            RefreshCurrentEntry();
            if (!(SB_ADD_FROM_EXIF->isEnabled() && AddExifToComment()))
                ++problems;
            break;
        default:
            break;
        }
        if (operation == 5 || operation == 6) {
            // The entry's line follows its title; the file stays where it is.
            entries.set_entry(entry.index, entry.list, entry.row, QStringLiteral(" "));
            titles_changed = true;
        }
    }
    if (titles_changed)
        host.refresh_row_titles();
    if (operation == 7 && problems > 0)
        show_message(t_pri_dobavlenii_kommentariya_iz_exif
                     + (problems < n ? t_dlya_3 + QString::number(problems) + t_fajlov_6
                                     : t_dlya_vseh_fajlov)
                     + t_voznikli_problemy);
    ClearCurrentEntryView();
    entries.unmark_all();
    mark_archive_changed();
    // The marks are gone: the count and "Отключить от Альбома" follow.
    ShowMarkedCount();
    UpdateRemoveButton();
}

void ConnectTab::ShowGroupPage()
{
    PanelGroup->setVisible(host.main_list().marked_count() > 0);
    SpeedButton24->setText(t_data_19 + date_display_text(group_date));
    SpeedButton43->setEnabled(!Edit1->text().isEmpty());
    SpeedButton44->setEnabled(!Edit1->text().isEmpty());
    ShowReferenceSet();
}

void ConnectTab::ShowReferenceSet()
{
    ListBox1->clear();
    for (int i = 0; i < group_reference_set.count(); ++i)
        ListBox1->addItem(row_title(group_reference_set.list_at(i), group_reference_set.item_at(i)));
    const bool any = group_reference_set.count() > 0;
    for (QWidget *control : std::initializer_list<QWidget *>{SpeedButton38, SpeedButton41, SpeedButton42, ListBox1})
        control->setEnabled(any);
}

void ConnectTab::SpeedButton24Click()
{
    if (list_edit_windows().edit_date(group_date, true, 0, t_ustanovit_odnu_obschuyu_datu))
        SpeedButton24->setText(t_data_19 + date_display_text(group_date));
}

void ConnectTab::SpeedButton28Click()
{
    // The rows of the subject lists, as the reference panel offers them; several may be chosen.
    collect_reference_rows();
    LIST_BOX picked;
    if (!pick_one_row(t_nabor_ssylok, collected_reference_rows, true, picker_list_and_thumbnails, false, picked))
        return;
    group_reference_set = picked;
    ShowReferenceSet();
}

void ConnectTab::MarkByKind(bool photos)
{
    host.mark_entries(photos ? 4 : 5);
}

void ConnectTab::ShowMarkedCount()
{
    LBIEMV &entries = host.main_list();
    state.marked_count = entries.marked_count();
    Label_N_selected->setText(t_otmecheno + QString::number(state.marked_count));
    // The widget's current entry as it stands: asking for its index would mark it.
    if (entries.count() == 0 || entries.current < 0 || state.marked_count > 1)
        Panel26->raise();
    host.update_copy_panel();
}

void ConnectTab::UpdateRemoveButton()
{
    LBIEMV &entries = host.main_list();
    // Without marks the current entry counts; its marks are left as they are.
    std::vector<MarkedEntry> marked = marked_entries_of(entries);
    if (marked.empty() && entries.current >= 0) {
        MarkedEntry current;
        entries.entry_at(entries.current, current.list, current.row, current.path);
        marked.push_back(current);
    }
    SB_Remove->setVisible(marked_row_count(marked) > 0);
}
