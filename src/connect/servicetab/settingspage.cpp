/*
 * Builds a two-column page of check boxes and radio buttons and copies options between these
 * controls and the editor's shared state. The constructor creates both columns and then wires the
 * clicks; load fills the controls from the options, and store writes them back after a click.
 * LoadSettings has to run before the user can click, because one click stores the whole page, not
 * just the control that was clicked. Four check boxes are display only: load sets and disables
 * them, and store leaves their options alone. The recycle-bin switch goes to the program-wide
 * settings instead of the options.
 */
#include "connect/servicetab/settingspage.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

#include "connect/pagestate/connectioneditorstate.h"
#include "model/programsettings.h"
#include "texts/catalogue_texts.h"

namespace {

template<class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The box gets its vertical layout here, and option() finds it again through box->layout(), so a
// box passed there must already have one.
QGroupBox *group(QWidget *parent, const char *name, const QString &caption, QBoxLayout *into)
{
    auto *box = named(new QGroupBox(caption, parent), name);
    new QVBoxLayout(box);
    into->addWidget(box);
    return box;
}

// Works for a widget type with a (text, parent) constructor, which is why the labels of GroupBox3
// are made with it too. Controls appear in the order of the calls.
template<class W> W *option(QGroupBox *box, const char *name, const QString &caption)
{
    auto *control = named(new W(caption, box), name);
    box->layout()->addWidget(control);
    return control;
}

// A disabled box still shows its value but takes no clicks, so store() skips the boxes set here
// and their options keep their values.
void set_fixed(QCheckBox *box, bool on)
{
    box->setChecked(on);
    box->setEnabled(false);
}

} // namespace

// Keeps a reference to the state, not a copy, so the state has to outlive the page. The controls
// show no options until LoadSettings is called.
ConnectionSettingsPage::ConnectionSettingsPage(ConnectionEditorState &state, QWidget *parent)
    : QWidget(parent)
    , state(state)
{
    setObjectName(QStringLiteral("TS_setup"));
    auto *halves = new QHBoxLayout(this);
    halves->setContentsMargins(2, 2, 2, 2);
    // Both halves must be built before the panels are placed below and before findChildren looks
    // for buttons, since it finds only controls that exist by then.
    build_left_half();
    build_right_half();
    halves->addWidget(Panel40);
    // Only this panel has a stretch factor; Panel40 gets a fixed width in TS_setupResize, so the
    // rest of the page goes to the right half.
    halves->addWidget(Panel4, 1);

    // A click changes its option at once.
    for (QCheckBox *box : findChildren<QCheckBox *>())
        connect(box, &QCheckBox::clicked, this, [this] { StoreSettings(); });
    // The clicked signal comes from a click but not from setChecked, so load() can set the
    // controls one after another without a half-filled page being stored. When it arrives, the
    // clicked button and those it excludes already have their new states.
    for (QRadioButton *choice : findChildren<QRadioButton *>())
        connect(choice, &QRadioButton::clicked, this, [this] { StoreSettings(); });
}

void ConnectionSettingsPage::LoadSettings()
{
    load(state.options);
}

// Rewrites all the options that store() covers, whichever control was clicked. One of them changed
// elsewhere since the last load is set back to what its control shows, so such a change needs a
// LoadSettings before the next click.
void ConnectionSettingsPage::StoreSettings()
{
    store(state.options);
}

