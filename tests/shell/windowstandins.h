#pragma once

#include "shell/windowopener.h"

// A window opener that stands in front of the installed one while it lives: every entry goes on
// to the opener that was installed before, except those a test overrides to record or answer.
class StandInWindows : public WindowOpener
{
public:
    StandInWindows()
        : next(window_opener())
        , previous(installed_window_opener())
    {
        install_window_opener(this);
    }
    ~StandInWindows() override { install_window_opener(previous); }
    StandInWindows(const StandInWindows &) = delete;
    StandInWindows &operator=(const StandInWindows &) = delete;

    void show_main_home_view() override { next.show_main_home_view(); }
    void go_to_row(int list, int row) override { next.go_to_row(list, row); }
    void show_list(int list) override { next.show_list(list); }
    void show_small_view(int photo_row) override { next.show_small_view(photo_row); }
    void show_small_view_row(int list, int row) override { next.show_small_view_row(list, row); }
    void show_small_view_file(const QString &path, int kind) override
    {
        next.show_small_view_file(path, kind);
    }
    void show_small_view_set(const LIST_BOX &rows, int start, int page) override
    {
        next.show_small_view_set(rows, start, page);
    }
    void show_small_view_bitmap(const ImageView *view) override { next.show_small_view_bitmap(view); }
    void hide_small_view_buttons() override { next.hide_small_view_buttons(); }
    void close_small_view() override { next.close_small_view(); }
    void show_small_info(int list, int row) override { next.show_small_info(list, row); }
    void open_file_service(int list, int row, int mode, int sub_mode, int flag,
                           const QString &caption) override
    {
        next.open_file_service(list, row, mode, sub_mode, flag, caption);
    }
    void open_file_service_at(int list, int row, int page, const QString &caption) override
    {
        next.open_file_service_at(list, row, page, caption);
    }
    void find_open(int owner, int scope, int mode, int flag, LIST_BOX &set, SearchResultReceiver *receiver,
                   const QString &text, const QString &caption) override
    {
        next.find_open(owner, scope, mode, flag, set, receiver, text, caption);
    }
    bool show_memorable_dates(int mode, const QString &caption) override
    {
        return next.show_memorable_dates(mode, caption);
    }
    void view_all_files(const LIST_BOX &set, const QString &caption) override
    {
        next.view_all_files(set, caption);
    }
    void view_row_files(int list, int row, const QString &caption) override
    {
        next.view_row_files(list, row, caption);
    }
    void view_set_at_row(const LIST_BOX &set, int list, int row, const QString &title,
                         GoToReferenceReceiver *go_to) override
    {
        next.view_set_at_row(set, list, row, title, go_to);
    }
    void start_slide_show_for_row(int list, int row, int mode, const QString &caption) override
    {
        next.start_slide_show_for_row(list, row, mode, caption);
    }
    void show_album_of_row(int list, int row, GoToReferenceReceiver *go_to, const QString &caption) override
    {
        next.show_album_of_row(list, row, go_to, caption);
    }
    void show_album(int album, int first_page, int last_page, const QString &caption) override
    {
        next.show_album(album, first_page, last_page, caption);
    }
    bool pick_rows(const QString &title, const LIST_BOX &rows, bool several, int view_kind, bool keep_shown,
                   int start, LIST_BOX &picked) override
    {
        return next.pick_rows(title, rows, several, view_kind, keep_shown, start, picked);
    }
    void clear_picker_view() override { next.clear_picker_view(); }
    bool edit_text_lines(VIC2_COMMENT &lines, const QString &title, int mode) override
    {
        return next.edit_text_lines(lines, title, mode);
    }
    bool edit_ref_and_date(int list, int row, bool main_editor_buttons, const QString &caption) override
    {
        return next.edit_ref_and_date(list, row, main_editor_buttons, caption);
    }
    bool edit_date_only(VIC2_DATE &date, const QString &caption) override
    {
        return next.edit_date_only(date, caption);
    }
    bool edit_date(VIC2_DATE &date, bool with_time, int name_mode, const QString &caption) override
    {
        return next.edit_date(date, with_time, name_mode, caption);
    }
    bool edit_all_dates(int list, int row, const QString &title) override
    {
        return next.edit_all_dates(list, row, title);
    }
    bool edit_text_lines_ex(VIC2_COMMENT &lines, const QString &title, int mode, int edit_permission,
                            int layout) override
    {
        return next.edit_text_lines_ex(lines, title, mode, edit_permission, layout);
    }
    bool edit_text_lines_copy(const VIC2_COMMENT &lines, const QString &title, VIC2_COMMENT &edited) override
    {
        return next.edit_text_lines_copy(lines, title, edited);
    }
    bool edit_row_comment(int list, int row, const QString &caption) override
    {
        return next.edit_row_comment(list, row, caption);
    }
    bool show_ref_and_date_editor(VIC2_ELEMENT &row, LIST_BOX &set, const QString &title, int mode,
                                  const QString &caption) override
    {
        return next.show_ref_and_date_editor(row, set, title, mode, caption);
    }
    void open_album_editor_for_row(int list, int row, const QString &caption) override
    {
        next.open_album_editor_for_row(list, row, caption);
    }
    void ge_open(int open_kind, int list, int row, int type, const QString &caption) override
    {
        next.ge_open(open_kind, list, row, type, caption);
    }
    void ge_open_set(int open_kind, int list, int row, int type, LBIEMV *source, const QString &caption) override
    {
        next.ge_open_set(open_kind, list, row, type, source, caption);
    }
    void ge_edit_list_items(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close,
                            const QString &caption) override
    {
        next.ge_edit_list_items(open_kind, source, on_close, caption);
    }
    void ge_open_list_copy(int open_kind, LBIEMV &source, GraphicEditorCloseReceiver *on_close, int offset,
                           const QString &caption) override
    {
        next.ge_open_list_copy(open_kind, source, on_close, offset, caption);
    }
    void ge_bring_to_front() override { next.ge_bring_to_front(); }
    bool run_auto_correction(int type, ImageView *view, const QString &caption) override
    {
        return next.run_auto_correction(type, view, caption);
    }
    bool rotate_row_image(int photo_row, QString &written_path, const QString &caption) override
    {
        return next.rotate_row_image(photo_row, written_path, caption);
    }
    void show_coding_window_default(const QString &caption) override
    {
        next.show_coding_window_default(caption);
    }
    void open_list_editor_current(const QString &caption) override { next.open_list_editor_current(caption); }
    void open_list_editor(int list, int row, const QString &caption) override
    {
        next.open_list_editor(list, row, caption);
    }
    void open_connection_editor_at(int list, int row, const QString &caption) override
    {
        next.open_connection_editor_at(list, row, caption);
    }
    void restore_history_folder() override { next.restore_history_folder(); }
    void open_add_all(const QStringList &paths, const QString &title, AddAllReceiver *caller,
                      const QString &caption) override
    {
        next.open_add_all(paths, title, caller, caption);
    }
    int make_main_photo_from_video(int list, int row, int frame, const QString &caption) override
    {
        return next.make_main_photo_from_video(list, row, frame, caption);
    }
    bool sort_list_rows(int list, const QString &caption) override
    {
        return next.sort_list_rows(list, caption);
    }
    bool sort_row_references(int list, int row, const QString &caption) override
    {
        return next.sort_row_references(list, row, caption);
    }
    bool crop_main_photo_from(int list, int row, ImageView *view, bool from_clipboard,
                              const QString &caption) override
    {
        return next.crop_main_photo_from(list, row, view, from_clipboard, caption);
    }
    int play_media_file(const QString &path) override { return next.play_media_file(path); }
    int open_web_address(const QString &address) override { return next.open_web_address(address); }

private:
    WindowOpener &next;
    WindowOpener *previous;
};
