#pragma once

#include <QFrame>

class Bevel;
class QToolButton;

// The property of the go-to-folder and delete buttons that keeps their whole captions; what they
// show is cut to their widths.
constexpr const char *full_caption_property = "full_caption";
void set_full_caption(QToolButton *button, const QString &caption);

// The file strip's panel (Panel_FILES_IN_PATH): the buttons that list the current folder's files,
// the marking buttons, the panel of the strip itself and, below it, the go-to-folder and delete
// buttons. The search, connect, references and copy pages all show it; it moves with the page.
class FileStripPanel : public QFrame
{
    Q_OBJECT
public:
    explicit FileStripPanel(QWidget *parent = nullptr);

    QFrame *Panel_SB_Files;
    QToolButton *SB_files_in_path;
    QToolButton *SB_files_in_sub_path;
    QToolButton *SB_files_in_path_SETUP;
    QFrame *Panel_marks;
    QToolButton *SBF_select_all;
    QToolButton *SBF_deselect;
    QToolButton *SBF_selct_in_arch;
    QToolButton *SBF_select_NOT_in_arch;
    QFrame *Panel_IEMV_SE_main; // the strip's own panel
    QFrame *Panel41;
    QToolButton *SB_go_to_folder;
    QToolButton *SB_delete_selcted_files;
    Bevel *Bevel16; // the gaps of the two buttons' rules
    Bevel *Bevel28;
};
