// The Album's start-up picture made on the property page from the current photo, shown and
// deleted there.

#include <QFileInfo>
#include <QToolButton>

#include "connect/connecttab/connecttab.h"
#include "connect/connecttab/startuppicturefile.h"
#include "imageviews/imageview.h"
#include "imageviews/pictureloading.h"
#include "imageviews/viewclear.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "storage/filedeletion.h"
#include "storage/startupphoto.h"
#include "texts/catalogue_texts.h"

// Turns the photo open in the viewer into one picture file at the path startup_photo_file gives,
// previews that file on the page and deletes it on request. The three handlers share the file, the
// view IEV_arch_main_photo, the enabled state of two buttons and startup_picture_shown, which
// holds the previewed path and is emptied by deletion. After writing, the file is read back, so
// the preview shows the picture as stored and not the viewer's image.
void ConnectTab::SB_set_arch_main_photoClick()
{
    const VIC2_ELEMENT *photo = archive_row(shown_entry.list, shown_entry.row);
    // Shown at every start before any code is entered: a secret or coded photo never becomes it.
    if (shown_entry.list != photo_list || !photo || photo->secret || photo->coded || IEV_ADD->is_empty())
        return;
    const QString path = startup_photo_file();
    // Leaves before the page is touched, so a failed write keeps the earlier preview and button
    // states.
    if (!write_startup_picture(IEV_ADD->image(), path, startup_photo_width_limit))
        return;
    IEV_arch_main_photo->set_image(QImage(path));
    fit_view_capped(IEV_arch_main_photo);
    SB_view_arch_main_photo->setEnabled(true);
    SB_del_arch_main_photo->setEnabled(true);
    startup_picture_shown = path;
}

void ConnectTab::SB_view_arch_main_photoClick()
{
    const QString path = startup_photo_file();
    // The file is looked for at each click, since it can vanish while the button stays enabled.
    if (!QFileInfo(path).isFile())
        return;
    if (load_image_into_view(path, IEV_arch_main_photo))
        fit_view_capped(IEV_arch_main_photo);
    startup_picture_shown = path;
    SB_del_arch_main_photo->setEnabled(true);
}

void ConnectTab::SB_del_arch_main_photoClick()
{
    const QString path = startup_photo_file();
    if (!QFileInfo(path).isFile())
        return;
    if (!ask_yes_no(t_udalit_fajl_osnovnogo_foto_alboma + QStringLiteral("\n\n") + name_part_of(path)))
        return;
    remove_file(path);
    SB_view_arch_main_photo->setEnabled(false);
    SB_del_arch_main_photo->setEnabled(false);
    startup_picture_shown.clear();
    clear_image_view(IEV_arch_main_photo);
}
