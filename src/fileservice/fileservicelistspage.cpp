/*
 * Builds the widget tree of the lists page in a single constructor. From top to bottom the page
 * holds a fixed-height strip with the list buttons, a second strip, and a body row in which the
 * rows' panel, the chosen row and the picture panel stand side by side. No signal is connected and
 * no list data is read here: the widgets are left in public members for other code to fill, place
 * and show. Several start hidden and stay so until shown themselves, because showing a parent does
 * not bring back a child hidden explicitly.
 */
#include "fileservice/fileservicelistspage.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "fileservice/fileservicecontrols.h"
#include "imageviews/imageview.h"
#include "imageviews/picturecontrol.h"
#include "services/bevel.h"

FileServiceListsPage::FileServiceListsPage(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_2_BKG_List"));

    Panel6 = fs_panel(this, QStringLiteral("Panel6"));
    Panel6->setFixedHeight(120);
    Label1 = fs_label(Panel6, QStringLiteral("Label1"));
    const char *const names[]
        = {"SBL_1", "SBL_2", "SBL_3", "SBL_4", "SBL_5", "SBL_6", "SBL_0", "SBL_PORTFOLIO"};
    // The index follows names, not the number in a button's name: SBL_3 sits at index 2, SBL_0 at
    // 6 and SBL_PORTFOLIO at 7. Auto-exclusive buttons with the same parent act as one group, so
    // checking one unchecks the others.
    for (int i = 0; i < 8; ++i) {
        list_buttons[size_t(i)] = fs_button(Panel6, QString::fromLatin1(names[i]));
        list_buttons[size_t(i)]->setCheckable(true);
        list_buttons[size_t(i)]->setAutoExclusive(true);
    }
    // Second pointers to buttons already in the array, not new widgets. Reordering names means
    // changing these two indexes and the hiding loop over 0 to 5.
    SBL_0 = list_buttons[6];
    SBL_PORTFOLIO = list_buttons[7];
    // The list buttons show once the lists page gives them their lists' names.
    for (int i = 0; i < 6; ++i)
        list_buttons[size_t(i)]->hide();
    Bevel101 = new Bevel(Panel6);
    Bevel101->setObjectName(QStringLiteral("Bevel101"));
    Bevel101->resize(4, 4);
    Bevel101->hide();
    Bevel30 = new Bevel(Panel6);
    Bevel30->setObjectName(QStringLiteral("Bevel30"));
    Bevel30->resize(4, 4);
    Bevel30->hide();
    LabelListName = fs_label(Panel6, QStringLiteral("LabelListName"));
    Panel15 = fs_panel(this, QStringLiteral("Panel15"));
    Panel44 = fs_panel(Panel15, QStringLiteral("Panel44"));
    Panel44->setGeometry(0, 0, 90, 48);
    SB_find_ELT = fs_button(Panel44, QStringLiteral("SB_find_ELT"));
    SB_find_ELT->hide();
    Bevel78 = new Bevel(Panel44);
    Bevel78->setObjectName(QStringLiteral("Bevel78"));
    Bevel78->hide();

    auto *body = new QWidget(this);
    Panel_IEV_List = fs_panel(body, QStringLiteral("Panel_IEV_List"));
    Panel12 = fs_panel(body, QStringLiteral("Panel12"));
    Panel_LE_data = fs_panel(Panel12, QStringLiteral("Panel_LE_data"));
    Panel_LE_data->setFixedHeight(32);
    BB_EN = new Bevel(Panel_LE_data);
    BB_EN->setObjectName(QStringLiteral("BB_EN"));
    EditLineName = new QLineEdit(Panel_LE_data);
    EditLineName->setObjectName(QStringLiteral("EditLineName"));
    Panel35 = fs_panel(Panel_LE_data, QStringLiteral("Panel35"));
    Panel16 = fs_panel(Panel12, QStringLiteral("Panel16"));
    IEV_LE = new ImageView(Panel16);
    IEV_LE->setObjectName(QStringLiteral("IEV_LE"));
    fs_column(Panel16)->addWidget(IEV_LE);
    SBL_set_main_photo = fs_button(Panel12, QStringLiteral("SBL_set_main_photo"));
    SBL_cut_main_photo = fs_button(Panel12, QStringLiteral("SBL_cut_main_photo"));
    SB_goto_LE = fs_button(Panel12, QStringLiteral("SB_goto_LE"));
    SB_goto_photo = fs_button(Panel12, QStringLiteral("SB_goto_photo"));
    SB_set_line_ref = fs_button(Panel12, QStringLiteral("SB_set_line_ref"));
    SB_goto_LEserv = fs_button(Panel12, QStringLiteral("SB_goto_LEserv"));
    SB_goto_LEserv->hide();
    auto *row_column = fs_column(Panel12, 2, 2);
    row_column->addWidget(Panel_LE_data);
    row_column->addWidget(Panel16, 1);
    // Top-to-bottom order on the screen, which differs from the order of creation: SB_goto_LE is
    // made third but stands last. SB_goto_LEserv gets no place in the column.
    for (QToolButton *button :
         {SBL_set_main_photo, SBL_cut_main_photo, SB_goto_photo, SB_set_line_ref, SB_goto_LE})
        row_column->addWidget(button);

    PP_pic = fs_panel(body, QStringLiteral("PP_pic"));
    Image2 = new PictureControl(PP_pic);
    Image2->setObjectName(QStringLiteral("Image2"));
    IEVtmp = new ImageView(PP_pic);
    IEVtmp->setObjectName(QStringLiteral("IEVtmp"));
    IEVtmp_HR = new ImageView(PP_pic);
    IEVtmp_HR->setObjectName(QStringLiteral("IEVtmp_HR"));
    IEVtmp_HR->hide();
    Label31 = fs_label(PP_pic, QStringLiteral("Label31"));
    Label50 = fs_label(PP_pic, QStringLiteral("Label50"));
    for (int i = 0; i < 6; ++i)
        PP_new_list[size_t(i)] = fs_panel(PP_pic, QStringLiteral("PP_new_list_%1").arg(i));
    PP_pic->hide();

    // While PP_pic is hidden the row gives it no room, so Panel_IEV_List takes the width that
    // Panel12 leaves; once shown, the two have equal stretch and share it.
    auto *body_row = fs_row(body, 0, 4);
    body_row->addWidget(Panel_IEV_List, 1);
    body_row->addWidget(Panel12);
    body_row->addWidget(PP_pic, 1);

    auto *page = fs_column(this, 2, 2);
    page->addWidget(Panel6);
    page->addWidget(Panel15);
    page->addWidget(body, 1);
}
