/*
 * Builds the settings page and keeps its controls and the shared editor state in step, in both
 * directions. A change made by the user goes straight into the state through the connections set
 * up in build_controls; PAGE_setupShow copies the state back into the controls with their signals
 * blocked, so that showing the page does not count as a change. The oval colour runs its own way:
 * the radio buttons and the colour dialog settle other_colour, and recompute_oval_colour derives
 * state.oval_colour from the checked button. Captions come from apply_texts, which the constructor
 * does not call.
 */
#include "grapheditor/setuppage/setuppage.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "grapheditor/pagestate/graphiceditorstate.h"
#include "grapheditor/scanning/scanoptionspanel.h"
#include "services/controlnames.h"
#include "services/programstyle.h"
#include "texts/catalogue_texts.h"

namespace {

// Limits of the quality slider. They bind the state as well, because the slider's value is written
// back: a stored 60 becomes 70 once the page is shown.
constexpr int lowest_quality = 70;
constexpr int highest_quality = 100;

// A bold heading, still without text; apply_texts fills it in. The parent owns it.
QLabel *group_title(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Makes a control of the given type, owned by the parent and findable by its object name. The
// caller still has to put it into a layout.
template<class Control> Control *named_control(QWidget *parent, const char *name)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

void paint_button(QWidget *button, const QColor &colour)
{
    // Without this the control would leave its background to the parent and the colour would not
    // show. Both palette roles are set, since controls differ in the role they paint from.
    button->setAutoFillBackground(true);
    QPalette look = button->palette();
    look.setColor(QPalette::Window, colour);
    look.setColor(QPalette::Button, colour);
    button->setPalette(look);
}

} // namespace

SetupPage::SetupPage(GraphicEditorState &editor_state, QWidget *parent)
    : QWidget(parent)
    , state(editor_state)
{
    setObjectName(QStringLiteral("Panel_SETUP"));
    // The order counts: the two calls below use the controls made here, and the last one gives
    // state.oval_colour its first value.
    build_controls();
    PAGE_setupShow();
    recompute_oval_colour();
}

// Creates and fills the controls first and connects them at the end. The initial values set on the
// way therefore do not reach the state and cannot overwrite what it already holds.
void SetupPage::build_controls()
{
    auto *outer = new QHBoxLayout(this);
    auto *column = new QVBoxLayout;
    outer->addLayout(column);
    outer->addSpacing(24);
    Panel9 = new ScanOptionsPanel(state, this);
    outer->addWidget(Panel9, 0, Qt::AlignTop);
    outer->addStretch(1);

    // Writing pictures.
    Label10 = group_title(this, "Label10");
    column->addWidget(Label10);
    CheckBoxEXIF_Thnl = named_control<QCheckBox>(this, "CheckBoxEXIF_Thnl");
    column->addWidget(CheckBoxEXIF_Thnl);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    // Moves the slider from its initial 0 up to 70 and signals that change; were it connected
    // already, the stored quality would be replaced by 70.
    TrackBar1->setRange(lowest_quality, highest_quality);
    LabelQualit = named_control<QLabel>(this, "LabelQualit");
    column->addWidget(LabelQualit);
    column->addWidget(TrackBar1);
    Label5 = group_title(this, "Label5");
    column->addWidget(Label5);
    auto *name_row = new QHBoxLayout;
    EditFn = named_control<QLineEdit>(this, "EditFn");
    Label6 = named_control<QLabel>(this, "Label6");
    ComboBoxExtantion = named_control<QComboBox>(this, "ComboBoxExtantion");
    // Upper case for display only. The state keeps the extension in lower case, so the connection
    // below and PAGE_setupShow convert between the two.
    ComboBoxExtantion->addItems({QStringLiteral("JPG"), QStringLiteral("PNG"), QStringLiteral("TIF")});
    name_row->addWidget(EditFn, 1);
    name_row->addWidget(Label6);
    name_row->addWidget(ComboBoxExtantion);
    column->addLayout(name_row);

    // The background of oval cut-outs.
    Label16 = group_title(this, "Label16");
    column->addWidget(Label16);
    // The three radio buttons exclude one another because they share this page as parent; the
    // separate row layout of the third makes no difference.
    RadioButton2 = named_control<QRadioButton>(this, "RadioButton2");
    RadioButton3 = named_control<QRadioButton>(this, "RadioButton3");
    RadioButton7 = named_control<QRadioButton>(this, "RadioButton7");
    SpeedButton1 = named_control<QToolButton>(this, "SpeedButton1");
    RadioButton2->setChecked(true);
    column->addWidget(RadioButton2);
    column->addWidget(RadioButton3);
    auto *other_row = new QHBoxLayout;
    other_row->addWidget(RadioButton7);
    other_row->addWidget(SpeedButton1);
    other_row->addStretch(1);
    column->addLayout(other_row);

    // The editor's questions.
    Label18 = group_title(this, "Label18");
    column->addWidget(Label18);
    CheckBox1 = named_control<QCheckBox>(this, "CheckBox1");
    CheckBox1->setChecked(true);
    // Fixed as ticked: the user cannot change it, and it is bound to no field of the state.
    CheckBox1->setEnabled(false);
    CheckBox3 = named_control<QCheckBox>(this, "CheckBox3");
    CheckBox2 = named_control<QCheckBox>(this, "CheckBox2");
    CheckBoxRotate = named_control<QCheckBox>(this, "CheckBoxRotate");
    CheckBox4 = named_control<QCheckBox>(this, "CheckBox4");
    for (QCheckBox *box : {CheckBox1, CheckBox3, CheckBox2, CheckBoxRotate, CheckBox4})
        column->addWidget(box);
    column->addStretch(1);

    // toggled also fires when code changes the box, which is why PAGE_setupShow blocks these
    // controls.
    connect(CheckBoxEXIF_Thnl, &QCheckBox::toggled, this, [this](bool on) { state.renew_exif_thumbnail = on; });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    // textEdited fires for typing only, not for setText.
    connect(EditFn, &QLineEdit::textEdited, this, [this](const QString &text) { state.name_prefix = text; });
    connect(ComboBoxExtantion, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { state.name_extension = text.toLower(); });
    // clicked reports the user's action and not setChecked; SpeedButton1Click relies on this.
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { recompute_oval_colour(); });
    connect(RadioButton3, &QRadioButton::clicked, this, [this] { recompute_oval_colour(); });
    connect(RadioButton7, &QRadioButton::clicked, this, [this] { RadioButton7Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(CheckBox3, &QCheckBox::toggled, this, [this](bool on) { state.ask_before_apply = on ? 1 : 0; });
    connect(CheckBox4, &QCheckBox::toggled, this, [this](bool on) { state.ask_read_folder = on; });
    connect(CheckBoxRotate, &QCheckBox::toggled, this, [this](bool on) { state.turn_page_before_printing = on; });
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
        // Stored before the signal goes out, so a receiver that reads the state finds the new
        // value.
        state.delete_written_items = on;
        emit delete_written_changed();
    });
    paint_colour_buttons();
}

