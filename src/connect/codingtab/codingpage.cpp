/*
 * Encodes or decodes the one photo marked in the editor's list, and gathers the list's uncoded
 * photos for another window, which is asked for by a signal. The two single-photo actions take
 * their row from current_photo_row, and UpdateCodingPage sets their buttons from that same row's
 * coded flag. After a successful change the list entry is refreshed, the index of attached files
 * is dropped and host.list_click lets the editor follow. The tab starts hidden, so OfferCodingPage
 * has to be called before the page can be reached.
 */
#include "connect/codingtab/codingpage.h"

#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "connect/coding/codedfilenames.h"
#include "connect/coding/photodecoding.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/pagestate/connectioneditorhost.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "model/secretview.h"
#include "services/toolbuttons.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/holdablepaths.h"
#include "texts/catalogue_texts.h"

namespace {

// The coding panel's width, in pixels at 96 pixels per inch.
constexpr int coding_panel_width = 420;

} // namespace

CodingPage::CodingPage(ConnectionEditorState &state, ConnectionEditorHost &host, FileListTab &files,
                       QTabWidget &pages)
    : QWidget(nullptr)
    , state(state)
    , host(host)
    , files(files)
    , pages(pages)
{
    TabSheet21 = this;
    setObjectName(QStringLiteral("TabSheet21"));
    auto *column = new QVBoxLayout(this);
    PanelCoding = new QWidget(this);
    PanelCoding->setObjectName(QStringLiteral("PanelCoding"));
    column->addWidget(PanelCoding, 0, Qt::AlignHCenter);
    column->addStretch(1);
    auto *panel = new QVBoxLayout(PanelCoding);
    LabelFN_code = new QLabel(PanelCoding);
    LabelFN_code->setObjectName(QStringLiteral("LabelFN_code"));
    LabelFN_code->setWordWrap(true);
    SB_Code = make_tool_button(PanelCoding, QStringLiteral("SB_Code"), QString(), text_button_look);
    SB_DEcode = make_tool_button(PanelCoding, QStringLiteral("SB_DEcode"), QString(), text_button_look);
    SpeedButton30 = make_tool_button(PanelCoding, QStringLiteral("SpeedButton30"), QString(), text_button_look);
    for (QWidget *control : {static_cast<QWidget *>(LabelFN_code), static_cast<QWidget *>(SB_Code),
                             static_cast<QWidget *>(SB_DEcode), static_cast<QWidget *>(SpeedButton30)})
        panel->addWidget(control);
    for (QToolButton *button : {SB_Code, SB_DEcode, SpeedButton30})
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(SB_Code, &QToolButton::clicked, this, [this] { SB_CodeClick(); });
    connect(SB_DEcode, &QToolButton::clicked, this, [this] { SB_DEcodeClick(); });
    connect(SpeedButton30, &QToolButton::clicked, this, [this] { SpeedButton30Click(); });

    pages.addTab(this, QString());
    // Hidden until OfferCodingPage finds the conditions met. The tab was added with an empty
    // title, which SetTexts fills at the end of the constructor.
    pages.setTabVisible(pages.indexOf(this), false);
    // The buttons are brought up to date when the page comes to the front, since the marked entry
    // may have changed while another page was shown.
    connect(&pages, &QTabWidget::currentChanged, this, [this] {
        if (this->pages.currentWidget() == this)
            UpdateCodingPage();
    });
    SetTexts();
}

void CodingPage::SetTexts()
{
    pages.setTabText(pages.indexOf(this), t_kodirovanie);
    SB_Code->setText(t_zakodirovat_fajl);
    SB_DEcode->setText(t_raskodirovat_izobrazhenie_i_zapisat_v_obychnom_formate);
    SpeedButton30->setText(t_perehod_k_redaktoru_kodirovaniya);
}

void CodingPage::LayOutPanels()
{
    PanelCoding->setFixedWidth(coding_panel_width);
}

void CodingPage::OfferCodingPage()
{
    const bool offer = current_archive().access_check_a != 0 && access_code_entered != 0 && access_code_is_set();
    // The first page is brought forward before this tab is hidden, so that the user is not left on
    // a page that is no longer offered.
    if (!offer && pages.currentWidget() == this)
        pages.setCurrentIndex(0);
    pages.setTabVisible(pages.indexOf(this), offer);
    UpdateCodingPage();
}

bool CodingPage::offered() const
{
    return pages.isTabVisible(pages.indexOf(const_cast<CodingPage *>(this)));
}

int CodingPage::current_photo_row() const
{
    const ConnectionEntry &entry = state.current_entry;
    // An entry counts only when it is marked alone, belongs to the photo list and its row still
    // exists. With two photos marked the result is -1, and both coding actions are refused.
    if (state.marked_count != 1 || entry.list != photo_list || !row_exists(photo_list, entry.row))
        return -1;
    return entry.row;
}

