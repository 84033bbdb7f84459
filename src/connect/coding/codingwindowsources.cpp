// The coding window's page of the sources folder: the plain copies of encoded photos are
// listed, destroyed (to the trash) or moved elsewhere.

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

#include "archive/rowsfollowingmove.h"
#include "connect/coding/codedfilenames.h"
#include "connect/coding/codingwindow.h"
#include "connect/coding/sourcesfolder.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/pictureloading.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/secretview.h"
#include "model/textutils.h"
#include "model/userinterface.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "services/filenamecheck.h"
#include "shell/windows/shellwindows.h"
#include "storage/filekinds.h"
#include "storage/foldertransfer.h"
#include "texts/catalogue_texts.h"

// Builds a tab page around the plain source files and carries out what the user does with them
// there. The widgets are created first, because refresh_sources_page fills them: it reads the
// folder into found_sources and lists the files in the same order, so a selected row number is
// also an index into found_sources. Destroying and moving both pass check_sources_folder first,
// then act, clear found_sources and record.copied_sources on success, and refresh the page from
// the folder.
QWidget *TFormCPic::build_sources_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TS_To_DELETE"));
    auto *grid = new QGridLayout(page);
    Label43 = new QLabel(page);
    Label43->setObjectName(QStringLiteral("Label43"));
    Label43->setWordWrap(true);
    grid->addWidget(Label43, 0, 0, 1, 2);
    PanelLBIEMV_source = new QWidget(page);
    PanelLBIEMV_source->setObjectName(QStringLiteral("PanelLBIEMV_source"));
    PanelLBIEMV_source->setMinimumSize(300, 260);
    source_list = new LBIEMV;
    source_list->create_simple(PanelLBIEMV_source, QStringLiteral("R"), 1, 0, 0);
    // The list spans grid rows 1 to 3 in column 0, while column 1 holds the viewer in row 1 and
    // the texts with the buttons in row 2.
    grid->addWidget(PanelLBIEMV_source, 1, 0, 3, 1);
    IEV_To_DEL = new ImageView(page);
    IEV_To_DEL->setObjectName(QStringLiteral("IEV_To_DEL"));
    IEV_To_DEL->setMinimumSize(320, 240);
    grid->addWidget(IEV_To_DEL, 1, 1);
    auto *texts = new QVBoxLayout;
    for (const auto &[name, text] :
         {std::pair{"Label44", t_posle_proverki_kachestva_zapisi_zakodirovannyh_izobrazhenij},
          std::pair{"Label13", t_vy_mozhete_unichtozhit_ishodnye_fajly_ili_peremestit_papku},
          std::pair{"Label45", t_ne_unichtozhennye_ishodnye_fajly},
          std::pair{"Label39", t_ishodnye_bez_kodirovaniya_fajly_udaleny_iz_alboma_i}}) {
        auto *label = new QLabel(text, page);
        label->setObjectName(QLatin1String(name));
        label->setWordWrap(true);
        texts->addWidget(label);
    }
    SB_delete_file = new QPushButton(t_unichtozhit_papku_s_ishodnymi_fajlami, page);
    SB_delete_file->setObjectName(QStringLiteral("SB_delete_file"));
    SB_delete_file->setToolTip(t_ishodnye_do_kodirovaniya_fajly_peremescheny_v_papku_secret);
    SpeedButton21 = new QPushButton(t_peremestit_papku, page);
    SpeedButton21->setObjectName(QStringLiteral("SpeedButton21"));
    SpeedButton21->setToolTip(t_ishodnye_bez_kodirovaniya_fajly_udaleny_iz_alboma_i);
    texts->addWidget(SB_delete_file);
    texts->addWidget(SpeedButton21);
    texts->addStretch(1);
    grid->addLayout(texts, 2, 1);

    connect(source_list, &LBIEMV::clicked, this, [this] { show_found_source(); });
    // A double click shows the found file in the small viewer.
    connect(source_list, &LBIEMV::small_view_file_requested, this,
            [](const QString &path, int kind, bool) { shell_windows().show_small_view_file(path, kind); });
    connect(SB_delete_file, &QPushButton::clicked, this, [this] { destroy_sources_folder(); });
    connect(SpeedButton21, &QPushButton::clicked, this, [this] { move_sources_folder(); });
    // The page is only returned here; refresh_sources_page finds its tab through TS_To_DELETE in
    // PageControl3.
    return page;
}

