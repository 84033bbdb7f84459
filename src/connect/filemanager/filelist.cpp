// The main file list of the connection editor, shared by the file manager and the connect tab:
// the left folder's files or the rows the archive search found, the marks and the current entry,
// its details on the connect tab, the two list menus, the file properties and the way from a row
// or a path to its file in the file manager.

#include <QFileInfo>
#include <QMenu>

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/foldertree.h"
#include "imageviews/exif/exifdate.h"
#include "imageviews/exif/exifread.h"
#include "imageviews/exif/imageinfotext.h"
#include "imageviews/exif/imageparams.h"
#include "imageviews/imageview.h"
#include "editing/referencepanel/referencetab.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "imageviews/lbiemv/lbiemvpassbatch.h"
#include "imageviews/pictureloading.h"
#include "imageviews/rowpictures.h"
#include "imageviews/thumbnailview.h"
#include "imageviews/viewclear.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/rowrecords.h"
#include "services/popupatcursor.h"
#include "shell/search/findentries.h"
#include "shell/windows/grapheditorwindows.h"
#include "storage/albumfolders.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/filedates.h"
#include "storage/filekinds.h"
#include "storage/filesizes.h"
#include "storage/folderscan.h"
#include "storage/pathtexts.h"
#include "texts/catalogue_texts.h"

// Keeps the editor's widgets in step with main_list. A click on the list, or a mark command, ends
// in PanelMainList_1Click, which recounts the marks, takes over the current line into
// current_entry and, on page 1, lets RefreshCurrentEntry choose between a row's details and a free
// file's. A list number above 0 with a row names an archive row; list 0 means a free file known by
// its path, and entry_file turns either into a path. shown_entry and loaded_picture_path record
// what the view holds, so a repeated refresh can skip loading the picture. Search results come in
// through on_archive_search_result, which goes to one file or refills the list.
QString row_status_text(int list, int row)
{
    // A row the archive does not have gives the same empty text as a row without marks, so callers
    // need no check of their own.
    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element)
        return QString();
    QString text;
    // Each word gets its own brackets and no separator: a row both secret and for illustration
    // reads as two bracketed words side by side.
    const auto add = [&text](const QString &word) { text += QLatin1Char('[') + word + QLatin1Char(']'); };
    if (element->secret)
        add(t_sekretn);
    if (element->illustration_only)
        add(t_illyustr);
    if (element->status == row_status_optional)
        add(t_neobyazat);
    if (element->status == row_status_special)
        add(t_osob);
    return text;
}

namespace {

// The caption is left empty here: SetFileListTexts sets the fixed ones, and
// ShowFileManagerListMenu those that depend on the marks or the current entry.
QAction *add_item(QMenu *menu, const QString &name)
{
    QAction *item = menu->addAction(QString());
    item->setObjectName(name);
    return item;
}

// The name goes to the submenu and to the action that opens it, so a search by object name finds
// either, depending on the type asked for.
QMenu *add_submenu(QMenu *menu, const QString &name)
{
    QMenu *sub = menu->addMenu(QString());
    sub->setObjectName(name);
    sub->menuAction()->setObjectName(name);
    return sub;
}

// The current entry's file: a row's connected file or the free file's path.
QString entry_file(int list, int row, const QString &path)
{
    // For a row the path is asked from the archive at each call and the path argument is ignored,
    // so it may be empty.
    return list > 0 ? row_file_path(list, row) : path;
}

// A row is judged by its list alone, a free file by the kind its path gives. A picture file
// connected as a row of another list than photo_list therefore counts as not a photo.
bool is_photo_entry(int list, const QString &path)
{
    return list == photo_list || (list == 0 && file_kind_of_path(path) == 1);
}

} // namespace

// ---- Controls

