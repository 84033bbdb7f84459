// The file service window's own sizing: the rules of layoutrules.h applied to its controls.

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "fileservice/connect/connectpage.h"
#include "fileservice/copypage/copypage.h"
#include "fileservice/fileservicereferencespage.h"
#include "fileservice/fileservicesearchpage.h"
#include "fileservice/fileservicewindow.h"
#include "fileservice/filestrippanel.h"
#include "fileservice/layoutrules.h"
#include "fileservice/listspage/listspage.h"
#include "editing/referencepanel/referencetab.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturecontrol.h"
#include "services/bevel.h"
#include "services/bevelframes.h"
#include "services/buttonrows.h"
#include "services/controlfitting.h"
#include "services/fonts.h"
#include "services/formscaling.h"
#include "services/screenarea.h"
#include "services/textfit.h"
#include "services/textwidth.h"
#include "texts/catalogue_texts.h"

namespace {

// Both rows must fit into the 120 pixels that PP_top_PCResize gives Panel17. With a gap of 4 the
// drives start at 4 + 56 + 6 = 66 and end at 108. Taller rows need a larger 120 there, in both
// places.
constexpr int folder_row_height = 56;
constexpr int drive_row_height = 42;
constexpr int all_drives_width = 96;
// The same at every window size. FormResize and layout_page_widths both apply it, as the second is
// also reached from layout_search_page alone.
constexpr int row_panel_width = 325;

// The button's caption with each line cut to its width with "...", so that no text runs past
// its edges; the whole caption (kept with the button) is then its hint.
void fit_caption_to_width(QToolButton *button)
{
    // The caption comes from the property, not from the button's text, which may already be cut.
    // That way a button that grows wider gets its whole text back.
    const QString text = button->property(full_caption_property).toString();
    const QFontMetrics metrics(button->font());
    // Leaves 8 pixels for the edges, so a button 100 wide has 92 for text; the lower bound keeps
    // the room positive on a very narrow one. The button must have its final width before this
    // runs.
    const int room = std::max(8, button->width() - 8);
    QStringList lines = text.split(QLatin1Char('\n'));
    bool cut = false;
    // Each line is cut by itself, so the line breaks stay where they were. One cut line is enough
    // to make the whole caption the hint; if all lines fit, an earlier hint is cleared.
    for (QString &line : lines) {
        const QString fitted = metrics.elidedText(line, Qt::ElideRight, room);
        cut = cut || fitted != line;
        line = fitted;
    }
    button->setToolTip(cut ? text : QString());
    button->setText(lines.join(QLatin1Char('\n')));
}

} // namespace

// Panel12 gets its width before the lists page lays out its buttons. The search page's top panel
// and history buttons are not touched here: they have their own resize methods.
void TForm_SE_files::FormResize()
{
    lists_page->Panel12->setFixedWidth(row_panel_width);
    lists_page->layout_list_buttons();
    layout_strip_buttons();
    layout_page_widths();
}

// The widths and heights follow the window's own size, not the present size of the panels, so
// running this again at the same window size gives the same result. The reference tab comes last,
// after the panels have their new sizes.
void TForm_SE_files::layout_page_widths()
{
    const int w = width();
    const int h = height();
    copy_page->Panel_Copy_Right->setFixedWidth(copy_right_panel_width(w));
    connect_page->Panel_ADD_right->setFixedWidth(connect_right_panel_width(w));
    lists_page->Panel12->setFixedWidth(row_panel_width);
    references_page->Panel_Right_BKG_REF->setFixedWidth(references_right_panel_width(w, is_96_dpi != 0));
    references_page->Panel_REF_ADD->setFixedHeight(references_add_panel_height(h));
    reference_tab->PanelSelectListResize();
}

void TForm_SE_files::layout_search_page()
{
    FileServiceSearchPage *page = search_page;
    // The top panel spans the page, which spans the window.
    if (page->PP_top_PC->width() < width() - 8)
        page->PP_top_PC->resize(width(), page->PP_top_PC->height());
    // Works from the width of PP_top_PC, so the panel is widened before this call. It also places
    // the folder buttons, whose right edge is read next.
    PP_top_PCResize();
    // Qt's right() is the last pixel inside the button: at x 300 and width 100 it is 399. The 9
    // added below then makes the path panel reach 8 pixels past the button. Adding the x of
    // Panel17 turns the button's place into one on the top panel.
    const int folders_right = page->SB_FOLDER_My_Photo->geometry().right() + page->Panel17->x();
    page->PanelFIND_PATH->setFixedWidth(folders_right + 9);
    layout_page_widths();
    page->SB_tmp_folder->setChecked(true);
    page->SB_tmp_disk->setChecked(true);
    Panel_History_viewResize();
}

