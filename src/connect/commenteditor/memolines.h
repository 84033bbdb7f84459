#pragma once

class QPlainTextEdit;
struct VIC2_COMMENT;

// Lines of text between a comment and a memo. Towards the memo: its lines replaced (or appended
// to) without its change signal, the modified mark cleared and the caret at the start. Towards
// the comment: its lines replaced (or appended to) by the memo's, the line count refreshed and
// returned.
int copy_lines_memo_vector(VIC2_COMMENT &lines, QPlainTextEdit *memo, bool to_memo, bool replace);
void lines_to_memo(const VIC2_COMMENT &lines, QPlainTextEdit *memo);
int memo_to_lines(VIC2_COMMENT &lines, const QPlainTextEdit *memo);
