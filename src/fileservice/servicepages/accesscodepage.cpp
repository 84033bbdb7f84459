#include "fileservice/servicepages/accesscodepage.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "editing/coded/albumcodeentry.h"
#include "editing/coded/stagedcodedfiles.h"
#include "fileservice/servicepages/servicepagesstate.h"
#include "fileservice/servicepages/startupphoto.h"
#include "imageviews/coded/accesskey.h"
#include "imageviews/coded/codedpicture.h"
#include "imageviews/imageops/basicops.h"
#include "imageviews/imageview.h"
#include "imageviews/picturefiles/wholefile.h"
#include "imageviews/pictureloading.h"
#include "imageviews/smallphotos/smallphotoimage.h"
#include "imageviews/viewfit.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "model/smallphototargets.h"
#include "model/waitwindow.h"
#include "shell/windows/shellwindows.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/derivedrepair.h"
#include "storage/infofile.h"
#include "texts/catalogue_texts.h"

namespace {
constexpr int shortest_code = 3;

// The small photo written whole under a temporary name and renamed into place: a row whose new
// small photo cannot be made keeps its old one.
bool replace_small_photo(const QString &path, const QByteArray &content)
{
    return !path.isEmpty() && write_whole_file(path, content);
}
} // namespace

AccessCodePage::AccessCodePage(ServicePagesState &state_, QWidget *parent)
    : QWidget(parent)
    , state(state_)
{
    setObjectName(QStringLiteral("TS_Code"));
    PanelSetCOde = new QWidget(this);
    PanelSetCOde->setObjectName(QStringLiteral("PanelSetCOde"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(PanelSetCOde);
    auto *grid = new QGridLayout(PanelSetCOde);
    Label34 = new QLabel(t_kod_dlya_rasshifrovki_sekretnyh_izobrazhenij, PanelSetCOde);
    EditCode = new QLineEdit(PanelSetCOde);
    EditCode->setObjectName(QStringLiteral("EditCode"));
    // The design hides each character of the code behind a "*".
    EditCode->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    CB_view_code = new QCheckBox(PanelSetCOde);
    CB_view_code->setObjectName(QStringLiteral("CB_view_code"));
    LL_view_code = new QLabel(t_pokazyvat_simvoly_koda, PanelSetCOde);
    LL_view_code->installEventFilter(this);
    SB_encode = new QPushButton(t_razreshit_prosmotr_sekretnyh_s_vvedennym_kodom, PanelSetCOde);
    SB_encode->setObjectName(QStringLiteral("SB_encode"));
    Label37 = new QLabel(PanelSetCOde);
    IEVCode = new ImageView(PanelSetCOde);
    IEVCode->setObjectName(QStringLiteral("IEVCode"));
    IEVCode->setMinimumSize(200, 150);
    IEVCode->hide();
    SB_new_sph = new QPushButton(PanelSetCOde);
    SB_new_sph->setObjectName(QStringLiteral("SB_new_sph"));
    grid->addWidget(Label34, 0, 0, 1, 2);
    grid->addWidget(EditCode, 1, 0, 1, 2);
    grid->addWidget(CB_view_code, 2, 0);
    grid->addWidget(LL_view_code, 2, 1);
    grid->addWidget(SB_encode, 3, 0, 1, 2);
    grid->addWidget(Label37, 4, 0, 1, 2);
    grid->addWidget(IEVCode, 5, 0, 1, 2);
    grid->addWidget(SB_new_sph, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1); // the tick box's label stands right beside it
    grid->setRowStretch(5, 1);

    connect(EditCode, &QLineEdit::textChanged, this, [this] { EditCodeChange(); });
    connect(CB_view_code, &QCheckBox::clicked, this, [this] { CB_view_codeClick(); });
    connect(SB_encode, &QPushButton::clicked, this, [this] { SB_encodeClick(); });
    connect(SB_new_sph, &QPushButton::clicked, this, [this] { SB_new_sphClick(); });
    connect(IEVCode, &ImageView::double_clicked, this, [this] { IEVCodeDblClick(); });
    show_code_characters(false);
    EditCodeChange();
}

bool AccessCodePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LL_view_code && event->type() == QEvent::MouseButtonRelease) {
        LL_view_codeClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AccessCodePage::show_code_characters(bool show)
{
    CB_view_code->setChecked(show);
    EditCode->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
}

void AccessCodePage::EditCodeChange()
{
    const bool usable = EditCode->text().size() >= shortest_code;
    SB_encode->setEnabled(usable);
    SB_new_sph->setEnabled(usable);
}

void AccessCodePage::CB_view_codeClick()
{
    show_code_characters(CB_view_code->isChecked());
}

void AccessCodePage::LL_view_codeClick()
{
    show_code_characters(!CB_view_code->isChecked());
}

bool AccessCodePage::show_last_coded_row(const AccessKey &key)
{
    IEVCode->clear();
    if (last_coded_row < 0)
        return false;
    // Read here under the given key whatever the run's permissions: this page is where they are
    // given. A picture without the coded chunk opens under any code, so it shows nothing and
    // proves nothing.
    PictureRead read = read_image_file(row_file_path(photo_list, last_coded_row), true, key);
    if (read.ok() && !read.deciphered)
        read = picture_failure(PictureError::wrong_code);
    put_read_into_view(IEVCode, read, fit_whole, ViewShowing::keep);
    return read.ok();
}

bool AccessCodePage::key_opens_a_coded_row(const AccessKey &key) const
{
    const int rows = row_count(photo_list);
    for (int row = rows - 1; row >= 0; --row) {
        const VIC2_ELEMENT *element = archive_row(photo_list, row);
        if (element && element->secret != 0 && element->coded != 0
            && read_image_file(row_file_path(photo_list, row), true, key).deciphered)
            return true;
    }
    return false;
}

void AccessCodePage::allow_secret_files()
{
    program_settings().show_secret_files = 1;
    state.saved_show_secret_files = 1;
}

void AccessCodePage::TS_CodeShow()
{
    PanelSetCOde->hide();
    last_coded_row = -1;
    coded_count = 0;
    const int rows = row_count(photo_list);
    for (int row = 0; row < rows; ++row) {
        if (photo_is_secret(row) && path_has_eim_extension(row_file_path(photo_list, row))) {
            ++coded_count;
            last_coded_row = row;
        }
    }
    // The code is checked against a file that was really enciphered: a plain picture under a
    // coded name, which opens under any code, is passed over while an earlier one is coded.
    for (int row = last_coded_row; row >= 0; --row) {
        const QString path = row_file_path(photo_list, row);
        if (photo_is_secret(row) && path_has_eim_extension(path) && is_coded_picture_file(path)) {
            last_coded_row = row;
            break;
        }
    }
    const bool coded = last_coded_row >= 0;
    IEVCode->setVisible(coded);
    SB_encode->setVisible(coded);
    if (coded) {
        // The run's own key: a photo that opens with it may be shown; one that does not stays
        // empty, and nothing is allowed.
        if (show_last_coded_row(access_code_key()))
            allow_secret_files();
        Label37->setText(t_fajl_10 + name_part_of(row_file_path(photo_list, last_coded_row)));
        EditCodeChange();
        SB_new_sph->show();
        SB_new_sph->setText(t_perekodirovat_vse_malye_foto + QString::number(coded_count)
                            + t_s_uchetom_vvedennogo_koda);
        SB_encode->setText(t_razreshit_prosmotr_sekretnyh_s_vvedennym_kodom);
    } else {
        Label37->setText(t_sekretnye_fajly_otsutstvuyut);
        SB_new_sph->hide();
    }
    PanelSetCOde->show();
}

bool AccessCodePage::SB_encodeClick()
{
    if (last_coded_row < 0)
        return false;
    PanelSetCOde->hide();
    AccessKey key = AccessKey::derive(EditCode->text(), current_archive().access_salt);
    // A change of the code that stopped half way is settled first, under the Album's code only.
    settle_staged_coded_files(key);
    const bool opened = show_last_coded_row(key);
    PanelSetCOde->show();
    if (!opened) {
        show_message(t_kod_ne_podhodit_foto_ne_rasshifrovano);
        return false;
    }
    // The Album's own code counts as entered here as wherever it is typed; a code that opens only
    // this photo becomes the run's key and nothing more.
    if (!enter_album_code(key))
        set_access_key(std::move(key));
    allow_secret_files();
    return true;
}

int AccessCodePage::SB_new_sphClick()
{
    AccessKey typed = AccessKey::derive(EditCode->text(), current_archive().access_salt);
    settle_staged_coded_files(typed);
    show_please_wait();
    // Nothing is written under a code before a coded photo deciphered with it: small photos coded
    // under a wrong code would be lost to the right one.
    if (!key_opens_a_coded_row(typed)) {
        close_wait();
        show_message(t_kod_ne_podhodit_foto_ne_rasshifrovano);
        return 0;
    }
    // The small photos are coded with this key from now on: the run reads them with it. The
    // Album's own code counts as entered, as wherever it is typed; an Album still viewed without
    // its code gets nothing written.
    if (!enter_album_code(typed))
        set_access_key(std::move(typed));
    close_wait();
    if (block_write_without_access_code())
        return 0;
    show_please_wait();
    const AccessKey &key = access_code_key();
    int written = 0;
    int failed = 0;
    const int rows = row_count(photo_list);
    for (int row = 0; row < rows; ++row) {
        const VIC2_ELEMENT *element = archive_row(photo_list, row);
        if (!element || element->secret == 0)
            continue;
        const bool coded = element->coded != 0;
        const PictureRead read
            = read_image_file(row_file_path(photo_list, row), coded, key, coded ? 0 : small_photo_side);
        if (!read.ok()) {
            ++failed; // the row keeps the small photo it has
            continue;
        }
        const QImage small
            = small_photo_image(to_24bit(read.image), small_photo_filter(small_photo_filter_choice));
        // Written whether or not this run shows secret files yet: a secret row keeps a small photo.
        const QString path = small_photo_target(row);
        if (replace_small_photo(path, small_photo_file_content(small, coded, key))) {
            written_small_photos.append(path);
            count_archive_change(1);
            ++written;
        } else {
            ++failed;
        }
    }
    close_wait();
    if (failed > 0)
        show_message(t_byli_oshibki_pri_zapisi_malyh_foto);
    if (ask_yes_no(t_zapisat_fajl_alboma_vopros)) {
        refresh_current_archive();
        save_info_file(current_archive());
        save_startup_photo(state);
    } else {
        mark_archive_changed();
    }
    // For as long as the window is open; closing it gives back the saved permission.
    program_settings().show_secret_files = 1;
    return written;
}

void AccessCodePage::IEVCodeDblClick()
{
    if (last_coded_row >= 0)
        shell_windows().show_small_view_row(photo_list, last_coded_row);
}