// Offers to keep copies of the sources, at most once for as long as copy_proposal_shown stays set.
// When copying is already on, it returns without setting that mark, so the question can still come
// later.
void TFormCPic::ask_copy_sources_once()
{
    if (copy_proposal_shown != 0 || copy_sources != 0)
        return;
    // Set before the question, so that a refusal counts as an answer too.
    copy_proposal_shown = 1;
    if (!ask_custom(2, t_kopirovat, t_udalyat,
                    t_pri_kodirovanii_raskodirovanii_rekomenduetsya_sohranyat_kopii_ishodnyh_fajlov
                        + QString::fromLatin1(secret_sources_folder_name) + QStringLiteral(" ?")))
        return;
    copy_sources = 1;
    for (QCheckBox *box : {CheckBox6, CheckBox5, CheckBox4})
        box->setChecked(true);
}

// Rereads the folder and brings the label, list, tab and viewer into line with it. The label's
// number comes from record.copied_sources, not from the listing: with 2 recorded copies and 5
// files found it says 2 above 5 rows.
void TFormCPic::refresh_sources_page()
{
    const QString folder = secret_sources_folder();
    Label43->setText(t_fajly_dlya_udaleniya_ili_peremescheniya_v_papku + bracketed_text(folder, true, true)
                     + t_skopirovano + QString::number(record.copied_sources.size()) + t_fajlov_3);
    {
        CursorWait wait;
        source_list->clear();
        found_sources = list_sources_folder(folder);
        for (const QString &path : std::as_const(found_sources))
            source_list->add_entry(name_part_of(path), 0, -1, path, 0);
    }
    // Plain copies of secret photos are shown only to whoever entered the code.
    const bool some = !found_sources.isEmpty() && access_code_entered != 0 && access_code_is_set();
    // The tab is looked up by its widget, so its position among the other tabs does not matter.
    PageControl3->setTabVisible(PageControl3->indexOf(TS_To_DELETE), some);
    SB_delete_file->setEnabled(some);
    // The picture shown may belong to a file that the new listing no longer has.
    IEV_To_DEL->clear();
}

// Shows the selected file in the page's viewer. A file whose kind is not 1 leaves the viewer
// empty, without a message.
void TFormCPic::show_found_source()
{
    IEV_To_DEL->clear();
    const int index = source_list->selected_index;
    // Guards the lookup against a negative index and against one past the end of found_sources.
    if (index < 0 || index >= found_sources.size())
        return;
    const QString path = found_sources.at(index);
    if (file_kind_of_path(path) != 1)
        return;
    // Undoes the hiding that an earlier failed load left behind.
    IEV_To_DEL->show();
    if (!load_image_into_view(path, IEV_To_DEL)) {
        IEV_To_DEL->hide();
        show_message(t_problemy_chteniya_fajla_3 + path);
    }
}

// Tells the user why the folder cannot be destroyed or moved, and returns true only for the ready
// state. It does no listing of its own but passes on found_sources as the window holds it.
bool TFormCPic::check_sources_folder()
{
    const QString folder = secret_sources_folder();
    show_wait(t_poisk_podklyuchennyh_k_albomu_fajlov_v_udalyaemoj_papke);
    const SourcesFolderState state = sources_folder_state(folder, found_sources);
    // Closed before the switch, so that the wait window is not open together with a message.
    close_wait();
    switch (state) {
    case SourcesFolderState::no_files:
        show_message(t_otsutstvuyut_fajly_dlya_unichtozheniya);
        return false;
    case SourcesFolderState::no_folder:
        show_message(t_otsutstvuet_papka_dlya_unichtozheniya);
        return false;
    // Album rows still name files in this folder, and they would lose them if it went.
    case SourcesFolderState::connected_files:
        show_message(t_v_papke_imeyutsya_fajly_podklyuchennye_k_albomu_dlya);
        return false;
    case SourcesFolderState::ready:
        break;
    }
    return true;
}

