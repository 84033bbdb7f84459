#pragma once

#include <QString>

#include "connect/commenteditor/commenteditorondemand.h"

struct VIC2_COMMENT;

// The file connection editor's part as the program holds it: its windows, made on first use, and
// its share of the window opener. Made once by the composition root.
class ConnectModule
{
public:
    ConnectModule();
    ~ConnectModule();
    ConnectModule(const ConnectModule &) = delete;
    ConnectModule &operator=(const ConnectModule &) = delete;

    // ---- The connection editor part's share of the window opener: the comment editor
    bool edit_text_lines_ex(VIC2_COMMENT &lines, const QString &caption, int mode, int edit_permission, int layout);
    bool edit_row_comment(int list, int row);
    bool edit_text_lines_copy(const VIC2_COMMENT &lines, const QString &caption, VIC2_COMMENT &edited);
    void close_comment_editor();

    CommentEditorOnDemand comment_editor; // window 6
};
