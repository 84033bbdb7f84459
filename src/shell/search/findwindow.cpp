/*
 * Builds the search window from code and carries it through its life: request, show, close and
 * reset. The constructor makes both faces, puts the result view in its panel, and only then
 * connects the handlers, which need every control to exist. find_open takes a request, gathers the
 * rows to search, disables the opener and shows the window; form_show then prepares it for each
 * request. Closing by any route ends in reset_window, which enables the opener again and empties
 * the results. The fields open, owner, text_preset and first_show tie these steps together, so the
 * order in which they are set matters.
 */
#include "shell/search/findwindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "imageviews/lbiemv/lbiemv.h"
#include "model/albumkind.h"
#include "model/messagebox.h"
#include "services/bevel.h"
#include "services/formplacement.h"
#include "services/globalkeys.h"
#include "services/namedwidgets.h"
#include "services/programstyle.h"
#include "services/toolbuttons.h"
#include "services/windowenable.h"
#include "shell/search/engine/searchscope.h"
#include "texts/catalogue_texts.h"

namespace {

// The colour of the title strip and of the start panel.
const QColor start_panel_colour(71, 92, 97);

// Returns the same pointer with its own type, so that a widget can be made, named and stored in
// one expression. The widget belongs to the parent it was made with, not to the caller.
template<class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The height is fixed because the controls inside stand at set positions and do not move when the
// group is resized.
QFrame *make_group(QWidget *parent, const char *name, int height)
{
    QFrame *group = make_panel(parent, name);
    group->setFrameShape(QFrame::StyledPanel);
    group->setFrameShadow(QFrame::Raised);
    group->setFixedHeight(height);
    return group;
}

// The window is worked with the keyboard: its buttons take the focus by tab and by click.
const ToolButtonLook keyboard_button{.focus = Qt::StrongFocus};

// Up and down button of a stepper. It does not take the keyboard_button look, so it keeps the
// focus policy QToolButton has by itself.
QToolButton *make_arrow(QWidget *parent, const char *name, Qt::ArrowType arrow)
{
    auto *button = named(new QToolButton(parent), name);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    return button;
}

QCheckBox *make_check(QWidget *parent, const char *name)
{
    return named(new QCheckBox(parent), name);
}

Bevel *make_bevel(QWidget *parent, const char *name)
{
    return named(new Bevel(parent), name);
}

void colour_panel(QWidget *panel, const QColor &colour, const QColor &text)
{
    fill_background(panel, colour);
    // Read after fill_background, so that what that call did to the palette is kept and only the
    // text colour changes. Labels in the panel inherit this colour as long as they set none of
    // their own.
    QPalette palette = panel->palette();
    palette.setColor(QPalette::WindowText, text);
    panel->setPalette(palette);
}

// Radio buttons of one choice, apart from their siblings.
QButtonGroup *group_of(QObject *owner, std::initializer_list<QRadioButton *> buttons)
{
    // Without a group, Qt treats all radio buttons of one parent as one choice: on PanelSetStatus
    // a click on RB_usial_photo would then clear RB_STD. A new QButtonGroup is exclusive by
    // default, and the owner deletes it.
    auto *group = new QButtonGroup(owner);
    for (QRadioButton *button : buttons)
        group->addButton(button);
    return group;
}

} // namespace

TFormFind_3::TFormFind_3(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormFind_3"));
    // Closing this window does not count when Qt decides whether the last window has gone and the
    // program should end.
    setAttribute(Qt::WA_QuitOnClose, false);
    fill_background(this, common_background_color);

    faces = named(new QStackedWidget(this), "faces");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(faces);

    // Both builders make their face without a parent; addWidget below hands the faces to the
    // stack, which owns them from then on.
    build_main_face();
    build_conditions_face();
    faces->addWidget(PanelBKGFind3);
    faces->addWidget(PanelNewFindConditions);
    faces->setCurrentWidget(PanelBKGFind3);

    // The result view: list and pictures, information buttons, titles with dates as hints;
    // its double click only makes the clicked entry current, the window opens the viewer.
    result_view = new LBIEMV;
    LbiemvOptions options;
    options.button_group = 1;
    options.show_list_and_pictures_button = 1;
    options.show_information_buttons = 1;
    options.hint_mode = 3;
    options.wait_texts = 1;
    options.thumbnail_size = 0;
    options.double_click_opens = 0;
    // Needs PanelListResult, so it can only run after build_main_face. The panel becomes the
    // view's place and its owner.
    result_view->create(PanelListResult, QStringLiteral("F"), options);
    result_view->share_form_key_handler(this);

    // After the result view is made, because its click signals are connected here too.
    connect_handlers();
    // A press on one of these parts drags the window. Panel8 and PanelListOfResult must stay in
    // the list for a second reason: the same event filter sees their resizing and lays out their
    // buttons again.
    for (QWidget *panel : {static_cast<QWidget *>(PanelBKGFind3), static_cast<QWidget *>(Panel14),
                           static_cast<QWidget *>(PanelFindContitions), static_cast<QWidget *>(Panel1),
                           static_cast<QWidget *>(Panel6), static_cast<QWidget *>(PanelListOfResult),
                           static_cast<QWidget *>(Panel8), static_cast<QWidget *>(PanelNewFindConditions),
                           static_cast<QWidget *>(PanelSetDate), static_cast<QWidget *>(PanelSetText),
                           static_cast<QWidget *>(PanelSetRef), static_cast<QWidget *>(PanelSetStatus),
                           static_cast<QWidget *>(PanelConditionsBottom), static_cast<QWidget *>(LabelTitle)})
        watch_for_drag(panel);

    // The controls show the conditions from the start, so that a choice switched off for a
    // scope also switches off its condition.
    apply_conditions_to_controls();
    hide_result_view();
    // Puts this window under number 14 for set_window_enabled, the call find_open makes with the
    // opener's number.
    register_window_enable_slot(14, this);
}

