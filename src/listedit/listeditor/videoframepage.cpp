/*
 * Lets the user pick a video from a list, step through its frames and save the frame shown to a
 * file or ask for it to be copied. The list is built by clear_sources, then add_source for each
 * row, then finish_sources. A line number in the list box is also the index into video_sources, so
 * the two must change together. A click goes through load_row_frame, which sets shown_list and
 * shown_row when frames could be read. While shown_row is -1 no video counts as open and the
 * slider does nothing.
 */
#include "listedit/listeditor/videoframepage.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "imageviews/imageview.h"
#include "imageviews/picturewriters/imagefiletypes.h"
#include "imageviews/picturewriters/imagesavedialog.h"
#include "imageviews/picturewriters/picturefilewriting.h"
#include "imageviews/picturewriters/picturewritefailure.h"
#include "imageviews/videoviews.h"
#include "imageviews/viewsetup.h"
#include "model/accessors.h"
#include "model/messagebox.h"
#include "services/namedwidgets.h"
#include "services/toolbuttons.h"
#include "storage/archivepaths.h"
#include "texts/catalogue_texts.h"

namespace {

// With 10 sources the list keeps two columns; the eleventh makes it three.
constexpr int many_video_sources = 10;

} // namespace

ListEditorVideoFramePage::ListEditorVideoFramePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_main_photo_from_video"));
    Label129 = make_label(this, QStringLiteral("Label129"));
    ListBoxVideoRef = new QListWidget(this);
    ListBoxVideoRef->setObjectName(QStringLiteral("ListBoxVideoRef"));
    // Lines run downwards and wrap into a further column once the limited height is used up.
    ListBoxVideoRef->setFlow(QListView::TopToBottom);
    ListBoxVideoRef->setWrapping(true);
    ListBoxVideoRef->setMaximumHeight(120);
    auto *frame_holder = make_holder(this, QStringLiteral("PanelFrame"));
    IEV_photo_from_video = new ImageView(frame_holder);
    IEV_photo_from_video->setObjectName(QStringLiteral("IEV_photo_from_video"));
    setup_image_view(IEV_photo_from_video);
    (new QVBoxLayout(frame_holder))->addWidget(IEV_photo_from_video);
    TrackBarVideoFrames = new QSlider(Qt::Horizontal, this);
    TrackBarVideoFrames->setObjectName(QStringLiteral("TrackBarVideoFrames"));
    LabelFrameNo = make_label(this, QStringLiteral("LabelFrameNo"));
    SB_TB_minus = make_tool_button(this, QStringLiteral("SB_TB_minus"), QStringLiteral("<"), text_button_look);
    SB_TB_plus = make_tool_button(this, QStringLiteral("SB_TB_plus"), QStringLiteral(">"), text_button_look);
    SB_copy_frame = make_tool_button(this, QStringLiteral("SB_copy_frame"), QString(), text_button_look);
    SB_save_print_pic = make_tool_button(this, QStringLiteral("SB_save_print_pic"), QString(), text_button_look);

    auto *column = new QVBoxLayout(this);
    column->addWidget(Label129);
    column->addWidget(ListBoxVideoRef);
    column->addWidget(frame_holder, 1);
    auto *steps = new QHBoxLayout;
    steps->addWidget(SB_TB_minus);
    steps->addWidget(TrackBarVideoFrames, 1);
    steps->addWidget(SB_TB_plus);
    steps->addWidget(LabelFrameNo);
    column->addLayout(steps);
    auto *commands = new QHBoxLayout;
    commands->addWidget(SB_copy_frame);
    commands->addWidget(SB_save_print_pic);
    commands->addStretch(1);
    column->addLayout(commands);

    // itemClicked fires for the user's clicks only. Code that moves the current row has to call
    // the handler itself.
    connect(ListBoxVideoRef, &QListWidget::itemClicked, this, [this] { ListBoxVideoRefClick(); });
    // valueChanged also fires when code sets the slider, which is why such changes elsewhere are
    // made under a QSignalBlocker.
    connect(TrackBarVideoFrames, &QSlider::valueChanged, this, [this] { TrackBarVideoFramesChange(); });
    // The bar holds its own bounds.
    connect(SB_TB_minus, &QToolButton::clicked, this,
            [this] { TrackBarVideoFrames->setValue(TrackBarVideoFrames->value() - 1); });
    connect(SB_TB_plus, &QToolButton::clicked, this,
            [this] { TrackBarVideoFrames->setValue(TrackBarVideoFrames->value() + 1); });
    connect(SB_copy_frame, &QToolButton::clicked, this, &ListEditorVideoFramePage::frame_copy_wanted);
    connect(SB_save_print_pic, &QToolButton::clicked, this, &ListEditorVideoFramePage::SB_save_print_picClick);
    set_frame_buttons(false);
}

// Without hints the tool tips are set to empty texts, which removes those of an earlier call. The
// captions are set either way.
void ListEditorVideoFramePage::set_captions(bool hints)
{
    Label129->setText(t_spisok_videofajlov);
    SB_copy_frame->setText(t_perejti_k_redaktirovaniyu_osnovnogo_foto);
    SB_save_print_pic->setText(t_zapis_kadra_v_fajl);
    SB_TB_minus->setToolTip(hints ? t_predyduschij_kadr : QString());
    SB_TB_plus->setToolTip(hints ? t_sleduyuschij_kadr_2 : QString());
    SB_copy_frame->setToolTip(hints ? t_otredaktirovat_zapisat_fajl_osnovnogo_foto : QString());
    SB_save_print_pic->setToolTip(hints ? t_zapis_kadra_v_fajl : QString());
}

void ListEditorVideoFramePage::clear_sources()
{
    close_video();
    video_sources.clear();
    ListBoxVideoRef->clear();
}