void SetupPage::apply_texts()
{
    Panel9->apply_texts();
    CheckBoxEXIF_Thnl->setText(t_formirovat_obnovlyat_izobrazhenie_predvaritelnogo_prosmotra_exif_thumbnail);
    Label10->setText(t_format_i_kachestvo_zapisi_izobrazhenij);
    set_control_hint(TrackBar1, t_kachestvo_zapisi_v_formate_jpg_ot_70_do);
    Label5->setText(t_avtomaticheski_formirovat_nazvanie_fajla);
    Label6->setText(QStringLiteral("No."));
    set_control_hint(Label6, t_k_obschemu_imeni_dobavlyaetsya_poryadkovyj_nomer);
    set_control_hint(EditFn, t_obschee_imya_fajlov_pri_zapisi);
    set_control_hint(ComboBoxExtantion, t_format_zapisi_fajlov);
    Label16->setText(t_cvet_fona_pri_vyrezanii_ovala);
    RadioButton2->setText(t_fon_osnovnogo_okna);
    RadioButton3->setText(t_fon_okna_prosmotra);
    RadioButton7->setText(t_drugoj_cvet);
    SpeedButton1->setText(t_vybrat_cvet);
    Label18->setText(t_parametry_redaktora);
    CheckBox1->setText(t_izmenyat_papku_pri_perehode_k_izobrazheniyu_v_spiske);
    CheckBox3->setText(t_zapros_pered_izmeneniem_izobrazheniya_posle_redaktirovaniya);
    CheckBox2->setText(t_posle_zapisi_izobrazheniya_v_fajl_udalit_iz_spiska);
    set_control_hint(CheckBox2, t_posle_zapisi_izobrazheniya_v_fajl_udalit_iz_spiska);
    CheckBoxRotate->setText(t_pered_pechatyu_stranicy_povernut_izobrazhenie);
    CheckBox4->setText(t_zapros_papki_dlya_chteniya_fajla);
    // The quality caption joins a translated text with the number, so it is put together again
    // after a change of language.
    TrackBar1Change();
}

