#pragma once

#include <QString>
#include <QWidget>

#include "connect/pagestate/connectioneditorstate.h"

class ConnectionEditorHost;
class ImageView;
class LBIEMV;
class ListDropTarget;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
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

    // ---- The current entry
    void RefreshCurrentEntry();
    // The picture of the current entry is read again at the next refresh.
    void reload_current_entry();
    void ShowEntryDetails(int list, int row, bool reload, const QString &path);
    void ClearCurrentEntryView();
    void ShowRowStatus();
    void disable_picture_commands();
    void SB1_edit_ADDClick(); // the graphic editor on the main file list
    void ShowMarkedCount() { } // the marked-count label comes with the group operations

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

private:
    void make_pages(ReferencePanel &references);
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
    QPlainTextEdit *MemoAddPhoto = nullptr;

    QMenu *PopupMenuADD = nullptr;
    QAction *N54 = nullptr, *N76 = nullptr, *N78 = nullptr, *N79 = nullptr, *N81 = nullptr, *N82 = nullptr,
            *N83 = nullptr, *N86 = nullptr, *N49 = nullptr, *N18 = nullptr, *N_propertys = nullptr,
            *N90 = nullptr;
    QMenu *N30 = nullptr; // "Отметить ..."
    QAction *N97_ = nullptr, *N98_ = nullptr, *N95_ = nullptr, *N96_ = nullptr, *N99_ = nullptr,
            *N106_ = nullptr;
};