TFormFind_3::~TFormFind_3()
{
    // The result view belongs to its panel, which goes with the window.
}

// Stacks the face from top to bottom. The bars have fixed heights of 42, 199, 42 and 42 pixels,
// and with four gaps of 2 that makes 333; PanelListResult has the only stretch and takes the rest.
// With all bars visible in a window 768 high, 435 pixels are left for the results.
void TFormFind_3::build_main_face()
{
    PanelBKGFind3 = make_panel(nullptr, "PanelBKGFind3");
    fill_background(PanelBKGFind3, common_background_color);
    auto *layout = new QVBoxLayout(PanelBKGFind3);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    // The title strip: the program's title between its two end panels, the exit at the right.
    Panel14 = make_panel(PanelBKGFind3, "Panel14");
    Panel14->setFixedHeight(42);
    Panel12 = make_panel(Panel14, "Panel12");
    Panel13 = make_panel(Panel14, "Panel13");
    LabelTitle = make_label(Panel14, "LabelTitle");
    LabelTitle->setAlignment(Qt::AlignCenter);
    QFont title_font = LabelTitle->font();
    title_font.setBold(true);
    title_font.setPointSize(12);
    LabelTitle->setFont(title_font);
    SB_exit = make_tool_button(Panel13, QStringLiteral("SB_exit"), QString(), keyboard_button);
    auto *exit_layout = new QHBoxLayout(Panel13);
    exit_layout->setContentsMargins(0, 0, 6, 0);
    exit_layout->addStretch(1);
    exit_layout->addWidget(SB_exit);
    auto *title_layout = new QHBoxLayout(Panel14);
    title_layout->setContentsMargins(0, 4, 0, 4);
    title_layout->setSpacing(0);
    title_layout->addWidget(Panel12);
    // The stretch gives the title all the width between the two end panels.
    title_layout->addWidget(LabelTitle, 1);
    title_layout->addWidget(Panel13);
    layout->addWidget(Panel14);

    PanelFindContitions = make_panel(PanelBKGFind3, "PanelFindContitions");
    PanelFindContitions->setFixedHeight(199);
    Panel1 = make_panel(PanelFindContitions, "Panel1");
    Panel1->setFixedWidth(376);
    Label1 = make_label(Panel1, "Label1");
    Label1->setGeometry(17, 118, 300, 17);
    SB_Finf_by_DATE = make_tool_button(Panel1, QStringLiteral("SB_Finf_by_DATE"), QString(), keyboard_button);
    SB_Finf_by_TEXT = make_tool_button(Panel1, QStringLiteral("SB_Finf_by_TEXT"), QString(), keyboard_button);
    SB_Finf_conditions
        = make_tool_button(Panel1, QStringLiteral("SB_Finf_conditions"), QString(), keyboard_button);
    Panel6 = make_panel(PanelFindContitions, "Panel6");
    PanelViewConditions = make_panel(Panel6, "PanelViewConditions");
    Label3 = make_label(PanelViewConditions, "Label3");
    MemoFindConditions = named(new QPlainTextEdit(PanelViewConditions), "MemoFindConditions");
    MemoFindConditions->setReadOnly(true);
    // A long line of the summary scrolls sideways instead of breaking into two.
    MemoFindConditions->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *summary_layout = new QVBoxLayout(PanelViewConditions);
    summary_layout->setContentsMargins(0, 4, 0, 4);
    summary_layout->setSpacing(2);
    summary_layout->addWidget(Label3);
    summary_layout->addWidget(MemoFindConditions, 1);
    auto *panel6_layout = new QVBoxLayout(Panel6);
    panel6_layout->setContentsMargins(0, 0, 0, 0);
    panel6_layout->addWidget(PanelViewConditions);
    auto *start_layout = new QHBoxLayout(PanelFindContitions);
    start_layout->setContentsMargins(0, 0, 8, 0);
    start_layout->setSpacing(0);
    start_layout->addWidget(Panel1);
    start_layout->addWidget(Panel6);
    // Takes up the free width, so that the start buttons and the summary stay together at the
    // left.
    start_layout->addStretch(1);
    layout->addWidget(PanelFindContitions);

    PanelListOfResult = make_panel(PanelBKGFind3, "PanelListOfResult");
    PanelListOfResult->setFixedHeight(42);
    Label4 = make_label(PanelListOfResult, "Label4");
    SB_absolute_and_correct = make_tool_button(PanelListOfResult, QStringLiteral("SB_absolute_and_correct"),
                                               QString(), keyboard_button);
    SB_absolute
        = make_tool_button(PanelListOfResult, QStringLiteral("SB_absolute"), QString(), keyboard_button);
    SB_correct
        = make_tool_button(PanelListOfResult, QStringLiteral("SB_correct"), QString(), keyboard_button);
    SB_about = make_tool_button(PanelListOfResult, QStringLiteral("SB_about"), QString(), keyboard_button);
    // Exclusive, because one grade is shown at a time: pressing a button releases the others, and
    // a click on the pressed one does not release it.
    grade_buttons = new QButtonGroup(this);
    for (QToolButton *button : {SB_absolute_and_correct, SB_absolute, SB_correct, SB_about}) {
        button->setCheckable(true);
        grade_buttons->addButton(button);
    }
    grade_buttons->setExclusive(true);
    layout->addWidget(PanelListOfResult);

    PanelListResult = make_panel(PanelBKGFind3, "PanelListResult");
    layout->addWidget(PanelListResult, 1);

    Panel8 = make_panel(PanelBKGFind3, "Panel8");
    Panel8->setFixedHeight(42);
    for (size_t i = 0; i < Bevel1.size(); ++i) {
        Bevel1[i] = new Bevel(Panel8);
        // The first keeps the plain name, the others are numbered from 2: index 3 becomes
        // "Bevel1_4".
        Bevel1[i]->setObjectName(i == 0 ? QStringLiteral("Bevel1") : QStringLiteral("Bevel1_%1").arg(i + 1));
    }
    SB_Select = make_tool_button(Panel8, QStringLiteral("SB_Select"), QString(), keyboard_button);
    SB_SelectList = make_tool_button(Panel8, QStringLiteral("SB_SelectList"), QString(), keyboard_button);
    SB_Cancel = make_tool_button(Panel8, QStringLiteral("SB_Cancel"), QString(), keyboard_button);
    layout->addWidget(Panel8);
}

