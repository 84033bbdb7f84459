#include "listedit/listeditor/newarchivepage.h"

#include <QCheckBox>
#include <QLabel>
#include <QStringList>
#include <QToolButton>

#include "archive/archiveerasing.h"
#include "imageviews/coded/accesskey.h"
#include "model/accessors.h"
#include "model/messagebox.h"
#include "model/secretview.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "services/controlnames.h"
#include "services/namedwidgets.h"
#include "storage/attachedfileindex.h"
#include "storage/backups.h"
#include "storage/filedeletion.h"
#include "texts/catalogue_texts.h"

namespace {

// The places of the controls: the check box 74 pixels below the top of the label, the button
// 54 pixels below the check box, all centred on the page.
constexpr int erase_label_top = 40;
constexpr int erase_check_box_offset = 74;
constexpr int erase_button_offset = 54;
constexpr int erase_button_width = 260;
constexpr int erase_button_height = 40;
// The question with the backup: the style of the dark teal window.
constexpr int erase_question_style = 4;

void centre_at(QWidget *control, int page_width, int top, int width, int height)
{
    control->setGeometry((page_width - width) / 2, top, width, height);
}

} // namespace

ListEditorNewArchivePage::ListEditorNewArchivePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_Create_New_Archive"));
    Label9 = make_label(this, QStringLiteral("Label9"));
    Label9->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    SpeedButton37 = new QToolButton(this);
    SpeedButton37->setObjectName(QStringLiteral("SpeedButton37"));
    SpeedButton37->setToolButtonStyle(Qt::ToolButtonTextOnly);
    SpeedButton37->setEnabled(false);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(SpeedButton37, &QToolButton::clicked, this, [this] { SpeedButton37Click(); });
    set_captions();
    place_controls();
}

void ListEditorNewArchivePage::set_captions()
{
    Label9->setText(t_unichtozhenie_vsej_informacii_v_albome_udalenie_vseh_malyh);
    CheckBox1->setText(t_razreshit_udalenie_vsej_informacii);
    SpeedButton37->setText(t_sozdat_novyj_albom_2);
    set_control_hint(SpeedButton37, t_sozdat_novyj_albom_3);
}

void ListEditorNewArchivePage::place_controls()
{
    const int page_width = width();
    Label9->adjustSize();
    centre_at(Label9, page_width, erase_label_top, Label9->width(), Label9->height());
    CheckBox1->adjustSize();
    const int check_box_top = erase_label_top + erase_check_box_offset;
    centre_at(CheckBox1, page_width, check_box_top, CheckBox1->width(), CheckBox1->height());
    centre_at(SpeedButton37, page_width, check_box_top + erase_button_offset, erase_button_width,
              erase_button_height);
}

void ListEditorNewArchivePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place_controls();
}

void ListEditorNewArchivePage::follow_check_box()
{
    SpeedButton37->setEnabled(CheckBox1->isChecked());
}

void ListEditorNewArchivePage::CheckBox1Click()
{
    follow_check_box();
}

void ListEditorNewArchivePage::SpeedButton37Click()
{
    if (SpeedButton37->isEnabled() && erase_archive())
        emit archive_erased();
}

bool ListEditorNewArchivePage::erase_archive()
{
    // An archive without rows and without a name is erased without a question.
    if (!archive_is_empty()) {
        if (ask_custom(erase_question_style, t_zapisat_rezervnuyu_kopiyu, t_otmena,
                       t_pered_stiraniem_vsej_ranee_vvedennoj_informacii
                           + t_nastoyatelno_rekomenduem_zapisat_rezervnuyu_kopiyu_alboma)
            && !backup_current_archive()) {
            // The user wanted the archive kept in a backup before it goes: without one, it stays.
            show_message(t_rezervnaya_kopiya_ne_zapisana_informaciya_ne_udalena);
            return false;
        }
        if (!ask_yes_no(t_udalit_vsyu_informaciyu_iz_alboma))
            return false;
    }
    drop_attached_file_index();
    {
        const CursorWait cursor;
        show_wait(t_udalenie_malyh_foto_prezhnego_alboma);
        delete_photo_list_small_photos();
        close_wait();
    }
    const QStringList leftovers = leftover_small_photo_files();
    if (!leftovers.isEmpty() && ask_yes_no(leftover_small_photos_question(leftovers))) {
        const CursorWait cursor;
        for (const QString &path : leftovers)
            delete_file_with_companion(path);
    }
    // The old Album's start-up picture would greet the new Album at every start.
    remove_startup_picture();
    clear_archive_for_new_album();
    // The new Album has no access code: the key of the old one goes, and what the code hid is
    // no longer hidden.
    remove_access_code();
    update_secret_view_flags();
    return true;
}
