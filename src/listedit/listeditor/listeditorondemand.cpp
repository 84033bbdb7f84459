/*
 * Records the editor window made at start as window 27 on first request, instead of constructing
 * another.
 */
#include "listedit/listeditor/listeditorondemand.h"

#include "listedit/listeditor/listeditorform.h"

int ListEditorOnDemand::ensure_form()
{
    TFormListEditor_v3 *form = made_at_start;
    return ensure_form_instance<TFormListEditor_v3>(list_editor_window_number, made, global, false,
                                                    [form](QWidget *) { return form; });
}
