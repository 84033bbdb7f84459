/*
 * Gives the search window its texts and places its controls by pixel positions set in code.
 * layout_find_window scales the form, sizes the window, places the controls of both faces and then
 * calls layout_result_area, which shares out the bars by their widths at that moment. Several
 * positions are taken from controls placed just before them, so the order of the calls counts.
 * set_panel_widths follows the window's width and has to run again after a resize, and
 * setup_steppers loads the steppers from search.record, relying on the place already given to the
 * count edit.
 */
#include "shell/search/findwindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include <cmath>

#include "imageviews/lbiemv/lbiemv.h"
#include "model/albumkind.h"
#include "services/bevel.h"
#include "services/fonts.h"
#include "services/formplacement.h"
#include "services/formscaling.h"
#include "services/screenarea.h"
#include "texts/catalogue_texts.h"

namespace {

// The window's design width, from which the panel widths are taken.
constexpr int design_width = 1016;
constexpr int side_panel_width = 137; // Panel12, Panel13
constexpr int return_bevel_width = 8; // Bevel1 and its three fellows in Panel8
constexpr int bar_button_top = 4; // buttons of the 42-pixel bars
constexpr int bar_button_height = 34;

void set_font_height_of(QWidget *control, int height)
{
    // The font is changed in a copy and handed back, since a widget's own font can only be read;
    // its other properties stay as they are.
    QFont font = control->font();
    set_font_height(font, height);
    control->setFont(font);
}

} // namespace

void TFormFind_3::set_window_texts()
{
    setWindowTitle(program_title());
    // The same title goes to the window itself and to a label inside it, so both must be set
    // together.
    LabelTitle->setText(program_title());
    Label3->setText(t_sformirovany_usloviya_poiska);
    Label1->setText(t_ustanovit_usloviya_poiska);
    SB_Cancel->setText(t_otmena);
    SB_exit->setText(t_vyhod);
    SB_Finf_by_DATE->setText(t_poisk_po_date_2);
    SB_Finf_by_TEXT->setText(t_poisk_po_tekstu);
    SB_Finf_conditions->setText(t_rasshirennye_usloviya_poiska);
    ChBox_DOP_TYPE->setText(t_tip_foto_dokumenta);
    RB_usial_photo->setText(t_obychnoe_foto);
    RB_doc_copy->setText(t_kopiya_dokumenta);
    Label4->setText(t_sovpadenie);
}

void TFormFind_3::set_condition_texts()
{
    ChBox_DOP_DATE->setText(t_poisk_po_date_vremeni);
    ChBox_set_concret_date->setText(t_ustanovit_datu_3);
    // This text is also handed to the date editor when the button is clicked, so a change here
    // shows up there too.
    SB_DOP_set_date->setText(t_data_21);
    ChBox_DOP_set_time->setText(t_interval_vremeni_dlya_poiska);
    L_M->setText(t_chas_do);
    Label11->setText(t_ot);
    Label14->setText(t_chas);
    ChBox_DOP_week->setText(t_den_nedeli);
    ChBox_DOP_TEXT->setText(t_poisk_po_tekstu);
    ChBox_DOP_register->setText(t_poisk_s_uchetom_registra);
    RB_DOP_all->setText(t_iskat_vezde);
    RB_DOP_select_txt->setText(t_iskat_tolko_v);
    ChBox_DOP_name->setText(t_nazvaniyah);
    ChBox_DOP_comment->setText(t_kommentariyah);
    ChBox_DOP_address->setText(t_adresah);
    ChBox_DOP_fn->setText(t_imenah_fajlov);
    ChBox_DOP_date_name->setText(t_nazvaniyah_dat);
    ChBox_DOP_REF->setText(t_poisk_po_ssylkam);
    // As with the date button, the click handler passes this text on to the editor it opens.
    SB_DOP_set_ref->setText(t_spisok_ssylok_2);
    ChBox_DOP_ref_number->setText(t_kolichestvo_ssylok);
    RB_DOP_concret->setText(t_tochno);
    RB_DOP_no_smaller->setText(t_ne_menee);
    RB_DOP_no_more->setText(t_ne_bolee);
    ChBox_DOP_status->setText(t_status);
    RB_STD->setText(t_obychnaya_stroka);
    RB_SPEC->setText(t_osobaya_stroka);
    RB_bad->setText(t_neobyazatelnaya_stroka);
    RB_secret->setText(t_sekretnaya_stroka);
    RB_DOP_and->setText(t_i_2);
    RB_DOP_or->setText(t_ili);
    Label7->setText(t_dopolnitelno_2);
    Label12->setText(t_uslovie);
    Label13->setText(t_pri_vypolnenii_poiska);
    SB_DOP_Ok->setText(t_poisk_s_ustanovlennymi_usloviyami);
    SB_DOP_cuncel->setText(t_otmena_rasshirennogo_poiska);
}

