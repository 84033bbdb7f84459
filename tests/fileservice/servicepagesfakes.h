#pragma once

#include <QImage>
#include <QStringList>

#include "editing/connecting/batchconnector.h"
#include "fileservice/servicepages/servicepagesstate.h"
#include "imageviews/imageview.h"
#include "model/listbox.h"
#include "windowshots.h"

// The file service window as the service pages see it: every call recorded; the crop dialog
// answers from a picture the test gives (a new photo row with it as the row's main photo).
class FakeServicePagesHost : public ServicePagesHost
{
public:
    QStringList calls;
    ImageView lists_view;
    bool crop_answer = true;
    bool date_answer = true;
    int cut_photo_rows = 0;

    void set_file_service_mode(int mode) override;
    void show_service_page(ServicePage page) override;
    void show_list_and_row(int list, int row) override;
    void show_current_row() override;
    void show_picture_panel(int flag) override;
    void show_startup_photo_view() override;
    ImageView *lists_page_view() override { return &lists_view; }
    void set_title_main_photo() override;
    void show_row_file(int list, int row) override;
    void find_missing_small_photos() override;
    void find_missing_files() override;
    bool edit_date(VIC2_DATE &date, bool with_time, int name_mode) override;
    bool edit_all_dates(int list, int row) override;
    bool crop_main_photo(int list, int row, ImageView *view, bool from_clipboard) override;
    void edit_list_items(LBIEMV &widget) override;
};

// The connection editor as the batch dialog sees it: a file becomes a photo row titled with its
// name; paths in refused are not attached.
class FakeBatchConnector : public BatchConnector
{
public:
    QStringList attached;
    QStringList refused;
    int attached_while_marked = 0; // files attached while the batch attach was marked running
    bool small_photos = true;
    int current_file_clears = 0;
    LIST_BOX rows_to_choose;
    bool choose_answer = false;

    bool attach_source_file_for(const QString &path, const QString &text, int &list, int &row) override;
    bool attach_small_photos() const override { return small_photos; }
    void set_attach_small_photos(bool on) override { small_photos = on; }
    void clear_current_file() override { ++current_file_clears; }
    bool choose_rows(const QString &title, LIST_BOX &chosen) override;
};

class RecordingReceiver : public AddAllReceiver
{
public:
    struct Call
    {
        int file_count = 0;
        int folder_created = 0;
        int copied_count = 0;
        QString first_copied_path;
    };
    QList<Call> calls;
    void add_all_finished(int file_count, int folder_created, int copied_count, const QString &first) override
    {
        calls.append({file_count, folder_created, copied_count, first});
    }
};