void ListEditorVideoFramePage::add_source(int list, int row)
{
    video_sources.add(list, row);
    ListBoxVideoRef->addItem(row_title(list, row));
}

// Runs after the last add_source, since it measures every title. With 12 sources and a viewport
// 600 wide a column gets 200, but a longest title of 250 raises that to 266.
void ListEditorVideoFramePage::finish_sources()
{
    const int columns = video_sources.count() > many_video_sources ? 3 : 2;
    // The column is as wide as the longest title when the list is not yet laid out.
    int longest = 0;
    for (int i = 0; i < ListBoxVideoRef->count(); ++i)
        longest = std::max(longest, ListBoxVideoRef->fontMetrics().horizontalAdvance(ListBoxVideoRef->item(i)->text()));
    const int width = std::max(longest + 16, ListBoxVideoRef->viewport()->width() / columns);
    ListBoxVideoRef->setGridSize(QSize(width, ListBoxVideoRef->fontMetrics().height() + 4));
    // No line is preselected, so no video is opened until the user clicks one.
    ListBoxVideoRef->setCurrentRow(-1);
    ListBoxVideoRef->clearSelection();
}

void ListEditorVideoFramePage::set_frame_buttons(bool frames)
{
    for (QToolButton *button : {SB_copy_frame, SB_save_print_pic, SB_TB_minus, SB_TB_plus})
        button->setEnabled(frames);
}

// Goes back to the state without a video. The picture in the view is not cleared explicitly here;
// the click handler does that itself.
void ListEditorVideoFramePage::close_video()
{
    close_video_file(IEV_photo_from_video);
    shown_list = 0;
    shown_row = -1;
    set_frame_buttons(false);
    LabelFrameNo->clear();
    const QSignalBlocker quiet(TrackBarVideoFrames);
    TrackBarVideoFrames->setValue(0);
}

// Returns the number of frames, 0 when none could be read. Frames count from 0 and the label from
// 1: for a video of 100 frames, a wish for frame 250 becomes 99 and the label shows 100.
int ListEditorVideoFramePage::load_row_frame(int list, int row, int frame)
{
    close_video();
    const QString path = row_file_path(list, row);
    // The count first, so that a frame past the end reads as the last one.
    int count = 0;
    {
        // Setting the slider must not run its change handler while the video is still being
        // opened. The label is therefore written by hand below.
        const QSignalBlocker quiet(TrackBarVideoFrames);
        count = load_video_frame_with_trackbar(IEV_photo_from_video, path, 0, TrackBarVideoFrames);
        // The inner max keeps the upper bound from becoming -1 when the count is 0, as std::clamp
        // needs its bounds in order.
        const int wanted = std::clamp(frame, 0, std::max(0, count - 1));
        // Frame 0 was already loaded by the call above, so only a later frame needs a second load.
        if (count > 0 && wanted > 0) {
            load_video_frame_at(IEV_photo_from_video, wanted);
            TrackBarVideoFrames->setValue(wanted);
        }
    }
    if (count > 0) {
        // Set only after a successful load, so after a failure the slider handler still sees no
        // open video.
        shown_list = list;
        shown_row = row;
        LabelFrameNo->setText(t_kadr + QString::number(TrackBarVideoFrames->value() + 1));
    }
    set_frame_buttons(count > 0);
    return count;
}

// The old video is closed first in every case, so a click that leaves no line selected ends with
// an empty view.
void ListEditorVideoFramePage::ListBoxVideoRefClick()
{
    close_video();
    IEV_photo_from_video->clear();
    const int line = ListBoxVideoRef->currentRow();
    int list = 0;
    int row = -1;
    // The test for a negative line comes first because currentItem is null when there is no
    // current row.
    if (line < 0 || !ListBoxVideoRef->currentItem()->isSelected() || !video_sources.get_at(line, list, row))
        return;
    if (load_row_frame(list, row, 0) > 0)
        return;
    const QString name = QFileInfo(row_file_path(list, row)).fileName();
    if (ask_custom(4, t_da, t_vyhod_iz_rezhima_video, t_problemy_chteniya_kadrov_videofajla_fajl + name
                                                          + t_budet_udalen_iz_spiska)) {
        // Only this page's line goes; the archive keeps the row.
        video_sources.remove_at(line);
        // takeItem gives up ownership of the item, so it has to be deleted here.
        delete ListBoxVideoRef->takeItem(line);
        if (line < ListBoxVideoRef->count()) {
            ListBoxVideoRef->setCurrentRow(line);
            ListBoxVideoRefClick();
        }
        return;
    }
    // Reached when the video could not be read and the question was not confirmed. The line stays
    // in the list.
    emit candidates_wanted();
}

void ListEditorVideoFramePage::TrackBarVideoFramesChange()
{
    // Without an open video there is no frame to fetch for the new position.
    if (shown_row < 0)
        return;
    show_video_frame_at_trackbar(IEV_photo_from_video, TrackBarVideoFrames);
    LabelFrameNo->setText(t_kadr + QString::number(TrackBarVideoFrames->value() + 1));
}

// Saves the picture held by the view and does not read the video again. Leaving the dialog without
// a choice writes nothing, and a message appears only when writing failed.
void ListEditorVideoFramePage::SB_save_print_picClick()
{
    if (IEV_photo_from_video->is_empty())
        return;
    ImageSaveChoice choice;
    if (!run_image_save_dialog(t_zapis_kadra_v_fajl, QString(), image_type_jpeg, true, choice))
        return;
    const FileWriteResult written = write_picture_file(IEV_photo_from_video->image(), choice.path);
    if (!written)
        show_message(picture_write_failure_text(choice.path, written));
}
