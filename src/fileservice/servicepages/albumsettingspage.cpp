/*
 * Builds a service page of three tabs and carries values both ways between its widgets, the
 * current archive and a few program-wide words. Filling goes through TS_dopShow and
 * update_statistics, and each edit's change handler writes the archive and marks it changed only
 * when the text differs. The shared flag quiet separates the two directions: while it is set, the
 * change handlers return at once. An album kind, whether clicked on a radio button or on its
 * picture, passes through set_album_kind, which then checks the button from current_album_kind.
 * The three build methods must run before anything touches a control, as they create them all.
 */
#include "fileservice/servicepages/albumsettingspage.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "archive/archivetest.h"
#include "archive/autocopier.h"
#include "fileservice/servicepages/accesscodepage.h"
#include "fileservice/servicepages/customheader.h"
#include "fileservice/servicepages/servicepagesstate.h"
#include "fileservice/servicepages/startupphoto.h"
#include "imageviews/picturecontrol.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/albumkindsetting.h"
#include "model/archivefolders.h"
#include "model/archiveoperations.h"
#include "model/currentarchive.h"
#include "model/listoperations.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "model/textutils.h"
#include "shell/windows/connectwindows.h"
#include "storage/archivefiles.h"
#include "storage/archivepaths.h"
#include "storage/attachedfileindex.h"
#include "storage/backups.h"
#include "storage/derivedrepair.h"
#include "texts/catalogue_texts.h"

namespace {

// Used twice: as the height of the drawn banner and as the fixed height of each picture control on
// the title page, so the two stay equal.
constexpr int header_height = 43;
constexpr int header_width = 260;
// The last index of the six-element arrays kind_buttons and header_pictures. It is the one kind
// without a drawn banner.
constexpr int custom_kind = 5;
// Set on the radio buttons and on the pictures. eventFilter reads it back from a picture to learn
// which kind was clicked.
const char kind_property[] = "album_kind";

// The header pictures of kinds 0 to 4: the kind's title on a band of the program's colours.
QImage header_banner(int kind)
{
    // A new QImage of this size has undefined pixels; the gradient fill below covers the whole
    // rectangle, so none of them remain.
    QImage banner(header_width, header_height, QImage::Format_RGB888);
    QPainter painter(&banner);
    QLinearGradient gradient(0, 0, header_width, 0);
    gradient.setColorAt(0, QColor(38, 70, 83));
    gradient.setColorAt(1, QColor(42, 157, 143));
    painter.fillRect(banner.rect(), gradient);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(24);
    // Odd kinds are slanted: 1 and 3 come out italic, 0, 2 and 4 upright.
    font.setItalic(kind % 2 == 1);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    // The text rectangle is ten pixels narrower on each side, so a title has 240 of the 260
    // pixels.
    painter.drawText(banner.rect().adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     album_kind_title(kind));
    return banner;
}

} // namespace

