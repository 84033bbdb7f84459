#pragma once

#include <QList>
#include <QPoint>
#include <QWidget>

#include "connect/coding/photoencoding.h"
#include "imageviews/coded/accesskey.h"
#include "model/listbox.h"
#include "shell/openeranswers.h"

class ImageView;
class LBIEMV;
class QCheckBox;
class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QToolButton;

// The window of secret photos ("Кодирование изображений"): the Album's access code is created and
// entered here, the setting of what the program allows without it is chosen, photos are encoded
// into coded ".EIM" files and coded photos are viewed and written back plain. Modeless, on top,
// borderless and dragged by its top bar; made on first use (window 25) and kept for the run.
class TFormCPic : public QWidget, public SearchResultReceiver
{
    Q_OBJECT

public:
    static constexpr int window_number = 25;
    static constexpr int new_code_panel_width = 580;
    static constexpr int many_files = 200; // encoding more asks a second time
    static constexpr int shortest_code = 3; // an access code has at least this many characters
    static constexpr int encode_view_zoom_step = 20; // the preview's zoom buttons, in percent

    TFormCPic();
    ~TFormCPic() override;

    // ---- Opening
    // mode 0: from the main window's menu (the photos around its current row are offered); 1 with
    // given rows. Without a code in the Album only the new-code panel shows.
    void show_coding_window(int mode);
    void show_coding_window_for_rows(const LIST_BOX &rows);

    // ---- The code page
    void refresh_code_page();
    bool enter_access_code(); // SpeedButton8
    void show_new_code_panel();
    void set_new_access_code(); // SB_SET_NEW_CODE
    void update_start_lock_setting(QRadioButton *clicked);

    // ---- The encoding page
    void show_encode_entry();
    bool encode_current_entry(); // SpeedButton14
    int encode_all_entries(); // SpeedButton15: the number encoded
    bool encode_stop_requested();
    void gather_all_secret_photos(); // SB_all_photo
    void gather_all_photos(); // SB_all_secret
    void clear_encode_list(); // SpeedButton17
    void remove_encode_entry(); // SB_delete_string_from_list
    void find_photos(); // SB_find_photo
    void take_search_result(int all_found, int list, int row, const LIST_BOX &found) override;
    QList<int> encode_rows() const; // the entries' photo rows in list order

    // ---- The coded-photos page
    void count_coded_rows();
    void select_coded_entry(LBIEMV *list);
    bool write_decoded_copy_of_selected(); // SpeedButton19
    bool write_album_file_plain(); // SpeedButton18
    void go_to_connection_editor(); // SpeedButton20

    // ---- The page changing the access code ("Перекодирование Альбома")
    void open_recode_page(); // SpeedButton22
    void show_recode_page();
    bool accept_new_code(); // SB_CHANGE_CODE: true when the new code waits for the run
    bool recode_archive(); // SB_RecodeBase: true when the code changed
    // SB_DeleteCode: every coded photo written back plain and the code removed; true when it was.
    // (The run's key alone goes with the free function ::remove_access_code.)
    bool remove_access_code();
    void set_decode_format(bool png); // RadioButton7 / RadioButton8
    QList<int> recode_rows() const; // the coded rows a run goes over, in row order

    // ---- The page of the sources folder ("Файлы для удаления")
    void ask_copy_sources_once();
    void refresh_sources_page();
    bool check_sources_folder();
    bool destroy_sources_folder(); // SB_delete_file: true when the folder is gone
    bool move_sources_folder(); // SpeedButton21: true when the folder moved
    bool choose_sources_target(QString &target); // the folder the sources folder becomes

    // ---- State
    int mode = 0;
    int new_code_mode = 0;
    int code_unchanged = 1;
    int first_show = 1;
    int coded_rows_counted = 0;
    int stop_requested = 0;
    int report_flag = 1;
    int selected_coded_row = -1;
    int decode_level_png = 5; // PNG compression of decoded files written without the dialog
    int decode_level_jpg = 80; // their JPEG quality
    QList<int> coded_rows; // rows of list 1 with the coded flag when the window opened
    EncodingRecord record; // the photos coded and sources copied in this opening
    AccessKey pending_key; // the key of the new code accepted by "Новый код доступа"
    int copy_sources = 0; // the copy-sources option of the run
    int copy_proposal_shown = 0; // the proposal to copy sources was made in this run
    bool replacing_sources_confirmed = false; // encoding without copies was agreed to in this run
    QStringList found_sources; // the files under the sources folder at the last refresh
    QString sources_target; // the folder chosen last for moving the sources folder

    // ---- Controls
    QToolButton *SB_exit = nullptr;
    QFrame *top_bar = nullptr;
    QTabWidget *PageControl3 = nullptr;
    QWidget *TabSheet6 = nullptr;
    QWidget *TabSheet4 = nullptr;
    QWidget *TabSheet3 = nullptr;

    QFrame *PanelNewPassword = nullptr;
    QLabel *LabelNewHead = nullptr;
    QLabel *LabelNewRule = nullptr;
    QLabel *LabelCode1 = nullptr;
    QLabel *LabelCode2 = nullptr;
    QLineEdit *Edit_Code_1 = nullptr;
    QLineEdit *Edit_Code_2 = nullptr;
    QPushButton *SB_SET_NEW_CODE = nullptr;

