/*
 * Gives the row being edited its main photo, either picked from the photos the row refers to or
 * cut from such a photo or from a video frame. fill_main_photo_page collects the candidates and
 * video sources, show_main_photo_candidate previews the selected one, and load_crop_source or
 * SB_copy_frameClick puts a picture into the crop view. Edits there go through the undo stack
 * crop_edits until write_row_main_photo writes the file and adds its photo row to the candidates.
 * main_photo_candidates runs parallel to the entries of main_photo_view, so both must be changed
 * together. no_candidate tells whether the crop view works from a video frame or from a photo.
 */
#include "listedit/listeditor/mainphotopage.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "imageviews/imageops/crops.h"
#include "imageviews/imageops/resample.h"
#include "imageviews/imageops/turns.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewcopies.h"
#include "imageviews/viewfit.h"
#include "imageviews/viewsetup.h"
#include "listedit/cropdialog/croptoolpictures.h"
#include "listedit/listeditor/activatepage.h"
#include "listedit/listeditor/editorwidgets.h"
#include "listedit/listeditor/listeditorhost.h"
#include "listedit/listeditor/listeditorstate.h"
#include "listedit/listeditor/videoframepage.h"
#include "listedit/mainphoto/cropviewedit.h"
#include "listedit/mainphoto/mainphotofile.h"
#include "listedit/mainphoto/mainphototexts.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "services/controlnames.h"
#include "model/secretview.h"
#include "model/waitwindow.h"
#include "services/namedwidgets.h"
#include "services/programstyle.h"
#include "services/toolbuttons.h"
#include "shell/windows/grapheditorwindows.h"
#include "storage/rowmedia.h"
#include "storage/windowrequests.h"
#include "texts/catalogue_texts.h"

namespace {

// What lies outside an oval cut: white, as around an oval print.
const QColor main_photo_oval_outside = Qt::white;
// Added to or taken from a zoom on which 100 is 1:1, so one press goes from 100 to 125 or to 75.
constexpr int main_photo_zoom_step = 25;

} // namespace

// The order matters: the sheet makers use crop_edits and PageControlSetMainPhoto, and the last two
// calls touch controls of both sheets.
ListEditorMainPhotoPage::ListEditorMainPhotoPage(ListEditorState &editor_state, ListEditorHost &editor_host,
                                                 QWidget *parent)
    : QWidget(parent)
    , state(editor_state)
    , host(editor_host)
{
    setObjectName(QStringLiteral("TabSheetMainPhoto"));
    crop_edits = new QUndoStack(this);
    crop_edits->setUndoLimit(crop_view_undo_limit);
    PageControlSetMainPhoto = new QTabWidget(this);
    PageControlSetMainPhoto->setObjectName(QStringLiteral("PageControlSetMainPhoto"));
    (new QVBoxLayout(this))->addWidget(PageControlSetMainPhoto);
    make_list_sheet();
    make_crop_sheet();
    // Connected only after both sheets exist: adding the first tab already emits currentChanged,
    // and set_edit_mode would then reach for the save button before make_crop_sheet has made it.
    connect(PageControlSetMainPhoto, &QTabWidget::currentChanged, this, [this] {
        if (PageControlSetMainPhoto->currentWidget() == TS_list_of_ref_to_photo)
            set_edit_mode(false);
        else if (PageControlSetMainPhoto->currentWidget() == TabSheetCreateMainPhoto)
            show_create_tab();
    });
    set_captions();
    set_edit_mode(false);
}

// Builds the candidate list's sheet with the preview beside it. PanelSelectMainPhoto stays empty
// and without a layout here; ensure_main_photo_view gives it both on first use.
void ListEditorMainPhotoPage::make_list_sheet()
{
    TS_list_of_ref_to_photo = make_holder(nullptr, QStringLiteral("TS_list_of_ref_to_photo"));
    Label15 = make_label(TS_list_of_ref_to_photo, QStringLiteral("Label15"));
    LabellNameSMP = make_label(TS_list_of_ref_to_photo, QStringLiteral("LabellNameSMP"));
    QFont title_font = LabellNameSMP->font();
    title_font.setBold(true);
    LabellNameSMP->setFont(title_font);
    auto *splitter = new QSplitter(Qt::Horizontal, TS_list_of_ref_to_photo);
    PanelSelectMainPhoto = make_holder(splitter, QStringLiteral("PanelSelectMainPhoto"));
    auto *preview = make_holder(splitter, QStringLiteral("PanelMainPhotoPreview"));
    IE_main_photo_new_SMP = new ImageView(preview);
    IE_main_photo_new_SMP->setObjectName(QStringLiteral("IE_main_photo_new_SMP"));
    setup_image_view(IE_main_photo_new_SMP);
    LabelPhotoName = make_label(preview, QStringLiteral("LabelPhotoName"));
    LabelPhotoDate = make_label(preview, QStringLiteral("LabelPhotoDate"));
    SB_set_main_photo = make_tool_button(preview, QStringLiteral("SB_set_main_photo"), QString(), text_button_look);
    auto *preview_column = new QVBoxLayout(preview);
    preview_column->addWidget(IE_main_photo_new_SMP, 1);
    preview_column->addWidget(LabelPhotoName);
    preview_column->addWidget(LabelPhotoDate);
    preview_column->addWidget(SB_set_main_photo);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    // Equal sizes act as weights, so the two halves start equally wide; the equal stretch factors
    // keep the proportion when the window is resized.
    splitter->setSizes({1, 1});
    auto *column = new QVBoxLayout(TS_list_of_ref_to_photo);
    auto *title_row = new QHBoxLayout;
    title_row->addWidget(Label15);
    title_row->addWidget(LabellNameSMP, 1);
    column->addLayout(title_row);
    column->addWidget(splitter, 1);
    PageControlSetMainPhoto->addTab(TS_list_of_ref_to_photo, QString());
    connect(SB_set_main_photo, &QToolButton::clicked, this, &ListEditorMainPhotoPage::SB_set_main_photoClick);
}

