/*
 * Runs a modal dialog around one list of thumbnails and hands back what the user marked in it. An
 * opening first resets the texts and results, then shows the window, fills the list and enters the
 * modal loop. The choosing handlers collect the marked entries before they accept, and done()
 * empties the result for every other outcome. The list widget is made at the first opening and
 * kept, so code that may run earlier has to allow for it being null.
 */
#include "listedit/rowpicker/selectfromlb.h"

#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvpassbatch.h"
#include "services/bevel.h"
#include "services/bevelframes.h"
#include "services/fonts.h"
#include "services/formscaling.h"
#include "services/globalkeys.h"
#include "services/programstyle.h"
#include "services/toolbuttons.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int picker_margin = 6;
constexpr int button_bar_height = 50;
constexpr int picker_button_height = 34;
constexpr int picker_button_gap = 12;
constexpr int choose_button_width = 160;
constexpr int cancel_button_width = 120;
constexpr int picker_title_font_size = 18;

QFont picker_button_font()
{
    QFont font(program_font_family);
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

} // namespace

TFormSelectFromLB::TFormSelectFromLB(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSelectFromLB"));
    setModal(true);
    // Closing the picker must not count as closing the last window, which could end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    build_controls();
}

// The widget belongs to its panel, which goes with the window.
TFormSelectFromLB::~TFormSelectFromLB() = default;

void TFormSelectFromLB::build_controls()
{
    PanelBKG = new QFrame(this);
    PanelBKG->setObjectName(QStringLiteral("PanelBKG"));
    fill_background(PanelBKG, common_background_color);
    PanelLBIEMV_select_object = new QFrame(PanelBKG);
    PanelLBIEMV_select_object->setObjectName(QStringLiteral("PanelLBIEMV_select_object"));
    LL_comment = new QLabel(PanelBKG);
    LL_comment->setObjectName(QStringLiteral("LL_comment"));
    LL_comment->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    const ToolButtonLook look{.text_only = true};
    SB_select_all = make_tool_button(PanelBKG, QStringLiteral("SB_select_all"), t_vybrat_vse, look);
    SB_Ok = make_tool_button(PanelBKG, QStringLiteral("SB_Ok"), t_vybrat, look);
    SB_cancel = make_tool_button(PanelBKG, QStringLiteral("SB_cancel"), t_otmena, look);
    Bevel_select_all = new Bevel(PanelBKG);
    Bevel_Ok = new Bevel(PanelBKG);
    Bevel_cancel = new Bevel(PanelBKG);
    for (QToolButton *button : {SB_select_all, SB_Ok, SB_cancel}) {
        button->setFont(picker_button_font());
        button->setCursor(Qt::PointingHandCursor);
        button->resize(button->width(), picker_button_height);
    }
    connect(SB_Ok, &QToolButton::clicked, this, &TFormSelectFromLB::SB_OkClick);
    connect(SB_select_all, &QToolButton::clicked, this, &TFormSelectFromLB::SB_select_allClick);
    connect(SB_cancel, &QToolButton::clicked, this, &TFormSelectFromLB::SB_cancelClick);

    // The mouse events of the background and the hint label pass through eventFilter, where the
    // drag handler sees them.
    for (QWidget *background : {static_cast<QWidget *>(PanelBKG), static_cast<QWidget *>(LL_comment)})
        background->installEventFilter(this);
}

// Lays the window out from its current size, filling the button bar from right to left. At 862 by
// 566 the list panel gets 850 by 504 and the buttons stand at y 518. "Отмена" takes x 734 to 854,
// "Выбрать" 562 to 722 and "Выбрать все" 390 to 550, which leaves the hint label 368 pixels.
void TFormSelectFromLB::arrange_controls()
{
    const int w = width();
    const int h = height();
    PanelBKG->setGeometry(rect());
    PanelLBIEMV_select_object->setGeometry(picker_margin, picker_margin, std::max(0, w - 2 * picker_margin),
                                           std::max(0, h - 2 * picker_margin - button_bar_height));
    const int top = h - picker_margin - button_bar_height + (button_bar_height - picker_button_height) / 2;
    int right = w - picker_margin - 2;
    const auto place = [&](QToolButton *button, Bevel *bevel, int width) {
        button->setGeometry(right - width, top, width, picker_button_height);
        frame_button_with_margins(button, bevel, 2, 2);
        // A hidden button is placed too but uses up no width, so the hint label can grow into its
        // place. isHidden() asks for the button's own state; isVisible() would be false for all
        // three before the window is shown.
        if (!button->isHidden())
            right -= width + picker_button_gap;
    };
    place(SB_cancel, Bevel_cancel, cancel_button_width);
    place(SB_Ok, Bevel_Ok, choose_button_width);
    place(SB_select_all, Bevel_select_all, choose_button_width);
    LL_comment->setGeometry(picker_margin + 4, h - picker_margin - button_bar_height,
                            std::max(0, right - picker_margin - 4), button_bar_height);
}

