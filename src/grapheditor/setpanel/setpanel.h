#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "grapheditor/savepage/savepage.h"

class GraphicEditorHost;
class ImageView;
class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QToolButton;
struct GraphicEditorState;

// The graphic editor's left panel (PanelListOfScan): the working set as a column of thumbnails
// with the current item's file name under it, the add button above it on page 0 and the print
// button on page 3, removing items, the set's pop-up menu and drags onto the set. Pictures read
// from files or pasted from the clipboard join the set here, as the add button's menu offers.
class SetPanel : public QWidget
{
    Q_OBJECT

public:
    SetPanel(GraphicEditorState &state, GraphicEditorHost &host, ImageView &scan_view, QWidget *parent);

    void apply_texts();
    // The add button shows on page 0 only, the print button on page 3 only.
    void arrange_for_page(int page);
    void clear_thumbnails();
    // The buttons that follow the set: remove and print, enabled while it holds a picture.
    void update_set_buttons();
    void centre_current_thumbnail();

    // ---- Thumbnails, the label and the current item
    void IEMV_scan_listImageSelect(int index);
    void ge_select_item(int index);
    void ge_select_last_item();
    // Copies an item (the current one when negative) into the scan view unless it shows it.
    void ge_show_set_item(int index);
    void ge_size_thumbnails();
    void refresh_thumbnail(int index);
    void show_current_label();

    // ---- Adding and removing
    int ge_read_file(const QString &path);
    int ge_load_file_into_set(const QString &path, int list, int row);
    void add_cut_out(const QImage &part, int dpi);
    // The scan view's picture, just scanned, as a new item made current; false when not stored.
    bool add_scanned_picture();
    void SB_get_fileClick();
    void SB_LoadFileClick();
    void SB_pasteClick();
    void SB_del_from_listClick();
    // The current item leaves the set without a question (it was written), with its pictures on
    // the print page.
    void remove_current_item();

    // ---- The mouse on the set
    // A click on the set: the scan view returns and the archive list's choice is dropped.
    void IEMV_scan_listClick();
    // The pop-up menu of the set's items (the lines for the save page's folder list stay
    // disabled here); with pop_up it is shown at the mouse.
    void show_set_menu(bool pop_up);
    void EXIF1Click();
    // The same menu for the save page's folder list: its folder lines act on the chosen file.
    void show_folder_menu(bool file_chosen);

signals:
    void folder_command(FolderFileCommand command);
    // The add menu's scanning lines: one page, or a feeder's pages.
    void scan_requested();
    void batch_scan_requested();

public:
    // A drag from another list or thumbnail view is taken while page 0 or 2 shows; dropped on
    // page 0 it adds the archive list's current entry as the add button does, and then acts as
    // a click on the set. False when the drop is refused.
    bool set_accepts_drag(const QObject *source) const;
    bool drop_on_set(const QObject *source);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    GraphicEditorState &state;
    GraphicEditorHost &host;
    ImageView &view;

    bool menu_for_folder = false; // the pop-up menu was asked for by the folder list

    // "Проблемы чтения файла" with the path and the reader's reason.
    void report_unread_file(const QString &path);

    QWidget *PP_add_file = nullptr;
    QToolButton *SB_get_file = nullptr;
    QWidget *PanelAddToPrint = nullptr;
    QToolButton *SB_add_to_print = nullptr;
    QListWidget *IEMV_scan_list = nullptr;
    QLabel *LabelFN_to_save = nullptr;
    QToolButton *SB_del_from_list = nullptr;
    QMenu *PopupMenuSave = nullptr;
    QAction *N25 = nullptr; // "Просмотр"
    QAction *EXIF1 = nullptr;
    QAction *N27 = nullptr; // "Удалить файл"
    QAction *N28 = nullptr; // "Удалить строку"
    QAction *N29 = nullptr; // "Записать файл"
    QAction *N74 = nullptr; // "Обновить картинку"
    QAction *N41 = nullptr; // "Прочитать файл для редактирования"

    void build_controls();
    void build_set_menu();
    void add_thumbnail(int index);
    int ge_put_into_set(int kind);
    // Clicks, drags and drops on the set's thumbnails; true when the event was taken.
    bool set_list_event(QEvent *event);
};
