#include "imageviews/smallphotos/unreadablephotos.h"

#include "model/messagebox.h"
#include "model/pathlisttext.h"
#include "texts/catalogue_texts.h"

namespace {
// The message window's nine lines hold the heading, a blank line, these paths and the line that
// says how many there are.
constexpr int paths_named = 6;
} // namespace

QString unreadable_photos_text(const QStringList &paths)
{
    if (paths.size() == 1)
        return t_problemy_chteniya_fajla_2 + paths.first();
    return t_problemy_chteniya_fajlov + QString::number(paths.size()) + QStringLiteral("\n\n")
        + path_list_text(paths, paths_named);
}

void tell_unreadable_photos(const QStringList &paths)
{
    if (!paths.isEmpty())
        show_message(unreadable_photos_text(paths));
}