// Builds the second sheet, which has sub-tabs of its own. The crop sheet is added before the video
// sheet, and set_captions relies on these positions, 0 and 1, when it names the tabs.
void ListEditorMainPhotoPage::make_crop_sheet()
{
    TabSheetCreateMainPhoto = make_holder(nullptr, QStringLiteral("TabSheetCreateMainPhoto"));
    PageControlCreateMainPhoto = new QTabWidget(TabSheetCreateMainPhoto);
    PageControlCreateMainPhoto->setObjectName(QStringLiteral("PageControlCreateMainPhoto"));
    (new QVBoxLayout(TabSheetCreateMainPhoto))->addWidget(PageControlCreateMainPhoto);

    TabSheetCrop = make_holder(nullptr, QStringLiteral("TabSheetCrop"));
    PanelEditPicture = make_holder(TabSheetCrop, QStringLiteral("PanelEditPicture"));
    auto *tools = new QHBoxLayout(PanelEditPicture);
    tools->setContentsMargins(0, 0, 0, 0);
    // Holds the addresses of the button members, so the loop below fills the members themselves.
    // The order of the table is the order of the buttons in the tool row.
    const std::pair<QToolButton **, const char *> made[] = {
        {&SB_Make_a_rectangular_selection, "SB_Make_a_rectangular_selection"},
        {&SB_RedY_select, "SB_RedY_select"},
        {&SB_Deselect, "SB_Deselect"},
        {&SB_Crop, "SB_Crop"},
        {&SB_Undo, "SB_Undo"},
        {&SB_100p, "SB_100p"},
        {&SB_Feet, "SB_Feet"},
        {&SB_Select_Rect, "SB_Select_Rect"},
        {&SB_Img_PLUS, "SB_Img_PLUS"},
        {&SB_Img_MINUS, "SB_Img_MINUS"},
        {&SB_Rotate, "SB_Rotate"},
        {&SB_autobalance, "SB_autobalance"},
    };
    for (const auto &[button, name] : made) {
        *button = make_tool_button(PanelEditPicture, QString::fromLatin1(name), QString(), text_button_look);
        tools->addWidget(*button);
    }
    // No exclusive button group joins these three; set_crop_mode sets all their checks so that
    // they follow the view's selection mode.
    for (QToolButton *mode : {SB_Make_a_rectangular_selection, SB_RedY_select, SB_Select_Rect})
        mode->setCheckable(true);
    // Pictures, not captions: the tools' names are their hints.
    const std::pair<QToolButton *, CropTool> drawn[] = {
        {SB_Make_a_rectangular_selection, CropTool::rectangle},
        {SB_RedY_select, CropTool::ellipse},
        {SB_Deselect, CropTool::deselect},
        {SB_Crop, CropTool::crop},
        {SB_Undo, CropTool::reload},
        {SB_100p, CropTool::zoom_100},
        {SB_Feet, CropTool::fit},
    };
    for (const auto &[button, tool] : drawn)
        button->setIcon(crop_tool_picture(tool));
    SB_Select_Rect->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SB_Rotate->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    SB_autobalance->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    // SB_Img_PLUS and SB_Img_MINUS are left out because they have no icon: set_captions gives them
    // "+" and "-" as text, which an icon-only style would hide.
    for (QToolButton *button : {SB_Make_a_rectangular_selection, SB_RedY_select, SB_Deselect, SB_Crop, SB_Undo,
                                SB_100p, SB_Feet, SB_Select_Rect, SB_Rotate, SB_autobalance}) {
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(28, 28));
    }
    tools->addStretch(1);
    ImageEnViewCreateMainPhoto = new ImageView(TabSheetCrop);
    ImageEnViewCreateMainPhoto->setObjectName(QStringLiteral("ImageEnViewCreateMainPhoto"));
    setup_image_view_interaction(ImageEnViewCreateMainPhoto);
    SB_save_main_photo = make_tool_button(TabSheetCrop, QStringLiteral("SB_save_main_photo"), QString(),
                                          text_button_look);
    CheckBox8 = new QCheckBox(TabSheetCrop);
    CheckBox8->setObjectName(QStringLiteral("CheckBox8"));
    auto *column = new QVBoxLayout(TabSheetCrop);
    column->addWidget(PanelEditPicture);
    column->addWidget(ImageEnViewCreateMainPhoto, 1);
    auto *save_row = new QHBoxLayout;
    save_row->addWidget(SB_save_main_photo);
    save_row->addWidget(CheckBox8);
    save_row->addStretch(1);
    column->addLayout(save_row);
    PageControlCreateMainPhoto->addTab(TabSheetCrop, QString());
    auto *undo_key = new QShortcut(QKeySequence::Undo, TabSheetCrop);
    // Ctrl+Z counts only while the focus is inside the crop sheet. It steps back through
    // crop_edits, unlike SB_Undo, which loads the source afresh; on an empty stack it does
    // nothing.
    undo_key->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undo_key, &QShortcut::activated, crop_edits, &QUndoStack::undo);

    // Made without a parent because addTab takes it into the tab widget, which then owns it.
    TS_main_photo_from_video = new ListEditorVideoFramePage;
    PageControlCreateMainPhoto->addTab(TS_main_photo_from_video, QString());
    PageControlSetMainPhoto->addTab(TabSheetCreateMainPhoto, QString());

    PopupMenuGE = new QMenu(this);
    PopupMenuGE->setObjectName(QStringLiteral("PopupMenuGE"));
    // Each number is the correction type that run_correction hands on unchanged to the graphic
    // editor. The order here only sets the order of the menu, so lines may move but a text and its
    // number must stay together.
    const std::pair<QString, int> corrections[] = {
        {t_avtovyravnivanie, 6},
        {t_gain_offset, 0},
        {t_avtobalans_belogo + main_photo_variant_1, 101},
        {t_avtobalans_belogo + main_photo_variant_2, 2},
        {t_izmenenie_kontrastnosti, 3},
        {t_izmenenie_kontrastnosti + main_photo_variant_2, 4},
        {t_izmenenie_kontrastnosti + main_photo_variant_3, 21},
        {t_ekvalajzer, 5},
        {t_filtr_wallis, 7},
    };
    for (const auto &[text, type] : corrections) {
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        // It is captured by value, so each menu action keeps its own type after the loop ends.
        const int code = type;
        PopupMenuGE->addAction(text, this, [this, code] { run_correction(code); })->setData(code);
    }

    connect(SB_Make_a_rectangular_selection, &QToolButton::clicked, this, [this] {
        if (!crop_view_unusable())
            set_crop_mode(selection_mode_rectangle);
    });
    connect(SB_RedY_select, &QToolButton::clicked, this, [this] {
        if (!crop_view_unusable())
            set_crop_mode(selection_mode_ellipse);
    });
    connect(SB_Select_Rect, &QToolButton::clicked, this, [this] {
        if (!crop_view_unusable())
            set_crop_mode(selection_mode_zoom);
    });
    connect(SB_Deselect, &QToolButton::clicked, this, &ListEditorMainPhotoPage::SB_DeselectClick);
    connect(SB_Crop, &QToolButton::clicked, this, &ListEditorMainPhotoPage::SB_CropClick);
    // Starts again from the source, be it photo or frame. A successful load also empties
    // crop_edits, so the dropped edits cannot be brought back with Ctrl+Z.
    connect(SB_Undo, &QToolButton::clicked, this, [this] {
        if (!crop_view_unusable())
            load_crop_source();
    });
    connect(SB_100p, &QToolButton::clicked, this, [this] {
        if (!crop_view_unusable())
            ImageEnViewCreateMainPhoto->set_zoom(100);
    });
    connect(SB_Feet, &QToolButton::clicked, this, [this] { ImageEnViewCreateMainPhoto->fit(); });
    connect(SB_Img_PLUS, &QToolButton::clicked, this, [this] { zoom_by(main_photo_zoom_step); });
    connect(SB_Img_MINUS, &QToolButton::clicked, this, [this] { zoom_by(-main_photo_zoom_step); });
    connect(SB_Rotate, &QToolButton::clicked, this, &ListEditorMainPhotoPage::SB_RotateClick);
    connect(SB_autobalance, &QToolButton::clicked, this, [this] {
        if (!crop_view_unusable())
            PopupMenuGE->popup(SB_autobalance->mapToGlobal(QPoint(25, 50)));
    });
    connect(SB_save_main_photo, &QToolButton::clicked, this, &ListEditorMainPhotoPage::SB_save_main_photoClick);
    // A selection alone is enough to enter edit mode and so to show the save button. Dropping the
    // selection hides SB_Deselect but does not leave edit mode, since earlier edits may still be
    // waiting to be saved.
    connect(ImageEnViewCreateMainPhoto, &ImageView::selection_changed, this, [this] {
        SB_Deselect->setVisible(ImageEnViewCreateMainPhoto->has_selection());
        if (ImageEnViewCreateMainPhoto->has_selection())
            set_edit_mode(true);
    });
    connect(ImageEnViewCreateMainPhoto, &ImageView::mouse_released, this, [this](Qt::MouseButton) {
        if (ImageEnViewCreateMainPhoto->has_selection())
            set_edit_mode(true);
    });
    // The video page only reports what the user wants; copying the frame into the crop view and
    // switching tabs are done here.
    connect(TS_main_photo_from_video, &ListEditorVideoFramePage::frame_copy_wanted, this,
            &ListEditorMainPhotoPage::SB_copy_frameClick);
    connect(TS_main_photo_from_video, &ListEditorVideoFramePage::candidates_wanted, this,
            [this] { activate_page(PageControlSetMainPhoto, TS_list_of_ref_to_photo); });
}

