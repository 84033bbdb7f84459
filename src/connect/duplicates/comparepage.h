#pragma once

#include <QWidget>

#include <vector>

#include "connect/duplicates/duplicatefinder.h"

class ConnectionEditorHost;
class LBIEMV;
class QCheckBox;
class QFrame;
class QLabel;
class QToolButton;
struct ConnectionEditorState;

// The page "Поиск одинаковых файлов" (TabSheet23) of the connection editor's service tab: the
// photos that look like duplicates by the criteria the user ticks, in groups, and the members
// of the chosen group side by side with the group's first row: date, time, size and references.
// A member can be gone to, shown in the small information window, or disconnected with or
// without its file.
class ComparePage final : public QWidget
{
    Q_OBJECT

public:
    ComparePage(ConnectionEditorState &state, ConnectionEditorHost &host, QWidget *parent = nullptr);

    void SetComparePageTexts();
    void LayOutPanels();

    void FindDuplicates();
    void ResetComparePanel();
    void ShowCompareGroup();
    void ShowCompareMember();
    void DeleteCompareMember();
    void UpdateFindButton(); // the start button wants one criterion at least

    DuplicateCriteria criteria() const;
    const std::vector<std::vector<int>> &groups() const { return found.groups; }
    LBIEMV *groups_list() const { return groups_widget; }
    LBIEMV *members_list() const { return members_widget; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void make_controls();
    void make_lists(); // at the first show, or the first search
    // True when a row of any file list keeps the file (asked once the member's row is gone).
    static bool file_used_elsewhere(const QString &path);

    ConnectionEditorState &state;
    ConnectionEditorHost &host;
    DuplicateSearch found;
    // The shown group's first row, its size in kilobytes and its reference count.
    int group_list = 0;
    int group_row = -1;
    qint64 group_kb = 0;
    int group_references = 0;

    QLabel *Label42 = nullptr;
    QCheckBox *CB_name = nullptr;
    QCheckBox *CB_size = nullptr;
    QCheckBox *CB_ref = nullptr;
    QCheckBox *CB_date = nullptr;
    QCheckBox *CB_time = nullptr;
    QToolButton *SB_Find_compare = nullptr;
    QLabel *Label45 = nullptr;
    QFrame *Panel69 = nullptr; // the criteria and the groups
    QFrame *PanelCOMPARE_FILES = nullptr;
    QFrame *Panel71 = nullptr; // the members and what is known of them
    QFrame *PanelCOMPARE_FILES_List = nullptr;
    QLabel *Label_CMP_1 = nullptr;
    QLabel *Label_CMP_2 = nullptr;
    QLabel *Label_CMP_3 = nullptr;
    QLabel *Label_CMP_4 = nullptr;
    QLabel *LabelFSIZE = nullptr;
    QLabel *LabelCompareREF = nullptr;
    QFrame *Panel66 = nullptr; // the member buttons
    QToolButton *SpeedButton26 = nullptr;
    QToolButton *SpeedButton29 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    LBIEMV *groups_widget = nullptr;
    LBIEMV *members_widget = nullptr;
};
