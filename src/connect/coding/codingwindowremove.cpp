// The coding window's page that removes the Album's access code: every coded photo is written
// back as a plain PNG or JPEG file, all of them or none, and the Album keeps no code.

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "connect/coding/accesscoderemoval.h"
#include "connect/coding/codedfilenames.h"
#include "connect/coding/codingwindow.h"
#include "editing/coded/recodejournal.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/imageview.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/secretview.h"
#include "model/waitwindow.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/foldercreation.h"
#include "texts/catalogue_texts.h"

// Called by build_recode_page(). CheckBox4, LabelDecodeNote and SB_DeleteCode get their texts in
// show_recode_page(), which also hides the format panel when no photo is coded.
QWidget *TFormCPic::build_remove_code_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet7"));
    auto *column = new QVBoxLayout(page);
    PanelRecodeRegime = new QFrame(page);
    PanelRecodeRegime->setObjectName(QStringLiteral("PanelRecodeRegime"));
    PanelRecodeRegime->setFrameShape(QFrame::StyledPanel);
    auto *regime = new QGridLayout(PanelRecodeRegime);
    auto *head = new QLabel(t_format_zapisi_raskodirovannyh_izobrazhenij, PanelRecodeRegime);
    head->setObjectName(QStringLiteral("LabelRecodeRegime"));
    RadioButton7 = new QRadioButton(QStringLiteral("PNG"), PanelRecodeRegime);
    RadioButton7->setObjectName(QStringLiteral("RadioButton7"));
    RadioButton8 = new QRadioButton(QStringLiteral("JPG"), PanelRecodeRegime);
    RadioButton8->setObjectName(QStringLiteral("RadioButton8"));
    TrackBarCompressPNG_JPG = new QSlider(Qt::Horizontal, PanelRecodeRegime);
    TrackBarCompressPNG_JPG->setObjectName(QStringLiteral("TrackBarCompressPNG_JPG"));
    regime->addWidget(head, 0, 0, 1, 3);
    regime->addWidget(RadioButton7, 1, 0);
    regime->addWidget(RadioButton8, 1, 1);
    regime->addWidget(TrackBarCompressPNG_JPG, 1, 2);
    regime->setColumnStretch(2, 1);
    column->addWidget(PanelRecodeRegime);

    CheckBox1 = new QCheckBox(t_ubrat_status_sekretnoe_foto_prisvoit_status_obychnoe_foto, page);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox4 = new QCheckBox(page);
    CheckBox4->setObjectName(QStringLiteral("CheckBox4"));
    LabelDecodeNote = new QLabel(page);
    LabelDecodeNote->setObjectName(QStringLiteral("LabelDecodeNote"));
    ProgressBar2 = new QProgressBar(page);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    auto *panel = new QFrame(page);
    panel->setObjectName(QStringLiteral("PanelDeleteCode"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *inside = new QVBoxLayout(panel);
    inside->setContentsMargins(11, 11, 11, 11);
    SB_DeleteCode = new QPushButton(panel);
    SB_DeleteCode->setObjectName(QStringLiteral("SB_DeleteCode"));
    inside->addWidget(SB_DeleteCode);
    auto *warning = new QLabel(t_posle_zapuska_prervat_process_raskodirovaniya_nevozmozhno, page);
    warning->setObjectName(QStringLiteral("LabelDecodeWarning"));
    column->addWidget(CheckBox1);
    column->addWidget(CheckBox4);
    column->addWidget(LabelDecodeNote);
    column->addWidget(ProgressBar2);
    column->addWidget(panel);
    column->addWidget(warning);
    column->addStretch(1);

    // clicked comes only from the user's click, so the setChecked() calls in set_decode_format()
    // do not lead back here.
    connect(RadioButton7, &QRadioButton::clicked, this, [this] { set_decode_format(true); });
    connect(RadioButton8, &QRadioButton::clicked, this, [this] { set_decode_format(false); });
    connect(TrackBarCompressPNG_JPG, &QSlider::valueChanged, this,
            [this](int value) { TrackBarCompressPNG_JPG->setToolTip(QString::number(value)); });
    connect(SB_DeleteCode, &QPushButton::clicked, this, [this] { remove_access_code(); });
    RadioButton8->setChecked(true);
    // setChecked() emits no clicked, so the slider's range and value for JPEG have to be set by a
    // direct call.
    set_decode_format(false);
    return page;
}

// Changing the format puts the slider to that format's default, 5 for PNG or 80 for JPEG, and the
// former setting is lost.
void TFormCPic::set_decode_format(bool png)
{
    RadioButton7->setChecked(png);
    RadioButton8->setChecked(!png);
    // PNG: the compression 0..9; JPEG: the quality 50..100.
    TrackBarCompressPNG_JPG->setRange(png ? 0 : 50, png ? 9 : 100);
    // The range has to be set first, because the slider holds a value inside its range: a 5 set
    // while the range is 50 to 100 would become 50, and then 9 under the range for PNG.
    TrackBarCompressPNG_JPG->setValue(png ? 5 : 80);
    // valueChanged comes only when the value differs, so the tooltip is also set directly.
    TrackBarCompressPNG_JPG->setToolTip(QString::number(TrackBarCompressPNG_JPG->value()));
}

// Returns true only when the code is gone. With coded photos it stages plain files, commits the
// rows and then swaps, as the change of the code does. The global function of the same name is
// called with :: near the end; without that the method would call itself.
bool TFormCPic::remove_access_code()
{
    if (!code_exists() || !access_code_is_set())
        return false;
    const QList<int> rows = recode_rows();
    const int n = int(rows.size());
    if (!ask_yes_no(t_vy_dejstvitelno_zhelaete_udalit_kod_dostupa))
        return false;
    // The second question comes only when there are photos to write back, and gives their number.
    if (n > 0
        && !ask_custom(2, t_raskodirovat, t_otmena,
                       t_v_albome_2 + QString::number(n) + t_zakodirovannyh_izobrazheniya))
        return false;
    // At least 1, as a maximum of 0 would show a busy indicator.
    ProgressBar2->setMaximum(qMax(n, 1));
    // Stays disabled until show_recode_page() prepares the page again.
    SB_DeleteCode->setEnabled(false);
    VIC2_BASE &archive = current_archive();

    QStringList copied;
    QString sources_folder;
    if (n == 0) {
        // Nothing is coded: the code alone goes.
        archive.access_check_a = 0;
        archive.access_check_b = 0;
        archive.secret_option = 1;
        count_archive_change(0);
    } else {
        // If the folder cannot be made, sources_folder becomes empty and the removal goes on
        // without copies.
        if (CheckBox4->isChecked()) {
            sources_folder = secret_sources_folder();
            if (!QFileInfo(sources_folder).isDir()
                && !create_folder_with_message(sources_folder,
                                               t_ishodnye_kodirovannye_fajly_kopirovatsya_ne_budut,
                                               t_ne_mogu_sozdat_papku_dlya_zapisi_fajlov))
                sources_folder.clear();
        }
        // Stage: every photo plain beside its coded file; the archive still points at the coded.
        // The journal names each file written, so that an end of the program at any moment is
        // finished (or taken back) when the Album is next read.
        begin_recode_journal(sources_folder);
        // Format and level are read once, so all photos of the run are written alike. The level is
        // a compression for PNG but a quality for JPEG.
        const bool png = RadioButton7->isChecked();
        const int level = TrackBarCompressPNG_JPG->value();
        QList<PlainStaged> staged;
        int errors = 0;
        for (int i = 0; i < n; ++i) {
            ProgressBar2->setValue(i);
            const int row = rows.at(i);
            const QString path = photo_file_path(row);
            const PlainStage stage = stage_plain_row(row, access_code_key(), png, level, IEV_SF, staged);
            if (stage == PlainStage::staged)
                continue;
            // Any error rules out the commit. After an unreadable photo the user may go on, but
            // this only tries the remaining ones; an unwritable file ends the loop without a
            // question.
            ++errors;
            // A plain file that cannot be written stops the removal too: the code must not go
            // while a photo stays coded under it.
            if (stage == PlainStage::unwritable
                || !ask_yes_no(t_problemy_chteniya_fajla_3 + path + t_prodolzhim_raskodirovanie))
                break;
        }
        IEV_SF->clear();
        ProgressBar2->setValue(ProgressBar2->maximum());
        // Commit: the rows on their plain files and no code, in the information file at once.
        if (errors > 0 || !commit_plain_rows(staged, CheckBox1->isChecked())) {
            // The rows still point at the coded files, so the plain ones can go. The journal ends
            // after them, so that an end of the program in between can still be dealt with.
            drop_plain_files(staged);
            end_recode_journal();
            show_message(t_byli_oshibki_kod_dostupa_ne_unichtozhen);
            close();
            return false;
        }
        // Swap: the plain small photos take their places, the coded files go to the trash.
        swap_plain_files(staged, sources_folder, copied);
        // The journal is kept until the swap is through, because an interrupted swap is finished
        // from it.
        end_recode_journal();
        record.copied_sources.append(copied);
    }
    ::remove_access_code();
    access_code_entered = 1;
    update_secret_view_flags();
    RadioButton2->setChecked(true);
    // Set only on the way to success; the failed commit above returns before it.
    code_unchanged = 1;
    // Empty when nothing was coded or no copies were made, and then there is nothing to report.
    if (!copied.isEmpty())
        show_message(t_v_papku + sources_folder + t_skopirovano_2 + QString::number(copied.size())
                     + t_zakodirovannyh_fajlov);
    // Without coded photos the change is so far only in memory, so saving is offered. Otherwise
    // the commit has already written the information file.
    if (n == 0) {
        if (ask_yes_no(t_kod_dostupa_udalen + t_zapisat_albom_2))
            save_current_archive();
    } else {
        show_message(t_kod_dostupa_udalen + t_izobrazheniya_perekodirovany);
    }
    close();
    return true;
}