// The four group frames are made first, then each builder fills its own. The bottom panel lies
// outside the scroll area, so the run and leave buttons stay in view however far the groups are
// scrolled.
void TFormFind_3::build_conditions_face()
{
    PanelNewFindConditions = make_panel(nullptr, "PanelNewFindConditions");
    fill_background(PanelNewFindConditions, common_background_color);
    auto *layout = new QVBoxLayout(PanelNewFindConditions);
    // The face covers the window's rectangle inset by 5 pixels on every side.
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(4);

    conditions_scroll = named(new QScrollArea(PanelNewFindConditions), "conditions_scroll");
    conditions_scroll->setFrameShape(QFrame::NoFrame);
    // The groups follow the width of the view while there is room; below their minimum size the
    // scroll bars appear.
    conditions_scroll->setWidgetResizable(true);
    auto *groups = make_panel(nullptr, "conditions_groups");
    fill_background(groups, common_background_color);
    auto *group_layout = new QVBoxLayout(groups);
    group_layout->setContentsMargins(0, 0, 0, 0);
    group_layout->setSpacing(4);
    // The heights add up to 175 + 152 + 112 + 92, and with three gaps of 4 to 543 pixels. A view
    // lower than that scrolls.
    PanelSetDate = make_group(groups, "PanelSetDate", 175);
    PanelSetText = make_group(groups, "PanelSetText", 152);
    PanelSetRef = make_group(groups, "PanelSetRef", 112);
    PanelSetStatus = make_group(groups, "PanelSetStatus", 92);
    for (QFrame *group : {PanelSetDate, PanelSetText, PanelSetRef, PanelSetStatus}) {
        // The controls have set positions, and the rightmost frame of the date group ends at 546 +
        // 444 = 990. A narrower group would cut it off, so the scroll area has to scroll instead.
        group->setMinimumWidth(1000);
        group_layout->addWidget(group);
    }
    // Spare height gathers below the last group instead of spreading between them.
    group_layout->addStretch(1);
    conditions_scroll->setWidget(groups);
    layout->addWidget(conditions_scroll, 1);

    build_date_group();
    build_text_group();
    build_reference_group();
    build_status_group();
    build_conditions_bottom();
    // Added only now because build_conditions_bottom makes the panel.
    layout->addWidget(PanelConditionsBottom);
}

