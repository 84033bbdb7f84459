#pragma once

#include <QWidget>

#include "connect/coding/photoencoding.h"
#include "model/listbox.h"

class ConnectionEditorHost;
class FileListTab;
class QLabel;
class QTabWidget;
class QToolButton;
struct ConnectionEditorState;

// The connect tab's page "Кодирование" (TabSheet21): the current photo coded or decoded without
// leaving the editor, and the list's uncoded photos handed to the coding window. The page is
// offered while the Album has an access code and it was entered.
class CodingPage final : public QWidget
{
    Q_OBJECT

public:
    // The page joins pages (the connect tab's page control); new free files join the main file
    // list through the file list.
    CodingPage(ConnectionEditorState &state, ConnectionEditorHost &host, FileListTab &files, QTabWidget &pages);

    void SetTexts();
    void LayOutPanels(); // the fixed sizes, at the first show
    // Offered while a code exists and was entered; the window decides at its show.
    void OfferCodingPage();
    bool offered() const;

    void UpdateCodingPage();
    // Enciphers the current photo under the run's code; true when its row took the coded file.
    bool SB_CodeClick();
    // Writes the current coded photo as a plain file the user names and asks whether the row
    // takes it; true when the file was written.
    bool SB_DEcodeClick();
    void SpeedButton30Click();

    // The coding window's choices the page codes with: new files get the next free number as
    // their name, as the coding window starts.
    bool replace_name = true;
    EncodingRecord record; // the page's own record of what it coded
    bool replacing_sources_confirmed = false; // encoding without copies was agreed to in this run

signals:
    // The editor gives way to the coding window on these photo rows.
    void coding_window_requested(const LIST_BOX &rows);

private:
    int current_photo_row() const; // the current photo row marked alone, else -1
    void select_row_entry(int row);

    ConnectionEditorState &state;
    ConnectionEditorHost &host;
    FileListTab &files;
    QTabWidget &pages;

    QWidget *TabSheet21 = nullptr;
    QWidget *PanelCoding = nullptr;
    QLabel *LabelFN_code = nullptr;
    QToolButton *SB_Code = nullptr;
    QToolButton *SB_DEcode = nullptr;
    QToolButton *SpeedButton30 = nullptr;
};
