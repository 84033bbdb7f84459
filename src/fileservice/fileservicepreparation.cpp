// Creating, preparing, showing and closing the file service window.

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>

#include "editing/referencepanel/referencepanel.h"
#include "editing/referencepanel/referencetab.h"
#include "fileservice/connect/connectpage.h"
#include "fileservice/connect/filepropertiespage.h"
#include "fileservice/copypage/copypage.h"
#include "fileservice/fileservicereferencespage.h"
#include "fileservice/fileservicesearchpage.h"
#include "fileservice/fileserviceservicepage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/filestrippanel.h"
#include "fileservice/listspage/listspage.h"
#include "fileservice/listspage/mainscreenlistbuttons.h"
#include "fileservice/servicepages/accesscodepage.h"
#include "fileservice/servicepages/albumsettingspage.h"
#include "fileservice/servicepages/mainphotopage.h"
#include "fileservice/servicepages/rowspage.h"
#include "fileservice/servicepages/smallphotospage.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/viewsetup.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/listbuttons.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "model/textutils.h"
#include "services/drivefolderboxes.h"
#include "services/fonts.h"
#include "services/formplacement.h"
#include "services/formscaling.h"
#include "services/heartbeatstate.h"
#include "services/programstyle.h"
#include "services/screenarea.h"
#include "services/textfit.h"
#include "shell/heartbeat.h"
#include "storage/archivepaths.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

namespace {

// The height of the top bar is worked out from this size, so changing one means checking the
// other; prepare_file_service puts it on the mode buttons.
constexpr int mode_button_font_size = 12;
// The height of the top bar: the mode buttons' two lines of 12 points and their margins.
constexpr int top_bar_height = 60;

// Qt answers with an empty path when it can't determine a standard location. That emptiness is
// kept, so callers can still test for it with isEmpty.
QString folder_or_empty(const QString &path)
{
    return path.isEmpty() ? QString() : as_folder_text(path);
}

// Only the tab disappears: the sheet stays in the page control with its index and its parent, so
// pointers to it and the controls on it remain usable.
void hide_tab(QTabWidget *pages, QWidget *sheet)
{
    pages->setTabVisible(pages->indexOf(sheet), false);
}

void set_tab_caption(QTabWidget *pages, QWidget *sheet, const QString &caption)
{
    pages->setTabText(pages->indexOf(sheet), caption);
}

} // namespace

// ---- Creation

void TForm_SE_files::FormCreate()
{
    // Runs on pages that are already built, since it picks their opening sheets, hides the unused
    // ones and fills in captions. Nothing here depends on an archive; that waits for
    // prepare_file_service.
    FileServiceServicePage *service = service_page;
    service->PageControlService->setCurrentWidget(service->TS_dop);
    rows_page->PageControl2->setCurrentWidget(rows_page->TS_sort);
    hide_tab(references_page->PageControl_REF, references_page->TS_TMP_REF);

    // The sheets' captions (the pages caption their own inner sheets).
    set_tab_caption(service->PageControlService, service->TS_main_photo_video,
                    t_osnovnoe_foto_dlya_video_i_pr);
    set_tab_caption(service->PageControlService, service->TS_serv_copy, t_kopirovanie_fajlov);
    set_tab_caption(service->PageControlService, service->TS_old_service1, t_servis_fajly);
    set_tab_caption(service->PageControlService, service->TabSheet6, t_stroki_vkladka);
    set_tab_caption(service->PageControlService, service->TS_dop, t_dopolnitelno);
    set_tab_caption(service->PageControlServiceFiles, service->TabSheet7, t_malye_foto);
    set_tab_caption(service->PageControlServiceFiles, service->TS_Code, t_rasshifrovka);
    hide_tab(service->PageControlServiceFiles, service->TSS_1);
    hide_tab(service->PageControlServiceFiles, service->TSS_2);
    set_tab_caption(references_page->PageControl_REF, references_page->TS_set_ref, t_ustanovka_ssylok);
    set_tab_caption(references_page->PageControl_REF, references_page->TS_set_var, t_svojstva_fajla);
    set_tab_caption(connect_page->PageControl_ADD, connect_page->TS_setup, t_nastrojki);
    set_tab_caption(connect_page->PageControl_ADD, connect_page->TS_auto_add,
                    t_avtomaticheskaya_ustanovka_ssylok);

    // Fixed captions the pages leave to the window.
    rows_page->SB_SET_REF_IN_SORT->setText(t_ustanovka_ssylok_u_vybrannoj_stroki_spiska);
    small_photos_page->SB_interrupt_SPH->setText(t_otmena_sozdaniya_malyh_foto);
    code_page->show_code_characters(false);

    PP_top->setFixedHeight(top_bar_height);
    resize(default_form_width, default_form_height);
}

