/*
 * Shows a coded file's name, reads the file with the code the user types and writes the resulting
 * picture out as a JPEG. Reading fills the view and sets picture_read; writing takes its pixels
 * from that view, so a successful read has to come first. Typing in the code edit or showing a
 * different name resets picture_read and hides the save button. The file is looked up from the
 * editor's current entry at each click, not from the name shown on the page.
 */
#include "connect/servicetab/othercodepage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "connect/coding/codedfilenames.h"
#include "connect/codingtab/othercoderead.h"
#include "connect/filemanager/filelisttab.h"
#include "connect/pagestate/connectioneditorstate.h"
#include "connect/pagestate/entryfiles.h"
#include "imageviews/imageops/basicops.h"
#include "imageviews/imageview.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "imageviews/viewfit.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "services/toolbuttons.h"
#include "storage/pathtexts.h"
#include "storage/safefilewrite.h"
#include "texts/catalogue_texts.h"

namespace {

// The JPEG quality of a picture kept from a file of another code: nothing more is lost.
constexpr int other_code_jpeg_quality = 100;

// The pixels alone: the picture read from the coded file carries its text chunk, which a plain
// file must not take along.
QImage plain_pixels(const QImage &picture)
{
    // A QImage built over constBits() borrows rgb's memory and starts without text keys. The
    // copy() then gives the result pixels of its own, which it needs because rgb is destroyed on
    // return.
    const QImage rgb = to_24bit(picture);
    return QImage(rgb.constBits(), rgb.width(), rgb.height(), rgb.bytesPerLine(), rgb.format()).copy();
}

} // namespace

OtherCodePage::OtherCodePage(ConnectionEditorState &state, FileListTab &files, QWidget *parent)
    : QWidget(parent)
    , state(state)
    , files(files)
{
    setObjectName(QStringLiteral("TS_next_code"));
    auto *columns = new QHBoxLayout(this);
    auto *controls = new QVBoxLayout;
    columns->addLayout(controls);
    Label49 = new QLabel(this);
    Label49->setObjectName(QStringLiteral("Label49"));
    Label_FN_new_code = new QLabel(this);
    Label_FN_new_code->setObjectName(QStringLiteral("Label_FN_new_code"));
    Label47 = new QLabel(this);
    Label47->setObjectName(QStringLiteral("Label47"));
    Label48 = new QLabel(this);
    Label48->setObjectName(QStringLiteral("Label48"));
    Edit_Code_1 = new QLineEdit(this);
    Edit_Code_1->setObjectName(QStringLiteral("Edit_Code_1"));
    // The code appears masked on screen, while text() still returns what was typed for the read.
    Edit_Code_1->setEchoMode(QLineEdit::Password);
    SB_SET_NEW_CODE = make_tool_button(this, QStringLiteral("SB_SET_NEW_CODE"), QString(), text_button_look);
    SB_decode_new = make_tool_button(this, QStringLiteral("SB_decode_new"), QString(), text_button_look);
    for (QWidget *control : {static_cast<QWidget *>(Label49), static_cast<QWidget *>(Label_FN_new_code),
                             static_cast<QWidget *>(Label47), static_cast<QWidget *>(Label48),
                             static_cast<QWidget *>(Edit_Code_1), static_cast<QWidget *>(SB_SET_NEW_CODE),
                             static_cast<QWidget *>(SB_decode_new)})
        controls->addWidget(control);
    controls->addStretch(1);
    IEV_next_password = new ImageView(this);
    IEV_next_password->setObjectName(QStringLiteral("IEV_next_password"));
    IEV_next_password->setMinimumSize(200, 150);
    columns->addWidget(IEV_next_password, 1);
    // Hidden until SB_SET_NEW_CODEClick() has read a picture, as there is nothing to write before
    // that.
    SB_decode_new->hide();
    connect(SB_SET_NEW_CODE, &QToolButton::clicked, this, [this] { SB_SET_NEW_CODEClick(); });
    connect(SB_decode_new, &QToolButton::clicked, this, [this] { SB_decode_newClick(); });
    // textEdited fires when the user types and not on setText(), so filling the edit from code
    // would leave picture_read as it was.
    connect(Edit_Code_1, &QLineEdit::textEdited, this, [this] { Edit_Code_1Change(); });
    SetTexts();
}

// Label_FN_new_code is not set here: it holds a file name, which show_coded_file() sets and
// compares.
void OtherCodePage::SetTexts()
{
    Label49->setText(t_v_spiske_podklyucheniya_vybran_zakodirovannyj_fajl);
    Label47->setText(t_proverka_chteniya_fajla_s_drugim_kodom);
    Label48->setText(t_drugoj_kod_dlya_chteniya_fajla);
    SB_SET_NEW_CODE->setText(t_prochitat_s_drugim_kodom);
    SB_decode_new->setText(t_raskodirovat_s_novym_kodom_zapisat_v_formate_jpg);
}

// Showing the same name again keeps the picture already read and its save button.
void OtherCodePage::show_coded_file(const QString &name)
{
    if (name != Label_FN_new_code->text()) {
        // Another file: what was read of the last one goes.
        IEV_next_password->clear();
        picture_read = false;
        SB_decode_new->hide();
    }
    Label_FN_new_code->setText(name);
}

QString OtherCodePage::current_path() const
{
    return entry_file(state.current_entry.list, state.current_entry.row, state.current_entry.path);
}

bool OtherCodePage::SB_SET_NEW_CODEClick()
{
    const QString path = current_path();
    const PictureRead read = read_with_other_code(path, Edit_Code_1->text());
    // A failed read lowers the flag and hides the button too, so a picture read earlier with
    // another code can no longer be written.
    picture_read = read.ok();
    SB_decode_new->setVisible(picture_read);
    if (!picture_read) {
        IEV_next_password->clear();
        show_message(t_oshibka_chteniya_fajla + name_part_of(path));
        return false;
    }
    IEV_next_password->set_image(plain_pixels(read.image));
    IEV_next_password->show();
    fit_view_capped(IEV_next_password);
    return true;
}

QString OtherCodePage::SB_decode_newClick()
{
    // An empty result tells the caller that no file was written: no picture is held, or the
    // encoding or the writing failed.
    if (!picture_read || IEV_next_password->is_empty())
        return QString();
    // The name is derived from the coded file's path and then made unique, so the JPEG does not
    // take the place of a file already beside it.
    const QString target = unique_file_name(decoded_name_beside(current_path(), false), true);
    // A new JPEG without EXIF data: the coded file has none to give.
    const QByteArray bytes = encode_jpeg(plain_pixels(IEV_next_password->image()), other_code_jpeg_quality);
    // Empty bytes mean that the encoding failed, and the || then skips the write, so no empty file
    // is made. ExistingFile::kept asks the write to spare a file that has taken the name since it
    // was chosen.
    if (bytes.isEmpty() || !write_file_safely(target, bytes, ExistingFile::kept)) {
        show_message(t_problemy_s_zapisyu_fajla + target);
        return QString();
    }
    // Listed only after the write succeeded, so a failed write adds no entry to the main file
    // list.
    files.AddListEntry(name_part_of(target), 0, 1, target, 0);
    return target;
}

void OtherCodePage::Edit_Code_1Change()
{
    // What was read belongs to the code before the typing.
    picture_read = false;
    // The picture stays in view, but with the flag down SB_decode_newClick() returns without
    // writing until the next successful read.
    SB_decode_new->hide();
}
