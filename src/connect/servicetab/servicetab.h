#pragma once

#include <QWidget>

#include <vector>

#include "editing/connecting/missingfiles.h"

class ConnectionEditorHost;
class FileListTab;
class FileManagerPage;
class ImageView;
class LBIEMV;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class ShellWindows;
struct ConnectionEditorState;

// What the service tab reaches of the window: the state the pages share, what the window answers
// for its pages, the file list (the found rows and the replacement of a row's file) and the file
// manager (the left tree back at the Album folder).
struct ServiceTabLinks
{
    ConnectionEditorState &state;
    ConnectionEditorHost &host;
    FileListTab &file_list;
    FileManagerPage &manager;
};

// The service tab of the connection editor (TabSheet11, "Сервис"): the statistics, the checks of
// the connected files with their two result lists (missing files, files outside the Album or in
// folders beside it, small photos, rows without references or for illustration only), the files
// outside the Album, lists of rows of a kind, the settings page (TS_setup) and the page of a coded
// file read with another access code (TS_next_code), offered only while such a file is marked.
//
// While small photos are written the tab is the run's stop: its stop button asks whether to stop.
class ServiceTab final : public QWidget, public SmallPhotoStop
{
    Q_OBJECT

public:
    ServiceTab(const ServiceTabLinks &links, QWidget *settings_page, QWidget *other_code_page,
               QWidget *parent = nullptr);
    ~ServiceTab() override;

    void SetServiceTabTexts();
    void LayOutPanels(); // the fixed sizes, at the first show
    // The tab was shown: without a coded file it opens on the settings page, and on its first
    // page the statistics are filled.
    void on_shown();
    void show_settings_page();
    // A page the window makes for the tab, after those above, under its title.
    void add_page(QWidget *page, const QString &title);
    void offer_other_code(bool offered);
    bool other_code_offered() const;
    // A double click on either result list, or on the picture of the selected row, opens that
    // row in the shell's quick viewer.
    void connect_list_requests(ShellWindows &windows);

    // ---- Pages and the result lists (servicetab.cpp)
    void PageControlServiceChange();
    void PageControl4Change();
    void ResetServicePages();
    void PrepareServiceLists(int test);
    void PanelLBIEMV_SERVICE_topClick();
    void PanelLBIEMV_SERVICE_bottomClick();
    void ClearSmallPhotoView();
    // The first entry found is selected as a click selects it: the list shows from its start.
    void select_first_result();
    int service_test = 0; // the test whose results the lists hold (0 none)

    // ---- Statistics (servicestatistics.cpp)
    void ShowStatistics();
    void SpeedButton9Click(); // to the small-photo page

    // ---- Missing files and files by location (servicefiletests.cpp)
    void SB_TEST_file_existClick();
    void SB_parallelClick();
    void SB_out_ofClick();
    void FindFilesByLocation(int test);
    void SB_del_file_from_archClick();
    void SB_del_ALL_files_from_archClick();
    void SB_TEST_go_to_fileClick();
    void SB_change_file_findClick();

    // ---- Small photos (servicesmallphotos.cpp)
    void SB_test_small_photoClick();
    void SB_test_small_photo_listClick();
    void TestSmallPhotos(int from_list);
    void ShowServicePhoto();
    bool ConfirmSmallPhotoRewrite(int count);
    void SB_create_small_photoClick();
    void SB_create_small_photo_absentClick();
    void SB_create_ALL_of_small_photoClick();
    void SB_delete_notClick(); // SB_delete_not_used
    void take_filter_choice(); // the smoothing radio buttons into the writer's choice

    // ---- The run's stop (servicesmallphotorun.cpp)
    void SetSmallPhotoRunning(int running);
    bool SmallPhotoStopRequested();
    void SB_interrupt_SPHClick();
    void show_stop_button(bool shown) override { SetSmallPhotoRunning(shown ? 1 : 0); }
    int small_photo_stop_requested() override { return SmallPhotoStopRequested() ? 1 : 0; }
    bool small_photos_running() const { return running; }

