#pragma once

#include <QColor>
#include <QDialog>
#include <QStringList>

#include <vector>

class ImageView;
class QImage;
class QCheckBox;
class QLabel;
class QSlider;
class QToolButton;
class QWidget;

// The rotate window: a modal window that turns a picture file by quarter turns, or one file also
// by a free angle, and writes it back to its file, renewing the small photo of the row it
// belongs to. It shows one file by its path, the photo of a photo row, or the first of a set of
// files that all take the quarter turn chosen on the first.
//
// Quarter angles are in degrees, positive counter-clockwise (0, 90, -90, -180): the orientation
// of the shown picture relative to its file, so that each quarter button chooses an orientation
// rather than a further turn. The free angle is kept in whole hundredths of a degree, positive
// clockwise.
//
// A JPEG file turned by quarters only (no free angle, no save dialog, not coded) is turned without
// loss; any other picture is decoded, turned and encoded again.
class TFormRotatePic : public QDialog
{
    Q_OBJECT

public:
    TFormRotatePic();
    ~TFormRotatePic() override;

    // ---- Entries: each answers true once the picture (every picture of a set) was written.
    // A file by its path; written receives the path written.
    bool rotate_file(const QString &path, QString &written);
    // The photo of a photo row (deciphered when the row's photo is coded).
    bool rotate_row_image(int row, QString &written);
    // The set of files (rows -1 for a file without a photo row); false for an empty set or a
    // first file that cannot be opened.
    bool rotate_file_set(const QStringList &paths, const std::vector<int> &rows);

    // ---- Steps
    bool open_rotate_picture();
    // The shown picture at its full size, turned as shown; false when the file cannot be read.
    bool ensure_full_picture();
    void set_rotate_controls(bool no_pending);
    void turn_to_quarter_angle(int degrees);
    void show_free_angle_preview();
    void set_free_angle(int hundredths);
    void apply_free_angle();
    void restore_picture();
    void write_pictures();

    // ---- State
    QString current_path;
    int set_size = 0; // 0 for a single file
    int row = -1; // the photo row shown, or -1
    int quarter_angle = 0; // the shown picture's orientation relative to the file
    int set_angle = 0; // the last quarter angle chosen, for the further files of a set
    int free_hundredths = 0; // the pending free angle, hundredths of a degree, positive clockwise
    int angle_step = 10; // SB_Plus and SB_minus, in hundredths
    bool free_angle_applied = false; // the picture was turned by a free angle since it was read
    // A set's first file is shown from a decode at the reduced scale the screen needs; the whole
    // picture is read only when something needs more than the fitted view (1:1, a write from
    // the view).
    bool picture_reduced = false;
    QColor preview_background = QColor(0, 96, 128);
    QStringList set_paths;
    std::vector<int> set_rows;
    QString written_path; // the last file written; empty when none
    bool all_written = false;

    // ---- Controls
    ImageView *ImageEn1 = nullptr;
    ImageView *IEV_rotate = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label10 = nullptr;
    QToolButton *SB_1 = nullptr;
    QToolButton *SB_2 = nullptr;
    QToolButton *SB_9 = nullptr;
    QToolButton *SB_10 = nullptr;
    QToolButton *SB_11 = nullptr;
    QToolButton *SB_5 = nullptr;
    QToolButton *SB_6 = nullptr;
    QToolButton *SB_7 = nullptr;
    QToolButton *SB_8 = nullptr;
    QToolButton *SB_rotate_buf = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label_m90 = nullptr;
    QLabel *Label_90 = nullptr;
    QLabel *Label_180 = nullptr;
    QWidget *PanelRotateParameners = nullptr;
    QSlider *TrackBar1 = nullptr;
    QToolButton *SB_minus = nullptr;
    QToolButton *SB_Plus = nullptr;
    QLabel *LabelAngle = nullptr;
    QToolButton *SB_rotate = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QWidget *PanelRotateSetOfPic = nullptr;
    QLabel *LabelTitleSetOfPic = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    bool first_show = true;
    void build_controls();
    void set_captions();
    bool entry(const QString &path, int shown_row, int files);
    // One picture written back to its file; true when written.
    bool write_one(const QString &path, int file_row, bool offer_dialog);
    // An unseen plain JPEG of a set turned by quarters in its file alone; false when that cannot
    // be done and the picture must be opened and written as any other.
    bool turn_unseen_jpeg(int degrees);
    // The row's small photo from the turned picture a lossless turn decoded at a reduced scale,
    // or, without one, from the shown picture (from the written file at path while the view
    // shows a reduced copy).
    void renew_small_photo(const QString &path, int file_row, const QImage &turned_source);
    void show_angle();
    void check_quarter_button();
};

// The text of an angle in hundredths of a degree, two decimals ("0.30", "-12.34").
QString rotate_angle_text(int hundredths);
