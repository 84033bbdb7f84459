#pragma once

#include <QDateTime>
#include <QDialog>
#include <QStringList>

#include "model/listbox.h"
#include "services/ondemandforms.h"

class BatchConnector;
class AddAllReceiver;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

// The batch connect dialog (window 20): a set of files connected at once, each linked with a set
// of rows, with a new row named after the folder or the date, or with nothing; files outside the
// Album can be copied into one new folder of it first. It stays on top (though not of the row
// picker and the messages it opens itself) and runs with a progress bar and a cancel button that
// events reach between files.
class TFormAddAll : public QDialog
{
    Q_OBJECT

public:
    explicit TFormAddAll(BatchConnector &connector, QWidget *parent = nullptr);
    // The dialog attaches through another connector from now on.
    void use_connector(BatchConnector &other) { connector = &other; }

    // ---- Controls
    QLabel *LabelTitle = nullptr;
    QLabel *Label1 = nullptr;
    QWidget *PanelOptions = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QPushButton *SB_ref = nullptr;
    QListWidget *ListBoxRef = nullptr;
    QRadioButton *RadioButton4 = nullptr;
    QLabel *LabelDate = nullptr;
    QRadioButton *RadioButton5 = nullptr;
    QLabel *LabelDateTime = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QLineEdit *EditLine_PATH = nullptr;
    QComboBox *ComboBoxNewLine = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QWidget *PanelEditPath = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *EditNewPath = nullptr;
    QLabel *Label4 = nullptr;
    QWidget *Panel1 = nullptr; // the buttons
    QPushButton *SB_ADD = nullptr;
    QPushButton *SB_COPY_and_ADD = nullptr;
    QPushButton *SB_Cancel = nullptr;
    QProgressBar *ProgressBarAddAll = nullptr;
    QLabel *LabelProcess = nullptr;
    QLabel *LabelCurrentFile = nullptr;

    // ---- State (kept for the run)
    QStringList files;
    AddAllReceiver *receiver = nullptr;
    int outside_count = 0;
    int run_state = 0; // 0 idle, 1 connecting, 2 copying, 10 going on after the cancel question
    int open_flag = 0;
    int first_show = 1;
    int target_list = 16;
    QString default_folder_name;
    QString copy_folder_path;
    int folder_created = 0;
    int copied_count = 0;
    QString first_copied_path;
    LIST_BOX reference_set;
    QDateTime fixed_now; // set: taken as the present moment

    void open_add_all(const QStringList &paths, const QString &folder, AddAllReceiver *caller);
    void update_line_options(const QString &text);
    void FormShow();
    void RadioButton4Click(); // every radio button
    void EditNewPathChange();
    void ComboBoxNewLineClick();
    void CheckBox1Click();
    void SB_refClick();
    void SB_ADDClick();
    void SB_COPY_and_ADDClick();
    void SB_CancelClick();

    QDateTime now() const;
    // "dd.MM.yyyy" and "dd.MM.yyyy HH:mm": fixed Russian forms, whatever the locale.
    static QString date_title(const QDateTime &moment);
    static QString date_time_title(const QDateTime &moment);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Arrangement { idle, copying, connecting };
    void arrange_buttons(Arrangement arrangement, int maximum);
    void place_buttons();
    void finish(int file_count);
    // Attaches the files one by one (mode 1: each gets the reference set, 2: each is linked with
    // the new row); stops when the user breaks off.
    void attach_files(const QStringList &list, int mode, int new_row);

    BatchConnector *connector;
    Arrangement arrangement = Arrangement::idle;
    bool quiet = false;
};

// The dialog made on first use (window number 20); the file service module registers it.
class AddAllForms : public OnDemandForm
{
public:
    explicit AddAllForms(BatchConnector &connector);
    ~AddAllForms() override;
    AddAllForms(const AddAllForms &) = delete;
    AddAllForms &operator=(const AddAllForms &) = delete;

    int ensure_form() override;
    int ensure_add_all_form() { return ensure_form(); }
    // Shows the dialog for the files (made when missing).
    void open_add_all(const QStringList &paths, const QString &folder, AddAllReceiver *caller);
    TFormAddAll *form() const { return made; }
    // The connector the dialog attaches with, also when it is made already.
    void use_connector(BatchConnector &other);

private:
    BatchConnector *connector;
    TFormAddAll *made = nullptr;
    TFormAddAll *global = nullptr;
};

constexpr int add_all_window_number = 20;

// True for one plain folder name: not blank, no "/" or "\", not "." or "..".
bool is_plain_folder_name(const QString &name);
