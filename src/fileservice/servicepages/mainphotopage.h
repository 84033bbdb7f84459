#pragma once

#include <QWidget>

#include "model/listbox.h"

class ImageView;
class LBIEMV;
class QCheckBox;
class QLabel;
class QPushButton;
struct ServicePagesState;
class ServicePagesHost;

// The service page "Основное фото для видео и пр.": every connected video, sound, document and
// text with its main photo, which can be chosen among the archive's photos, cut from the current
// one or from the clipboard, or edited; "Только для иллюстрации" marks that photo. No frames of
// videos are taken here.
class MainPhotoPage : public QWidget
{
    Q_OBJECT

public:
    MainPhotoPage(ServicePagesState &state, ServicePagesHost &host, QWidget *parent = nullptr);

    QWidget *Panel4 = nullptr;
    QLabel *heading = nullptr;
    QWidget *Panel_LBIEMV_main_photo = nullptr;
    LBIEMV *page_list = nullptr; // made on the first show, key letter "D"
    ImageView *IEV_mph = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *SpeedButton4 = nullptr;
    QPushButton *SB_crop_mph = nullptr;
    QPushButton *SB_crop_from_buffer = nullptr;
    QPushButton *SB_from_video = nullptr;
    QPushButton *SB_edit_main_photo = nullptr;

    LIST_BOX page_set; // every row of lists 2 to 5
    LIST_BOX all_photos;
    int page_list_number = 0; // the page row: (list, row) of the current entry
    int page_row = -1;

    void show_main_photo_page();
    void update_main_photo_buttons();
    void Panel_LBIEMV_main_photoClick();
    void CheckBox1Click();
    bool SpeedButton4Click();
    bool SB_crop_mphClick();
    bool SB_crop_from_bufferClick();
    void SB_edit_main_photoClick();
    void IEV_mphDblClick();

private:
    bool has_entry();
    // The photo row the crop added to list 1 (when it grew past before) marked as cut for
    // illustration only.
    static void mark_cut_photo(int photo_rows_before);

    ServicePagesState &state;
    ServicePagesHost &host;
};

// The main photo's small photo of a row: nothing without a main photo (0); with only_when_missing,
// nothing when its file exists (0); otherwise written from the photo's file, the write's result.
int ensure_main_photo_small_photo(int list, int row, bool only_when_missing);

// The lists page's "Вырезать \"Основное фото\"" for its current row: true when a main photo was
// cut. For the title row the start-up photo is written anew.
bool SBL_cut_main_photoClick(ServicePagesState &state, ServicePagesHost &host);
