#pragma once

#include <QWidget>

#include <vector>

class QLabel;
class QListWidget;
class QRadioButton;

// The service sub-page "Загрузка" (TS_load): the two settings the archive keeps for the
// program's start, the list the main window shows first and what the program allows when the
// Album has an access code that was not entered at start.
class ListEditorLoadPage : public QWidget
{
    Q_OBJECT
public:
    explicit ListEditorLoadPage(QWidget *parent = nullptr);

    void set_captions();
    // The sub-page is shown: its lines and choices from the archive.
    void fill_load_page();

    // The list behind each line of ListBoxLoad; line 0 ("НЕ УСТАНОВЛЕНО") stands for 0.
    std::vector<int> load_lists;

    // ---- Handlers
    void ListBoxLoadClick(int line);
    void RB_CPIC_Click();

    // ---- Controls
    QLabel *LL_current_object_1;
    QListWidget *ListBoxLoad;
    QLabel *Label23;
    QLabel *Label2;
    QRadioButton *RB_CPIC_1; // "Запретить загрузку программы"
    QLabel *Label4;
    QRadioButton *RB_CPIC_2; // "Разрешить просмотр Альбома, ЗАПРЕТИТЬ:"
    QLabel *Label19;
    QLabel *Label21;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool filling = false; // code chooses the lines and buttons: nothing is stored
    void place_controls();
};