void TFormADD_EImage::make_entry_view(QWidget *page)
{
    // The page must come with a QVBoxLayout already set: for any other layout the cast gives null,
    // and the insertion below uses the result unchecked. The new block goes in at position 0,
    // above what the page already holds.
    auto *column = qobject_cast<QVBoxLayout *>(page->layout());
    auto *top = new QHBoxLayout;
    column->insertLayout(0, top, 3);
    PanelBKG_menu_ADD2 = new QWidget(page);
    PanelBKG_menu_ADD2->setObjectName(QStringLiteral("PanelBKG_menu_ADD2"));
    PanelBKG_menu_ADD2->setLayout(new QVBoxLayout);
    top->addWidget(PanelBKG_menu_ADD2, 2);

    auto *side = new QVBoxLayout;
    top->addLayout(side, 3);
    Label_N_selected = new QLabel(page);
    Label_N_selected->setObjectName(QStringLiteral("Label_N_selected"));
    side->addWidget(Label_N_selected);
    Panel46 = new QWidget(page);
    Panel46->setObjectName(QStringLiteral("Panel46"));
    Panel45 = new QWidget(page);
    Panel45->setObjectName(QStringLiteral("Panel45"));
    side->addWidget(Panel46);
    side->addWidget(Panel45);
    Panel26 = new QWidget(page);
    Panel26->setObjectName(QStringLiteral("Panel26"));
    side->addWidget(Panel26, 1);
    auto *details = new QVBoxLayout(Panel26);
    PanelMainADD = new QWidget(Panel26);
    PanelMainADD->setObjectName(QStringLiteral("PanelMainADD"));
    details->addWidget(PanelMainADD, 1);
    auto *entry = new QVBoxLayout(PanelMainADD);
    file_name_label = new QLabel(PanelMainADD);
    file_name_label->setObjectName(QStringLiteral("file_name_label"));
    entry->addWidget(file_name_label);
    EditName = new QLineEdit(PanelMainADD);
    EditName->setObjectName(QStringLiteral("EditName"));
    entry->addWidget(EditName);
    auto *buttons = new QHBoxLayout;
    SB_DATE = new QToolButton(PanelMainADD);
    SB_DATE->setObjectName(QStringLiteral("SB_DATE"));
    buttons->addWidget(SB_DATE);
    // The picture commands show pictures, their hints say what they do; EXIF has its caption.
    const auto make = [this, buttons](const QString &name, const QIcon &picture = {}) {
        auto *button = new QToolButton(PanelMainADD);
        button->setObjectName(name);
        button->setIcon(picture);
        buttons->addWidget(button);
        return button;
    };
    const QStyle *look = style();
    SB1_edit_ADD = make(QStringLiteral("SB1_edit_ADD"), look->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(SB1_edit_ADD, &QToolButton::clicked, this, [this] { SB1_edit_ADDClick(); });
    SB1_rotate_ADD = make(QStringLiteral("SB1_rotate_ADD"), look->standardIcon(QStyle::SP_BrowserReload));
    SB1_info_ADD = make(QStringLiteral("SB1_info_ADD"), look->standardIcon(QStyle::SP_MessageBoxInformation));
    SB_EXIF_1 = make(QStringLiteral("SB_EXIF_1"));
    buttons->addStretch(1);
    entry->addLayout(buttons);
    LabelStatus = new QLabel(PanelMainADD);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    entry->addWidget(LabelStatus);
    IEV_ADD = new ImageView(PanelMainADD);
    IEV_ADD->setObjectName(QStringLiteral("IEV_ADD"));
    entry->addWidget(IEV_ADD, 1);
    LabelFN = new QLabel(PanelMainADD);
    LabelFN->setObjectName(QStringLiteral("LabelFN"));
    LabelFN->setAlignment(Qt::AlignCenter);
    entry->addWidget(LabelFN, 1);
    LabelMessOutOfHP = new QLabel(PanelMainADD);
    LabelMessOutOfHP->setObjectName(QStringLiteral("LabelMessOutOfHP"));
    LabelMessOutOfHP->setAlignment(Qt::AlignCenter);
    entry->addWidget(LabelMessOutOfHP);
    MemoAddPhoto = new QPlainTextEdit(PanelMainADD);
    MemoAddPhoto->setObjectName(QStringLiteral("MemoAddPhoto"));
    MemoAddPhoto->setMaximumHeight(80);
    entry->addWidget(MemoAddPhoto);

    // The three tab pages are made without a parent because addTab hands them to their tab widget,
    // which owns them from then on.
    TS_dop = new QWidget;
    TS_dop->setObjectName(QStringLiteral("TS_dop"));
    PageControl3->addTab(TS_dop, QString());
    TS_multipage = new QWidget;
    TS_multipage->setObjectName(QStringLiteral("TS_multipage"));
    PageControl3->addTab(TS_multipage, QString());
    // Tabs are found through their page widget, not by a fixed number, so a tab added or moved
    // before them does not turn the wrong one on or off. They stay hidden until an entry calls for
    // them.
    PageControl3->setTabVisible(PageControl3->indexOf(TS_dop), false);
    PageControl3->setTabVisible(PageControl3->indexOf(TS_multipage), false);

    TS_next_code = new QWidget;
    TS_next_code->setObjectName(QStringLiteral("TS_next_code"));
    Label_FN_new_code = new QLabel(TS_next_code);
    Label_FN_new_code->setObjectName(QStringLiteral("Label_FN_new_code"));
    (new QVBoxLayout(TS_next_code))->addWidget(Label_FN_new_code);
    PageControlService->addTab(TS_next_code, QString());
    PageControlService->setTabVisible(PageControlService->indexOf(TS_next_code), false);

    connect(main_list, &LBIEMV::clicked, this, [this] { PanelMainList_1Click(); });
    connect(main_list, &LBIEMV::double_clicked, this, [this](QObject *sender) { PanelMainList_1DblClick(sender); });
    connect(main_list, &LBIEMV::mouse_pressed, this, [this](QObject *, Qt::MouseButton button) {
        // Other buttons are left to the clicked signal; the right one opens the menu of the page
        // that holds the list at the moment.
        if (button != Qt::RightButton)
            return;
        if (editor_page == 0)
            ShowFileManagerListMenu();
        else
            ShowConnectListMenu();
    });
    // The widget shows its own hints; an open graphic editor comes to the front over the list.
    connect(main_list, &LBIEMV::mouse_moved, this, [] { graphic_editor_windows().ge_bring_to_front(); });
    // Must stay last: it clears and hides widgets made above, and it also asks main_list for its
    // current index, so the list has to exist before this method runs.
    ClearCurrentEntryView();
}

// Builds both menus once, with the form as owner. Whether an item can be used is not decided here
// but at each opening, in ShowFileManagerListMenu and ShowConnectListMenu.
void TFormADD_EImage::make_file_list_menus()
{
    PopupMenuFile = new QMenu(this);
    PopupMenuFile->setObjectName(QStringLiteral("PopupMenuFile"));
    // N25 keeps the action that opens the submenu, while N29 and N30 keep the submenu itself. That
    // is why SetFileListTexts calls setText on the one and setTitle on the others.
    N25 = PopupMenuFile->addMenu(QString())->menuAction();
    N25->setObjectName(QStringLiteral("N25"));
    QMenu *copying = N25->menu();
    NS1 = add_item(copying, QStringLiteral("NS1"));
    NS2 = add_item(copying, QStringLiteral("NS2"));
    NS3 = add_item(copying, QStringLiteral("NS3"));
    N28 = add_item(PopupMenuFile, QStringLiteral("N28"));
    PopupMenuFile->addSeparator();
    N43 = add_item(PopupMenuFile, QStringLiteral("N43"));
    N47 = add_item(PopupMenuFile, QStringLiteral("N47"));
    N20 = add_item(PopupMenuFile, QStringLiteral("N20"));
    N22 = add_item(PopupMenuFile, QStringLiteral("N22"));
    N45 = add_item(PopupMenuFile, QStringLiteral("N45"));
    N56 = add_item(PopupMenuFile, QStringLiteral("N56"));
    N46 = add_item(PopupMenuFile, QStringLiteral("N46"));
    N71 = add_item(PopupMenuFile, QStringLiteral("N71"));
    N70 = add_item(PopupMenuFile, QStringLiteral("N70"));
    N29 = add_submenu(PopupMenuFile, QStringLiteral("N29"));
    NO1 = add_item(N29, QStringLiteral("NO1"));
    NO2 = add_item(N29, QStringLiteral("NO2"));
    NO3 = add_item(N29, QStringLiteral("NO3"));
    NO4 = add_item(N29, QStringLiteral("NO4"));
    NO5 = add_item(N29, QStringLiteral("NO5"));
    NO6 = add_item(N29, QStringLiteral("NO6"));
    N58 = add_item(PopupMenuFile, QStringLiteral("N58"));
    N48 = add_item(PopupMenuFile, QStringLiteral("N48"));

    PopupMenuADD = new QMenu(this);
    PopupMenuADD->setObjectName(QStringLiteral("PopupMenuADD"));
    N30 = add_submenu(PopupMenuADD, QStringLiteral("N30"));
    N97_ = add_item(N30, QStringLiteral("N97_"));
    N98_ = add_item(N30, QStringLiteral("N98_"));
    N95_ = add_item(N30, QStringLiteral("N95_"));
    N96_ = add_item(N30, QStringLiteral("N96_"));
    N99_ = add_item(N30, QStringLiteral("N99_"));
    N106_ = add_item(N30, QStringLiteral("N106_"));
    N54 = add_item(PopupMenuADD, QStringLiteral("N54"));
    N76 = add_item(PopupMenuADD, QStringLiteral("N76"));
    N78 = add_item(PopupMenuADD, QStringLiteral("N78"));
    N79 = add_item(PopupMenuADD, QStringLiteral("N79"));
    N81 = add_item(PopupMenuADD, QStringLiteral("N81"));
    N82 = add_item(PopupMenuADD, QStringLiteral("N82"));
    N83 = add_item(PopupMenuADD, QStringLiteral("N83"));
    N86 = add_item(PopupMenuADD, QStringLiteral("N86"));
    N18 = add_item(PopupMenuADD, QStringLiteral("N18"));
    N_propertys = add_item(PopupMenuADD, QStringLiteral("N_propertys"));
    N49 = add_item(PopupMenuADD, QStringLiteral("N49"));
    N90 = add_item(PopupMenuADD, QStringLiteral("N90"));

    connect(N71, &QAction::triggered, this, [this] { N71Click(); });
    connect(N_propertys, &QAction::triggered, this, [this] { N71Click(); });
    connect(N43, &QAction::triggered, this, [this] { N43Click(); });
    connect(N70, &QAction::triggered, this, [this] { SpeedButton2Click(); });
    connect(N58, &QAction::triggered, this, [this] { N58Click(); });
    connect(N49, &QAction::triggered, this, [this] { N58Click(); });
    connect(N28, &QAction::triggered, this, [this] { N28Click(); });
    connect(N47, &QAction::triggered, this, [this] { N47Click(); });
    // The signal comes each time the submenu is about to open, so its state is renewed even if the
    // copy panel changed since the last time.
    connect(N25->menu(), &QMenu::aboutToShow, this, [this] { UpdateCopyPanelVisibility(); });
    // The form passes itself as the sender; PanelMainList_1DblClick takes that as the order to
    // open the entry itself, as no view was clicked.
    connect(N76, &QAction::triggered, this, [this] { PanelMainList_1DblClick(this); });
    connect(N46, &QAction::triggered, this, [this] { N46Click(); });
    connect(N56, &QAction::triggered, this, [this] { N56Click(); });
    connect(N79, &QAction::triggered, this, [this] { N46Click(); });
    // The numbers are the codes mark_by understands: 0 all, 1 none, 2 connected, 3 not connected,
    // 4 photos, 5 other files. The two menus list the commands in different order, so the code
    // goes with the item and not with its place: N97_ stands first in its menu but carries 4.
    const std::pair<QAction *, int> marks[] = {{NO1, 0}, {NO2, 1}, {NO3, 2}, {NO4, 3}, {NO5, 4}, {NO6, 5},
                                               {N95_, 0}, {N96_, 1}, {N99_, 2}, {N106_, 3}, {N97_, 4}, {N98_, 5}};
    // The capture makes its own copy of what, since a name from a structured binding cannot be
    // captured directly in C++17, and a reference would outlive the array.
    for (const auto &[item, what] : marks)
        connect(item, &QAction::triggered, this, [this, what = what] { mark_by(what); });
}

// Needs both make_entry_view and make_file_list_menus to have run, as it writes to their widgets
// and items without checks. It changes texts only, so running it again does no harm to the
// structure.
void TFormADD_EImage::SetFileListTexts()
{
    SB_EXIF_1->setText(t_instrument_exif);
    N25->setText(t_kopirovat_2);
    N28->setText(t_panel_kopirovaniya);
    NS2->setText(t_vse_otmechennye_fajly);
    N43->setText(t_perejti_k_fajlu_2);
    N47->setText(t_najti_fajly_s_takim_imenem_v_albome);
    N56->setText(t_perepisat_fajl_malogo_foto);
    N46->setText(t_pereimenovat_fajl);
    N71->setText(t_svojstva_fajla);
    N70->setText(t_poisk_v_vybrannom_spiske);
    N29->setTitle(t_otmetit);
    NO1->setText(t_otmetit_vse);
    NO2->setText(t_snyat_otmetku);
    NO3->setText(t_otmetit_vse_podklyuchennye);
    NO4->setText(t_otmetit_vse_nepodklyuchennye);
    NO5->setText(t_otmetit_vse_foto);
    NO6->setText(t_otmetit_vse_inye_fajly);
    N58->setText(t_nastrojki_podklyucheniya);
    N48->setText(t_otklyuchit_ot_alboma);
    N30->setTitle(t_otmetit);
    N97_->setText(t_otmetit_vse_foto);
    N98_->setText(t_otmetit_vse_inye_fajly);
    N95_->setText(t_otmetit_vse);
    N96_->setText(t_snyat_otmetku);
    N99_->setText(t_otmetit_vse_podklyuchennye);
    N106_->setText(t_otmetit_vse_nepodklyuchennye);
    N54->setText(t_izmenit_kommentarij);
    N76->setText(t_prosmotr_fajla);
    N78->setText(t_udalit_fajl);
    N79->setText(t_izmenit_nazvanie_fajla);
    N81->setText(t_podklyuchit_fajl);
    N82->setText(t_podklyuchit_vse_fajly_iz_spiska);
    N83->setText(t_podklyuchit_vse_otmechennye);
    N86->setText(t_izmenit_datu);
    N49->setText(t_nastrojki_podklyucheniya);
    N_propertys->setText(t_svojstva_fajla);
    N90->setText(t_otklyuchit_ot_alboma);
    // These two items repeat the window's title, so the title has to be set before this method is
    // called.
    N20->setText(windowTitle());
    N18->setText(windowTitle());
    LabelMessOutOfHP->setText(t_fajl_nahoditsya_za_predelami_papki_alboma);
    PageControl3->setTabText(PageControl3->indexOf(TS_dop), t_dopolnitelno);
    PageControlService->setTabText(PageControlService->indexOf(TS_next_code), t_drugoj_kod_dostupa);
}

// ---- The list's entries

void TFormADD_EImage::PlaceFileList()
{
    // There is one list widget for both pages, and it moves to the panel of the page in use. Its
    // marks and entries therefore go along with it; the test leaves it alone when it is already
    // there.
    QWidget *panel = editor_page == 1 ? PanelBKG_menu_ADD2 : PanelMainList_1;
    if (main_list->parentWidget() != panel)
        main_list->move_to_panel(panel);
    // On the connect tab lines are dragged onto the entry view; beside the trees only by code.
    main_list->set_list_drag_mode(editor_page == 1 ? 0 : 1);
}

// Runs after each click and is also called directly when code changes the marks. It first switches
// off what depends on the current entry and then lets the marks switch parts on again, so nothing
// from the previous entry stays enabled by accident.
void TFormADD_EImage::PanelMainList_1Click()
{
    PageControlService->setTabVisible(PageControlService->indexOf(TS_next_code), false);
    Label_N_selected->clear();
    SB1_edit_ADD->setEnabled(false);
    SB1_rotate_ADD->setEnabled(false);
    SB1_info_ADD->setEnabled(false);
    SB_EXIF_1->setEnabled(false);
    Panel46->hide();

    marked_count = main_list->marked_count();
    entry_count = main_list->count();
    Label_N_selected->setText(t_otmecheno + QString::number(marked_count));
    Panel46->setVisible(entry_count > 0);
    UpdateConnectTabVisibility(entry_count == 0);

    if (marked_count > 0) {
        int list = 0;
        int row = 0;
        QString path;
        if (marked_count == 1) {
            main_list->current_entry(list, row, path);
            const int index = main_list->current_index();
            // The text that came back from current_entry is replaced by the stored path of the
            // current line; with no current line the index is negative and the path stays empty.
            path = index >= 0 ? main_list->paths[size_t(index)] : QString();
            current_entry = Entry{list, row, path};
            // Holds for a connected row and a free file alike. The extension is compared in
            // capitals, so "a.eim" and "A.EIM" both show the tab, which was hidden at the top of
            // this method.
            if (upper_extension_of_path(entry_file(list, row, path)) == QLatin1String("EIM")) {
                Label_FN_new_code->setText(name_part_of(entry_file(list, row, path)));
                PageControlService->setTabVisible(PageControlService->indexOf(TS_next_code), true);
            }
        }
        if (editor_page == 1)
            RefreshCurrentEntry();
        // Comes after RefreshCurrentEntry because that call may replace current_entry, and the
        // path has to belong to the new one.
        current_file_path = entry_file(current_entry.list, current_entry.row, current_entry.path);
    } else if (editor_page == 1) {
        ClearCurrentEntryView();
    }

    // The count is tested too, because current_entry keeps its last value when the marks are gone:
    // after unmarking a photo it would still name photo_list.
    const bool multipage = marked_count == 1 && current_entry.list == photo_list;
    PageControl3->setTabVisible(PageControl3->indexOf(TS_multipage), multipage);
    if (!multipage)
        multipage_visible = 0;
    UpdateFileManagerButtons();
    UpdateReferencePanel();
    UpdateAttachButtons();
}

// The sender tells where the command came from: the list box, the thumbnail view, or the form
// itself for the menu item. Only the form's call goes on to main_list's own double click, and with
// several marks it returns before that.
void TFormADD_EImage::PanelMainList_1DblClick(QObject *sender)
{
    // Several marks come down to the entry that was opened. The line clicked is taken first:
    // counting the marks through the widget would move its current line to the first mark.
    const int clicked = main_list->list_box->currentRow();
    if (std::count(main_list->marks.begin(), main_list->marks.end(), 1) > 1) {
        if (sender != main_list->list_box && sender != main_list->thumbnail_view)
            return;
        if (sender == main_list->list_box)
            main_list->copy_list_selection_to_marks();
        else
            main_list->copy_thumb_selection_to_marks();
        const int index = sender == main_list->list_box ? clicked : main_list->current;
        main_list->unmark_all();
        main_list->mark_entry(index, true);
        main_list->select_entry(index);
        marked_count = main_list->marked_count();
        // The copy panel depends on the number of marks, which has just dropped to one.
        UpdateCopyPanel();
    }
    if (sender == this)
        main_list->on_double_click(main_list->list_box);
}

// ---- The current entry on the connect tab

void TFormADD_EImage::RefreshCurrentEntry()
{
    int list = 0;
    int row = 0;
    QString text;
    // The result tells what the current line is: 0 nothing, 1 an archive row given by list and
    // row, 2 a free file known by its path.
    const int kind = main_list->current_entry(list, row, text);
    const int index = main_list->current_index();
    current_entry = Entry{list, row, index >= 0 ? main_list->paths[size_t(index)] : QString()};
    marked_count = main_list->marked_count();
    entry_count = main_list->count();

    MemoAddPhoto->clear();
    file_name_label->clear();
    LabelMessOutOfHP->hide();
    Panel45->setVisible(entry_count > 1);
    const bool row_current = kind == 1;
    // The other tab is chosen before TS_dop is hidden; hiding the current tab first would leave
    // the choice of the next one to QTabWidget.
    if (!row_current)
        PageControl3->setCurrentWidget(TS_name_ref);
    PageControl3->setTabVisible(PageControl3->indexOf(TS_dop), row_current);

    if (kind != 0 && editor_page == 1) {
        PanelMainADD->show();
        if (row_current) {
            SB1_edit_ADD->setEnabled(list == photo_list && marked_count == 1);
            SB1_rotate_ADD->setEnabled(list == photo_list && marked_count == 1);
            SB1_info_ADD->setEnabled(marked_count == 1);
            // A row's picture is loaded again only when both the row and its file differ from what
            // is shown. A second refresh of the same row gives false, and so does another row that
            // uses the same file. After ClearCurrentEntryView the shown entry is -1, -1 and the
            // path empty, so the next row with a file loads.
            const bool reload = !(shown_entry.list == list && shown_entry.row == row)
                                && row_file_path(list, row) != loaded_picture_path;
            ShowEntryDetails(list, row, reload, QString());
        } else {
            // A free file has no row to compare, so its path alone decides about loading.
            ShowEntryDetails(0, 0, current_entry.path != loaded_picture_path, current_entry.path);
            const bool outside = path_is_outside_archive_folder(current_entry.path);
            LabelMessOutOfHP->setVisible(outside);
            if (outside)
                reference_host->PanelSetRef->hide();
        }
        file_name_label->setText(name_part_of(entry_file(list, row, current_entry.path)));
    } else {
        ClearCurrentEntryView();
    }
    UpdateReferencePanel();
}

// With a list above 0 the row is shown and path is not used; otherwise path names the free file.
// With reload false the picture already in IEV_ADD stays, while the texts and buttons are still
// filled anew.
void TFormADD_EImage::ShowEntryDetails(int list, int row, bool reload, const QString &path)
{
    // Reset first and set again only in the row branch, so a free file never leaves the previous
    // row behind as the one shown.
    shown_entry = Entry();
    LabelFN->hide();
    if (reload) {
        // Forgotten before the new load starts: if that fails, the path of the previous file must
        // not pass for the one in the view.
        loaded_picture_path.clear();
        IEV_ADD->hide();
    }
    Panel26->setVisible(main_list->current_index() >= 0);
    const bool is_row = list > 0;
    EditName->setVisible(is_row);
    SB_DATE->setVisible(is_row);
    PageControl3->setTabVisible(PageControl3->indexOf(TS_dop), is_row);
    MemoAddPhoto->clear();
    SB_DATE->setText(QString());
    LabelStatus->hide();

    if (is_row) {
        EditName->setText(row_title(list, row));
        SB_DATE->setText(row_date_text(list, row, true));
        SB1_info_ADD->setEnabled(true);
        shown_entry = Entry{list, row, QString()};
        if (reload) {
            clear_image_view(IEV_ADD);
            if (show_item_image(list, row, IEV_ADD, 1)) {
                loaded_picture_path = row_file_path(list, row);
                fit_view_capped(IEV_ADD);
                IEV_ADD->show();
            } else if (list >= 2 && list <= 5) {
                // A row of lists 2 to 5 without a picture gets its file's name in the picture's
                // place. For a row of another list both the picture and this label stay hidden.
                LabelFN->setText(name_part_of(row_file_path(list, row)));
                LabelFN->show();
            }
        }
        // Reads shown_entry, so it has to follow the assignment above.
        ShowRowStatus();
        if (const VIC2_ELEMENT *element = archive_row(list, row))
            MemoAddPhoto->setPlainText(element->comment.lines.join(QLatin1Char('\n')));
        return;
    }
    const int kind = file_kind_of_path(path);
    SB1_edit_ADD->setEnabled(kind == 1 && marked_count == 1);
    SB1_rotate_ADD->setEnabled(kind == 1 && marked_count == 1);
    SB1_info_ADD->setEnabled(false);
    if (kind == 1) {
        if (reload) {
            clear_image_view(IEV_ADD);
            if (load_image_into_view(path, IEV_ADD)) {
                loaded_picture_path = path;
                fit_view_capped(IEV_ADD);
                IEV_ADD->show();
            }
        }
        // Read even when the picture is not loaded again, because the date on SB_DATE was cleared
        // above for every entry and would otherwise stay empty.
        ImageParams params;
        if (read_image_params_from_file(params, path)) {
            SB_DATE->setText(exif_date_text(params));
            SB_EXIF_1->setEnabled(view_has_exif(params, 0));
        }
    } else {
        // Nothing was loaded, but the path is recorded all the same: the next refresh of this file
        // then finds it equal and does not count it as a change.
        loaded_picture_path = path;
        LabelFN->setText(name_part_of(path));
        LabelFN->show();
    }
}

// Works from shown_entry and marked_count, so both must be up to date before the call. With two
// marks the status is hidden although the row's other details stay.
void TFormADD_EImage::ShowRowStatus()
{
    const bool shown = shown_entry.list > 0 && marked_count == 1;
    LabelStatus->setVisible(shown);
    if (shown)
        LabelStatus->setText(row_status_text(shown_entry.list, shown_entry.row));
}

void TFormADD_EImage::ClearCurrentEntryView()
{
    clear_image_view(IEV_ADD);
    // No entry has these numbers, so the next row compared with them counts as a new one.
    shown_entry = Entry{-1, -1, QString()};
    file_name_label->clear();
    SB1_edit_ADD->setEnabled(false);
    SB1_rotate_ADD->setEnabled(false);
    SB1_info_ADD->setEnabled(false);
    SB_EXIF_1->hide();
    LabelMessOutOfHP->hide();
    // The test lets this method run while the reference panel does not exist yet.
    if (reference_host)
        reference_host->PanelSetRef->hide();
    // Goes together with clearing the view: if the path stayed, choosing the same file again would
    // be taken as already loaded and the view would remain empty.
    loaded_picture_path.clear();
    Panel26->setVisible(main_list->current_index() >= 0);
    PanelMainADD->hide();
}

// ---- Marks

bool TFormADD_EImage::any_entry(bool photos, bool wanted)
{
    // Asks one of two questions of each entry, photo or connected, and stops at the first that
    // answers as wanted. An empty list gives false for both answers, so with two rows and no free
    // file "connected" is found and "not connected" is not.
    for (int i = 0; i < main_list->count(); ++i) {
        const int list = main_list->lists[size_t(i)];
        const bool yes = photos ? is_photo_entry(list, main_list->paths[size_t(i)]) : list > 0;
        if (yes == wanted)
            return true;
    }
    return false;
}

void TFormADD_EImage::mark_by(int what)
{
    if (what == 0) {
        main_list->mark_all();
    } else if (what == 1) {
        main_list->unmark_all();
    } else {
        // The earlier marks go first, so the choice replaces them instead of adding to them.
        main_list->unmark_all();
        for (int i = 0; i < main_list->count(); ++i) {
            const int list = main_list->lists[size_t(i)];
            const bool photo = is_photo_entry(list, main_list->paths[size_t(i)]);
            // The codes overlap: a free picture is taken by 3 and by 4, a row of list 2 by 2 and
            // by 5. Codes 0 and 1 were dealt with above, so what falls through to the last case is
            // 5, the files that are not photos.
            const bool wanted = what == 2 ? list > 0 : what == 3 ? list == 0 : what == 4 ? photo : !photo;
            if (wanted)
                main_list->add_mark(i);
        }
    }
    // Marks set by code are followed up here as a click would be, so the count, the details and
    // the buttons agree with them.
    PanelMainList_1Click();
}

// ---- The list menus

void TFormADD_EImage::ShowFileManagerListMenu(bool pop_up)
{
    // The counts are read from the list anew instead of trusting the members, which date from the
    // last update. With pop_up false the items are only brought up to date and no menu opens.
    marked_count = main_list->marked_count();
    entry_count = main_list->count();
    UpdateCopyPanel();
    const int m = marked_count;
    const int n = entry_count;
    int list = 0;
    int row = 0;
    QString text;
    const int kind = main_list->current_entry(list, row, text);
    const int index = main_list->current_index();
    const QString path = index >= 0 ? main_list->paths[size_t(index)] : QString();
    const bool row_current = kind == 1;

    // The name of the current file is added in brackets only if the item can be used and a line is
    // current; otherwise the plain caption returns and no old name stays in it.
    NS1->setText(t_kopirovat_fajl
                 + (NS1->isEnabled() && index >= 0
                        ? QStringLiteral(" [ ") + name_part_of(entry_file(list, row, path)) + QStringLiteral(" ]")
                        : QString()));
    N43->setEnabled(m == 1 && list_source != 0);
    N47->setEnabled(m == 1);
    // The order of the tests matters: list and row name a row only when row_current holds, and the
    // main photo is asked only for lists from 2 up.
    N20->setEnabled(row_current && list >= 2 && row_main_photo(list, row) >= 0);
    N22->setText(row_current ? t_zamenit_fajl_2 + name_part_of(row_file_path(list, row)) + QLatin1Char(']')
                             : t_zamenit_fajl_2);
    N22->setEnabled(m == 1 && row_current);
    N45->setText(m <= 1 ? t_udalit_fajl : t_udalit_fajly);
    N45->setEnabled(m > 0);
    N56->setEnabled(m == 1 && row_current);
    N46->setEnabled(m == 1);
    N71->setEnabled(m == 1);
    N70->setEnabled(SpeedButton2->isEnabled());
    N29->setEnabled(n > 0);
    // Marking all is offered until nothing is left to mark: on with 4 of 5 marked, off with 5 of
    // 5.
    NO1->setEnabled(m != n);
    NO2->setEnabled(m > 1);
    NO3->setEnabled(any_entry(false, true));
    NO4->setEnabled(any_entry(false, false));
    NO5->setEnabled(any_entry(true, true));
    NO6->setEnabled(any_entry(true, false));
    // Off for an empty list and for a list of one free file. The first entry is read only when
    // there is exactly one, so the empty list is not touched. A longer list of free files leaves
    // the item on; DetachMarkedFiles then tells the user that no connected file was found.
    N48->setEnabled(n > 0 && !(n == 1 && main_list->lists.front() == 0));
    if (pop_up)
        popup_menu_above_cursor(PopupMenuFile);
}

void TFormADD_EImage::ShowConnectListMenu(bool pop_up)
{
    marked_count = main_list->marked_count();
    entry_count = main_list->count();
    const int m = marked_count;
    const int n = entry_count;
    int list = 0;
    int row = 0;
    QString text;
    const int kind = main_list->current_entry(list, row, text);
    const bool has_current = main_list->current_index() >= 0;
    const bool row_current = kind == 1;
    N54->setEnabled(row_current);
    N76->setEnabled(has_current);
    N78->setEnabled(has_current);
    N79->setEnabled(has_current);
    // Has to come before the next lines, which take the state of the attach buttons and the list
    // of unattached marked files from it.
    UpdateAttachButtons();
    // isHidden tells whether the button itself was hidden; isVisible would also be false when a
    // parent widget is not on screen, and the item would go off with it.
    N81->setEnabled(!SB_ADD_FILE->isHidden());
    N82->setEnabled(!SB_ADD_ALL->isHidden());
    // With exactly one unattached marked file the item stays off, so the command for all marked
    // needs at least two.
    N83->setEnabled(attach.unattached_marked_paths.size() > 1);
    N86->setEnabled(row_current);
    N97_->setEnabled(n > 0);
    N98_->setEnabled(n > 0);
    N95_->setEnabled(n > 0);
    N99_->setEnabled(n > 0);
    N106_->setEnabled(n > 0);
    N18->setEnabled(row_current && list >= 2 && row_main_photo(list, row) >= 0);
    N_propertys->setEnabled(m == 1);
    // A single mark on a free file has nothing to disconnect. With several marks the item stays on
    // without looking at each of them.
    N90->setEnabled(m > 0 && !(m == 1 && kind == 2));
    UpdateFileManagerButtons();
    if (pop_up)
        popup_menu_above_cursor(PopupMenuADD);
}

// ---- File properties

void TFormADD_EImage::N71Click()
{
    // Shows the properties of the current line, not of every marked one, and does nothing when
    // there is none.
    int list = 0;
    int row = 0;
    QString text;
    const int kind = main_list->current_entry(list, row, text);
    const int index = main_list->current_index();
    if (kind == 0 || index < 0)
        return;
    current_entry = Entry{list, row, main_list->paths[size_t(index)]};
    const QString path = entry_file(list, row, current_entry.path);
    QString message = t_fajl_3 + name_part_of(path) + t_v_papke_3 + folder_part_of(path) + QLatin1Char('\n');
    if (list > 0)
        message += t_nazvanie_v_albome + row_title(list, row) + QStringLiteral("\"\n");
    message += t_razmer_fajla + file_size_mb_text(path);
    if (is_photo_entry(list, path)) {
        ImageParams params;
        // The result is not tested, since the date below decides: a picture without a usable date
        // goes on to the file's own date.
        read_image_params_from_file(params, path);
        VIC2_DATE taken;
        set_from_exif(taken, params);
        // The date taken comes first; the file's date of last change stands in for it with a
        // caption of its own, so the two cannot be confused.
        if (date_is_undefined(taken))
            message += QLatin1Char('\n') + t_data_poslednego_izmeneniya + date_numeric_text(file_date(path), 0);
        else
            message += QLatin1Char('\n') + date_full_text(taken);
    }
    show_message(message);
}

// ---- Going to a file

void TFormADD_EImage::N43Click()
{
    int list = 0;
    int row = 0;
    QString text;
    const int kind = main_list->current_entry(list, row, text);
    const int index = main_list->current_index();
    // A row is looked up by its list and row, a free file by its path, because the list finds the
    // two in different ways.
    if (kind == 1)
        GoToRowFile(list, row);
    else if (kind == 2 && index >= 0)
        GoToFile(main_list->paths[size_t(index)]);
}

// The left tree goes to the folder of the file; false, after telling the user, when the folder
// is gone.
bool TFormADD_EImage::go_to_folder_of(const QString &path)
{
    const QString folder = folder_part_of(path);
    // Tested before the drive choice and the tree change, so a missing folder leaves both where
    // they were.
    if (!QFileInfo(folder).isDir()) {
        show_message(t_papka + folder + t_ne_najdena);
        return false;
    }
    left_drive_choice = drive_button_of(folder);
    set_left_tree(folder);
    follow_left_drive();
    return true;
}

void TFormADD_EImage::GoToRowFile(int list, int row)
{
    const QString path = row_file_path(list, row);
    ShowPage(0);
    // The tests run in this order on purpose: a missing folder has already been reported and gets
    // no second message, and the row is looked for only after the tree has moved. An empty list
    // gives no message either.
    if (go_to_folder_of(path) && main_list->count() > 0 && main_list->find_item(list, row, 1) < 0)
        show_message(t_fajl_7 + path + t_ne_najden_2);
}

void TFormADD_EImage::GoToFile(const QString &path)
{
    // Same order of tests as in GoToRowFile, but by path. The page is shown afterwards, also when
    // the folder was not found.
    if (go_to_folder_of(path) && main_list->count() > 0 && main_list->find_path(path, 1) < 0)
        show_message(t_fajl_7 + path + t_ne_najden_2);
    ShowPage(0);
}

// ---- The archive search

void TFormADD_EImage::SpeedButton10Click()
{
    find_in_file_lists(0, 1, this);
}

void TFormADD_EImage::SpeedButton2Click()
{
    // The search takes the connected rows of the list only, so rows may hold fewer entries than n
    // counts.
    LIST_BOX rows;
    main_list->to_list_box_ex(rows, 1);
    const int n = main_list->count();
    if (n == 0) {
        show_message(t_fajly_v_spiske_otsutstvuyut);
        return;
    }
    QString hint = t_poisk_osuschestvlyaetsya_tolko_sredi_podklyuchennyh_k_albomu_fajlov;
    // The number is added when some entries are left out: of 10 entries with 4 connected the hint
    // names 4, and with all 10 connected it has no number.
    if (rows.count() != n)
        hint += t_v_spiske + QString::number(rows.count()) + t_podklyuchennyh_fajlov;
    // Without a connected file there is nothing to search, so the hint is shown even if the user
    // switched it off, and the search does not start.
    if (rows.count() == 0) {
        show_message(hint);
        return;
    }
    // The tick in the box is written straight into search_in_list_hint_off, so the next search
    // goes on without the question.
    if (!search_in_list_hint_off)
        message_box_with_check(2, 0, hint, QString(), t_ne_pokazyvat_eto_preduprezhdenie_v_dalnejshem,
                               &search_in_list_hint_off);
    find_in_row_set(0, 1, rows, this);
}

// Turns the search's flag round: a nonzero all_found becomes mode 0, the whole set, and zero
// becomes mode 1, the one row.
void TFormADD_EImage::take_search_result(int all_found, int list, int row, const LIST_BOX &found)
{
    on_archive_search_result(all_found ? 0 : 1, list, row, found);
}

// Mode 1 uses list and row and leaves the set aside; the other mode uses the set alone and makes
// it the new source of the list.
void TFormADD_EImage::on_archive_search_result(int mode, int list, int row, const LIST_BOX &set)
{
    if (mode == 1) {
        GoToRowFile(list, row);
    } else {
        list_source = 2;
        found_rows = set;
        found_paths.clear();
        found_lists.clear();
        found_counts = {};
        // Paths and list numbers are added together, so position i in both belongs to row i of
        // found_rows. Of the counts, 0 is the total, 1 the photos and 2 the rest: five rows with
        // three photos give 5, 3 and 2.
        for (int i = 0; i < set.count(); ++i) {
            found_paths.push_back(row_file_path(set.list_at(i), set.item_at(i)));
            found_lists.push_back(set.list_at(i));
            ++found_counts[0];
            ++found_counts[set.list_at(i) == photo_list ? 1 : 2];
        }
        // The rows found are what the filters choose from until the left folder changes.
        sef_clear(collected);
        // The collection was emptied first, so the former source leaves no entries among the rows
        // found.
        sef_fill_from_rows(collected, set);
        // Comes before the next two lines, which keep the collection's totals as they were before
        // the filters choose from it.
        sef_count(collected);
        connected_at_build = collected.connected;
        total_at_build = collected.count;
        SB_ff_folder_tmp->setChecked(true);
        ApplyListFilters();
    }
    UpdateFileManagerButtons();
    PageControl2->setCurrentWidget(TabSheet3);
    // Both tabs depend on the list's count, which is read here because either branch may have
    // changed what the list holds; TabSheet4 shows only when there is an entry.
    UpdateConnectTabVisibility(main_list->count() == 0);
    PageControl2->setTabVisible(PageControl2->indexOf(TabSheet4), main_list->count() > 0);
    main_list->reselect_current();
    find_bring_to_front();
}
