/*
 * Lets the user set every date of one row in a modal window: the first date, the end date and a
 * list of further ones. Both entry points bring the row into working, fill the controls through
 * prepare_show and block in exec; the dates are changed in working, which goes back to the
 * caller's element once exec reports Accepted. Single dates are edited through date_editor. After
 * an edit the captions or the list are rebuilt from working, and the list's enabled state tells
 * whether its lines stand for dates.
 */
#include "listedit/alldates/setalldatesform.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "imageviews/imageview.h"
#include "imageviews/smallphotos/smallphotorows.h"
#include "listedit/dateeditor/setdateforms.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/rowdates.h"
#include "services/controlnames.h"
#include "services/formplacement.h"
#include "services/formscaling.h"
#include "services/globalkeys.h"
#include "services/namedwidgets.h"
#include "services/programstyle.h"
#include "services/toolbuttons.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int all_dates_window_width = 640;
constexpr int all_dates_window_height = 520;
constexpr int photo_size = 96;

const ToolButtonLook all_dates_command_look{.text_only = true};
const ToolButtonLook date_look{.text_only = true};

// One further date as the list shows it: indented, its name in brackets when it has one.
QString further_date_line(const VIC2_DATE &date)
{
    // A date named Trip becomes three spaces, [Trip], one more space and the date text; an unnamed
    // one is just the three spaces and the date text.
    QString line(3, QLatin1Char(' '));
    const QString name = date.name;
    if (!name.isEmpty())
        line += QLatin1Char('[') + name + QStringLiteral("] ");
    return line + date_display_text(date);
}

} // namespace

// The date editor is kept by reference, so the SetDateForms object has to outlive this window. The
// captions are still empty after construction; prepare_show fills them before exec.
TFormSetAllDates::TFormSetAllDates(SetDateForms &date_editor_given, QWidget *parent)
    : QDialog(parent)
    , date_editor(date_editor_given)
{
    setObjectName(QStringLiteral("TFormSetAllDates"));
    setModal(true);
    // Without this, closing the dialog while no other window is visible could end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    fill_background(this, common_background_color);
    make_controls();
    resize(all_dates_window_width, all_dates_window_height);
}

// Creates the controls, lays them out and connects them. The widgets and the column layout belong
// to the window through Qt's parent chain, so nothing here is deleted by hand.
void TFormSetAllDates::make_controls()
{
    LabelTitle = make_label(this, QStringLiteral("LabelTitle"));
    LabelDate = make_label(this, QStringLiteral("LabelDate"));
    LabelDate->setWordWrap(true);
    QFont title_font = LabelDate->font();
    title_font.setBold(true);
    LabelDate->setFont(title_font);
    LabelTitle->setFont(title_font);

    ImageEnViewSmallPhoto = new ImageView(this);
    ImageEnViewSmallPhoto->setObjectName(QStringLiteral("ImageEnViewSmallPhoto"));
    ImageEnViewSmallPhoto->setFixedSize(photo_size, photo_size);

    LabelFirstDate = make_label(this, QStringLiteral("LabelFirstDate"));
    LabelSecondDate = make_label(this, QStringLiteral("LabelSecondDate"));
    SB_first_date = make_tool_button(this, QStringLiteral("SB_first_date"), QString(), date_look);
    SB_second_date = make_tool_button(this, QStringLiteral("SB_second_date"), QString(), date_look);
    // The two date buttons widen with the stretched second grid column, which leaves room for date
    // texts of differing length.
    for (QToolButton *button : {SB_first_date, SB_second_date})
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    LabelFurtherDates = make_label(this, QStringLiteral("LabelFurtherDates"));
    LabelFurtherDates->setWordWrap(true);
    ListBoxListOfDates = new QListWidget(this);
    ListBoxListOfDates->setObjectName(QStringLiteral("ListBoxListOfDates"));
    ListBoxListOfDates->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double click also reaches the list while it only shows that there are no further dates.
    ListBoxListOfDates->viewport()->installEventFilter(this);

    SB_add_date = make_tool_button(this, QStringLiteral("SB_add_date"), QString(), all_dates_command_look);
    SB_change_date
        = make_tool_button(this, QStringLiteral("SB_change_date"), QString(), all_dates_command_look);
    SB_delete_date
        = make_tool_button(this, QStringLiteral("SB_delete_date"), QString(), all_dates_command_look);
    SB_apply = make_tool_button(this, QStringLiteral("SB_apply"), QString(), all_dates_command_look);
    SB_cancel = make_tool_button(this, QStringLiteral("SB_cancel"), QString(), all_dates_command_look);

    auto *title_row = new QHBoxLayout;
    title_row->addWidget(LabelTitle);
    title_row->addWidget(LabelDate, 1);
    title_row->addWidget(ImageEnViewSmallPhoto);

    auto *dates = new QGridLayout;
    dates->addWidget(LabelFirstDate, 0, 0);
    dates->addWidget(SB_first_date, 0, 1);
    dates->addWidget(LabelSecondDate, 1, 0);
    dates->addWidget(SB_second_date, 1, 1);
    dates->setColumnStretch(1, 1);

    auto *list_buttons = new QHBoxLayout;
    list_buttons->addWidget(SB_add_date);
    list_buttons->addWidget(SB_change_date);
    list_buttons->addWidget(SB_delete_date);
    list_buttons->addStretch(1);

    auto *closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(SB_apply);
    closing->addWidget(SB_cancel);

    auto *column = new QVBoxLayout(this);
    column->addLayout(title_row);
    column->addLayout(dates);
    column->addWidget(LabelFurtherDates);
    // The stretch factor gives the list the spare height when the window grows.
    column->addWidget(ListBoxListOfDates, 1);
    column->addLayout(list_buttons);
    column->addLayout(closing);

    connect(SB_first_date, &QToolButton::clicked, this, [this] { SB_first_dateClick(); });
    connect(SB_second_date, &QToolButton::clicked, this, [this] { SB_second_dateClick(); });
    connect(SB_add_date, &QToolButton::clicked, this, [this] { SB_add_dateClick(); });
    connect(SB_change_date, &QToolButton::clicked, this, [this] { SB_change_dateClick(); });
    connect(SB_delete_date, &QToolButton::clicked, this, [this] { SB_delete_dateClick(); });
    connect(SB_apply, &QToolButton::clicked, this, [this] { SB_applyClick(); });
    connect(SB_cancel, &QToolButton::clicked, this, &QDialog::reject);
    // Selection changes by mouse, keyboard or code arrive here, so the change and delete buttons
    // follow the selection without each handler updating them.
    connect(ListBoxListOfDates, &QListWidget::itemSelectionChanged, this, [this] { update_date_buttons(); });
}

