// The coding window's page that changes the Album's access code: a new code is accepted, then
// every coded photo and small photo is re-enciphered under it, all of them or none.

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

#include "connect/coding/accesscodechecks.h"
#include "connect/coding/accesscoderecoding.h"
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
#include "services/cp1251fields.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/foldercreation.h"
#include "texts/catalogue_texts.h"

namespace {

QLabel *recode_label(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// Builds both tabs: the change of the code here and its removal through build_remove_code_page().
// Labels, boxes and buttons made without text get it in show_recode_page(), as it depends on the
// number of coded photos.
QWidget *TFormCPic::build_recode_page()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TS_Recode"));
    auto *column = new QVBoxLayout(page);
    Label52 = recode_label(QStringLiteral("Label52"), QString(), page);
    column->addWidget(Label52);
    PageControlRecode = new QTabWidget(page);
    PageControlRecode->setObjectName(QStringLiteral("PageControlRecode"));
    column->addWidget(PageControlRecode, 1);

    TabSheet5 = new QWidget;
    TabSheet5->setObjectName(QStringLiteral("TabSheet5"));
    auto *grid = new QGridLayout(TabSheet5);
    auto *head = recode_label(QStringLiteral("LabelRecodeHead"), t_vvod_novogo_koda_dostupa, TabSheet5);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    LabelEdit1 = recode_label(QStringLiteral("LabelEdit1"), t_vvedite_kod_dostupa, TabSheet5);
    LabelEdit2 = recode_label(QStringLiteral("LabelEdit2"), t_povtorite_kod_dostupa, TabSheet5);
    Edit1 = new QLineEdit(TabSheet5);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(TabSheet5);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    // Character 42 is the asterisk.
    Edit2->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    refuse_letters_outside_cp1251(Edit1);
    refuse_letters_outside_cp1251(Edit2);
    SB_CHANGE_CODE = new QPushButton(t_novyj_kod_dostupa, TabSheet5);
    SB_CHANGE_CODE->setObjectName(QStringLiteral("SB_CHANGE_CODE"));
    LabelRecodeTime = recode_label(QStringLiteral("LabelRecodeTime"), QString(), TabSheet5);
    LabelRecodeTime->setWordWrap(true);
    LabelRecodeNote = recode_label(QStringLiteral("LabelRecodeNote"), QString(), TabSheet5);
    CheckBox5 = new QCheckBox(TabSheet5);
    CheckBox5->setObjectName(QStringLiteral("CheckBox5"));
    ProgressBar1 = new QProgressBar(TabSheet5);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    PanelRecodeBase = new QFrame(TabSheet5);
    PanelRecodeBase->setObjectName(QStringLiteral("PanelRecodeBase"));
    PanelRecodeBase->setFrameShape(QFrame::StyledPanel);
    // Without this the frame would not paint the palette colour that set_recode_panel_alarm()
    // gives it.
    PanelRecodeBase->setAutoFillBackground(true);
    auto *base = new QVBoxLayout(PanelRecodeBase);
    base->setContentsMargins(11, 11, 11, 11);
    SB_RecodeBase = new QPushButton(PanelRecodeBase);
    SB_RecodeBase->setObjectName(QStringLiteral("SB_RecodeBase"));
    base->addWidget(SB_RecodeBase);
    auto *warning = recode_label(QStringLiteral("LabelRecodeWarning"),
                                 t_posle_zapuska_prervat_process_perekodirovaniya_nevozmozhno, TabSheet5);
    grid->addWidget(head, 0, 0, 1, 3);
    grid->addWidget(LabelEdit1, 1, 0);
    grid->addWidget(Edit1, 1, 1);
    grid->addWidget(LabelEdit2, 2, 0);
    grid->addWidget(Edit2, 2, 1);
    grid->addWidget(SB_CHANGE_CODE, 1, 2, 2, 1);
    grid->addWidget(LabelRecodeTime, 3, 0, 1, 3);
    grid->addWidget(LabelRecodeNote, 4, 0, 1, 3);
    grid->addWidget(CheckBox5, 5, 0, 1, 3);
    grid->addWidget(ProgressBar1, 6, 0, 1, 3);
    grid->addWidget(PanelRecodeBase, 7, 0, 1, 3);
    grid->addWidget(warning, 8, 0, 1, 3);
    grid->setRowStretch(9, 1);
    PageControlRecode->addTab(TabSheet5, t_zamenit_kod_dostupa_i_perekodirovat_izobrazheniya);
    TabSheet7 = build_remove_code_page();
    PageControlRecode->addTab(TabSheet7, t_udalit_kod_dostupa_raskodirovat_izobrazheniya);

    // A changed code makes the repetition worthless, so it is emptied. Clearing an empty Edit2
    // emits no signal, hence the direct call to update the buttons.
    connect(Edit1, &QLineEdit::textChanged, this, [this] {
        Edit2->clear();
        update_recode_buttons();
    });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { update_recode_buttons(); });
    connect(SB_CHANGE_CODE, &QPushButton::clicked, this, [this] { accept_new_code(); });
    connect(SB_RecodeBase, &QPushButton::clicked, this, [this] { recode_archive(); });
    return page;
}