void TForm_SE_files::PP_top_PCResize()
{
    FileServiceSearchPage *page = search_page;
    // The widths of two bevels serve as the spacing, one for the folder row and one for the drive
    // row, so changing a bevel's width moves the buttons.
    const int gap = page->Bevel83->width();
    const int drive_gap = page->Bevel39->width();
    // Bevel1 takes its height first, because both the top of Panel17 and the final panel height
    // are reckoned from it.
    page->Bevel1->resize(page->Bevel1->width(), page->Bevel85->height());
    const int top = page->Panel49->height() + page->Bevel1->height();
    page->Panel17->setGeometry(0, top, page->PP_top_PC->width(), 120);
    const int panel_width = page->Panel17->width();

    // One width for all four folder buttons, which are set side by side with a gap before each:
    // with a gap of 10 and a width of 100 they start at 10, 120, 230 and 340.
    const int v = folder_button_width(panel_width, gap);
    int x = gap;
    for (QToolButton *button :
         {page->SB_FOLDER_Archive, page->SB_FOLDER_Desctop, page->SB_user, page->SB_FOLDER_My_Photo}) {
        button->setGeometry(x, gap, v, folder_row_height);
        x += v + gap;
    }
    for (QToolButton *button : {page->SB_user, page->SB_FOLDER_Archive})
        set_control_font_size(button, folder_button_font_size(v));

    // The drives share the row, so they are counted before their width is worked out. isVisible()
    // is false while the page itself is off screen; enabled buttons that are not hidden themselves
    // therefore count too.
    int visible = 0;
    for (QToolButton *button : page->drive_buttons)
        if (button->isVisible() || (button->isEnabled() && !button->isHidden()))
            ++visible;
    const int drive_width = drive_button_width(panel_width, drive_gap, visible);
    x = drive_gap;
    const int drive_top = gap + folder_row_height + 6;
    for (QToolButton *button : page->drive_buttons) {
        // Such a button shrinks to 2 pixels and x stays put, so the next drive takes its place and
        // the row shows no hole.
        if (button->isHidden() || !button->isEnabled()) {
            button->setGeometry(x, drive_top, 2, drive_row_height);
            continue;
        }
        button->setGeometry(x, drive_top, drive_width, drive_row_height);
        x += drive_width + drive_gap;
    }
    // x already lies one gap past the last drive, so the second gap sets this button a little
    // apart from the drives.
    page->SB_all_disk->setGeometry(x + drive_gap, drive_top, all_drives_width, drive_row_height);
    // Bevel1's height counts twice, as the space above and below Panel17: with 30 for Panel49 and
    // 6 for the bevel, Panel17 starts at 36 and the whole is 162 high.
    page->PP_top_PC->setFixedHeight(page->Panel49->height() + 2 * page->Bevel1->height() + 120);
}

void TForm_SE_files::Panel_History_viewResize()
{
    FileServiceSearchPage *page = search_page;
    QWidget *panel = page->Panel_History_view;
    for (QToolButton *button : {page->SB_undo_path, page->SB_file_HISTORY_view,
                                page->SB_file_HISTORY_last_added, page->SB_find_in_archive})
        fit_width_in(panel, button, 4);
    // Read after the fitting above. On a small screen w is replaced, which changes only the font
    // size and the height of the buttons, not their fitted widths.
    int w = page->SB_file_HISTORY_view->width();
    int h = 40;
    if (small_screen) {
        w = 45;
        h = 20;
    }
    // One size, reckoned from the caption of SB_file_HISTORY_view, serves all four buttons so that
    // they look alike.
    const int size = history_button_font_size(w, caption_width(page->SB_file_HISTORY_view));
    const int tall = std::min(w, 80);
    // y runs down the column. With w at 90, the undo button takes 2 to 42 and the others, 80 tall,
    // start at 46, 130 and 214; the picture follows at 298. On a small screen they start at 26, 75
    // and 134, the last with 10 pixels extra above it.
    int y = 2;
    page->SB_undo_path->setGeometry(page->SB_undo_path->x(), y, page->SB_undo_path->width(), h);
    y += h + 4;
    for (QToolButton *button :
         {page->SB_file_HISTORY_view, page->SB_file_HISTORY_last_added, page->SB_find_in_archive}) {
        if (small_screen && button == page->SB_find_in_archive)
            y += 10;
        button->setGeometry(button->x(), y, button->width(), tall);
        set_control_font_size(button, size);
        y += tall + 4;
    }
    set_control_font_size(page->SB_undo_path, size);
    // The size comes from the picture itself, not from the control showing it.
    const int picture_width = page->Image1->picture().width() + page->Bevel13->width();
    page->Panel23->setGeometry(0, y, picture_width, page->Image1->picture().height());
}