void TFormSelectFromLB::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    arrange_controls();
}

bool TFormSelectFromLB::pick_rows(const QString &title, const LIST_BOX &rows, bool several, int view_kind,
                                  bool keep_shown, int start)
{
    // This comes first because it makes the list widget that set_up_view works on.
    prepare_window(title, several, view_kind);
    // Shown first, so that the list is laid out at its own size before it reads the thumbnails
    // in sight; nothing is painted before the loop below runs.
    show();
    set_up_view(title, rows, several, view_kind, keep_shown, start);
    return exec() == QDialog::Accepted;
}

// Brings the window to a known state before each opening: the last result is dropped, the captions
// are set again and the controls for choosing several rows are shown or hidden. The list itself is
// left as it was, so that its entries can be kept.
void TFormSelectFromLB::prepare_window(const QString &title, bool several, int view_kind)
{
    const bool captionless = view_kind >= picker_title_over_list;
    setWindowTitle(captionless ? QString() : title);
    picked.clear();
    picked_files.clear();
    SB_Ok->setText(t_vybrat);
    SB_select_all->setText(t_vybrat_vse);
    SB_cancel->setText(t_otmena);
    SB_select_all->setVisible(several);
    LL_comment->setVisible(several);
    LL_comment->setText(t_dlya_vybora_neskolkih_strok_ispolzujte_klavishi);
    // Done at the first opening only. The controls are arranged before the list is created, so
    // that its panel already has its size.
    if (!widget) {
        scale_form(this, 0, 0, true);
        resize(designed_width, designed_height);
        arrange_controls();
        widget = new LBIEMV;
        LbiemvOptions options;
        options.button_group = 1;
        options.thumbnail_size = thumbnail_side;
        widget->create(PanelLBIEMV_select_object, QStringLiteral("S"), options);
        widget->share_form_key_handler(this);
        connect(widget, &LBIEMV::clicked, this, [this] { widget_clicked(); });
        connect(widget, &LBIEMV::double_clicked, this, [this] { widget_double_clicked(); });
    }
    // "Выбрать все" may have appeared or gone since the last opening without any resize, and the
    // bar depends on that.
    arrange_controls();
}

void TFormSelectFromLB::set_up_view(const QString &title, const LIST_BOX &rows, bool several, int view_kind,
                                    bool keep_shown, int start)
{
    // One read of the thumbnails in sight, after the last step: a long set costs only what shows.
    const LBIEMV::PassBatch in_sight(*widget, LBIEMV::PassBatch::Reading::in_sight_only);
    // view_kind carries two things: a value from picker_title_over_list up asks for the title over
    // the list, and what remains after subtracting that constant is the kind of view.
    const bool captionless = view_kind >= picker_title_over_list;
    if (captionless)
        view_kind -= picker_title_over_list;
    // Read before the fill, so that a view kind of 0 can bring back the mode the list had.
    const int mode_before = widget->view_mode;
    widget->configure(0, 1, several ? 1 : 0);
    if (!keep_shown)
        widget->fill_from_list_box(rows, 0);
    if (view_kind == picker_thumbnails_only)
        widget->apply_view_command(view_pictures_only);
    else if (view_kind != 0)
        widget->apply_view_command(view_list_and_pictures);
    else if (widget->view_mode != mode_before)
        widget->apply_view_command(view_list_only + mode_before); // a fill starts as a list
    // Nothing is marked but the start entry (a fill marks its first entry). An empty set has no
    // entry to select; a start past the end selects the last entry.
    widget->unmark_all();
    const int count = widget->count();
    // std::clamp needs a low bound that is not above the high one, which an empty list would break
    // with 0 and -1. With five entries a start of 9 selects entry 4 and a start of -3 entry 0.
    widget->select_entry(count == 0 ? -1 : std::clamp(start, 0, count - 1));
    update_buttons();
    widget->set_list_width(0, 0);
    // Without a caption the title stands over the list, which then takes the width the title
    // leaves; with one the label shows nothing.
    if (captionless) {
        widget->show_message_label(title, picker_title_font_size);
        widget->configure(13, 0, 0);
    } else {
        widget->show_message_label(QString(), picker_title_font_size);
    }
}

