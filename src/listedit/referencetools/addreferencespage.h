#pragma once

#include <QWidget>

#include <vector>

class ImageView;
class QCheckBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QToolButton;

// The list editor's service sub-page "Добавление ссылок" (TS_Add_References): the references of
// a source row are copied to a target row, one way; for persons optionally with their kinship.
class ListEditorAddReferencesPage : public QWidget
{
    Q_OBJECT
public:
    explicit ListEditorAddReferencesPage(QWidget *parent = nullptr);

    // The sub-page is shown: the lists with rows are offered on both sides, the edited list
    // chosen on both when it is among them.
    void fill_add_references_page(int editor_list);
    // The sub-page is left: after an addition the archive's derived data are recomputed.
    void leave_add_references_page();
    void set_captions();

    // Handlers
    void choose_source_list();
    void choose_source_row();
    void choose_target_list();
    void choose_target_row();
    void update_add_buttons();
    void SB_Add_ReferencesClick();

    // ---- State
    std::vector<int> offered_lists; // the list of each line of the list boxes
    int source_list = -1;
    int source_row = -1;
    int target_list = -1;
    int target_row = -1;
    bool added = false; // "Добавить ссылки" ran since the sub-page was entered

    // ---- Controls
    QLabel *LabelSourceHeading;
    QListWidget *ListBox7; // the source's lists
    QListWidget *ListBox8; // its rows
    ImageView *ImageEnView4;
    QLabel *Label104;
    QLabel *Label107;
    QLabel *LabelTargetHeading;
    QListWidget *ListBox5; // the target's lists
    QListWidget *ListBox6; // its rows
    ImageView *ImageEnView5;
    QLabel *Label105;
    QLabel *Label106;
    QRadioButton *RadioButton13; // only photos and videos
    QRadioButton *RadioButton14; // every reference
    QCheckBox *CheckBox4; // kinship of persons
    QToolButton *SB_Add_References;

private:
    QLabel *source_lists_label;
    QLabel *source_rows_label;
    QLabel *target_lists_label;
    QLabel *target_rows_label;

    int chosen_list(QListWidget *lists) const;
    void fill_rows(QListWidget *lists, QListWidget *rows);
    void show_side_row(int list, int row, ImageView *picture, QLabel *title, QLabel *label, const QString &text);
    // Copies the kinship of the source person to the target person; false when a conflict was met.
    bool copy_kinship(int &count);
};
