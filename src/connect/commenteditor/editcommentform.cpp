/*
 * Shows a block of comment lines in a frameless modal window and writes them back only when the
 * user applies them. edit_text_lines_ex stores the mode, the permission and the target, then exec
 * blocks while showEvent finishes the setup from those members, so they must be set before it.
 * Loading stays on until the first text is in place, which keeps the program's own changes from
 * counting as typing. SB_OkClick copies the memo to the target, close_asking guards the way out
 * without applying, and both end in done, which undoes what the show began.
 */
#include "connect/commenteditor/editcommentform.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "connect/commenteditor/memolines.h"
#include "connect/commenteditor/textfiledialogs.h"
#include "model/accessors.h"
#include "model/archivefolders.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "model/secretview.h"
#include "services/fonts.h"
#include "services/formscaling.h"
#include "services/globalkeys.h"
#include "services/heartbeatstate.h"
#include "services/namedwidgets.h"
#include "services/programstyle.h"
#include "services/toolbuttons.h"
#include "texts/catalogue_texts.h"

namespace {

constexpr int window_width = 690;
constexpr int window_height = 504;
constexpr int folded_menu_height = 2;
constexpr int comment_editor_timer_slot = 43;

// Buttons without focus leave the keyboard in Memo1 when they are clicked, so typing can go on at
// once.
const ToolButtonLook menu_look{.focus = Qt::NoFocus};
const ToolButtonLook command_look{.text_only = true, .focus = Qt::NoFocus};

} // namespace

TFormEditComment::TFormEditComment(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TFormEditComment"));
    setModal(true);
    // Closing this window must not count as closing the program's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setSizeGripEnabled(true);
    fill_background(this, common_background_color);
    make_controls();
    resize(window_width, window_height);
}