void TFormFind_3::set_panel_widths()
{
    // At the design width of 1016 the panels are 550 and 576 wide; at 1280 they become 693 and
    // 726. The two side panels below keep a fixed width.
    Panel6->setFixedWidth(int(std::lround(width() * 550.0 / design_width)));
    Panel4->setFixedWidth(int(std::lround(width() * 576.0 / design_width)));
    Panel12->setFixedWidth(side_panel_width);
    Panel13->setFixedWidth(Panel12->width());
}

void TFormFind_3::layout_find_window()
{
    // Scaling comes first, so the sizes and places given below are the ones that stand.
    scale_form(this, 0, 0, true);
    set_panel_widths();
    set_font_height_of(Edit_DOP_text, font_height_table_entry(11));
    set_font_height_of(EditNumberRef, font_height_table_entry(11));

    // The window: the default size, on a small screen no larger than the work area.
    ensure_work_area_measured();
    int w = default_form_width;
    int h = default_form_height;
    // Width and height are limited separately: a work area 700 high lowers a larger default height
    // to 700, while a width that already fits stays.
    if (small_screen) {
        w = std::min(w, work_width);
        h = std::min(h, work_height);
    }
    resize(w, h);

    // Fixed places of the start buttons and the conditions' controls.
    PanelFindContitions->setFixedHeight(199);
    Panel1->setFixedWidth(376);
    SB_Finf_by_TEXT->setGeometry(44, 79, 169, 33);
    SB_Finf_by_DATE->setGeometry(43, 30, 169, 33);
    SB_Finf_conditions->setGeometry(17, 139, 219, 33);
    for (QFrame *bar : {Panel8, PanelListOfResult, Panel14})
        bar->setFixedHeight(42);
    SB_DOP_set_date->setGeometry(15, 98, 182, 33);
    ChBox_DOP_set_time->setGeometry(427, 40, 249, 17);
    ChBox_DOP_week->setGeometry(730, 40, 145, 17);
    // The height leaves 25 pixels free under the list, the same margin open_conditions_page uses:
    // a panel 160 high gives a list of 71.
    ListBoxDOP_week->setGeometry(730, 64, 233, PanelSetDate->height() - 64 - 25);
    ChBox_DOP_DATE->setGeometry(16, 16, 300, 17);
    PanelSetTime->setGeometry(397, 62, 309, 60);
    ChBox_set_concret_date->setGeometry(15, 71, 165, 17);
    Edit_DOP_text->setGeometry(16, 64, 209, 34);
    ChBox_DOP_register->setGeometry(16, 120, 217, 17);
    RB_DOP_select_txt->setGeometry(504, 32, 153, 17);
    // The width fills the space up to 5 pixels before the next button, 504 - 336 - 5 = 163, so
    // RB_DOP_select_txt has to be placed first.
    RB_DOP_all->setGeometry(336, 28, RB_DOP_select_txt->x() - 336 - 5, 25);
    ChBox_DOP_TEXT->setGeometry(16, 16, 209, 17);
    const std::array<QCheckBox *, 5> areas{ChBox_DOP_name, ChBox_DOP_comment, ChBox_DOP_address, ChBox_DOP_fn,
                                           ChBox_DOP_date_name};
    // The area boxes form a column 24 pixels apart, with tops at 32, 56, 80, 104 and 128.
    for (size_t i = 0; i < areas.size(); ++i)
        areas[i]->setGeometry(662, 32 + 24 * int(i), 193, 17);
    ChBox_DOP_REF->setGeometry(16, 7, 280, 17);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The box covers 7 to 23,
    // so the button starts at 29, and the frame below ends up 65 high.
    SB_DOP_set_ref->setGeometry(15, ChBox_DOP_REF->geometry().bottom() + 1 + 5, 250, 33);
    Bevel34->setGeometry(6, 0, 272, SB_DOP_set_ref->geometry().bottom() + 1 + 3);
    Panel21->setFixedWidth(159);
    BevelOR->setGeometry(0, 0, 159, Panel21->height());
    RB_DOP_and->setGeometry(18, 41, 60, 25);
    RB_DOP_or->setGeometry(100, 45, 80, 17);

    // The count controls one under another beside the reference check box.
    ChBox_DOP_ref_number->setGeometry(640, ChBox_DOP_REF->y(), 193, 17);
    // 17 + 3 gives steps of 20, so the rows stand at 7, 27, 47 and 67. The edit, at 44, is set
    // beside the middle button.
    const int step = ChBox_DOP_ref_number->height() + 3;
    RB_DOP_concret->setGeometry(639, ChBox_DOP_ref_number->y() + step, 100, 17);
    RB_DOP_no_smaller->setGeometry(639, RB_DOP_concret->y() + step, 100, 17);
    RB_DOP_no_more->setGeometry(639, RB_DOP_no_smaller->y() + step, 100, 17);
    EditNumberRef->setGeometry(796, RB_DOP_no_smaller->y() - 3, 34, 34);

    // The result area; the conditions face is put away.
    show_conditions_page(0);
    // The window has its final width only after the resize above, so the panel widths are worked
    // out again.
    set_panel_widths();
    // At other screen densities the margin under the list is 11 instead of 25, which makes it 14
    // pixels taller.
    if (!is_96_dpi)
        ListBoxDOP_week->resize(ListBoxDOP_week->width(), PanelSetDate->height() - ListBoxDOP_week->y() - 11);
    // The result bars are divided up by their current widths, so this follows the panel widths;
    // they stay hidden afterwards.
    layout_result_area();
    PanelListOfResult->hide();
    PanelListResult->hide();
    keep_form_in_work_area(this, 2);
}

