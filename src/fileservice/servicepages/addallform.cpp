/*
 * Runs the dialog that connects a batch of files to the Album, first copying those that lie
 * outside it when the user asks for that. open_add_all stores the files and the receiver, then
 * showing the dialog fills it through FormShow. SB_ADDClick turns the radio buttons into a mode
 * and hands a copy of the list to attach_files; SB_COPY_and_ADDClick copies first, replaces the
 * file list and goes on into SB_ADDClick. Both loops process events between files, and run_state
 * is how a click on Cancel reaches them. A run ends in finish, which reports to the receiver and
 * closes the dialog. AddAllForms makes the dialog on first use and owns it.
 */
#include "fileservice/servicepages/addallform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWindow>

#include "editing/connecting/attachtimeestimate.h"
#include "editing/connecting/batchattach.h"
#include "editing/connecting/batchconnector.h"
#include "imageviews/smallphotos/unreadablephotos.h"
#include "model/accessors.h"
#include "model/albumkind.h"
#include "model/commonutilities.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/listoperations.h"
#include "model/messagebox.h"
#include "model/pathnames.h"
#include "model/programconstants.h"
#include "model/textutils.h"
#include "storage/albumfolders.h"
#include "storage/archivefiles.h"
#include "storage/attachedfileindex.h"
#include "storage/cp1251.h"
#include "storage/foldercreation.h"
#include "storage/holdablepaths.h"
#include "storage/pathtexts.h"
#include "storage/transfertofolder.h"
#include "texts/catalogue_texts.h"

