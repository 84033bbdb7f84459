/*
 * Runs the memorable-dates search anew at each click on an option and shows the found rows, the
 * anniversaries and the details of one chosen row. A show begins in FormShow, which saves the
 * timer state and makes the first search; done gives that state back however the window closes.
 * refresh fills result, show_results copies it into the two lists, and show_row turns a selected
 * line into chosen_list and chosen_row. An accepted window leaves these two in goto_reference, for
 * a single row as well as for a whole set handed over. The quiet flag keeps selection changes made
 * by the code from being taken for the user's.
 */
#include "shell/memorabledates/memorabledateswindow.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>

#include "imageviews/imageview.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/listnumbers.h"
#include "model/mainselection.h"
#include "model/rowdates.h"
#include "model/waitcursor.h"
#include "services/buttonrows.h"
#include "services/globalkeys.h"
#include "services/heartbeatstate.h"
#include "services/namedwidgets.h"
#include "services/programstyle.h"
#include "services/screenarea.h"
#include "services/textfit.h"
#include "services/toolbuttons.h"
#include "texts/catalogue_texts.h"

namespace {

// The heartbeat's state is kept in this slot while the window is open.
constexpr int memorable_dates_timer_slot = 13;
constexpr int radio_font_size = 12;
constexpr int name_font_size = 14;
constexpr int window_width = 980;
constexpr int window_height = 660;

const ToolButtonLook command_button{
    .text_only = true, .min_height = 30, .width_policy = QSizePolicy::Preferred};

// Returns the frame and sets layout to its column, which already holds the bold caption.
// build_controls uses one variable for its three groups in turn, so a group's buttons must be
// added before the next call moves the variable on.
QFrame *make_group(QWidget *parent, const QString &name, const QString &caption, QBoxLayout *&layout)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    layout = new QVBoxLayout(frame);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(2);
    auto *title = new QLabel(caption, frame);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    return frame;
}

} // namespace

TFormZD4::TFormZD4(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FormZD4"));
    setModal(true);
    setSizeGripEnabled(true);
    // Closing this window must not end the program, even if no other window is visible at that
    // moment.
    setAttribute(Qt::WA_QuitOnClose, false);
    build_controls();
    resize(window_width, window_height);
}

TFormZD4::~TFormZD4() = default;