// Fills PanelSetDate with the date, hour and weekday conditions. Siblings made later lie on top in
// Qt, so the two frames have to be made before the label that is drawn over them.
void TFormFind_3::build_date_group()
{
    QFrame *g = PanelSetDate;
    // The two frames behind the date, interval and weekday in words.
    Bevel36 = make_bevel(g, "Bevel36");
    Bevel37 = make_bevel(g, "Bevel37");
    // The frames meet at 326 + 220 = 546, where the second begins. The result label runs from 330
    // to 986 across both, so all three have to be moved together.
    Bevel36->setGeometry(326, 10, 220, 27);
    Bevel37->setGeometry(546, 10, 444, 27);
    ChBox_DOP_DATE = make_check(g, "ChBox_DOP_DATE");
    Label_DOP_date_result = make_label(g, "Label_DOP_date_result");
    Label_DOP_date_result->setGeometry(330, 13, 656, 21);
    QFont result_font = Label_DOP_date_result->font();
    result_font.setBold(true);
    Label_DOP_date_result->setFont(result_font);
    ChBox_set_concret_date = make_check(g, "ChBox_set_concret_date");
    SB_DOP_set_date = make_tool_button(g, QStringLiteral("SB_DOP_set_date"), QString(), keyboard_button);
    ChBox_DOP_set_time = make_check(g, "ChBox_DOP_set_time");

    PanelSetTime = make_panel(g, "PanelSetTime");
    PanelSetTime->setFrameShape(QFrame::StyledPanel);
    Label11 = make_label(PanelSetTime, "Label11");
    L_H = make_label(PanelSetTime, "L_H");
    L_M = make_label(PanelSetTime, "L_M");
    L_S = make_label(PanelSetTime, "L_S");
    Label14 = make_label(PanelSetTime, "Label14");
    // The texts and the steppers share one row: L_H ends at 60 and L_M starts at 86, L_S ends at
    // 186 and Label14 starts at 212. The two steppers stand in these gaps, so a wider label would
    // run under its stepper.
    Label11->setGeometry(8, 6, 24, 17);
    L_H->setGeometry(32, 6, 28, 17);
    L_M->setGeometry(86, 6, 70, 17);
    L_S->setGeometry(158, 6, 28, 17);
    Label14->setGeometry(212, 6, 50, 17);
    Panel9 = make_panel(PanelSetTime, "Panel9");
    Bevel16 = make_bevel(Panel9, "Bevel16");
    Bevel15 = make_bevel(Panel9, "Bevel15");
    SpeedButton1 = make_arrow(Panel9, "SpeedButton1", Qt::UpArrow);
    SpeedButton2 = make_arrow(Panel9, "SpeedButton2", Qt::DownArrow);
    Panel11 = make_panel(PanelSetTime, "Panel11");
    Bevel17 = make_bevel(Panel11, "Bevel17");
    Bevel18 = make_bevel(Panel11, "Bevel18");
    SpeedButton3 = make_arrow(Panel11, "SpeedButton3", Qt::UpArrow);
    SpeedButton4 = make_arrow(Panel11, "SpeedButton4", Qt::DownArrow);
    TB_Time = named(new QSlider(Qt::Horizontal, PanelSetTime), "TB_Time");
    // The slider sets the first hour only; the end hour is changed by its own stepper and kept
    // above the first.
    TB_Time->setRange(0, 23);
    // A click beside the handle moves by one hour; the default page step of 10 would jump across
    // almost half the range.
    TB_Time->setPageStep(1);
    TB_Time->setTickPosition(QSlider::TicksBelow);
    TB_Time->setTickInterval(1);
    TB_Time->setGeometry(6, 30, 297, 26);
    // The first stepper belongs to the first hour (SpeedButton1 up, SpeedButton2 down), the second
    // to the end hour. Both are attached to their widgets before they are laid out.
    hour_from_steps.attach(Panel9, Bevel16, Bevel15, SpeedButton1, SpeedButton2);
    hour_to_steps.attach(Panel11, Bevel17, Bevel18, SpeedButton3, SpeedButton4);
    hour_from_steps.layout(62, 2, 20, 26);
    hour_to_steps.layout(188, 2, 20, 26);

    ChBox_DOP_week = make_check(g, "ChBox_DOP_week");
    ListBoxDOP_week = named(new QListWidget(g), "ListBoxDOP_week");
    // The entries run down a column and go on in the next one. With the horizontal scroll bar off,
    // the list must be large enough for all its columns, since none could be scrolled to with a
    // bar.
    ListBoxDOP_week->setFlow(QListView::TopToBottom);
    ListBoxDOP_week->setWrapping(true);
    ListBoxDOP_week->setResizeMode(QListView::Adjust);
    ListBoxDOP_week->setGridSize(QSize(114, 20));
    ListBoxDOP_week->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Fills PanelSetText with the search text, the case choice and the choice of the places to search.
void TFormFind_3::build_text_group()
{
    QFrame *g = PanelSetText;
    ChBox_DOP_TEXT = make_check(g, "ChBox_DOP_TEXT");
    Edit_DOP_text = named(new QLineEdit(g), "Edit_DOP_text");
    ChBox_DOP_register = make_check(g, "ChBox_DOP_register");
    RB_DOP_all = make_radio(g, "RB_DOP_all");
    RB_DOP_select_txt = make_radio(g, "RB_DOP_select_txt");
    group_of(this, {RB_DOP_all, RB_DOP_select_txt});
    // Separate check boxes, not a radio choice, so several places can be on at once. They share
    // one handler, ChBox_DOP_nameClick, apart from the other boxes of the face.
    ChBox_DOP_name = make_check(g, "ChBox_DOP_name");
    ChBox_DOP_comment = make_check(g, "ChBox_DOP_comment");
    ChBox_DOP_address = make_check(g, "ChBox_DOP_address");
    ChBox_DOP_fn = make_check(g, "ChBox_DOP_fn");
    ChBox_DOP_date_name = make_check(g, "ChBox_DOP_date_name");
}

// Fills PanelSetRef with two conditions: the list of chosen references, and a reference count
// compared in one of three ways.
void TFormFind_3::build_reference_group()
{
    QFrame *g = PanelSetRef;
    Bevel34 = make_bevel(g, "Bevel34");
    ChBox_DOP_REF = make_check(g, "ChBox_DOP_REF");
    SB_DOP_set_ref = make_tool_button(g, QStringLiteral("SB_DOP_set_ref"), QString(), keyboard_button);
    ListBoxRefCond = named(new QListWidget(g), "ListBoxRefCond");
    ListBoxRefCond->setFlow(QListView::TopToBottom);
    ListBoxRefCond->setWrapping(true);
    ListBoxRefCond->setResizeMode(QListView::Adjust);
    // Cells of 168 by 18 in a list of 340 by 98 give two columns of five rows, so about ten
    // entries are visible at once.
    ListBoxRefCond->setGridSize(QSize(168, 18));
    ListBoxRefCond->setGeometry(284, 6, 340, 98);
    ChBox_DOP_ref_number = make_check(g, "ChBox_DOP_ref_number");
    RB_DOP_concret = make_radio(g, "RB_DOP_concret");
    RB_DOP_no_smaller = make_radio(g, "RB_DOP_no_smaller");
    RB_DOP_no_more = make_radio(g, "RB_DOP_no_more");
    // The three ways of comparing the count exclude each other.
    group_of(this, {RB_DOP_concret, RB_DOP_no_smaller, RB_DOP_no_more});
    EditNumberRef = named(new QLineEdit(g), "EditNumberRef");
    EditNumberRef->setAlignment(Qt::AlignCenter);
    // Three characters at most, so a typed count cannot go above 999.
    EditNumberRef->setMaxLength(3);
    Panel_spin1 = make_panel(g, "Panel_spin1");
    Bevel13 = make_bevel(Panel_spin1, "Bevel13");
    Bevel14 = make_bevel(Panel_spin1, "Bevel14");
    SB1_spin_1 = make_arrow(Panel_spin1, "SB1_spin_1", Qt::UpArrow);
    SB2_spin_1 = make_arrow(Panel_spin1, "SB2_spin_1", Qt::DownArrow);
    // SB1_spin_1 raises the count by one and SB2_spin_1 lowers it by one, both through
    // step_reference_count.
    count_steps.attach(Panel_spin1, Bevel13, Bevel14, SB1_spin_1, SB2_spin_1);
}

// Holds two choices side by side on one frame, status at the left and type at the right, each with
// its own check box and its own radio group. The radio buttons are indented 20 pixels under their
// check box, and the last row ends at 62 + 17 = 79, inside the frame's 92.
void TFormFind_3::build_status_group()
{
    QFrame *g = PanelSetStatus;
    ChBox_DOP_status = make_check(g, "ChBox_DOP_status");
    RB_STD = make_radio(g, "RB_STD");
    RB_SPEC = make_radio(g, "RB_SPEC");
    RB_bad = make_radio(g, "RB_bad");
    RB_secret = make_radio(g, "RB_secret");
    group_of(this, {RB_STD, RB_SPEC, RB_bad, RB_secret});
    ChBox_DOP_status->setGeometry(16, 10, 250, 17);
    RB_STD->setGeometry(36, 36, 180, 17);
    RB_SPEC->setGeometry(36, 62, 180, 17);
    RB_bad->setGeometry(226, 36, 220, 17);
    RB_secret->setGeometry(226, 62, 220, 17);

    ChBox_DOP_TYPE = make_check(g, "ChBox_DOP_TYPE");
    RB_usial_photo = make_radio(g, "RB_usial_photo");
    RB_doc_copy = make_radio(g, "RB_doc_copy");
    group_of(this, {RB_usial_photo, RB_doc_copy});
    ChBox_DOP_TYPE->setGeometry(560, 10, 260, 17);
    RB_usial_photo->setGeometry(580, 36, 220, 17);
    RB_doc_copy->setGeometry(580, 62, 220, 17);
}

// Builds the bar under the conditions. Its 78 pixels less the two margins of 2 leave 74, just
// enough for the 72 of Panel21; a higher choice panel needs a higher bar.
void TFormFind_3::build_conditions_bottom()
{
    PanelConditionsBottom = make_panel(PanelNewFindConditions, "PanelConditionsBottom");
    PanelConditionsBottom->setFixedHeight(78);
    Panel4 = make_panel(PanelConditionsBottom, "Panel4");
    SB_DOP_Ok = make_tool_button(Panel4, QStringLiteral("SB_DOP_Ok"), QString(), keyboard_button);
    SB_DOP_cuncel = make_tool_button(Panel4, QStringLiteral("SB_DOP_cuncel"), QString(), keyboard_button);
    // A tool button does not grow by default, and the stretch factors below would then have no
    // effect on its width.
    for (QToolButton *button : {SB_DOP_Ok, SB_DOP_cuncel})
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SB_DOP_Ok->setFixedHeight(40);
    SB_DOP_cuncel->setFixedHeight(40);
    auto *run_layout = new QHBoxLayout(Panel4);
    run_layout->setContentsMargins(0, 0, 0, 0);
    run_layout->setSpacing(6);
    // The width is shared 3 to 2: of 506 pixels, 6 go to the gap, 300 to the run button and 200 to
    // the leave button.
    run_layout->addWidget(SB_DOP_Ok, 3);
    run_layout->addWidget(SB_DOP_cuncel, 2);

    Label7 = make_label(PanelConditionsBottom, "Label7");
    Panel21 = make_panel(PanelConditionsBottom, "Panel21");
    Panel21->setFixedHeight(72);
    BevelOR = make_bevel(Panel21, "BevelOR");
    Label12 = make_label(Panel21, "Label12");
    Label13 = make_label(Panel21, "Label13");
    RB_DOP_and = make_radio(Panel21, "RB_DOP_and");
    RB_DOP_or = make_radio(Panel21, "RB_DOP_or");
    group_of(this, {RB_DOP_and, RB_DOP_or});
    // The two labels read as two lines of one text: the first ends at 4 + 16 = 20, where the
    // second begins. The small font set below suits these 16-pixel lines.
    Label12->setGeometry(4, 4, 153, 16);
    Label13->setGeometry(4, 20, 153, 16);
    for (QLabel *label : {Label12, Label13}) {
        QFont font = label->font();
        font.setPointSize(8);
        label->setFont(font);
    }

    auto *bottom_layout = new QHBoxLayout(PanelConditionsBottom);
    bottom_layout->setContentsMargins(0, 2, 0, 2);
    bottom_layout->setSpacing(6);
    bottom_layout->addWidget(Panel4);
    bottom_layout->addWidget(Label7);
    bottom_layout->addWidget(Panel21);
    bottom_layout->addStretch(1);
}

// Check boxes, radio buttons and tool buttons use clicked, which setChecked does not send, so
// writing the conditions into them starts no handler. The text fields, the slider and the weekday
// list report every change, also one made by the program; a handler of theirs has to allow for
// that, which is what update_guard is for.
void TFormFind_3::connect_handlers()
{
    connect(SB_Finf_by_DATE, &QToolButton::clicked, this, &TFormFind_3::SB_Finf_by_DATEClick);
    connect(SB_Finf_by_TEXT, &QToolButton::clicked, this, &TFormFind_3::SB_Finf_by_TEXTClick);
    connect(SB_Finf_conditions, &QToolButton::clicked, this, &TFormFind_3::SB_Finf_conditionsClick);
    connect(SB_DOP_Ok, &QToolButton::clicked, this, &TFormFind_3::SB_DOP_OkClick);
    connect(SB_DOP_cuncel, &QToolButton::clicked, this, &TFormFind_3::SB_DOP_cuncelClick);
    connect(SB_Cancel, &QToolButton::clicked, this, &TFormFind_3::SB_CancelClick);
    // The exit in the title strip is a cancel as well, so both buttons give the opener back in the
    // same way.
    connect(SB_exit, &QToolButton::clicked, this, &TFormFind_3::SB_CancelClick);
    connect(SB_Select, &QToolButton::clicked, this, &TFormFind_3::SB_SelectClick);
    connect(SB_SelectList, &QToolButton::clicked, this, &TFormFind_3::SB_SelectListClick);
    connect(SB_absolute_and_correct, &QToolButton::clicked, this, &TFormFind_3::SB_absolute_and_correctClick);
    connect(SB_absolute, &QToolButton::clicked, this, &TFormFind_3::SB_absoluteClick);
    connect(SB_correct, &QToolButton::clicked, this, &TFormFind_3::SB_correctClick);
    connect(SB_about, &QToolButton::clicked, this, &TFormFind_3::SB_aboutClick);

    // The arguments of the signals are dropped: the handlers take none and can be called directly.
    connect(result_view, &LBIEMV::clicked, this, [this](QObject *, bool) { PanelListResultClick(); });
    connect(result_view, &LBIEMV::double_clicked, this, [this](QObject *) { PanelListResultDblClick(); });

    for (QCheckBox *box : {ChBox_DOP_DATE, ChBox_DOP_register})
        connect(box, &QCheckBox::clicked, this, &TFormFind_3::ChBox_DOP_DATEClick);
    connect(ChBox_DOP_TEXT, &QCheckBox::clicked, this, &TFormFind_3::ChBox_DOP_TEXTClick);
    connect(ChBox_DOP_REF, &QCheckBox::clicked, this, &TFormFind_3::ChBox_DOP_REFClick);
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             ChBox_DOP_set_time, ChBox_DOP_week, ChBox_set_concret_date, RB_DOP_all, RB_DOP_select_txt,
             RB_DOP_concret, RB_DOP_no_smaller, ChBox_DOP_ref_number, RB_DOP_no_more, ChBox_DOP_status,
             RB_STD, RB_SPEC, RB_bad, RB_secret, ChBox_DOP_TYPE, RB_usial_photo, RB_doc_copy})
        connect(button, &QAbstractButton::clicked, this, &TFormFind_3::ChBox_DOP_set_timeClick);
    // Sent for a row set by the program too, unlike the clicks above.
    connect(ListBoxDOP_week, &QListWidget::currentRowChanged, this, &TFormFind_3::ChBox_DOP_set_timeClick);
    for (QCheckBox *box :
         {ChBox_DOP_name, ChBox_DOP_comment, ChBox_DOP_address, ChBox_DOP_fn, ChBox_DOP_date_name})
        connect(box, &QCheckBox::clicked, this, &TFormFind_3::ChBox_DOP_nameClick);
    for (QRadioButton *button : {RB_DOP_and, RB_DOP_or})
        connect(button, &QRadioButton::clicked, this, &TFormFind_3::RB_DOP_andClick);
    connect(Edit_DOP_text, &QLineEdit::textChanged, this, &TFormFind_3::Edit_DOP_textChange);
    connect(EditNumberRef, &QLineEdit::textChanged, this, &TFormFind_3::EditNumberRefChange);
    connect(SB1_spin_1, &QToolButton::clicked, this, &TFormFind_3::SB1_spin_1Click);
    connect(SB2_spin_1, &QToolButton::clicked, this, &TFormFind_3::SB2_spin_1Click);
    connect(TB_Time, &QSlider::valueChanged, this, &TFormFind_3::TB_TimeChange);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormFind_3::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormFind_3::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormFind_3::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFormFind_3::SpeedButton4Click);
    connect(SB_DOP_set_date, &QToolButton::clicked, this, &TFormFind_3::SB_DOP_set_dateClick);
    connect(SB_DOP_set_ref, &QToolButton::clicked, this, &TFormFind_3::SB_DOP_set_refClick);
    // A double click in the list of references does the same as the button beside it.
    connect(ListBoxRefCond, &QListWidget::itemDoubleClicked, this, [this] { SB_DOP_set_refClick(); });
}

