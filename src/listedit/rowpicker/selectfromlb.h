#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

#include "model/listbox.h"
#include "services/windowdrag.h"

class Bevel;
class LBIEMV;
class QFrame;
class QLabel;
class QToolButton;

// The row picker: one modal window in which the user chooses one or several rows out of a given
// set, shown as text lines beside 140-pixel thumbnails. "Выбрать" takes the marked entries,
// "Выбрать все" every entry, "Отмена" and Esc nothing; a double click chooses as "Выбрать" does.
// The window and its list are made once and kept, so that an opening may offer the entries of
// the one before (keep shown). It is dragged by its background.
class TFormSelectFromLB : public QDialog
{
    Q_OBJECT

public:
    static constexpr int window_number = 29;
    static constexpr int designed_width = 862;
    static constexpr int designed_height = 566;
    static constexpr int thumbnail_side = 140;

    explicit TFormSelectFromLB(QWidget *parent = nullptr);
    ~TFormSelectFromLB() override;

    // ---- Controls
    QFrame *PanelBKG = nullptr; // the background the window is dragged by
    QFrame *PanelLBIEMV_select_object = nullptr;
    LBIEMV *widget = nullptr; // in PanelLBIEMV_select_object
    QLabel *LL_comment = nullptr; // the hint for choosing several rows
    QToolButton *SB_select_all = nullptr;
    QToolButton *SB_Ok = nullptr;
    QToolButton *SB_cancel = nullptr;
    Bevel *Bevel_select_all = nullptr;
    Bevel *Bevel_Ok = nullptr;
    Bevel *Bevel_cancel = nullptr;

    // ---- State
    LIST_BOX picked; // what "Выбрать" or "Выбрать все" took at the last opening; empty after a cancel
    std::vector<QString> picked_files; // the free-file entries among them

    // Shows the window modally over rows (see ListEditWindows::pick_rows): true when the user chose,
    // with the choice in picked.
    bool pick_rows(const QString &title, const LIST_BOX &rows, bool several, int view_kind, bool keep_shown,
                   int start);
    // Shows the window modally over entries of its own (see ListEditWindows::pick_titled_entry):
    // the index of the entry chosen, -1 on cancel.
    int pick_titled_entry(const QString &title, const LIST_BOX &pictures, const QStringList &texts, int start);
    // Forgets the entries kept for the next opening.
    void clear_view();

    // ---- Handlers
    void widget_clicked();
    void widget_double_clicked();
    void SB_OkClick();
    void SB_select_allClick();
    void SB_cancelClick();
    // "Выбрать" while an entry is marked, "Выбрать все" while there is more than one entry.
    void update_buttons();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void build_controls();
    void arrange_controls();
    void prepare_window(const QString &title, bool several, int view_kind);
    void set_up_view(const QString &title, const LIST_BOX &rows, bool several, int view_kind, bool keep_shown,
                     int start);

    WindowDrag drag;
};
