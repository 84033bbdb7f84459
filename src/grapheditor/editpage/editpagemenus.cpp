/*
 * Builds the page's four popup menus once, from the constructor, and opens them near the cursor.
 * The rotate, edit and correction menus belong to tool buttons and lead to the edit functions,
 * mostly with a fixed angle, resolution, percentage or correction type; the view's context menu
 * mainly calls the same click functions as the buttons and copies their enabled state. Saving from
 * that menu first settles pending edits and then shows the page again.
 */
#include "grapheditor/editpage/editpage.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include <tuple>
#include <utility>

#include "grapheditor/autocorrection/correctiontypes.h"
#include "grapheditor/editing/effectdialog.h"
#include "grapheditor/pagestate/graphiceditorhost.h"
#include "grapheditor/pagestate/graphiceditorstate.h"
#include "imageviews/imageview.h"
#include "services/popupatcursor.h"
#include "texts/catalogue_texts.h"

namespace {

QAction *menu_item(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

// Captions are read here once; apply_texts() does not renew them, and just N19 gets a new one
// later, in SB_edit1Click().
void EditPage::build_edit_menus()
{
    PopupMenuRotate = new QMenu(this);
    PopupMenuRotate->setObjectName(QStringLiteral("PopupMenuRotate"));
    N901 = menu_item(PopupMenuRotate, "N901", t_povorot_90_grad_po_chastovoj_strelke);
    N902 = menu_item(PopupMenuRotate, "N902", t_povorot_90_grad_protiv_chastovoj_strelki);
    N1801 = menu_item(PopupMenuRotate, "N1801", t_perevernut_izobrazhenie);
    N14 = menu_item(PopupMenuRotate, "N14", t_povorot);
    // Angles count counter-clockwise, so the clockwise item passes -90.
    connect(N901, &QAction::triggered, this, [this] { rotate_picture(-90); });
    connect(N902, &QAction::triggered, this, [this] { rotate_picture(90); });
    connect(N1801, &QAction::triggered, this, [this] { rotate_picture(180); });
    // No fixed angle here: this item opens the effect dialog on its rotation pages, and the result
    // comes back as an EffectEdit, not a TurnEdit.
    connect(N14, &QAction::triggered, this, [this] { run_effect_dialog(effect_pages_rotation); });

    PopupMenuEdit = new QMenu(this);
    PopupMenuEdit->setObjectName(QStringLiteral("PopupMenuEdit"));
    N16 = menu_item(PopupMenuEdit, "N16", t_redaktirovat_izobrazhenie);
    N17 = menu_item(PopupMenuEdit, "N17", t_effekty);
    N19 = menu_item(PopupMenuEdit, "N19", t_kopirovat_v_bufer_obmena);
    DPI1 = PopupMenuEdit->addMenu(t_izmenit_razreshenie_dpi);
    DPI1->setObjectName(QStringLiteral("DPI1"));
    // The table points at the texts instead of copying them, and each number serves both as the
    // argument and in the object name: 300 gives DPI_300.
    const std::pair<const QString *, int> resolutions[] = {{&t_72_dpi, 72},   {&t_96_dpi, 96},   {&t_150_dpi, 150},
                                                          {&t_200_dpi, 200}, {&t_300_dpi, 300}, {&t_600_dpi, 600},
                                                          {&t_800_dpi, 800}, {&t_1200_dpi, 1200}};
    for (const auto &[caption, dpi] : resolutions) {
        QAction *action = DPI1->addAction(*caption);
        action->setObjectName(QStringLiteral("DPI_%1").arg(dpi));
        // The init capture copies the value: a structured binding cannot be captured by its bare
        // name before C++20, and a reference would not outlive the loop.
        connect(action, &QAction::triggered, this, [this, dpi = dpi] { change_resolution(dpi); });
    }
    N77 = PopupMenuEdit->addMenu(t_izmenit_razmer_izobrazheniya);
    N77->setObjectName(QStringLiteral("N77"));
    const std::pair<const QString *, int> sizes[] = {{&t_razmer_300, 300}, {&t_razmer_200, 200}, {&t_razmer_150, 150},
                                                     {&t_razmer_75, 75},   {&t_razmer_50, 50},   {&t_razmer_33, 33},
                                                     {&t_razmer_25, 25}};
    int line = 0;
    for (const auto &[caption, percent] : sizes) {
        QAction *action = N77->addAction(*caption);
        // The counter follows the table's order and starts at 1, so the names run from N_1_300 to
        // N_7_25; a new row in the middle renames those after it.
        action->setObjectName(QStringLiteral("N_%1_%2").arg(++line).arg(percent));
        connect(action, &QAction::triggered, this, [this, percent = percent] { change_size(percent); });
    }
    N76 = menu_item(PopupMenuEdit, "N76", t_svojstva_izobrazheniya);
    connect(N16, &QAction::triggered, this, [this] { run_effect_dialog(effect_pages_editing); });
    connect(N17, &QAction::triggered, this, [this] { run_effect_dialog(effect_pages_effects); });
    connect(N19, &QAction::triggered, this, [this] { copy_to_clipboard(); });
    connect(N76, &QAction::triggered, this, [this] { N76Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const QString contrast = t_izmenenie_kontrastnosti;
    // Captions are held by value here, since several are joined from pieces and have no lasting
    // string to point at.
    const std::tuple<const char *, QString, int> corrections[] = {
        {"N111", t_avtobalans_belogo, correction_auto_white},
        {"N211", t_avtobalans_belogo_gray_world, correction_gray_world},
        {"Gainoffset2", t_gain_offset_menyu, correction_gain_offset},
        {"N50", contrast + QStringLiteral(" [1]"), correction_contrast},
        {"N51", contrast + QStringLiteral(" [2]"), correction_contrast_2},
        {"N310", contrast + QStringLiteral(" [3]"), correction_contrast_3},
        {"N53", t_ekvalajzer, correction_equalizer},
        {"Wallis1", t_filtr_wallis, correction_wallis},
        {"N58", t_yarkost_nasyschennost, correction_brightness_saturation},
        {"N47", t_avtovyravnivanie, correction_auto_equalize},
        {"N212", t_avtovyravnivanie + QStringLiteral(" [2]"), correction_auto_sharp},
    };
    for (const auto &[name, caption, type] : corrections) {
        QAction *action = menu_item(PopupMenu1, name, caption);
        connect(action, &QAction::triggered, this, [this, type = type] { run_correction(type); });
    }

    PopupMenuEDIT_IEV_crop = new QMenu(this);
    PopupMenuEDIT_IEV_crop->setObjectName(QStringLiteral("PopupMenuEDIT_IEV_crop"));
    N37 = menu_item(PopupMenuEDIT_IEV_crop, "N37", t_primenit);
    N30 = menu_item(PopupMenuEDIT_IEV_crop, "N30", t_povernut_izobrazhenie);
    N31 = menu_item(PopupMenuEDIT_IEV_crop, "N31", t_avtoredaktirovanie_2);
    N32 = menu_item(PopupMenuEDIT_IEV_crop, "N32", t_redaktirovanie);
    N33 = menu_item(PopupMenuEDIT_IEV_crop, "N33", t_kopirovat_v_bufer_obmena);
    N35 = menu_item(PopupMenuEDIT_IEV_crop, "N35", t_zapisat_fajl);
    N39 = menu_item(PopupMenuEDIT_IEV_crop, "N39", t_otmena_vseh_preobrazovanij);
    connect(N37, &QAction::triggered, this, [this] { SB_ApplyClick(); });
    connect(N30, &QAction::triggered, this, [this] { SB_rotateClick(); });
    connect(N31, &QAction::triggered, this, [this] { SB_autoClick(); });
    connect(N32, &QAction::triggered, this, [this] { SB_edit1Click(); });
    // Copies, as its caption says (the rotation menu is N30's).
    connect(N33, &QAction::triggered, this, [this] { copy_to_clipboard(); });
    connect(N35, &QAction::triggered, this, [this] { N35Click(); });
    connect(N39, &QAction::triggered, this, [this] { SB_undoClick(); });
}

void EditPage::SB_rotateClick()
{
    popup_menu_near_cursor(PopupMenuRotate);
}

void EditPage::SB_edit1Click()
{
    leave_zoom_tool();
    // Set anew at each opening, because copy_to_clipboard() takes the selected area when there is
    // one and the whole picture otherwise.
    N19->setText(view.has_selection() ? t_kopirovat_vydelennuyu_oblast_v_bufer_obmena : t_kopirovat_v_bufer_obmena);
    popup_menu_near_cursor(PopupMenuEdit);
}

// Marking comes before the choice, so undo and apply may be pressed with nothing on the stack:
// undo then shows the stored picture again, and apply stores what the view holds.
void EditPage::SB_autoClick()
{
    leave_zoom_tool();
    // Undo and apply are offered at once, whatever is chosen.
    ge_mark_edited(true);
    popup_menu_near_cursor(PopupMenu1);
}

// Brings the lines up to date at each call; with pop_up false that is all it does.
void EditPage::show_view_menu(bool pop_up)
{
    N37->setEnabled(SB_Apply->isEnabled());
    N30->setEnabled(SB_rotate->isEnabled());
    N31->setEnabled(SB_auto->isEnabled());
    N32->setEnabled(SB_edit1->isEnabled());
    // Copying has no button of its own and follows the rotate button.
    N33->setEnabled(SB_rotate->isEnabled());
    N35->setEnabled(true);
    N39->setEnabled(SB_undo->isEnabled());
    if (pop_up)
        popup_menu_near_cursor(PopupMenuEDIT_IEV_crop);
}

void EditPage::N35Click()
{
    // The edits are settled as leaving the page settles them; the page then starts afresh on
    // the picture as written.
    const bool editing = state.current_page == ge_page_edit;
    if (editing)
        ge_leave_edit_page();
    // Runs after the settling, so that an apply has already put the edited picture into the
    // working set. The page test is taken once before it, so a page left here is also shown again.
    host.SB_SaveClick();
    // Showing the page selects the current item again, empties the stack and takes the item's
    // resolution as the new starting point.
    if (editing)
        ge_show_edit_page();
}