// ---- The request

void TFormFind_3::find_open(int owner_code, int scope_code, int request_mode, int list, const LIST_BOX &set,
                            SearchResultReceiver *result_receiver, const QString &text, const QString &caption)
{
    // Counted first, so that a request that finds no rows changes the number too.
    ++request_number;
    receiver = result_receiver;
    scope = scope_code;
    subject_lists = 0;
    // Done once only; after that the window keeps the size the user gave it.
    if (first_request) {
        apply_default_form_size(this);
        first_request = 0;
    }
    // Works on the scope as it was asked for, so it must come before a file name search is turned
    // into scope_file_lists below.
    enable_status_and_type_choices(scope);

    FIND_CONDITIONS &c = search.record;
    // A file name search is carried out as a text search over the file lists. Every other
    // condition is switched off, since one left from an earlier search would narrow the result.
    // text_preset remembers this, and reset_window uses it to switch the text condition off again.
    if (scope == scope_file_name) {
        text_preset = 1;
        c.text_on = 1;
        c.refs_on = 0;
        c.status_on = 0;
        c.date_on = 0;
        c.ref_count_on = 0;
        scope = scope_file_lists;
    } else {
        text_preset = 0;
    }
    mode = request_mode;
    const bool on_top = owner_code == stay_on_top_owner;
    // Changing a window flag makes Qt hide a visible window. It is therefore done only when the
    // value differs, and before the show further down brings the window back.
    if (on_top != windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        setWindowFlag(Qt::WindowStaysOnTopHint, on_top);

    subject_lists = build_candidates(scope, list, set, candidates);
    // Checked before the opener is disabled and the window shown, so an empty scope leads to no
    // more than the message. The controls are still written, because the conditions may have
    // changed above.
    if (candidates.count() == 0) {
        apply_conditions_to_controls();
        show_message(t_otsutstvuet_spisok_dlya_poiska);
        return;
    }

    current_list = 0;
    current_row = 0;
    grade_state = 0;
    // A request that replaces an open one gives the previous opener back before it takes the
    // new one: otherwise the previous opener stayed disabled for good.
    if (open && owner > 0 && owner != owner_code)
        set_window_enabled(owner, true);
    // The old opener is released first, then the new one is recorded and disabled. With 4 open and
    // a request from 7, 4 is enabled and 7 disabled; a second request from 4 releases nothing. An
    // owner of 0 or below disables no window.
    owner = owner_code;
    if (owner > 0)
        set_window_enabled(owner, false);
    // A window already visible gets no new show event, so form_show has to be called directly;
    // otherwise show reaches it through showEvent.
    if (isVisible())
        form_show();
    else
        show();
    // After the show, whose first run gives the window the program's title.
    const QString title = caption.isEmpty() ? program_title() : caption;
    setWindowTitle(title);
    LabelTitle->setText(title);
    raise();
    activateWindow();

    if (text_preset) {
        // The text is looked for in file names alone: every other place is switched off, and so
        // are the case, date and status conditions.
        c.in_file_names = 1;
        c.status_on = 0;
        c.case_sensitive = 0;
        c.date_on = 0;
        c.in_date_names = 0;
        c.in_addresses = 0;
        c.in_comments = 0;
        c.in_names = 0;
        apply_conditions_to_controls();
        Edit_DOP_text->setText(text); // its change handler makes it the search text
        // Set here too, because setText sends no textChanged when the field already holds the same
        // text.
        search.text = text;
        // The search starts without waiting for a button, and as a combined one, so that it
        // follows the conditions set above.
        start_search(search_combined);
    } else {
        apply_conditions_to_controls();
    }
    set_select_captions();
}

// Does nothing unless the window is open, so it can be called at any time.
void TFormFind_3::bring_to_front()
{
    if (!open)
        return;
    raise();
    activateWindow();
}

// ---- Show, close, reset

void TFormFind_3::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. It must not run form_show, which would empty the results the user is looking at.
    if (!event->spontaneous())
        form_show();
}