// May be called again at any time: hinted is rebuilt from nothing, so no control gets into it
// twice. It must run after both sheets are made, since the tabs are named by position.
void ListEditorMainPhotoPage::set_captions()
{
    hinted.clear();
    const auto hint = [this](QWidget *control, const QString &text) {
        set_control_hint(control, text);
        hinted.append(control);
    };
    PageControlSetMainPhoto->setTabText(0, t_spisok);
    PageControlSetMainPhoto->setTabText(1, t_sozdat_osnovnoe_foto);
    PageControlCreateMainPhoto->setTabText(0, t_vyrezat_chast_fotografii);
    PageControlCreateMainPhoto->setTabText(1, t_osnovnoe_foto_iz_video);
    Label15->setText(t_osnovnoe_foto_dlya_2);
    SB_set_main_photo->setText(t_ustanovit_osnovnoe_foto);
    hint(SB_set_main_photo, t_ustanovit_izobrazhenie_v_kachestve_osnovnogo_foto_dlya_vybrannoj);
    hint(TabSheetCrop, t_mozhno_sozdat_osnovnoe_foto_vyrezav_chast_fotografii);
    SB_save_main_photo->setText(t_zapisat_fajl_osnovnogo_foto_ustanovit_osnovnoe_foto);
    hint(SB_save_main_photo, t_zapisat_izobrazhenie_podklyuchit_k_albomu_s_otmetkoj_fajl);
    CheckBox8->setText(t_zapros_imeni_fajla);
    const std::pair<QToolButton *, const QString *> tools[] = {
        {SB_Make_a_rectangular_selection, &t_vydelit_pryamougolnuyu_oblast},
        {SB_Deselect, &t_snyat_vydelenie},
        {SB_Crop, &t_obrezat_po_granicam_vydelennoj_oblasti},
        {SB_RedY_select, &t_vydelit_ovalnuyu_oblast},
        {SB_Undo, &t_otmena_preobrazovanij},
        {SB_100p, &t_masshtab_1_1},
        {SB_Feet, &t_vpisat_v_oblast_vyvoda},
        {SB_Select_Rect, &t_vydelit_pryamougolnuyu_oblast_i_uvelichit},
        {SB_Img_PLUS, &t_uvelichit_izobrazhenie},
        {SB_Img_MINUS, &t_umenshit_izobrazhenie},
        {SB_Rotate, &t_povernut_izobrazhenie},
        {SB_autobalance, &t_redaktirovanie},
    };
    for (const auto &[button, text] : tools)
        hint(button, *text);
    SB_Img_PLUS->setText(QStringLiteral("+"));
    SB_Img_MINUS->setText(QStringLiteral("-"));
    apply_hints(program_settings().show_hints != 0);
}