void CodingPage::UpdateCodingPage()
{
    SpeedButton30->setEnabled(host.main_list().reference_count() > 0);
    // Both buttons go off and the label is emptied first, so the early return below leaves nothing
    // that belongs to an earlier photo.
    SB_Code->setEnabled(false);
    SB_DEcode->setEnabled(false);
    LabelFN_code->clear();
    const int row = current_photo_row();
    if (row < 0)
        return;
    SB_Code->setEnabled(archive_row(photo_list, row)->coded == 0);
    // With a valid row exactly one of the two buttons is on: coded == 0 allows encoding, any other
    // value decoding.
    SB_DEcode->setEnabled(!SB_Code->isEnabled());
    LabelFN_code->setText(t_fajl + QStringLiteral("   ") + name_part_of(photo_file_path(row)));
}

void CodingPage::select_row_entry(int row)
{
    LBIEMV &list = host.main_list();
    const int index = list.find_item(photo_list, row, 0);
    // A row that has no entry in the list leaves the marks and the selection as they are.
    if (index < 0)
        return;
    list.mark_entry(index, true);
    list.select_entry(index);
}

bool CodingPage::SB_CodeClick()
{
    // The row is tested again although the button is disabled for unsuitable rows: the method is
    // public and can be called without the button.
    const int row = current_photo_row();
    if (row < 0 || archive_row(photo_list, row)->coded != 0)
        return false;
    // Stays false when the question is switched off, so no copy is asked for then. Clearing the
    // check box stores that choice in the editor's options, and the answer given now still holds
    // for this photo.
    bool copy_source = false;
    if (state.options.ask_copy_before_coding) {
        int ask_again = 1;
        copy_source = ask_custom_with_check_dark(t_kopirovat, t_ne_kopirovat,
                                                 t_kopirovat_ishodnyj_nezakodirovannyj_fajl_v_specialnuyu_papku
                                                     + secret_sources_folder(),
                                                 t_zapros_na_kopirovanie, &ask_again);
        state.options.ask_copy_before_coding = ask_again != 0;
    }
    // A refusal here leaves before the encoding starts, with the row and its file untouched.
    if (!confirm_replacing_sources(copy_source, replace_name, replacing_sources_confirmed))
        return false;
    int report_flag = 1;
    const int index = host.main_list().find_item(photo_list, row, 0);
    const bool encoded = encode_source_row(row, replace_name, copy_source, report_flag, record);
    if (encoded) {
        drop_attached_file_index();
        // The path is asked for again after the encoding, because the row may now stand for a file
        // of another name.
        if (index >= 0)
            host.update_list_entry(index, photo_list, photo_file_path(row), row);
    }
    host.list_click();
    return encoded;
}

bool CodingPage::SB_DEcodeClick()
{
    const int row = current_photo_row();
    if (row < 0 || archive_row(photo_list, row)->coded == 0)
        return false;
    // Refused before the picture is read: while secret files are hidden, no plain copy of one is
    // written.
    if (program_settings().show_secret_files == 0) {
        show_message(t_raskodirovat_nelzya_sekretnye_fajly_skryty);
        return false;
    }
    // The picture is read before the copy is written, so a file that cannot be shown ends the
    // action early. The same picture then serves both the copy and the row that takes it.
    ImageView picture;
    if (!show_photo_row_image(row, &picture, fit_none))
        return false;
    const QString old_path = photo_file_path(row);
    QString new_path;
    if (!write_decoded_copy(row, new_path, true, true, &picture, coding_compression_level()))
        return false;
    const bool same_folder = folder_key(folder_part_of(new_path)) == folder_key(folder_part_of(old_path));
    // A plain file whose path the information file cannot hold stays a free file beside the row.
    const bool replace = path_holdable_or_told(new_path)
        && ask_yes_no(t_zamenit_v_albome_kodirovannyj_fajl + name_part_of(old_path)
                      + t_na_raskodirovannyj + name_part_of(new_path));
    LBIEMV &list = host.main_list();
    if (replace) {
        set_decoded_file_of_row(row, new_path, true, &picture);
        const int index = list.find_item(photo_list, row, 0);
        if (index >= 0)
            host.update_list_entry(index, photo_list, new_path, row);
    }
    // The file no row points at any more shows in the list of its folder as a free file.
    if (same_folder) {
        // If the row went from a to b, a is now the free file; if the user declined, the row keeps
        // a and b is free. A file written to another folder gets no entry here.
        const QString free_file = replace ? old_path : new_path;
        files.AddListEntry(name_part_of(free_file), 0, 1, free_file, 0);
    }
    drop_attached_file_index();
    // The marks go first, so that select_row_entry leaves the row marked alone, as
    // current_photo_row demands. The count is taken again because a free file may have been added
    // above.
    list.unmark_all();
    state.entry_count = list.count();
    if (replace)
        select_row_entry(row);
    host.list_click();
    return true;
}

void CodingPage::SpeedButton30Click()
{
    LBIEMV &list = host.main_list();
    LIST_BOX rows;
    for (int i = 0; i < list.count(); ++i) {
        int entry_list = 0;
        int row = -1;
        list.entry_item_at(i, entry_list, row);
        // Entries of other lists give a null element and are passed over, as are photos already
        // coded. Marks play no part: the whole list is gathered.
        const VIC2_ELEMENT *element = entry_list == photo_list ? archive_row(photo_list, row) : nullptr;
        if (element && element->coded == 0)
            rows.add(photo_list, row);
    }
    if (rows.count() == 0) {
        show_message(t_otsutstvuyut_fajly_dlya_kodirovaniya);
        return;
    }
    emit coding_window_requested(rows);
}