void TFormZD4::build_controls()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);

    // ---- The options at the left
    auto *options_column = new QVBoxLayout;
    QBoxLayout *group = nullptr;
    Panel3 = make_group(this, QStringLiteral("Panel3"), t_gde_iskat, group);
    // The caption stays empty here because it contains the list's name; prepare writes it at each
    // show.
    RB_LST = make_radio(Panel3, QStringLiteral("RB_LST"), QString());
    RadioButton1 = make_radio(Panel3, QStringLiteral("RadioButton1"), t_vo_vseh_spiskah);
    group->addWidget(RB_LST);
    group->addWidget(RadioButton1);
    auto *scope_group = new QButtonGroup(this);
    scope_group->addButton(RB_LST, memorable_scope_first_list);
    scope_group->addButton(RadioButton1, memorable_scope_all_lists);
    options_column->addWidget(Panel3);

    Panel10 = make_group(this, QStringLiteral("Panel10"), t_period_zd, group);
    RB_PERIOD = make_radio(Panel10, QStringLiteral("RB_PERIOD"), t_blizhajshaya_nedelya);
    RB_MNTH = make_radio(Panel10, QStringLiteral("RB_MNTH"), t_blizhajshij_mesyac);
    group->addWidget(RB_PERIOD);
    group->addWidget(RB_MNTH);
    auto *months = new QGridLayout;
    months->setHorizontalSpacing(12);
    months->setVerticalSpacing(0);
    // The week, the month and the twelve calendar months share one exclusive group, so checking
    // one of these 14 buttons clears the one before.
    auto *period_group = new QButtonGroup(this);
    period_group->addButton(RB_PERIOD, memorable_week_tag);
    period_group->addButton(RB_MNTH, memorable_month_tag);
    for (int month = 1; month <= 12; ++month) {
        QRadioButton *radio = make_radio(Panel10, QStringLiteral("RB_%1").arg(month), month_names[month - 1]);
        // RB_PERIODClick works out the month from a button's place in this list, so the buttons
        // must be appended in calendar order.
        RB_month.append(radio);
        period_group->addButton(radio, month);
        // Two columns: January to June, then July to December.
        months->addWidget(radio, (month - 1) % 6, (month - 1) / 6);
    }
    group->addLayout(months);
    options_column->addWidget(Panel10);

    Panel4 = make_group(this, QStringLiteral("Panel4"), t_kakie_daty, group);
    RB_ALL = make_radio(Panel4, QStringLiteral("RB_ALL"), t_vse_daty_zd);
    RadioButton16 = make_radio(Panel4, QStringLiteral("RadioButton16"), t_tolko_nachalnye_daty);
    RadioButton17 = make_radio(Panel4, QStringLiteral("RadioButton17"), t_tolko_konechnye_daty);
    auto *dates_group = new QButtonGroup(this);
    for (QRadioButton *radio : {RB_ALL, RadioButton16, RadioButton17}) {
        group->addWidget(radio);
        // The id is the group's size before the button joins it: 0, 1 and 2 in turn, the same
        // numbers that dates_considered uses for all, first and end dates.
        dates_group->addButton(radio, int(dates_group->buttons().size()));
    }
    options_column->addWidget(Panel4);
    options_column->addStretch(1);
    layout->addLayout(options_column);

    // ---- The found rows and the anniversaries in the middle
    auto *found_column = new QVBoxLayout;
    LabelFrom = new QLabel(this);
    LabelFrom->setObjectName(QStringLiteral("LabelFrom"));
    LabelTo = new QLabel(this);
    LabelTo->setObjectName(QStringLiteral("LabelTo"));
    LabelFind = new QLabel(this);
    LabelFind->setObjectName(QStringLiteral("LabelFind"));
    QFont strong = LabelFind->font();
    strong.setBold(true);
    LabelFind->setFont(strong);
    ListBox_ZD = new QListWidget(this);
    ListBox_ZD->setObjectName(QStringLiteral("ListBox_ZD"));
    SpeedButton3
        = make_tool_button(this, QStringLiteral("SpeedButton3"), t_stroki_v_spisok_zd, command_button);
    Label_UB_InList = new QLabel(this);
    Label_UB_InList->setObjectName(QStringLiteral("Label_UB_InList"));
    ListBox_UB = new QListWidget(this);
    ListBox_UB->setObjectName(QStringLiteral("ListBox_UB"));
    SpeedButton1
        = make_tool_button(this, QStringLiteral("SpeedButton1"), t_stroki_v_spisok_zd, command_button);
    for (QWidget *control : std::initializer_list<QWidget *>{LabelFrom, LabelTo, LabelFind})
        found_column->addWidget(control);
    found_column->addWidget(ListBox_ZD, 3);
    found_column->addWidget(SpeedButton3);
    found_column->addWidget(Label_UB_InList);
    found_column->addWidget(ListBox_UB, 2);
    found_column->addWidget(SpeedButton1);
    layout->addLayout(found_column, 3);

    // ---- The chosen row at the right, the window's buttons under it
    auto *row_column = new QVBoxLayout;
    LabelName = new QLabel(this);
    LabelName->setObjectName(QStringLiteral("LabelName"));
    LabelName->setAlignment(Qt::AlignCenter);
    LabelName->setMinimumWidth(200);
    Image2IEV = new ImageView(this);
    Image2IEV->setObjectName(QStringLiteral("Image2IEV"));
    Image2IEV->setMinimumSize(240, 240);
    LabelDATE_LIST = new QLabel(this);
    LabelDATE_LIST->setObjectName(QStringLiteral("LabelDATE_LIST"));
    LabelDATE_LIST->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelDATE_LIST->setWordWrap(true);
    SB_Select
        = make_tool_button(this, QStringLiteral("SB_Select"), t_perejti_k_vybrannoj_stroke, command_button);
    row_column->addWidget(LabelName);
    row_column->addWidget(Image2IEV, 3);
    row_column->addWidget(LabelDATE_LIST, 1);
    row_column->addWidget(SB_Select);
    auto *buttons = new QGridLayout;
    SB_Help = make_tool_button(this, QStringLiteral("SB_Help"), t_spravka, command_button);
    SpeedButton2 = make_tool_button(this, QStringLiteral("SpeedButton2"), t_sajty_v_internet, command_button);
    SB_Cancel = make_tool_button(this, QStringLiteral("SB_Cancel"), t_otmena, command_button);
    SB_Exit = make_tool_button(this, QStringLiteral("SB_Exit"), t_vyhod, command_button);
    buttons->addWidget(SB_Help, 0, 0);
    buttons->addWidget(SpeedButton2, 0, 1);
    buttons->addWidget(SB_Cancel, 1, 0);
    buttons->addWidget(SB_Exit, 1, 1);
    row_column->addLayout(buttons);
    layout->addLayout(row_column, 2);

    // This is a copy that then grows by the other seven buttons. RB_month itself must keep just
    // the twelve months, since its indexes stand for month numbers.
    radio_buttons = RB_month;
    radio_buttons << RB_PERIOD << RB_MNTH << RB_LST << RadioButton1 << RB_ALL << RadioButton16
                  << RadioButton17;

    // buttonClicked answers clicks but not setChecked, so check_option_buttons can set the buttons
    // from inside refresh without starting another search.
    connect(scope_group, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton *button) { RB_LSTClick(static_cast<QRadioButton *>(button)); });
    connect(period_group, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton *button) { RB_PERIODClick(static_cast<QRadioButton *>(button)); });
    connect(dates_group, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton *button) { RB_ALLClick(static_cast<QRadioButton *>(button)); });
    // Unlike a button group's click signal, this one also comes when the code clears or selects
    // lines, hence the test of quiet in both lists.
    connect(ListBox_ZD, &QListWidget::itemSelectionChanged, this, [this] {
        if (!quiet)
            ListBox_ZDClick();
    });
    connect(ListBox_UB, &QListWidget::itemSelectionChanged, this, [this] {
        if (!quiet)
            ListBox_UBClick();
    });
    // The first click of a double click has already selected the line, so chosen_list and
    // chosen_row are set by the time SB_SelectClick reads them.
    connect(ListBox_ZD, &QListWidget::itemDoubleClicked, this, &TFormZD4::SB_SelectClick);
    connect(ListBox_UB, &QListWidget::itemDoubleClicked, this, &TFormZD4::SB_SelectClick);
    connect(SB_Select, &QToolButton::clicked, this, &TFormZD4::SB_SelectClick);
    connect(Image2IEV, &ImageView::double_clicked, this, &TFormZD4::SB_SelectClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFormZD4::SpeedButton3Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormZD4::SpeedButton1Click);
    connect(SB_Cancel, &QToolButton::clicked, this, &TFormZD4::SB_CancelClick);
    connect(SB_Exit, &QToolButton::clicked, this, &TFormZD4::SB_CancelClick);
    connect(SB_Help, &QToolButton::clicked, this, &TFormZD4::help_requested);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFormZD4::web_sites_requested);
}