// The fonts are set back to 12, 12 and 10 before anything is measured. The widths depend on them,
// and the shrinking further down would otherwise add up with each resize.
void TForm_SE_files::layout_strip_buttons()
{
    FileStripPanel *strip = Panel_FILES_IN_PATH;
    strip->Panel_SB_Files->setFixedHeight(52);
    set_control_font_size(strip->SB_files_in_path, 12);
    set_control_font_size(strip->SB_files_in_sub_path, 12);
    set_control_font_size(strip->SB_files_in_path_SETUP, 10);
    const int height = strip->Panel_SB_Files->height() - 4;
    strip->SB_files_in_path->setGeometry(2, 2, control_text_width(strip->SB_files_in_path) + 14, height);
    const int sub_left = strip->SB_files_in_path->geometry().right() + 4;
    const int setup_width = control_text_width(strip->SB_files_in_path_SETUP) + 14;
    // The setup button stands at the right edge and the subfolder button fills what lies between.
    // In a panel 300 wide, with sub_left 105 and a setup width of 60, setup starts at 238 and the
    // middle button is 129 wide. In a narrow panel the middle one keeps 40.
    const int setup_left = std::max(sub_left + 40, strip->Panel_SB_Files->width() - setup_width - 2);
    strip->SB_files_in_sub_path->setGeometry(sub_left, 2, std::max(40, setup_left - sub_left - 4), height);
    strip->SB_files_in_path_SETUP->setGeometry(setup_left, 2, setup_width, height);
    for (QToolButton *button :
         {strip->SB_files_in_path, strip->SB_files_in_sub_path, strip->SB_files_in_path_SETUP}) {
        // A caption that still fills its button gets a font 3 points smaller, but not below 5.
        // This happens once per button, without measuring again.
        if (control_text_width(button) >= button->width()) {
            QFont font = button->font();
            set_font_point_size(font, std::max(5, font_point_size(font) - 3));
            button->setFont(font);
        }
    }
    refresh_folder_captions();
    layout_go_to_and_delete_buttons();
    search_page->SB_undo_path->setGeometry(search_page->SB_undo_path->x(), 2,
                                           search_page->SB_undo_path->width(), small_screen ? 25 : 40);
}

void TForm_SE_files::layout_go_to_and_delete_buttons()
{
    FileStripPanel *strip = Panel_FILES_IN_PATH;
    QWidget *panel = strip->Panel41;
    // This width is settled first, because the delete button's width depends on it.
    const int go_to_width = go_to_folder_button_width(panel->width(), strip->Bevel16->width());
    // Measures the whole caption kept with the button; the shown text may be cut, and measuring
    // that would keep the button narrow.
    const auto full_width = [](QToolButton *button) {
        return text_width_of(button->property(full_caption_property).toString(), button->font());
    };
    const int delete_width
        = delete_button_width(panel->width(), strip->Bevel28->width(), full_width(strip->SB_go_to_folder),
                              full_width(strip->SB_delete_selcted_files), go_to_width);
    const int height = panel->height() - 4;
    strip->SB_go_to_folder->setGeometry(strip->Bevel16->width(), 2, go_to_width, height);
    // Set from the right: in a panel 300 wide, with a bevel of 4 and a width of 120, it starts at
    // 176.
    strip->SB_delete_selcted_files->setGeometry(panel->width() - strip->Bevel28->width() - delete_width, 2,
                                                delete_width, height);
    // Cutting the captions needs the new widths, so it follows both setGeometry calls.
    fit_caption_to_width(strip->SB_go_to_folder);
    fit_caption_to_width(strip->SB_delete_selcted_files);
    // Until a file was marked it names no folder: it is not shown as an empty box.
    strip->SB_go_to_folder->setVisible(!strip->SB_go_to_folder->property(full_caption_property).toString().isEmpty());
}

void TForm_SE_files::fit_strip_columns()
{
    // The strip is often filled while its page waits hidden at another width, and its list
    // sizes its columns by the list's inner area, which follows the list only once the resize
    // events went round: once now, once more after them.
    if (!file_strip->is_created())
        return;
    file_strip->set_list_columns(0);
    // A zero timeout runs once control is back in the event loop. With the window as context the
    // call is dropped if the window is destroyed first, and the strip is checked again because its
    // state may have changed by then.
    QTimer::singleShot(0, this, [this] {
        if (file_strip->is_created())
            file_strip->set_list_columns(0);
    });
}

// Repeats only the columns and the go-to and delete buttons; the fonts and the upper row of strip
// buttons are left to layout_strip_buttons.
void TForm_SE_files::Panel_IEMV_SE_mainResize()
{
    fit_strip_columns();
    layout_go_to_and_delete_buttons();
}
