#include <QtTest>

#include <QClipboard>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/program.h"
#include "connect/commenteditor/editcommentform.h"
#include "connect/connectmodule.h"
#include "fakeuserinterface.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/secretview.h"
#include "model/textlines.h"
#include "services/modaldriver.h"
#include "shell/windows/connectwindows.h"
#include "startfixture.h"
#include "storage/textfiles.h"
#include "texts/catalogue_texts.h"
#include "windowshots.h"

namespace {

VIC2_COMMENT comment_of(const QStringList &lines)
{
    VIC2_COMMENT comment;
    for (const QString &line : lines)
        comment.add_line(line);
    return comment;
}

// Types text into a widget as key presses carrying their letters (Cyrillic has no key codes).
void type_text(QWidget *widget, const QString &text)
{
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

bool menu_unfolded(const TFormEditComment *w)
{
    return w->PanelMenu->height() > 2 && w->Panel1->isHidden();
}

} // namespace

// The comment editor (window 6) as the program makes it over a copy of the sample Album: its
// reading and edit states, its modes, its view settings and its text files.
class TestCommentEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<SampleAlbumStart> start;
    std::unique_ptr<FakeUserInterface> screen;
    QTemporaryDir files;

    Program &program() const { return *start->program; }

    // Opens the editor through the opener on lines, runs act while it is shown, and gives what
    // the opener answered.
    bool edit(VIC2_COMMENT &lines, int mode, const std::function<void(TFormEditComment *)> &act,
              int permission = comment_view_unchanged, int layout = comment_view_unchanged)
    {
        ModalDriver<TFormEditComment> driver;
        driver.when_shown(act);
        const bool confirmed
            = connect_windows().edit_text_lines_ex(lines, QStringLiteral("Заметки"), mode, permission, layout);
        if (!driver.did_run())
            qWarning("the comment editor did not show");
        return confirmed;
    }

private slots:
    void init()
    {
        start = std::make_unique<SampleAlbumStart>();
        QVERIFY(start->started());
        screen = std::make_unique<FakeUserInterface>();
        editing_allowed = 1;
    }

    void cleanup()
    {
        screen.reset();
        start.reset();
        editing_allowed = 1;
    }