QDate TFormZD4::today() const
{
    // A valid today_override takes the place of the clock's date, so the search can be run for a
    // fixed day.
    return today_override.isValid() ? today_override : QDate::currentDate();
}

// ---- Showing and closing

int TFormZD4::show_memorable_dates(int)
{
    chosen_list = 0;
    chosen_row = 0;
    const QRect area = available_work_area(this);
    // rect() starts at 0,0, so its centre is half the window's size: for 980 by 660 the corner
    // goes about 490 left of and 330 above the middle of the work area.
    move(area.center() - rect().center());
    // exec returns only once the window has closed; the search and the user's choice happen inside
    // it. After a cancel goto_reference keeps its former value.
    if (exec() != QDialog::Accepted)
        return 0;
    // After hand_over this names the virtual list and its row 0 instead of a row picked in the
    // window.
    goto_reference = RowReference{chosen_list, chosen_row};
    return 1;
}

// Qt can send further show events while the dialog is open, for example when it is restored after
// being minimized. shown_once lets FormShow run for the first one only, so that the timer state is
// pushed once and the user's results are not searched again; done clears the flag for the next
// show.
void TFormZD4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!shown_once) {
        shown_once = true;
        FormShow();
    }
}

// The order matters: prepare writes the captions and a provisional title, refresh then fills
// today_text, and only after that can the title with today's date be set.
void TFormZD4::FormShow()
{
    push_timer_state(memorable_dates_timer_slot);
    prepare();
    refresh();
    setWindowTitle(t_segodnya + QStringLiteral(" - ") + today_text);
}

// Accepting, cancelling and closing by the title bar all arrive here, which makes it the one place
// to undo the push made in FormShow. The flag ensures that the state is popped only if it was
// pushed, and once per show.
void TFormZD4::done(int result)
{
    if (shown_once) {
        shown_once = false;
        pop_timer_state(memorable_dates_timer_slot);
    }
    QDialog::done(result);
}