// Entries of their own: a row's small photo under a text of the caller's, or a text alone. The
// entries are the caller's, so they are not kept for the next opening.
int TFormSelectFromLB::pick_titled_entry(const QString &title, const LIST_BOX &pictures, const QStringList &texts,
                                         int start)
{
    prepare_window(title, false, picker_list_and_thumbnails);
    show();
    {
        // The batch lives in this inner block so that it ends before exec() starts the modal loop.
        const LBIEMV::PassBatch in_sight(*widget, LBIEMV::PassBatch::Reading::in_sight_only);
        widget->configure(0, 1, 0);
        widget->clear();
        // Both branches add an entry for position i, so an entry's index serves as the index into
        // the caller's texts. The shorter of the two inputs sets the number of entries.
        for (int i = 0; i < pictures.count() && i < texts.size(); ++i) {
            int list = 0;
            int row = 0;
            if (pictures.get_at(i, list, row)) {
                widget->add_item(list, row);
                widget->set_entry_text(widget->count() - 1, texts[i]);
            } else {
                widget->add_entry(texts[i], 0, 0, QString(), 0);
            }
        }
        widget->apply_view_command(view_list_and_pictures);
        widget->unmark_all();
        const int count = widget->count();
        widget->select_entry(count == 0 ? -1 : std::clamp(start, 0, count - 1));
        update_buttons();
        widget->set_list_width(0, 0);
        widget->show_message_label(QString(), picker_title_font_size);
    }
    const bool chosen = exec() == QDialog::Accepted;
    // Read before the list is cleared below, while the entry still exists.
    const int entry = chosen ? widget->current_index() : -1;
    // The entries were the caller's: the next opening that keeps the shown entries finds none.
    widget->clear();
    // "Выбрать" has collected the marked entries here as well; the answer of this method is the
    // index alone.
    picked.clear();
    picked_files.clear();
    return entry;
}

void TFormSelectFromLB::clear_view()
{
    if (widget)
        widget->clear();
}

void TFormSelectFromLB::update_buttons()
{
    SB_Ok->setEnabled(widget && widget->marked_count() > 0);
    SB_select_all->setEnabled(widget && widget->count() > 1);
}

void TFormSelectFromLB::widget_clicked()
{
    update_buttons();
}

void TFormSelectFromLB::widget_double_clicked()
{
    // Brings the button up to date first, so that a double click with nothing marked does not
    // choose.
    update_buttons();
    if (SB_Ok->isEnabled())
        SB_OkClick();
}

void TFormSelectFromLB::SB_OkClick()
{
    // Collected before accept(), which closes the dialog through done(); there the result is kept
    // for an accepted dialog.
    widget->collect_marked(picked, picked_files, 1);
    accept();
}

void TFormSelectFromLB::SB_select_allClick()
{
    // Marking every entry and then going the way of "Выбрать" keeps one path for collecting the
    // result.
    widget->mark_all();
    SB_OkClick();
}

void TFormSelectFromLB::SB_cancelClick()
{
    reject();
}

// Accepting and rejecting both end here. The drag is stopped first, so that it does not outlast
// the window's closing, and the result is emptied unless the dialog was accepted.
void TFormSelectFromLB::done(int result)
{
    drag.stop();
    if (result != QDialog::Accepted) {
        picked.clear();
        picked_files.clear();
    }
    QDialog::done(result);
}

// Handles Esc and three program-wide keys itself. QDialog's own handler is not called, so its
// treatment of Enter does not run here.
void TFormSelectFromLB::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        SB_cancelClick();
        event->accept();
        return;
    }
    if (key == Qt::Key_F1 || key == Qt::Key_F5 || key == Qt::Key_F11) {
        handle_global_key(key);
        event->accept();
        return;
    }
    // Every other key is the list's (arrows, Home, End).
    event->ignore();
}

bool TFormSelectFromLB::eventFilter(QObject *watched, QEvent *event)
{
    // An event the drag handler takes goes no further; the others get the usual QDialog treatment.
    return drag.handle_mouse(this, event) || QDialog::eventFilter(watched, event);
}
