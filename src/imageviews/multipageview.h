#pragma once

#include <QString>

#include <vector>

class ImageView;
class QAbstractButton;
class QSplitter;
class QWidget;
class ThumbnailView;

// The item shown and its pages: what opening another item starts afresh. A plain struct, so
// that nothing of the item before can stay behind.
struct MultiPageItem
{
    int multi_page = 0; // the item shown has pages
    int photo_row = -1; // row of list 1 shown in the large view
    int page_count = 0; // pages in the strip, the row itself included
    std::vector<int> pages; // the page rows: the item's row first, then its page references
    QString page_path; // full path of the page shown; empty when nothing is shown
};

// A large view with a strip of page thumbnails, for multi-page photo rows: the row itself is the
// first page and the photos it references in the photo list (list 1) are the further pages. The
// quick viewer and the photo viewer each own one and bind their controls to it once; each item
// opened lays the strip out again on the side the row asks for (1 left, 2 right, other values
// the bottom), with "next" and "previous" buttons beside it.
//
// The splitter holds the large view's panel and the strip panel; the strip panel holds the strip
// and the button panel, which holds the two buttons. A press or double click on a page thumbnail
// reaches the owner as one on the large view (ImageView::mouse_pressed, double_clicked).
class MULTI_PAGE_VIEW : public MultiPageItem
{
public:
    ThumbnailView *strip = nullptr;
    ImageView *large_view = nullptr;
    QWidget *large_view_panel = nullptr;
    QWidget *strip_panel = nullptr;
    QWidget *button_panel = nullptr;
    QAbstractButton *next_button = nullptr;
    QAbstractButton *previous_button = nullptr;
    QSplitter *splitter = nullptr;
    int side = 0; // strip side of the item
    int last_side = -1; // side of the previous layout
    int current_page = 0;

    MULTI_PAGE_VIEW() = default;
    ~MULTI_PAGE_VIEW() = default;
    MULTI_PAGE_VIEW(const MULTI_PAGE_VIEW &) = delete;
    MULTI_PAGE_VIEW &operator=(const MULTI_PAGE_VIEW &) = delete;

    void bind_controls(ThumbnailView *page_strip, ImageView *view, QWidget *view_panel, QWidget *pages_panel,
                       QWidget *buttons_panel, QAbstractButton *next, QAbstractButton *previous,
                       QSplitter *panels_splitter);

    // Any row: its main photo with its pages (open_photo_row), or else the row's own picture
    // without a strip. Fit modes as in viewfit.h. True when a picture is shown.
    bool open_item(int list, int row, int fit_mode);
    // A photo row with its pages; the row is shown with the capped fit whatever the fit mode,
    // and its small photo made when missing. The large view is hidden when it cannot be shown.
    bool open_photo_row(int row, int fit_mode);
    // Lays out and fills the strip for the photo row; returns the multi-page flag.
    int build_strip(int row);
    // Page n (-1: none) in the large view, its thumbnail selected; true when shown. An index at
    // or above the page count is refused (false) and changes nothing.
    bool show_page(int n, int fit_mode);
    int current_photo_row() const { return photo_row; }
    // Both views cleared, the strip and its panel hidden, page 0.
    void close_pages();
    void hide_all();
    // Square thumbnails as high (bottom) or as wide (sides) as the strip; owners call it when
    // the strip panel changes size.
    void fit_strip_thumbs();

private:
    void lay_out(int strip_side);
    void set_strip_panel_extent(int extent);
    int strip_panel_extent() const;
    void update_buttons();
};

// The strip panel's size across the strip on a new side, and its least size.
constexpr int page_strip_extent = 100;
constexpr int page_strip_min_extent = 26;
constexpr int page_button_panel_extent = 26;