void TFormEditComment::make_controls()
{
    auto *caption_bar = make_panel(this, QStringLiteral("PanelCaption"));
    LabelCaption = new QLabel(caption_bar);
    LabelCaption->setObjectName(QStringLiteral("LabelCaption"));
    Panel1 = make_panel(caption_bar, QStringLiteral("Panel1"));
    SB_edit = make_tool_button(Panel1, QStringLiteral("SB_edit"), QString(), command_look);
    SB_exit = make_tool_button(caption_bar, QStringLiteral("SB_exit"), QString(), menu_look);
    SB_exit->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    SB_exit->setAutoRaise(true);
    auto *panel_row = new QHBoxLayout(Panel1);
    panel_row->setContentsMargins(0, 0, 0, 0);
    panel_row->addWidget(SB_edit);
    auto *caption_row = new QHBoxLayout(caption_bar);
    caption_row->setContentsMargins(4, 2, 2, 2);
    caption_row->addWidget(LabelCaption, 1);
    caption_row->addWidget(Panel1);
    caption_row->addWidget(SB_exit);

    PanelMenu = make_panel(this, QStringLiteral("PanelMenu"));
    // Each row ties a button member to its object name and icon, and the loop below creates the
    // buttons from left to right in this order. A new menu button also needs its connection, its
    // hint, its size in first_show and its place in set_comment_editor_mode.
    const struct
    {
        QToolButton *TFormEditComment::*button;
        const char *name;
        QStyle::StandardPixmap icon;
    } menu[] = {
        {&TFormEditComment::SB_Open_TXT, "SB_Open_TXT", QStyle::SP_DialogOpenButton},
        {&TFormEditComment::SB_Save_TXT, "SB_Save_TXT", QStyle::SP_DialogSaveButton},
        {&TFormEditComment::SB_Clear, "SB_Clear", QStyle::SP_DialogResetButton},
        {&TFormEditComment::SB_Cut, "SB_Cut", QStyle::SP_DialogDiscardButton},
        {&TFormEditComment::SB_Copy, "SB_Copy", QStyle::SP_FileDialogDetailedView},
        {&TFormEditComment::SB_Paste, "SB_Paste", QStyle::SP_FileDialogNewFolder},
        {&TFormEditComment::SB_undo, "SB_undo", QStyle::SP_ArrowBack},
    };
    auto *menu_row = new QHBoxLayout(PanelMenu);
    menu_row->setContentsMargins(2, 1, 2, 1);
    for (const auto &item : menu) {
        QToolButton *button = make_tool_button(PanelMenu, QString::fromLatin1(item.name), QString(), menu_look);
        button->setIcon(style()->standardIcon(item.icon));
        this->*item.button = button;
        menu_row->addWidget(button);
    }
    // The button stays out of sight but exists, because the hints, the sizes and the permissions
    // below still address it.
    SB_undo->hide();
    menu_row->addStretch(1);
    SB_Ok = make_tool_button(PanelMenu, QStringLiteral("SB_Ok"), QString(), command_look);
    menu_row->addWidget(SB_Ok);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memo_font(program_narrow_font_family);
    memo_font.setBold(true);
    Memo1->setFont(memo_font);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    column->addWidget(caption_bar);
    column->addWidget(PanelMenu);
    column->addWidget(Memo1, 1);

    // These backgrounds replace the missing title bar: eventFilter turns a drag on them into
    // moving the window and a double click into applying the text. The viewport of the memo is
    // watched too, but only for the first mouse move.
    for (QWidget *background : {static_cast<QWidget *>(caption_bar), static_cast<QWidget *>(LabelCaption),
                                static_cast<QWidget *>(Panel1), static_cast<QWidget *>(PanelMenu)})
        background->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);
    installEventFilter(this);
    // A text shown for saving asks for its file at the first move of the mouse over the window.
    for (QWidget *watched : {static_cast<QWidget *>(this), static_cast<QWidget *>(caption_bar), static_cast<QWidget *>(LabelCaption),
                             static_cast<QWidget *>(Panel1), static_cast<QWidget *>(PanelMenu), Memo1->viewport()})
        watched->setMouseTracking(true);

    connect(SB_edit, &QToolButton::clicked, this, [this] { SB_editClick(); });
    connect(SB_exit, &QToolButton::clicked, this, [this] { close_asking(); });
    connect(SB_Ok, &QToolButton::clicked, this, [this] { SB_OkClick(); });
    connect(SB_Open_TXT, &QToolButton::clicked, this, [this] { SB_Open_TXTClick(); });
    connect(SB_Save_TXT, &QToolButton::clicked, this, [this] { SB_Save_TXTClick(); });
    connect(SB_Clear, &QToolButton::clicked, Memo1, &QPlainTextEdit::clear);
    connect(SB_Cut, &QToolButton::clicked, Memo1, &QPlainTextEdit::cut);
    connect(SB_Copy, &QToolButton::clicked, Memo1, &QPlainTextEdit::copy);
    connect(SB_Paste, &QToolButton::clicked, Memo1, &QPlainTextEdit::paste);
    connect(SB_undo, &QToolButton::clicked, Memo1, &QPlainTextEdit::undo);
    // The signal also comes when the program fills the memo, so Memo1Change has to tell the two
    // apart.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { Memo1Change(); });
}

void TFormEditComment::set_captions()
{
    setWindowTitle(t_redaktirovanie_teksta);
    SB_edit->setText(t_redaktirovat);
    SB_Ok->setText(t_primenit);
    const bool hints = program_settings().show_hints != 0;
    // The texts are held by pointer, and showEvent runs this method, so the hints follow the
    // current texts and the show_hints setting at each opening.
    const std::pair<QToolButton *, const QString *> hinted[] = {
        {SB_Open_TXT, &t_prochitat_tekstovyj_fajl},   {SB_Save_TXT, &t_zapisat_tekstovyj_fajl},
        {SB_Clear, &t_steret_ves_tekst},              {SB_Cut, &t_vyrezat},
        {SB_Copy, &t_kopirovat_v_bufer_obmena},       {SB_Paste, &t_vstavit_iz_bufera_obmena},
        {SB_undo, &t_otmena_vseh_preobrazovanij},     {SB_exit, &t_otmena},
        {SB_edit, &t_redaktirovat},
    };
    for (const auto &[button, hint] : hinted)
        button->setToolTip(hints ? *hint : QString());
}