// Red marks that a new code is accepted and waits for SB_RecodeBase. Otherwise the panel takes the
// window's own colour.
void TFormCPic::set_recode_panel_alarm(bool alarm)
{
    QPalette colours = PanelRecodeBase->palette();
    colours.setColor(QPalette::Window, alarm ? QColor(Qt::red) : palette().color(QPalette::Window));
    PanelRecodeBase->setPalette(colours);
}

// Runs at each edit of either field and disables SB_RecodeBase, so a code has to be accepted again
// after typing.
void TFormCPic::update_recode_buttons()
{
    const bool long_enough = Edit1->text().size() >= shortest_code;
    Edit2->setEnabled(long_enough);
    LabelEdit2->setEnabled(long_enough);
    // Only the lengths are compared here: for a code of 8 letters the button waits for 8 in the
    // repetition. Whether the texts agree is checked by accept_new_code().
    SB_CHANGE_CODE->setEnabled(long_enough && Edit2->text().size() >= Edit1->text().size());
    SB_RecodeBase->setEnabled(false);
    set_recode_panel_alarm(false);
}

// The coded photos in ascending row order. The change and the removal of the code both work
// through this list, and its size decides which way they take.
QList<int> TFormCPic::recode_rows() const
{
    QList<int> rows;
    const int count = row_count(photo_list);
    for (int row = 0; row < count; ++row) {
        const VIC2_ELEMENT *element = archive_row(photo_list, row);
        if (element && element->coded != 0)
            rows.append(row);
    }
    return rows;
}

// Opens only with a code that exists, has been entered and has its key set, since the coded photos
// must be readable with the old key.
void TFormCPic::open_recode_page()
{
    if (!code_exists() || access_code_entered == 0 || !access_code_is_set())
        return;
    const int recode = PageControl3->indexOf(TS_Recode);
    // Made visible before the other pages are hidden, so that the tab widget still has a page to
    // show.
    PageControl3->setTabVisible(recode, true);
    ask_copy_sources_once();
    for (QWidget *sheet : {TabSheet6, TabSheet4, TabSheet3, TS_To_DELETE})
        PageControl3->setTabVisible(PageControl3->indexOf(sheet), false);
    PageControl3->setCurrentWidget(TS_Recode);
    show_recode_page();
}

