/*
 * Holds the connection editor, the comment editor and the coding window together and passes the
 * program's requests to them. The connection editor is made in the constructor, while the other
 * two are made on demand, so requests for them first ensure the window and do nothing or return
 * false when it cannot be had. The constructor also wires the windows to one another and to the
 * archive events; the destructor takes back what was registered outside.
 */
#include "connect/connectmodule.h"

#include "connect/addeimage/addeimageform.h"
#include "connect/coding/accesscodechecks.h"
#include "connect/coding/codingwindow.h"
#include "connect/codingtab/codingpage.h"
#include "connect/attach/fileattacher.h"
#include "connect/commenteditor/editcommentform.h"
#include "editing/coded/recodejournal.h"
#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "model/archiveevents.h"
#include "model/currentarchive.h"
#include "shell/windows/shellwindows.h"

ConnectModule::ConnectModule(TFormMain_v3 &main_window, DriveWatch &drives, ReferencePanel &references)
    : editor(std::make_unique<TFormADD_EImage>(drives, references))
{
    // Registration ties the holder to its window number, by which edit_text_lines_ex and its
    // siblings later ask create_form_on_demand for the window.
    register_ensure_routine(comment_editor_window_number, &comment_editor);
    QObject::connect(editor.get(), &TFormADD_EImage::main_window_shown, &main_window,
                     &TFormMain_v3::show_main_window);
    editor->connect_list_requests(shell_windows());

    register_ensure_routine(TFormCPic::window_number, &coding_window);
    // The lambdas below capture this plain pointer, and the editor is also the context of their
    // connections, so Qt drops those connections when it is destroyed.
    TFormADD_EImage *connection_editor = editor.get();
    // The coding window does not exist yet, so its signals are connected when on_made delivers it.
    coding_window.on_made = [connection_editor](TFormCPic *window) {
        // After the coding window the connection editor builds its file views afresh.
        QObject::connect(window, &TFormCPic::closed, connection_editor,
                         [connection_editor] { connection_editor->state.reindex_on_next_open = 1; });
        QObject::connect(window, &TFormCPic::connection_editor_requested, connection_editor,
                         [connection_editor](int list, int row) {
                             connection_editor->open_connection_editor_at(list, row);
                         });
    };
    // "Переход к редактору кодирования": the editor gives way to the coding window.
    QObject::connect(editor->coding_page(), &CodingPage::coding_window_requested, connection_editor,
                     [this, connection_editor](const LIST_BOX &rows) {
                         connection_editor->close();
                         show_coding_window_for_rows(rows);
                     });
    // An Album read with an access code is locked until its code is entered in this run.
    QObject::connect(&archive_events(), &ArchiveEvents::read, connection_editor, [](const VIC2_BASE *archive) {
        // The event may concern another archive; only the current one with a nonzero
        // access_check_a has its code state reset.
        if (archive == &current_archive() && archive->access_check_a != 0)
            reset_access_code_for_read_archive();
    });
    // A removal of the code that an end of the program cut short is finished (or taken back) once
    // the Album may be changed: nothing of it changes before its code is given.
    QObject::connect(&archive_events(), &ArchiveEvents::unlocked, connection_editor,
                     [](const VIC2_BASE *archive) {
                         if (archive == &current_archive())
                             finish_plain_journal();
                     });
}

ConnectModule::~ConnectModule()
{
    // The body runs while the members still live: the heartbeat and the ensure registry let go of
    // these pointers before the objects behind them are destroyed.
    heartbeat().remove_drive_polling_window(editor.get());
    unregister_ensure_routine(TFormCPic::window_number, &coding_window);
    unregister_ensure_routine(comment_editor_window_number, &comment_editor);
}

BatchConnector &ConnectModule::batch_connector()
{
    return editor->attacher();
}

void ConnectModule::share_batch_connector(BatchConnector &service)
{
    editor->attacher().share_with(service);
}

DrivePollingWindow *ConnectModule::drive_polling_window()
{
    return editor.get();
}

void ConnectModule::apply_hint_setting()
{
    editor->ApplyHintSetting();
}

void ConnectModule::open_connection_editor_at(int list, int row, const QString &)
{
    editor->open_connection_editor_at(list, row);
}

void ConnectModule::restore_history_folder()
{
    editor->restore_history_folder();
}

void ConnectModule::on_file_written_by_editor(int list, int row, const QString &path)
{
    editor->on_file_written_by_editor(list, row, path);
}

void ConnectModule::ask_go_to_written_file(const QString &path)
{
    editor->ask_go_to_written_file(path);
}

bool ConnectModule::edit_text_lines(VIC2_COMMENT &lines, const QString &title, int mode)
{
    return edit_text_lines_ex(lines, title, mode, comment_view_unchanged, comment_view_unchanged);
}

bool ConnectModule::edit_text_lines_ex(VIC2_COMMENT &lines, const QString &title, int mode, int edit_permission,
                                       int layout)
{
    // False here means that no window was available, which the caller cannot tell from a cancelled
    // edit.
    if (!create_form_on_demand(comment_editor_window_number) || !comment_editor.form())
        return false;
    return comment_editor.form()->edit_text_lines_ex(lines, title, mode, edit_permission, layout);
}

bool ConnectModule::edit_row_comment(int list, int row, const QString &)
{
    // The caption argument is ignored: the window takes its caption from the row's title.
    if (!create_form_on_demand(comment_editor_window_number) || !comment_editor.form())
        return false;
    return comment_editor.form()->edit_row_comment(list, row, comment_mode_edit);
}

bool ConnectModule::edit_text_lines_copy(const VIC2_COMMENT &lines, const QString &title, VIC2_COMMENT &edited)
{
    if (!create_form_on_demand(comment_editor_window_number) || !comment_editor.form())
        return false;
    TFormEditComment *editor = comment_editor.form();
    if (!editor->edit_text_lines_copy(lines, title))
        return false;
    // Copied out only after an accepted edit; otherwise edited keeps what the caller had in it.
    edited = editor->edited_copy;
    return true;
}

void ConnectModule::close_comment_editor()
{
    // Looks at the form without making one, so nothing happens when the editor was never opened or
    // is hidden.
    if (TFormEditComment *editor = comment_editor.form(); editor && editor->isVisible())
        editor->reject();
}

void ConnectModule::show_coding_window_default(const QString &)
{
    if (coding_window.create_coding_window())
        coding_window.form()->show_coding_window(0);
}

void ConnectModule::show_coding_window_for_rows(const LIST_BOX &rows)
{
    if (coding_window.create_coding_window())
        coding_window.form()->show_coding_window_for_rows(rows);
}
