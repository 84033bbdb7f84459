#pragma once

#include <memory>

#include "services/ondemandforms.h"
#include "shell/windows/shellwindows.h"

class MediaWindow;
class SlideShow;
class StartArchive;
class TFormFind_3;
class TFormMain_v3;
class TFormSmallInfo4;
class TFormSmallView;
class TFormVP_24;
class TFormZD4;

// The viewers of the main window's part as the program holds them: the quick viewer, the small
// information window, the memorable dates, the photo and video viewer, the search window (made on
// first use, window 26) and the slide show; it answers the main window's part of the windows.
// Made once by the composition root after the main window and the media window.
class ShellModule final : public ShellWindows
{
public:
    ShellModule(TFormMain_v3 &main_window, MediaWindow &media, StartArchive &start_archive);
    ~ShellModule() override;
    ShellModule(const ShellModule &) = delete;
    ShellModule &operator=(const ShellModule &) = delete;

    // ---- The windows of the main window's part
    void show_main_home_view() override;
    void go_to_row(int list, int row) override;
    void show_list(int list) override;
    void show_small_view(int photo_row) override;
    void show_small_view_row(int list, int row) override;
    void show_small_view_file(const QString &path, int kind) override;
    void show_small_view_set(const LIST_BOX &rows, int start, int page) override;
    void show_small_view_bitmap(const ImageView *view) override;
    void hide_small_view_buttons() override;
    void close_small_view() override;
    void show_small_info(int list, int row) override;
    void find_open(int owner, int scope, int mode, int list, LIST_BOX &set, SearchResultReceiver *receiver,
                   const QString &text, const QString &caption) override;
    bool show_memorable_dates(int mode, const QString &caption) override;
    void view_all_files(const LIST_BOX &set, const QString &caption) override;
    void view_row_files(int list, int row, const QString &caption) override;
    void view_set_at_row(const LIST_BOX &set, int list, int row, const QString &title,
                         GoToReferenceReceiver *go_to) override;
    void start_slide_show_for_row(int list, int row, int mode, const QString &caption) override;
    void show_program_help() override;
    int play_media_file(const QString &path) override;
    int open_web_address(const QString &address) override;

    // Makes the search window on its first use and connects it; 1 when it exists.
    int make_find_window();

    std::unique_ptr<TFormSmallView> small_view; // the quick viewer
    std::unique_ptr<TFormSmallInfo4> small_info;
    std::unique_ptr<TFormZD4> memorable_dates;
    std::unique_ptr<TFormVP_24> viewer; // the photo and video viewer
    std::unique_ptr<TFormFind_3> find; // the search window, made on first use (window 26)
    std::unique_ptr<SlideShow> slide_show; // its window is made on first use

private:
    // The search window as the creation of windows on first use makes it.
    class FindOnDemand final : public OnDemandForm
    {
    public:
        explicit FindOnDemand(ShellModule &module)
            : module(module)
        {
        }
        int ensure_form() override { return module.make_find_window(); }

    private:
        ShellModule &module;
    };

    TFormMain_v3 &main_window;
    FindOnDemand find_form{*this};
};
