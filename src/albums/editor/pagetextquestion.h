#pragma once

#include <QList>
#include <QString>

// The question before a text of an album page is deleted: the text's first lines, as many as
// the message window holds beside the question, and dots when the text has more.
QString page_text_delete_question(const QList<QString> &lines);