// Prepares the window for a request, at each show and also when a request replaces an open one.
// Texts, colours and layout are made the first time only; the result view is emptied every time,
// while the conditions are kept.
void TFormFind_3::form_show()
{
    PanelViewConditions->hide();
    SB_DOP_set_ref->setEnabled(true);
    if (first_show) {
        set_window_texts();
        colour_panel(PanelFindContitions, start_panel_colour, Qt::white);
        colour_panel(Panel14, start_panel_colour, Qt::white);
        // Only at the first show: a date chosen later is kept from opening to opening.
        reset_date(search.date);
        layout_find_window();
        // Cleared after the layout, because resizeEvent takes it as the sign that the panels may
        // be given their widths.
        first_show = 0;
    }
    // The slider takes the kept first hour; its handler keeps the end hour above it.
    {
        const QSignalBlocker quiet(TB_Time);
        TB_Time->setValue(search.record.hour_from);
    }
    // Called directly with the signal blocked: setValue sends nothing when the value stays the
    // same, and without the block a changed value would run the handler twice.
    TB_TimeChange();
    set_condition_texts();
    hide_result_view();
    // From here on closeEvent has something to reset and bring_to_front works.
    open = 1;
    result_view->clear();
    results_with_pictures = 1;
    SB_Finf_by_TEXT->setEnabled(true);
    SB_Finf_conditions->setEnabled(true);
    place_form(this, 2);
}

