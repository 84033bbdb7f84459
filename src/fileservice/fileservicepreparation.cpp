// Creating, preparing, showing and closing the file service window.

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>

#include "fileservice/fileserviceconnectpage.h"
#include "fileservice/fileservicecopypage.h"
#include "fileservice/fileservicelistspage.h"
#include "fileservice/fileservicereferencespage.h"
#include "fileservice/fileservicesearchpage.h"
#include "fileservice/fileserviceservicepage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/filestrippanel.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/viewsetup.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/currentarchive.h"
#include "model/listbuttons.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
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
#include "storage/programfolders.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int mode_button_font_size = 12;
constexpr int album_kind_choice_height = 43;
// The height of the top bar: the mode buttons' two lines of 12 points and their margins.
constexpr int top_bar_height = 60;

QString folder_or_empty(const QString &path)
{
    return path.isEmpty() ? QString() : as_folder_text(path);
}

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
    FileServiceServicePage *service = service_page;
    service->PageControlService->setCurrentWidget(service->TS_dop);
    service->PageControl2->setCurrentWidget(service->TS_sort);
    hide_tab(references_page->PageControl_REF, references_page->TS_TMP_REF);

    // The sheets' captions.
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
    set_tab_caption(service->PageControl2, service->TS_sort, t_sortirovka);
    set_tab_caption(service->PageControl2, service->TabSheet8, t_peremeschenie_strok);
    hide_tab(service->PageControl2, service->TS_dop_ref);
    hide_tab(service->PageControl2, service->TS_FOLDERS);
    set_tab_caption(service->PC_DOP, service->TS_stat, t_statistika);
    set_tab_caption(service->PC_DOP, service->TS_4, t_zagolovok_vkladka);
    set_tab_caption(service->PC_DOP, service->TS_TEST, t_proverka_vkladka);
    set_tab_caption(references_page->PageControl_REF, references_page->TS_set_ref, t_ustanovka_ssylok);
    set_tab_caption(references_page->PageControl_REF, references_page->TS_set_var, t_svojstva_fajla);
    set_tab_caption(connect_page->PageControl_ADD, connect_page->TS_setup, t_nastrojki);
    set_tab_caption(connect_page->PageControl_ADD, connect_page->TS_auto_add,
                    t_avtomaticheskaya_ustanovka_ssylok);
    FileServiceCopyPage *copy = copy_page;
    set_tab_caption(copy->PageControl_COPY, copy->TS_copy_files, t_kopirovanie_vkladka);
    set_tab_caption(copy->PageControl_COPY, copy->TS_move_files, t_peremeschenie_vkladka);
    set_tab_caption(copy->PageControl_COPY, copy->TS_files_in_path, t_fajly_v_papke_dlya_kopirovaniya);
    set_tab_caption(copy->PageControl_COPY, copy->TabSheet5, t_nastrojki);

    // The album kinds of the title page.
    for (int kind = 0; kind < 6; ++kind) {
        QRadioButton *choice = service->album_kind_choices[size_t(kind)];
        choice->setText(album_kind_title(kind));
        choice->setFixedHeight(album_kind_choice_height);
        choice->setProperty("tag", kind);
    }
    service->album_kind_choices[5]->hide();

    // Fixed captions.
    lists_page->Label31->setText(t_spiski_na_knopkah_osnovnoj_ekran);
    service->Label24->setText(t_znacheniya_po_umolchaniyu);
    service->Label34->setText(t_kod_dlya_rasshifrovki_sekretnyh_izobrazhenij);
    service->LL_view_code->setText(t_pokazyvat_simvoly_koda);
    copy->Label39->setText(t_kopirovat_v_papku_2);
    copy->Label47->setText(t_peremestit_v_papku_2);
    copy->Label41->setText(t_papku_celikom_i_vlozhennye_papki);
    copy->Label44->setText(t_papku_celikom_i_vlozhennye_papki);
    copy->Label42->setText(t_vse_fajly_v_papke);
    copy->Label46->setText(t_vse_fajly_v_papke);
    copy->Label43->setText(t_otmechennye_fajly_skobki);
    copy->Label45->setText(t_otmechennye_fajly_skobki);
    service->Label26->setText(t_kommentarij_k_albomu);
    service->SB_SET_REF_IN_SORT->setText(t_ustanovka_ssylok_u_vybrannoj_stroki_spiska);
    service->SB_interrupt_SPH->setText(t_otmena_sozdaniya_malyh_foto);
    service->Panel76->hide();

    // The main-screen list-button lines of lists below 7 are not offered.
    for (int i = 0; i < 6; ++i)
        lists_page->PP_new_list[size_t(i)]->setVisible(list_button_table[size_t(i)] >= 7);

    PP_top->setFixedHeight(top_bar_height);
    resize(default_form_width, default_form_height);
}