// Brings both tabs to their starting state. With no coded photos the progress bars, the copy boxes
// and the format panel are hidden, since then only the code itself changes.
void TFormCPic::show_recode_page()
{
    CheckBox5->setText(t_kopirovat_ishodnye_zakodirovannye_fajly_v_papku
                       + QString::fromLatin1(secret_sources_folder_name) + QLatin1Char(']'));
    ProgressBar1->setValue(0);
    ProgressBar2->setValue(0);
    CheckBox4->setText(CheckBox5->text());
    // remove_access_code() disables this button when it starts.
    SB_DeleteCode->setEnabled(true);
    Edit1->clear();
    Edit2->clear();
    // Called directly as well, because clearing fields that are already empty emits no signal.
    update_recode_buttons();
    const int n = int(recode_rows().size());
    Label52->setText(t_v_albome + (n > 0 ? QString::number(n) : t_net_2) + t_zakodirovannyh_izobrazhenij);
    PageControlRecode->setCurrentWidget(TabSheet5);
    const bool some = n > 0;
    LabelRecodeTime->setText(
        some ? t_perekodirovanie_izobrazhenij_mozhet_zanyat_dostatochno_mnogo_vremeni_neskolko : QString());
    LabelRecodeNote->setText(some ? t_perekodirovanie_izobrazhenij : QString());
    SB_RecodeBase->setText(some ? t_ustanovit_novyj_kod_dostupa + t_perekodirovat_izobrazheniya
                                : t_ustanovit_novyj_kod_dostupa);
    LabelDecodeNote->setText(some ? t_raskodirovat_izobrazheniya_2 : QString());
    SB_DeleteCode->setText(some ? t_udalit_kod_dostupa + t_raskodirovat_izobrazheniya : t_udalit_kod_dostupa);
    for (QWidget *shown : std::initializer_list<QWidget *>{ProgressBar1, ProgressBar2, CheckBox5, CheckBox4,
                                                           PanelRecodeRegime})
        shown->setVisible(some);
}

// Checks the typed code and leaves its key in pending_key for recode_archive(). No photo and no
// check value of the archive is changed here. True means that SB_RecodeBase is now enabled.
bool TFormCPic::accept_new_code()
{
    const QString code = Edit1->text();
    if (Edit2->text() != code) {
        show_message(t_oshibka_povtornogo_vvoda_koda);
        Edit2->clear();
        return false;
    }
    // The typed code is compared as a key: the run keeps no code text.
    AccessKey key = AccessKey::derive(code, current_archive().access_salt);
    Edit1->clear(); // empties Edit2 too
    int a = 0;
    int b = 0;
    // Both fields are already empty here, so after a failure or a code equal to the present one
    // the user types again.
    if (!key.check_values(access_code_check_version, a, b))
        return false;
    // The key was derived with the archive's own salt, so its check values can be compared
    // directly with the stored ones.
    if (a == current_archive().access_check_a && b == current_archive().access_check_b) {
        show_message(t_kod_sovpadaet_s_uzhe_ustanovlennym);
        return false;
    }
    show_message(t_pozhalujsta_sohranite_svoj_kod_dostupa_i_ne_zabudte);
    pending_key = std::move(key);
    // recode_archive() sets this to 1 once the new code is in force.
    code_unchanged = 0;
    // Has to come after Edit1->clear(), whose signal runs update_recode_buttons() and would
    // disable the button and remove the red again.
    SB_RecodeBase->setEnabled(true);
    set_recode_panel_alarm(true);
    return true;
}

