#pragma once

#include <QWidget>

#include "listedit/listeditor/listeditorhost.h"
#include "listedit/listeditor/listeditorstate.h"
#include "model/listbox.h"

#include <vector>

class LBIEMV;
class QCheckBox;
class QLabel;
class QMenu;
class QAction;
class QToolButton;

// The list editor's page "Фото" (TS_photo): the photos the edited row references, in their
// stored order, deleted, moved as a block, and added from a second view of photos gathered
// from the whole Album, the search window or the rows of another list. Every reference set or
// cleared here is mutual, and the row keeps a valid main photo.
class ListEditorPhotoPage : public QWidget
{
    Q_OBJECT
public:
    ListEditorPhotoPage(ListEditorState &state, ListEditorHost &host, QWidget *parent = nullptr);

    void set_captions();
    // The controls whose hints follow the program-wide hint setting.
    QList<QWidget *> hinted_controls() const;
    // The page is shown: the row's photo references are listed.
    void fill_photo_page();
    void update_photo_buttons();
    // where: 0 first, -1 one up, 1 one down, 100 last.
    void move_photo_references(int where);
    // The search window's answers: one photo to reference, or photos for adding.
    void take_photo_search_result(int origin, int all_found, int list, int row, const LIST_BOX &found);

    // Handlers
    void SB_p_delClick();
    void SB_p_addClick();
    void SB_p_All_photosClick();
    void SB_p_clearClick();
    void SB_p_findClick();
    void SB_p_find_to_addClick();
    void SB_p_line_picClick();
    void pick_photos_of_list(int item); // item 1 to 8 of PopupMenuLinePic

    // The lists of the items NPL_1 .. NPL_8.
    static constexpr int line_pic_lists[8] = {7, 8, 9, 10, 11, 12, 15, 16};

    // ---- Controls
    QLabel *Label5;
    QWidget *PanelListOfPhoto;
    QWidget *PanelPhotoToAdd;
    QLabel *LabelToAdd; // "Список фото для добавления:"
    QToolButton *SB_p_del;
    QToolButton *SB_p_find;
    QLabel *LabelMove;
    QToolButton *SB_p_first;
    QToolButton *SB_p_prev;
    QToolButton *SB_p_next;
    QToolButton *SB_p_last;
    QCheckBox *CheckBoxAskDeleteRef;
    QToolButton *SB_p_add;
    QToolButton *SB_p_find_to_add;
    QToolButton *SB_p_line_pic;
    QToolButton *SB_p_All_photos;
    QToolButton *SB_p_clear;
    QMenu *PopupMenuLinePic;
    QAction *NPL[8]{};

    LBIEMV *photo_refs_view = nullptr; // made at the first showing
    LBIEMV *photos_to_add_view = nullptr;

private:
    ListEditorState &state;
    ListEditorHost &host;

    void ensure_photo_views();
    bool has_row() const;
    void refill_photo_refs(); // from the row's stored order, nothing marked
    void marked_positions(LBIEMV *view, std::vector<int> &positions) const;
    void append_absent(const LIST_BOX &photos);
    void follow_media();
};