// ---- Preparation

void TForm_SE_files::prepare_file_service()
{
    album_folder_key = normalize_path(as_folder_text(current_archive().root_dir));
    for (QToolButton *button : {SB_List, SB_path, SB_add, SB_ref, SE_service})
        set_control_font_size(button, mode_button_font_size);
    if (first_preparation) {
        first_preparation = false;
        prepare_file_service_once();
    }
}

void TForm_SE_files::prepare_file_service_once()
{
    place_form(this, 0);
    Panel_File_Parameters->setMinimumHeight(Panel_File_Parameters->sizeHint().height());
    IEV_ADD->set_background(common_background_color);
    IEV_ADD->hide();
    service_page->IEVCode->set_background(common_background_color);

    // The shell's standard folders.
    desktop_folder = folder_or_empty(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    user_folder = folder_or_empty(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));

    layout_search_page();
    file_strip->create_simple(Panel_FILES_IN_PATH->Panel_IEMV_SE_main, QStringLiteral("B"), 1, 0, 1);
    file_strip->owner_form = this;
    copy_target_strip->create_simple(copy_page->Panel_LBIEMV_copy_to, QStringLiteral("C"), 1, 0, 1);
    copy_target_strip->owner_form = this;
    file_strip->set_text_colours(2);
    connect(file_strip, &LBIEMV::clicked, this, [this](QObject *, bool) { strip_click(); });

    connection_history.clear();
    current_file_list = 0;
    current_file_row = 0;
    choose_first_folder();
    if (current_file_list != 0)
        show_row_file(current_file_list, current_file_row, -1);
    else
        go_to_folder(album_folder);
}

