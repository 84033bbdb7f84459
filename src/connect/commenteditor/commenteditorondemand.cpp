/*
 * Creates the comment editor window through the shared on-demand helper when it is asked for, and
 * deletes it with this owner.
 */
#include "connect/commenteditor/commenteditorondemand.h"

#include "connect/commenteditor/editcommentform.h"

CommentEditorOnDemand::~CommentEditorOnDemand()
{
    delete made;
}

int CommentEditorOnDemand::ensure_form()
{
    return ensure_form_instance<TFormEditComment>(comment_editor_window_number, made, global, true,
                                                  [](QWidget *) { return new TFormEditComment; });
}
