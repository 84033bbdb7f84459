#include "fixturemessages.h"

#include <QList>

#include "model/messagebox.h"

namespace fixture {

namespace {

QStringList recorded_texts;
QStringList recorded_captions;
QList<bool> queued_answers;
bool unanswered_answer = true;

bool record_message(int, int cancel_code, int, const QString &, const QString &ok_text,
                    const QString &cancel_text, const QString &text, const QString &, int *)
{
    recorded_texts.append(text);
    const bool question = cancel_code >= 1 && cancel_code <= 3; // a second button is shown
    if (!question)
        return true;
    recorded_captions.append(ok_text + QLatin1Char('|') + cancel_text);
    return queued_answers.isEmpty() ? unanswered_answer : queued_answers.takeFirst();
}

} // namespace

MessageRecorder::MessageRecorder(Unanswered unanswered)
{
    clear();
    unanswered_answer = unanswered == Unanswered::yes;
    install_message_box_backend(&record_message);
}

MessageRecorder::~MessageRecorder()
{
    install_message_box_backend(nullptr);
    clear();
}

QStringList MessageRecorder::texts() const
{
    return recorded_texts;
}

QStringList MessageRecorder::captions() const
{
    return recorded_captions;
}

int MessageRecorder::internal_errors(int number) const
{
    return int(
        recorded_texts.count(QStringLiteral("Внутренняя ошибка программы No ") + QString::number(number)));
}

void MessageRecorder::answer(bool yes)
{
    queued_answers.append(yes);
}

void MessageRecorder::clear()
{
    recorded_texts.clear();
    recorded_captions.clear();
    queued_answers.clear();
}

} // namespace fixture
