#include "fixturearchive.h"

#include "model/messagebox.h"

namespace fixture {

namespace {
QStringList recorded_texts;

bool record_message(int, int, int, const QString &, const QString &, const QString &, const QString &text,
                    const QString &, int *)
{
    recorded_texts.append(text);
    return true;
}
} // namespace

AlbumOptions model_album(int photo_count, int person_count)
{
    AlbumOptions options;
    options.parent = QStringLiteral("Class");
    options.archive = true;
    options.photos = photo_count;
    options.persons = person_count;
    return options;
}

MessageRecorder::MessageRecorder()
{
    recorded_texts.clear();
    install_message_box_backend(&record_message);
}

MessageRecorder::~MessageRecorder()
{
    install_message_box_backend(nullptr);
}

QStringList MessageRecorder::texts() const
{
    return recorded_texts;
}

int MessageRecorder::internal_errors(int number) const
{
    return int(
        recorded_texts.count(QStringLiteral("Внутренняя ошибка программы No ") + QString::number(number)));
}

void MessageRecorder::clear()
{
    recorded_texts.clear();
}

} // namespace fixture
