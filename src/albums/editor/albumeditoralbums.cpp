// The album-choice page of the album editor: the list of albums, creating, naming and deleting
// them, and the album's main photo, font size and background.

#include "albums/editor/albumeditorform.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>

#include "albums/pagelayers/albumpageview.h"
#include "editing/pickers/rowpickers.h"
#include "imageviews/imageview.h"
#include "imageviews/picturefiles/picturereader.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listbox.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "services/editstringwindow.h"
#include "services/fonts.h"
#include "shell/windows/listeditwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// Position i here belongs to font_buttons[i]. The window builds its buttons from a list of its own
// in the same order, so a change to one list needs the same change in the other.
constexpr std::array<int, 5> font_sizes{12, 14, 16, 18, 20};
// Where the album keeps the settings that have no field of their own.
constexpr size_t album_page_control_field = 0;
constexpr size_t album_pocket_field = 2;
// An index into the album's reserved_numbers: set_shadow writes there and show_album_settings
// reads it back.
constexpr size_t album_shadow_field = 3;

} // namespace

// Gives null for an index outside the list. The pointer leads into the archive's own list, so it
// must not be kept across calls that add or delete albums.
ALBUM_3 *TFormAlbom3Editor::current_album() const
{
    QList<ALBUM_3> &albums = current_archive().albums;
    if (current_album_index < 0 || current_album_index >= albums.size())
        return nullptr;
    return &albums[current_album_index];
}

void TFormAlbom3Editor::fill_album_list()
{
    // Clearing and refilling the list would emit currentRowChanged, and its handler would call
    // choose_album with a passing row such as -1, losing current_album_index before it is selected
    // again.
    const QSignalBlocker quiet(ListBoxListOfAlbums);
    ListBoxListOfAlbums->clear();
    for (int row = 0; row < row_count(album_list); ++row)
        ListBoxListOfAlbums->addItem(row_title(album_list, row));
    if (current_album_index >= 0 && current_album_index < ListBoxListOfAlbums->count())
        ListBoxListOfAlbums->setCurrentRow(current_album_index);
    // With the signals blocked, the choice has to be made by hand. An index out of range is passed
    // on too and leaves the editor without an album.
    choose_album(current_album_index);
}

void TFormAlbom3Editor::ListBoxListOfAlbumsClick()
{
    choose_album(ListBoxListOfAlbums->currentRow());
}

void TFormAlbom3Editor::choose_album(int index)
{
    // While this is set, EditAlbumNameChange ignores the text put into the name field by the
    // program. Both ways out of the method must clear it.
    selecting = true;
    current_album_index = index;
    const ALBUM_3 *album = current_album();
    const bool valid = album != nullptr;
    SB_delete_album->setEnabled(valid);
    // Starts at 1 because tab 0 is the album choice itself, which must stay reachable when there
    // is no album.
    for (int tab = 1; tab < tab_count; ++tab)
        menu_buttons[size_t(tab)]->setEnabled(valid);
    Panel2->setVisible(valid);
    IEV_main_photo->clear();
    current_page = -1;
    first_shown_page = 0;
    if (!valid) {
        EditAlbumName->clear();
        selecting = false;
        return;
    }
    current_page = 0;
    EditAlbumName->setText(album->title);
    show_album_settings(*album);
    selecting = false;
}

