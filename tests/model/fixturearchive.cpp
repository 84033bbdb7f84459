#include "fixturearchive.h"

namespace fixture {

AlbumOptions model_album(int photo_count, int person_count)
{
    AlbumOptions options;
    options.parent = QStringLiteral("Class");
    options.archive = true;
    options.photos = photo_count;
    options.persons = person_count;
    return options;
}

} // namespace fixture
