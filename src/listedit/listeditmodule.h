#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "listedit/cropdialog/cropmainphotoforms.h"
#include "listedit/dateeditor/setdateforms.h"
#include "listedit/listeditor/listeditorondemand.h"
#include "listedit/rowpicker/selectformondemand.h"
#include "shell/windows/windowsnotbuilt.h"

class TFormCommentRef;
class TFormSetAllDates;
class TFormListEditor_v3;
class TFormMain_v3;
class TFormSetRefAndDate;
class TForm_SORT;

// The list editing part as the program holds it: its windows, made on first use, and the list
// editing windows it answers.
// Made once by the composition root.
class ListEditModule final : public QObject, public ListEditWindowsNotBuilt
{
    Q_OBJECT
public:
    // The list editor hides the main window while it is shown.
    explicit ListEditModule(TFormMain_v3 &main_window);
    ~ListEditModule() override;
    ListEditModule(const ListEditModule &) = delete;
    ListEditModule &operator=(const ListEditModule &) = delete;

    // ---- The list editing windows
    bool edit_date(VIC2_DATE &date, bool with_time, int name_mode, const QString &caption) override;
    bool edit_date_only(VIC2_DATE &date, const QString &caption) override;
    bool pick_rows(const QString &title, const LIST_BOX &rows, bool several, int view_kind, bool keep_shown,
                   int start, LIST_BOX &picked) override;
    void clear_picker_view() override;
    bool edit_all_dates(int list, int row, const QString &title) override;
    bool crop_main_photo_from(int list, int row, ImageView *view, bool from_clipboard,
                              const QString &caption) override;
    bool edit_ref_and_date(int list, int row, bool main_editor_buttons, const QString &caption) override;
    bool show_ref_and_date_editor(VIC2_ELEMENT &row, LIST_BOX &set, const QString &title, int mode,
                                  const QString &caption) override;
    void open_list_editor(int list, int row, const QString &caption) override;
    void open_list_editor_current(const QString &caption) override;
    // The sort dialog on a list's rows or on a row's references: true when applied.
    bool sort_list_rows(int list, const QString &caption) override;
    bool sort_row_references(int list, int row, const QString &caption) override;
    bool show_comment_ref(int list, int row, GoToReferenceReceiver *go_to, const QString &caption) override;
    int pick_titled_entry(const QString &title, const LIST_BOX &pictures, const QStringList &texts, int start,
                          const QString &caption) override;
    // Frame `frame` of the video row written as its main photo through the list editor's
    // main-photo page, the editor not shown: the video's frame count (0: nothing written).
    int make_main_photo_from_video(int list, int row, int frame, const QString &caption) override;
    // The list editor made and recorded as window 27; true when it exists.
    bool ensure_list_editor_form();

    // The further-dates window, made on first use.
    TFormSetAllDates *all_dates_form();
    // The reference and date editor, made on first use.
    TFormSetRefAndDate *ref_and_date_form();
    // The sort dialog, made on first use.
    TForm_SORT *sort_form();
    // The comment and references window, made on first use.
    TFormCommentRef *comment_ref_form();

    SetDateForms date_forms; // the date editor, window 28
    SelectFormOnDemand select_form; // the row picker, window 29
    CropMainPhotoForms crop_forms; // the crop dialog for main photos, window 31

    const std::unique_ptr<TFormListEditor_v3> list_editor; // made at start
    ListEditorOnDemand list_editor_form; // window 27

signals:
    // The list editor changed the lists so that the file service's rows that get references on
    // connecting no longer fit.
    void auto_reference_rows_outdated();

private:
    std::unique_ptr<TFormSetAllDates> all_dates;
    std::unique_ptr<TFormSetRefAndDate> ref_and_date;
    std::unique_ptr<TForm_SORT> sort_dialog;
    std::unique_ptr<TFormCommentRef> comment_ref;
};
