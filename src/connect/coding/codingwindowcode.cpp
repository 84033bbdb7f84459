// The coding window's opening and closing and its code page: creating the Album's access code,
// entering it, and the setting of what the program allows when it was not entered.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include "connect/coding/accesscodechecks.h"
#include "connect/coding/codedfilenames.h"
#include "connect/coding/codingwindow.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "model/waitwindow.h"
#include "services/screenarea.h"
#include "storage/attachedfileindex.h"
#include "storage/derivedrepair.h"
#include "texts/catalogue_texts.h"

namespace {

// Takes the coding window from opening to closing and switches its code page between three states:
// no code in the archive, a code not yet entered, and a code entered. show_coding_window either
// diverts to the new-code panel or restores the full size and runs form_show, which resets the
// state of one opening and refills the pages. Later steps such as enter_access_code reuse the same
// refresh methods, so a tab's visibility follows from the current state. Opening and closing both
// save the archive's change_count and put it back, because the work in between may count changes
// the user did not make.
constexpr int coding_window_width = 1000;
constexpr int coding_window_height = 640;

// Centred in the work area of the screen the window is on, or opens on.
void centre_on_screen(QWidget *window)
{
    // The window needs its final size before this call, since half its width and height are
    // subtracted from the centre. A 1000 by 640 window in a 1920 by 1080 area starting at 0,0 has
    // the centre 959,539 and lands at 459,219.
    const QRect area = available_work_area(window);
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

} // namespace

// A nonzero access_check_a in the current archive stands for "a code was created"; whether it was
// entered in this run is a separate question, answered by access_code_entered.
bool TFormCPic::code_exists() const
{
    return current_archive().access_check_a != 0;
}

void TFormCPic::show_coding_window(int opening_mode)
{
    if (!code_exists()) {
        show_new_code_panel();
        return;
    }
    PanelNewPassword->hide();
    PageControl3->show();
    // show_new_code_panel fixes the width, which sets both the minimum and the maximum. Both
    // limits have to be lifted before the resize, or the window would stay at the panel's width.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    resize(coding_window_width, coding_window_height);
    centre_on_screen(this);
    // Zero makes count_coded_rows scan the rows again for this opening. This and mode must be set
    // before form_show, which reads both.
    coded_rows_counted = 0;
    new_code_mode = 0;
    mode = opening_mode;
    form_show();
    show();
    raise();
    activateWindow();
}

void TFormCPic::form_show()
{
    RadioButton1->setChecked(current_archive().secret_option == 0);
    RadioButton2->setChecked(current_archive().secret_option != 0);
    if (new_code_mode != 0) {
        update();
        return;
    }
    // Opening the window is no change of the archive: whatever the show counts is undone.
    saved_change_count = current_archive().change_count;
    if (first_show != 0) {
        record.copied_sources.clear();
        TrackBarCompression->setValue(program_settings().coding_compression_level);
        first_show = 0;
    }
    CheckBox6->setText(t_kopirovat_ishodnye_fajly_v_papku + QString::fromLatin1(secret_sources_folder_name)
                       + QLatin1Char(']'));
    // form_close shows its message about the code when this is 0, so an opening starts from 1 and
    // with no pending key left over.
    code_unchanged = 1;
    pending_key.wipe();
    PageControl3->setTabVisible(PageControl3->indexOf(TabSheet6), true);
    PageControl3->setTabVisible(PageControl3->indexOf(TS_Recode), false);
    PageControl3->setCurrentWidget(TabSheet6);

    // The count goes first because refresh_code_page decides on the coded-photos tab by whether
    // coded_rows holds anything.
    count_coded_rows();
    refresh_code_page();

    show_wait(t_formirovanie_spiska_zakodirovannyh_fajlov);
    // With nullptr no button is changed; the setting is written back from the buttons set at the
    // top of this method. That call also counts an archive change, one reason why change_count is
    // restored below.
    update_start_lock_setting(nullptr);
    encode_list->clear();
    record.coded_rows.clear();
    new_coded_list->clear();
    ImageEnView2->clear();
    LabelFNCode->clear();
    selected_coded_row = -1;
    // The record of this opening was emptied after refresh_code_page ran, so the tab of coded
    // photos is decided again here from the rows that remain.
    refresh_coded_page_visibility();
    if (mode == 0 && access_code_entered != 0)
        fill_encode_list_around_main_row();
    refresh_sources_page();
    close_wait();
    SB_interrupt_Encode->hide();
    setWindowTitle(program_title());
    current_archive().change_count = saved_change_count;
    show_encode_entry();
}

// Entered requires three things together: the archive has a code, the entered flag is on and a key
// is set. The encoding tab and the settings panels follow that value, the password panel shows for
// a code not yet entered, and with no code at all just the caption changes to creation.
void TFormCPic::refresh_code_page()
{
    const bool exists = code_exists();
    const bool entered = exists && access_code_entered != 0 && access_code_is_set();
    PageControl3->setTabVisible(PageControl3->indexOf(TabSheet4), entered);
    PageControl3->setTabVisible(PageControl3->indexOf(TabSheet3), entered && coded_photos_exist());
    PanelPassword->setVisible(exists && !entered);
    const QString caption
        = !exists ? t_sozdanie_koda_dostupa : (entered ? t_nastrojka_kodirovaniya : t_vvod_koda_dostupa);
    PageControl3->setTabText(PageControl3->indexOf(TabSheet6), caption);
    SpeedButton8->setEnabled(false);
    Edit3->clear();
    PanelCodeRegime->setVisible(exists && entered);
    PanelRecodeArchive->setVisible(exists && entered);
}

bool TFormCPic::enter_access_code()
{
    const QString typed = Edit3->text();
    Edit3->clear(); // the typed code stays nowhere
    const bool right = enter_access_code_text(typed);
    if (right) {
        refresh_code_page();
        // A count refused earlier because editing was not allowed left coded_rows_counted at 0, so
        // it can still happen here. The visibility refresh must follow it, since refresh_code_page
        // has already judged the tab by the older rows.
        count_coded_rows();
        refresh_coded_page_visibility();
        refresh_sources_page();
        if (mode == 0)
            fill_encode_list_around_main_row();
    } else {
        show_message(t_vveden_oshibochnyj_kod);
        Edit3->clear();
    }
    return right;
}

void TFormCPic::show_new_code_panel()
{
    PageControl3->hide();
    PanelNewPassword->show();
    setFixedWidth(new_code_panel_width);
    adjustSize();
    resize(new_code_panel_width, sizeHint().height());
    centre_on_screen(this);
    Edit_Code_1->clear();
    Edit_Code_2->clear();
    new_code_mode = 1;
    update_new_code_buttons();
    show();
    raise();
    activateWindow();
    Edit_Code_1->setFocus();
}

// The second field opens at three characters in the first, and the button once the second is at
// least as long as the first: with 5 characters above, 4 below keep it disabled and 5 enable it.
// Equality is left to set_new_access_code.
void TFormCPic::update_new_code_buttons()
{
    const bool long_enough = Edit_Code_1->text().size() >= shortest_code;
    Edit_Code_2->setEnabled(long_enough);
    LabelCode2->setEnabled(long_enough);
    SB_SET_NEW_CODE->setEnabled(long_enough && Edit_Code_2->text().size() >= Edit_Code_1->text().size());
}

// A mismatch, a refusal and a success all end by clearing both fields and closing the window, so
// another attempt begins with a new opening.
void TFormCPic::set_new_access_code()
{
    const QString code = Edit_Code_1->text();
    if (Edit_Code_2->text() != code) {
        show_message(t_oshibka_povtornogo_vvoda_koda);
        Edit_Code_2->clear();
    } else if (!ask_yes_no(t_ustanovit_dlya_etogo_alboma_kod_dostupa + code)) {
        Edit_Code_1->clear();
    } else {
        show_message(t_pozhalujsta_sohranite_svoj_kod_dostupa_i_ne_zabudte);
        if (set_new_access_code_text(code)) {
            refresh_code_page();
            count_coded_rows();
        }
    }
    Edit_Code_1->clear();
    Edit_Code_2->clear();
    close();
}

// Passing nullptr stores what the buttons already show. Without a code the setting is forced to 1;
// otherwise RadioButton1 gives 0 and anything else 1.
void TFormCPic::update_start_lock_setting(QRadioButton *clicked)
{
    VIC2_BASE &archive = current_archive();
    if (!code_exists()) {
        RadioButton2->setChecked(true);
        archive.secret_option = 1;
    } else {
        if (clicked)
            clicked->setChecked(true);
        archive.secret_option = RadioButton1->isChecked() ? 0 : 1;
    }
    count_archive_change(0);
}

void TFormCPic::form_close()
{
    dragging = false;
    // Recomputing what is derived from the rows is no change of the archive.
    const int changes = current_archive().change_count;
    refresh_current_archive();
    current_archive().change_count = changes;
    if (code_unchanged == 0)
        show_message(t_kod_dostupa_ne_izmenen);
    pending_key.wipe();
    close_wait();
    encode_list->clear();
    // The window object outlives its closing, so the views are emptied here or decoded pictures
    // would stay in them until the next opening.
    for (ImageView *view : {ImageEnView3, ImageEnView2, IEV_SF})
        view->clear();
    // The folder is named for what it received: plain sources of encoded photos, or the coded
    // files a change or removal of the code replaced.
    int plain_copies = 0;
    int coded_copies = 0;
    // The conditional picks which counter to increment. Two plain files and one coded file give 2
    // and 1, and both messages then appear.
    for (const QString &copy : std::as_const(record.copied_sources))
        ++(is_coded_picture_file(copy) ? coded_copies : plain_copies);
    if (plain_copies > 0)
        show_message(t_ishodnye_fajly_v_nezakodirovannom_vide_peremescheny_v_papku + secret_sources_folder()
                     + t_rekomenduem_skopirovat_ih_ili_udalit);
    if (coded_copies > 0)
        show_message(t_prezhnie_zakodirovannye_fajly_skopirovany_v_papku + secret_sources_folder()
                     + t_rekomenduem_skopirovat_ih_ili_udalit);
    // form_show empties this list at the first showing alone, so without this line the next
    // closing would report the same files again.
    record.copied_sources.clear();
    drop_attached_file_index();
    refresh_derived_data(current_archive());
    // Restored a second time because the refresh of derived data follows the first restoration.
    // The signal comes last, so its receivers find the count already put back.
    current_archive().change_count = changes;
    emit closed();
}
