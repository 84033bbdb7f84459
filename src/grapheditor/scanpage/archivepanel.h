#pragma once

#include <QWidget>

#include <vector>

#include "model/inexactdate.h"

class GraphicEditorHost;
class ImageView;
class LBIEMV;
class QToolButton;
struct GraphicEditorState;

// Page 0's archive panel (PanelArchive), shown in place of the scan view: the archive's pictures
// offered for the working set in the list "A" (ge_archive_list, made on its first showing), found
// by date or as all photos, and added to the set by its add button.
class ArchivePanel : public QWidget
{
    Q_OBJECT

public:
    ArchivePanel(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view, QWidget *parent);
    ~ArchivePanel() override;

    void apply_texts();
    // The list "A", or none before the panel was first shown.
    LBIEMV *ge_archive_list() const { return archive_list; }
    // Makes the list on the panel's first showing.
    void make_archive_list();
    // The search buttons show while the Album has photos.
    void show_search_buttons(bool show);
    void set_buttons_height(int height);
    void clear_list();
    // The list's entry of a file becomes current.
    void find_path(const QString &path);
    // The add button is enabled while an entry is chosen: it joins the set.
    void add_offered_entry();
    void drop_choice();

    void SB_by_dateClick();
    void SB_all_photosClick();
    void SB_add_from_archiveClick();

private:
    GraphicEditorState &state;
    GraphicEditorHost &host;
    ImageView &view;
    LBIEMV *archive_list = nullptr;
    VIC2_DATE condition_date;

    QWidget *PanelArchiveFiles = nullptr;
    QToolButton *SB_by_date = nullptr;
    QToolButton *SB_all_photos = nullptr;
    QToolButton *SB_by_find = nullptr;
    QToolButton *SB_add_from_archive = nullptr;
    QWidget *PanelIEMV_Find = nullptr;

    void show_by_date_caption();
    void show_archive_rows(const std::vector<int> &rows);
};