void SetupPage::PAGE_setupShow()
{
    // The blockers last to the end of the method. Without them, setting CheckBox2 could send
    // delete_written_changed although the user changed nothing.
    const QSignalBlocker quiet_exif(CheckBoxEXIF_Thnl);
    const QSignalBlocker quiet_bar(TrackBar1);
    const QSignalBlocker quiet_name(EditFn);
    const QSignalBlocker quiet_type(ComboBoxExtantion);
    const QSignalBlocker quiet_apply(CheckBox3);
    const QSignalBlocker quiet_delete(CheckBox2);
    const QSignalBlocker quiet_folder(CheckBox4);
    const QSignalBlocker quiet_turn(CheckBoxRotate);
    CheckBoxEXIF_Thnl->setChecked(state.renew_exif_thumbnail);
    TrackBar1->setValue(state.jpeg_quality);
    EditFn->setText(state.name_prefix);
    // "jpg" is looked up as "JPG" and gives 0. An extension that is not in the list gives -1, and
    // the box keeps its former choice.
    const int type = ComboBoxExtantion->findText(state.name_extension.toUpper());
    if (type >= 0)
        ComboBoxExtantion->setCurrentIndex(type);
    CheckBox3->setChecked(state.ask_before_apply != 0);
    CheckBox2->setChecked(state.delete_written_items);
    CheckBox4->setChecked(state.ask_read_folder);
    CheckBoxRotate->setChecked(state.turn_page_before_printing);
    // The blocked slider did not report its new value, so the caption is renewed by hand and the
    // value, held within the slider's range, goes back to the state.
    TrackBar1Change();
}

void SetupPage::TrackBar1Change()
{
    state.jpeg_quality = TrackBar1->value();
    LabelQualit->setText(t_kachestvo_izobrazheniya_dlya_formata_jpg + QString::number(state.jpeg_quality)
                         + QLatin1Char('%'));
}

// Colours each radio button with the background it stands for, so the choice can be seen. Has to
// run again whenever other_colour changes.
void SetupPage::paint_colour_buttons()
{
    // The photo viewer's picture view shows the windows' background too.
    paint_button(RadioButton2, common_background_color);
    paint_button(RadioButton3, common_background_color);
    paint_button(RadioButton7, other_colour);
}

void SetupPage::recompute_oval_colour()
{
    paint_colour_buttons();
    // The other two buttons lead to the same colour, so only RadioButton7 needs a test.
    if (RadioButton7->isChecked())
        state.oval_colour = other_colour;
    else
        state.oval_colour = common_background_color;
}

void SetupPage::RadioButton7Click()
{
    // A cancelled dialog returns an invalid colour. The former other_colour then stays and is
    // still applied, because the button is checked by now.
    const QColor chosen = QColorDialog::getColor(other_colour, this);
    if (chosen.isValid())
        other_colour = chosen;
    recompute_oval_colour();
}

void SetupPage::SpeedButton1Click()
{
    if (RadioButton7->isChecked()) {
        RadioButton7Click();
        return;
    }
    // Checking by code releases the other two buttons but sends no clicked signal, so the handler
    // is called directly and the dialog opens once.
    RadioButton7->setChecked(true);
    RadioButton7Click();
}
