#pragma once

#include "services/ondemandforms.h"

class TFormEditComment;

// The comment editor as the creation of windows on first use makes it (window 6), kept until the
// part that owns it goes.
class CommentEditorOnDemand : public OnDemandForm
{
public:
    CommentEditorOnDemand() = default;
    ~CommentEditorOnDemand() override;
    CommentEditorOnDemand(const CommentEditorOnDemand &) = delete;
    CommentEditorOnDemand &operator=(const CommentEditorOnDemand &) = delete;

    int ensure_form() override;
    int create_comment_editor() { return ensure_form(); }
    TFormEditComment *form() const { return made; }

private:
    TFormEditComment *made = nullptr;
    TFormEditComment *global = nullptr;
};
