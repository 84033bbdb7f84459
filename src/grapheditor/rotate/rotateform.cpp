/*
 * Runs a modal window that turns one picture or a set of them. The three public-style entries
 * rotate_file, rotate_row_image and rotate_file_set prepare set_paths and set_rows and then go
 * through entry, which resets the results, opens the picture and blocks in exec until the window
 * closes. build_controls wires the buttons to their actions once, while showEvent resets the
 * controls on every run, so the same form can be used repeatedly. Success is told by written_path
 * alone, and done empties both views on the way out.
 */
#include "grapheditor/rotate/rotateform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "grapheditor/rotate/keptmemory.h"
#include "imageviews/imageview.h"
#include "imageviews/viewsetup.h"
#include "model/listnumbers.h"
#include "model/pathnames.h"
#include "services/controlnames.h"
#include "services/globalkeys.h"
#include "storage/archivepaths.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int rotate_first_width = 853;
constexpr int rotate_first_height = 613;
constexpr int write_button_width = 290;
constexpr int square_button_side = 32;

QToolButton *rotate_tool_button(QWidget *parent, const char *name, bool checkable)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    return button;
}

QLabel *rotate_label(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// The sign is written apart from the digits because integer division loses it below one degree:
// -50 has whole part 0 and must read -0.50. The fraction is padded to two digits, so 1205 reads
// 12.05.
QString rotate_angle_text(int hundredths)
{
    const int whole = std::abs(hundredths) / 100;
    const int part = std::abs(hundredths) % 100;
    return QStringLiteral("%1%2.%3")
        .arg(hundredths < 0 ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(part, 2, 10, QLatin1Char('0'));
}

TFormRotatePic::TFormRotatePic()
    : QDialog(nullptr)
{
    setObjectName(QStringLiteral("FormRotatePic"));
    setModal(true);
    // The controls must exist before set_captions, which writes to them without any test.
    build_controls();
    set_captions();
}

TFormRotatePic::~TFormRotatePic() = default;

// Creates every control once and connects it. Each widget and button group gets a parent, so Qt
// deletes them with the form.
void TFormRotatePic::build_controls()
{
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(2, 2, 2, 2);

    // The picture with its header and button bar.
    auto *left = new QVBoxLayout;
    auto *header = new QHBoxLayout;
    Label2 = rotate_label(this, "Label2");
    Label10 = rotate_label(this, "Label10");
    header->addWidget(Label2);
    header->addWidget(Label10, 1);
    left->addLayout(header);
    auto *views = new QGridLayout;
    ImageEn1 = new ImageView(this);
    ImageEn1->setObjectName(QStringLiteral("ImageEn1"));
    IEV_rotate = new ImageView(this);
    IEV_rotate->setObjectName(QStringLiteral("IEV_rotate"));
    // Both views take the same grid cell and cover the same area; IEV_rotate, created later, lies
    // on top while both are visible.
    views->addWidget(ImageEn1, 0, 0);
    views->addWidget(IEV_rotate, 0, 0);
    left->addLayout(views, 1);
    auto *bar = new QHBoxLayout;
    SB_1 = rotate_tool_button(this, "SB_1", false);
    SB_2 = rotate_tool_button(this, "SB_2", false);
    SB_9 = rotate_tool_button(this, "SB_9", true);
    SB_10 = rotate_tool_button(this, "SB_10", true);
    SB_11 = rotate_tool_button(this, "SB_11", true);
    // SB_11 is in the zoom group but in no layout. An exclusive group keeps one button checked, so
    // checking this hidden one is how SB_9 and SB_10 are both released; eventFilter does that on a
    // wheel turn.
    SB_11->hide();
    SB_1->setFixedWidth(write_button_width);
    SB_2->setFixedWidth(write_button_width);
    SB_9->setFixedSize(square_button_side, square_button_side);
    SB_10->setFixedSize(square_button_side, square_button_side);
    auto *zoom_group = new QButtonGroup(this);
    for (QToolButton *button : {SB_9, SB_10, SB_11})
        zoom_group->addButton(button);
    bar->addWidget(SB_1);
    bar->addWidget(SB_2);
    bar->addStretch(1);
    bar->addWidget(SB_9);
    bar->addWidget(SB_10);
    left->addLayout(bar);
    columns->addLayout(left, 1);

    // The quarter-turn cross, the free angle and the set's title.
    auto *right = new QVBoxLayout;
    auto *cross = new QGridLayout;
    SB_5 = rotate_tool_button(this, "SB_5", true);
    SB_6 = rotate_tool_button(this, "SB_6", true);
    SB_7 = rotate_tool_button(this, "SB_7", true);
    SB_8 = rotate_tool_button(this, "SB_8", true);
    SB_rotate_buf = rotate_tool_button(this, "SB_rotate_buf", true);
    // The hidden member of the turn group, of the same kind as SB_11: while it is checked, none of
    // the four arrows appears pressed.
    SB_rotate_buf->hide();
    auto *turn_group = new QButtonGroup(this);
    for (QToolButton *button : {SB_5, SB_6, SB_7, SB_8, SB_rotate_buf})
        turn_group->addButton(button);
    SB_5->setArrowType(Qt::UpArrow);
    SB_6->setArrowType(Qt::LeftArrow);
    SB_7->setArrowType(Qt::RightArrow);
    SB_8->setArrowType(Qt::DownArrow);
    Label8 = rotate_label(this, "Label8");
    // The object names of these three labels differ from their member names, so a lookup by name
    // has to use Label5, Label6 and Label7.
    Label_m90 = rotate_label(this, "Label5", QStringLiteral("-90"));
    Label_90 = rotate_label(this, "Label6", QStringLiteral("90"));
    Label_180 = rotate_label(this, "Label7", QStringLiteral("180"));
    cross->addWidget(Label8, 0, 1, Qt::AlignCenter);
    cross->addWidget(SB_5, 1, 1);
    // Label and button share a cell and are kept apart only by their opposite alignment.
    cross->addWidget(Label_m90, 2, 0, Qt::AlignRight);
    cross->addWidget(SB_6, 2, 0, Qt::AlignLeft);
    cross->addWidget(SB_7, 2, 2, Qt::AlignRight);
    cross->addWidget(Label_90, 2, 2, Qt::AlignLeft);
    cross->addWidget(SB_8, 3, 1);
    cross->addWidget(Label_180, 4, 1, Qt::AlignCenter);
    right->addLayout(cross);

    PanelRotateParameners = new QWidget(this);
    PanelRotateParameners->setObjectName(QStringLiteral("PanelRotateParameners"));
    auto *free = new QVBoxLayout(PanelRotateParameners);
    TrackBar1 = new QSlider(Qt::Horizontal, PanelRotateParameners);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    // The slider knows whole degrees only; the exact free angle is kept in free_hundredths, in
    // hundredths of a degree.
    TrackBar1->setRange(-45, 45);
    free->addWidget(TrackBar1);
    auto *steps = new QHBoxLayout;
    SB_minus = rotate_tool_button(PanelRotateParameners, "SB_minus", false);
    SB_minus->setText(QStringLiteral("-"));
    SB_Plus = rotate_tool_button(PanelRotateParameners, "SB_Plus", false);
    SB_Plus->setText(QStringLiteral("+"));
    SB_minus->setFixedSize(square_button_side, square_button_side);
    SB_Plus->setFixedSize(square_button_side, square_button_side);
    LabelAngle = rotate_label(PanelRotateParameners, "LabelAngle", QStringLiteral("0"));
    LabelAngle->setAlignment(Qt::AlignCenter);
    steps->addWidget(SB_minus);
    steps->addWidget(LabelAngle, 1);
    steps->addWidget(SB_Plus);
    free->addLayout(steps);
    SB_rotate = rotate_tool_button(PanelRotateParameners, "SB_rotate", false);
    SB_rotate->setToolButtonStyle(Qt::ToolButtonTextOnly);
    free->addWidget(SB_rotate, 0, Qt::AlignCenter);
    CheckBox1 = new QCheckBox(PanelRotateParameners);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Label3 = rotate_label(PanelRotateParameners, "Label3");
    Label4 = rotate_label(PanelRotateParameners, "Label4");
    free->addWidget(CheckBox1);
    free->addWidget(Label3);
    free->addWidget(Label4);
    free->addStretch(1);
    right->addWidget(PanelRotateParameners);

    PanelRotateSetOfPic = new QWidget(this);
    PanelRotateSetOfPic->setObjectName(QStringLiteral("PanelRotateSetOfPic"));
    auto *set_column = new QVBoxLayout(PanelRotateSetOfPic);
    LabelTitleSetOfPic = rotate_label(PanelRotateSetOfPic, "LabelTitleSetOfPic");
    LabelTitleSetOfPic->setAlignment(Qt::AlignCenter);
    set_column->addWidget(LabelTitleSetOfPic);
    set_column->addStretch(1);
    right->addWidget(PanelRotateSetOfPic);
    right->addStretch(1);
    columns->addLayout(right);

    connect(SB_1, &QToolButton::clicked, this, [this] { write_pictures(); });
    connect(SB_2, &QToolButton::clicked, this, [this] { reject(); });
    // ensure_full_picture comes first, so that the zoom applies to the picture it leaves in the
    // view.
    connect(SB_9, &QToolButton::clicked, this, [this] {
        ensure_full_picture();
        ImageEn1->set_zoom(100);
    });
    connect(SB_10, &QToolButton::clicked, this, [this] { ImageEn1->fit(); });
    connect(SB_5, &QToolButton::clicked, this, [this] { restore_picture(); });
    // Angles passed on are positive counter-clockwise, while the captions beside the buttons use
    // the opposite sign: SB_6 passes 90 and stands next to the label that reads -90.
    connect(SB_6, &QToolButton::clicked, this, [this] { turn_to_quarter_angle(90); });
    connect(SB_7, &QToolButton::clicked, this, [this] { turn_to_quarter_angle(-90); });
    connect(SB_8, &QToolButton::clicked, this, [this] { turn_to_quarter_angle(-180); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int degrees) {
        // The slider follows the angle too; only a move of its own sets whole degrees.
        if (degrees != free_hundredths / 100)
            set_free_angle(degrees * 100);
    });
    connect(SB_Plus, &QToolButton::clicked, this, [this] { set_free_angle(free_hundredths + angle_step); });
    connect(SB_minus, &QToolButton::clicked, this, [this] { set_free_angle(free_hundredths - angle_step); });
    connect(SB_rotate, &QToolButton::clicked, this, [this] { apply_free_angle(); });
    // A QLabel has no clicked signal, so the form watches the labels' events and eventFilter
    // passes a click on to the matching control.
    for (QWidget *clickable : {static_cast<QWidget *>(Label8), static_cast<QWidget *>(Label_m90),
                               static_cast<QWidget *>(Label_90), static_cast<QWidget *>(Label_180),
                               static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label4)})
        clickable->installEventFilter(this);
    // The views are watched for wheel turns, which eventFilter uses to release the zoom buttons.
    ImageEn1->installEventFilter(this);
    IEV_rotate->installEventFilter(this);
}

// Sets the texts that are the same for each run. The caption of SB_1 is left out because it
// depends on whether a set is being turned; showEvent sets it.
void TFormRotatePic::set_captions()
{
    setWindowTitle(t_povorot_izobrazheniya);
    Label2->setText(QStringLiteral("  ") + t_fajl_4);
    Label8->setText(t_vosstanovit);
    SB_rotate->setText(t_primenit);
    set_control_hint(SB_rotate, t_povernut_izobrazhenie_na_ustanovlennyj_ugol);
    set_control_hint(SB_Plus, t_uvelichit_ugol_po_chasovoj_strelke);
    set_control_hint(SB_minus, t_uvelichit_ugol_protiv_chasovoj_strelki);
    set_control_hint(SB_6, t_povernut_na_90_gradusov_protiv_chasovoj_strelki);
    set_control_hint(SB_7, t_povernut_na_90_gradusov_po_chasovoj_strelke);
    set_control_hint(SB_8, t_perevernut_izobrazhenie);
    set_control_hint(SB_5, t_povtorno_prochitat_fajl_izobrazheniya);
    set_control_hint(Label8, t_povtorno_prochitat_fajl_izobrazheniya);
    set_control_hint(TrackBar1, t_povorot_izobrazheniya);
    CheckBox1->setText(t_pokazyvat_dialog_zapisi);
    Label3->setText(t_s_vozmozhnostyu_regulirovok);
    Label4->setText(t_parametrov_szhatie_i_t_p);
    // The casts give the braced list a single element type, which a check box and labels side by
    // side would not have.
    for (QWidget *control : {static_cast<QWidget *>(CheckBox1), static_cast<QWidget *>(Label3),
                             static_cast<QWidget *>(Label4)})
        set_control_hint(control, t_vozmozhnost_zapisat_fajl_s_drugim_imenem_i_v);
    set_control_hint(SB_1, t_zapisat_izmenennyj_fajl_izobrazheniya);
    SB_2->setText(t_otmena);
    set_control_hint(SB_2, t_otmena_redaktirovaniya_izobrazheniya);
    set_control_hint(SB_9, t_otobrazit_1_1);
    set_control_hint(SB_10, t_vpisat_izobrazhenie_v_oblast_vyvoda);
    set_control_hint(ImageEn1, t_vraschenie_kolesika_myshi_dlya_uvelicheniya_umensheniya_izobrazheniya);
    SB_1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SB_2->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

// ---- Entries

bool TFormRotatePic::entry(const QString &path, int shown_row, int files)
{
    // Each large photo of the run reuses the memory of the one before it.
    const KeptPictureMemory kept_memory;
    // These fields must be set before exec, because exec triggers showEvent, which chooses its
    // panels by set_size.
    current_path = path;
    row = shown_row;
    set_size = files;
    // A path left from an earlier run would make a cancelled one look successful, as the return
    // value only tests whether this is empty.
    written_path.clear();
    all_written = false;
    Label10->setText(path);
    // The picture is opened before the window is shown, so a failure returns false and no window
    // appears.
    if (!open_rotate_picture())
        return false;
    if (files > 0)
        LabelTitleSetOfPic->setText(t_povorot_nabora_izobrazhenij + QString::number(files) + t_fajlov);
    // The dialog's result code is deliberately unused; written_path decides what entry returns.
    exec();
    return !written_path.isEmpty();
}

// Turns a single file that belongs to no list row, hence row -1 and a set size of 0. written is
// assigned only on success, so the caller's value survives a cancelled run.
bool TFormRotatePic::rotate_file(const QString &path, QString &written)
{
    // Paths and rows of an earlier set must not stay behind when a single picture is opened.
    set_paths.clear();
    set_rows.clear();
    const bool done = entry(path, -1, 0);
    if (done)
        written = written_path;
    return done;
}

// Works as rotate_file does, but takes the path from the row of photo_list and keeps the row
// number for the run.
bool TFormRotatePic::rotate_row_image(int photo_row, QString &written)
{
    set_paths.clear();
    set_rows.clear();
    const bool done = entry(row_file_path(photo_list, photo_row), photo_row, 0);
    if (done)
        written = written_path;
    return done;
}

bool TFormRotatePic::rotate_file_set(const QStringList &paths, const std::vector<int> &rows)
{
    if (paths.isEmpty())
        return false;
    set_paths = paths;
    set_rows = rows;
    // Makes both lists equally long: three paths with rows 4 and 7 give 4, 7 and -1, and surplus
    // rows are cut off. As paths is not empty here, front() below has an element even when rows
    // came in empty.
    set_rows.resize(std::size_t(paths.size()), -1);
    // The window opens on the first file; the count above 0 is what switches it to set mode.
    return entry(paths.constFirst(), set_rows.front(), int(paths.size()));
}

// ---- Showing, keys and mouse

void TFormRotatePic::showEvent(QShowEvent *event)
{
    set_angle = 0;
    // The size is set on the first showing only, so a size the user has chosen is kept for later
    // runs of the same form.
    if (first_show) {
        first_show = false;
        resize(rotate_first_width, rotate_first_height);
        ImageEn1->set_background(preview_background);
    }
    const bool for_set = set_size > 0;
    PanelRotateSetOfPic->setVisible(for_set);
    PanelRotateParameners->setVisible(!for_set);
    CheckBox1->setVisible(false);
    Label3->setVisible(false);
    Label4->setVisible(false);
    set_free_angle(0);
    // setChecked does not emit clicked, so SB_5 and SB_10 only look pressed and their actions do
    // not run; that is why fit is called directly below.
    SB_5->setChecked(true);
    SB_10->setChecked(true);
    IEV_rotate->set_background(preview_background);
    apply_zoom_filter_setting(ImageEn1);
    ImageEn1->fit();
    // The + binds more tightly than the ?:, so the leading spaces belong to the single-file
    // caption only.
    SB_1->setText((for_set ? t_zapisat_fajly : QStringLiteral("         ") + t_zapisat_fajl));
    SB_1->setStyleSheet(for_set ? QStringLiteral("color: blue") : QStringLiteral("color: #282828"));
    setWindowTitle(t_povorot_izobrazheniya);
    set_rotate_controls(true);
    QDialog::showEvent(event);
}

// The base class handler is never called, so Enter does not press a default button, and Escape has
// to be mapped to reject here. Other keys are marked as not handled.
void TFormRotatePic::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_F1:
    case Qt::Key_F11:
        handle_global_key(event->key());
        return;
    default:
        event->ignore();
    }
}

// Makes the labels act as their buttons. Going through click() updates the checked state and runs
// the connected action together, and a disabled button stays without effect.
bool TFormRotatePic::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label8)
            SB_5->click();
        else if (watched == Label_m90)
            SB_6->click();
        else if (watched == Label_90)
            SB_7->click();
        else if (watched == Label_180)
            SB_8->click();
        else if ((watched == Label3 || watched == Label4) && CheckBox1->isVisible())
            CheckBox1->toggle();
    } else if (event->type() == QEvent::Wheel && (watched == ImageEn1 || watched == IEV_rotate)) {
        // After a wheel turn the zoom is neither 1:1 nor fitted, so the hidden button takes the
        // check from both.
        SB_11->setChecked(true);
    }
    // The event is not consumed here, so the view under the cursor still gets its wheel turn and
    // the label its release.
    return QDialog::eventFilter(watched, event);
}

// accept, reject and closing the window all come through here. The views are emptied before exec
// returns, because the form may live on and would otherwise keep showing the last pictures when it
// is next used.
void TFormRotatePic::done(int result)
{
    ImageEn1->clear();
    IEV_rotate->clear();
    QDialog::done(result);
}
