#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QToolButton;

// The first sub-page of the list editor's service page (TS_list_of_service_functions,
// "Альбом "): the archive's title and comment, the statistics of its lists, the Album check and
// the font buttons of the whole window.
class ListEditorAlbumPage : public QWidget
{
    Q_OBJECT
public:
    explicit ListEditorAlbumPage(QWidget *parent = nullptr);

    void set_captions();
    // The service page is shown: the comment and the statistics of the archive as it is now.
    void fill_service_page();
    void show_archive_comment();

    // ---- Handlers
    void SB_archive_testClick();
    void MemoCommentChange();
    void edit_archive_comment(); // the comment editor on the archive's comment
    void SB_upClick();
    void SB_downClick();

    // ---- Controls
    QLabel *Label13; // "Название Альбома"
    QLineEdit *EditBaseName1;
    QLabel *Label11; // "Комментарий к Альбому"
    QPlainTextEdit *MemoComment;
    QLabel *Label10; // "Число строк в списках:"
    QListWidget *ListBoxStat;
    QFrame *PanelArchiveTest;
    QToolButton *SB_archive_test;
    QFrame *PanelFont;
    QLabel *Label22; // "Размер шрифта"
    QToolButton *SB_up;
    QToolButton *SB_down;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool filling_comment = false; // code writes MemoComment: its change opens nothing
};