// Leaves without a result. close comes back through closeEvent, which still finds the window open
// and resets again; that pass changes nothing more, because the owner is already 0 and the sets
// are empty.
void TFormFind_3::SB_CancelClick()
{
    reset_window();
    close();
}

void TFormFind_3::closeEvent(QCloseEvent *event)
{
    // Closed by the window's own close button too: as a cancel, so that the opener is given
    // back. After a cancel or a choice the reset has nothing left to do.
    if (open)
        reset_window();
    open = 0;
    result_view->clear();
    QWidget::closeEvent(event);
}

// Enables the opener and empties what the search left behind. It can run twice in a row: the owner
// is set to 0 once enabled and text_preset to 0 once undone, so neither step is repeated.
void TFormFind_3::reset_window()
{
    if (owner > 0)
        set_window_enabled(owner, true);
    owner = 0;
    run.clear();
    display_set.clear();
    candidates.clear();
    return_set.clear();
    result_view->clear();
    results_with_pictures = 0;
    hide_result_view();
    // Switches off the text condition that a file name search had set, so that the next opening
    // does not start with it. The controls must follow, as the conditions are read back from them
    // at the next change.
    if (text_preset) {
        search.record.text_on = 0;
        text_preset = 0;
        apply_conditions_to_controls();
    }
}