// Switches the hints on or off for the controls gathered by set_captions without setting this
// page's texts again. The video page gets the same flag through its own set_captions.
void ListEditorMainPhotoPage::apply_hints(bool on)
{
    for (QWidget *control : std::as_const(hinted))
        set_control_shows_hint(control, on);
    TS_main_photo_from_video->set_captions(on);
}

// main_photo_view is null until the first fill, hence the check. The candidates go together with
// the view's entries, otherwise an index from the view would point at a wrong photo.
void ListEditorMainPhotoPage::clear_views()
{
    if (main_photo_view)
        main_photo_view->clear();
    main_photo_candidates.clear();
    IE_main_photo_new_SMP->clear();
}

// Makes the candidate list on first need and does nothing afterwards, so the click is connected
// just once. Code that uses main_photo_view without a null check has to call this first.
void ListEditorMainPhotoPage::ensure_main_photo_view()
{
    if (!main_photo_view) {
        if (!PanelSelectMainPhoto->layout())
            new QVBoxLayout(PanelSelectMainPhoto);
        main_photo_view = make_editor_view(PanelSelectMainPhoto, 1);
        PanelSelectMainPhoto->layout()->addWidget(main_photo_view);
        connect(main_photo_view, &LBIEMV::clicked, this, [this](QObject *, bool) { show_main_photo_candidate(); });
    }
}