void ConnectionSettingsPage::build_left_half()
{
    Panel40 = named(new QFrame(this), "Panel40");
    auto *column = new QVBoxLayout(Panel40);
    column->setContentsMargins(0, 0, 0, 0);
    Label28 = named(new QLabel(t_pri_podklyuchenii_fajlov, Panel40), "Label28");
    column->addWidget(Label28);

    GroupBox1
        = group(Panel40, "GroupBox1", t_nazvanie_podklyuchaemogo_fajla_formiruetsya_avtomaticheski, column);
    CheckBox_setup_file_type
        = option<QCheckBox>(GroupBox1, "CheckBox_setup_file_type", t_tip_fajla_foto_video);
    CheckBox_setup_No = option<QCheckBox>(GroupBox1, "CheckBox_setup_No", t_poryadkovyj_nomer);
    CheckBox_setup_file_date = option<QCheckBox>(GroupBox1, "CheckBox_setup_file_date", t_data_iz_exif);
    // Radio buttons with the same parent exclude each other by default, so these three form one
    // choice, apart from the radio buttons in other group boxes.
    RB_setup_file_name = option<QRadioButton>(GroupBox1, "RB_setup_file_name", t_polnoe_imya_fajla);
    RadioButton7 = option<QRadioButton>(GroupBox1, "RadioButton7", t_imya_fajla);
    RadioButton3 = option<QRadioButton>(GroupBox1, "RadioButton3", t_bez_imeni_fajla);

    GroupBox3 = group(Panel40, "GroupBox3", t_zapros_programmy_prosmotra_video, column);
    Label27 = option<QLabel>(GroupBox3, "Label27", t_prosmotr_proslushivanie);
    Label26 = option<QLabel>(GroupBox3, "Label26", t_podklyuchaemyh_videofajlov_i_zvukozapisej);
    RB_setup_internal_program
        = option<QRadioButton>(GroupBox3, "RB_setup_internal_program", t_vstroennym_plejerom);
    // This button can't be clicked, and store() doesn't read it. The case it stands for is held as
    // ask_player and external_player both being false.
    RB_setup_internal_program->setEnabled(false);
    RB_setup_external_program
        = option<QRadioButton>(GroupBox3, "RB_setup_external_program", t_vneshnej_programmoj);
    RB_setup_ask_program = option<QRadioButton>(GroupBox3, "RB_setup_ask_program",
                                                t_zapros_na_vybor_programmy_prosmotra_proslushivaniya);
    // A group of its own, so that it can show no choice (the built-in player is never chosen).
    player_choice = new QButtonGroup(this);
    // Once in a button group, the buttons follow the group's exclusive flag rather than the
    // default exclusion among siblings, and load() can switch that flag off for a moment.
    for (QRadioButton *choice : {RB_setup_internal_program, RB_setup_external_program, RB_setup_ask_program})
        player_choice->addButton(choice);

    GroupBox4 = group(Panel40, "GroupBox4", t_data_fajla_esli_ne_opredelena_iz_exif, column);
    RB_setup_DATE
        = option<QRadioButton>(GroupBox4, "RB_setup_DATE", t_ustanovit_datu_poslednego_izmeneniya_fajla);
    RadioButton4 = option<QRadioButton>(GroupBox4, "RadioButton4", t_ne_ustanavlivat_datu);

    GroupBox6 = group(Panel40, "GroupBox6", t_kommentarij_iz_exif, column);
    RB_setup_EXIF_comment1 = option<QRadioButton>(GroupBox6, "RB_setup_EXIF_comment1",
                                                  t_iz_exif_v_kommentarij_kamera_vspyshka_data_vremya);
    RB_setup_EXIF_comment2
        = option<QRadioButton>(GroupBox6, "RB_setup_EXIF_comment2", t_iz_exif_v_kommentarij_kamera_vspyshka);
    RB_setup_EXIF_comment_NO = option<QRadioButton>(GroupBox6, "RB_setup_EXIF_comment_NO",
                                                    t_ne_formirovat_avtomaticheski_kommentarij_iz_exif);

    GroupBox7 = group(Panel40, "GroupBox7", t_pri_podklyuchenii_foto_k_albomu, column);
    CheckBoxSmallPhoto = option<QCheckBox>(GroupBox7, "CheckBoxSmallPhoto",
                                           t_sozdavat_malye_foto_dlya_rezhima_uskorennogo_prosmotra);
    column->addStretch(1);
}

