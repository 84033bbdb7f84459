#pragma once

#include <QFrame>

#include "fileservice/connect/rightpanellayout.h"

class ConnectPageHost;
class FilePropertiesPage;
class QTabWidget;
class QToolButton;
class ReferencePanel;
class ReferenceTab;
struct FileServiceState;

// The references page (Panel_6_BKG_ref): the file list on the left (the shared panel moves into
// left_host), and on the right the reference tab (Panel_Right_BKG_REF) with the current file's
// name and picture (the connect page's, moved here while this page shows) over the page control
// whose first sheet holds the reference panel under the list buttons, and whose second sheet is
// the file properties.
class FileServiceReferencesPage : public QFrame
{
    Q_OBJECT
public:
    FileServiceReferencesPage(FileServiceState &state, ConnectPageHost &host, ReferencePanel &panel,
                              QWidget *parent = nullptr);

    QFrame *left_host; // Panel_List_of_files comes here
    ReferenceTab *reference_tab;
    QWidget *Panel_Right_BKG_REF; // the reference tab itself
    QFrame *Panel_File_Parameters_REF; // the file-name panel comes here
    QFrame *Panel_REF_IEV; // the picture view and its tools come here
    QFrame *Panel_REF_ADD;
    QTabWidget *PageControl_REF;
    QWidget *TS_set_ref;
    FilePropertiesPage *TS_set_var;
    QWidget *TS_TMP_REF;
    // The file properties' list buttons, above the reference panel.
    QFrame *Panel29;
    QToolButton *SBREF_0;
    QToolButton *SBREF_Create;

    // The connect page's controls that the right-hand panel's layout places, once it hands them over.
    RightPanelControls connect_page;
    bool window_prepared = false; // the connect page's file buttons are laid out from then on
    // The right-hand panel as the reference tab sizes (the reference panel's captions follow).
    void Panel_ADD_rightResize();
};