// A sheet that is not in pages gives index -1 and is passed over. Hiding the current tab makes Qt
// choose another one and emit currentChanged, which for PageControlSetMainPhoto runs the handler
// connected in the constructor.
void ListEditorMainPhotoPage::show_tab(QTabWidget *pages, QWidget *sheet, bool visible)
{
    const int index = pages->indexOf(sheet);
    if (index >= 0 && pages->isTabVisible(index) != visible)
        pages->setTabVisible(index, visible);
}

// ---- Filling

void ListEditorMainPhotoPage::fill_main_photo_page()
{
    // Everything that belongs to the former row is emptied before the validity check, so an
    // invalid row leaves the candidate list empty and not filled with another row's photos.
    close_preview_windows();
    TS_main_photo_from_video->clear_sources();
    ensure_main_photo_view();
    main_photo_view->clear();
    main_photo_candidates.clear();
    show_tab(PageControlCreateMainPhoto, TS_main_photo_from_video, false);
    if (!state.editor_row_valid)
        return;
    const int list = state.editor_list;
    const int row = state.editor_row;
    // The list sheet comes to the front before the candidates are gathered, so the user does not
    // stay on a crop of the former row.
    activate_page(PageControlSetMainPhoto, TS_list_of_ref_to_photo);
    host.show_editor_tab(ListEditorTab::main_photo, true);
    LabellNameSMP->setText(row_title(list, row));

    const VIC2_BASE &archive = current_archive();
    const int main_photo = row_main_photo(list, row);
    int chosen = -1;
    const int references = row_reference_count(list, row, photo_list);
    for (int i = 0; i < references; ++i) {
        const int photo = referenced_row(list, row, photo_list, i);
        // Dangling references and document copies are not offered, so a candidate's index can
        // differ from the reference number i.
        if (!row_exists(photo_list, photo) || archive.is_document_copy(photo_list, photo))
            continue;
        // The size before push_back is the index the photo is about to get. With references 12, 15
        // and 20, where 15 no longer exists and 20 is the main photo, the candidates become 12 and
        // 20 and chosen is 1, not 2.
        if (photo == main_photo)
            chosen = int(main_photo_candidates.size());
        main_photo_candidates.push_back(photo);
        main_photo_view->add_item(photo_list, photo);
    }
    // Has to come before show_main_photo_candidate, which decides by the number of video sources
    // whether the tab for creating a photo is shown.
    fill_video_sources();
    if (chosen >= 0)
        main_photo_view->select_entry(chosen);
    else
        main_photo_view->select_none();
    main_photo_view->want_thumbnails();
    // The view is connected through clicks, so the preview is brought into line with the entry
    // selected here by code. With nothing selected it is emptied.
    show_main_photo_candidate();
}

// A row that is itself a video is its own sole source. Any other row offers the videos it refers
// to in the video list and in the list of other files, leaving out those that are locked.
void ListEditorMainPhotoPage::fill_video_sources()
{
    const int list = state.editor_list;
    const int row = state.editor_row;
    ListEditorVideoFramePage *video = TS_main_photo_from_video;
    if (is_video_item(list, row)) {
        video->add_source(list, row);
    } else {
        for (const int source_list : {video_list, other_file_list}) {
            const int references = row_reference_count(list, row, source_list);
            for (int i = 0; i < references; ++i) {
                const int source = referenced_row(list, row, source_list, i);
                if (is_video_item(source_list, source) && row_unlocked(source_list, source))
                    video->add_source(source_list, source);
            }
        }
    }
    // The video sub-tab is there only when at least one source was found.
    show_tab(PageControlCreateMainPhoto, video, video->source_count() > 0);
    video->finish_sources();
}

// Sets the page to "nothing chosen" first and fills it in only for a valid index, so each early
// return leaves a consistent state. Video sources alone are enough to keep the create tab, even
// when no photo is selected.
void ListEditorMainPhotoPage::show_main_photo_candidate()
{
    IE_main_photo_new_SMP->clear();
    no_candidate = true;
    show_tab(PageControlSetMainPhoto, TabSheetCreateMainPhoto, TS_main_photo_from_video->source_count() > 0);
    LabelPhotoName->clear();
    LabelPhotoDate->clear();
    SB_set_main_photo->hide();
    const int index = main_photo_view ? main_photo_view->current_index() : -1;
    if (index < 0 || index >= int(main_photo_candidates.size()))
        return;
    no_candidate = false;
    // The preview is still empty at this point, so this call leaves SB_set_main_photo hidden. The
    // button appears below only if the photo's picture could really be shown.
    set_edit_mode(false);
    const int photo = main_photo_candidates[std::size_t(index)];
    LabelPhotoName->setText(row_title(photo_list, photo));
    LabelPhotoDate->setText(row_date_text(photo_list, photo, true));
    // A coded photo stays hidden while the access code is missing, so it cannot be cut then.
    if (show_photo_row_image(photo, IE_main_photo_new_SMP, fit_capped)) {
        show_tab(PageControlSetMainPhoto, TabSheetCreateMainPhoto, true);
        SB_set_main_photo->show();
    }
}

