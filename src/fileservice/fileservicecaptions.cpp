// The captions and hints the file service window takes from the text catalogue whenever it is
// opened.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "fileservice/connect/connectpage.h"
#include "fileservice/copypage/copypage.h"
#include "fileservice/fileservicesearchpage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/filestrippanel.h"
#include "fileservice/listspage/listspage.h"
#include "editing/referencepanel/referencetab.h"
#include "fileservice/servicepages/albumsettingspage.h"
#include "model/albumkind.h"
#include "model/programsettings.h"
#include "services/textfit.h"
#include "texts/catalogue_texts.h"

namespace {

// The text broken into two lines at the blank nearest its middle.
QString broken_at_middle(const QString &text)
{
    // For "ab cd ef" the middle is 4 and the blanks stand at 2 and 5; 5 is nearer, which gives "ab
    // cd" over "ef".
    const int middle = int(text.size()) / 2;
    int best = -1;
    // The strict comparison keeps the earlier of two equally near blanks: in "ab c d", with middle
    // 3, the blank at 2 wins over the one at 4.
    for (int i = 0; i < int(text.size()); ++i)
        if (text[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
            best = i;
    // An empty text or a single word has no blank and stays on one line.
    if (best < 0)
        return text;
    QString broken = text;
    // The blank itself becomes the line break, so the second line does not start with a blank.
    broken[best] = QLatin1Char('\n');
    return broken;
}

// A hint that shows only while the program's hints are on.
void set_optional_hint(QWidget *control, const QString &hint)
{
    // With hints off the empty text also wipes a hint set earlier. The setting is read at the
    // moment of the call, so switching it takes effect only when the captions are set again.
    control->setToolTip(program_settings().show_hints ? hint : QString());
}

} // namespace

// Fills the window page by page, going through the pointers to its pages and panels without a
// check, so all of them must have been created before the call. Button and label texts are set in
// any case, while tooltips go through set_optional_hint and depend on the program's setting.
void TForm_SE_files::set_file_service_captions()
{
    setWindowTitle(program_title());
    // The position in this list is the mode number used as an index further down, so the order
    // must stay in step with the file_service_ constants. The list is assigned as a whole, so a
    // repeated call does not lengthen it.
    long_captions = {t_spiski_dlya_ssylok,
                     t_poisk_fajlov_i_papok_2,
                     t_podklyuchenie_fajlov_k_albomu,
                     t_ustanovka_ssylok_dlya_podklyuchennyh_fajlov,
                     t_kopirovanie_fajlov_i_papok,
                     t_dopolnitelnye_funkcii};
    Label20->setText(t_poisk_fajla_v_papke_alboma);

    ConnectPage *connect = connect_page;
    connect->CB_small_photo->setText(t_sozdavat_malye_foto_pri_podklyuchenii);
    connect->SB_interrupt->setText(t_prekratit_podklyuchenie_fajlov_k_albomu_2);
    connect->Label13->setText(t_pri_podklyuchenii_avtomaticheski_sozdavat_malye_foto_dlya_uskorennogo);
    // The label's present width is passed on, but never less than 200: a width of 120 becomes 200,
    // one of 340 stays. A label not yet laid out therefore still gets a usable width.
    fit_label_text(connect->Label8, t_pri_podklyuchenii_avtomaticheski_ustanavlivat_ssylki_na,
                   std::max(connect->Label8->width(), 200), 12, false);

    FileStripPanel *strip = Panel_FILES_IN_PATH;
    // These four buttons get only a hint here, so with hints off this method gives them no
    // explaining text at all.
    set_optional_hint(strip->SBF_selct_in_arch, t_otmetit_vse_podklyuchennye_k_albomu_fajly);
    set_optional_hint(strip->SBF_select_NOT_in_arch, t_otmetit_vse_nepodklyuchennye_k_albomu_fajly);
    set_optional_hint(strip->SBF_select_all, t_otmetit_vse_stroki_2);
    set_optional_hint(strip->SBF_deselect, t_snyat_vydelenie);
    strip->SB_files_in_path->setText(t_fajly_v_vybrannoj_papke);
    strip->SB_files_in_sub_path->setText(t_fajly_v_papke_i_vo_vseh_vlozhennyh_papkah);
    strip->SB_files_in_path_SETUP->setText(t_vid);

    AlbumSettingsPage *settings = settings_page;
    settings->SB_auto_copy->setText(t_najti_fajly_raspolozhennye_za_predelami_papki_alboma_skopirovat);
    settings->SB_find_files_from_arch->setText(
        t_proverit_nalichie_fajlov_podklyuchennyh_k_albomu_udalit_ssylki);
    settings->Label_auto_copy->setText(t_zhelatelno_chtoby_fajly_foto_video_nahodilis_vnutri_papki);
    settings->SB_sph->setText(t_proverit_nalichie_malyh_foto_zapisat_vse_otsutstvuyuschie_dopolnitelnye);
    // The catalogue holds this message in five pieces, joined with nothing between them; any blank
    // needed at a joint must be part of the pieces themselves.
    settings->LabelMessSPH->setText(
        t_pri_podklyuchenii_fotografij_k_albomu_zhelatelno_sformirovat_malye
        + t_izobrazheniya_dlya_predvaritelnogo_prosmotra_no_sozdanie_takih_izobrazhenij
        + t_t_k_kazhdaya_fotografiya_dolzhna_byt_zagruzhena_i
        + t_malye_foto_formiruyutsya_avtomaticheski_pri_prosmotre_alboma_no
        + t_zapisat_srazu_vse_nuzhnye_dopolnitelnye_fajly);
    settings->LabelMessFindFiles->setText(t_esli_sluchajno_s_pomoschyu_drugih_programm_udaleny_ili
                                          + t_podklyuchennye_k_albomu_to_zhelatelno_udalit_ssylki_na);
    // The same catalogue text as the last entry of long_captions, so a change to it shows in both
    // places.
    SE_service->setText(t_dopolnitelnye_funkcii);

    CopyPage *copy = copy_page;
    copy->SB_copy_file->setText(t_kopirovat_otmechennye_fajly);
    copy->SB_copy_ALL->setText(t_kopirovat_vse_fajly);
    // Despite its name the box stands for the question asked before a folder is copied or moved:
    // copy_folder_to_folder ticks it while no_folder_question is 0. It does not choose between
    // copying and moving there.
    copy->CB_move->setText(t_zapros);
    copy->SB_FOLDER_Archive_COPY->setText(t_perejti_v_papku_alboma);
    copy->SB_create_folder->setText(t_sozdat_novuyu_papku_2);
    copy->SB_find_file_folder->setText(t_poisk_papki_s_fajlom);

    // Needs long_captions filled above. Only these four modes have their button labelled by the
    // loop; the other captions are just kept in the list.
    for (int mode : {file_service_search, file_service_connect, file_service_references, file_service_lists})
        mode_buttons[size_t(mode)]->setText(long_captions[size_t(mode)]);

    FileServiceSearchPage *search = search_page;
    search->SB_PC->setText(t_poisk_fajla_na_kompyutere);
    set_optional_hint(search->SB_PC, t_poisk_fajla_foto_video_na_kompyutere);
    search->SB_all_disk->setText(t_vse_diski);
    search->SB_go_to_add->setText(t_perejti_na_stranicu_podklyucheniya);
    // The break is worked out from the text, so the catalogue entry needs no line break of its own
    // and may change in length.
    search->SB_FOLDER_Archive->setText(broken_at_middle(t_papka_alboma));
    set_optional_hint(search->SB_FOLDER_Archive, t_perehod_k_papke_v_kotoroj_ustanovlen_albom);
    search->SB_FOLDER_Desctop->setText(t_rabochij_stol_2);
    search->SB_user->setText(t_polzovatel);
    search->SB_FOLDER_My_Photo->setText(t_moi_foto);
    set_optional_hint(search->SB_FOLDER_My_Photo, t_specialnye_papki_moi_dokumenty_moi_kartinki);
    search->SB_file_HISTORY_view->setText(t_istoriya_prosmotra);
    set_optional_hint(search->SB_file_HISTORY_view, t_spisok_papok_prosmotrennyh_v_etom_redaktore);
    search->SB_file_HISTORY_last_added->setText(t_poslednie_kopirovaniya_podklyucheniya);
    set_optional_hint(search->SB_file_HISTORY_last_added,
                      t_spisok_papok_s_fajlami_kotorye_byli_podklyucheny_k);
    search->SB_find_in_archive->setText(t_poisk_fajla_v_albome_2);

    ListsPage *lists = lists_page;
    lists->SBL_0->setText(t_vse_spiski_2);
    // This button sits on the reference tab, not on the lists page, but shares the caption of
    // SBL_0, so both are set together.
    reference_tab->SB_other_ref->setText(t_vse_spiski_2);
    lists->SBL_set_main_photo->setText(t_vybrat_osnovnoe_foto_2);
    lists->SBL_cut_main_photo->setText(t_vyrezat_osnovnoe_foto);
    lists->SB_goto_photo->setText(t_perejti_k_foto);
    lists->SB_set_line_ref->setText(t_ustanovka_ssylok);
    lists->LabelListName->setText(t_nazvanie_spiska);
}
