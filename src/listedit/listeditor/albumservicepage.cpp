/*
 * Builds the album page of the list editor and shows the current archive's comment and list
 * statistics on it. fill_service_page reloads both, together with the captions, when the page is
 * shown. The memo displays the comment but is not where it is edited: typing in it or
 * double-clicking it opens the comment editor, whose confirmed result goes into the archive and is
 * then shown again. filling_comment ties these steps together by marking the times when a change
 * of the memo must not open the editor.
 */
#include "listedit/listeditor/albumservicepage.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

#include "archive/archivetest.h"
#include "listedit/listeditor/archivestatistics.h"
#include "listedit/listeditor/editorfonts.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/waitcursor.h"
#include "model/waitwindow.h"
#include "services/cp1251fields.h"
#include "services/namedwidgets.h"
#include "services/screenarea.h"
#include "shell/windows/connectwindows.h"
#include "texts/catalogue_texts.h"

namespace {

// The archive-test button fills its panel but for this margin.
constexpr int archive_test_margin = 11;
const QString album_page_label_indent = QStringLiteral("   ");

// The button belongs to its parent widget, which deletes it, so the pointers the page keeps need
// no clean-up.
QToolButton *album_page_button(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

ListEditorAlbumPage::ListEditorAlbumPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_list_of_service_functions"));
    auto *page = new QHBoxLayout(this);
    // The title and the comment on the left, the statistics in the middle, the check and the
    // font buttons on the right.
    auto *left = new QVBoxLayout;
    Label13 = make_label(this, QStringLiteral("Label13"));
    EditBaseName1 = new QLineEdit(this);
    EditBaseName1->setObjectName(QStringLiteral("EditBaseName1"));
    refuse_letters_outside_cp1251(EditBaseName1);
    Label11 = make_label(this, QStringLiteral("Label11"));
    MemoComment = new QPlainTextEdit(this);
    MemoComment->setObjectName(QStringLiteral("MemoComment"));
    left->addWidget(Label13);
    left->addWidget(EditBaseName1);
    left->addWidget(Label11);
    left->addWidget(MemoComment, 1);
    // The columns share the width 2 : 2 : 1. With 1000 pixels to give out, the comment and the
    // statistics get 400 each and the right column 200, as long as no minimum size stands in the
    // way.
    page->addLayout(left, 2);

    auto *middle = new QVBoxLayout;
    Label10 = make_label(this, QStringLiteral("Label10"));
    ListBoxStat = new QListWidget(this);
    ListBoxStat->setObjectName(QStringLiteral("ListBoxStat"));
    middle->addWidget(Label10);
    middle->addWidget(ListBoxStat, 1);
    page->addLayout(middle, 2);

    auto *right = new QVBoxLayout;
    PanelArchiveTest = make_panel(this, QStringLiteral("PanelArchiveTest"));
    auto *test_layout = new QVBoxLayout(PanelArchiveTest);
    test_layout->setContentsMargins(archive_test_margin, archive_test_margin, archive_test_margin,
                                    archive_test_margin);
    SB_archive_test = album_page_button(PanelArchiveTest, "SB_archive_test", QString());
    // A tool button has a fixed size policy by default; without this it would keep its own size
    // instead of filling the panel up to the margin.
    SB_archive_test->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    test_layout->addWidget(SB_archive_test);
    PanelFont = make_panel(this, QStringLiteral("PanelFont"));
    auto *font_layout = new QHBoxLayout(PanelFont);
    Label22 = make_label(PanelFont, QStringLiteral("Label22"));
    SB_up = album_page_button(PanelFont, "SB_up", QStringLiteral("+"));
    SB_down = album_page_button(PanelFont, "SB_down", QStringLiteral("-"));
    font_layout->addWidget(Label22, 1);
    font_layout->addWidget(SB_up);
    font_layout->addWidget(SB_down);
    right->addWidget(PanelArchiveTest, 1);
    right->addWidget(PanelFont);
    // This empty space has the same stretch as the test panel, so the two halve the height the
    // font panel leaves: of 440 spare pixels, about 220 go to each.
    right->addStretch(1);
    page->addLayout(right, 1);

    Label11->installEventFilter(this);
    // A text edit receives its mouse events on the viewport, so a filter on MemoComment itself
    // would miss the double-clicks.
    MemoComment->viewport()->installEventFilter(this);
    connect(MemoComment, &QPlainTextEdit::textChanged, this, [this] { MemoCommentChange(); });
    connect(SB_archive_test, &QToolButton::clicked, this, [this] { SB_archive_testClick(); });
    connect(SB_up, &QToolButton::clicked, this, [this] { SB_upClick(); });
    connect(SB_down, &QToolButton::clicked, this, [this] { SB_downClick(); });
    set_captions();
}

void ListEditorAlbumPage::set_captions()
{
    Label13->setText(t_nazvanie_alboma_2);
    Label11->setText(album_page_label_indent + t_kommentarij_k_albomu);
    Label10->setText(t_chislo_strok_v_spiskah);
    SB_archive_test->setText(t_proverka_alboma_poisk_ispravlenie_oshibok);
    Label22->setText(t_razmer_shrifta);
}

bool ListEditorAlbumPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == Label11 || watched == MemoComment->viewport())) {
        edit_archive_comment();
        // The event ends here, so the memo does not also select the word under the pointer.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ListEditorAlbumPage::fill_service_page()
{
    // The wait window is closed by hand at the end, so an early return added in between would have
    // to close it too. The cursor object lasts until the function returns.
    show_please_wait();
    const CursorWait cursor;
    set_captions();
    Label10->setVisible(!small_screen);
    show_archive_comment();
    // addItems appends, so without clearing, a second showing of the page would list the
    // statistics twice.
    ListBoxStat->clear();
    ListBoxStat->addItems(archive_statistics_lines());
    close_wait();
}

void ListEditorAlbumPage::show_archive_comment()
{
    // setPlainText emits textChanged before it returns, and without the flag this would open the
    // comment editor at each refresh. The flag is false on return whatever it was before, so call
    // this outside other stretches of code that hold it.
    filling_comment = true;
    MemoComment->setPlainText(current_archive().comments[0].lines.join(QLatin1Char('\n')));
    filling_comment = false;
}

// Reached by the first change the user makes. Typing one letter opens the editor on the archive's
// stored comment, without that letter, and the memo is reset when the editor closes.
void ListEditorAlbumPage::MemoCommentChange()
{
    if (filling_comment)
        return;
    edit_archive_comment();
}

void ListEditorAlbumPage::edit_archive_comment()
{
    // Tested here as well because a double-click arrives straight from eventFilter, not through
    // MemoCommentChange.
    if (filling_comment)
        return;
    // While the comment editor is open the memo is written by code only.
    filling_comment = true;
    // The editor works on a copy, so cancelling leaves the archive's comment as it was and the
    // archive is not marked as changed.
    VIC2_COMMENT lines = current_archive().comments[0];
    const bool confirmed = connect_windows().edit_text_lines(lines, t_kommentarij_k_albomu, 0);
    if (confirmed) {
        VIC2_BASE &archive = current_archive();
        archive.comments[0] = lines;
        archive.comments[0].line_count();
        mark_archive_changed();
    }
    filling_comment = false;
    // The memo shows the archive's comment again, with or without what was typed into it.
    show_archive_comment();
}

void ListEditorAlbumPage::SB_archive_testClick()
{
    test_current_archive();
}

void ListEditorAlbumPage::SB_upClick()
{
    // window() is the top-level window holding this page, so the step is applied from the whole
    // editor down and not just to this page.
    step_editor_fonts(window(), 1);
}

void ListEditorAlbumPage::SB_downClick()
{
    step_editor_fonts(window(), -1);
}