void TFormSetAllDates::set_captions()
{
    setWindowTitle(program_title());
    LabelTitle->setText(t_ustanovka_dat_dlya);
    LabelFirstDate->setText(t_nachalnaya_data);
    LabelSecondDate->setText(t_konechnaya_data);
    LabelFurtherDates->setText(t_dopolnitelnye_daty_ne_zabudte_ustanovit_nazvanie);
    SB_add_date->setText(t_dobavit_datu);
    SB_change_date->setText(t_izmenit_datu_vp);
    SB_delete_date->setText(t_udalit_datu);
    SB_apply->setText(t_primenit);
    SB_cancel->setText(t_otmena);
    set_control_hint(ListBoxListOfDates, t_dvojnoj_schelchok_dlya_redaktirovaniya);
}

// Edits a separate copy of the archive row, so no pointer into the archive has to stay valid while
// the window is open. Returns false without opening the window when the row does not exist, and
// false when the user cancels.
bool TFormSetAllDates::edit_all_dates(int list, int row, const QString &title)
{
    VIC2_ELEMENT *target = archive_row(list, row);
    if (!target)
        return false;
    VIC2_ELEMENT copy = *target;
    if (!edit_element_dates(copy, list, row, title))
        return false;
    // The window is modal, but the row is looked up again in case the lists moved meanwhile.
    if (VIC2_ELEMENT *again = archive_row(list, row))
        *again = std::move(copy);
    return true;
}

// Runs the window on a copy of element and blocks until it closes. On cancel element keeps its old
// dates, because the handlers touch only working.
bool TFormSetAllDates::edit_element_dates(VIC2_ELEMENT &element, int list, int row, const QString &title)
{
    working = element;
    edited_list = list != 0 ? list : 0;
    // With list 0 there is no archive row behind the element, so the row number is dropped as well
    // and prepare_show looks up neither a title nor a photo.
    edited_row = list != 0 ? row : 0;
    prepare_show(title);
    const bool confirmed = exec() == QDialog::Accepted;
    if (confirmed)
        element = working;
    // The window object can be used again, so the copied row is not held between two uses. This
    // has to come after the copy back to element.
    working.clear();
    return confirmed;
}

// Brings the controls in line with working, edited_list and edited_row, so those must be set
// before the call.
void TFormSetAllDates::prepare_show(const QString &title)
{
    set_captions();
    // Scaling and placing happen at the first show only; later shows keep the size and position
    // the window has by then.
    if (!shown_before) {
        shown_before = true;
        scale_form(this, 0, 0, true);
        keep_form_in_work_area(this, 2);
    }
    QString shown_title = title;
    // A title given by the caller wins; an empty one is replaced by the row's own title, which
    // needs an archive row. With list 0 and no title the label stays empty.
    if (shown_title.isEmpty() && edited_list != 0)
        shown_title = row_title(edited_list, edited_row);
    LabelDate->setText(shown_title);
    show_date_buttons();
    // The view may still hold the photo of the row edited before, so it is cleared before the new
    // one is asked for.
    ImageEnViewSmallPhoto->clear();
    if (edited_list != 0)
        show_item_small_photo(edited_list, edited_row, ImageEnViewSmallPhoto);
    else
        ImageEnViewSmallPhoto->hide();
    fill_further_dates(-1);
}

