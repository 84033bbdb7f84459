// The property page of the connect tab: the status, illustration role, secrecy, document mark
// and player of the marked connected files, shown from them and set on all of them at once.

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <utility>
#include <vector>

#include "connect/connecttab/connecttab.h"
#include "connect/connecttab/markedentries.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/rowrecords.h"
#include "storage/filekinds.h"
#include "storage/startupphoto.h"
#include "texts/catalogue_texts.h"

namespace {

// The values one flag has over the marked entries: agreed when every entry is a row with the
// same value.
struct FlagTally
{
    // The last value taken, whether or not it matched the ones before it; it stands for all the
    // entries only once agreed() holds.
    int value = 0;
    int rows = 0;
    bool same = true;

    void take(int v)
    {
        // The first value has nothing to be compared with, so the starting 0 causes no
        // disagreement. After a mismatch same stays false: 0, 1, 1 ends with value 1 and same
        // false.
        if (rows > 0 && v != value)
            same = false;
        value = v;
        ++rows;
    }
    // Rows are compared with the count of all marked entries, so a free file, which is never
    // taken, breaks the agreement: two rows of three marked entries do not agree.
    bool agreed(int marked) const { return rows == marked && same; }
};

// The group's radios by their values; the hidden radio first, then the one of the agreed value.
void show_group(QRadioButton *buffer, const std::vector<std::pair<int, QRadioButton *>> &radios,
                const FlagTally &tally, int marked, bool shown)
{
    for (const auto &[value, radio] : radios)
        radio->setVisible(shown);
    // Radios of one parent exclude each other and a checked one cannot simply be unchecked, so
    // checking the hidden one is what clears the visible choice.
    buffer->setChecked(true);
    if (!tally.agreed(marked))
        return;
    // A value that has no radio in the list leaves the hidden one checked.
    for (const auto &[value, radio] : radios)
        if (value == tally.value)
            radio->setChecked(true);
}

} // namespace

// True only while the editor page and both nested tab controls all stand on the property page;
// ShowProperties uses it to skip work nobody would see.
bool ConnectTab::property_page_shown() const
{
    return state.editor_page == 1 && PageControl3->currentWidget() == TS_dop
        && PageControl1->currentWidget() == TS_status;
}

// Tallies each flag over the marked rows and hands the tallies to show_group, which checks a radio
// only where all entries agree. It writes nothing to the rows; ApplyProperties does that.
void ConnectTab::ShowProperties(bool only_when_shown)
{
    if (only_when_shown && !property_page_shown())
        return;
    if (property_page_shown())
        SetPropertyTexts();
    const std::vector<MarkedEntry> marked = marked_entries_of(host.main_list());
    const int m = int(marked.size());
    // Replacing a file needs exactly one marked entry, and that a row: a free file has no list
    // above 0.
    SB_change_file->setVisible(m == 1 && marked.front().list > 0);
    bool document_shown = m > 0;
    bool secret_shown = m > 0;
    bool status_shown = m > 0;
    bool illustration_shown = m > 0;
    // The click handlers return at once while this is set, so filling in the controls cannot write
    // to the rows. Each way out below has to clear it.
    properties_updating = true;
    if (m == 1) {
        ShowComment();
    } else {
        MemoAddPhoto->clear();
        SB_ADD_FROM_EXIF->setEnabled(false);
        SB_EDIT_COMMENT->setEnabled(false);
    }
    MemoAddPhoto->setEnabled(SB_EDIT_COMMENT->isEnabled());

    // Hidden first on each pass, so that the isHidden test further down tells whether this pass
    // showed the panel.
    Panel_arch_main_photo->hide();
    if (m == 1 && marked.front().list == photo_list && property_page_shown()) {
        const VIC2_ELEMENT *photo = archive_row(photo_list, marked.front().row);
        // The start-up picture shows before any access code is entered: never a secret or a
        // coded photo.
        if (photo && !photo->secret && !photo->coded) {
            SB_set_arch_main_photo->setText(t_ustanovit_osnovnoe_foto_alboma);
            Label10->setText(t_osnovnoe_foto_alboma_budet_otobrazhatsya_pri_zagruzke_programmy);
            SB_view_arch_main_photo->setText(t_pokazat_osnovnoe_foto_alboma);
            SB_del_arch_main_photo->setText(t_udalit_osnovnoe_foto_alboma);
            Panel_arch_main_photo->show();
            PanelViewVideoRegime->hide();
            const bool exists = QFileInfo(startup_photo_file()).isFile();
            SB_view_arch_main_photo->setEnabled(exists);
            SB_del_arch_main_photo->setEnabled(exists);
        }
    }
    // Nothing to tally; the early return must clear the flag too, or later clicks would be
    // ignored.
    if (m == 0) {
        properties_updating = false;
        return;
    }

    FlagTally status;
    FlagTally illustration;
    FlagTally secret;
    FlagTally document;
    int videos = 0;
    int built_in = 0;
    int own_program_only = 0;
    for (const MarkedEntry &entry : marked) {
        const VIC2_ELEMENT *element = archive_row(entry.list, entry.row);
        // A free file is skipped here but still counted in m, so with one among the marks no group
        // agrees and the hidden radios are checked.
        if (entry.list <= 0 || !element)
            continue;
        // One row from another list is enough to hide the group for all: the document mark is
        // offered for photos alone.
        if (entry.list != photo_list)
            document_shown = false;
        if (entry.list == video_list || entry.list == text_list)
            illustration_shown = false;
        status.take(element->status);
        illustration.take(element->illustration_only);
        secret.take(element->secret);
        document.take(element->document_copy);
        if (entry.list == video_list) {
            ++videos;
            if (element->external_player == 0)
                ++built_in;
            if (is_playable_video_row(entry.list, entry.row))
                ++own_program_only;
        }
    }
    show_group(RB_BUF1, {{row_status_ordinary, RB_32_status_STD}, {row_status_optional, RB_32_status_BAD},
                         {row_status_special, RB_32_status_SPEC}},
               status, m, status_shown);
    show_group(RB_BUF2, {{0, RB_32_std}, {1, RB_32_only_illustration}, {2, RB_32_only_illustration_MULTIPAGE}},
               illustration, m, illustration_shown);
    show_group(RB_BUF3, {{0, RB_32_not_secret}, {1, RB_32_is_secret}}, secret, m, secret_shown);
    show_group(RB_BUF4, {{0, RB_32_not_DOC}, {1, RB_32_is_DOC}}, document, m, document_shown);
    GB_status->setVisible(status_shown);
    GB_illustration->setVisible(illustration_shown);
    GB_secret->setVisible(secret_shown);
    GB_doc->setVisible(document_shown);

    // isHidden reports the panel's own hide call; isVisible would also be false whenever a parent
    // is not on the screen.
    PanelViewVideoRegime->setVisible(videos > 0 && Panel_arch_main_photo->isHidden());
    RB_BUF5->setChecked(true);
    // A video only its own program plays offers no choice.
    RB_use_external->setEnabled(own_program_only == 0);
    RB_internal_player->setEnabled(own_program_only == 0);
    // The player is preselected only when all the videos share it. With three videos, one of them
    // built-in, neither test holds and the hidden radio stays checked.
    if (videos > 0 && own_program_only == 0) {
        if (built_in == videos)
            RB_internal_player->setChecked(true);
        else if (built_in == 0)
            RB_use_external->setChecked(true);
    }
    properties_updating = false;
}

