/*
 * Shows a picture for a list row, or for a whole list when there is no row. Both widgets start
 * hidden; then a main photo goes into the view, while any other picture or list icon goes into the
 * control, which is sized first, then placed, then given a transparent background.
 */
#include "imageviews/itemicon.h"

#include "imageviews/controlpictures.h"
#include "imageviews/imageview.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/pictureloading.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "storage/archivepaths.h"

namespace {

// The picture's background (its top-left pixel) is left out, so that the icon stands on the
// window's own background.
void make_transparent(PictureControl *control)
{
    const QImage &picture = control->picture();
    if (!picture.isNull())
        control->set_transparent(true, picture.pixelColor(0, 0));
    control->repaint();
}

// A name kept in the archive wins over the built-in table. If neither has one, the path is empty.
QString list_icon_path(int list)
{
    const VIC2_BASE &archive = current_archive();
    QString name;
    if (list < archive.placeholder_names.size())
        name = archive.placeholder_names[list];
    if (name.isEmpty() && list < list_slot_count)
        name = list_placeholder_names[size_t(list)];
    return name.isEmpty() ? QString() : archive.standard_dir + name;
}

} // namespace

int show_item_picture_or_list_icon(int list, int row, ImageView *view, PictureControl *control)
{
    if (control)
        control->hide();
    if (view)
        view->set_shown(false);
    if (list <= 0)
        return 0;
    // The photo list takes this branch even with a negative row, so it gets no list icon.
    if (list == photo_list || row >= 0) {
        if (row_main_photo(list, row) >= 0) {
            if (view && load_image_into_view(row_main_photo_path(list, row), view))
                view->set_shown(true);
            return 1;
        }
        if (!control)
            return 0;
        // move() works in the parent's coordinates, so the control needs the view's parent before
        // it can be centred: 100 wide over a view at x 20 and 300 wide, it lands at 20 + 200 / 2 =
        // 120.
        if (view && control->parentWidget() != view->parentWidget())
            control->setParent(view->parentWidget());
        if (load_item_into_picture(list, row, control)) {
            control->size_to_picture();
            if (view) {
                const QRect over = view->geometry();
                control->move(over.x() + (over.width() - control->width()) / 2,
                              over.y() + (over.height() - control->height()) / 2);
            }
            make_transparent(control);
        }
        return 0;
    }
    if (!control)
        return 1;
    if (load_file_into_picture(list_icon_path(list), control)) {
        control->size_to_picture();
        const int parent_width
            = control->parentWidget() ? control->parentWidget()->width() : control->width();
        control->move((parent_width - control->width()) / 2, list_icon_top);
        make_transparent(control);
    }
    return 1;
}
