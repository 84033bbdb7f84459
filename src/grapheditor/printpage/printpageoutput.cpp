/*
 * Turns the preview into a full-resolution page and passes it to a printer, the print preview or a
 * file. Each of the page outputs goes through render_page, which converts the placed views into
 * pieces measured in inches and reports a failure itself, so its callers simply stop. The picture
 * preview of the scan view stands apart and needs nothing on the page.
 */
#include "grapheditor/printpage/printpage.h"

#include <QDir>
#include <QPrinter>

#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "grapheditor/printpage/pageprinting.h"
#include "grapheditor/printpage/printpictureview.h"
#include "grapheditor/writing/setitemwriter.h"
#include "imageviews/imageview.h"
#include "imageviews/printpreview.h"
#include "model/archivefolders.h"
#include "model/messagebox.h"
#include "model/waitwindow.h"
#include "texts/catalogue_texts.h"

// Rendering the page, printing it and writing it to a file.

PageRender PrintPage::render_page()
{
    std::vector<PagePiece> pieces;
    pieces.reserve(pictures.size());
    const double per_inch = preview_pixels_per_inch();
    for (const PRINT_LIST &record : pictures) {
        // Skips a record whose item is no longer in the working set, and guards the divisions
        // below while the preview has no width.
        if (!state.set.valid(record.item) || per_inch <= 0)
            continue;
        PagePiece piece;
        piece.picture = state.set.items[record.item].picture;
        // The size in picture pixels before turning: 3000 x 2000 at 50 % gives 1500 x 1000. The
        // angle travels separately.
        piece.size = QSize(record.width * record.scale / 100, record.height * record.scale / 100);
        // Inches make the position independent of the preview's size: x = 150 at 100 preview
        // pixels per inch is 1.5 inches on the page.
        piece.inches = QPointF(record.view->x() / per_inch, record.view->y() / per_inch);
        piece.angle = record.angle;
        pieces.push_back(piece);
    }
    show_wait(t_masshtabirovanie_kartinok);
    const bool turn = state.turn_page_before_printing;
    PageRender rendered = render_print_page(pieces, dpi, turn, page_memory_limit, [](int number) {
        update_wait_text(t_masshtabirovanie_kartinok + QLatin1Char(' ') + QString::number(number));
    });
    if (rendered.ok() && turn)
        update_wait_text(t_povorot_stranicy);
    // Closed on success and failure alike, and before the failure message below, so the wait
    // window does not stay up behind it.
    close_wait();
    state.view_key.clear();
    state.view_shows_key = false;
    if (!rendered.ok())
        show_message(rendered.failure);
    return rendered;
}

bool PrintPage::print_page_on(QPrinter &printer)
{
    const PageRender rendered = render_page();
    if (!rendered.ok())
        return false;
    // The sheet is laid out from the rendered page, so this comes after rendering and before
    // printing starts.
    lay_sheet_for_page(printer, rendered.page);
    return print_page_on_sheet(rendered.page, &printer);
}

void PrintPage::SB_PrintClick()
{
    if (pictures.empty())
        return;
    const PageRender rendered = render_page();
    if (!rendered.ok())
        return;
    // The hidden view holds the page for the duration of the preview call and is emptied
    // afterwards, so a large picture is not kept.
    page_view->set_image(rendered.page);
    print_page_preview(page_view->image(), window());
    page_view->clear();
}

void PrintPage::SB_save_print_picClick()
{
    if (pictures.empty())
        return;
    // The page is proposed under the same name in the Album folder every time.
    const QString name = QDir::cleanPath(archive_folders().album_folder + QStringLiteral("/print_page.jpg"));
    // Rendering comes before the save dialog, so a failed page never asks for a file name.
    const PageRender rendered = render_page();
    if (!rendered.ok())
        return;
    writer.save_view_with_dialog(name, rendered.page, -1);
}

void PrintPage::N72Click()
{
    if (!view.is_empty())
        print_preview_view(&view);
}
