// The album editor's page of all pages: a window of consecutive pages of the current album as a
// grid of thumbnails, in which the user picks the current page, inserts and deletes pages, steps
// through the album by page number and opens the album viewer on the current page.

#include "albums/editor/albumeditorform.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>

#include "albums/pagelayers/albumpageview.h"
#include "model/albumrecords.h"
#include "model/messagebox.h"
#include "model/waitwindow.h"
#include "services/controlnames.h"
#include "services/toolbuttons.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int grid_page_width = 1024; // the page a thumbnail is drawn from
constexpr int grid_page_height = 768;

QToolButton *grid_button(QWidget *parent, const QString &name, const QString &caption)
{
    QToolButton *button = make_tool_button(parent, name, {}, text_button_look);
    button->setText(caption);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

QWidget *TFormAlbom3Editor::build_all_pages()
{
    auto *page = new QWidget(PanelTotalBKG);
    page->setObjectName(QStringLiteral("PanelAllPages"));
    auto *rows = new QVBoxLayout(page);
    rows->setContentsMargins(0, 0, 0, 0);
    PanelSetOfPages = new QWidget(page);
    PanelSetOfPages->setObjectName(QStringLiteral("PanelSetOfPages"));
    // The form filters this panel's events so that page_grid_event can lay the grid out again when
    // the panel is resized.
    PanelSetOfPages->installEventFilter(this);
    rows->addWidget(PanelSetOfPages, 1);

    Panel6 = new QWidget(page);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto *buttons = new QHBoxLayout(Panel6);
    SB_insert = grid_button(Panel6, QStringLiteral("SB_insert"), t_vstavit_stranicu);
    SB_delete_page = grid_button(Panel6, QStringLiteral("SB_delete_page"), t_udalit_stranicu_2);
    SB_gt_first = grid_button(Panel6, QStringLiteral("SB_gt_first"), QStringLiteral("|<"));
    SB_gt_prev = grid_button(Panel6, QStringLiteral("SB_gt_prev"), QStringLiteral("<"));
    EditNo = new QLineEdit(Panel6);
    EditNo->setObjectName(QStringLiteral("EditNo"));
    EditNo->setFixedWidth(60);
    SB_go_to_page = grid_button(Panel6, QStringLiteral("SB_go_to_page"), QStringLiteral(">"));
    SB_gt_next = grid_button(Panel6, QStringLiteral("SB_gt_next"), QStringLiteral(">"));
    SB_gt_last = grid_button(Panel6, QStringLiteral("SB_gt_last"), QStringLiteral(">|"));
    buttons->addWidget(SB_insert);
    buttons->addWidget(SB_delete_page);
    buttons->addStretch();
    // The casts give the braced list one element type; a list mixing QToolButton and QLineEdit
    // pointers would not compile in a range for.
    for (QWidget *control : {static_cast<QWidget *>(SB_gt_first), static_cast<QWidget *>(SB_gt_prev),
                             static_cast<QWidget *>(EditNo), static_cast<QWidget *>(SB_go_to_page),
                             static_cast<QWidget *>(SB_gt_next), static_cast<QWidget *>(SB_gt_last)})
        buttons->addWidget(control);
    buttons->addStretch();
    rows->addWidget(Panel6);
    connect(SB_insert, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_insertClick);
    connect(SB_delete_page, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_delete_pageClick);
    connect(SB_gt_first, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_gt_firstClick);
    connect(SB_gt_prev, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_gt_prevClick);
    connect(SB_gt_next, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_gt_nextClick);
    connect(SB_gt_last, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_gt_lastClick);
    connect(SB_go_to_page, &QToolButton::clicked, this, &TFormAlbom3Editor::SB_go_to_pageClick);
    // textChanged also fires when the code calls setText, and the step buttons rely on that: they
    // write a number into EditNo and EditNoChange turns it into requested_page.
    connect(EditNo, &QLineEdit::textChanged, this, &TFormAlbom3Editor::EditNoChange);

    // Cell 0 is the form's own; the others are made at each layout.
    page_cells[0] = make_page_cell(0);
    // The buffer lays its page out at the default size as a shown view does, but is never on the
    // screen: a window of its own that is not shown there.
    IEV_fon_buffer = new AlbumPageView(this);
    IEV_fon_buffer->setWindowFlag(Qt::Window);
    IEV_fon_buffer->setAttribute(Qt::WA_DontShowOnScreen);
    IEV_fon_buffer->setObjectName(QStringLiteral("IEV_fon_buffer"));
    // Without scroll bars and frame the whole 1024 by 768 of the widget is left for the page.
    IEV_fon_buffer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    IEV_fon_buffer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    IEV_fon_buffer->setFrameShape(QFrame::NoFrame);
    IEV_fon_buffer->resize(grid_page_width, grid_page_height);
    return page;
}

// Sets the captions again and gives the arrow buttons their hints, which build_all_pages does not
// set. The buttons must already exist.
void TFormAlbom3Editor::refresh_all_pages_texts()
{
    SB_insert->setText(t_vstavit_stranicu);
    SB_delete_page->setText(t_udalit_stranicu_2);
    set_control_hint(SB_gt_first, t_pervaya_stranica);
    set_control_hint(SB_gt_prev, t_predyduschaya_stranica);
    set_control_hint(SB_gt_next, t_sleduyuschaya_stranica);
    set_control_hint(SB_gt_last, t_poslednyaya_stranica);
}

// Makes the frame and picture label of cell k. The label is stored in page_images here, while the
// caller stores the returned frame in page_cells. The number in the object names matters, because
// page_grid_event reads it back to find the clicked cell.
QFrame *TFormAlbom3Editor::make_page_cell(int k)
{
    auto *cell = new QFrame(PanelSetOfPages);
    cell->setObjectName(QStringLiteral("PP_page_%1").arg(k));
    cell->setCursor(Qt::PointingHandCursor);
    // Needed for the frame to paint its palette's Window colour, which select_page_cell uses to
    // mark the chosen cell.
    cell->setAutoFillBackground(true);
    cell->installEventFilter(this);
    auto *image = new QLabel(cell);
    image->setObjectName(QStringLiteral("II_page_%1").arg(k));
    image->setCursor(Qt::PointingHandCursor);
    image->installEventFilter(this);
    page_images[size_t(k)] = image;
    return cell;
}

// A click on a cell's panel or picture selects its page; a double click on the picture views it.
bool TFormAlbom3Editor::page_grid_event(QObject *watched, QEvent *event)
{
    if (watched == PanelSetOfPages) {
        // Passing -1 keeps the first shown page, so a resize changes the number and places of the
        // cells but not where the window starts. The event is not consumed, and the panel still
        // handles it itself.
        if (event->type() == QEvent::Resize && editor_open && current_tab == 1)
            lay_out_page_grid(-1);
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    const QString name = watched->objectName();
    int k = -1;
    // Both prefixes are eight characters long, so mid(8) leaves the cell number: "II_page_12"
    // gives 12.
    if (name.startsWith(QStringLiteral("PP_page_")))
        k = name.mid(8).toInt();
    else if (name.startsWith(QStringLiteral("II_page_")))
        k = name.mid(8).toInt();
    else
        return false;
    if (k < 0 || k >= grid_shape.cells())
        return false;
    select_page_cell(k);
    if (event->type() == QEvent::MouseButtonDblClick && name.startsWith(QStringLiteral("II_page_")))
        SB_view_pageClick();
    return true;
}

// Rebuilds the grid for the panel's present size, starting at page first, or at the page already
// shown first when first is negative. It fits the album's page count to the window, remakes the
// cells, draws and places them, and ends by selecting a cell.
void TFormAlbom3Editor::lay_out_page_grid(int first)
{
    ALBUM_3 *album = current_album();
    if (!album)
        return;
    show_wait(t_pozhalujsta_podozhdite);
    if (first >= 0)
        first_shown_page = first;
    const int usable = PanelSetOfPages->height();
    grid_shape = page_grid_shape(PanelSetOfPages->width(), usable);
    const int cells = std::min(grid_shape.cells(), max_grid_cells);
    // Over the limit, whole rows are dropped so that the grid stays rectangular. If the limit were
    // 30, a grid of 7 columns and 5 rows would keep 30 / 7 = 4 rows, that is 28 cells.
    if (cells < grid_shape.cells())
        grid_shape.rows = std::max(1, cells / grid_shape.columns);
    pages_grid_laid_out = true;
    pages_grid_cells = grid_shape.cells();
    album->trim_empty_pages();
    // This comes after the trimming so that the window has a page for each cell: with
    // first_shown_page 12 and 6 cells it asks for 18 pages. In the other order the trimming could
    // undo it.
    album->ensure_page_count(first_shown_page + grid_shape.cells());
    // Cell 0 is kept and reused, so the loop starts at 1. Deleting a frame also deletes its child
    // label, which is why the page_images entry has to be cleared along with the frame's.
    for (size_t k = 1; k < page_cells.size(); ++k) {
        delete page_cells[k];
        page_cells[k] = nullptr;
        page_images[k] = nullptr;
    }
    for (int k = 1; k < grid_shape.cells(); ++k)
        page_cells[size_t(k)] = make_page_cell(k);
    // The labels must exist by now, as the thumbnails are put straight into page_images.
    render_page_thumbnails();
    const int w = grid_shape.cell_width;
    const int h = grid_shape.cell_height;
    for (int row = 0; row < grid_shape.rows; ++row)
        for (int column = 0; column < grid_shape.columns; ++column) {
            const size_t k = size_t(column + grid_shape.columns * row);
            // A gap lies above each row, including the first: with cells 200 high and a gap of 10,
            // row 2 starts at 400 + 30 = 430. Columns stand side by side without one.
            page_cells[k]->setGeometry(w * column, h * row + grid_shape.gap * (row + 1), w, h);
            page_images[k]->setGeometry((w - page_thumbnail_width) / 2 + 1, (h - page_thumbnail_height) / 2,
                                        page_thumbnail_width, page_thumbnail_height);
            page_images[k]->raise();
            // A child widget added to a parent that is already visible stays hidden until it is
            // shown.
            page_cells[k]->show();
        }
    close_wait();
    const int last_shown = first_shown_page + grid_shape.cells() - 1;
    // Keeps the selection inside the window: with pages 12 to 17 shown, a current page of 3
    // becomes 12 and one of 20 becomes 17. std::clamp needs at least one cell here, or its bounds
    // would be reversed.
    current_page = std::clamp(current_page, first_shown_page, last_shown);
    select_page_cell(current_page - first_shown_page);
}

// Draws the window's pages one after another in the single buffer view and copies each, scaled
// down, into its cell's label. Here i counts cells and j pages, and the loop stops early where the
// album ends.
void TFormAlbom3Editor::render_page_thumbnails()
{
    ALBUM_3 *album = current_album();
    if (!album)
        return;
    IEV_fon_buffer->set_background(IEV_album_page->background());
    IEV_fon_buffer->resize(grid_page_width, grid_page_height);
    IEV_fon_buffer->show();
    for (int i = 0, j = first_shown_page; j < first_shown_page + grid_shape.cells() && j < album->page_count();
         ++i, ++j) {
        IEV_fon_buffer->set_up_album_page(nullptr, *album, true);
        // The buffer holds a pointer to an element of album->pages, so pages must not be added or
        // removed until the closing call with nullptr.
        IEV_fon_buffer->render_album_page(&album->pages[j], true, false);
        // Scaling to the width keeps the proportions, so the height may differ from the cell's:
        // 1024 by 768 scaled to a width of 200 is 150 high. The white image below fills what is
        // left over, and any excess is cut off.
        const QImage thumbnail = IEV_fon_buffer->flat_page().scaledToWidth(page_thumbnail_width, Qt::FastTransformation);
        QImage cell(page_thumbnail_width, page_thumbnail_height, QImage::Format_RGB32);
        cell.fill(Qt::white);
        QPainter painter(&cell);
        painter.drawImage(0, 0, thumbnail);
        painter.end();
        if (page_images[size_t(i)])
            page_images[size_t(i)]->setPixmap(QPixmap::fromImage(cell));
    }
    // The buffer points into the album's pages no longer.
    IEV_fon_buffer->render_album_page(nullptr, true, false);
}

// Marks the cell, makes its page current and brings the number box and arrow buttons into line. A
// cell number out of range is moved to the nearest valid one.
void TFormAlbom3Editor::select_page_cell(int cell)
{
    const ALBUM_3 *album = current_album();
    if (!album)
        return;
    cell = std::clamp(cell, 0, grid_shape.cells() - 1);
    // A grid of one cell has no marking, and current_page is left as it is, so the caller must
    // have set it beforehand.
    if (grid_shape.cells() > 1) {
        for (int k = 0; k < grid_shape.cells(); ++k) {
            QFrame *frame = page_cells[size_t(k)];
            if (!frame)
                continue;
            const bool chosen = k == cell;
            frame->setFrameStyle(chosen ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
            frame->setLineWidth(chosen ? 3 : 0);
            QPalette colours = frame->palette();
            // The other cells get the panel's own colour back, which wipes the red from the cell
            // chosen before.
            colours.setColor(QPalette::Window, chosen ? QColor(Qt::red) : PanelSetOfPages->palette().color(QPalette::Window));
            frame->setPalette(colours);
        }
        current_page = first_shown_page + cell;
        // The page editor shows this page when it is next shown.
    }
    // Pages count from 0 but are shown from 1. The change of text runs EditNoChange, so after page
    // 4 is selected the box reads 5 and requested_page is 4 again.
    EditNo->setText(QString::number(current_page + 1));
    const int last = album->page_count() - 1;
    SB_gt_first->setEnabled(current_page > 0);
    SB_gt_prev->setEnabled(current_page > 0);
    SB_gt_next->setEnabled(current_page < last);
    SB_gt_last->setEnabled(current_page < last);
}

// Keeps requested_page in step with the box, counted from 0: "12" gives 11. Text that is not a
// number converts to 0 and so gives -1, which disables the go button just as "0" does.
void TFormAlbom3Editor::EditNoChange(const QString &text)
{
    const ALBUM_3 *album = current_album();
    bool number = false;
    requested_page = text.trimmed().toInt(&number) - 1;
    SB_go_to_page->setEnabled(album && number && requested_page >= 0 && requested_page < album->page_count());
}

void TFormAlbom3Editor::SB_gt_firstClick()
{
    // If the box already reads 1, no signal is sent, but requested_page is then still 0 from the
    // earlier change.
    EditNo->setText(QStringLiteral("1"));
    SB_go_to_pageClick();
}

void TFormAlbom3Editor::SB_gt_prevClick()
{
    if (current_page > 0)
        --current_page;
    EditNo->setText(QString::number(current_page + 1));
    SB_go_to_pageClick();
}

void TFormAlbom3Editor::SB_gt_nextClick()
{
    // There is no upper check here; select_page_cell disables this button on the last page.
    ++current_page;
    EditNo->setText(QString::number(current_page + 1));
    SB_go_to_pageClick();
}

void TFormAlbom3Editor::SB_gt_lastClick()
{
    if (const ALBUM_3 *album = current_album())
        EditNo->setText(QString::number(album->page_count()));
    SB_go_to_pageClick();
}

void TFormAlbom3Editor::SB_go_to_pageClick()
{
    go_to_grid_page(requested_page);
}

// Moves to page target, counted from 0. page_grid_jump decides which page becomes current and
// whether the window has to move; if it need not, the existing cells and thumbnails are kept and
// just the selection changes.
void TFormAlbom3Editor::go_to_grid_page(int target)
{
    const ALBUM_3 *album = current_album();
    if (!album)
        return;
    const PageGridJump jump = page_grid_jump(target, first_shown_page, grid_shape, album->page_count());
    // Set before the layout, which clamps current_page into the new window and selects it there.
    current_page = jump.page;
    if (jump.relay_out)
        lay_out_page_grid(jump.first);
    else
        select_page_cell(current_page - first_shown_page);
}

void TFormAlbom3Editor::SB_insertClick()
{
    ALBUM_3 *album = current_album();
    if (!album || current_page < 0)
        return;
    album->insert_page(current_page);
    // Page positions have changed, so the thumbnails are drawn again, with the window still
    // starting at the same page.
    lay_out_page_grid(-1);
}

void TFormAlbom3Editor::SB_delete_pageClick()
{
    ALBUM_3 *album = current_album();
    // Checked before the question, so the user is not asked about a page that does not exist.
    if (!album || current_page < 0 || current_page >= album->page_count())
        return;
    if (!ask_yes_no(t_udalit_stranicu_2 + QStringLiteral(" ?")))
        return;
    album->delete_page(current_page);
    // The layout also brings the page count back up to fill the window, and current_page keeps its
    // number unless it falls outside.
    lay_out_page_grid(-1);
}