// Runs the whole edit and returns true only when the text was applied. The lines must outlive the
// call, since the window keeps a pointer to them while exec runs.
bool TFormEditComment::edit_text_lines_ex(VIC2_COMMENT &lines, const QString &caption, int mode_given,
                                          int edit_permission_given, int layout_given)
{
    if (isVisible())
        return false; // one text at a time
    // Set before the memo is filled, so that the text changes made here do not switch the window
    // to its edit state. showEvent clears it.
    loading = true;
    open_in_edit = mode_given == comment_mode_clipboard_in_edit;
    // The mode that opens in edit is the clipboard mode plus a flag: the switch below sees only
    // the clipboard mode, and showEvent uses the flag to unfold the menu.
    mode = open_in_edit ? comment_mode_from_clipboard : mode_given;
    LabelCaption->setText(QStringLiteral("  ") + caption);
    target = &lines;
    switch (mode) {
    case comment_mode_edit:
    case comment_mode_for_saving:
        lines_to_memo(lines, Memo1);
        break;
    case comment_mode_from_file:
    case comment_mode_from_clipboard:
        Memo1->clear();
        // The given lines are emptied at once, before the window is shown, so a cancelled opening
        // in these two modes leaves them empty.
        lines.clear();
        if (mode == comment_mode_from_clipboard && ask_yes_no(t_dobavit_stroki_iz_bufera_obmena_vopros))
            Memo1->paste();
        break;
    default:
        break;
    }
    save_on_first_move = mode == comment_mode_for_saving;
    edit_permission = edit_permission_given;
    layout_setting = layout_given;
    const bool confirmed = exec() == QDialog::Accepted;
    // Outside exec there is no target, and SB_OkClick does nothing without one.
    target = nullptr;
    return confirmed;
}

bool TFormEditComment::edit_row_comment(int list, int row, int mode_given)
{
    VIC2_ELEMENT *element = row_exists(list, row) ? archive_row(list, row) : nullptr;
    if (!element)
        return false;
    // The row is edited through a copy: the lists may not move under an open window, but a
    // cancelled opening of mode 1 or 2 must empty only what the window was given.
    VIC2_COMMENT comment = element->comment;
    const bool confirmed = edit_text_lines(comment, row_title(list, row), mode_given);
    // The row is looked up again because the pointer from before may be stale after the window was
    // open. The copy goes back on cancel too: it is unchanged when the opening kept the lines, and
    // empty when the mode cleared them.
    if (VIC2_ELEMENT *again = archive_row(list, row))
        again->comment = comment;
    return confirmed;
}

bool TFormEditComment::edit_lines_copy_core(const VIC2_COMMENT &lines, const QString &caption,
                                            int edit_permission_given, int layout_given)
{
    // The edited text stays in edited_copy for the caller to fetch; the lines passed in are not
    // altered, even when the user applies.
    edited_copy.clear();
    edited_copy = lines;
    return edit_text_lines_ex(edited_copy, caption, comment_mode_edit, edit_permission_given, layout_given);
}

// Permission 0 allows writing and 1 only reading; layout 0 shows the edit button over a folded
// menu and 1 hides that button and unfolds the menu. Any other value leaves that half as it is, so
// each can be set alone.
void TFormEditComment::set_comment_editor_mode(int permission, int layout)
{
    if (permission == 0 || permission == 1) {
        // An Album opened without its access code is only read: every text shows read-only.
        const bool writable = permission == 0 && editing_allowed != 0;
        for (QToolButton *button : {SB_Open_TXT, SB_Paste, SB_Cut, SB_Ok, SB_Clear, SB_undo})
            button->setEnabled(writable);
        SB_Copy->setEnabled(true);
        // Saving to a file depends on editing_allowed alone, so a text shown with permission 1 can
        // still be saved. Copying is open in both cases.
        SB_Save_TXT->setEnabled(editing_allowed != 0);
        Memo1->setReadOnly(!writable);
    }
    if (layout == 0) {
        Panel1->setVisible(true);
        fold_menu(true);
    } else if (layout == 1) {
        Panel1->setVisible(false);
        fold_menu(false);
    }
}

