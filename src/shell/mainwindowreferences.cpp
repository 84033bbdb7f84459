#include "shell/mainwindow.h"

#include <QLabel>
#include <QLayout>
#include <QSplitter>
#include <QToolButton>

#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/lbiemv/lbiemvcontrols.h"
#include "model/accessors.h"
#include "model/commonutilities.h"
#include "model/listboxfill.h"
#include "model/mainselection.h"
#include "services/textfit.h"
#include "shell/mainwindowtexts.h"
#include "shell/windows/shellwindows.h"
#include "storage/infofile.h"

namespace {

// The reference buttons stand for these lists whatever the list-button table says.
constexpr std::array<int, 5> default_reference_lists{7, 8, 10, 11, 12};
constexpr int hidden_references_height = 80;
constexpr int reference_button_font_size = 12;

} // namespace

// The references area after every row fill, and the two buttons that show or hide it.
void TFormMain_v3::SB_refClick()
{
    const int total = Splitter2->height();
    // The panel's parts change first, so that its new smallest height lets the splitter give
    // it the height asked for.
    if (SB_no_ref->isChecked()) {
        PP_ref_butt->hide();
        Label1->show();
    } else {
        Label1->hide();
        PP_ref_butt->show();
    }
    PP_summ_ref->layout()->activate();
    const int wanted = SB_no_ref->isChecked() ? hidden_references_height : references_area_height;
    Splitter2->setSizes({qMax(0, total - wanted), wanted});
    IEV_lst->update();
    if (!SB_ref->isChecked()) {
        PP_ref_ppl->hide();
        return;
    }
    PP_ref_ppl->show();
    if (!reference_layout_done) {
        reference_layout_done = 1;
        layout_reference_buttons();
    }
}

void TFormMain_v3::layout_reference_buttons()
{
    if (!SB_ref || !SB_ref->isChecked() || !Panel21)
        return;
    const int gap = Bevel82->width();
    const int width = qMax(0, (Panel21->width() - 4 * gap) / 5);
    // The buttons stand side by side: their captions share one readable size.
    std::vector<std::pair<QWidget *, QString>> captions;
    for (int i = 0; i < 5; ++i) {
        QToolButton *button = SBL[i];
        button->setGeometry(i * (width + gap), 0, width, Panel21->height());
        captions.emplace_back(button, list_name(default_reference_lists[i]));
    }
    fit_captions_evenly(captions, reference_button_font_size);
    const int list = main_current_list;
    const int row = main_current_row;
    if (list <= 0 || row < 0)
        return;
    int first = -1;
    for (int i = 0; i < 5; ++i) {
        const bool has = row_reference_count(list, row, default_reference_lists[i]) > 0;
        SBL[i]->setEnabled(has);
        if (has && first < 0)
            first = i;
    }
    if (first >= 0) {
        SBL[first]->setChecked(true);
        SBL_Click(first);
    }
}

void TFormMain_v3::SBL_Click(int tag)
{
    if (tag < 0 || tag >= 5)
        return;
    const int list = main_current_list;
    const int row = main_current_row;
    reference_list_in_view = default_reference_lists[tag];
    reference_widget->hide();
    reference_widget->clear();
    work_photo_set.clear();
    const int n = row_reference_count(list, row, reference_list_in_view);
    for (int i = 0; i < n; ++i)
        work_photo_set.add(reference_list_in_view, referenced_row(list, row, reference_list_in_view, i));
    reference_widget->fill_from_list_box(work_photo_set, 1);
    reference_widget->select_entry(0);
    reference_widget->configure(-600, 1, 0);
    SB_view_ref->setEnabled(false);
    SB_goto_line->setEnabled(false);
    PP_IEMV_REFClick(nullptr);
    reference_widget->show();
    reference_widget->apply_layout();
    keep_list_part_readable(reference_widget);
}

// A widget made while its panel was not laid out yet keeps a list part too narrow to read
// for its list-and-pictures mode; it gets three tenths of the widget once the widget has its
// size.
void TFormMain_v3::keep_list_part_readable(LBIEMV *widget)
{
    if (!widget->is_created() || widget->width() < 100 || widget->list_width >= widget->width() / 5)
        return;
    widget->list_width = widget->width() * 3 / 10;
    if (widget->view_mode == 1)
        widget->set_list_width(1, 3);
}

void TFormMain_v3::PP_IEMV_REFClick(QObject *)
{
    int list = 0;
    int row = 0;
    if (reference_widget->current_item(list, row) >= 0 && list > 0) {
        SB_view_ref->setEnabled(rows_linked(list, row));
        SB_goto_line->setEnabled(true);
    } else {
        SB_view_ref->setEnabled(false);
        SB_goto_line->setEnabled(false);
    }
}

void TFormMain_v3::SB_goto_lineClick()
{
    int list = 0;
    int row = 0;
    if (reference_widget->current_item(list, row) >= 0 && list > 0)
        go_to_row(list, row);
}

void TFormMain_v3::SB_view_refClick()
{
    int list = 0;
    int row = 0;
    if (reference_widget->current_item(list, row) < 0 || list <= 0)
        return;
    shell_windows().view_row_files(list, row, mw_view_by_reference);
}

void TFormMain_v3::Splitter2Moved()
{
    if (!SB_no_ref->isChecked())
        references_area_height = PP_summ_ref->height();
}
