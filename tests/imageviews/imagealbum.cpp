#include "imagealbum.h"

#include "model/messagebox.h"
#include "testpictures.h"

namespace fixture {

namespace {
QStringList recorded_texts;
QList<bool> queued_answers;

bool record_message(int, int cancel_code, int, const QString &, const QString &, const QString &,
                    const QString &text, const QString &, int *)
{
    recorded_texts.append(text);
    const bool question = cancel_code >= 1 && cancel_code <= 3; // a second button is shown
    if (!question)
        return true;
    return queued_answers.isEmpty() ? false : queued_answers.takeFirst();
}

// The placeholder pictures the person list and the photo list fall back on.
class ImagePictures : public DrawnPictures
{
public:
    bool write_standard_pictures(const QString &folder) const override
    {
        return write_qt_jpeg(solid_picture(60, 80, QColor(90, 90, 200)), folder + "000_PPL_B.sph")
            && write_qt_jpeg(solid_picture(80, 60, QColor(200, 90, 90)), folder + "000_PIC.sph");
    }
};

const ImagePictures image_pictures;
} // namespace

AlbumOptions image_album()
{
    AlbumOptions options;
    options.archive = true;
    options.pictures = &image_pictures;
    options.access_code = image_album_code();
    options.show_secret_files = 1;
    options.writes_small_photos = true;
    return options;
}

QString image_album_code()
{
    return QStringLiteral("Класс-1987");
}

MessageScript::MessageScript()
{
    clear();
    install_message_box_backend(&record_message);
}

MessageScript::~MessageScript()
{
    install_message_box_backend(nullptr);
    clear();
}

QStringList MessageScript::texts() const
{
    return recorded_texts;
}

void MessageScript::answer(bool yes)
{
    queued_answers.append(yes);
}

void MessageScript::clear()
{
    recorded_texts.clear();
    queued_answers.clear();
}

} // namespace fixture
