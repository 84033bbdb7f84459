#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "fixturealbum.h"

namespace fixture {

// The image tests' Album, made the current archive: real pictures (add_photo), the placeholder
// pictures of the person list and the photo list in ___Lib/_STD_/, the run's access key set from
// image_album_code() and the Album's salt, secret files shown, small-photo writing afresh.
AlbumOptions image_album();
QString image_album_code();

// The message window replaced by a recorder: it keeps every text shown and answers questions
// from a list of answers (no, once they run out).
class MessageScript
{
public:
    MessageScript();
    ~MessageScript();
    QStringList texts() const;
    void answer(bool yes); // queue the answer to the next question
    void clear();
};

} // namespace fixture