void TFormEditComment::fold_menu(bool folded)
{
    // Folding changes the height and not the visibility: a strip of 2 pixels stays and the buttons
    // in it keep their enabled state.
    PanelMenu->setFixedHeight(folded ? folded_menu_height : menu_height);
}

// Runs once, at the first show, when the Album's folder is taken as the starting place for the
// file dialogs. Values that are already set are kept.
void TFormEditComment::first_show()
{
    scale_form(this, 0, 0, true);
    const QString album = archive_folders().album_folder;
    if (last_text_file_name.isEmpty())
        last_text_file_name = album;
    if (text_file_folder.isEmpty())
        text_file_folder = album;
    // The size is set again because the form was scaled just above.
    resize(window_width, window_height);
    for (QToolButton *button : {SB_Open_TXT, SB_Save_TXT, SB_Clear, SB_Cut, SB_Copy, SB_Paste, SB_undo})
        button->setFixedSize(menu_height - 4, menu_height - 4);
}

void TFormEditComment::showEvent(QShowEvent *event)
{
    // Paired with the pop in done; one without the other would leave the timer state unbalanced.
    push_timer_state(comment_editor_timer_slot);
    fold_menu(true);
    edit_state = false;
    Memo1->setFocus();
    set_captions();
    Memo1->document()->setModified(false);
    if (!shown_before) {
        shown_before = true;
        first_show();
        fold_menu(true);
    }
    Panel1->setVisible(true);
    // A window shown read-only last time is writable again unless this opening says otherwise.
    set_comment_editor_mode(0, comment_view_unchanged);
    QDialog::showEvent(event);
    // The file is chosen while loading is still on, so reading it does not unfold the menu. The
    // requested permission and layout are applied only afterwards, over the writable state set
    // above.
    if (mode == comment_mode_from_file)
        SB_Open_TXTClick();
    loading = false;
    set_comment_editor_mode(edit_permission, layout_setting);
    if (open_in_edit)
        switch_to_edit_state();
    // Taken last, so text from a file or the clipboard belongs to the opening state, and closing
    // without further typing raises no question.
    text_at_opening = Memo1->toPlainText();
}

void TFormEditComment::switch_to_edit_state()
{
    edit_state = true;
    Panel1->setVisible(false);
    fold_menu(false);
}

void TFormEditComment::SB_editClick()
{
    if (block_edit_without_access_code())
        return;
    switch_to_edit_state();
}

void TFormEditComment::Memo1Change()
{
    // A visible Panel1 means the edit state has not begun. The switch hides it, so only the first
    // typed change gets through here.
    if (!loading && Panel1->isVisible() && !Memo1->isReadOnly())
        switch_to_edit_state();
}

void TFormEditComment::SB_OkClick()
{
    // Double clicks on the background also arrive here, so the state of the button is tested as
    // well: a read-only text cannot be applied that way.
    if (!target || !SB_Ok->isEnabled())
        return;
    // The archive and its text files hold single-byte letters only: a line that cannot be kept
    // is refused here, where the user can still change it.
    if (!lines_fit_text_files(Memo1->toPlainText().split(QLatin1Char('\n'))))
        return;
    // Asked before the memo is emptied, because clearing a document also resets its modified flag.
    if (Memo1->document()->isModified())
        mark_archive_changed();
    memo_to_lines(*target, Memo1);
    {
        // Clearing would report a text change, and Memo1Change could unfold the menu of a window
        // that is about to close.
        const QSignalBlocker quiet(Memo1);
        Memo1->clear();
    }
    accept();
}

