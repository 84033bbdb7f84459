#include "fileservice/fileserviceservicepage.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "fileservice/fileservicecontrols.h"
#include "fileservice/fileservicecopypage.h"
#include "imageviews/imageview.h"

namespace {

QLineEdit *edit(QWidget *parent, const QString &name)
{
    auto *line = new QLineEdit(parent);
    line->setObjectName(name);
    return line;
}

QLabel *wrapped_label(QWidget *parent, const QString &name)
{
    QLabel *label = fs_label(parent, name);
    label->setWordWrap(true);
    return label;
}

} // namespace

FileServiceServicePage::FileServiceServicePage(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_BKG_service"));
    PageControlService = fs_pages(this, QStringLiteral("PageControlService"));
    fs_column(this, 2, 0)->addWidget(PageControlService);
    TS_main_photo_video = fs_sheet(PageControlService, QStringLiteral("TS_main_photo_video"), QString());
    TS_serv_copy = fs_sheet(PageControlService, QStringLiteral("TS_serv_copy"), QString());
    TS_old_service1 = fs_sheet(PageControlService, QStringLiteral("TS_old_service1"), QString());
    TabSheet6 = fs_sheet(PageControlService, QStringLiteral("TabSheet6"), QString());
    TS_dop = fs_sheet(PageControlService, QStringLiteral("TS_dop"), QString());

    copy_page = new FileServiceCopyPage(TS_serv_copy);
    fs_column(TS_serv_copy)->addWidget(copy_page);

    // Files: small photos and the access code.
    PageControlServiceFiles = fs_pages(TS_old_service1, QStringLiteral("PageControlServiceFiles"));
    fs_column(TS_old_service1, 2)->addWidget(PageControlServiceFiles);
    TabSheet7 = fs_sheet(PageControlServiceFiles, QStringLiteral("TabSheet7"), QString());
    TSS_1 = fs_sheet(PageControlServiceFiles, QStringLiteral("TSS_1"), QString());
    TSS_2 = fs_sheet(PageControlServiceFiles, QStringLiteral("TSS_2"), QString());
    TS_Code = fs_sheet(PageControlServiceFiles, QStringLiteral("TS_Code"), QString());
    LabelMessSPH = wrapped_label(TabSheet7, QStringLiteral("LabelMessSPH"));
    SB_sph = fs_button(TabSheet7, QStringLiteral("SB_sph"));
    SB_all_small_photo = fs_button(TabSheet7, QStringLiteral("SB_all_small_photo"));
    SB_interrupt_SPH = fs_button(TabSheet7, QStringLiteral("SB_interrupt_SPH"));
    auto *small = fs_column(TabSheet7, 6, 6);
    small->addWidget(LabelMessSPH);
    small->addWidget(SB_sph);
    small->addWidget(SB_all_small_photo);
    small->addWidget(SB_interrupt_SPH);
    small->addStretch(1);
    PanelSetCOde = fs_panel(TS_Code, QStringLiteral("PanelSetCOde"));
    Label34 = fs_label(PanelSetCOde, QStringLiteral("Label34"));
    LL_view_code = fs_label(PanelSetCOde, QStringLiteral("LL_view_code"));
    IEVCode = new ImageView(PanelSetCOde);
    IEVCode->setObjectName(QStringLiteral("IEVCode"));
    auto *code = fs_column(PanelSetCOde, 4, 4);
    code->addWidget(Label34);
    code->addWidget(LL_view_code);
    code->addWidget(IEVCode, 1);
    fs_column(TS_Code)->addWidget(PanelSetCOde);

    // Rows.
    PageControl2 = fs_pages(TabSheet6, QStringLiteral("PageControl2"));
    fs_column(TabSheet6, 2)->addWidget(PageControl2);
    TS_sort = fs_sheet(PageControl2, QStringLiteral("TS_sort"), QString());
    TabSheet8 = fs_sheet(PageControl2, QStringLiteral("TabSheet8"), QString());
    TS_dop_ref = fs_sheet(PageControl2, QStringLiteral("TS_dop_ref"), QString());
    TS_FOLDERS = fs_sheet(PageControl2, QStringLiteral("TS_FOLDERS"), QString());
    SB_SET_REF_IN_SORT = fs_button(TS_sort, QStringLiteral("SB_SET_REF_IN_SORT"));
    auto *sort = fs_column(TS_sort, 6, 6);
    sort->addWidget(SB_SET_REF_IN_SORT, 0, Qt::AlignLeft);
    sort->addStretch(1);

    // "Дополнительно".
    PC_DOP = fs_pages(TS_dop, QStringLiteral("PC_DOP"));
    fs_column(TS_dop, 2)->addWidget(PC_DOP);
    TS_stat = fs_sheet(PC_DOP, QStringLiteral("TS_stat"), QString());
    TS_4 = fs_sheet(PC_DOP, QStringLiteral("TS_4"), QString());
    TS_TEST = fs_sheet(PC_DOP, QStringLiteral("TS_TEST"), QString());
    EditBaseName1 = edit(TS_stat, QStringLiteral("EditBaseName1"));
    Label26 = fs_label(TS_stat, QStringLiteral("Label26"));
    Label24 = fs_label(TS_stat, QStringLiteral("Label24"));
    EditDOC_NAME_M = edit(TS_stat, QStringLiteral("EditDOC_NAME_M"));
    EditDOC_NAME = edit(TS_stat, QStringLiteral("EditDOC_NAME"));
    CB_Doc = edit(TS_stat, QStringLiteral("CB_Doc"));
    Panel76 = fs_panel(TS_stat, QStringLiteral("Panel76"));
    auto *stat = fs_column(TS_stat, 6, 4);
    for (QWidget *control : {static_cast<QWidget *>(EditBaseName1), static_cast<QWidget *>(Label26),
                             static_cast<QWidget *>(Label24), static_cast<QWidget *>(EditDOC_NAME_M),
                             static_cast<QWidget *>(EditDOC_NAME), static_cast<QWidget *>(CB_Doc),
                             static_cast<QWidget *>(Panel76)})
        stat->addWidget(control);
    stat->addStretch(1);
    Panel61 = fs_panel(TS_4, QStringLiteral("Panel61"));
    Label32 = fs_label(Panel61, QStringLiteral("Label32"));
    auto *title = fs_column(Panel61, 6, 2);
    title->addWidget(Label32);
    const char *const kinds[] = {"RB_II_0", "RB_II_1", "RB_II_2", "RB_II_3", "RB_II_4", "RB_DOP"};
    for (int kind = 0; kind < 6; ++kind) {
        album_kind_choices[size_t(kind)] = new QRadioButton(Panel61);
        album_kind_choices[size_t(kind)]->setObjectName(QString::fromLatin1(kinds[kind]));
        title->addWidget(album_kind_choices[size_t(kind)]);
    }
    title->addStretch(1);
    fs_column(TS_4)->addWidget(Panel61);
    Label_auto_copy = wrapped_label(TS_TEST, QStringLiteral("Label_auto_copy"));
    SB_auto_copy = fs_button(TS_TEST, QStringLiteral("SB_auto_copy"));
    LabelMessFindFiles = wrapped_label(TS_TEST, QStringLiteral("LabelMessFindFiles"));
    SB_find_files_from_arch = fs_button(TS_TEST, QStringLiteral("SB_find_files_from_arch"));
    SB_goto_ADD = fs_button(TS_TEST, QStringLiteral("SB_goto_ADD"));
    auto *test = fs_column(TS_TEST, 6, 6);
    for (QWidget *control :
         {static_cast<QWidget *>(Label_auto_copy), static_cast<QWidget *>(SB_auto_copy),
          static_cast<QWidget *>(LabelMessFindFiles), static_cast<QWidget *>(SB_find_files_from_arch),
          static_cast<QWidget *>(SB_goto_ADD)})
        test->addWidget(control);
    test->addStretch(1);
}