void TFormAlbom3Editor::show_album_settings(const ALBUM_3 &album)
{
    // The parameter is the current album seen as const; choosing the main photo needs write
    // access, so the same album is fetched again.
    ALBUM_3 *editable = current_album();
    editable->choose_main_photo(-1);
    show_main_photo(editable->main_photo);
    // A size the buttons do not offer shows 14; the font settings then store what is shown.
    const auto size = std::find(font_sizes.begin(), font_sizes.end(), album.font_size);
    // For example, 18 is found at position 3 and presses the fourth button, while 15 is not found
    // and presses position 1.
    const size_t pressed = size == font_sizes.end() ? 1 : size_t(size - font_sizes.begin());
    for (size_t i = 0; i < font_buttons.size(); ++i)
        font_buttons[i]->setChecked(i == pressed);
    const int colour = album.text_color >= 0 && album.text_color < int(colour_buttons.size()) ? album.text_color : 0;
    for (size_t i = 0; i < colour_buttons.size(); ++i)
        colour_buttons[i]->setChecked(int(i) == colour);
    const int background = album.background;
    // Only the pressed button falls back to 0; the load below gets the number as the album holds
    // it.
    const int shown_button = background >= 0 && background <= 4 ? background : 0;
    background_buttons[size_t(shown_button)]->setChecked(true);
    load_background_picture(background);
    const auto press = [](auto &buttons, size_t pressed) {
        for (size_t i = 0; i < buttons.size(); ++i)
            buttons[i]->setChecked(i == pressed);
    };
    const int shadow = album.reserved_numbers[album_shadow_field];
    // The album holds a radius, not a button position: 2 presses button 1, 3 presses button 2 and
    // other values press button 0.
    press(shadow_buttons, shadow == 2 ? 1 : shadow == 3 ? 2 : 0);
    press(alignment_buttons, album.reserved_b == 1 ? 1 : 0);
    const int drive = album.reserved_numbers[album_page_control_field];
    press(drive_buttons, drive == 1 || drive == 2 ? size_t(drive) : 0);
    const int pockets = album.reserved_numbers[album_pocket_field];
    press(pocket_buttons, pockets == 1 || pockets == 2 ? size_t(pockets) : 0);
    // Comes last because it reads the size and colour buttons set above.
    SB_font_12Click();
}

void TFormAlbom3Editor::set_shadow(int radius)
{
    IEV_album_page->settings.shadow = radius;
    if (ALBUM_3 *album = current_album())
        album->reserved_numbers[album_shadow_field] = radius;
}

void TFormAlbom3Editor::set_alignment(int alignment)
{
    IEV_album_page->settings.alignment = alignment;
    if (ALBUM_3 *album = current_album())
        album->reserved_b = alignment;
}

void TFormAlbom3Editor::show_main_photo(int photo)
{
    IEV_main_photo->setFixedWidth(IEV_main_photo->height());
    // A negative photo number skips the load, and a failed load hides the view as well.
    const bool shown = photo >= 0 && show_photo_row_image(photo, IEV_main_photo, fit_whole);
    IEV_main_photo->setVisible(shown);
}

// Serves all size and colour buttons: it takes no argument but reads which buttons are checked,
// then updates the page view, the buttons' look and the album together.
void TFormAlbom3Editor::SB_font_12Click()
{
    // The loop starts at the second button, so 12 stands both when its button is checked and when
    // none is.
    font_size = 12;
    for (size_t i = 1; i < font_buttons.size(); ++i)
        if (font_buttons[i]->isChecked())
            font_size = font_sizes[i];
    // Hidden buttons keep their checked state, so the album's text colour still comes from them
    // below.
    for (QToolButton *button : colour_buttons)
        button->hide();
    Label2->setText(t_razmer_fonta);
    text_colour_index = 0;
    for (size_t i = 0; i < colour_buttons.size(); ++i) {
        if (colour_buttons[i]->isChecked()) {
            text_colour_index = int(i);
            break;
        }
    }
    const unsigned colour = album_text_colours[size_t(text_colour_index)];
    IEV_album_page->text_colour = colour;
    for (QToolButton *button : font_buttons) {
        QPalette colours = button->palette();
        colours.setColor(QPalette::ButtonText, colour_of_colorref(colour));
        button->setPalette(colours);
    }
    for (size_t i = 0; i < colour_buttons.size(); ++i) {
        QPalette colours = colour_buttons[i]->palette();
        colours.setColor(QPalette::ButtonText, colour_of_colorref(album_text_colours[i]));
        colour_buttons[i]->setPalette(colours);
        QFont font = colour_buttons[i]->font();
        set_font_height(font, font_height_table_entry(font_size));
        colour_buttons[i]->setFont(font);
    }
    if (ALBUM_3 *album = current_album()) {
        album->font_size = font_size;
        album->text_color = text_colour_index;
    }
}