// Works on the selected entry of the candidate list, not on the picture in the crop view.
// SB_save_main_photoClick can use it because write_row_main_photo has selected the newly written
// photo by then.
void ListEditorMainPhotoPage::SB_set_main_photoClick()
{
    const int index = main_photo_view ? main_photo_view->current_index() : -1;
    if (!state.editor_row_valid || index < 0 || index >= int(main_photo_candidates.size()))
        return;
    set_row_main_photo(state.editor_list, state.editor_row, main_photo_candidates[std::size_t(index)]);
    close_preview_windows();
    // The lists page shows the row again with its new photo.
    host.activate_editor_tab(ListEditorTab::lists);
}

// ---- The crop view

void ListEditorMainPhotoPage::show_create_tab()
{
    close_wait();
    ImageEnViewCreateMainPhoto->set_background(common_background_color);
    // This asks whether the row has candidates, not whether one is selected. If none is selected,
    // no_candidate is still set and load_crop_source takes the video frame.
    if (!main_photo_candidates.empty()) {
        load_crop_source();
        activate_page(PageControlCreateMainPhoto, TabSheetCrop);
    } else {
        activate_page(PageControlCreateMainPhoto, TS_main_photo_from_video);
    }
}

// isHidden() is true only for a view hidden by an explicit hide(), as load_crop_source does when a
// photo cannot be shown. A view that merely lies on a tab not in front still counts as usable.
bool ListEditorMainPhotoPage::crop_view_unusable() const
{
    return ImageEnViewCreateMainPhoto->is_empty() || ImageEnViewCreateMainPhoto->isHidden();
}

void ListEditorMainPhotoPage::fit_crop_view()
{
    if (fit_view_capped(ImageEnViewCreateMainPhoto) == 100)
        ImageEnViewCreateMainPhoto->set_zoom(100);
    else
        ImageEnViewCreateMainPhoto->fit();
}

// push() takes ownership of the command and calls its redo() at once. Cropping and turning depend
// on this, as they do not put the new picture into the view themselves.
void ListEditorMainPhotoPage::apply_crop_edit(const QImage &before, const QImage &after)
{
    crop_edits->push(new CropViewEdit(ImageEnViewCreateMainPhoto, before, after));
}

// The one place that changes the selection mode, so that the view, the three checked buttons and
// SB_Deselect agree. setChecked does not emit clicked, so the buttons' handlers are not run again
// from here.
void ListEditorMainPhotoPage::set_crop_mode(int mode)
{
    set_view_selection_mode(ImageEnViewCreateMainPhoto, mode);
    SB_Select_Rect->setChecked(mode == selection_mode_zoom);
    SB_Make_a_rectangular_selection->setChecked(mode == selection_mode_rectangle);
    SB_RedY_select->setChecked(mode == selection_mode_ellipse);
    SB_Deselect->setVisible(ImageEnViewCreateMainPhoto->has_selection());
}

void ListEditorMainPhotoPage::load_crop_source()
{
    set_edit_mode(false);
    // Without a photo the source is the video frame. SB_copy_frameClick then does the whole job
    // and, unlike the photo path, ends with edit mode on.
    if (no_candidate) {
        SB_copy_frameClick();
        return;
    }
    // The view is emptied and hidden before the checks, so after an early return
    // crop_view_unusable() is true and the tools that ask it do nothing.
    ImageEnViewCreateMainPhoto->clear();
    ImageEnViewCreateMainPhoto->hide();
    SB_save_main_photo->hide();
    PanelEditPicture->hide();
    const int index = main_photo_view ? main_photo_view->current_index() : -1;
    if (index < 0 || index >= int(main_photo_candidates.size()) || !state.editor_row_valid)
        return;
    // Remembered apart from the list's selection: write_source takes the secret marks from the
    // photo that was loaded, whatever entry is selected later.
    crop_source_photo = main_photo_candidates[std::size_t(index)];
    ImageEnViewCreateMainPhoto->show();
    if (!show_photo_row_image(crop_source_photo, ImageEnViewCreateMainPhoto, fit_none)) {
        ImageEnViewCreateMainPhoto->hide();
        return;
    }
    ImageEnViewCreateMainPhoto->show();
    PanelEditPicture->show();
    // The old commands hold pictures of the former source, and undoing one would bring that
    // picture back. The conversion to 24 bits comes after this and is not pushed, so undo cannot
    // go behind it.
    crop_edits->clear();
    convert_view_to_24bit(ImageEnViewCreateMainPhoto);
    fit_crop_view();
    set_crop_mode(selection_mode_rectangle);
    activate_page(PageControlCreateMainPhoto, TabSheetCrop);
}