// Returns whether the folder itself is gone. A refused check or question returns false before
// anything is touched.
bool TFormCPic::destroy_sources_folder()
{
    if (!check_sources_folder())
        return false;
    QString folder = secret_sources_folder();
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    if (!ask_yes_no(t_unichtozhit_papku_s_ishodnymi_fajlami + QStringLiteral(" ?")))
        return false;
    // A result above 0 means that files were left; the record of copies is then kept.
    if (delete_sources_files(folder, found_sources) > 0) {
        show_message(t_byli_problemy_s_unichtozheniem_fajlov_vospolzujtes_drugim_sposobom + folder);
    } else {
        found_sources.clear();
        record.copied_sources.clear();
    }
    // Tried after a partial failure as well, so the user can get both messages.
    const bool gone = remove_emptied_folder(folder);
    if (!gone)
        show_message(t_ne_udalos_unichtozhit_papku + folder);
    refresh_sources_page();
    // With no recorded copies left, the window goes to TabSheet4, provided that tab is visible.
    if (record.copied_sources.isEmpty() && PageControl3->isTabVisible(PageControl3->indexOf(TabSheet4)))
        PageControl3->setCurrentWidget(TabSheet4);
    return gone;
}

// Asks for the new path of the folder and checks its last part. target is written only on success,
// so a cancelled dialog or a refused name leaves the caller's value alone.
bool TFormCPic::choose_sources_target(QString &target)
{
    const QString folder = secret_sources_folder();
    // The first dialog opens at the root of the volume holding the sources folder; later ones open
    // where the last accepted target lay.
    if (sources_target.isEmpty())
        sources_target = QStorageInfo(folder).rootPath();
    UserInterface *ui = installed_user_interface();
    QString chosen = QString::fromLatin1(secret_sources_folder_name);
    // A save dialog serves here because the target is a name to be created; chosen goes in as the
    // suggested name and comes back as the answer.
    if (!ui
        || !ui->choose_save_file(sources_target,
                                 t_poisk_sozdanie_papki_dlya_peremescheniya_fajlov_bez_kodirovki,
                                 QStringLiteral("*"), chosen)
        || chosen.isEmpty())
        return false;
    // Trailing slashes would hide the folder's name from name_part_of: "/data/x//" becomes
    // "/data/x", while a lone "/" is kept.
    while (chosen.size() > 1 && chosen.endsWith(QLatin1Char('/')))
        chosen.chop(1);
    const QString name = name_part_of(chosen);
    if (!check_file_name_chars(name, false) || name.contains(QLatin1Char(','))) {
        show_message_captioned(t_v_nazvanii_papki_nezhelatelno_prisutstvie_specsimvolov_tochek_i,
                               t_oshibka_v_ustanovke_nazvaniya_papki);
        return false;
    }
    // Remembered only after the name has passed the check.
    sources_target = folder_part_of(chosen);
    target = chosen;
    return true;
}

// Moves the folder as a whole to the chosen path. Returns true only when the transfer is complete;
// until then both lists keep their contents.
bool TFormCPic::move_sources_folder()
{
    if (!check_sources_folder())
        return false;
    QString folder = secret_sources_folder();
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    QString target;
    if (!choose_sources_target(target))
        return false;
    const QString album = current_archive().root_dir;
    // The second question needs a known Album root; with an empty one the move goes ahead without
    // it.
    if (!album.isEmpty() && path_is_under_folder(album, target)
        && !ask_yes_no(t_vy_peremeschaete_papku_s_podlinnikami_sekretnyh_fajlov_v + folder + QLatin1Char('\n')
                       + target + t_prodolzhit_peremeschenie))
        return false;
    // Journalled as the connection editor's folder moves are: a move to another file system cut
    // short is finished or cleared at the next read, so the secret originals never stay in two
    // places. The folder holds no connected file (checked above): no row follows it.
    const TreeTransfer moved = transfer_folder_taking_rows(true, folder, target, {}, nullptr, QString());
    const bool done = moved.result == TransferResult::done;
    if (done) {
        record.copied_sources.clear();
        found_sources.clear();
    } else if (moved.kept_old.empty()) {
        show_message(t_problemy_peremescheniya_fajlov_iz_papki + folder); // else told by the move
    }
    // Done after a failure too, so the page shows what the folder holds now.
    refresh_sources_page();
    if (record.copied_sources.isEmpty() && PageControl3->isTabVisible(PageControl3->indexOf(TabSheet4)))
        PageControl3->setCurrentWidget(TabSheet4);
    return done;
}