    // The window opens for reading with the lines in the memo; typing unfolds the menu bar, and
    // OK writes the memo back and counts one change.
    void typingSwitchesToEditState()
    {
        VIC2_COMMENT lines = comment_of({QStringLiteral("первая"), QStringLiteral("вторая")});
        const int changes = current_archive().change_count;
        const bool confirmed = edit(lines, comment_mode_edit, [](TFormEditComment *w) {
            QCOMPARE(w->LabelCaption->text(), QStringLiteral("  Заметки"));
            QCOMPARE(w->windowTitle(), t_redaktirovanie_teksta);
            QCOMPARE(w->Memo1->toPlainText(), QStringLiteral("первая\nвторая"));
            QVERIFY(!w->in_edit_state());
            QVERIFY(w->Panel1->isVisible());
            QCOMPARE(w->PanelMenu->height(), 2);
            save_shot(w, QStringLiteral("comment-editor-reading"));
            w->Memo1->moveCursor(QTextCursor::End);
            QTest::keyClick(w->Memo1, Qt::Key_Return);
            type_text(w->Memo1, QStringLiteral("третья"));
            QVERIFY(w->in_edit_state());
            QVERIFY(menu_unfolded(w));
            save_shot(w, QStringLiteral("comment-editor-editing"));
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QVERIFY(confirmed);
        QCOMPARE(lines.lines, (QStringList{QStringLiteral("первая"), QStringLiteral("вторая"),
                                           QStringLiteral("третья")}));
        QCOMPARE(lines.cached_count, 3);
        QCOMPARE(current_archive().change_count, changes + 1);
    }

    // OK without a change counts none but still hands the memo's lines back; a double click on
    // the menu bar is OK as well.
    void okWithoutChangesCountsNoChange_data()
    {
        QTest::addColumn<bool>("double_click");
        QTest::newRow("button") << false;
        QTest::newRow("double click on the menu bar") << true;
    }
    void okWithoutChangesCountsNoChange()
    {
        QFETCH(bool, double_click);
        VIC2_COMMENT lines = comment_of({QStringLiteral("строка")});
        lines.cached_count = 7; // a stale count, renewed by the write-back
        const int changes = current_archive().change_count;
        const bool confirmed = edit(lines, comment_mode_edit, [&](TFormEditComment *w) {
            QTest::mouseClick(w->SB_edit, Qt::LeftButton);
            if (double_click)
                QTest::mouseDClick(w->PanelMenu, Qt::LeftButton);
            else
                QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QVERIFY(confirmed);
        QCOMPARE(lines.lines, QStringList{QStringLiteral("строка")});
        QCOMPARE(lines.cached_count, 1);
        QCOMPARE(current_archive().change_count, changes);
    }

    // Closing by × or Escape after typing asks whether to apply the changes: yes keeps the typed
    // text as OK does, no drops it. A text that is as it was opened closes without a question.
    void closingAsksAboutChangedText_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("erased");
        QTest::addColumn<bool>("keep");
        QTest::newRow("× and keep") << false << QStringLiteral(" и ещё") << 0 << true;
        QTest::newRow("× and drop") << false << QStringLiteral(" и ещё") << 0 << false;
        QTest::newRow("Escape and keep") << true << QStringLiteral("!") << 0 << true;
        QTest::newRow("Escape and drop") << true << QStringLiteral("!") << 0 << false;
        QTest::newRow("× unchanged") << false << QString() << 0 << false;
        QTest::newRow("× typed and erased again") << false << QStringLiteral("ab") << 2 << false;
    }
    void closingAsksAboutChangedText()
    {
        QFETCH(bool, escape);
        QFETCH(QString, typed);
        QFETCH(int, erased);
        QFETCH(bool, keep);
        const bool changed = typed.size() != erased;
        screen->message_answers << keep;
        VIC2_COMMENT lines = comment_of({QStringLiteral("было")});
        const int changes = current_archive().change_count;
        bool closed = false;
        const bool confirmed = edit(lines, comment_mode_edit, [&](TFormEditComment *w) {
            w->Memo1->moveCursor(QTextCursor::End);
            type_text(w->Memo1, typed);
            for (int i = 0; i < erased; ++i)
                QTest::keyClick(w->Memo1, Qt::Key_Backspace);
            if (escape)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                QTest::mouseClick(w->SB_exit, Qt::LeftButton);
            closed = !w->isVisible();
            if (!closed)
                w->reject();
        });
        QVERIFY(closed);
        QCOMPARE(screen->message_texts(),
                 changed ? QStringList{t_dannye_byli_izmeneny_primenit_izmeneniya} : QStringList{});
        if (changed)
            QCOMPARE(std::pair(screen->messages[0].ok_code, screen->messages[0].cancel_code), std::pair(2, 2)); // Да, Нет
        const bool kept = changed && keep;
        QCOMPARE(confirmed, kept);
        QCOMPARE(lines.lines, QStringList{kept ? QStringLiteral("было") + typed : QStringLiteral("было")});
        QCOMPARE(current_archive().change_count, changes + (kept ? 1 : 0));
    }

    // A row's comment typed and closed by ×: the answer decides what the row keeps.
    void rowCommentClosedByCross_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("keep") << true;
        QTest::newRow("drop") << false;
    }
    void rowCommentClosedByCross()
    {
        QFETCH(bool, keep);
        archive_row(sample_person_list, 1)->comment = comment_of({QStringLiteral("был")});
        screen->message_answers << keep;
        ModalDriver<TFormEditComment> driver;
        driver.when_shown([](TFormEditComment *w) {
            w->Memo1->moveCursor(QTextCursor::End);
            type_text(w->Memo1, QStringLiteral(" и есть"));
            QTest::mouseClick(w->SB_exit, Qt::LeftButton);
        });
        QCOMPARE(connect_windows().edit_row_comment(sample_person_list, 1, QString()), keep);
        QCOMPARE(archive_row(sample_person_list, 1)->comment.lines,
                 QStringList{keep ? QStringLiteral("был и есть") : QStringLiteral("был")});
    }

    // Modes 1 and 2 empty the lines at once: cancelled, they stay empty. Mode 2 offers the
    // clipboard; mode 20 opens in edit state.
    void emptyingModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<bool>("edit_state");
        QTest::newRow("from a file, none chosen") << comment_mode_from_file << false << QString() << false;
        QTest::newRow("clipboard refused") << comment_mode_from_clipboard << false << QString() << false;
        QTest::newRow("clipboard taken") << comment_mode_from_clipboard << true << QStringLiteral("из буфера")
                                         << false;
        QTest::newRow("clipboard in edit state") << comment_mode_clipboard_in_edit << true
                                                 << QStringLiteral("из буфера") << true;
    }
    void emptyingModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, paste);
        QFETCH(QString, memo);
        QFETCH(bool, edit_state);
        QGuiApplication::clipboard()->setText(QStringLiteral("из буфера"));
        screen->message_answers << paste;
        VIC2_COMMENT lines = comment_of({QStringLiteral("старое")});
        const bool confirmed = edit(lines, mode, [&](TFormEditComment *w) {
            QCOMPARE(w->Memo1->toPlainText(), memo);
            QCOMPARE(w->in_edit_state(), edit_state);
            QCOMPARE(menu_unfolded(w), edit_state);
            QTest::keyClick(w, Qt::Key_Escape);
        });
        QVERIFY(!confirmed);
        QVERIFY(lines.lines.isEmpty());
        const bool asked = mode != comment_mode_from_file;
        QCOMPARE(screen->message_texts(),
                 asked ? QStringList{t_dobavit_stroki_iz_bufera_obmena_vopros} : QStringList{});
        QCOMPARE(screen->open_dialogs.size(), asked ? 0 : 1);
    }

    // Read-only with the menu bar shown (EXIF information): only Copy, and Save while editing is
    // allowed; the next ordinary opening has every command again.
    void readOnlySettings_data()
    {
        QTest::addColumn<int>("allowed");
        QTest::newRow("code entered") << 1;
        QTest::newRow("code not entered") << 0;
    }
    void readOnlySettings()
    {
        QFETCH(int, allowed);
        editing_allowed = allowed;
        VIC2_COMMENT lines = comment_of({QStringLiteral("Камера: X")});
        edit(
            lines, comment_mode_edit,
            [&](TFormEditComment *w) {
                QVERIFY(menu_unfolded(w));
                QVERIFY(w->SB_Copy->isEnabled());
                QCOMPARE(w->SB_Save_TXT->isEnabled(), allowed != 0);
                for (QToolButton *b : {w->SB_Open_TXT, w->SB_Paste, w->SB_Cut, w->SB_Ok, w->SB_Clear})
                    QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
                w->reject();
            },
            1, 1);
        editing_allowed = 1;
        edit(lines, comment_mode_edit, [](TFormEditComment *w) {
            QVERIFY(w->SB_Ok->isEnabled());
            QVERIFY(w->SB_Open_TXT->isEnabled());
            QVERIFY(!w->in_edit_state());
            w->reject();
        });
    }

    // Saved text files: the name upper-cased in the chosen folder with ".TXT"; a name with a
    // one-letter extension keeps it before ".TXT". Their lines are single-byte, one a line.
    void savesTextFiles_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain name") << QStringLiteral("Sub/notes") << QStringLiteral("Sub/NOTES.TXT");
        QTest::newRow("own extension") << QStringLiteral("Sub/notes.txt") << QStringLiteral("Sub/NOTES.TXT");
        QTest::newRow("one-letter extension") << QStringLiteral("Sub/notes.a") << QStringLiteral("Sub/NOTES.A.TXT");
    }
    void savesTextFiles()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QVERIFY(QDir(files.path()).mkpath(QStringLiteral("Sub")));
        screen->save_answers << files.filePath(chosen);
        VIC2_COMMENT lines = comment_of({QStringLiteral("Привет"), QStringLiteral("мир")});
        edit(lines, comment_mode_edit, [](TFormEditComment *w) {
            QTest::mouseClick(w->SB_edit, Qt::LeftButton);
            QTest::mouseClick(w->SB_Save_TXT, Qt::LeftButton);
            w->reject();
        });
        QFile file(files.filePath(written));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QCOMPARE(file.readAll(), QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2\n\xec\xe8\xf0\n"));
        QCOMPARE(screen->save_dialogs.size(), 1);
        QVERIFY(screen->message_texts().isEmpty());
    }

    // A file that cannot be written is named in a message and the old one stays; a line the
    // text files cannot hold is refused at OK, and the window stays open.
    void refusals()
    {
        const QString blocked = files.filePath(QStringLiteral("OLD.TXT"));
        {
            QFile old(blocked);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old\n");
        }
        // A folder of that name in the way: the file cannot be renamed into place.
        QVERIFY(QDir(files.path()).mkpath(QStringLiteral("NEW.TXT")));
        screen->save_answers << files.filePath(QStringLiteral("new"));
        VIC2_COMMENT lines = comment_of({QStringLiteral("строка")});
        bool stayed_open = false;
        const bool confirmed = edit(lines, comment_mode_edit, [&](TFormEditComment *w) {
            QTest::mouseClick(w->SB_edit, Qt::LeftButton);
            QTest::mouseClick(w->SB_Save_TXT, Qt::LeftButton);
            w->Memo1->setPlainText(QStringLiteral("ok\nsmile \U0001F600"));
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
            stayed_open = w->isVisible();
            w->reject();
        });
        QVERIFY(!confirmed);
        QVERIFY(stayed_open);
        QCOMPARE(lines.lines, QStringList{QStringLiteral("строка")});
        const QStringList texts = screen->message_texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY(texts[0].startsWith(t_ne_udaetsya_zapisat_fajl));
        QVERIFY(texts[0].contains(QStringLiteral("NEW.TXT")));
        QVERIFY(texts[1].startsWith(t_v_tekste_est_bukvy_vne_cp1251 + QStringLiteral("2")));
        QFile old(blocked);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old\n"));
    }

    // Mode 1 reads the chosen file at opening, in edit state; its folder is remembered.
    void readsATextFileAtOpening()
    {
        const QString path = files.filePath(QStringLiteral("LINES.TXT"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\xd0\xe0\xe7\r\n\xc4\xe2\xe0\n");
        }
        screen->open_answers << path;
        VIC2_COMMENT lines = comment_of({QStringLiteral("старое")});
        const bool confirmed = edit(lines, comment_mode_from_file, [](TFormEditComment *w) {
            QCOMPARE(w->Memo1->toPlainText(), QStringLiteral("Раз\nДва"));
            QTest::mouseClick(w->SB_edit, Qt::LeftButton);
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QVERIFY(confirmed);
        QCOMPARE(lines.lines, (QStringList{QStringLiteral("Раз"), QStringLiteral("Два")}));
        QCOMPARE(screen->open_dialogs.size(), 1);
        QVERIFY(screen->open_dialogs[0].filter.startsWith(t_tekstovyj_fajl + QStringLiteral("|")));
        QCOMPARE(program().connect_part->comment_editor.form()->text_file_folder, files.path() + QLatin1Char('/'));
    }

    // A row's comment through the opener: captioned with the row's title, written back on OK; a
    // row outside its list opens nothing.
    void rowComment()
    {
        VIC2_ELEMENT *row = archive_row(sample_person_list, 1);
        row->comment = comment_of({QStringLiteral("был")});
        ModalDriver<TFormEditComment> driver;
        driver.when_shown([](TFormEditComment *w) {
            w->Memo1->setPlainText(QStringLiteral("стал"));
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QVERIFY(connect_windows().edit_row_comment(sample_person_list, 1, QString()));
        QCOMPARE(archive_row(sample_person_list, 1)->comment.lines, QStringList{QStringLiteral("стал")});
        ModalDriver<TFormEditComment> never;
        never.when_shown([](TFormEditComment *w) { w->reject(); });
        QVERIFY(!connect_windows().edit_row_comment(sample_person_list, 100000, QString()));
        QVERIFY(!never.did_run());
    }

    // A copy is edited, the caller's lines untouched; the edited lines come back apart.
    void editsACopy()
    {
        const VIC2_COMMENT lines = comment_of({QStringLiteral("текст блока")});
        VIC2_COMMENT edited;
        ModalDriver<TFormEditComment> driver;
        driver.when_shown([](TFormEditComment *w) {
            w->Memo1->setPlainText(QStringLiteral("новый текст"));
            QTest::mouseClick(w->SB_Ok, Qt::LeftButton);
        });
        QVERIFY(connect_windows().edit_text_lines_copy(lines, QStringLiteral("Текст"), edited));
        QCOMPARE(lines.lines, QStringList{QStringLiteral("текст блока")});
        QCOMPARE(edited.lines, QStringList{QStringLiteral("новый текст")});
    }
};

int main(int argc, char *argv[])
{
    TestCommentEditor test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_commenteditor.moc"