    // ---- Rows by references and kind, files outside the Album (servicerowlists.cpp)
    void SpeedButton4Click(); // rows without references
    void SpeedButton6Click(); // rows for illustration only
    void ShowServiceRowsInList(int lower);
    void SpeedButton12Click(); // to the selected row's file
    void SB_set_listClick();
    void SB_count_externalClick();
    void CopyOutsideFiles(int mode); // the three copy buttons: 0 all, 1 all but beside, 2 beside only

private:
    void make_pages();
    QWidget *tab_of(QWidget *page) const; // the tab that shows the page (its scroll area)
    QWidget *make_statistics_page();
    QWidget *make_connected_files_page();
    QWidget *make_file_tests_page();
    QWidget *make_small_photo_page();
    QWidget *make_references_page();
    QWidget *make_external_page();
    QWidget *make_row_list_page();
    QWidget *make_result_panel();
    void show_list_count(QLabel *label, int list);
    bool small_photo_access(const QString &refusal) const;
    void after_row_removal();
    void end_full_rewrite();

    ServiceTabLinks links;
    bool running = false; // small photos are being written
    bool stop_requested = false;
    int service_list = -1; // the (list, row) last selected in either result list
    int service_row = -1;

    QTabWidget *PageControlService = nullptr;
    QWidget *TabSheet12 = nullptr;
    QWidget *TabSheet13 = nullptr;
    QTabWidget *PageControl4 = nullptr;
    QWidget *TabSheet15 = nullptr;
    QTabWidget *PageControl5 = nullptr;
    QWidget *TabSheet17 = nullptr;
    QWidget *TabSheet18 = nullptr;
    QWidget *TabSheet20 = nullptr;
    QWidget *TS_external = nullptr;
    QWidget *TS_dop_list = nullptr;
    QWidget *TS_setup = nullptr;
    QWidget *TS_next_code = nullptr;

    // Statistics
    std::vector<QLabel *> LabelSTAT; // LabelSTAT_01 .. LabelSTAT_13 at 0 .. 12
    QLabel *Label_dpi_2 = nullptr;
    QLabel *Label_dpi_3 = nullptr;
    QLabel *Label_dpi_4 = nullptr;
    QPushButton *SpeedButton9 = nullptr;

    // The result lists and what acts on their selection
    QWidget *PanelLBIEMV_SERVICE_top = nullptr;
    QWidget *PanelLBIEMV_SERVICE_bottom = nullptr;
    LBIEMV *upper = nullptr;
    LBIEMV *lower = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *Label19 = nullptr;
    QLabel *Labell_TEST_fn = nullptr;
    QLabel *Label24_FN = nullptr;
    QLabel *Label25 = nullptr;
    QPushButton *SB_del_file_from_arch = nullptr;
    QPushButton *SB_change_file_find = nullptr;
    QPushButton *SB_del_ALL_files_from_arch = nullptr;
    QPushButton *SB_TEST_go_to_file = nullptr;

    // File tests
    QPushButton *SB_TEST_file_exist = nullptr;
    QPushButton *SB_parallel = nullptr;
    QPushButton *SB_out_of = nullptr;

    // Small photos
    QPushButton *SB_test_small_photo = nullptr;
    QPushButton *SB_test_small_photo_list = nullptr;
    QPushButton *SB_delete_not_used = nullptr;
    QWidget *PanelTestResultSmallPhoto = nullptr;
    ImageView *IEV_TO_SMALL = nullptr;
    ImageView *IEV_small_photo = nullptr;
    QLabel *Label_GB = nullptr;
    QRadioButton *RB_Lanczos3 = nullptr;
    QRadioButton *RB_Hermit = nullptr;
    QRadioButton *RB_Bicubic = nullptr;
    QRadioButton *RB_BSpline = nullptr;
    QPushButton *SB_create_small_photo = nullptr;
    QPushButton *SB_create_small_photo_absent = nullptr;
    QPushButton *SB_create_ALL_of_small_photo = nullptr;
    QPushButton *SB_interrupt_SPH = nullptr;

    // References
    QLabel *Label23 = nullptr;
    QPushButton *SpeedButton4 = nullptr;
    QPushButton *SpeedButton6 = nullptr;
    QPushButton *SpeedButton7 = nullptr;
    QPushButton *SpeedButton5 = nullptr;
    QPushButton *SpeedButton12 = nullptr;

    // Outside files
    QPushButton *SB_count_external = nullptr;
    QPushButton *SB_copy_all_ext = nullptr;
    QPushButton *SB_copy_only_ext = nullptr;
    QPushButton *SB_copy_only_parallel = nullptr;

    // Lists of rows
    QLabel *Label4 = nullptr;
    std::vector<QRadioButton *> RB_L; // RB_L_1 .. RB_L_7 at 0 .. 6
    QPushButton *SB_set_list = nullptr;
};