void ListEditorMainPhotoPage::SB_DeselectClick()
{
    if (crop_view_unusable())
        return;
    ImageEnViewCreateMainPhoto->deselect();
    set_crop_mode(selection_mode_rectangle);
}

// Replaces the picture by its selected part, resampled if main_photo_cut_size asks for another
// size. The cut becomes one entry on crop_edits; the file is written only by the save button.
void ListEditorMainPhotoPage::SB_CropClick()
{
    set_edit_mode(true);
    activate_page(PageControlCreateMainPhoto, TabSheetCrop);
    if (crop_view_unusable())
        return;
    ImageView *view = ImageEnViewCreateMainPhoto;
    if (!view->has_selection()) {
        show_message(t_pryamougolnaya_oblast_ne_vydelena);
        return;
    }
    // Set after the last early return, so it is matched by the single restoreOverrideCursor below.
    // A return added in between would leave the wait cursor on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QSize before = view->image().size();
    QImage cut = view->selection_shape() == SelectionShape::ellipse
        ? cropped_to_ellipse(view->image(), view->selection_rect(), main_photo_oval_outside)
        : cropped_to_rectangle(view->image(), view->selection_rect());
    const QSize grown = main_photo_cut_size(before, cut.size());
    if (grown != cut.size()) {
        const QImage resampled = resample_image(cut, grown.width(), grown.height(), ResampleFilter::lanczos3);
        // If resampling fails, the cut is kept at its own size and not lost.
        if (!resampled.isNull())
            cut = resampled;
    }
    // Comes before the fit, which has to reckon with the size of the new picture and not of the
    // old one.
    apply_crop_edit(view->image(), cut);
    QGuiApplication::restoreOverrideCursor();
    set_crop_mode(selection_mode_rectangle);
    fit_crop_view();
}

void ListEditorMainPhotoPage::zoom_by(int step)
{
    if (crop_view_unusable())
        return;
    const double zoom = ImageEnViewCreateMainPhoto->zoom() + step;
    // A step that would reach zero or less is dropped, not clamped: from 25 a press of minus would
    // give 0 and the zoom stays 25, while 30 still goes down to 5.
    if (zoom > 0)
        ImageEnViewCreateMainPhoto->set_zoom(zoom);
}

void ListEditorMainPhotoPage::SB_RotateClick()
{
    if (crop_view_unusable())
        return;
    // A quarter turn clockwise each press: the turns a main photo needs.
    const ImageOpResult turned = turned_by_quarters(ImageEnViewCreateMainPhoto->image(), -90);
    // A failed turn leaves the view, the undo stack and edit mode as they were.
    if (!turned.ok())
        return;
    apply_crop_edit(ImageEnViewCreateMainPhoto->image(), turned.picture);
    ImageEnViewCreateMainPhoto->fit();
    set_edit_mode(true);
}

void ListEditorMainPhotoPage::run_correction(int type)
{
    if (crop_view_unusable())
        return;
    // The correction works on the view itself, so the picture is kept beforehand as the undo
    // state. QImage shares its pixels until one side is written to, so this copy does not follow
    // the change.
    const QImage before = ImageEnViewCreateMainPhoto->image();
    // On false nothing is pushed and edit mode is not touched, so the stack gets no step for a
    // correction that was not made.
    if (graphic_editor_windows().run_auto_correction(type, ImageEnViewCreateMainPhoto, t_redaktirovanie)) {
        apply_crop_edit(before, ImageEnViewCreateMainPhoto->image());
        set_edit_mode(true);
    }
}

// Swaps the candidate's preview with its set button for the save button; the two buttons are never
// both made visible here. It changes only this page's controls and leaves the crop view's picture
// alone.
void ListEditorMainPhotoPage::set_edit_mode(bool edit)
{
    edit_mode = edit;
    IE_main_photo_new_SMP->setVisible(!edit);
    LabelPhotoName->setVisible(!edit);
    LabelPhotoDate->setVisible(!edit);
    // Besides leaving edit mode, this needs a selected candidate whose picture is in the preview,
    // so a photo that cannot be shown cannot be set with this button.
    SB_set_main_photo->setVisible(!edit && !no_candidate && !IE_main_photo_new_SMP->is_empty());
    SB_save_main_photo->setVisible(edit);
}

// ---- Writing

MainPhotoSource ListEditorMainPhotoPage::write_source() const
{
    MainPhotoSource source;
    // The marks come from whatever filled the crop view: the video row in frame_list and
    // frame_row, or the photo in crop_source_photo. A row that no longer exists gives a null
    // pointer and counts as not secret.
    if (no_candidate) {
        // A frame file stays plain; the row still keeps a secret video's mark.
        const VIC2_ELEMENT *video = archive_row(frame_list, frame_row);
        source.secret = video && video->secret != 0;
        return source;
    }
    const VIC2_ELEMENT *photo = archive_row(photo_list, crop_source_photo);
    source.coded = photo_is_secret(crop_source_photo);
    // Coded implies secret: a coded photo gets both marks, while one that only has its secret mark
    // set gets secret without coded.
    source.secret = source.coded || (photo && photo->secret != 0);
    return source;
}