// ---- Preparation

void TForm_SE_files::prepare_file_service()
{
    // Worked out at every preparation, as the archive's root folder may have changed since the
    // last one. It has to come before the first-time work below, where choose_first_folder
    // compares normalized folders with this key.
    album_folder_key = normalize_path(as_folder_text(current_archive().root_dir));
    for (QToolButton *button : {SB_List, SB_path, SB_add, SB_ref, SE_service})
        set_control_font_size(button, mode_button_font_size);
    // The first call does the one-time set-up, which places the window itself. Later calls only
    // check the screen, and only while the window is hidden, so an open window isn't moved under
    // the user.
    if (first_preparation) {
        first_preparation = false;
        prepare_file_service_once();
    } else if (!isVisible()) {
        place_on_opening_screen();
    }
}

void TForm_SE_files::place_on_opening_screen()
{
    // Hidden, the window's screen is the one of the window it is opened from; its last place stays
    // where the user left it on that screen.
    const QScreen *opened_from = screen_of(this);
    // The centre of the frame decides which screen the window is on. A centre lying on no screen
    // gives null, which also differs from opened_from, so a window left on a disconnected monitor
    // is placed again. With no opening screen known, it stays put.
    if (opened_from && QGuiApplication::screenAt(frameGeometry().center()) != opened_from)
        place_form(this, 0);
}

void TForm_SE_files::prepare_file_service_once()
{
    place_form(this, 0);
    connect_page->IEV_ADD->set_background(common_background_color);
    connect_page->IEV_ADD->hide();
    code_page->IEVCode->set_background(common_background_color);
    reference_tab->bind_reference_panel();

    // The shell's standard folders.
    desktop_folder = folder_or_empty(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    user_folder = folder_or_empty(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));

    layout_search_page();
    file_strip->create_simple(Panel_FILES_IN_PATH->Panel_IEMV_SE_main, QStringLiteral("B"), 1, 0, 1);
    file_strip->owner_form = this;
    file_strip->set_text_colours(2);
    // Connected here because this method runs once; a repeated connection would call strip_click
    // several times for one click.
    connect(file_strip, &LBIEMV::clicked, this, [this](QObject *, bool) { strip_click(); });

    references_page->window_prepared = true;
    // The history and the current file are emptied first, because choose_first_folder adds to the
    // history and sets list and row only when it settles on a photo or video. List 0 afterwards
    // means that no file was chosen, and the Album's folder is opened instead.
    connection_history.clear();
    state.current_file_list = 0;
    state.current_file_row = 0;
    choose_first_folder();
    if (state.current_file_list != 0)
        show_row_file(state.current_file_list, state.current_file_row, -1);
    else
        go_to_folder(archive_folders().album_folder);
}