void ConnectionSettingsPage::build_right_half()
{
    Panel4 = named(new QFrame(this), "Panel4");
    auto *column = new QVBoxLayout(Panel4);
    column->setContentsMargins(0, 0, 0, 0);
    Label30 = named(new QLabel(t_nastrojki_poiska_kopirovaniya_fajlov, Panel4), "Label30");
    column->addWidget(Label30);

    GroupBox2 = group(Panel4, "GroupBox2", t_nastrojki_redaktora, column);
    CheckBox1 = option<QCheckBox>(GroupBox2, "CheckBox1", t_zapros_pered_kopirovaniem_fajla_papki);
    CheckBox3 = option<QCheckBox>(GroupBox2, "CheckBox3", t_zapros_pered_peremescheniem_fajla_papki);
    CheckBox4 = option<QCheckBox>(GroupBox2, "CheckBox4", t_zapros_na_izmenenie_imeni_fajla);
    CheckBox5 = option<QCheckBox>(GroupBox2, "CheckBox5", t_zapros_pered_udaleniem_iz_alboma);
    CheckBox6 = option<QCheckBox>(GroupBox2, "CheckBox6", t_zapros_pered_udaleniem_s_diska);
    CheckBox7 = option<QCheckBox>(GroupBox2, "CheckBox7", t_razreshit_operacii_s_nepodklyuchaemymi_fajlami);
    CheckBox2 = option<QCheckBox>(GroupBox2, "CheckBox2", t_zapret_kopirovaniya_v_sluzhebnuyu_papku);
    CheckBox13 = option<QCheckBox>(GroupBox2, "CheckBox13", t_zapros_na_kopirovanie_vnutri_papki_alboma);
    CheckBox14 = option<QCheckBox>(GroupBox2, "CheckBox14", t_predlagat_otmetit_vse_pri_gruppovyh_operaciyah);
    CheckBox9 = option<QCheckBox>(GroupBox2, "CheckBox9",
                                  t_preduprezhdat_o_nahozhdenii_fajla_za_predelami_papki_alboma);
    CheckBoxBasked = option<QCheckBox>(GroupBox2, "CheckBoxBasked", t_udalenie_fajlov_v_korzinu);
    CheckBox_copy_decoded
        = option<QCheckBox>(GroupBox2, "CheckBox_copy_decoded", t_zapros_na_kopirovanie_pered_kodirovaniem);

    GroupBox5 = group(Panel4, "GroupBox5", t_dopolnitelno, column);
    CheckBox_setup_SECRET = option<QCheckBox>(GroupBox5, "CheckBox_setup_SECRET",
                                              t_ustanavlivat_status_sekretnoe_foto_dlya_zakodirovannyh);
    CheckBox_setup_REL_SOUND = option<QCheckBox>(GroupBox5, "CheckBox_setup_REL_SOUND",
                                                 t_podklyuchat_fajl_zvukovogo_soprovozhdeniya_iz_exif);
    CheckBox_setup_ask_sound = option<QCheckBox>(GroupBox5, "CheckBox_setup_ask_sound",
                                                 t_zapros_na_podklyuchenie_fajla_zvukovogo_soprovozhdeniya);
    CheckBox15 = option<QCheckBox>(GroupBox5, "CheckBox15", t_zapros_na_sozdanie_osnovnogo_foto_iz_video);

    // The drag choice belongs to the page but is never shown.
    Panel77 = named(new QFrame(Panel4), "Panel77");
    auto *drag = new QVBoxLayout(Panel77);
    Label34 = named(new QLabel(t_pri_peretaskivanii_fajlov_i_papok, Panel77), "Label34");
    RadioButton1 = named(new QRadioButton(t_kopirovat_fajly_papki, Panel77), "RadioButton1");
    RadioButton2 = named(new QRadioButton(t_peremeschat_fajly_papki, Panel77), "RadioButton2");
    for (QWidget *control : {static_cast<QWidget *>(Label34), static_cast<QWidget *>(RadioButton1),
                             static_cast<QWidget *>(RadioButton2)}) {
        drag->addWidget(control);
        // Hiding each control explicitly keeps it hidden when the page is shown later. The two
        // radio buttons still hold a checked state, through which load() and store() carry
        // drag_moves.
        control->hide();
    }
    column->addWidget(Panel77);
    column->addStretch(1);
}