// ---- Keys and dragging

void TFormFind_3::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape)
        SB_CancelClick();
    else if (key == Qt::Key_F1 || key == Qt::Key_F11)
        handle_global_key(key);
}

// Handles the three keys FormKeyDown knows and accepts them, which ends their way here; the rest
// goes to QWidget. A key added to FormKeyDown has to be added to this test too.
void TFormFind_3::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_F1 || key == Qt::Key_F11) {
        FormKeyDown(key);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormFind_3::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resizing before the first show, for example by the default size in find_open, comes before
    // the layout exists; form_show makes it later.
    if (!first_show)
        set_panel_widths();
}

// Qt passes a mouse press that a child does not take on to its parent, so a press on a plain label
// inside a watched panel drags the window as well.
void TFormFind_3::watch_for_drag(QWidget *widget)
{
    widget->installEventFilter(this);
}

// Serves two purposes for the watched parts: it lays out the button bars after a resize and moves
// the window while the left button is held. Apart from the moves of a drag, the events go on to
// their widgets.
bool TFormFind_3::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
        // The return and grade buttons share their bars' widths.
        if (watched == Panel8 || watched == PanelListOfResult)
            layout_result_area();
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            dragging = true;
            // Kept in screen coordinates: the window moves under the pointer, so a position inside
            // the widget would shift with every step.
            drag_from = mouse->globalPosition().toPoint();
        }
        break;
    }
    case QEvent::MouseMove:
        if (dragging) {
            const QPoint at = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            // Moves by the distance since the last event: from (100, 100) to (107, 103) the window
            // goes 7 right and 3 down. The new point then becomes the start, or the same distance
            // would be added again at the next move.
            move(pos() + (at - drag_from));
            drag_from = at;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // The release of any button ends the drag.
        dragging = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