void TFormFind_3::layout_result_area()
{
    // The return buttons: two units, two units and one, with a bevel beside each.
    const int bevel = return_bevel_width;
    // Four bevels are taken off and the rest is split into five units. A panel 402 wide gives (402
    // - 32) / 5 = 74, so the buttons are 148, 148 and 74. Division drops the remainder, leaving up
    // to 4 pixels free at the right.
    const int unit = (Panel8->width() - 4 * bevel) / 5;
    int x = 0;
    const std::array<QToolButton *, 3> buttons{SB_Select, SB_SelectList, SB_Cancel};
    const std::array<int, 3> units{2, 2, 1};
    for (size_t i = 0; i < buttons.size(); ++i) {
        Bevel1[i]->setGeometry(x, bar_button_top, bevel, bar_button_height);
        x += bevel;
        buttons[i]->setGeometry(x, bar_button_top, units[i] * unit, bar_button_height);
        x += units[i] * unit;
    }
    // The fourth bevel closes the row after the last button; the loop sets only the one before
    // each button.
    Bevel1[3]->setGeometry(x, bar_button_top, bevel, bar_button_height);

    // The grade buttons after their heading: the combined one and a half times as wide as the
    // others, together half of the bar after the heading.
    Label4->adjustSize();
    Label4->move(0, (PanelListOfResult->height() - Label4->height()) / 2);
    // The heading was fitted to its text just before, so the buttons start 7 pixels after it
    // whatever the length of its wording.
    const int start = Label4->width() + 7;
    // The widths add up to 1.5 + 1 + 1 + 1 = 4.5 shares, so one share is two ninths of the space,
    // less 1 for the gap. With 900 pixels free, a single button gets 199 and the combined one 299.
    const int w = int(std::lround((PanelListOfResult->width() - start) * 2.0 / 9.0 - 1));
    int left = start;
    for (QToolButton *button : {SB_absolute_and_correct, SB_absolute, SB_correct, SB_about}) {
        const int button_width = button == SB_absolute_and_correct ? int(std::lround(1.5 * w)) : w;
        button->setGeometry(left, bar_button_top, button_width, bar_button_height);
        left += button_width + 1;
    }
}

void TFormFind_3::setup_steppers()
{
    const FIND_CONDITIONS &c = search.record;
    hour_from_steps.set_width(20);
    // The start hour ends at 23 and the end hour begins at 1, which leaves room for an interval of
    // at least one hour at both ends of the day.
    hour_from_steps.set_range(0, 23, c.hour_from);
    hour_to_steps.set_width(20);
    hour_to_steps.set_range(1, 24, c.hour_to);
    // The count's stepper stands at the right edge of its edit, one pixel above it and three
    // pixels taller.
    count_steps.layout(EditNumberRef->geometry().right() + 1, EditNumberRef->y() - 1, 20,
                       EditNumberRef->height() + 3);
    // The limit of 100 must match largest_reference_count in findwindowconditions.cpp. The lower
    // limit is a first value: step_reference_count raises it to 1 when the at least mode is
    // chosen.
    count_steps.set_range(0, 100, c.ref_count);
}