// The last argument picks the date: 0 for the first, 1 for the second. The texts come from
// working, so edits not yet applied show too.
void TFormSetAllDates::show_date_buttons()
{
    SB_first_date->setText(element_date_text(working, edited_list, true, 0));
    SB_second_date->setText(element_date_text(working, edited_list, true, 1));
}

// Rebuilds the list from working.dates in the same order, so that line n of an enabled list is
// working.dates[n]. The change and delete handlers index by this rule.
void TFormSetAllDates::fill_further_dates(int select)
{
    ListBoxListOfDates->clear();
    const qsizetype count = working.dates.size();
    if (count == 0) {
        ListBoxListOfDates->addItem(t_dopolnitelnye_daty_otsutstvuyut);
        ListBoxListOfDates->setEnabled(false);
    } else {
        for (const VIC2_DATE &date : working.dates.get())
            ListBoxListOfDates->addItem(further_date_line(date));
        ListBoxListOfDates->setEnabled(true);
        if (select >= 0)
            ListBoxListOfDates->setCurrentRow(int(std::min<qsizetype>(select, count - 1)));
    }
    if (select < 0 || count == 0)
        ListBoxListOfDates->setCurrentRow(-1);
    // Called directly as well, since a refill that leaves the selection empty before and after
    // need not send a selection signal.
    update_date_buttons();
}

void TFormSetAllDates::update_date_buttons()
{
    // A current row alone is not enough: Qt keeps the current item apart from the selection, so a
    // line can be current without being selected.
    const bool selected = ListBoxListOfDates->isEnabled() && ListBoxListOfDates->currentRow() >= 0
                          && !ListBoxListOfDates->selectedItems().isEmpty();
    SB_change_date->setEnabled(selected);
    SB_delete_date->setEnabled(selected);
}

bool TFormSetAllDates::edit_one_date(VIC2_DATE &date)
{
    return date_editor.edit_date_with_time(date);
}

// The editor works directly on the date in working, not on scratch. The captions are rebuilt only
// when it returns true.
void TFormSetAllDates::SB_first_dateClick()
{
    if (edit_one_date(working.first_date))
        show_date_buttons();
}

void TFormSetAllDates::SB_second_dateClick()
{
    if (edit_one_date(working.second_date))
        show_date_buttons();
}

void TFormSetAllDates::SB_add_dateClick()
{
    // scratch may still hold the date of an earlier add or change, so it is reset before the
    // editor shows it.
    reset_date(scratch);
    if (!edit_one_date(scratch))
        return;
    working.dates.append(scratch);
    fill_further_dates(1);
}

// Replaces the selected further date. The edit runs on scratch, so a cancelled editor leaves the
// entry in working.dates as it was.
void TFormSetAllDates::SB_change_dateClick()
{
    const int line = ListBoxListOfDates->currentRow();
    // The method can be called without the button, so it checks for itself that the line stands
    // for a date.
    if (!ListBoxListOfDates->isEnabled() || line < 0 || line >= working.dates.size())
        return;
    scratch = working.dates.at(line);
    if (!edit_one_date(scratch))
        return;
    mark_archive_changed();
    working.dates[line] = scratch;
    fill_further_dates(line);
}

void TFormSetAllDates::SB_delete_dateClick()
{
    const int line = ListBoxListOfDates->currentRow();
    if (!ListBoxListOfDates->isEnabled() || line < 0 || line >= working.dates.size()
        || ListBoxListOfDates->selectedItems().isEmpty()) {
        show_message(t_snachala_vyberite_datu_dlya_udaleniya);
        return;
    }
    mark_archive_changed();
    working.dates.removeAt(line);
    fill_further_dates(int(working.dates.size()) - 1);
}

// With a date selected a double click edits it; otherwise, also on the disabled list with its
// notice, it adds a new one.
void TFormSetAllDates::ListBoxListOfDatesDblClick()
{
    if (ListBoxListOfDates->isEnabled() && ListBoxListOfDates->currentRow() >= 0
        && !ListBoxListOfDates->selectedItems().isEmpty())
        SB_change_dateClick();
    else
        SB_add_dateClick();
}

// accept makes exec return Accepted, which is what lets edit_element_dates copy working back to
// the caller.
void TFormSetAllDates::SB_applyClick()
{
    mark_archive_changed();
    accept();
}

// Escape cancels. Other keys go to handle_global_key and not to QDialog, so its own handling of
// Enter does not take place.
void TFormSetAllDates::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    handle_global_key(event->key());
}

bool TFormSetAllDates::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse events go to the list's viewport, not to the list itself, so that is the object to
    // compare with. The filter sees the event before a disabled widget would drop it, and
    // returning true keeps the list from handling it as well.
    if (watched == ListBoxListOfDates->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ListBoxListOfDatesDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
