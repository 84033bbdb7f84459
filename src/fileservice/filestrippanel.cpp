/*
 * Builds the file strip's panel as a column of four parts and draws the pictures of its marking
 * buttons in code. The constructor creates the buttons with empty captions and connects no
 * signals, so both are left to the code that uses the panel. The marking buttons get their
 * pictures from mark_picture through mark_button. The go-to-folder and delete buttons are meant to
 * be captioned through set_full_caption, which keeps the whole text beside the shown one.
 */
#include "fileservice/filestrippanel.h"

#include <QBoxLayout>
#include <QPainter>
#include <QToolButton>

#include "fileservice/fileservicecontrols.h"
#include "services/bevel.h"
#include "services/namedwidgets.h"
#include "services/toolbuttons.h"

namespace {

// The marking buttons' pictures: a box, checked or not, with or without the "connected" plus.
QIcon mark_picture(bool checked, bool plus, bool all)
{
    // The picture is 22 pixels square, the same as the icon size in mark_button, so the icon is
    // shown there without scaling.
    QPixmap picture(22, 22);
    // A new QPixmap has undefined content, so it has to be cleared before anything is painted.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 60, 45), 1.5));
    const int boxes = all ? 2 : 1;
    for (int b = 0; b < boxes; ++b) {
        // Each further box lies 4 pixels right and down: the first spans 3.5 to 16.5, the second
        // 7.5 to 20.5, which with its pen still fits into 22.
        const QRectF box(3.5 + b * 4, 3.5 + b * 4, 13, 13);
        // The white filling hides what lies beneath, so the second box covers part of the first
        // and of its check mark and the two look stacked.
        painter.fillRect(box, Qt::white);
        painter.drawRect(box);
        if (checked)
            painter.drawPolyline(QPolygonF{box.topLeft() + QPointF(3, 7), box.topLeft() + QPointF(6, 10),
                                           box.topLeft() + QPointF(11, 3)});
    }
    // The plus is centred on (17, 17), over the lower right corner of a single box, and is drawn
    // last so that it stays on top.
    if (plus) {
        painter.setPen(QPen(QColor(160, 30, 30), 2));
        painter.drawLine(QPointF(17, 13), QPointF(17, 21));
        painter.drawLine(QPointF(13, 17), QPointF(21, 17));
    }
    return QIcon(picture);
}

QToolButton *mark_button(QWidget *parent, const QString &name, const QIcon &icon)
{
    QToolButton *button = make_tool_button(parent, name, {}, text_button_look);
    button->setIcon(icon);
    button->setIconSize(QSize(22, 22));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setFixedSize(30, 28);
    return button;
}

} // namespace

// Stores the caption as a property as well as showing it, so the button's text can later be
// shortened to its width and fitted again from the whole caption. A plain setText would leave an
// outdated property behind.
void set_full_caption(QToolButton *button, const QString &caption)
{
    button->setProperty(full_caption_property, caption);
    button->setText(caption);
}

FileStripPanel::FileStripPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Panel_FILES_IN_PATH"));
    auto *column = fs_column(this, 2, 2);

    Panel_SB_Files = make_panel(this, QStringLiteral("Panel_SB_Files"));
    Panel_SB_Files->setFixedHeight(52);
    SB_files_in_path
        = make_tool_button(Panel_SB_Files, QStringLiteral("SB_files_in_path"), {}, text_button_look);
    SB_files_in_sub_path
        = make_tool_button(Panel_SB_Files, QStringLiteral("SB_files_in_sub_path"), {}, text_button_look);
    SB_files_in_path_SETUP
        = make_tool_button(Panel_SB_Files, QStringLiteral("SB_files_in_path_SETUP"), {}, text_button_look);
    // The setup button is left out: it is not checkable and so takes no part in the choice between
    // the two lists.
    for (QToolButton *button : {SB_files_in_path, SB_files_in_sub_path})
        button->setCheckable(true);
    // Auto-exclusive works among checkable buttons of one parent, so pressing either button
    // releases the other.
    SB_files_in_path->setAutoExclusive(true);
    SB_files_in_sub_path->setAutoExclusive(true);

    Panel_marks = make_panel(this, QStringLiteral("Panel_marks"));
    auto *marks = fs_row(Panel_marks, 0, 2);
    SBF_select_all
        = mark_button(Panel_marks, QStringLiteral("SBF_select_all"), mark_picture(true, false, true));
    SBF_deselect = mark_button(Panel_marks, QStringLiteral("SBF_deselect"), mark_picture(false, false, true));
    SBF_selct_in_arch
        = mark_button(Panel_marks, QStringLiteral("SBF_selct_in_arch"), mark_picture(true, true, false));
    SBF_select_NOT_in_arch = mark_button(Panel_marks, QStringLiteral("SBF_select_NOT_in_arch"),
                                         mark_picture(true, false, false));
    for (QToolButton *button : {SBF_select_all, SBF_deselect, SBF_selct_in_arch, SBF_select_NOT_in_arch})
        marks->addWidget(button);
    // The stretch takes the spare width and keeps the four buttons together at the start of the
    // row.
    marks->addStretch(1);

    Panel_IEMV_SE_main = make_panel(this, QStringLiteral("Panel_IEMV_SE_main"));

    Panel41 = make_panel(this, QStringLiteral("Panel41"));
    Panel41->setFixedHeight(46);
    SB_go_to_folder = make_tool_button(Panel41, QStringLiteral("SB_go_to_folder"), {}, text_button_look);
    SB_delete_selcted_files
        = make_tool_button(Panel41, QStringLiteral("SB_delete_selcted_files"), {}, text_button_look);
    // Both bevels are hidden explicitly, so showing the panel does not show them; each needs its
    // own show().
    Bevel16 = new Bevel(Panel41);
    Bevel16->setObjectName(QStringLiteral("Bevel16"));
    Bevel16->setFixedWidth(4);
    Bevel16->hide();
    Bevel28 = new Bevel(Panel41);
    Bevel28->setObjectName(QStringLiteral("Bevel28"));
    Bevel28->setFixedWidth(4);
    Bevel28->hide();

    // The order of adding is the order from top to bottom. Only the strip's own panel has a
    // stretch factor, so it takes the height left over by the others.
    column->addWidget(Panel_SB_Files);
    column->addWidget(Panel_marks);
    column->addWidget(Panel_IEMV_SE_main, 1);
    column->addWidget(Panel41);
}