    QFrame *PanelPassword = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label28 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QPushButton *SpeedButton8 = nullptr;
    QFrame *PanelCodeRegime = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QLabel *LabelRegime1 = nullptr;
    QLabel *LabelRegime2a = nullptr;
    QLabel *LabelRegime2b = nullptr;
    QFrame *PanelRecodeArchive = nullptr;
    QPushButton *SpeedButton22 = nullptr;

    QWidget *PanelLBIEMV_List = nullptr;
    LBIEMV *encode_list = nullptr;
    QPushButton *SB_find_photo = nullptr;
    QPushButton *SB_all_photo = nullptr;
    QPushButton *SB_all_secret = nullptr;
    QPushButton *SpeedButton17 = nullptr;
    QPushButton *SB_delete_string_from_list = nullptr;
    QPushButton *SB_photos_with_references = nullptr;
    ImageView *ImageEnView3 = nullptr;
    QToolButton *SB_feet_ADD = nullptr; // the preview's view buttons
    QToolButton *SB_100_ADD = nullptr;
    QToolButton *SB_plus_ADD = nullptr;
    QToolButton *SB_minus_ADD = nullptr;
    QToolButton *SB_info_ADD = nullptr;
    QLabel *LabelTitle = nullptr;
    QLabel *LabelFile = nullptr;
    QLabel *LabelDate = nullptr;
    QCheckBox *CheckBoxChangeName = nullptr;
    QCheckBox *CheckBox6 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QSlider *TrackBarCompression = nullptr;
    QPushButton *SpeedButton14 = nullptr;
    QPushButton *SpeedButton15 = nullptr;
    QPushButton *SB_interrupt_Encode = nullptr;

    QWidget *PanelLBIEMV_old_coded_files = nullptr;
    QWidget *PanelLBIEMV_NEW_coded_files = nullptr;
    LBIEMV *old_coded_list = nullptr;
    LBIEMV *new_coded_list = nullptr;
    ImageView *ImageEnView2 = nullptr;
    QLabel *LabelFNCode = nullptr;
    QFrame *Panel2 = nullptr;
    QRadioButton *RadioButton5 = nullptr; // PNG
    QRadioButton *RadioButton6 = nullptr; // JPG
    QPushButton *SpeedButton19 = nullptr;
    QPushButton *SpeedButton18 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QPushButton *SpeedButton20 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;

    QWidget *TS_Recode = nullptr;
    QTabWidget *PageControlRecode = nullptr;
    QWidget *TabSheet5 = nullptr;
    QWidget *TabSheet7 = nullptr;
    QLabel *Label52 = nullptr;
    QLabel *LabelRecodeTime = nullptr;
    QLabel *LabelRecodeNote = nullptr;
    QLabel *LabelEdit1 = nullptr;
    QLabel *LabelEdit2 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *SB_CHANGE_CODE = nullptr;
    QCheckBox *CheckBox5 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QFrame *PanelRecodeBase = nullptr;
    QPushButton *SB_RecodeBase = nullptr;
    QFrame *PanelRecodeRegime = nullptr;
    QRadioButton *RadioButton7 = nullptr; // PNG
    QRadioButton *RadioButton8 = nullptr; // JPG
    QSlider *TrackBarCompressPNG_JPG = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QProgressBar *ProgressBar2 = nullptr;
    QLabel *LabelDecodeNote = nullptr;
    QPushButton *SB_DeleteCode = nullptr;

    QWidget *TS_To_DELETE = nullptr;
    QLabel *Label43 = nullptr;
    QWidget *PanelLBIEMV_source = nullptr;
    LBIEMV *source_list = nullptr;
    ImageView *IEV_To_DEL = nullptr;
    QPushButton *SB_delete_file = nullptr;
    QPushButton *SpeedButton21 = nullptr;

    ImageView *IEV_SF = nullptr; // the hidden work view

signals:
    // The window closed: the connection editor builds its file views afresh at its next opening.
    void closed();
    // One more photo was encoded by "Закодировать все" (count from 1).
    void entry_encoded(int count);
    // The connection editor opens at the row.
    void connection_editor_requested(int list, int row);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_controls();
    QWidget *build_code_page();
    QWidget *build_encode_page();
    QWidget *build_coded_page();
    QWidget *build_recode_page();
    QWidget *build_remove_code_page();
    QWidget *build_sources_page();
    void show_found_source();
    void update_recode_buttons();
    void set_recode_panel_alarm(bool alarm);
    void build_new_code_panel();
    // The photo lists of the page shown laid out again for the width they have now.
    void lay_out_shown_lists();
    void form_show();
    void form_close();
    void set_captions();
    void update_new_code_buttons();
    void fill_encode_list_around_main_row();
    QLayout *build_encode_view_buttons(QWidget *page);
    int current_encode_row() const; // the current entry's photo row, -1 none
    void enable_encode_view_buttons(bool on);
    void zoom_encode_view(int step);
    void mark_encode_view_fit();
    void fill_encode_list(const QList<int> &rows);
    void refresh_coded_page_visibility();
    void remove_coded_entry(LBIEMV *list, int row);
    bool coded_photos_exist() const;
    bool code_exists() const;
    // The viewing buttons with no line selected take the first line, of the Album's coded photos
    // before those coded in this opening. True when a coded photo is selected.
    bool select_first_coded_entry_when_none();
    void view_selected_coded_photo();
    // The decode buttons with the secret files hidden: the preview is empty, and the user is told
    // why nothing is written. True when refused.
    bool decoding_refused_while_hidden();
    void show_selected_coded_info();

    int saved_change_count = 0;
    QPoint drag_start;
    bool dragging = false;
};
