/*
 * Shows one row's dates, its comment and the rows linked to it, and lets the user edit them or
 * jump to a linked row. show_comment_ref stores the row and the receiver, then fill_comment_ref
 * loads everything before exec blocks. The edit handlers hand the work to other windows and call
 * fill_comment_ref again when those report a change. A click in the linked rows sets selected_list
 * and selected_row, which SB_GOClick passes to the receiver before closing; a selected_list of 0
 * means nothing is selected.
 */
#include "listedit/commentref/commentrefform.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QToolButton>

#include "imageviews/lbiemv/lbiemv.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listboxfill.h"
#include "model/rowdates.h"
#include "services/fonts.h"
#include "services/globalkeys.h"
#include "services/programstyle.h"
#include "services/timerstatescope.h"
#include "services/toolbuttons.h"
#include "shell/windows/connectwindows.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// The referenced rows' list takes 8 tenths of its panel while it is narrower than half of it.
constexpr int comment_ref_list_tenths = 8;
// A comment font this small or smaller is read at the table's size 11.
constexpr int comment_ref_smallest_font = 10;
// Passed through font_height_table_entry in resizeEvent, so it is a table size and not a height.
constexpr int comment_ref_font_size = 11;

// Makes a text button with its caption already set; the button belongs to parent.
QToolButton *comment_ref_button(QWidget *parent, const QString &name, const QString &caption)
{
    QToolButton *button = make_tool_button(parent, name, {}, text_button_look);
    button->setText(caption);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

TFormCommentRef::TFormCommentRef(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCommentRef"));
    build_controls();
    resize(designed_width, designed_height);
}

// widget is created without a parent, so it is deleted here. The body runs before Qt deletes the
// child widgets, so PP_ref still exists at this point; if the window was never filled, widget is
// null and nothing happens.
TFormCommentRef::~TFormCommentRef()
{
    delete widget;
}

void TFormCommentRef::build_controls()
{
    auto *rows = new QVBoxLayout(this);
    LabelDate = new QLabel(this);
    LabelDate->setObjectName(QStringLiteral("LabelDate"));
    // A QLabel has no double click signal, so eventFilter watches for it. The comment box is
    // watched at its viewport, where its mouse events arrive.
    LabelDate->installEventFilter(this);
    SB_dates = comment_ref_button(this, QStringLiteral("SB_dates"), t_daty_knopka);
    connect(SB_dates, &QToolButton::clicked, this, &TFormCommentRef::SB_date_refClick);
    auto *date_row = new QHBoxLayout;
    date_row->addWidget(SB_dates);
    date_row->addWidget(LabelDate, 1);
    rows->addLayout(date_row);

    MemoVPComment = new QPlainTextEdit(this);
    MemoVPComment->setObjectName(QStringLiteral("MemoVPComment"));
    MemoVPComment->setReadOnly(true);
    MemoVPComment->viewport()->installEventFilter(this);
    rows->addWidget(MemoVPComment, 2);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    rows->addWidget(Label3);
    PP_ref = new QWidget(this);
    PP_ref->setObjectName(QStringLiteral("PP_ref"));
    // Watched for size changes: the linked rows' widget inside is laid out again by eventFilter.
    PP_ref->installEventFilter(this);
    rows->addWidget(PP_ref, 3);
    LabelRef = new QLabel(this);
    LabelRef->setObjectName(QStringLiteral("LabelRef"));
    rows->addWidget(LabelRef);

    auto *buttons = new QHBoxLayout;
    SB_comment = comment_ref_button(this, QStringLiteral("SB_comment"), t_redaktirovat_kommentarij);
    SB_date_ref = comment_ref_button(this, QStringLiteral("SB_date_ref"), t_redaktirovat_daty_i_ssylki);
    SB_GO = comment_ref_button(this, QStringLiteral("SB_GO"), t_perehod_po_ssylke);
    SB_exit = comment_ref_button(this, QStringLiteral("SB_exit"), t_vyhod);
    for (QToolButton *button : {SB_comment, SB_date_ref, SB_GO})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(SB_exit);
    rows->addLayout(buttons);
    connect(SB_comment, &QToolButton::clicked, this, &TFormCommentRef::SB_commentClick);
    connect(SB_date_ref, &QToolButton::clicked, this, &TFormCommentRef::SB_date_refClick);
    connect(SB_GO, &QToolButton::clicked, this, &TFormCommentRef::SB_GOClick);
    connect(SB_exit, &QToolButton::clicked, this, &TFormCommentRef::SB_exitClick);
}

// go_to may be null; it is kept as a plain pointer and has to live until the dialog closes.
// Returns true when the dialog closes through accept, as SB_GOClick does.
bool TFormCommentRef::show_comment_ref(int list, int row, GoToReferenceReceiver *go_to)
{
    shown_list = list;
    shown_row = row;
    receiver = go_to;
    fill_background(this, common_background_color);
    fill_comment_ref();
    // The scope object is named, so it lives until exec has returned and covers the whole time the
    // dialog is open.
    const TimerStateScope quiet(timer_slot);
    return exec() == QDialog::Accepted;
}

// Reloads everything from the archive for shown_list and shown_row. It runs at each show and after
// each successful edit, so it must work with an existing widget as well as without one.
void TFormCommentRef::fill_comment_ref()
{
    const QString title = row_title(shown_list, shown_row);
    setWindowTitle(title);
    Label3->setText(t_ssylki_dlya + title + QLatin1Char(']'));
    LabelRef->clear();
    LabelDate->setText(current_archive().named_date_text(shown_list, shown_row, 0, 1, 1));
    // The links may have changed since the last fill, so the old selection is dropped and the go
    // button stays disabled until a linked row is clicked.
    selected_list = 0;
    selected_row = 0;
    SB_GO->setEnabled(false);
    // Created at the first fill only; the connections are made in the same block, so a refill does
    // not connect them twice.
    if (!widget) {
        // The panel has its size before the widget is made in it: the widget lays out by it.
        layout()->activate();
        widget = new LBIEMV;
        widget->create_simple(PP_ref, QStringLiteral("CR"), 0, 0, 0);
        connect(widget, &LBIEMV::clicked, this, [this] { widget_clicked(); });
        connect(widget, &LBIEMV::double_clicked, this, [this] { widget_double_clicked(); });
    }
    QList<QString> lines;
    // A row that is not found leaves lines empty, and the text for a missing comment is shown
    // instead.
    if (const VIC2_ELEMENT *element = archive_row(shown_list, shown_row))
        lines = element->comment.lines;
    // The bar depends on the number of stored comment lines; wrapping on screen is not counted.
    MemoVPComment->setVerticalScrollBarPolicy(lines.size() >= scroll_bar_lines ? Qt::ScrollBarAlwaysOn
                                                                                : Qt::ScrollBarAlwaysOff);
    MemoVPComment->setPlainText(lines.isEmpty() ? t_kommentarij_otsutstvuet : lines.join(QLatin1Char('\n')));
    // Emptied before the linked rows are collected afresh, so rows from the previous fill do not
    // remain.
    widget->clear();
    LIST_BOX referenced;
    collect_linked_rows(shown_list, shown_row, referenced, -1);
    widget->fill_from_list_box(referenced, 1);
    // The rows with their thumbnails: the list takes 8 tenths of the panel while it is narrower
    // than half of it.
    widget->apply_view_command(view_list_and_pictures);
    widget->configure(15, comment_ref_list_tenths, 0);
    widget->select_none();
}

// The refill also clears the selected linked row, so after an edit the user has to pick it again.
void TFormCommentRef::SB_commentClick()
{
    if (connect_windows().edit_row_comment(shown_list, shown_row, t_redaktirovat_kommentarij))
        fill_comment_ref();
}

// Serves two buttons, SB_dates and SB_date_ref, and the double click on LabelDate.
void TFormCommentRef::SB_date_refClick()
{
    if (list_edit_windows().edit_ref_and_date(shown_list, shown_row, false, t_redaktirovat_daty_i_ssylki))
        fill_comment_ref();
}

void TFormCommentRef::widget_clicked()
{
    int list = 0;
    int row = 0;
    // The call fills list and row and returns an index. Both a valid index and a list above 0 are
    // needed, so otherwise the selection is reset and the button disabled.
    if (widget->current_index_and_item(list, row) >= 0 && list > 0) {
        selected_list = list;
        selected_row = row;
        LabelRef->setText(row_title(list, row));
    } else {
        selected_list = 0;
        selected_row = 0;
        LabelRef->clear();
    }
    SB_GO->setEnabled(selected_list > 0);
}

void TFormCommentRef::widget_double_clicked()
{
    // Takes over the row under the double click first, so the jump does not depend on an earlier
    // click signal.
    widget_clicked();
    if (selected_list > 0)
        SB_GOClick();
}

void TFormCommentRef::SB_GOClick()
{
    if (selected_list <= 0)
        return;
    // The receiver is called while the dialog is still open, and the dialog then closes even when
    // there is no receiver.
    if (receiver)
        receiver->go_to_reference(selected_list, selected_row);
    accept();
}

void TFormCommentRef::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    QFont font = MemoVPComment->font();
    // Qt reports -1 for a font sized in pixels; the first test keeps such a font unchanged. A 9
    // point font is replaced by the larger table size, a 12 point one stays.
    if (font.pointSize() > 0 && font.pointSize() <= comment_ref_smallest_font) {
        set_font_height(font, font_height_table_entry(comment_ref_font_size));
        MemoVPComment->setFont(font);
    }
}

void TFormCommentRef::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Keys other than Escape do not reach QDialog, and accepting the event keeps it from
    // travelling on to a parent widget.
    handle_global_key(event->key());
    event->accept();
}

bool TFormCommentRef::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == MemoVPComment->viewport()) {
            SB_commentClick();
            return true;
        }
        if (watched == LabelDate) {
            SB_date_refClick();
            return true;
        }
    }
    // The panel can be resized before the first fill has created widget, hence the null test. The
    // event is not swallowed, so PP_ref still handles it.
    if (watched == PP_ref && event->type() == QEvent::Resize && widget)
        widget->apply_layout();
    return QDialog::eventFilter(watched, event);
}