// The search page starts in the folder of the last photo connected (else of the last video),
// unless that is the user's photo folder or lies in the library folder: then in the Album.
void TForm_SE_files::choose_first_folder()
{
    const QString album = as_folder_text(current_archive().root_dir);
    const QString pictures
        = folder_or_empty(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    QString candidate = album;
    const int photos = row_count(photo_list);
    if (photos > 0) {
        candidate = folder_part_of(full_file_path(current_archive(), photo_list, photos - 1));
        current_file_list = photo_list;
        current_file_row = photos - 1;
        if (candidate.isEmpty() || normalize_path(candidate) == normalize_path(pictures)
            || inside_library_folder(candidate)) {
            candidate = album;
            current_file_list = 0;
            current_file_row = 0;
        }
        if (QFileInfo(candidate).isDir())
            connection_history.remember(candidate);
    }
    const int videos = row_count(video_list);
    if (videos > 0) {
        const QString folder = folder_part_of(full_file_path(current_archive(), video_list, videos - 1));
        if (!folder.isEmpty() && normalize_path(folder) != normalize_path(candidate)
            && QFileInfo(folder).isDir()) {
            connection_history.remember(folder);
            if (normalize_path(candidate) == album_folder_key
                || last_folder_name(candidate) == QLatin1String("___")) {
                candidate = folder;
                current_file_list = video_list;
                current_file_row = videos - 1;
            }
        }
    }
}

void TForm_SE_files::apply_small_screen_rules()
{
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
    copy_page_shown = false;
    saved_timer_busy = timer_busy;
    timer_busy = 1;
    FileServiceServicePage *service = service_page;
    service->PanelSetCOde->hide();
    service->SB_interrupt_SPH->hide();
    service->EditBaseName1->setText(current_archive().name);
    Heartbeat &beat = heartbeat();
    beat.mosaic_enabled = 0;
    emit main_window_home_on_next_show();
    album_kind = current_album_kind;
    if (album_kind >= 0 && album_kind < 6)
        service->album_kind_choices[size_t(album_kind)]->setChecked(true);

    if (first_service_show) {
        for (ImageView *view : {lists_page->IEV_LE, lists_page->IEVtmp, lists_page->IEVtmp_HR})
            view->set_background(common_background_color);
        service->SB_goto_ADD->hide();
        lists_page->SB_goto_LEserv->hide();
        lists_page->Label50->setText(t_foto_otobrazhaemoe_pri_zagruzke_programmy);
        service->SB_all_small_photo->setText(t_zanovo_perezapisat_vse_malye_foto_alboma);
    }
    const bool custom_kind = album_kind == 5;
    service->PC_DOP->setTabVisible(service->PC_DOP->indexOf(service->TS_4), !custom_kind);
    service->Panel61->setVisible(!custom_kind);
    if (custom_kind)
        service->album_kind_choices[5]->setChecked(true);

    lists_page->IEVtmp->setToolTip(lists_page->SBL_set_main_photo->isEnabled() && row_count(photo_list) > 0
                                       ? t_dvojnoj_schelchok_dlya_vybora_foto_otobrazhaemogo_pri_zagruzke
                                       : t_otsutstvuyut_podklyuchennye_foto);

    emit main_window_repaint();
    set_timer_mode(3);
    list_drives();
    PP_top_PCResize();
    fill_background(this, common_background_color);
    references_page->PageControl_REF->setCurrentWidget(references_page->TS_set_ref);

    lists_page->SBL_PORTFOLIO->setText(t_albom);
    SB_total->setText(t_perehod_k_polnomu_redaktoru);
    connect_page->Label8->setText(t_pri_podklyuchenii_avtomaticheski_ustanavlivat_ssylki_na);
    service->Label32->setText(t_zagolovok_alboma);
    connect_page->PageControl_ADD->setCurrentWidget(connect_page->TS_setup);

    saved_secret_files = program_settings().show_secret_files;
    program_settings().show_secret_files = 1;
    setup_image_view(IEV_ADD);
    window_open = true;
    DLB_find_path->show();
    setWindowTitle(program_title());

    emit main_window_shown(0, 0);
    connect_page->SB_interrupt->hide();

    if (first_service_show) {
        first_service_show = false;
        fit_form_to_work_area(this);
        if (!is_96_dpi) {
            for (QWidget *control : {static_cast<QWidget *>(LL_edit_comment),
                                     static_cast<QWidget *>(copy_page->PageControl_COPY),
                                     static_cast<QWidget *>(connect_page->PageControl_ADD),
                                     static_cast<QWidget *>(references_page->SBREF_Create)}) {
                QFont font = control->font();
                set_font_point_size(font, std::max(5, font_point_size(font) - 1));
                control->setFont(font);
            }
            set_tab_caption(connect_page->PageControl_ADD, connect_page->TS_auto_add,
                            t_avto_ustanovka_ssylok);
        }
        copy_page->PageControl_COPY->setCurrentWidget(copy_page->TS_copy_files);
        if (!lists_strip->is_created()) {
            lists_strip->create_simple(lists_page->Panel_IEV_List, QStringLiteral("A"), 1, 0, 0);
            lists_strip->owner_form = this;
        }
        lists_strip->apply_view_command(view_list_only);
        scale_form(this, 0, 0, false);
        // A current file in the user's photo folder is forgotten.
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (!current_file_path.isEmpty() && !pictures.isEmpty()
            && upper_text(folder_part_of(current_file_path)) == upper_text(as_folder_text(pictures))) {
            current_file_list = 0;
            current_file_row = 0;
            current_file_path.clear();
        }
        service->PageControlServiceFiles->setCurrentWidget(service->TabSheet7);
    }

    references_page->SB_create_line->setText(t_sozdat_stroku_v_spiske_2);
    references_page->SBREF_Create->setText(t_menyu_ssylok);
    PP_top_PCResize();
    layout_list_buttons();
    service->EditDOC_NAME_M->setText(t_raboty_dokumenty);
    service->EditDOC_NAME->setText(t_kopiya_dokumenta);
    service->CB_Doc->setText(t_kopiya_dokumenta);
}

void TForm_SE_files::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!window_open)
        FormShow();
}

void TForm_SE_files::TS_serv_copyShow()
{
    if (!copy_notice_shown && isVisible()) {
        copy_notice_shown = true;
        show_message(t_k_albomu_podklyuchayutsya_fajly_foto_video_raspolozhenye_v + t_gde_nahoditsya_programma
                     + t_dlya_podklyucheniya_k_albomu_skopirujte_nuzhnye_fajly + t_v_papku_programmy
                     + t_kopirovanie_luchshe_vsego_provodit_privychnym_vam_sposobom);
    }
    copy_page_shown = true;
    layout_go_to_and_delete_buttons();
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
    program_settings().show_secret_files = saved_secret_files;
    drag.stop();
    window_open = false;
    heartbeat().mosaic_enabled = 1;
    for (int list = sef_connect_list; list <= sef_marked_list; ++list)
        sef_clear(file_lists[size_t(list)]);
    file_strip->clear();
    set_timer_mode(2);
    timer_busy = saved_timer_busy;
    emit main_window_shown(1, 1);
}