// Puts the key from accept_new_code() in force and returns true only then. A refused question
// leaves everything as it was. With coded photos the order is stage, commit, swap: up to the
// commit the new files can simply be dropped.
bool TFormCPic::recode_archive()
{
    if (!pending_key.is_set() || !access_code_is_set())
        return false;
    const QList<int> rows = recode_rows();
    const int n = int(rows.size());
    if (!ask_yes_no(t_vy_dejstvitelno_zhelaete_izmenit_kod_dostupa))
        return false;
    // Asked only when there are photos to encipher again, with their number.
    if (n > 0
        && !ask_custom(2, t_perekodirovat, t_otmena,
                       t_v_albome_2 + QString::number(n) + t_zakodirovannyh_izobrazheniya))
        return false;
    // The run must not be started a second time while it is going on.
    SB_RecodeBase->setEnabled(false);
    set_recode_panel_alarm(false);
    // A maximum of 0 would turn the bar into a busy indicator, so it is at least 1.
    ProgressBar1->setMaximum(qMax(n, 1));
    int a = 0;
    int b = 0;
    // Worked out before anything is written, so a failure here costs nothing.
    if (!pending_key.check_values(access_code_check_version, a, b))
        return false;

    if (n == 0) {
        // Nothing is coded: the new check values are all there is to change.
        VIC2_BASE &archive = current_archive();
        archive.access_check_a = a;
        archive.access_check_b = b;
        count_archive_change(0);
        set_access_key(std::move(pending_key));
        access_code_entered = 1;
        code_unchanged = 1;
        // On this way the information file is written only if the user agrees. With coded photos
        // the commit writes it without asking.
        if (ask_yes_no(t_kod_dostupa_izmenen + t_zapisat_albom_2))
            save_current_archive();
        close();
        return true;
    }

    show_wait(t_perekodirovanie_izobrazhenij_2 + QString::number(n) + QLatin1Char(']'));
    QString sources_folder;
    // An empty sources_folder means that no copies are made. If the folder cannot be created, only
    // the copying is given up and the change of the code goes on.
    if (CheckBox5->isChecked()) {
        sources_folder = secret_sources_folder();
        if (!QFileInfo(sources_folder).isDir()
            && !create_folder_with_message(sources_folder,
                                           t_ishodnye_kodirovannye_fajly_kopirovatsya_ne_budut,
                                           t_ne_mogu_sozdat_papku_dlya_zapisi_fajlov))
            sources_folder.clear();
    }

    // Stage: every photo under the new key beside its coded file; the old code still opens all.
    const AccessKey &old_key = access_code_key();
    QStringList staged;
    // Holds the paths of the photos staged with success; the swap takes it together with staged.
    QStringList photos;
    int errors = 0;
    for (int i = 0; i < n; ++i) {
        ProgressBar1->setValue(i);
        const int row = rows.at(i);
        const QString path = photo_file_path(row);
        const RecodeStage stage
            = stage_recoded_row(row, old_key, pending_key, coding_compression_level(), staged);
        if (stage == RecodeStage::staged) {
            photos.append(path);
            continue;
        }
        // One error is enough to prevent the commit. Answering yes only lets the remaining photos
        // be tried, so that further bad files show up in the same run.
        ++errors;
        const QString question = stage == RecodeStage::unreadable
            ? t_problemy_chteniya_fajla_3 + path + t_prodolzhim_raskodirovanie
            : t_ne_mogu_zapisat_fajl + path + t_vse_ravno_prodolzhim;
        // The wait window is closed before the question is asked.
        close_wait();
        if (!ask_yes_no(question))
            break;
    }
    ProgressBar1->setValue(ProgressBar1->maximum());

    // Commit: the information file takes the new check values, or nothing changes at all. The
    // journal first, so that an end of the program after the commit keeps what this run keeps.
    if (errors == 0)
        begin_recode_journal(sources_folder);
    // After an error the commit is not even tried. The staged files are dropped before the journal
    // ends, so that an end of the program in between still finds the journal. end_recode_journal()
    // is also reached when no journal was begun.
    if (errors > 0 || !commit_access_check_values(a, b)) {
        drop_staged_files(staged);
        end_recode_journal();
        close_wait();
        show_message(t_byli_oshibki_kod_dostupa_ne_izmenen);
        code_unchanged = 0;
        close();
        return false;
    }

    // Swap: the staged files take their places.
    QStringList copied;
    // From here the archive already has the new check values, so there is no way back to the old
    // code.
    swap_staged_files(staged, photos, sources_folder, copied);
    // The copies are added to those already recorded, not put in their place.
    record.copied_sources.append(copied);
    // The key is replaced only now, because staging needed the old one to read the coded files.
    // pending_key is moved away and must not be used again until a new code is accepted.
    set_access_key(std::move(pending_key));
    access_code_entered = 1;
    update_secret_view_flags();
    code_unchanged = 1;
    close_wait();
    if (!copied.isEmpty())
        show_message(t_v_papku + sources_folder + t_skopirovano_2 + QString::number(copied.size())
                     + t_zakodirovannyh_fajlov);
    show_message(t_kod_dostupa_izmenen + t_izobrazheniya_perekodirovany);
    close();
    return true;
}
