#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include "fileservice/copypage/copypage.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "services/bevel.h"
#include "services/drivefolderboxes.h"
#include "texts/catalogue_texts.h"

// The copy page's controls and their layout.

namespace {

constexpr int folder_buttons_width = 112;

template<class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QFrame *panel(QWidget *parent, const char *name)
{
    auto *frame = named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

QToolButton *button(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *b = named(new QToolButton(parent), name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return b;
}

QLabel *label(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *l = named(new QLabel(text, parent), name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QVBoxLayout *column(QWidget *owner, int margin = 0)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(2);
    return layout;
}

} // namespace

void CopyPage::build_controls()
{
    setObjectName(QStringLiteral("TS_serv_copy"));
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(4);

    // ---- The source: the file strip comes here
    auto *source = new QWidget(this);
    auto *source_column = column(source);
    LL_path_from = label(source, "LL_path_from");
    LL_path_from->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    source_column->addWidget(LL_path_from);
    PP_bkg_to_copy_from = panel(source, "PP_bkg_to_copy_from");
    auto *strip_holder = column(PP_bkg_to_copy_from);
    strip_holder->setSpacing(0);
    source_column->addWidget(PP_bkg_to_copy_from, 1);
    root->addWidget(source, 1);

    // ---- The target and the actions
    Panel_Copy_Right = panel(this, "Panel_Copy_Right");
    auto *right = column(Panel_Copy_Right);
    root->addWidget(Panel_Copy_Right, 1);

    Panel11 = panel(Panel_Copy_Right, "Panel11");
    auto *path_row = new QHBoxLayout(Panel11);
    path_row->setContentsMargins(2, 2, 2, 2);
    Label10 = label(Panel11, "Label10", t_kopirovanie_papki_ili_fajlov_iz_papki);
    Label_PathFrom = label(Panel11, "Label_PathFrom");
    Label6 = label(Panel11, "Label6", t_v_papku_5);
    Label_PathTo = label(Panel11, "Label_PathTo");
    Label_PathTo->installEventFilter(this);
    for (QLabel *l : {Label10, Label_PathFrom, Label6, Label_PathTo})
        path_row->addWidget(l);
    path_row->addStretch(1);
    right->addWidget(Panel11);

    auto *folders = new QHBoxLayout;
    Panel27 = panel(Panel_Copy_Right, "Panel27");
    Panel27->setAutoFillBackground(true);
    auto *tree = column(Panel27, 2);
    DLB_Archive_path = named(new DirectoryListBox(Panel27), "DLB_Archive_path");
    tree->addWidget(DLB_Archive_path);
    FLB_2 = named(new FileListBox(this), "FLB_2");
    FLB_2->hide();
    DLB_Archive_path->file_list = FLB_2;
    folders->addWidget(Panel27, 1);
    Panel55 = panel(Panel_Copy_Right, "Panel55");
    Panel55->setFixedWidth(folder_buttons_width);
    Panel55->installEventFilter(this);
    Bevel94 = named(new Bevel(Panel55), "Bevel94");
    Bevel94->setFixedSize(4, 4);
    Bevel94->hide();
    SB_FOLDER_Archive_COPY = button(Panel55, "SB_FOLDER_Archive_COPY", t_perejti_v_papku_alboma);
    SB_create_folder = button(Panel55, "SB_create_folder", t_sozdat_novuyu_papku_2);
    SB_find_file_folder = button(Panel55, "SB_find_file_folder", t_poisk_papki_s_fajlom);
    folders->addWidget(Panel55);
    right->addLayout(folders, 2);

    PP_mess_set_folder = panel(Panel_Copy_Right, "PP_mess_set_folder");
    auto *warning = column(PP_mess_set_folder);
    LabelMessSetFolder = label(PP_mess_set_folder, "LabelMessSetFolder");
    LabelMessSetFolder->installEventFilter(this);
    warning->addWidget(LabelMessSetFolder);
    right->addWidget(PP_mess_set_folder);

    PageControl_COPY = named(new QTabWidget(Panel_Copy_Right), "PageControl_COPY");
    PageControl_COPY->installEventFilter(this);
    TS_copy_files = named(new QWidget, "TS_copy_files");
    TS_move_files = named(new QWidget, "TS_move_files");
    TS_files_in_path = named(new QWidget, "TS_files_in_path");
    TabSheet5 = named(new QWidget, "TabSheet5");
    PageControl_COPY->addTab(TS_copy_files, t_kopirovanie_4);
    PageControl_COPY->addTab(TS_move_files, t_peremeschenie);
    PageControl_COPY->addTab(TS_files_in_path, t_fajly_v_papke_dlya_kopirovaniya);
    PageControl_COPY->addTab(TabSheet5, t_nastrojki);
    auto *copy_row = new QHBoxLayout(TS_copy_files);
    copy_row->setContentsMargins(2, 2, 2, 2);
    SB_copy_folder = button(TS_copy_files, "SB_copy_folder", t_kopirovat_celikom_papku);
    SB_copy_ALL = button(TS_copy_files, "SB_copy_ALL");
    SB_copy_file = button(TS_copy_files, "SB_copy_file");
    for (QToolButton *b : {SB_copy_folder, SB_copy_ALL, SB_copy_file})
        copy_row->addWidget(b);
    auto *move_row = new QHBoxLayout(TS_move_files);
    move_row->setContentsMargins(2, 2, 2, 2);
    SB_move_folder = button(TS_move_files, "SB_move_folder", t_peremestit_celikom_papku);
    SB_move_ALL = button(TS_move_files, "SB_move_ALL");
    SB_move_file = button(TS_move_files, "SB_move_file");
    for (QToolButton *b : {SB_move_folder, SB_move_ALL, SB_move_file})
        move_row->addWidget(b);
    auto *target_files_column = column(TS_files_in_path, 2);
    Label2 = label(TS_files_in_path, "Label2");
    target_files_column->addWidget(Label2);
    Panel_LBIEMV_copy_to = panel(TS_files_in_path, "Panel_LBIEMV_copy_to");
    target_files_column->addWidget(Panel_LBIEMV_copy_to, 1);
    target_strip = new LBIEMV;
    target_strip->create_simple(Panel_LBIEMV_copy_to, QStringLiteral("C"), 1, 1, 0);
    target_strip->owner_form = this;
    auto *settings_column = column(TabSheet5, 6);
    CB_move = named(new QCheckBox(t_zapros, TabSheet5), "CB_move");
    CB_move->setChecked(true);
    settings_column->addWidget(CB_move);
    settings_column->addStretch(1);
    right->addWidget(PageControl_COPY, 2);

    // The two columns of actions: copy on the left, move on the right.
    auto *headers = new QHBoxLayout;
    // The two headers without the blank lines around them: the panel centres them.
    Label39 = label(Panel_Copy_Right, "Label39", t_kopirovat_v_papku_3.trimmed());
    Panel46 = panel(Panel_Copy_Right, "Panel46");
    LLto_name_1 = label(Panel46, "LLto_name_1");
    column(Panel46)->addWidget(LLto_name_1);
    Label47 = label(Panel_Copy_Right, "Label47", t_peremestit_v_papku.trimmed());
    Panel69 = panel(Panel_Copy_Right, "Panel69");
    LLto_name_2 = label(Panel69, "LLto_name_2");
    column(Panel69)->addWidget(LLto_name_2);
    for (QWidget *w : {static_cast<QWidget *>(Label39), static_cast<QWidget *>(Panel46)})
        headers->addWidget(w, 1);
    for (QWidget *w : {static_cast<QWidget *>(Label47), static_cast<QWidget *>(Panel69)})
        headers->addWidget(w, 1);
    headers->setContentsMargins(0, 0, 0, 0);
    header_panel = new QWidget(Panel_Copy_Right);
    header_panel->setLayout(headers);
    right->addWidget(header_panel);

    PPC_0 = panel(Panel_Copy_Right, "PPC_0");
    PPC_0->installEventFilter(this);
    Bevel276 = named(new Bevel(PPC_0), "Bevel276");
    Bevel276->setFixedSize(4, 4);
    Bevel276->hide();
    const std::array<const char *, 7> ppc_names = {"", "PPC_1", "PPC_2", "PPC_3", "PPC_4", "PPC_5", "PPC_6"};
    for (int i = 1; i <= 6; ++i) {
        PPC[i] = panel(PPC_0, ppc_names[i]);
        PPC[i]->setFrameShape(QFrame::StyledPanel);
    }
    Label41 = label(PPC[1], "Label41", t_papku_celikom_i_vlozhennye_papki);
    Label42 = label(PPC[2], "Label42", t_vse_fajly_v_papke);
    Label43 = label(PPC[3], "Label43", t_otmechennye_fajly_pusto);
    Label44 = label(PPC[4], "Label44", t_papku_celikom_i_vlozhennye_papki);
    Label46 = label(PPC[5], "Label46", t_vse_fajly_v_papke);
    Label45 = label(PPC[6], "Label45", t_otmechennye_fajly_pusto);
    CDC_1 = button(PPC[1], "CDC_1");
    CDC_2 = button(PPC[2], "CDC_2", t_kopirovat_vse_fajly);
    CDC_3 = button(PPC[3], "CDC_3", t_kopirovat_otmechennye_fajly);
    SBMOVE_1 = button(PPC[4], "SBMOVE_1");
    SBMOVE_2 = button(PPC[5], "SBMOVE_2", t_peremestit_vse_fajly);
    SBMOVE_3 = button(PPC[6], "SBMOVE_3", t_peremestit_vse_otmechennye_fajly);
    const std::array<std::pair<QLabel *, QToolButton *>, 6> cells = {{{Label41, CDC_1},
                                                                      {Label42, CDC_2},
                                                                      {Label43, CDC_3},
                                                                      {Label44, SBMOVE_1},
                                                                      {Label46, SBMOVE_2},
                                                                      {Label45, SBMOVE_3}}};
    for (int i = 0; i < 6; ++i) {
        auto *cell = column(PPC[i + 1], 2);
        cell->addWidget(cells[i].first);
        cell->addWidget(cells[i].second, 1);
    }
    right->addWidget(PPC_0, 4);

    PP_mess_set_folder2 = panel(Panel_Copy_Right, "PP_mess_set_folder2");
    LabelMessSetFolder2 = label(PP_mess_set_folder2, "LabelMessSetFolder2");
    LabelMessSetFolder2->installEventFilter(this);
    column(PP_mess_set_folder2)->addWidget(LabelMessSetFolder2);
    right->addWidget(PP_mess_set_folder2);
    Label_about = label(Panel_Copy_Right, "Label_about", t_papka_i_vlozhennye_papki_programmy_albom);
    right->addWidget(Label_about);

    for (QFrame *p : {PP_mess_set_folder, PP_mess_set_folder2})
        p->setFixedHeight(closed_warning_height);
    for (QLabel *l : {LabelMessSetFolder, LabelMessSetFolder2})
        l->hide();
    keep_room_for_captions();
}

void CopyPage::keep_room_for_captions()
{
    // The panels placed by hand (the six action cells, the three folder buttons) ask the page's
    // layout for the height their captions need, so that a low window takes it from the folder
    // list rather than cutting a caption at its top and bottom.
    const int gap = Bevel276->height();
    for (QLabel *l : {Label41, Label42, Label43, Label44, Label45, Label46})
        l->setFixedHeight(l->sizeHint().height());
    int row = 0;
    for (int i = 1; i <= 6; ++i)
        row = qMax(row, PPC[i]->minimumSizeHint().height());
    PPC_0->setMinimumHeight(3 * row + 4 * gap);
    Panel55->setMinimumHeight(SB_FOLDER_Archive_COPY->sizeHint().height()
                              + SB_create_folder->sizeHint().height()
                              + SB_find_file_folder->sizeHint().height() + 4 * Bevel94->height());
    int header = 0;
    for (QLabel *l : {Label39, Label47, LLto_name_1, LLto_name_2})
        header = qMax(header, l->sizeHint().height());
    header_panel->setFixedHeight(header);
}

void CopyPage::connect_controls()
{
    connect(DLB_Archive_path, &DirectoryListBox::directory_changed, this,
            [this] { DLB_Archive_pathChange(); });
    const std::array<std::pair<QToolButton *, void (CopyPage::*)()>, 16> handlers = {{
        {SB_copy_folder, &CopyPage::SB_copy_folderClick},
        {CDC_1, &CopyPage::SB_copy_folderClick},
        {SB_move_folder, &CopyPage::SB_move_folderClick},
        {SBMOVE_1, &CopyPage::SB_move_folderClick},
        {SB_copy_ALL, &CopyPage::SB_copy_ALLClick},
        {CDC_2, &CopyPage::CDC_2Click},
        {SB_move_ALL, &CopyPage::SB_move_ALLClick},
        {SBMOVE_2, &CopyPage::SBMOVE_2Click},
        {SB_copy_file, &CopyPage::SB_copy_fileClick},
        {SB_move_file, &CopyPage::SB_move_fileClick},
        {CDC_3, &CopyPage::CDC_3Click},
        {SBMOVE_3, &CopyPage::SBMOVE_3Click},
        {SB_FOLDER_Archive_COPY, &CopyPage::SB_FOLDER_Archive_COPYClick},
        {SB_create_folder, &CopyPage::SB_create_folderClick},
        {SB_find_file_folder, &CopyPage::SB_find_file_folderClick},
        {nullptr, nullptr},
    }};
    for (const auto &[control, handler] : handlers)
        if (control)
            connect(control, &QToolButton::clicked, this, handler);
    connect(CB_move, &QCheckBox::clicked, this, [this] { CB_moveClick(); });
    connect(PageControl_COPY, &QTabWidget::currentChanged, this, [this] { PageControl_COPYChange(); });
}

void CopyPage::Panel_Copy_RightResize()
{
    // The six action panels share the height of their frame in three rows, the bevel's height
    // apart; the two folder buttons take two fifths each of theirs.
    const int gap = Bevel276->height();
    const int row_height = qMax(0, (PPC_0->height() - 4 * gap) / 3);
    const int column_width = qMax(0, (PPC_0->width() - 3 * gap) / 2);
    for (int i = 1; i <= 6; ++i) {
        const int column = (i - 1) / 3;
        const int row = (i - 1) % 3;
        PPC[i]->setGeometry(gap + column * (column_width + gap), gap + row * (row_height + gap), column_width,
                            row_height);
    }
    const int b = Bevel94->height();
    const int room = qMax(0, Panel55->height() - 4 * b);
    const std::array<QToolButton *, 3> folder_buttons
        = {SB_FOLDER_Archive_COPY, SB_create_folder, SB_find_file_folder};
    std::array<int, 3> heights;
    heights[0] = heights[1] = qMax(0, (Panel55->height() - 3 * b) / 5 * 2);
    heights[2] = room - 2 * heights[0];
    // Where that leaves a button less than its caption needs, each gets what it needs and the
    // rest is shared as before.
    int needed = 0;
    bool short_of_room = false;
    for (int i = 0; i < 3; ++i) {
        needed += folder_buttons[i]->sizeHint().height();
        short_of_room = short_of_room || heights[i] < folder_buttons[i]->sizeHint().height();
    }
    if (short_of_room) {
        const int extra = qMax(0, room - needed);
        heights[0] = folder_buttons[0]->sizeHint().height() + extra * 2 / 5;
        heights[1] = folder_buttons[1]->sizeHint().height() + extra * 2 / 5;
        heights[2] = qMax(0, room - heights[0] - heights[1]);
    }
    const int width = Panel55->width() - 2 * b;
    int top = b;
    for (int i = 0; i < 3; ++i) {
        folder_buttons[i]->setGeometry(b, top, width, heights[i]);
        top += heights[i] + b;
    }
}

bool CopyPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize
        && (watched == PPC_0 || watched == Panel55 || watched == PageControl_COPY)) {
        Panel_Copy_RightResize();
    } else if (event->type() == QEvent::MouseButtonRelease
               && (watched == Label_PathTo || watched == LabelMessSetFolder
                   || watched == LabelMessSetFolder2)) {
        Label_PathToClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
