#pragma once

#include <QString>
#include <QWidget>

#include "connect/pagestate/connectioneditorstate.h"
#include "imageviews/exif/imageparams.h"
#include "model/inexactdate.h"
#include "model/listbox.h"

class ConnectionEditorHost;
class ImageView;
class LBIEMV;
class ListDropTarget;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;
class ReferencePanel;
class ReferenceTab;
struct AttachButtons;
struct ImageParams;
struct VIC2_COMMENT;

// The connect tab of the connection editor (TabSheet2, "Подключение к Альбому, редактирование"):
// the main file list on its left, the current entry (a connected row or a free file) with its
// title, date, picture and comment on its right, the buttons that connect the marked files, the
// list's menu on this page, and the tab's pages: the reference panel on its first page
// (TS_name_ref), whose targets are the marked rows, and the pages of rows and multipage photos.
class ConnectTab final : public QWidget
{
    Q_OBJECT

public:
    ConnectTab(ConnectionEditorState &state, ConnectionEditorHost &host, ReferencePanel &references,
               QWidget *parent = nullptr);

    void SetConnectTabTexts();
    void ApplyHintSetting(bool on);
    void LayOutPanels(); // the fixed sizes, at the first show

    // ---- The main file list's place on this page
    void take_main_list(LBIEMV &list);
    // A click on the list: the entry's commands are off and the marked count goes until the
    // click's work shows them again.
    void before_list_click();
    void show_selection_count(); // "Отмечено" and the marked count, the attach buttons' panel
    void clear_selection_count();
    void offer_multipage_page(bool offered);
    // The tab's pages, which the window's own pages join.
    QTabWidget *page_control() const { return PageControl3; }
    QWidget *multipage_sheet() const { return TS_multipage; }

    // ---- The current entry
    void RefreshCurrentEntry();
    // The picture of the current entry is read again at the next refresh.
    void reload_current_entry();
    void ShowEntryDetails(int list, int row, bool reload, const QString &path);
    void ClearCurrentEntryView();
    void ShowRowStatus();
    void disable_picture_commands();
    void SB1_edit_ADDClick(); // the graphic editor on the main file list

    // ---- The current file's commands (currentfile.cpp)
    void EditNameChange(); // every keystroke is the row's title at once
    void SB_DATEClick(); // the row's first date in the date editor
    void ShowComment();
    void ShowCommentIfRow();
    // After the entry's picture was shown: the comment and EXIF commands of the one marked row.
    void EnableEntryCommands(int list, int row);
    // The photo's EXIF information appended to its row's comment; a photo without EXIF data is
    // told so and keeps its comment. True when the comment grew.
    bool AddExifToComment();
    void SB_EDIT_COMMENTClick();
    void SB_show_EXIFClick();
    void SB1_ViewClick();
    void SB1_info_ADDClick();
    void SB1_rotate_ADDClick();
    void N18Click(); // to the file of the row's main photo
    // 0 first, 1 previous, 2 next, 3 last; any other value reselects the current entry.
    void NavigateList(int command);
    // 0 "Подключение/редактирование", 1 "Дополнительно" on "Свойства файла", 2 "Многостраничное
    // фото"; a page not offered for the current entry leaves the pages as they are.
    void show_entry_page(int page);
    void SB_change_fileClick(); // "Заменить файл на другой, сохранив все ссылки и свойства"

    // ---- File properties and the start-up picture (fileproperties.cpp, startuppicture.cpp)
    void SetPropertyTexts();
    // The groups filled from the marked rows; with only_when_shown only while the property page
    // shows.
    void ShowProperties(bool only_when_shown);
    // The checked values written into the marked rows, after a question for several; false when
    // the user cancelled.
    bool ApplyProperties();
    void SB_set_arch_main_photoClick();
    void SB_view_arch_main_photoClick();
    void SB_del_arch_main_photoClick();

    // ---- Group operations (groupoperations.cpp)
    // 0 one date, 1 one reference set, 2 add the set's references, 3 remove them, 5 add a text
    // before the titles, 6 cut a text out of them, 7 add the EXIF information to the comments.
    void GroupEditMarkedRows(int operation);
    void ShowGroupPage();
    void ShowReferenceSet();
    void SpeedButton24Click(); // the group date
    void SpeedButton28Click(); // the reference set
    // Marks the photo entries (photos) or all others; none is told.
    void MarkByKind(bool photos);
    void ShowMarkedCount();
    // "Отключить от Альбома" shows while a marked entry (else the current one) is a row.
    void UpdateRemoveButton();

    // The group operations' date and reference set, kept for the run.
    VIC2_DATE group_date;
    LIST_BOX group_reference_set;

    // ---- The reference panel on the first page
    void BindReferencePanel();
    // The marked rows become the panel's targets; the panel shows only while there are some.
    void UpdateReferencePanel();
    void close_other_lists_menu(); // the panel's extra-list choice goes back to none
    void set_reference_captions();

    // ---- Connecting files
    void show_attach_buttons(const AttachButtons &buttons);
    void SB_ADD_FILEClick();
    void SB_ADD_ALLClick();
    // Lines dropped on the connect tab: the one file's button when it shows, else the set's.
    void DropOnConnectTab();
    // The entry view and the first page take lines dragged from the target's list boxes.
    void accept_list_drops(ListDropTarget &target);
    // The comment memo before a file is connected, and the EXIF information the memo shows and
    // hands to the new row's comment.
    void clear_comment();
    void take_exif_comment(const ImageParams &params, int kind, VIC2_COMMENT &comment);

