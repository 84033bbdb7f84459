#pragma once

#include <QStringList>

namespace fixture {

// How a recorder answers a question (a message with a second button) once the queued answers
// have run out.
enum class Unanswered { yes, no };

// The message window replaced by a recorder while the object lives: it keeps every text shown
// and answers each question from the queued answers, then as unanswered says; any other
// message is answered yes.
class MessageRecorder
{
public:
    explicit MessageRecorder(Unanswered unanswered = Unanswered::yes);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    QStringList texts() const;
    QStringList captions() const; // the OK and Cancel captions of each question, joined by '|'
    int internal_errors(int number) const; // the internal-error messages of that number shown
    void answer(bool yes); // queue the answer to the next question
    void clear(); // forgets the texts, the captions and the queued answers
};

} // namespace fixture