void TFormAlbom3Editor::load_background_picture(int n)
{
    // A number out of range, an empty path or an unreadable file leaves the earlier background in
    // place.
    if (n < 0 || n >= background_count || backgrounds[size_t(n)].isEmpty())
        return;
    const PictureRead read = read_picture_file(backgrounds[size_t(n)]);
    if (read.ok())
        IEV_album_page->set_background(read.image);
}

void TFormAlbom3Editor::SB_fon_0Click(int n)
{
    load_background_picture(n);
    if (ALBUM_3 *album = current_album())
        album->background = n;
}

void TFormAlbom3Editor::EditAlbumNameChange(const QString &text)
{
    ALBUM_3 *album = current_album();
    if (selecting || !album)
        return;
    // The title is held by the album, the visible list and the archive's row, and all three are
    // changed together.
    album->title = text;
    if (QListWidgetItem *item = ListBoxListOfAlbums->item(current_album_index))
        item->setText(text);
    if (VIC2_ELEMENT *row = archive_row(album_list, current_album_index))
        row->title = text;
}

void TFormAlbom3Editor::SB_set_main_photoClick()
{
    ALBUM_3 *album = current_album();
    if (!album)
        return;
    // Only photos already on the album's pages are offered, each once however many pages use it.
    LIST_BOX photos;
    for (const ALBUM_PAGE_3 &page : album->pages)
        for (const ALBUM_PAGE_SRC_3 &source : page.sources)
            if (source.list == 1)
                photos.add_unique(1, source.row);
    LIST_BOX picked;
    int list = 0;
    int row = 0;
    // The conditions run in order: without photos the picker does not open, and a cancelled or
    // empty pick changes nothing.
    if (photos.count() == 0
        || !pick_main_photo_row(t_vybor_osnovnogo_foto_dlya_alboma, photos, false, picker_list_and_thumbnails, picked)
        || first_picked_row(picked, list, row) == 0)
        return;
    // The picker may have changed the albums' place in memory: the album is looked up again.
    album = current_album();
    if (!album)
        return;
    // What choose_main_photo returns, rather than the picked row, goes to the archive row and the
    // view.
    const int chosen = album->choose_main_photo(row);
    if (VIC2_ELEMENT *album_row = archive_row(album_list, current_album_index))
        album_row->main_photo = chosen;
    show_main_photo(chosen);
}

int TFormAlbom3Editor::add_album(int kind, const QString &title)
{
    VIC2_BASE &archive = current_archive();
    // The row and the album are added together because one index serves both lists.
    archive.add_row(album_list, title, 0, 1);
    ALBUM_3 album;
    album.album_type = kind;
    album.title = title;
    album.ensure_page_count(pages_grid_laid_out ? pages_grid_cells : default_new_album_pages);
    archive.albums.append(album);
    return archive.album_count();
}

void TFormAlbom3Editor::SB_create_new_albumClick()
{
    QString name;
    if (!edit_string_modal(-1, edit_string_text_mode, name, t_nazvanie_novogo_alboma, t_dobavit_albom, t_otmena))
        return;
    // The returned count includes the new album, so one less is its index: a count of 4 gives
    // index 3. It is set before the refill, which selects it.
    current_album_index = add_album(1, name) - 1;
    fill_album_list();
}

void TFormAlbom3Editor::SB_delete_albumClick()
{
    const ALBUM_3 *album = current_album();
    if (!album || !ask_yes_no(t_vy_dejstvitelno_hotite_udalit_albom + album->title))
        return;
    // The page view may show a page of the album that goes.
    IEV_album_page->render_album_page(nullptr, false, false);
    current_archive().delete_album(current_album_index);
    // The index stays as it was, so the album that moves up into the gap is chosen. After deleting
    // index 4 of five albums, 4 is out of range and no album is chosen.
    fill_album_list();
}
