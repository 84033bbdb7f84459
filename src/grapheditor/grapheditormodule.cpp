/*
 * Forwards calls for the graphic editor's windows to the forms that carry them out. The main
 * editor form is created in the constructor, while the auto-correction and rotate forms are
 * created through routines registered under their window numbers. A call that needs one of those
 * two first runs its ensure method, then uses the form that the on-demand member holds. The
 * destructor takes back what was registered before the members are destroyed.
 */
#include "grapheditor/grapheditormodule.h"

#include "grapheditor/autocorrection/geautoform.h"
#include "grapheditor/rotate/rotateform.h"
#include "grapheditor/window/geform.h"

GraphicEditorModule::GraphicEditorModule(DriveWatch &drives)
    : editor(std::make_unique<TFormGE>(drives))
{
    // The module registers the addresses of its own members, so these registrations must not
    // outlive it; the destructor removes both.
    register_ensure_routine(auto_correction_window_number, &auto_correction);
    register_ensure_routine(rotate_window_number, &rotate);
}

GraphicEditorModule::~GraphicEditorModule()
{
    // The destructor body runs before the members are destroyed, so the editor pointer handed to
    // the heartbeat here still points to a living window.
    heartbeat().remove_drive_polling_window(editor.get());
    unregister_ensure_routine(rotate_window_number, &rotate);
    unregister_ensure_routine(auto_correction_window_number, &auto_correction);
}

void GraphicEditorModule::ge_open(int open_kind, int list, int row, int type, const QString &)
{
    editor->ge_open_set(open_kind, list, row, type, nullptr);
}

void GraphicEditorModule::ge_open_set(int open_kind, int list, int row, int type, LBIEMV *source,
                                      const QString &)
{
    editor->ge_open_set(open_kind, list, row, type, source);
}

void GraphicEditorModule::ge_edit_list_items(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close,
                                             const QString &)
{
    // The same opening as ge_open_list_copy, with the offset fixed at 0.
    editor->ge_open_list_copy(open_kind, source, on_close, 0);
}

void GraphicEditorModule::ge_open_list_copy(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close,
                                            int offset, const QString &)
{
    editor->ge_open_list_copy(open_kind, source, on_close, offset);
}

void GraphicEditorModule::ge_bring_to_front()
{
    editor->ge_bring_to_front();
}

DrivePollingWindow *GraphicEditorModule::drive_polling_window()
{
    return editor.get();
}

int GraphicEditorModule::ensure_auto_correction_form()
{
    return create_form_on_demand(auto_correction_window_number);
}

bool GraphicEditorModule::run_auto_correction(int type, ImageView *view, const QString &)
{
    // The view is tested first, so a call without a picture creates no window. The form is asked
    // for only after the ensure step, which may be what creates it.
    if (!view || !ensure_auto_correction_form() || !auto_correction.form())
        return false;
    return auto_correction.form()->run_auto_correction(type, view);
}

int GraphicEditorModule::ensure_rotate_form()
{
    return create_form_on_demand(rotate_window_number);
}

bool GraphicEditorModule::rotate_row_image(int photo_row, QString &written_path, const QString &)
{
    if (!ensure_rotate_form() || !rotate.form())
        return false;
    return rotate.form()->rotate_row_image(photo_row, written_path);
}

bool GraphicEditorModule::rotate_file(const QString &path, QString &written_path, const QString &)
{
    if (!ensure_rotate_form() || !rotate.form())
        return false;
    return rotate.form()->rotate_file(path, written_path);
}

bool GraphicEditorModule::rotate_file_set(const QStringList &paths, const std::vector<int> &rows, const QString &)
{
    // An empty list returns false before the rotate window would be created.
    if (paths.isEmpty() || !ensure_rotate_form() || !rotate.form())
        return false;
    return rotate.form()->rotate_file_set(paths, rows);
}