void ConnectionSettingsPage::load(const ConnectionOptions &o)
{
    CheckBox_setup_file_type->setChecked(o.title_with_file_type);
    CheckBox_setup_No->setChecked(o.title_with_number);
    CheckBox_setup_file_date->setChecked(o.title_with_exif_date);
    // In groups that are exclusive by default, setChecked(false) on the chosen button is ignored;
    // the setChecked(true) on another one clears it. Going from full_name to none,
    // RB_setup_file_name stays checked at first and is cleared when RadioButton3 is set.
    RB_setup_file_name->setChecked(o.title_file_name == AttachedFileName::full_name);
    RadioButton7->setChecked(o.title_file_name == AttachedFileName::name);
    RadioButton3->setChecked(o.title_file_name == AttachedFileName::none);

    // Neither asked nor the standard program: the built-in player, which is never shown chosen.
    player_choice->setExclusive(false);
    // An exclusive group refuses to uncheck its chosen button, so with the flag still on an
    // earlier choice would remain when both options are false. The flag is set again afterwards so
    // that clicks choose one button.
    RB_setup_internal_program->setChecked(false);
    RB_setup_ask_program->setChecked(o.ask_player);
    // Asking wins: with ask_player and external_player both true only the ask button is checked,
    // and with both false neither is.
    RB_setup_external_program->setChecked(!o.ask_player && o.external_player);
    player_choice->setExclusive(true);

    RB_setup_DATE->setChecked(o.file_date_without_exif);
    RadioButton4->setChecked(!o.file_date_without_exif);
    RB_setup_EXIF_comment1->setChecked(o.exif_comment == ExifComment::with_date_and_time);
    RB_setup_EXIF_comment2->setChecked(o.exif_comment == ExifComment::without_them);
    RB_setup_EXIF_comment_NO->setChecked(o.exif_comment == ExifComment::none);
    CheckBoxSmallPhoto->setChecked(o.attach_small_photos);

    CheckBox1->setChecked(o.ask_before_copy);
    CheckBox3->setChecked(o.ask_before_move);
    CheckBox4->setChecked(o.ask_new_file_name);
    CheckBox5->setChecked(o.ask_before_detach);
    set_fixed(CheckBox6, o.ask_before_disk_delete);
    set_fixed(CheckBox7, o.allow_unattachable_files);
    set_fixed(CheckBox2, o.forbid_copy_to_service_folder);
    CheckBox13->setChecked(o.ask_copy_inside_album);
    CheckBox14->setChecked(o.offer_mark_all);
    CheckBox9->setChecked(o.warn_outside_album);
    CheckBoxBasked->setChecked(program_settings().delete_to_recycle_bin);
    CheckBox_copy_decoded->setChecked(o.ask_copy_before_coding);
    set_fixed(CheckBox_setup_SECRET, o.coded_photos_secret);
    CheckBox_setup_REL_SOUND->setChecked(o.attach_sound_companion);
    CheckBox_setup_ask_sound->setChecked(o.ask_sound_companion);
    CheckBox15->setChecked(o.ask_video_main_photo);
    RadioButton1->setChecked(!o.drag_moves);
    RadioButton2->setChecked(o.drag_moves);
}

void ConnectionSettingsPage::store(ConnectionOptions &o) const
{
    o.title_with_file_type = CheckBox_setup_file_type->isChecked();
    o.title_with_number = CheckBox_setup_No->isChecked();
    o.title_with_exif_date = CheckBox_setup_file_date->isChecked();
    // The tests run in order and the last value is the fallback, so RadioButton7 is not read. With
    // RadioButton3 checked the first test fails and the second gives none; with neither checked
    // the result is name.
    o.title_file_name = RB_setup_file_name->isChecked() ? AttachedFileName::full_name
        : RadioButton3->isChecked()                     ? AttachedFileName::none
                                                        : AttachedFileName::name;
    // With no player chosen both options are stored as false, the same state load() shows as no
    // choice, so a click elsewhere on the page preserves it.
    o.ask_player = RB_setup_ask_program->isChecked();
    o.external_player = RB_setup_external_program->isChecked();
    o.file_date_without_exif = RB_setup_DATE->isChecked();
    o.exif_comment = RB_setup_EXIF_comment1->isChecked() ? ExifComment::with_date_and_time
        : RB_setup_EXIF_comment2->isChecked()            ? ExifComment::without_them
                                                         : ExifComment::none;
    o.attach_small_photos = CheckBoxSmallPhoto->isChecked();

    o.ask_before_copy = CheckBox1->isChecked();
    o.ask_before_move = CheckBox3->isChecked();
    o.ask_new_file_name = CheckBox4->isChecked();
    o.ask_before_detach = CheckBox5->isChecked();
    o.ask_copy_inside_album = CheckBox13->isChecked();
    o.offer_mark_all = CheckBox14->isChecked();
    o.warn_outside_album = CheckBox9->isChecked();
    program_settings().delete_to_recycle_bin = CheckBoxBasked->isChecked();
    o.ask_copy_before_coding = CheckBox_copy_decoded->isChecked();
    o.attach_sound_companion = CheckBox_setup_REL_SOUND->isChecked();
    o.ask_sound_companion = CheckBox_setup_ask_sound->isChecked();
    o.ask_video_main_photo = CheckBox15->isChecked();
    // Reading one button is enough, since load() sets the two as opposites.
    o.drag_moves = RadioButton2->isChecked();
}

void ConnectionSettingsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    TS_setupResize();
}

// The left half takes half of the page less 2 pixels; the hidden drag panel a quarter less 6.
void ConnectionSettingsPage::TS_setupResize()
{
    // A page 800 pixels wide gives 398 and 194. At 20 pixels the second width would be 5 - 6 = -1,
    // which the lower bound turns into 0, since a widget's width can't be negative.
    Panel40->setFixedWidth(std::max(0, width() / 2 - 2));
    Panel77->setFixedWidth(std::max(0, width() / 4 - 6));
}