// Writes the checked radio of every group to all marked rows, not just the group that was clicked.
// False means nothing was marked or the question was cancelled, and then no row has been touched.
bool ConnectTab::ApplyProperties()
{
    const std::vector<MarkedEntry> marked = marked_entries_of(host.main_list());
    const int n = int(marked.size());
    if (n == 0)
        return false;
    // The question's check box writes through the pointer, so once ticked the question is skipped
    // from then on. One entry is never asked about.
    if (n > 1 && several_rows_question_off == 0
        && !ask_yes_cancel_with_check(t_ustanovit_dlya_vseh_otmechennyh + QString::number(n)
                                          + t_istochnikov_novye_svojstva_fajla,
                                      t_ne_zadavat_v_dalnejshem_etot_vopros, &several_rows_question_off))
        return false;
    for (const MarkedEntry &entry : marked) {
        VIC2_ELEMENT *element = archive_row(entry.list, entry.row);
        if (entry.list <= 0 || !element)
            continue;
        // Disabled player radios leave the rows' players as they are, and so does the hidden
        // radio, since neither test below is then true.
        if (entry.list == video_list && RB_use_external->isEnabled()) {
            if (RB_use_external->isChecked())
                element->external_player = 1;
            else if (RB_internal_player->isChecked())
                element->external_player = 0;
        }
        // A hidden group must not be written: with a photo and a video marked, the photo keeps its
        // own document mark.
        if (!GB_doc->isHidden()) {
            if (RB_32_not_DOC->isChecked())
                element->document_copy = 0;
            else if (RB_32_is_DOC->isChecked())
                element->document_copy = 1;
        }
        // With the hidden radio checked neither branch runs, so rows that differ keep their own
        // values when another group is clicked.
        if (RB_32_not_secret->isChecked())
            element->secret = 0;
        else if (RB_32_is_secret->isChecked())
            element->secret = 1;
        // Value 2, a page of a multipage photo, is never written here; while its radio is checked
        // the rows stay unchanged.
        if (!GB_illustration->isHidden()) {
            if (RB_32_std->isChecked())
                element->illustration_only = 0;
            else if (RB_32_only_illustration->isChecked())
                element->illustration_only = 1;
        }
        if (RB_32_status_STD->isChecked())
            element->status = row_status_ordinary;
        else if (RB_32_status_BAD->isChecked())
            element->status = row_status_optional;
        else if (RB_32_status_SPEC->isChecked())
            element->status = row_status_special;
    }
    return true;
}

// Common handler of the status, illustration, secrecy and document radios; documents is true for
// the last, whose change also has to flag the document links.
void ConnectTab::apply_property_click(bool documents)
{
    if (properties_updating)
        return;
    const bool applied = ApplyProperties();
    // Refreshed also after a cancel: the groups show the rows' values again.
    if (state.marked_count > 1 || !applied)
        ShowProperties(false);
    // After a cancel the archive must not be marked as changed.
    if (!applied)
        return;
    mark_archive_changed();
    if (documents)
        document_links_changed = 1;
    ShowRowStatus();
}

// Writes the player alone, to the marked videos, without the question that ApplyProperties asks
// for several entries.
void ConnectTab::player_radio_click()
{
    if (properties_updating)
        return;
    for (const MarkedEntry &entry : marked_entries_of(host.main_list()))
        if (VIC2_ELEMENT *element = archive_row(entry.list, entry.row); entry.list == video_list && element)
            element->external_player = RB_use_external->isChecked() ? 1 : 0;
    mark_archive_changed();
}
