/*
 * Builds a small modal dialog for one archive row and refills the same widgets for the next one.
 * show_small_info checks the row, has fill put its title, dates and photo into the widgets, then
 * blocks in exec until the dialog is closed. The button, Escape and a double click on the picture
 * end that wait; the double click first hands the picture to the full-screen view. The free
 * function at the end reaches the dialog through the shell's windows.
 */
#include "shell/smallinfowindow.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include "imageviews/imageview.h"
#include "imageviews/rowpictures.h"
#include "imageviews/viewsetup.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/inexactdate.h"
#include "services/programstyle.h"
#include "services/screenarea.h"
#include "services/textfit.h"
#include "shell/quickviewer.h"
#include "shell/windows/shellwindows.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int closed_comment_height = 3;
constexpr int margin = 6;

} // namespace

TFormSmallInfo4::TFormSmallInfo4(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormSmallInfo4"));
    setModal(true);
    resize(design_width, design_height);
    setAutoFillBackground(true);
    // The colour is read once, here: a later change of common_background_color does not reach a
    // window already built.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, common_background_color);
    setPalette(palette);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(4);
    LabelName = new QLabel(this);
    LabelName->setObjectName(QStringLiteral("LabelName"));
    LabelName->setAlignment(Qt::AlignCenter);
    LabelName->setWordWrap(false);
    layout->addWidget(LabelName);
    PanelPicture = new QWidget(this);
    PanelPicture->setObjectName(QStringLiteral("PanelPicture"));
    IEV_SV = new ImageView(PanelPicture);
    IEV_SV->setObjectName(QStringLiteral("IEV_SV"));
    IEV_SV->setToolTip(t_dvojnoj_schelchok_dlya_prosmotra_vo_ves_ekran);
    // Only the picture has a stretch factor, so it takes the height that the title, dates and
    // button leave over.
    layout->addWidget(PanelPicture, 1);
    LabeDate = new QLabel(this);
    LabeDate->setObjectName(QStringLiteral("LabeDate"));
    LabeDate->setAlignment(Qt::AlignCenter);
    layout->addWidget(LabeDate);
    PP_bkg_info = new QFrame(this);
    PP_bkg_info->setObjectName(QStringLiteral("PP_bkg_info"));
    auto *info_layout = new QVBoxLayout(PP_bkg_info);
    info_layout->setContentsMargins(0, 0, 0, 0);
    MemoInfo = new QPlainTextEdit(PP_bkg_info);
    MemoInfo->setObjectName(QStringLiteral("MemoInfo"));
    MemoInfo->setReadOnly(true);
    info_layout->addWidget(MemoInfo);
    layout->addWidget(PP_bkg_info);
    SB_Select = new QToolButton(this);
    SB_Select->setObjectName(QStringLiteral("SB_Select"));
    SB_Select->setText(t_vyhod);
    SB_Select->setMinimumWidth(100);
    layout->addWidget(SB_Select, 0, Qt::AlignHCenter);

    connect(SB_Select, &QToolButton::clicked, this, &QDialog::accept);
    connect(IEV_SV, &ImageView::double_clicked, this, &TFormSmallInfo4::IEV_SVDblClick);
    // Mouse events in a scrolling edit go to its viewport, not to the edit itself, so the filter
    // has to sit there.
    MemoInfo->viewport()->installEventFilter(this);
}

TFormSmallInfo4::~TFormSmallInfo4() = default;

void TFormSmallInfo4::fill(int list, int row)
{
    if (first_use) {
        setup_image_view(IEV_SV);
        first_use = 0;
    }
    // Before the first show the widgets are not laid out yet. Activating the layout now gives
    // LabelName its real width, which the title is fitted to next.
    if (layout())
        layout()->activate();
    fit_text_to_width(LabelName, row_title(list, row), LabelName->width(), title_font_size);

    QString dates = date_display_text(row_first_date(list, row));
    const VIC2_DATE end_date = row_end_date(list, row);
    if (!date_is_undefined(end_date))
        dates += QStringLiteral("\n") + date_display_text(end_date);
    LabeDate->setText(dates);

    // The comment area is closed: only its edge shows.
    PP_bkg_info->setFixedHeight(closed_comment_height);
    MemoInfo->hide();

    const VIC2_ELEMENT *element = archive_row(list, row);
    if (!element || !show_element_main_photo(*element, IEV_SV)) {
        // A row without a main photo shows an empty picture.
        IEV_SV->clear();
        IEV_SV->set_shown(true);
    }
}

void TFormSmallInfo4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QRect area = active_work_area();
    // Centre minus centre gives the top left corner: in a 1920 x 1040 area at 0,0 a 294 x 370
    // window goes to 959 - 146 = 813, 519 - 184 = 335.
    move(area.center() - rect().center());
}

void TFormSmallInfo4::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormSmallInfo4::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MemoInfo->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormSmallInfo4::IEV_SVDblClick()
{
    // An empty picture has nothing to show over the whole screen.
    if (!IEV_SV->is_empty())
        show_small_view_bitmap_bare(IEV_SV);
    accept();
}

void TFormSmallInfo4::show_small_info(int list, int row)
{
    // Rows count from 0: a list of 5 rows takes 0 to 4, an empty list none.
    if (list == 0 || row < 0 || row >= row_count(list))
        return;
    fill(list, row);
    // The result of exec is dropped, so accept and reject end the window alike.
    exec();
}

void show_small_info(int list, int row)
{
    shell_windows().show_small_info(list, row);
}