void TFormZD4::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // These three keys go to the program-wide handler and stop there. Other keys keep the dialog's
    // own behaviour, such as Escape, which rejects.
    if (key == Qt::Key_F1 || key == Qt::Key_F5 || key == Qt::Key_F11) {
        handle_global_key(key);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormZD4::prepare()
{
    setWindowTitle(t_poisk_znamenatelnyh_dat);
    Image2IEV->set_background(common_background_color);
    RB_LST->setText(t_v_spiske_zd + list_name(person_list) + QLatin1Char('"'));
    check_option_buttons();
}

// The buttons show the options kept from the last show.
void TFormZD4::check_option_buttons()
{
    (options.scope == memorable_scope_first_list ? RB_LST : RadioButton1)->setChecked(true);
    // For a calendar month the number is checked before it becomes an index, since chosen_month
    // can also hold a button tag such as 100. March, 3, checks RB_month[2].
    if (options.period_kind == memorable_period_week)
        RB_PERIOD->setChecked(true);
    else if (options.period_kind == memorable_period_month)
        RB_MNTH->setChecked(true);
    else if (options.chosen_month >= 1 && options.chosen_month <= 12)
        RB_month[options.chosen_month - 1]->setChecked(true);
    const QList<QRadioButton *> dates{RB_ALL, RadioButton16, RadioButton17};
    // The clamp keeps the index inside the three buttons: -1 would check the first and 5 the last.
    dates.value(std::clamp(options.dates_considered, 0, 2))->setChecked(true);
}

// ---- Options

void TFormZD4::RB_LSTClick(QRadioButton *sender)
{
    options.scope = sender == RB_LST ? memorable_scope_first_list : memorable_scope_all_lists;
    refresh();
}

void TFormZD4::RB_PERIODClick(QRadioButton *sender)
{
    // A button that is neither RB_MNTH nor a month leaves the week's tag in place. A month's
    // button gives its index plus one, so July at index 6 becomes 7.
    int tag = memorable_week_tag;
    if (sender == RB_MNTH)
        tag = memorable_month_tag;
    else if (RB_month.contains(sender))
        tag = int(RB_month.indexOf(sender)) + 1;
    // For the week and the month this stores 100 or 200, which does no harm: the search reads
    // chosen_month only when the period is a calendar month.
    options.chosen_month = tag;
    if (tag == memorable_week_tag)
        options.period_kind = memorable_period_week;
    else if (tag == memorable_month_tag)
        options.period_kind = memorable_period_month;
    else
        options.period_kind = memorable_period_calendar_month;
    refresh();
}

void TFormZD4::RB_ALLClick(QRadioButton *sender)
{
    options.dates_considered = sender == RadioButton16 ? 1 : sender == RadioButton17 ? 2 : 0;
    refresh();
}

// ---- Search and results

void TFormZD4::refresh()
{
    {
        // The inner block limits the life of this object to the clearing and the search; it is
        // gone before the results are shown.
        CursorWait wait;
        chosen_list = 0;
        chosen_row = 0;
        Image2IEV->hide();
        // Clearing a list may change its selection. Without quiet, show_row would run in the
        // middle of the clearing and look up lines in the result of the previous search.
        quiet = true;
        ListBox_ZD->clear();
        ListBox_UB->clear();
        quiet = false;
        for (QLabel *label : {LabelDATE_LIST, LabelName, LabelFrom, LabelTo})
            label->clear();
        result = search_memorable_dates(today(), options);
        // show_results decides by this count whether to show the list of rows or the message that
        // nothing was found.
        found_count = result.found.count();
    }
    check_option_buttons();
    emphasize_checked_radio(radio_buttons, radio_font_size, radio_font_size);
    show_results();
}

void TFormZD4::show_results()
{
    today_text = date_display_text(result.today);
    LabelFrom->setText(t_v_period_s + date_display_text(result.period_start));
    LabelTo->setText(t_po_zd + date_display_text(result.period_end));
    const bool found = found_count > 0;
    LabelFind->setText(found ? t_obnaruzheny_znamenatelnye_daty : t_znamenatelnye_daty_ne_obnaruzheny);
    LabelFind->setEnabled(found);
    ListBox_ZD->setVisible(found);

    // Selecting the first line would call ListBox_ZDClick through the signal; quiet holds that
    // back, because the call is made below once for both cases, with rows and without.
    quiet = true;
    ListBox_ZD->addItems(result.found_lines);
    ListBox_UB->addItems(result.anniversary_lines);
    if (ListBox_ZD->count() > 0)
        ListBox_ZD->setCurrentRow(0);
    quiet = false;

    const bool anniversaries = ListBox_UB->count() > 0;
    ListBox_UB->setVisible(anniversaries);
    ListBox_UB->setEnabled(anniversaries);
    Label_UB_InList->setText(t_v_spiske_znamenatelnyh_dat
                             + (anniversaries ? t_est_yubilei_5_10_let : t_yubilei_ne_obnaruzheny));
    Label_UB_InList->setEnabled(anniversaries);

    // This call is needed for an empty result too: with no current line, show_row clears the
    // details at the right and hides SB_Select.
    ListBox_ZDClick();
    // isVisibleTo tells whether the list would be seen with the window on screen, so the answer
    // does not depend on the window being visible yet. Each button that hands over a set
    // disappears together with its list.
    SpeedButton3->setVisible(ListBox_ZD->isVisibleTo(this));
    SpeedButton1->setVisible(ListBox_UB->isVisibleTo(this));
}

// ---- A chosen row

void TFormZD4::show_row(QListWidget *list, const LIST_BOX &set, QListWidget *other)
{
    const int line = list->currentRow();
    // The current line and the selected line can differ: a list may keep a current line after its
    // selection was cleared, and such a line is not a choice.
    const bool selected = line >= 0 && list->item(line) && list->item(line)->isSelected();
    chosen_list = 0;
    chosen_row = 0;
    // get_at writes the list and row into the two fields. If it reports failure they are set back
    // to 0, so that nothing half-filled can be accepted later.
    if (selected && set.get_at(line, chosen_list, chosen_row) == false) {
        chosen_list = 0;
        chosen_row = 0;
    }
    LabelName->clear();
    Image2IEV->hide();
    // List 0 means no row. The other list is left alone here, as there is no new choice that would
    // replace its selection.
    if (chosen_list < 1) {
        LabelDATE_LIST->clear();
        SB_Select->setVisible(false);
        return;
    }
    set_caption_fitted(LabelName, row_title(chosen_list, chosen_row), name_font_size);
    // A row counts as recently seen as soon as its details appear, including the first found row,
    // which show_results selects by itself.
    add_recent_reference(chosen_list, chosen_row);
    // The picture was hidden above and comes back only if the row has an image to show, so the
    // previous row's picture never stands beside the new name.
    if (show_item_image(chosen_list, chosen_row, Image2IEV, fit_whole))
        Image2IEV->show();
    QStringList texts;
    row_date_texts(chosen_list, chosen_row, texts, true);
    QString dates;
    // One date text to a line: two texts "a" and "b" become "a", a line break, "b" and a line
    // break.
    for (const QString &text : texts)
        dates += text + QLatin1Char('\n');
    LabelDATE_LIST->setText(dates);
    SB_Select->setVisible(true);
    // Only one of the two lists may have a selection. If the other list's signal got through,
    // show_row would run for it, find nothing selected and wipe the details just shown.
    quiet = true;
    other->clearSelection();
    other->setCurrentRow(-1);
    quiet = false;
}

void TFormZD4::ListBox_ZDClick()
{
    show_row(ListBox_ZD, result.found, ListBox_UB);
}

void TFormZD4::ListBox_UBClick()
{
    show_row(ListBox_UB, result.anniversaries, ListBox_ZD);
}

// ---- Leaving

void TFormZD4::SB_SelectClick()
{
    // A double click on the picture or a list also leads here, so the window closes only when a
    // row is really chosen.
    if (chosen_list > 0)
        accept();
}

void TFormZD4::SB_CancelClick()
{
    reject();
}

// Passes a whole set of rows to the program as the virtual list and closes the window as accepted.
// The set is copied into virtual_list_set, so a later search here does not change it.
void TFormZD4::hand_over(const LIST_BOX &set)
{
    virtual_list_set = set;
    // The virtual list starts at its first entry; an empty set gets -1, for no current entry.
    virtual_list_set.current_index = set.count() > 0 ? 0 : -1;
    // show_memorable_dates reads these two fields after accept has ended exec, so the caller is
    // sent to the virtual list's first row and not to the row selected in the window.
    chosen_list = virtual_list_index;
    chosen_row = 0;
    accept();
}

void TFormZD4::SpeedButton3Click()
{
    hand_over(result.found);
}

// A row stands in this set once, even when several of its dates give an anniversary, because the
// search adds it only if it is not there yet.
void TFormZD4::SpeedButton1Click()
{
    hand_over(result.anniversaries);
}