bool TFormEditComment::text_changed() const
{
    // The texts are compared instead of the modified flag, so a letter typed and deleted again
    // counts as no change.
    return !Memo1->isReadOnly() && Memo1->toPlainText() != text_at_opening;
}

void TFormEditComment::close_asking()
{
    if (text_changed() && ask_yes_no(t_dannye_byli_izmeneny_primenit_izmeneniya)) {
        SB_OkClick(); // a line the text files cannot hold keeps the window open
        return;
    }
    reject();
}

void TFormEditComment::SB_Open_TXTClick()
{
    read_text_file_into_memo(text_file_folder, last_text_file_name);
}

void TFormEditComment::SB_Save_TXTClick()
{
    if (SB_Save_TXT->isEnabled())
        write_memo_to_text_file(text_file_folder, last_text_file_name);
}

// Replaces the memo's text with the chosen file and returns the number of lines read. A cancelled
// choice or a failed read gives 0 and leaves the memo alone; an empty file gives 0 too, but
// empties it.
int TFormEditComment::read_text_file_into_memo(QString &folder, const QString &file_name)
{
    QString chosen;
    if (!choose_text_file_to_read(folder, file_name, &chosen))
        return 0;
    VIC2_COMMENT lines;
    const int count = read_text_file_as_lines(chosen, lines);
    if (count < 0)
        return 0;
    lines_to_memo(lines, Memo1);
    if (!loading)
        switch_to_edit_state();
    // Set by hand so that SB_OkClick marks the archive as changed for text that came from a file
    // without any typing.
    Memo1->document()->setModified(true);
    // The folder is the caller's variable, so the next dialog starts there: choosing
    // /a/b/notes.txt leaves /a/b/.
    folder = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
    return count;
}

int TFormEditComment::write_memo_to_text_file(QString &folder, const QString &file_name)
{
    QString path = file_name;
    if (!choose_save_file(folder, t_tekstovyj_fajl, QStringLiteral("*.txt"), path))
        return 0;
    path = text_file_path_for(path);
    VIC2_COMMENT lines;
    memo_to_lines(lines, Memo1);
    const int written = write_text_file_lines(path, lines);
    // With an empty memo there are no lines to count, so 0 is not taken for a failure and the
    // folder is still remembered.
    if (written > 0 || lines.lines.isEmpty())
        folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    return written;
}

bool TFormEditComment::choose_save_file(const QString &folder, const QString &filter_name,
                                        const QString &filter_mask, QString &path)
{
    return choose_file_to_save(folder, filter_name, filter_mask, path);
}

void TFormEditComment::keyPressEvent(QKeyEvent *event)
{
    // Escape is caught here because QDialog would reject at once, without asking about changed
    // text. Other keys go to the program's global handler and not to QDialog.
    if (event->key() == Qt::Key_Escape) {
        close_asking();
        return;
    }
    handle_global_key(event->key());
}

bool TFormEditComment::eventFilter(QObject *watched, QEvent *event)
{
    if (save_on_first_move && event->type() == QEvent::MouseMove) {
        // Cleared before the dialog opens: mouse moves that arrive while it is up would otherwise
        // ask for the file again.
        save_on_first_move = false;
        SB_Save_TXTClick();
    }
    // The memo keeps its own mouse handling, where a double click selects a word and a drag
    // selects text.
    if (watched != Memo1->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            SB_OkClick();
            return true;
        }
        if (drag.handle_mouse(this, event))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormEditComment::closeEvent(QCloseEvent *event)
{
    // The desktop's close asks as × does; the program's own closing of the window does not.
    if (event->spontaneous() && isVisible()) {
        event->ignore();
        close_asking();
        return;
    }
    QDialog::closeEvent(event);
}

void TFormEditComment::done(int result)
{
    drag.stop();
    // Visibility is tested before QDialog::done hides the window, so the timer state is popped
    // only for a window that was really shown. Accepting and rejecting both pass through here.
    if (isVisible())
        pop_timer_state(comment_editor_timer_slot);
    QDialog::done(result);
}