    // ---- The list menu on this page
    void ShowConnectListMenu(bool pop_up = true);
    void update_mark_items(); // the items that need several marks

protected:
    // Double clicks on the file's name and the comment open the viewer and the comment editor.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void make_pages(ReferencePanel &references);
    void make_navigation_buttons();
    void make_property_page();
    void make_startup_picture_panel(QWidget *page);
    void make_group_page();
    void apply_property_click(bool documents);
    void player_radio_click();
    bool property_page_shown() const;
    void make_entry_view();
    void make_attach_buttons();
    void make_list_menu();

    ConnectionEditorState &state;
    ConnectionEditorHost &host;
    ConnectionEntry shown_entry; // whose details the tab shows
    QString loaded_picture_path; // whose picture IEV_ADD holds

    QTabWidget *PageControl3 = nullptr; // the tab's pages
    QWidget *TS_name_ref = nullptr;
    ReferenceTab *reference_host = nullptr; // PanelSetRef and its buttons, on TS_name_ref
    QWidget *TS_dop = nullptr;
    QWidget *TS_multipage = nullptr;

    QWidget *PanelBKG_menu_ADD2 = nullptr; // the main file list on this page
    QLabel *Label_N_selected = nullptr;
    QWidget *Panel46 = nullptr; // the attach buttons
    QToolButton *SB_ADD_FILE = nullptr;
    QToolButton *SB_ADD_ALL = nullptr;
    QWidget *Panel45 = nullptr;
    QWidget *Panel26 = nullptr;
    QWidget *PanelMainADD = nullptr;
    QLabel *file_name_label = nullptr;
    QLabel *Label2 = nullptr; // "Название файла в Альбоме", over EditName
    QLineEdit *EditName = nullptr;
    QToolButton *SB_DATE = nullptr;
    QToolButton *SB1_edit_ADD = nullptr;
    QToolButton *SB1_rotate_ADD = nullptr;
    QToolButton *SB1_info_ADD = nullptr;
    QToolButton *SB_EXIF_1 = nullptr;
    QLabel *LabelStatus = nullptr;
    ImageView *IEV_ADD = nullptr;
    QLabel *LabelFN = nullptr;
    QLabel *LabelMessOutOfHP = nullptr;
    QLabel *Label32 = nullptr; // "Комментарий: ", over MemoAddPhoto
    QPlainTextEdit *MemoAddPhoto = nullptr;

    QToolButton *SB1_View = nullptr;
    ImageParams shown_params; // the current photo's EXIF data, read with its picture
    bool shown_has_exif = false;
    QToolButton *SpeedButton49 = nullptr, *SpeedButton58 = nullptr, *SpeedButton59 = nullptr,
                *SpeedButton60 = nullptr; // first, previous, next, last
    QToolButton *SB_Remove = nullptr;

    // The property page (TS_status) and the group page (TabSheet22) on TS_dop
    QTabWidget *PageControl1 = nullptr;
    QWidget *TS_status = nullptr;
    QGroupBox *GB_status = nullptr, *GB_illustration = nullptr, *GB_secret = nullptr, *GB_doc = nullptr;
    QRadioButton *RB_32_status_STD = nullptr, *RB_32_status_BAD = nullptr, *RB_32_status_SPEC = nullptr,
                 *RB_BUF1 = nullptr;
    QRadioButton *RB_32_std = nullptr, *RB_32_only_illustration = nullptr,
                 *RB_32_only_illustration_MULTIPAGE = nullptr, *RB_BUF2 = nullptr;
    QRadioButton *RB_32_not_secret = nullptr, *RB_32_is_secret = nullptr, *RB_BUF3 = nullptr;
    QRadioButton *RB_32_not_DOC = nullptr, *RB_32_is_DOC = nullptr, *RB_BUF4 = nullptr;
    QWidget *PanelViewVideoRegime = nullptr;
    QLabel *Label24 = nullptr;
    QRadioButton *RB_use_external = nullptr, *RB_internal_player = nullptr, *RB_BUF5 = nullptr;
    QToolButton *SB_ADD_FROM_EXIF = nullptr, *SB_EDIT_COMMENT = nullptr, *SB_show_EXIF = nullptr,
                *SB_change_file = nullptr;
    QWidget *Panel_arch_main_photo = nullptr;
    QToolButton *SB_set_arch_main_photo = nullptr, *SB_view_arch_main_photo = nullptr,
                *SB_del_arch_main_photo = nullptr;
    QLabel *Label10 = nullptr;
    ImageView *IEV_arch_main_photo = nullptr;
    bool property_texts_set = false;
    bool properties_updating = true; // nothing is applied before the groups were first filled
    int several_rows_question_off = 0; // "Не задавать в дальнейшем этот вопрос"
    QString startup_picture_shown; // the start-up picture file last written or shown

    QWidget *TabSheet22 = nullptr;
    QLabel *Label39 = nullptr;
    QWidget *PanelGroup = nullptr;
    QToolButton *SpeedButton31 = nullptr, *SpeedButton24 = nullptr, *SpeedButton38 = nullptr,
                *SpeedButton41 = nullptr, *SpeedButton42 = nullptr, *SpeedButton28 = nullptr,
                *SpeedButton43 = nullptr, *SpeedButton44 = nullptr, *SpeedButton40 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;

    QMenu *PopupMenuADD = nullptr;
    QAction *N54 = nullptr, *N76 = nullptr, *N78 = nullptr, *N79 = nullptr, *N81 = nullptr, *N82 = nullptr,
            *N83 = nullptr, *N86 = nullptr, *N49 = nullptr, *N18 = nullptr, *N_propertys = nullptr,
            *N90 = nullptr;
    QMenu *N30 = nullptr; // "Отметить ..."
    QAction *N97_ = nullptr, *N98_ = nullptr, *N95_ = nullptr, *N96_ = nullptr, *N99_ = nullptr,
            *N106_ = nullptr;
};
