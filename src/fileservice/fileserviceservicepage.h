#pragma once

#include <QFrame>

#include <array>

class FileServiceCopyPage;
class ImageView;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

// The service page (Panel_BKG_service): the page control of the service tasks. Its sheets are
// the hosts of their pages: main photos of videos and documents, copying into the Album, the
// small photos and the access code, the rows, and "Дополнительно" with the statistics, the
// Album's title and the check of the Album.
class FileServiceServicePage : public QFrame
{
    Q_OBJECT
public:
    explicit FileServiceServicePage(QWidget *parent = nullptr);

    QTabWidget *PageControlService;
    QWidget *TS_main_photo_video;
    QWidget *TS_serv_copy;
    FileServiceCopyPage *copy_page;
    QWidget *TS_old_service1;
    QWidget *TabSheet6;
    QWidget *TS_dop;

    // Files: small photos and the access code
    QTabWidget *PageControlServiceFiles;
    QWidget *TabSheet7;
    QWidget *TSS_1;
    QWidget *TSS_2;
    QWidget *TS_Code;
    QToolButton *SB_sph;
    QLabel *LabelMessSPH;
    QToolButton *SB_all_small_photo;
    QToolButton *SB_interrupt_SPH;
    QFrame *PanelSetCOde;
    QLabel *Label34;
    QLabel *LL_view_code;
    ImageView *IEVCode;

    // Rows
    QTabWidget *PageControl2;
    QWidget *TS_sort;
    QWidget *TabSheet8;
    QWidget *TS_dop_ref;
    QWidget *TS_FOLDERS;
    QToolButton *SB_SET_REF_IN_SORT;

    // "Дополнительно"
    QTabWidget *PC_DOP;
    QWidget *TS_stat;
    QWidget *TS_4;
    QWidget *TS_TEST;
    QLineEdit *EditBaseName1;
    QLabel *Label26;
    QLabel *Label24;
    QLineEdit *EditDOC_NAME_M;
    QLineEdit *EditDOC_NAME;
    QLineEdit *CB_Doc;
    QFrame *Panel76;
    QFrame *Panel61;
    QLabel *Label32;
    std::array<QRadioButton *, 6> album_kind_choices{}; // RB_II_0..RB_II_4, RB_DOP
    QToolButton *SB_auto_copy;
    QLabel *Label_auto_copy;
    QToolButton *SB_find_files_from_arch;
    QLabel *LabelMessFindFiles;
    QToolButton *SB_goto_ADD;
};