// The order matters: the build methods create the pages without a parent, addTab then hands them
// to the tab widget, which owns them from there on, and check_kind_button comes last because it
// indexes the filled button array. The row and file counts stay empty until update_statistics
// runs.
AlbumSettingsPage::AlbumSettingsPage(ServicePagesState &state_, ServicePagesHost &host_, AutoCopier &copier,
                                     QWidget *parent)
    : QWidget(parent)
    , state(state_)
    , host(host_)
    , auto_copier(copier)
{
    setObjectName(QStringLiteral("TS_dop"));
    PC_DOP = new QTabWidget(this);
    PC_DOP->setObjectName(QStringLiteral("PC_DOP"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PC_DOP);
    build_statistics_page();
    build_title_page();
    build_check_page();
    PC_DOP->addTab(TS_stat, t_statistika);
    PC_DOP->addTab(TS_4, t_zagolovok_stranica);
    PC_DOP->addTab(TS_TEST, t_proverka_stranica);
    check_kind_button(current_album_kind);
}

// Label12 and Label3 are created without text, because update_statistics composes it from the
// archive's counts. The signals are connected only after all controls exist.
void AlbumSettingsPage::build_statistics_page()
{
    TS_stat = new QWidget;
    TS_stat->setObjectName(QStringLiteral("TS_stat"));
    auto *grid = new QGridLayout(TS_stat);
    Label40 = new QLabel(t_nazvanie_alboma, TS_stat);
    EditBaseName1 = new QLineEdit(TS_stat);
    EditBaseName1->setObjectName(QStringLiteral("EditBaseName1"));
    Label12 = new QLabel(TS_stat);
    Label3 = new QLabel(TS_stat);
    SB_info = new QPushButton(t_kommentarij_k_albomu, TS_stat);
    SB_info->setObjectName(QStringLiteral("SB_info"));
    Label26 = new QLabel(t_kommentarij_k_albomu, TS_stat);
    // A QLabel has no clicked signal, so eventFilter watches its mouse events and opens the same
    // comment editor as SB_info.
    Label26->installEventFilter(this);
    EditDOC_NAME = new QLineEdit(TS_stat);
    EditDOC_NAME->setObjectName(QStringLiteral("EditDOC_NAME"));
    EditDOC_NAME_M = new QLineEdit(TS_stat);
    EditDOC_NAME_M->setObjectName(QStringLiteral("EditDOC_NAME_M"));
    RadioButton1 = new QRadioButton(t_foto_iz_arhiva, TS_stat);
    RadioButton2 = new QRadioButton(t_standartnaya_kartinka, TS_stat);
    grid->addWidget(Label40, 0, 0);
    grid->addWidget(EditBaseName1, 0, 1);
    grid->addWidget(Label12, 1, 0, 1, 2);
    grid->addWidget(Label3, 2, 0, 1, 2);
    grid->addWidget(SB_info, 3, 0);
    grid->addWidget(Label26, 3, 1);
    grid->addWidget(new QLabel(t_kopiya_dokumenta, TS_stat), 4, 0);
    grid->addWidget(EditDOC_NAME, 4, 1);
    grid->addWidget(new QLabel(documents_word, TS_stat), 5, 0);
    grid->addWidget(EditDOC_NAME_M, 5, 1);
    grid->addWidget(RadioButton1, 6, 0);
    grid->addWidget(RadioButton2, 6, 1);
    grid->setRowStretch(7, 1);

    // textChanged is emitted for setText as well as for typing. That is why TS_dopShow has to
    // raise quiet while it fills these three edits.
    connect(EditBaseName1, &QLineEdit::textChanged, this, [this] { EditBaseName1Change(); });
    connect(EditDOC_NAME, &QLineEdit::textChanged, this, [this] { EditDOC_NAMEChange(); });
    connect(EditDOC_NAME_M, &QLineEdit::textChanged, this, [this] { EditDOC_NAME_MChange(); });
    connect(SB_info, &QPushButton::clicked, this, [this] { SB_infoClick(); });
    // clicked, unlike toggled, is not emitted by setChecked, so the program can set these two
    // buttons without starting their handlers.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButton2Click(); });
}

void AlbumSettingsPage::build_title_page()
{
    TS_4 = new QWidget;
    TS_4->setObjectName(QStringLiteral("TS_4"));
    auto *grid = new QGridLayout(TS_4);
    // The kind serves as array index, grid row and property value alike. With six slots the rows
    // are 0 to 5, and the stretch row after the loop is 6.
    for (int kind = 0; kind < int(kind_buttons.size()); ++kind) {
        auto *button = new QRadioButton(album_kind_title(kind), TS_4);
        button->setObjectName(kind == custom_kind ? QStringLiteral("RB_DOP")
                                                  : QStringLiteral("RB_II_%1").arg(kind));
        button->setProperty(kind_property, kind);
        auto *picture = new PictureControl(TS_4);
        picture->setObjectName(QStringLiteral("II_kind_%1").arg(kind));
        picture->setProperty(kind_property, kind);
        picture->setFixedHeight(header_height);
        if (kind != custom_kind)
            picture->set_picture(header_banner(kind));
        // A click on the picture acts like a click on the radio button beside it; eventFilter
        // routes both to RB_II_0Click.
        picture->installEventFilter(this);
        kind_buttons[size_t(kind)] = button;
        header_pictures[size_t(kind)] = picture;
        grid->addWidget(button, kind, 0);
        grid->addWidget(picture, kind, 1);
        // The kind is captured by value, so each button keeps its own number after the loop has
        // moved on.
        connect(button, &QRadioButton::clicked, this, [this, kind] { RB_II_0Click(kind); });
    }
    // Hidden controls still work: load_custom_header_picture can check this button and fill this
    // picture before offer_custom_kind shows them.
    kind_buttons[custom_kind]->hide();
    header_pictures[custom_kind]->hide();
    grid->setRowStretch(int(kind_buttons.size()), 1);
}

void AlbumSettingsPage::build_check_page()
{
    TS_TEST = new QWidget;
    TS_TEST->setObjectName(QStringLiteral("TS_TEST"));
    auto *layout = new QVBoxLayout(TS_TEST);
    SpeedButton7 = new QPushButton(t_proverka_ispravlenie_oshibok, TS_TEST);
    SpeedButton7->setObjectName(QStringLiteral("SpeedButton7"));
    SB_sph = new QPushButton(t_malye_foto, TS_TEST);
    SB_sph->setObjectName(QStringLiteral("SB_sph"));
    LabelMessSPH = new QLabel(TS_TEST);
    SB_find_files_from_arch = new QPushButton(t_poisk_fajlov, TS_TEST);
    SB_find_files_from_arch->setObjectName(QStringLiteral("SB_find_files_from_arch"));
    LabelMessFindFiles = new QLabel(TS_TEST);
    SB_auto_copy
        = new QPushButton(t_najti_fajly_raspolozhennye_za_predelami_papki_alboma_skopirovat, TS_TEST);
    SB_auto_copy->setObjectName(QStringLiteral("SB_auto_copy"));
    Label_auto_copy = new QLabel(t_zhelatelno_chtoby_fajly_foto_video_nahodilis_vnutri_papki, TS_TEST);
    // The element type is spelled out because the list mixes buttons and labels, from which no
    // common type could be deduced. The order here is the order from top to bottom.
    for (QWidget *control :
         std::initializer_list<QWidget *>{SpeedButton7, SB_sph, LabelMessSPH, SB_find_files_from_arch,
                                          LabelMessFindFiles, SB_auto_copy, Label_auto_copy})
        layout->addWidget(control);
    layout->addStretch(1);
    connect(SpeedButton7, &QPushButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SB_sph, &QPushButton::clicked, this, [this] { host.find_missing_small_photos(); });
    connect(SB_find_files_from_arch, &QPushButton::clicked, this, [this] { host.find_missing_files(); });
    connect(SB_auto_copy, &QPushButton::clicked, this, [this] { SB_auto_copyClick(); });
}

// Acts on the release or double click, not on the press, and returns true so that the watched
// control does not get the event too. Everything else goes on to the base class.
bool AlbumSettingsPage::eventFilter(QObject *watched, QEvent *event)
{
    const bool click
        = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
    if (click && watched == Label26) {
        SB_infoClick();
        return true;
    }
    // property() gives an invalid value for an object that never had this property set, so only
    // the kind pictures get past this test.
    if (click && watched->property(kind_property).isValid()) {
        RB_II_0Click(watched->property(kind_property).toInt());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The album kind

void AlbumSettingsPage::check_kind_button(int kind)
{
    // A kind outside 0 to 5 falls back to button 0, so -1 or 6 cannot index past the array.
    if (kind < 0 || kind >= int(kind_buttons.size()))
        kind = 0;
    // Buttons with the same parent exclude each other, so checking one clears the former choice.
    // No clicked signal follows, hence no second pass through RB_II_0Click.
    kind_buttons[size_t(kind)]->setChecked(true);
}

// The member hides the free function of the same name, so the leading :: is needed; without it the
// method would call itself without end. The button is then set from current_album_kind, not from
// the argument, and so shows the kind the program really holds.
void AlbumSettingsPage::set_album_kind(int kind)
{
    ::set_album_kind(kind);
    check_kind_button(current_album_kind);
}

void AlbumSettingsPage::RB_II_0Click(int kind)
{
    set_album_kind(kind);
}

QImage AlbumSettingsPage::header_picture(int kind) const
{
    // Same fallback as in check_kind_button: an unknown kind gets the picture of kind 0.
    if (kind < 0 || kind >= int(header_pictures.size()))
        kind = 0;
    return header_pictures[size_t(kind)]->picture();
}

void AlbumSettingsPage::offer_custom_kind()
{
    kind_buttons[custom_kind]->show();
    header_pictures[custom_kind]->show();
}

// Decides the kind in three steps: set the usual backup names, test whether the custom header
// applies, then choose the kind and apply it. When the header loads, kind 5 overrides the kind
// stored in the archive. Returns 1 only when the picture was read, otherwise 0.
int AlbumSettingsPage::load_custom_header_picture()
{
    const QString library = as_folder_text(archive_folders().library_folder);
    const QString candidate = child_folder(library, standard_folder_name) + custom_header_file_name;
    // These defaults are set first and hold unless the custom header applies, which replaces both
    // below.
    backup_folder_name = QStringLiteral("Backup/");
    backup_prefix = QStringLiteral("Backup/Backup_");
    // All three must hold: the header file exists, there is no folder with the plain name
    // "Backup", and the marker folder is there. The two folder names look alike on screen but
    // differ in their second letter, so a file system can hold both, and a plain "Backup" beside
    // the marker turns the custom header off.
    const bool custom = QFileInfo(candidate).isFile()
        && !QFileInfo(child_folder(library, QStringLiteral("Backup"))).isDir()
        && QFileInfo(library + custom_header_marker_folder).isDir();

    int kind = current_archive().album_kind;
    int result = 0;
    if (custom) {
        // Both names move to the marker folder together. Left at the defaults, they would point to
        // a plain "Backup" folder, whose presence makes the test above fail.
        backup_prefix = custom_header_marker_folder + QStringLiteral("/Backup_");
        backup_folder_name = custom_header_marker_folder + QLatin1Char('/');
        kind = custom_kind;
        // Read under the fixed key alone: the user's access key stays where it is.
        const PictureRead read = read_custom_header_file(candidate);
        if (read.ok()) {
            header_pictures[custom_kind]->set_picture(read.image);
            result = 1;
        } else {
            // When the file cannot be read, kind 5 shows the banner of kind 0 and the album opens
            // as kind 0. The backup names stay on the marker folder, since they depend on the
            // folders and not on the picture.
            header_pictures[custom_kind]->set_picture(header_pictures[0]->picture());
            kind = 0;
        }
    } else if (kind == custom_kind) {
        // An archive stored with kind 5 opens as kind 0 where the custom header does not apply,
        // while a stored 3 stays 3.
        kind = 0;
    }
    set_album_kind(kind);
    return result;
}

// ---- Statistics and the page

void AlbumSettingsPage::update_statistics(AccessCodePage *code_page)
{
    // The counts come from the archive at each call, so this has to run again after whatever
    // changes them, as SB_auto_copyClick does. Called without a code page, it leaves that page's
    // visibility as it was.
    const VIC2_BASE &archive = current_archive();
    const int files = archive.total_rows(0);
    const int rows = archive.total_rows(1);
    Label12->setText(t_k_albomu_podklyucheno + QString::number(files) + blank_text
                     + plural_files_word(files));
    Label3->setText(t_v_albome + QString::number(rows) + blank_text + plural_lines_word(rows));
    SB_sph->setEnabled(row_count(1) > 0);
    SB_find_files_from_arch->setEnabled(files > 0);
    SB_auto_copy->setEnabled(files > 0);
    LabelMessSPH->setEnabled(false);
    LabelMessFindFiles->setEnabled(false);
    // The code page is offered only where there is something secret to decode: the tab it stands
    // on (a page control's page lies on its stack), else the page itself.
    if (code_page) {
        const bool offered = archive.secret_row_groups != 0;
        // A page added to a QTabWidget has the inner stack as parent and the tab widget as
        // grandparent. A page without a parent, or in another kind of container, leaves pages null
        // and is shown or hidden itself.
        QWidget *stack = code_page->parentWidget();
        auto *pages = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (pages)
            pages->setTabVisible(pages->indexOf(code_page), offered);
        else
            code_page->setVisible(offered);
    }
}

void AlbumSettingsPage::TS_dopShow()
{
    PC_DOP->setCurrentWidget(TS_stat);
    Label40->setText(t_nazvanie_alboma);
    const VIC2_BASE &archive = current_archive();
    // Without this, filling would count as editing. With an empty document_copy_label, for
    // example, the edit shows document_copy_word, and the handler would store that word in the
    // archive and mark it changed.
    quiet = true;
    EditBaseName1->setText(archive.name);
    EditDOC_NAME->setText(archive.document_copy_label.isEmpty() ? document_copy_word
                                                                : archive.document_copy_label);
    EditDOC_NAME_M->setText(archive.documents_label.isEmpty() ? documents_word : archive.documents_label);
    // The choice is not stored anywhere here: the photo button is checked exactly when the
    // start-up photo file exists.
    const bool photo = QFileInfo(startup_photo_file(state.startup_photo_path)).isFile();
    RadioButton1->setChecked(photo);
    RadioButton2->setChecked(!photo);
    quiet = false;
    // With kind 5 in force the title tab is hidden, so the kind is not changed from there.
    PC_DOP->setTabVisible(PC_DOP->indexOf(TS_4), current_album_kind != custom_kind);
    update_statistics();
}

// ---- Handlers

void AlbumSettingsPage::SpeedButton12Click()
{
    // The title tab is selected last, because TS_dopShow selects the statistics tab and would undo
    // an earlier choice if it ran during the switch.
    host.set_file_service_mode(5);
    host.show_service_page(ServicePage::more);
    PC_DOP->setCurrentWidget(TS_4);
}

void AlbumSettingsPage::EditBaseName1Change()
{
    if (quiet)
        return;
    VIC2_BASE &archive = current_archive();
    const QString text = EditBaseName1->text();
    // The comparison keeps an equal text from marking the archive changed. The window title below
    // is refreshed in either case.
    if (archive.name != text) {
        archive.name = text;
        mark_archive_changed();
    }
    current_kind_title = text;
    set_application_title();
}

void AlbumSettingsPage::EditDOC_NAMEChange()
{
    if (quiet)
        return;
    VIC2_BASE &archive = current_archive();
    const QString text = EditDOC_NAME->text();
    if (archive.document_copy_label != text) {
        archive.document_copy_label = text;
        mark_archive_changed();
    }
    // The running word follows the edit at once, also when the archive already held the same text.
    document_copy_word = text;
}

void AlbumSettingsPage::EditDOC_NAME_MChange()
{
    // Works as EditDOC_NAMEChange does, for the plural label and documents_word.
    if (quiet)
        return;
    VIC2_BASE &archive = current_archive();
    const QString text = EditDOC_NAME_M->text();
    if (archive.documents_label != text) {
        archive.documents_label = text;
        mark_archive_changed();
    }
    documents_word = text;
}

void AlbumSettingsPage::SB_infoClick()
{
    VIC2_BASE &archive = current_archive();
    // The window edits a copy, so cancelling leaves the archive's comment as it was, and only
    // differing lines count as a change.
    VIC2_COMMENT lines = archive.comments[0];
    if (!connect_windows().edit_text_lines(lines, t_kommentarij_k_albomu, 0))
        return;
    if (lines.lines != archive.comments[0].lines) {
        archive.comments[0] = lines;
        archive.comments[0].line_count();
        mark_archive_changed();
    }
}

void AlbumSettingsPage::RadioButton1Click()
{
    // Nothing to do when a start-up photo already exists; otherwise the host is asked to set one.
    if (quiet || QFileInfo(startup_photo_file(state.startup_photo_path)).isFile())
        return;
    host.set_title_main_photo();
}

void AlbumSettingsPage::RadioButton2Click()
{
    if (quiet || !RadioButton2->isChecked())
        return;
    const QString file = startup_photo_file(state.startup_photo_path);
    bool deleted = false;
    // The question is asked only when there is a file to delete, and deleted becomes true only if
    // the removal itself succeeded.
    if (QFileInfo(file).isFile() && ask_yes_no(t_udalit_predyduschee_foto_otobrazhaemoe_pri_zagruzke))
        deleted = QFile::remove(file);
    // After a refusal or a failed removal the photo is still there, so the choice goes back to the
    // photo button.
    if (!deleted) {
        quiet = true;
        RadioButton1->setChecked(true);
        quiet = false;
    }
}

void AlbumSettingsPage::SpeedButton7Click()
{
    test_current_archive();
}

int AlbumSettingsPage::SB_auto_copyClick()
{
    const int copied = auto_copier.auto_copy_outside_files(auto_copy_all_outside);
    // Dropped before the row is shown again, so that the display does not rest on an index built
    // before the copying.
    drop_attached_file_index();
    // The row on show is drawn again only if something was copied and it still exists in one of
    // the lists 1 to 5.
    if (copied > 0 && state.window.current_file_list >= 1 && state.window.current_file_list <= 5
        && row_exists(state.window.current_file_list, state.window.current_file_row))
        host.show_row_file(state.window.current_file_list, state.window.current_file_row);
    update_statistics();
    return copied;
}
