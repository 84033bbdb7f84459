#pragma once

#include <QWidget>

#include <array>
#include <vector>

#include "listedit/cropdialog/croppedmainphoto.h"

class ImageView;
class LBIEMV;
class ListEditorHost;
class ListEditorVideoFramePage;
class QCheckBox;
class QLabel;
class QMenu;
class QTabWidget;
class QUndoStack;
class QToolButton;
struct ListEditorState;

// The list editor's main-photo page (TabSheetMainPhoto): the edited row's main photo, chosen
// among the photos it references (main_photo_view on PanelSelectMainPhoto), or cut from one of
// them or from a frame of one of its videos, corrected and written as a new picture that becomes
// the row's main photo.
class ListEditorMainPhotoPage : public QWidget
{
    Q_OBJECT
public:
    ListEditorMainPhotoPage(ListEditorState &state, ListEditorHost &host, QWidget *parent = nullptr);

    // Makes main_photo_view inside its panel unless it exists.
    void ensure_main_photo_view();
    void set_captions();
    // The page's hints, and those of its video-frame sheet, follow the program-wide setting.
    void apply_hints(bool on);
    // The working views are emptied (the window is prepared or closes); the page fills them
    // again when it is shown.
    void clear_views();

    // Fills the page for the edited row (each time the page is shown).
    void fill_main_photo_page();
    // Shows the candidate chosen in main_photo_view.
    void show_main_photo_candidate();
    // Loads the chosen candidate (or, with no candidate shown, the video frame) into the crop view.
    void load_crop_source();
    // Writes the crop view's picture as a new main photo of the edited row: true when written and
    // set. ask_name: the save dialog names the file; refill: the page is filled again after.
    bool write_row_main_photo(bool ask_name, bool refill);
    // Frame `frame` (the last one when the video is shorter) of the video row written as its main
    // photo: the video's frame count, 0 when it gave no frames (then nothing is written).
    int make_main_photo_from_video(int list, int row, int frame);
    // Leaving the page: the video frame is no longer the crop source.
    void leave_main_photo_page();

    // ---- What the controls do
    void SB_set_main_photoClick();
    void show_create_tab();
    void SB_CropClick();
    void SB_save_main_photoClick();
    void SB_copy_frameClick();
    void SB_DeselectClick();
    void SB_RotateClick();
    void zoom_by(int step);
    void run_correction(int type);
    // Show mode: the chosen candidate; edit mode: the picture being cut and its save button.
    void set_edit_mode(bool edit);
    // The crop view's mouse tool: 1 zoom by a rectangle, 2 rectangle, 3 ellipse, else none.
    void set_crop_mode(int mode);

    // ---- State
    std::vector<int> main_photo_candidates; // the photo rows of main_photo_view, in its order
    int crop_source_photo = -1;
    bool no_candidate = true; // no candidate shown: the crop source is the video frame
    bool edit_mode = false;
    // The edits of the crop view since its source was loaded; Ctrl+Z undoes the last two.
    QUndoStack *crop_edits = nullptr;

    // ---- Controls
    QTabWidget *PageControlSetMainPhoto = nullptr;
    QWidget *TS_list_of_ref_to_photo = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *LabellNameSMP = nullptr;
    QWidget *PanelSelectMainPhoto = nullptr;
    LBIEMV *main_photo_view = nullptr; // made on first use
    ImageView *IE_main_photo_new_SMP = nullptr;
    QLabel *LabelPhotoName = nullptr;
    QLabel *LabelPhotoDate = nullptr;
    QToolButton *SB_set_main_photo = nullptr;

    QWidget *TabSheetCreateMainPhoto = nullptr;
    QTabWidget *PageControlCreateMainPhoto = nullptr;
    QWidget *TabSheetCrop = nullptr;
    QWidget *PanelEditPicture = nullptr;
    QToolButton *SB_Make_a_rectangular_selection = nullptr;
    QToolButton *SB_Deselect = nullptr;
    QToolButton *SB_Crop = nullptr;
    QToolButton *SB_RedY_select = nullptr;
    QToolButton *SB_Undo = nullptr;
    QToolButton *SB_100p = nullptr;
    QToolButton *SB_Feet = nullptr;
    QToolButton *SB_Select_Rect = nullptr;
    QToolButton *SB_Img_PLUS = nullptr;
    QToolButton *SB_Img_MINUS = nullptr;
    QToolButton *SB_Rotate = nullptr;
    QToolButton *SB_autobalance = nullptr;
    QMenu *PopupMenuGE = nullptr;
    ImageView *ImageEnViewCreateMainPhoto = nullptr;
    QToolButton *SB_save_main_photo = nullptr;
    QCheckBox *CheckBox8 = nullptr;
    ListEditorVideoFramePage *TS_main_photo_from_video = nullptr;

private:
    QList<QWidget *> hinted; // the controls set_captions gives a hint
    void make_list_sheet();
    void make_crop_sheet();
    void show_tab(QTabWidget *pages, QWidget *sheet, bool visible);
    void fill_video_sources();
    bool crop_view_unusable() const;
    void fit_crop_view();
    // The crop view's picture replaced by an edit that can be undone.
    void apply_crop_edit(const QImage &before, const QImage &after);
    MainPhotoSource write_source() const;
    int frame_list = 0; // the video row whose frame the crop view holds
    int frame_row = -1;

    ListEditorState &state;
    ListEditorHost &host;
};