// True means that the file was written and its photo row is the selected candidate. False covers
// no valid row, an empty view, a refused question and a negative result from the writer; the
// candidates are then untouched.
bool ListEditorMainPhotoPage::write_row_main_photo(bool ask_name, bool refill)
{
    if (!state.editor_row_valid || ImageEnViewCreateMainPhoto->is_empty())
        return false;
    // The question is put only while a selection is still uncut, because the whole picture is
    // written and not the selected part.
    if (ImageEnViewCreateMainPhoto->has_selection() && !ask_yes_no(t_vydelennaya_oblast_ne_vyrezana_zapisat_fajl_bez_vydeleniya))
        return false;
    const int photo = write_main_photo_file(state.editor_list, state.editor_row, ImageEnViewCreateMainPhoto,
                                            write_source(), ask_name);
    if (photo < 0)
        return false;
    // Needed because make_main_photo_from_video can get here before the page was ever filled, when
    // there is no list yet.
    ensure_main_photo_view();
    // A photo row whose file was written over may be offered already.
    auto offered = std::find(main_photo_candidates.begin(), main_photo_candidates.end(), photo);
    if (offered == main_photo_candidates.end()) {
        main_photo_candidates.push_back(photo);
        main_photo_view->add_item(photo_list, photo);
        // push_back may move the vector's storage, so the iterator is taken anew. With candidates
        // 12 and 20 and a new photo 31, the index selected below is 2.
        offered = main_photo_candidates.end() - 1;
    }
    main_photo_view->select_entry(int(offered - main_photo_candidates.begin()));
    if (refill)
        fill_main_photo_page();
    set_edit_mode(false);
    return true;
}

// Writes first and then sets the photo as the row's main one through the selection left by the
// write. If writing fails or is refused, the row keeps its main photo and the page stays in edit
// mode.
void ListEditorMainPhotoPage::SB_save_main_photoClick()
{
    if (!write_row_main_photo(CheckBox8->isChecked(), false))
        return;
    SB_set_main_photoClick();
}

// ---- Video frames

void ListEditorMainPhotoPage::SB_copy_frameClick()
{
    ImageView *frame = TS_main_photo_from_video->frame_view();
    ImageEnViewCreateMainPhoto->show();
    no_candidate = true;
    // Kept for write_source, which reads the secret mark of this video row when the picture is
    // saved, even if the video page shows another source by then.
    frame_list = TS_main_photo_from_video->shown_list;
    frame_row = TS_main_photo_from_video->shown_row;
    ImageEnViewCreateMainPhoto->clear();
    crop_edits->clear();
    copy_view_image(frame, ImageEnViewCreateMainPhoto);
    convert_view_to_24bit(ImageEnViewCreateMainPhoto);
    activate_page(PageControlCreateMainPhoto, TabSheetCrop);
    set_crop_mode(selection_mode_rectangle);
    fit_view_capped(ImageEnViewCreateMainPhoto);
    // A whole frame is already something new to save, so the save button is offered at once. A
    // photo loaded by load_crop_source has to be selected in or edited first.
    set_edit_mode(true);
    PanelEditPicture->show();
}

// Makes the main photo file from one frame without the user working on the page. The result is the
// count from load_row_frame, so a positive value says that a frame was loaded, not that the file
// was written.
int ListEditorMainPhotoPage::make_main_photo_from_video(int list, int row, int frame)
{
    state.editor_list = list;
    state.editor_row = row;
    state.editor_row_valid = row_exists(list, row) ? 1 : 0;
    const int count = TS_main_photo_from_video->load_row_frame(list, row, frame);
    if (count > 0) {
        // Set together with the frame's row before writing, since write_source would otherwise
        // take the marks from the photo last loaded for cropping.
        no_candidate = true;
        frame_list = list;
        frame_row = row;
        ImageEnViewCreateMainPhoto->clear();
        copy_view_image(TS_main_photo_from_video->frame_view(), ImageEnViewCreateMainPhoto);
        convert_view_to_24bit(ImageEnViewCreateMainPhoto);
        // Neither asks for a file name nor refills the page. It writes nothing if the row does not
        // exist or the copied frame left the view empty.
        write_row_main_photo(false, false);
    }
    // Runs whether or not a frame was loaded, so the video does not stay open after a failure.
    TS_main_photo_from_video->close_video();
    return count;
}

void ListEditorMainPhotoPage::leave_main_photo_page()
{
    // Ends the video frame state, so that a later load is not sent to SB_copy_frameClick by a mark
    // left over from this visit.
    no_candidate = false;
    close_wait();
}
