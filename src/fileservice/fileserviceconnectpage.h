#pragma once

#include <QFrame>

class Bevel;
class QCheckBox;
class QLabel;
class QTabWidget;
class QToolButton;

// The connect page (Panel_5_BKG_add): the file list on the left (the shared panel moves into
// left_host), and on the right the current file's name, its picture and the connect settings and
// buttons. The connecting itself is the connect page's own work.
class FileServiceConnectPage : public QFrame
{
    Q_OBJECT
public:
    explicit FileServiceConnectPage(QWidget *parent = nullptr);

    QFrame *left_host; // Panel_List_of_files comes here
    QFrame *Panel_ADD_right;
    QFrame *Panel_File_Parameters_ADD; // the file-name panel comes here
    QFrame *Panel_ADD_IEV; // the picture view and its tools come here
    QTabWidget *PageControl_ADD;
    QWidget *TS_setup;
    QWidget *TS_auto_add;
    QLabel *Label8;
    QLabel *Label13;
    QCheckBox *CB_small_photo;
    QToolButton *SB_ADD_file;
    QToolButton *SB_ADD_all;
    QToolButton *SB_ADD_del_from_archive;
    QToolButton *SB_add_to_list;
    QToolButton *SB_interrupt;
    Bevel *Bevel37;
};