namespace {
constexpr int dialog_width = 916;
constexpr int dialog_height = 506;

// The name a copy gets: the file's own name with its extension in upper case.
QString copy_name(const QString &source)
{
    // The last dot splits the name, so "IMG.1.jpg" is cut after "IMG.1." and becomes "IMG.1.JPG".
    // A name without a dot is returned unchanged.
    const QString name = name_part_of(source);
    const qsizetype dot = last_dot_of_name(source);
    if (dot < 0)
        return name;
    const qsizetype at = name.lastIndexOf(QLatin1Char('.'));
    return name.left(at + 1) + upper_text(name.mid(at + 1));
}

// The hint changes in place, on the window as it stands: hiding and showing it again would show
// the dialog anew and reset its run.
void set_stays_on_top(QWidget *window, bool on)
{
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    // overrideWindowFlags changes what the widget records and leaves the native window alone, so
    // that window is told separately. Before the first show there may be no window handle yet; the
    // recorded flags then serve when it is made.
    window->overrideWindowFlags(flags);
    if (QWindow *handle = window->windowHandle())
        handle->setFlags(flags);
}

// The dialog stays on top of the program's windows, but not of those it opens itself: while it
// waits on the row picker or a message (its own, or one of the connector's during a run), those
// come up above it where they can be reached. On top again afterwards.
class StepDownFromTop
{
public:
    // The earlier state is remembered so that these objects can nest. When SB_COPY_and_ADDClick
    // goes on into SB_ADDClick, the inner object finds the hint already off and does nothing, and
    // the outer one puts it back at the very end.
    explicit StepDownFromTop(QWidget *dialog)
        : dialog(dialog)
        , was_on_top(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    {
        if (was_on_top)
            set_stays_on_top(dialog, false);
    }
    ~StepDownFromTop()
    {
        if (was_on_top)
            set_stays_on_top(dialog, true);
    }
    // A copy would put the dialog on top again when it was destroyed, while the first object's
    // message might still be open.
    StepDownFromTop(const StepDownFromTop &) = delete;
    StepDownFromTop &operator=(const StepDownFromTop &) = delete;

private:
    QWidget *dialog;
    bool was_on_top;
};
} // namespace

bool is_plain_folder_name(const QString &name)
{
    // "Trip 2" passes; "a/b", ".." and a name of spaces do not.
    return !is_all_spaces(name) && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

TFormAddAll::TFormAddAll(BatchConnector &connector_, QWidget *parent)
    : QDialog(parent)
    , connector(&connector_)
{
    setObjectName(QStringLiteral("FormAddAll"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Not modal: open_add_all returns while the dialog is still open, and the outcome reaches the
    // caller later through its receiver.
    setModal(false);
    auto *outer = new QVBoxLayout(this);
    LabelTitle = new QLabel(this);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    QFont title_font = LabelTitle->font();
    title_font.setPointSize(title_font.pointSize() + 3);
    title_font.setBold(true);
    LabelTitle->setFont(title_font);
    Label1 = new QLabel(t_kazhdyj_podklyuchennyj_fajl_budet_imet_ssylki_na, this);
    outer->addWidget(LabelTitle);
    outer->addWidget(Label1);

    PanelOptions = new QWidget(this);
    auto *grid = new QGridLayout(PanelOptions);
    RadioButton1 = new QRadioButton(t_ustanovlennyj_nabor_ssylok, PanelOptions);
    SB_ref = new QPushButton(t_spisok_ssylok, PanelOptions);
    ListBoxRef = new QListWidget(PanelOptions);
    ListBoxRef->setMaximumHeight(80);
    RadioButton4 = new QRadioButton(PanelOptions);
    LabelDate = new QLabel(PanelOptions);
    RadioButton5 = new QRadioButton(PanelOptions);
    LabelDateTime = new QLabel(PanelOptions);
    RadioButton2 = new QRadioButton(t_novaya_stroka_v_spiske, PanelOptions);
    EditLine_PATH = new QLineEdit(PanelOptions);
    ComboBoxNewLine = new QComboBox(PanelOptions);
    RadioButton3 = new QRadioButton(t_ssylki_ne_budut_ustanovleny, PanelOptions);
    CheckBox1 = new QCheckBox(t_sozdavat_malye_foto, PanelOptions);
    PanelEditPath = new QWidget(PanelOptions);
    auto *path = new QGridLayout(PanelEditPath);
    path->setContentsMargins(0, 0, 0, 0);
    Label3 = new QLabel(t_snachala_kopirovat_podklyuchaemye_fajly_v_papku, PanelEditPath);
    EditNewPath = new QLineEdit(PanelEditPath);
    path->addWidget(Label3, 0, 0);
    path->addWidget(EditNewPath, 0, 1);
    Label4 = new QLabel(PanelOptions);
    Label4->setWordWrap(true);
    grid->addWidget(RadioButton1, 0, 0);
    grid->addWidget(SB_ref, 0, 1);
    grid->addWidget(ListBoxRef, 0, 2);
    grid->addWidget(RadioButton4, 1, 0, 1, 3);
    grid->addWidget(RadioButton5, 2, 0, 1, 3);
    grid->addWidget(RadioButton2, 3, 0);
    grid->addWidget(EditLine_PATH, 3, 1);
    grid->addWidget(ComboBoxNewLine, 3, 2);
    grid->addWidget(RadioButton3, 4, 0, 1, 3);
    grid->addWidget(CheckBox1, 5, 0);
    grid->addWidget(Label4, 5, 1, 2, 2);
    grid->addWidget(PanelEditPath, 7, 0, 1, 3);
    LabelDate->hide(); // their texts ride in the radio buttons' captions
    LabelDateTime->hide();
    outer->addWidget(PanelOptions, 1);

    LabelProcess = new QLabel(this);
    LabelCurrentFile = new QLabel(this);
    outer->addWidget(LabelProcess);
    outer->addWidget(LabelCurrentFile);
    Panel1 = new QWidget(this);
    // This panel has no layout. place_buttons sets the positions by hand, and the fixed height of
    // 46 gives buttons 40 high with a margin of 3 above and below.
    Panel1->setFixedHeight(46);
    SB_ADD = new QPushButton(t_podklyuchit_fajly_k_albomu, Panel1);
    SB_COPY_and_ADD = new QPushButton(t_snachala_kopirovat_zatem_podklyuchat, Panel1);
    SB_Cancel = new QPushButton(t_otmena, Panel1);
    ProgressBarAddAll = new QProgressBar(Panel1);
    outer->addWidget(Panel1);
    // The radio buttons share one parent, so Qt keeps them exclusive. A new row is the choice at
    // the start, and later showings keep whatever the user chose last.
    RadioButton2->setChecked(true);
    for (QWidget *control :
         std::initializer_list<QWidget *>{SB_ADD, SB_COPY_and_ADD, SB_Cancel, ProgressBarAddAll})
        control->setObjectName(control == SB_ADD                ? QStringLiteral("SB_ADD")
                                   : control == SB_COPY_and_ADD ? QStringLiteral("SB_COPY_and_ADD")
                                   : control == SB_Cancel       ? QStringLiteral("SB_Cancel")
                                                                : QStringLiteral("ProgressBarAddAll"));

    // clicked comes from the user and not from setChecked, so choosing a button in code does not
    // refresh the dependent fields; update_line_options has to be called for that.
    for (QRadioButton *button : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5})
        connect(button, &QRadioButton::clicked, this, [this] { RadioButton4Click(); });
    connect(EditNewPath, &QLineEdit::textChanged, this, [this] { EditNewPathChange(); });
    // activated is sent for a choice by the user alone. FormShow can therefore refill the box
    // without overwriting target_list.
    connect(ComboBoxNewLine, &QComboBox::activated, this, [this] { ComboBoxNewLineClick(); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(SB_ref, &QPushButton::clicked, this, [this] { SB_refClick(); });
    connect(ListBoxRef, &QListWidget::itemDoubleClicked, this, [this] { SB_refClick(); });
    connect(SB_ADD, &QPushButton::clicked, this, [this] { SB_ADDClick(); });
    connect(SB_COPY_and_ADD, &QPushButton::clicked, this, [this] { SB_COPY_and_ADDClick(); });
    connect(SB_Cancel, &QPushButton::clicked, this, [this] { SB_CancelClick(); });
}

QDateTime TFormAddAll::now() const
{
    return fixed_now.isValid() ? fixed_now : QDateTime::currentDateTime();
}

QString TFormAddAll::date_title(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("dd.MM.yyyy"));
}

QString TFormAddAll::date_time_title(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

void TFormAddAll::open_add_all(const QStringList &paths, const QString &folder, AddAllReceiver *caller)
{
    files = paths;
    receiver = caller;
    default_folder_name.clear();
    outside_count = 0;
    // The last part of the folder's path becomes the proposed name. QDir calls an empty path ".",
    // which is no use as a title, so that case gets the general text instead.
    QString name = QDir(strip_trailing_backslashes(clean_path(folder))).dirName();
    if (folder.isEmpty() || name.isEmpty() || name == QLatin1String("."))
        name = t_podklyuchenie_fajlov;
    update_line_options(name);
    // show() leads to FormShow through showEvent. A dialog already on screen gets no such event,
    // so it is refilled directly. The files and the default name must be set before this point
    // because FormShow reads both.
    if (isVisible())
        FormShow();
    else
        show();
}

void TFormAddAll::update_line_options(const QString &text)
{
    const QDateTime moment = now();
    // SB_ADDClick takes the new row's title from these labels. If the caption shows 14:05 and the
    // button is pressed at 14:09, the row is called 14:05, as the user saw it.
    LabelDate->setText(date_title(moment));
    LabelDateTime->setText(date_time_title(moment));
    LabelDate->setEnabled(RadioButton4->isChecked());
    LabelDateTime->setEnabled(RadioButton5->isChecked());
    RadioButton4->setText(t_data_podklyucheniya + QStringLiteral(" (") + LabelDate->text()
                          + close_parenthesis_text);
    RadioButton5->setText(t_data_vremya_podklyucheniya + QStringLiteral(" (") + LabelDateTime->text()
                          + close_parenthesis_text);
    // An empty text means that the names stay as they are, which is how the radio buttons refresh
    // the dialog. It also means that clearing the folder field leaves the last name in place:
    // after typing "A" and deleting it, the row title is still "A".
    if (!text.isEmpty()) {
        default_folder_name = text;
        // Without the blocker a changed text would come back into this method through
        // EditNewPathChange.
        const QSignalBlocker quiet_path(EditNewPath);
        EditNewPath->setText(text);
        // The row title follows the folder name, replacing a title typed by hand. It does not work
        // the other way: editing the title leaves the folder name alone.
        EditLine_PATH->setText(text);
    }
    EditLine_PATH->setEnabled(RadioButton2->isChecked());
    ComboBoxNewLine->setEnabled(RadioButton2->isChecked());
    ListBoxRef->setEnabled(RadioButton1->isChecked());
    SB_ref->setEnabled(RadioButton1->isChecked());
    ProgressBarAddAll->hide();
}

void TFormAddAll::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFormAddAll::FormShow()
{
    if (first_show)
        setFixedSize(dialog_width, dialog_height);
    run_state = 0;
    setWindowTitle(current_archive().name.isEmpty() ? current_kind_title : current_archive().name);
    outside_count = 0;
    // Counted before arrange_buttons, which shows the copy button according to this number.
    for (const QString &file : std::as_const(files))
        if (path_is_outside_archive_folder(file))
            ++outside_count;
    arrange_buttons(Arrangement::idle, 0);
    // Set after arrange_buttons, since the idle arrangement clears this label.
    LabelTitle->setText(t_k_albomu_budet_podklyucheno + QString::asprintf("%u", unsigned(files.size()))
                        + t_fajlov_3);
    open_flag = 1;
    copied_count = 0;
    PanelEditPath->setVisible(outside_count > 0);
    PanelOptions->setEnabled(true);
    ListBoxRef->clear();
    // The chosen set of rows outlives the closing of the dialog, so the list is filled from it
    // again at each showing.
    for (int i = 0; i < reference_set.count(); ++i)
        ListBoxRef->addItem(row_title(reference_set.list_at(i), reference_set.item_at(i)));
    {
        const QSignalBlocker quiet_path(EditNewPath);
        EditNewPath->clear();
        folder_created = 0;
        copy_folder_path.clear();
        if (outside_count > 0) {
            EditNewPath->setText(default_folder_name);
            copy_folder_path = child_folder(current_archive().root_dir, default_folder_name);
        }
    }
    // The field was filled with its signals blocked, so EditNewPathChange did not run and the
    // button's state is set here.
    SB_COPY_and_ADD->setEnabled(!is_all_spaces(EditNewPath->text()));
    CheckBox1->setChecked(connector->attach_small_photos());
    Label4->setText(connector->attach_time_estimate(
        int(files.size()), t_pri_podklyuchenii_izobrazhenij_mogut_sodavatsya_ih_umenshennye_kopii));
    ComboBoxNewLine->clear();
    // The list number is stored as each item's data because an item's index starts at 0 while the
    // numbers start at first_subject_list.
    for (int list = first_subject_list; list <= page_templates_list; ++list) {
        ComboBoxNewLine->addItem(list_name(list), list);
        if (list == target_list)
            ComboBoxNewLine->setCurrentIndex(ComboBoxNewLine->count() - 1);
    }
    // QComboBox selects the first item by itself when an empty box is filled. A target outside the
    // offered range must show no choice instead.
    if (target_list < first_subject_list || target_list > page_templates_list)
        ComboBoxNewLine->setCurrentIndex(-1);
    first_show = 0;
}

void TFormAddAll::closeEvent(QCloseEvent *event)
{
    files.clear();
    open_flag = 0;
    QDialog::closeEvent(event);
}

void TFormAddAll::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    place_buttons();
}

void TFormAddAll::arrange_buttons(Arrangement wanted, int maximum)
{
    arrangement = wanted;
    LabelProcess->clear();
    LabelCurrentFile->clear();
    // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is at least 1.
    ProgressBarAddAll->setRange(0, qMax(1, maximum));
    ProgressBarAddAll->setValue(0);
    if (wanted == Arrangement::idle) {
        SB_ADD->show();
        SB_COPY_and_ADD->setVisible(outside_count > 0);
        ProgressBarAddAll->hide();
        LabelTitle->clear();
    } else {
        SB_ADD->hide();
        SB_COPY_and_ADD->hide();
        ProgressBarAddAll->show();
        LabelProcess->setText(wanted == Arrangement::copying ? t_kopirovanie_fajlov : t_podklyuchenie_fajlov);
    }
    place_buttons();
}

void TFormAddAll::place_buttons()
{
    // With a panel 900 wide, Cancel starts at 775. Two buttons get (775 - 15) / 2 = 380 each, at 5
    // and 390, leaving gaps of 5; a single one gets 765. During a run Cancel moves to 773 and the
    // bar fills 761 from the left.
    const int height = Panel1->height() - 6;
    const int cancel_width = 120;
    const int cancel_left = Panel1->width() - 5 - cancel_width;
    SB_Cancel->setGeometry(cancel_left, 3, cancel_width, height);
    if (arrangement == Arrangement::idle) {
        // isVisibleTo asks whether the button would show with the dialog, so the answer is right
        // even while the dialog itself is not on screen.
        if (SB_COPY_and_ADD->isVisibleTo(this)) {
            const int half = (cancel_left - 15) / 2;
            SB_ADD->setGeometry(5, 3, half, height);
            SB_COPY_and_ADD->setGeometry(half + 10, 3, half, height);
        } else {
            SB_ADD->setGeometry(5, 3, cancel_left - 10, height);
        }
    } else {
        const int strip = cancel_width + 14;
        SB_Cancel->setGeometry(Panel1->width() - strip + 7, 3, cancel_width, height);
        ProgressBarAddAll->setGeometry(5, 3, Panel1->width() - strip - 5, height);
    }
}

void TFormAddAll::RadioButton4Click()
{
    update_line_options(QString());
}

void TFormAddAll::EditNewPathChange()
{
    SB_COPY_and_ADD->setEnabled(!is_all_spaces(EditNewPath->text()));
    update_line_options(EditNewPath->text());
}

void TFormAddAll::ComboBoxNewLineClick()
{
    // With nothing selected the index is -1 and the earlier target stays.
    if (ComboBoxNewLine->currentIndex() >= 0)
        target_list = ComboBoxNewLine->currentData().toInt();
}

void TFormAddAll::CheckBox1Click()
{
    connector->set_attach_small_photos(CheckBox1->isChecked());
}

void TFormAddAll::SB_refClick()
{
    const StepDownFromTop below_the_picker(this);
    // The picker fills a separate object, so a cancelled choice leaves the previous set and its
    // display untouched.
    LIST_BOX chosen;
    if (!connector->choose_rows(t_ustanovka_ssylok_pri_podklyuchenii_foto_video, chosen))
        return;
    reference_set = chosen;
    ListBoxRef->clear();
    for (int i = 0; i < reference_set.count(); ++i)
        ListBoxRef->addItem(row_title(reference_set.list_at(i), reference_set.item_at(i)));
}

void TFormAddAll::finish(int file_count)
{
    // Told before closing, and the receiver may be null. file_count is the size of the list given
    // to the run, not the number of files that attached; it is 0 when a copying run ends without
    // connecting.
    if (receiver)
        receiver->add_all_finished(file_count, folder_created, copied_count, first_copied_path);
    run_state = 0;
    close();
}

void TFormAddAll::SB_ADDClick()
{
    const StepDownFromTop below_its_messages(this);
    // Mode 1 links each file with the chosen set and mode 3 links nothing. Mode 0 covers the three
    // choices that need a new row and becomes 2 once that row exists.
    int mode = RadioButton1->isChecked() && ListBoxRef->count() > 0 ? 1 : 0;
    // Three cases leave the files without links: the user chose that, the new title is empty, or
    // the set is empty. All of them need a confirmation before going on as mode 3.
    const bool undefined = RadioButton3->isChecked()
        || (RadioButton2->isChecked() && EditLine_PATH->text().isEmpty())
        || (RadioButton1->isChecked() && ListBoxRef->count() == 0);
    if (undefined) {
        if (!ask_custom(2, t_podklyuchit, t_otmena,
                        t_ne_opredelen_nabor_ssylok_prodolzhit_podklyuchenie_fajlov))
            return;
        mode = 3;
    }
    // The new row's title is written in the information file's code page: a folder's name with
    // other letters would stop every save.
    if (mode == 0 && RadioButton2->isChecked() && !is_cp1251_text(EditLine_PATH->text())) {
        show_message_plain(unholdable_files_text({EditLine_PATH->text()}));
        return;
    }
    connector->set_attach_small_photos(CheckBox1->isChecked());
    const QStringList list = files; // closing the dialog empties files
    arrange_buttons(Arrangement::connecting, int(list.size()));
    // Must be set before attach_files, whose loop stops as soon as it finds 0 here.
    run_state = 1;
    PanelOptions->setEnabled(false);
    int new_row = -1;
    if (mode == 0) {
        const QString title = RadioButton4->isChecked() ? LabelDate->text()
            : RadioButton5->isChecked()                 ? LabelDateTime->text()
                                                        : EditLine_PATH->text();
        // Read before the row is added, so that it is the new row's number: with 12 rows present
        // it is 12. The row is made before the first file, and stays when the user stops the run
        // early.
        new_row = row_count(target_list);
        current_archive().add_row(target_list, title, target_list, 1);
        mode = 2;
    }
    {
        // The connection editor's changing commands wait for the end of the attaching.
        const BatchAttachRun attaching;
        attach_files(list, mode, new_row);
    }
    drop_attached_file_index();
    // The connector gathers these files during the run, so the user gets the messages after the
    // loop and not one interruption per file.
    tell_unholdable_files(connector->take_unholdable_files());
    tell_unreadable_photos(connector->take_unreadable_files());
    finish(int(list.size()));
}

void TFormAddAll::attach_files(const QStringList &list, int mode, int new_row)
{
    // Paired with end_files, which is why the loop is left with break and never with return.
    connector->begin_files(list);
    for (int i = 0; i < list.size(); ++i) {
        // Cancel can be clicked here. SB_CancelClick then asks its question inside this call, so
        // the loop waits for the answer; 0 afterwards means stop, while 1 or 10 means go on.
        process_messages();
        if (run_state == 0)
            break;
        connector->clear_current_file();
        ProgressBarAddAll->setValue(i + 1);
        LabelCurrentFile->setText(list[i]);
        // Painted at once; otherwise the name would appear at the next process_messages, when this
        // file is already done.
        LabelCurrentFile->repaint();
        int list_number = 0;
        int row = -1;
        // On success the connector fills in the list and row the file got, and the links are made
        // with these. On failure the user is asked whether to go on, unless the connector has
        // already told of it; in that case the loop simply continues.
        if (connector->attach_source_file_for(list[i], QString(), list_number, row)) {
            if (mode == 1)
                set_references_to_set(list_number, row, reference_set);
            else if (mode == 2)
                current_archive().set_mutual_reference(target_list, new_row, list_number, row, true);
            index_attached_file(list_number, row);
        } else if (!connector->failure_told()
                   && !ask_yes_no(t_problemy_podklyucheniya_fajla + list[i] + t_prodolzhit_podklyuchenie)) {
            break;
        }
    }
    connector->end_files();
}

void TFormAddAll::SB_COPY_and_ADDClick()
{
    const StepDownFromTop below_its_messages(this);
    const QString name = EditNewPath->text();
    // One folder of the Album, never a path that leads out of it.
    if (!is_plain_folder_name(name)) {
        show_message(t_nazvanie_papki_odno_imya);
        return;
    }
    // Set before the questions, so every way out of them has to put it back to 0.
    run_state = 2;
    first_copied_path.clear();
    // Worked out again because FormShow did so with the default name and the user may have typed
    // another since.
    copy_folder_path = child_folder(current_archive().root_dir, name);
    if (QFileInfo(copy_folder_path).isDir()) {
        if (!ask_custom(2, t_kopirovat, t_otmena,
                        t_papka_uzhe_suschestvuet + copy_folder_path
                            + t_kopirovat_v_suschestvuyuschuyu_papku)) {
            run_state = 0;
            return;
        }
    } else {
        if (!create_folder_for_writing(copy_folder_path)) {
            run_state = 0;
            return;
        }
        // Set for a folder made by this run, not for one that was there already; finish passes it
        // to the receiver.
        folder_created = 1;
    }
    arrange_buttons(Arrangement::copying, outside_count);
    copied_count = 0;
    int attempted = 0;
    bool cancelled = false;
    // Each copy takes the place of its source in this list, so the files are connected in their
    // original order.
    QStringList list = files;
    // What is connected after the copying: the files inside the Album and the copies made. An
    // outside file that failed, or that the run never reached, is never connected from outside.
    QList<bool> connectable(list.size(), false);
    for (int i = 0; i < list.size(); ++i)
        connectable[i] = !path_is_outside_archive_folder(list[i]);
    for (int i = 0; i < list.size(); ++i) {
        if (!path_is_outside_archive_folder(list[i]))
            continue;
        // The bar counts the outside files alone, matching the maximum of outside_count; files
        // already in the Album are skipped before this.
        ProgressBarAddAll->setValue(attempted + 1);
        process_messages();
        if (run_state == 0) {
            cancelled = true;
            break;
        }
        // The returned path is what gets connected, not one put together from the folder and the
        // name. An empty result means that the copy failed.
        const QString copy = copy_file_without_replacing(list[i], copy_folder_path, copy_name(list[i]));
        ++attempted;
        if (!copy.isEmpty()) {
            ++copied_count;
            list[i] = copy;
            connectable[i] = true;
            if (first_copied_path.isEmpty())
                first_copied_path = copy;
            continue;
        }
        // Stopping here is not a cancel: cancelled stays false, so the copies made so far can
        // still be connected after the next question.
        if (!ask_yes_no(t_problemy_kopirovaniya_fajla + line_break_text + list[i] + t_v_papku_3
                        + copy_folder_path + t_prodolzhit_kopirovanie))
            break;
    }
    // With 3 files tried and 2 copied, the user is told that 1 is missing and asked whether to
    // connect the rest. A refusal sets the count to 0, which fails the next test and leads to
    // finish(0).
    if (!cancelled && copied_count > 0 && copied_count < attempted) {
        if (!ask_yes_no(t_ne_skopirovano + QString::number(attempted - copied_count)
                        + t_fajlov_podklyuchit_k_albomu_skopirovannye))
            copied_count = 0;
    }
    // Without a single copy nothing is connected, not even the files that were inside the Album
    // from the start.
    if (!cancelled && copied_count > 0) {
        QStringList copied;
        for (int i = 0; i < list.size(); ++i)
            if (connectable[i])
                copied.append(list[i]);
        // SB_ADDClick reads files, so the narrowed list has to be stored there first. It also
        // calls finish itself, hence the return after it.
        files = copied;
        SB_ADDClick();
        return;
    }
    finish(0);
}

void TFormAddAll::SB_CancelClick()
{
    if (run_state == 0) {
        close();
        return;
    }
    const StepDownFromTop below_the_question(this);
    // The state is 0 while the question is open. If the user confirms, it stays 0 and the loop
    // that is waiting in process_messages ends when control returns to it. Otherwise 10 lets the
    // loop go on, and as it is not 0 a later click asks again.
    run_state = 0;
    if (ask_custom(3, t_prekratit, t_prodolzhit, t_prekratit_podklyuchenie_fajlov_k_albomu))
        close();
    else
        run_state = 10;
}

// ---- The window made on first use

AddAllForms::AddAllForms(BatchConnector &connector_)
    : connector(&connector_)
{
}

AddAllForms::~AddAllForms()
{
    // The dialog is made without a parent widget, so no parent would delete it.
    delete made;
}

int AddAllForms::ensure_form()
{
    // The dialog is built with the connector current at that moment, so a call to use_connector
    // before the first use counts as well.
    return ensure_form_instance<TFormAddAll>(add_all_window_number, made, global, true,
                                             [this](QWidget *) { return new TFormAddAll(*connector); });
}

void AddAllForms::use_connector(BatchConnector &other)
{
    // Kept for a dialog still to be made, while one that exists is switched directly. The
    // connector is not owned and must outlive its use here.
    connector = &other;
    if (made)
        made->use_connector(other);
}

void AddAllForms::open_add_all(const QStringList &paths, const QString &folder, AddAllReceiver *caller)
{
    // When the dialog could not be provided nothing happens, and the receiver gets no call.
    if (ensure_form())
        made->open_add_all(paths, folder, caller);
}
