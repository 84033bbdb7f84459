// The connection editor's hints, shown only while the program-wide hint switch is on, and the
// fixed sizes its panels take at the first show.

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>

#include <utility>

#include "connect/addeimage/addeimageform.h"
#include "connect/filemanager/foldertree.h"
#include "model/programsettings.h"
#include "services/controlnames.h"
#include "texts/catalogue_texts.h"

namespace {

// The panels' fixed sizes, in pixels at 96 pixels per inch.
constexpr int drive_panel_height = 36;
constexpr int left_panel_width = 270;
constexpr int history_panel_height = 177;
constexpr int copy_buttons_width = 165;
constexpr int copy_button_height = 28;
constexpr int comment_panel_height = 280;

} // namespace

void TFormADD_EImage::ApplyHintSetting()
{
    const std::pair<QWidget *, const QString *> hints[] = {
        {SB1_info_ADD, &t_kratkaya_informaciya},
        {SB1_edit_ADD, &t_perehod_k_graficheskomu_redaktoru},
        {SB1_rotate_ADD, &t_povorot_izobrazheniya},
        {MemoAddPhoto, &t_kommentarij_k_vybrannomu_fajlu},
        {DirectoryListBox1, &t_poisk_fajlov_i_papok},
        {DirectoryListBox2, &t_poisk_papki_kuda_budut_kopirovatsya_peremeschatsya_fajly},
        {ListBox_history_of_paths, &t_spisok_uzhe_prosmotrennyh_papok},
        {SpeedButton16, &t_perejti_v_papku_kuda_skopirovany_fajly}};
    const bool on = program_settings().show_hints != 0;
    for (const auto &[control, hint] : hints) {
        set_control_hint(control, *hint);
        set_control_shows_hint(control, on);
    }
}

void TFormADD_EImage::LayOutPanels()
{
    const QScreen *display = screen();
    const double scale = display ? display->logicalDotsPerInch() / 96.0 : 1.0;
    PanelDrive->setFixedHeight(drive_panel_height);
    Panel14->setFixedHeight(drive_panel_height);
    DirectoryListBox1->setMinimumWidth(left_panel_width);
    ListBox_history_of_paths->setFixedHeight(history_panel_height);
    MemoAddPhoto->setMaximumHeight(comment_panel_height);
    // The copy buttons: 28 pixels at the screen's scale, the column as wide as the design's.
    for (QToolButton *button : {SB_copy_file, SB_move_file, SB_copy, SB_move}) {
        button->setMinimumHeight(int(copy_button_height * scale));
        button->setMinimumWidth(copy_buttons_width);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    // The kind radios 3 pixels apart at the left margin 4.
    for (QRadioButton *radio : {RB_all, RB_only_photo, RB_only_no_photo})
        radio->setContentsMargins(4, 0, 0, 3);
}
