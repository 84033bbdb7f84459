#pragma once

#include <QWidget>

#include <array>

class AccessCodePage;
class AutoCopier;
class PictureControl;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
struct ServicePagesState;
class ServicePagesHost;

// The service page "Дополнительно": the statistics with the Album's name, comment, the names of
// document copies and the start-up photo choice, the title page on which the album kind is
// chosen by its header picture, and the check page (check and repair, AutoCopy). It also decides
// the album kind at start and loads the custom header of kind 5.
class AlbumSettingsPage : public QWidget
{
    Q_OBJECT

public:
    AlbumSettingsPage(ServicePagesState &state, ServicePagesHost &host, AutoCopier &auto_copier,
                      QWidget *parent = nullptr);

    // ---- Controls
    QTabWidget *PC_DOP = nullptr;
    QWidget *TS_stat = nullptr;
    QWidget *TS_4 = nullptr;
    QWidget *TS_TEST = nullptr;
    // Statistics page
    QLabel *Label40 = nullptr;
    QLineEdit *EditBaseName1 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *SB_info = nullptr;
    QLabel *Label26 = nullptr;
    QLineEdit *EditDOC_NAME = nullptr;
    QLineEdit *EditDOC_NAME_M = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    // Title page: one radio button and one header picture per kind; RB_DOP (kind 5) is hidden
    // until offer_custom_kind.
    std::array<QRadioButton *, 6> kind_buttons{}; // RB_II_0 .. RB_II_4, RB_DOP
    std::array<PictureControl *, 6> header_pictures{};
    // Check page
    QPushButton *SpeedButton7 = nullptr;
    QPushButton *SB_sph = nullptr;
    QPushButton *SB_find_files_from_arch = nullptr;
    QPushButton *SB_auto_copy = nullptr;
    QLabel *Label_auto_copy = nullptr;
    QLabel *LabelMessSPH = nullptr;
    QLabel *LabelMessFindFiles = nullptr;

    // ---- The album kind
    void set_album_kind(int kind);
    // At the main window's first show: the backup names and kind 5 with its header when the custom
    // header applies; nonzero when it was loaded.
    int load_custom_header_picture();
    QImage header_picture(int kind) const;
    // The sixth kind's choice and picture show on the title page (the main window's extra switch).
    void offer_custom_kind();

    // ---- The page
    void update_statistics(AccessCodePage *code_page = nullptr);
    void TS_dopShow();

    // ---- Handlers
    void RB_II_0Click(int kind); // every radio button and header picture of the title page
    void SpeedButton12Click();
    void EditBaseName1Change();
    void EditDOC_NAMEChange();
    void EditDOC_NAME_MChange();
    void SB_infoClick();
    void RadioButton1Click();
    void RadioButton2Click();
    void SpeedButton7Click();
    int SB_auto_copyClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_statistics_page();
    void build_title_page();
    void build_check_page();
    void check_kind_button(int kind);

    ServicePagesState &state;
    ServicePagesHost &host;
    AutoCopier &auto_copier;
    bool quiet = false; // the program fills the edits: their change handlers do nothing
};