// The search page starts in the folder of the last photo connected (else of the last video),
// unless that is the user's photo folder or lies in the library folder: then in the Album.
void TForm_SE_files::choose_first_folder()
{
    // The result isn't returned: it is left in state.current_file_list and state.current_file_row,
    // which the caller reads, and in connection_history. An archive with neither photos nor videos
    // leaves all three as they were.
    const QString album = as_folder_text(current_archive().root_dir);
    const QString pictures
        = folder_or_empty(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    QString candidate = album;
    const int photos = row_count(photo_list);
    if (photos > 0) {
        // Rows count from 0, so with 120 photos the last one connected is row 119.
        candidate = folder_part_of(full_file_path(current_archive(), photo_list, photos - 1));
        state.current_file_list = photo_list;
        state.current_file_row = photos - 1;
        // Both sides are normalized, so differences of spelling that normalize_path evens out
        // don't hide a match. A rejected folder also takes back the list and row set just above;
        // otherwise the caller would still show that photo.
        if (candidate.isEmpty() || normalize_path(candidate) == normalize_path(pictures)
            || inside_library_folder(candidate)) {
            candidate = album;
            state.current_file_list = 0;
            state.current_file_row = 0;
        }
        // After a rejection this remembers the Album's folder. A folder that no longer exists on
        // disk stays out of the history.
        if (QFileInfo(candidate).isDir())
            connection_history.remember(candidate);
    }
    const int videos = row_count(video_list);
    if (videos > 0) {
        const QString folder = folder_part_of(full_file_path(current_archive(), video_list, videos - 1));
        // A video folder equal to the candidate was already dealt with above, and a missing one
        // can't be opened, so both are passed over.
        if (!folder.isEmpty() && normalize_path(folder) != normalize_path(candidate)
            && QFileInfo(folder).isDir()) {
            connection_history.remember(folder);
            // The video takes over only when the photo step ended in the Album's root or in a
            // folder named "___". With the last photo in D:\Trip and the last video in D:\Clips,
            // the photo stays current and D:\Clips only joins the history; with the last photo in
            // the Album's root, the video becomes the current file.
            if (normalize_path(candidate) == album_folder_key
                || last_folder_name(candidate) == QLatin1String("___")) {
                candidate = folder;
                state.current_file_list = video_list;
                state.current_file_row = videos - 1;
            }
        }
    }
}

void TForm_SE_files::apply_small_screen_rules()
{
    // The flag is used up by the first call even on a large screen, so the rules apply once at
    // most and a size the user sets later isn't overridden.
    if (!first_small_screen_fit)
        return;
    first_small_screen_fit = false;
    if (!small_screen)
        return;
    search_page->SB_undo_path->setFixedHeight(25);
    Panel_History_viewResize();
    place_form(this, 4);
}

// ---- Showing

void TForm_SE_files::FormShow()
{
    state.copy_page_shown = false;
    // The old value is kept before the timer is marked busy, and FormClose puts it back. FormShow
    // must therefore run once per opening, which showEvent ensures: a second run would save the 1
    // set here.
    saved_timer_busy = timer_busy;
    timer_busy = 1;
    code_page->PanelSetCOde->hide();
    small_photos_page->SB_interrupt_SPH->hide();
    Heartbeat &beat = heartbeat();
    beat.mosaic_enabled = 0;
    emit main_window_home_on_next_show();
    const int kind = current_album_kind;
    // A kind below 0 or beyond the last button leaves the buttons as they are instead of indexing
    // outside the array.
    if (kind >= 0 && kind < int(settings_page->kind_buttons.size()))
        settings_page->kind_buttons[size_t(kind)]->setChecked(true);

    // Kind 5 hides the title panel and the TS_4 sheet at the end of this method, unless the full
    // editors are shown.
    const bool custom_kind = kind == 5;
    // The flag is only read here; the second first-show block below still needs it and clears it.
    if (first_service_show) {
        for (ImageView *view : {lists_page->IEV_LE, lists_page->IEVtmp})
            view->set_background(common_background_color);
        if (custom_kind)
            settings_page->kind_buttons[5]->setChecked(true);
        lists_page->Label50->setText(t_foto_otobrazhaemoe_pri_zagruzke_programmy);
        small_photos_page->SB_all_small_photo->setText(t_zanovo_perezapisat_vse_malye_foto_alboma);
    }

    // The Album's settings: the main window's list buttons and the start-up photo.
    lists_page->main_screen_buttons->show_main_screen_list_buttons();
    lists_page->show_startup_photo_view();
    lists_page->update_startup_photo_hint();

    emit main_window_repaint();
    set_timer_mode(3);
    list_drives();
    PP_top_PCResize();
    fill_background(this, common_background_color);
    references_page->PageControl_REF->setCurrentWidget(references_page->TS_set_ref);

    // The caption stands in for a missing picture; a button that has its icon gets no text.
    if (lists_page->SBL_PORTFOLIO->icon().isNull())
        lists_page->SBL_PORTFOLIO->setText(t_albom);
    SB_total->setText(t_perehod_k_polnomu_redaktoru);
    connect_page->Label8->setText(t_pri_podklyuchenii_avtomaticheski_ustanavlivat_ssylki_na);
    lists_page->Label32->setText(t_zagolovok_alboma);
    connect_page->PageControl_ADD->setCurrentWidget(connect_page->TS_setup);

    // Secret files may be shown while the window is open, once the access code allows it;
    // closing gives the saved permission back (the code page may have made a confirmed code
    // outlive the window through it).
    service_state.saved_show_secret_files = program_settings().show_secret_files;
    if (access_code_entered != 0)
        program_settings().show_secret_files = 1;
    setup_image_view(connect_page->IEV_ADD);
    window_open = true;
    DLB_find_path->show();
    setWindowTitle(program_title());

    emit main_window_shown(0, 0);
    connect_page->SB_interrupt->hide();

    // Work for the first showing only: the fonts and the scaling start from the present sizes, so
    // repeating it would shrink or scale the controls again at every opening.
    if (first_service_show) {
        first_service_show = false;
        fit_form_to_work_area(this);
        if (!is_96_dpi) {
            for (QWidget *control : {static_cast<QWidget *>(LL_edit_comment),
                                     static_cast<QWidget *>(copy_page->PageControl_COPY),
                                     static_cast<QWidget *>(connect_page->PageControl_ADD),
                                     static_cast<QWidget *>(references_page->SBREF_Create)}) {
                QFont font = control->font();
                // One point smaller but never under 5: 9 becomes 8, while 5 stays 5.
                set_font_point_size(font, std::max(5, font_point_size(font) - 1));
                control->setFont(font);
            }
            set_tab_caption(connect_page->PageControl_ADD, connect_page->TS_auto_add,
                            t_avto_ustanovka_ssylok);
        }
        copy_page->PageControl_COPY->setCurrentWidget(copy_page->TS_copy_files);
        lists_page->list_widget->apply_view_command(view_list_only);
        scale_form(this, 0, 0, false);
        // A current file in the user's photo folder is forgotten.
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        // Both paths take the same folder form and upper case, so letter case and a closing
        // separator don't matter. Only files directly in the photo folder match, not those in its
        // subfolders.
        if (!state.current_file_path.isEmpty() && !pictures.isEmpty()
            && upper_text(folder_part_of(state.current_file_path)) == upper_text(as_folder_text(pictures))) {
            state.current_file_list = 0;
            state.current_file_row = 0;
            state.current_file_path.clear();
        }
        main_photo_page->IEV_mph->set_background(common_background_color);
        service_page->PageControlServiceFiles->setCurrentWidget(service_page->TabSheet7);
        connect_page->clear_auto_ref_list();
    }

    // The reference panel captions its buttons as its host is shown, whether or not the tab is
    // resized on the way: the new-row button reads the panel's own caption at every opening.
    reference_tab->bind_reference_panel();
    reference_tab->reference_panel().ref_panel_set_captions();
    references_page->SBREF_Create->setText(t_menyu_ssylok);
    // Laid out again, since the first run came before the font changes and the scaling of a first
    // showing.
    PP_top_PCResize();
    lists_page->layout_list_buttons();
    // "Дополнительно" shows the Album's name and the names of document copies as they are now.
    settings_page->TS_dopShow();
    if (full_editors_shown)
        settings_page->offer_custom_kind();
    Panel61->setVisible(full_editors_shown || !custom_kind);
    settings_page->PC_DOP->setTabVisible(settings_page->PC_DOP->indexOf(settings_page->TS_4),
                                         full_editors_shown || !custom_kind);
}

void TForm_SE_files::showEvent(QShowEvent *event)
{
    // Qt also sends show events when a minimized window comes back. window_open, set by FormShow
    // and cleared by FormClose, keeps those from repeating the opening work.
    QWidget::showEvent(event);
    if (!window_open)
        FormShow();
}

void TForm_SE_files::TS_serv_copyShow()
{
    // The notice appears once for this window object, and not while the window is still hidden,
    // when the sheet may be selected during preparation.
    if (!copy_notice_shown && isVisible()) {
        copy_notice_shown = true;
        show_message(t_k_albomu_podklyuchayutsya_fajly_foto_video_raspolozhenye_v + t_gde_nahoditsya_programma
                     + t_dlya_podklyucheniya_k_albomu_skopirujte_nuzhnye_fajly + t_v_papku_programmy
                     + t_kopirovanie_luchshe_vsego_provodit_privychnym_vam_sposobom);
    }
    state.copy_page_shown = true;
    layout_go_to_and_delete_buttons();
    // The index is read before the selection is emptied, so the same entry can be selected afresh
    // and strip_click runs for it with the copy page marked as shown.
    const int current = file_strip->current;
    file_strip->select_none();
    file_strip->select_entry(current);
    strip_click();
    // The delete button's caption is cut to its width by the buttons' layout.
    layout_go_to_and_delete_buttons();
}

// ---- Closing

void TForm_SE_files::FormClose()
{
    // Undoes what FormShow changed for the time the window is open: the secret-files permission
    // here, then the mosaic, the timer's busy mark and the main window's state.
    program_settings().show_secret_files = service_state.saved_show_secret_files;
    rows_page->clear_lists();
    drag.stop();
    window_open = false;
    ReferencePanel &panel = reference_tab->reference_panel();
    panel.close_set_reference_window();
    panel.ref_panel_set_split_switch(false);
    heartbeat().mosaic_enabled = 1;
    // Both ends are included, so this relies on the list numbers from sef_connect_list to
    // sef_marked_list being consecutive indexes into file_lists.
    for (int list = sef_connect_list; list <= sef_marked_list; ++list)
        sef_clear(file_lists[size_t(list)]);
    file_strip->clear();
    copy_page->reset_copy_state();
    set_timer_mode(2);
    timer_busy = saved_timer_busy;
    emit main_window_shown(1, 1);
}
