#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QToolButton;

// The service sub-page "Новый Альбом" (TS_Create_New_Archive): the whole archive in memory is
// erased for a new Album in the same folder, after two questions and the offer of a backup. The
// button is offered only while the check box allows it.
class ListEditorNewArchivePage : public QWidget
{
    Q_OBJECT
public:
    explicit ListEditorNewArchivePage(QWidget *parent = nullptr);

    void set_captions();
    // The sub-page was entered: the button follows the check box.
    void follow_check_box();
    // The erase itself: true when the archive was erased.
    bool erase_archive();

    // ---- Handlers
    void CheckBox1Click();
    void SpeedButton37Click();

    // ---- Controls
    QLabel *Label9;
    QCheckBox *CheckBox1; // "Разрешить удаление всей информации"
    QToolButton *SpeedButton37; // "СОЗДАТЬ НОВЫЙ АЛЬБОМ"

signals:
    // The archive was erased: the window goes back to its lists page with the empty archive.
    void archive_erased();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place_controls();
};
