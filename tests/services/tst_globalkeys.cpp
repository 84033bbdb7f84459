/*
 * Presses the program-wide keys F1, F5 and F11 through handle_global_key and checks the two
 * functions that turn a key into a view command number. A recording opener and a fake user
 * interface take the place of the desktop, and the F5 and F11 callees write to a log, so a test
 * presses a key and then compares settings, help paths, opened files, messages and log. The opener
 * and the fake interface are installed once, while init provides a fresh album folder and empties
 * the records. The GlobalKeys object is shared between tests, so whoever connects to it must
 * disconnect again.
 */
#include <QtTest>

#include "fixturealbum.h"
#include <optional>

#include "fakeuserinterface.h"
#include "model/messagebox.h"
#include "model/programconstants.h"
#include "model/programsettings.h"
#include "services/globalkeys.h"
#include "services/helpfile.h"
#include "services/shellopen.h"
#include "services/viewkeys.h"
#include "storage/albumfolders.h"

namespace {

// Local paths handed to the opener, in call order. An attempt is recorded even when opener_answer
// makes it fail.
QStringList opened;
// What record_open reports back; a test sets it to false to play a failed opening, and init
// restores it.
bool opener_answer = true;
bool record_open(const QUrl &url)
{
    opened.append(url.toLocalFile());
    return opener_answer;
}

// Empty until initTestCase fills it, so the fake is not built during static initialisation, before
// main has run. Tests dereference it without a check and rely on that order.
std::optional<FakeUserInterface> ui; // the message window, for the whole run

// Log of the F5 and F11 callees. Its order is part of what the F11 test compares.
QStringList calls;
void stop_media()
{
    calls.append(QStringLiteral("stop_media"));
}

// Each F11 callee notes its name and the guard it saw.
#define F11_CALLEE(name)                                                                                     \
    void name()                                                                                              \
    {                                                                                                        \
        calls.append(QStringLiteral(#name) + QLatin1Char(':') + QString::number(hint_toggle_guard)           \
                     + QLatin1Char(':') + QString::number(program_settings().show_hints));                   \
    }
// The name given here becomes the first part of the log entry, so it must match the strings in
// f11SwitchesHintsInEveryWindow. With the guard at 0 and hints off, this one logs "lbiemv:0:0".
F11_CALLEE(lbiemv)
F11_CALLEE(display_mode)
F11_CALLEE(viewer)
F11_CALLEE(connection_editor)
F11_CALLEE(album_editor)
F11_CALLEE(ge_layout)
F11_CALLEE(album_viewer)
F11_CALLEE(ge_texts)
F11_CALLEE(main_texts)
#undef F11_CALLEE

void make_file(const QString &path)
{
    // QFile does not create missing folders, so the path has to exist before the file is opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed QVERIFY returns from this helper alone; the calling test is marked as failed but
    // runs on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("help");
}

} // namespace

// Holds the album folder that the help tests fill with files. Slots ending in _data supply the
// rows for the slot of the same name, and init runs again before a row is tested.
class TestGlobalKeys : public QObject
{
    Q_OBJECT
    std::unique_ptr<fixture::FixtureAlbum> album;
    // Folder of the current fixture album. Tests append names such as HELP/... to it by plain
    // concatenation.
    QString library;

private slots:
    void initTestCase()
    {
        // Has to be in place before the first F1 press, or the key would go to whatever opener was
        // installed before.
        install_url_opener(record_open);
        ui.emplace();
    }
    void init()
    {
        album.reset(); // gives back the folders before the next Album takes them
        album = std::make_unique<fixture::FixtureAlbum>();
        QVERIFY(album->is_valid());
        library = album->library();
        // The F1 tests expect the help folders below this path, so it must follow the new album.
        remembered_work_folder = library;
        opened.clear();
        ui->clear();
        calls.clear();
        opener_answer = true;
        // Cleared so that a path found in an earlier row cannot pass for the result of the next
        // one. The program settings are not reset here, which is why the F5 and F11 tests press
        // their key an even number of times and end with the value 1.
        help_file_path.clear();
    }

    void f1FindsTheHelpFile_data()
    {
        QTest::addColumn<QStringList>("files"); // below the library folder
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("folder");
        // Folders are the outer loop of the search: a .doc in the first folder wins over a .htm in
        // HELP, although htm is the preferred extension elsewhere.
        QTest::newRow("the folder order before the extension order")
            << QStringList{QStringLiteral("СПРАВКА/Справка Альбома.doc"),
                           QStringLiteral("HELP/Справка Альбома.htm")}
            << QStringLiteral("СПРАВКА/Справка Альбома.doc") << QStringLiteral("СПРАВКА");
        QTest::newRow("htm before hlp")
            << QStringList{QStringLiteral("СПРАВКА/Справка Альбома.hlp"),
                           QStringLiteral("СПРАВКА/Справка Альбома.htm")}
            << QStringLiteral("СПРАВКА/Справка Альбома.htm") << QStringLiteral("СПРАВКА");
        QTest::newRow("extension order mht rtf")
            << QStringList{QStringLiteral("СПРАВКА/Справка Альбома.rtf"),
                           QStringLiteral("СПРАВКА/Справка Альбома.mht")}
            << QStringLiteral("СПРАВКА/Справка Альбома.mht") << QStringLiteral("СПРАВКА");
        QTest::newRow("only in HELP") << QStringList{QStringLiteral("HELP/Справка Альбома.rtf")}
                                      << QStringLiteral("HELP/Справка Альбома.rtf") << QStringLiteral("HELP");
        // The next three rows vary the case of a folder or file name. The expected path carries
        // the spelling found on disk, not the one searched for, so it can be opened on a
        // case-sensitive file system.
        QTest::newRow("folder in another case")
            << QStringList{QStringLiteral("Справка/Справка Альбома.htm")}
            << QStringLiteral("Справка/Справка Альбома.htm") << QStringLiteral("Справка");
        QTest::newRow("help folder in another case")
            << QStringList{QStringLiteral("Help/Справка Альбома.doc")}
            << QStringLiteral("Help/Справка Альбома.doc") << QStringLiteral("Help");
        QTest::newRow("file name in another case")
            << QStringList{QStringLiteral("СПРАВКА/СПРАВКА АЛЬБОМА.HTM")}
            << QStringLiteral("СПРАВКА/СПРАВКА АЛЬБОМА.HTM") << QStringLiteral("СПРАВКА");
        // A file with a merely similar name does not end the search in the first folder; it goes
        // on to HELP.
        QTest::newRow("another file only")
            << QStringList{QStringLiteral("СПРАВКА/Справка.htm"), QStringLiteral("HELP/Справка Альбома.doc")}
            << QStringLiteral("HELP/Справка Альбома.doc") << QStringLiteral("HELP");
    }
    void f1FindsTheHelpFile()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        QFETCH(QString, folder);
        for (const QString &file : files)
            make_file(library + file);
        handle_global_key(Qt::Key_F1);
        QCOMPARE(help_file_path, library + expected);
        QCOMPARE(help_folder_name, folder);
        // Comparing the whole list also proves that the file was opened once and no other
        // candidate was tried.
        QCOMPARE(opened, QStringList{library + expected});
        QVERIFY(ui->messages.isEmpty());
    }

    void f1WithoutAHelpFileSaysSo()
    {
        handle_global_key(Qt::Key_F1);
        // The search ends with the last candidate, which is not opened.
        QCOMPARE(help_file_path, library + QStringLiteral("HELP/Справка Альбома.hlp"));
        // The folder name is left at the last folder searched, just as the path is, so neither
        // value alone tells that a file was found.
        QCOMPARE(help_folder_name, QStringLiteral("HELP"));
        QVERIFY(opened.isEmpty());
        QCOMPARE(ui->messages.size(), 1);
        // The message quotes the base name without an extension, since several extensions were
        // tried.
        QVERIFY(ui->messages[0].text.contains(QStringLiteral("Не найден файл справки \"Справка Альбома\"")));
    }

    void f1ReportsAFailedOpening()
    {
        make_file(library + QStringLiteral("HELP/Справка Альбома.htm"));
        opener_answer = false;
        handle_global_key(Qt::Key_F1);
        // One attempt is enough: a refused opening is reported and does not send the search on to
        // another candidate.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(ui->messages.size(), 1);
        QVERIFY(ui->messages[0].text.startsWith(QStringLiteral("Не удалось открыть")));
    }

    void helpNames()
    {
        // The program's own help name is completed with .hlp, whereas a path that has an
        // extension, and even a bare name like "plain", comes back unchanged.
        QCOMPARE(compose_help_file_name(help_file_name), QStringLiteral("Справка Альбома.hlp"));
        QCOMPARE(compose_help_file_name(QStringLiteral("/a/b/c.d.htm")), QStringLiteral("/a/b/c.d.htm"));
        QCOMPARE(compose_help_file_name(QStringLiteral("plain")), QStringLiteral("plain"));
        // With no matching file the last extension tried is returned, so the caller must still
        // check that the file exists.
        QCOMPARE(try_help_extensions(library + QStringLiteral("none")), library + QStringLiteral("none.hlp"));
        // A failed search still stores the folder name, as the next check shows.
        QVERIFY(!find_help_in_folder(help_file_name, QStringLiteral("СПРАВКА")));
        QCOMPARE(help_folder_name, QStringLiteral("СПРАВКА"));
    }

    void f5SwitchesSoundAndVideo()
    {
        GlobalKeys &keys = global_keys();
        // The handle is kept so that this one connection can be cut before the presses without a
        // receiver.
        const QMetaObject::Connection stop = QObject::connect(&keys, &GlobalKeys::stop_media, stop_media);
        QCOMPARE(program_settings().sound_and_video_on, 1);
        handle_global_key(Qt::Key_F5);
        QCOMPARE(program_settings().sound_and_video_on, 0);
        // The signal comes with the change from 1 to 0; the second press, from 0 to 1, must leave
        // the log at one entry.
        QCOMPARE(calls, QStringList{QStringLiteral("stop_media")});
        handle_global_key(Qt::Key_F5);
        QCOMPARE(program_settings().sound_and_video_on, 1);
        QCOMPARE(calls.size(), 1); // switching on stops nothing
        QObject::disconnect(stop);
        handle_global_key(Qt::Key_F5); // without a player nothing breaks
        handle_global_key(Qt::Key_F5);
        QCOMPARE(program_settings().sound_and_video_on, 1);
    }

    void f11SwitchesHintsInEveryWindow()
    {
        GlobalKeys &keys = global_keys();
        // Nine separate signals are connected, so the log order reflects the order in which the
        // key handler emits them and not the order of these lines. Plain functions are called
        // directly, which means the log is complete when handle_global_key returns.
        QObject::connect(&keys, &GlobalKeys::apply_hint_setting_to_all_lbiemv, lbiemv);
        QObject::connect(&keys, &GlobalKeys::main_window_display_mode_stub, display_mode);
        QObject::connect(&keys, &GlobalKeys::apply_viewer_hint_mode, viewer);
        QObject::connect(&keys, &GlobalKeys::apply_hints_to_connection_editor, connection_editor);
        QObject::connect(&keys, &GlobalKeys::refresh_album_editor_texts, album_editor);
        QObject::connect(&keys, &GlobalKeys::ge_reapply_layout, ge_layout);
        QObject::connect(&keys, &GlobalKeys::album_viewer_reapply_layout, album_viewer);
        QObject::connect(&keys, &GlobalKeys::ge_reapply_texts, ge_texts);
        QObject::connect(&keys, &GlobalKeys::main_window_texts_stub, main_texts);
        QCOMPARE(program_settings().show_hints, 1);
        handle_global_key(Qt::Key_F11);
        QCOMPARE(program_settings().show_hints, 0);
        QCOMPARE(hint_toggle_guard, 1);
        // Entries read name:guard:show_hints. The setting is already 0 when the first callee runs,
        // while the guard stays 0 for eight callees and is 1 by the time main_texts is called.
        const QStringList expected{
            QStringLiteral("lbiemv:0:0"),       QStringLiteral("display_mode:0:0"),
            QStringLiteral("viewer:0:0"),       QStringLiteral("connection_editor:0:0"),
            QStringLiteral("album_editor:0:0"), QStringLiteral("ge_layout:0:0"),
            QStringLiteral("album_viewer:0:0"), QStringLiteral("ge_texts:0:0"),
            QStringLiteral("main_texts:1:0")};
        QCOMPARE(calls, expected);
        handle_global_key(Qt::Key_F11);
        QCOMPARE(program_settings().show_hints, 1);
        // Cuts every connection of the shared object; otherwise the presses below would still
        // reach the log functions.
        QObject::disconnect(&keys, nullptr, nullptr, nullptr);
        handle_global_key(Qt::Key_F11); // windows that do not exist yet are skipped
        handle_global_key(Qt::Key_F11);
        QCOMPARE(program_settings().show_hints, 1);
    }

    void otherKeysDoNothing()
    {
        const int hints = program_settings().show_hints;
        const int sound = program_settings().sound_and_video_on;
        // Besides ordinary keys this feeds in 0 and a negative number, which must pass through
        // without touching settings, files or messages.
        for (int key : {int(Qt::Key_F2), int(Qt::Key_Escape), int(Qt::Key_A), 0, -5})
            handle_global_key(key);
        QCOMPARE(program_settings().show_hints, hints);
        QCOMPARE(program_settings().sound_and_video_on, sound);
        QVERIFY(opened.isEmpty());
        QVERIFY(ui->messages.isEmpty());
    }

    // The columns give the key, whether it comes from the keypad, and the results of
    // view_command_of_key and album_view_command_of_key. A result of 0 means that the key has no
    // command.
    void viewCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("pad");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("album_command");
        QTest::newRow("Return") << int(Qt::Key_Return) << false << 1 << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << false << 1 << 1;
        // The mappings part here: Page Down and Down share command 1 in the first, but are 13 and
        // 11 in the album mapping. Page Up and Up likewise share 2 and split into 14 and 12.
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << false << 1 << 13;
        QTest::newRow("Right") << int(Qt::Key_Right) << false << 1 << 1;
        QTest::newRow("Down") << int(Qt::Key_Down) << false << 1 << 11;
        QTest::newRow("pad 3") << int(Qt::Key_3) << true << 1 << 13;
        QTest::newRow("pad 6") << int(Qt::Key_6) << true << 1 << 1;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << false << 2 << 14;
        QTest::newRow("Left") << int(Qt::Key_Left) << false << 2 << 2;
        QTest::newRow("Up") << int(Qt::Key_Up) << false << 2 << 12;
        QTest::newRow("pad 4") << int(Qt::Key_4) << true << 2 << 2;
        QTest::newRow("pad 9") << int(Qt::Key_9) << true << 2 << 14;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false << 3 << 3;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false << 3 << 3;
        QTest::newRow("F1") << int(Qt::Key_F1) << false << 4 << 4;
        QTest::newRow("Home") << int(Qt::Key_Home) << false << 5 << 5;
        QTest::newRow("pad 7") << int(Qt::Key_7) << true << 5 << 5;
        QTest::newRow("End") << int(Qt::Key_End) << false << 6 << 6;
        QTest::newRow("pad 1") << int(Qt::Key_1) << true << 6 << 6;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << false << 7 << 7;
        // Unlike the other pad digits tested, 8 and 2 do not copy their arrow keys in the first
        // mapping: Up gives 2 there, pad 8 gives 0. The album mapping treats them as Up and Down,
        // and pad minus and plus as well.
        QTest::newRow("pad 8") << int(Qt::Key_8) << true << 0 << 12;
        QTest::newRow("pad 2") << int(Qt::Key_2) << true << 0 << 11;
        QTest::newRow("pad minus") << int(Qt::Key_Minus) << true << 0 << 12;
        QTest::newRow("pad plus") << int(Qt::Key_Plus) << true << 0 << 11;
        QTest::newRow("pad Enter") << int(Qt::Key_Enter) << true << 1 << 1;
        // The same key codes without the keypad modifier must yield nothing, so a digit or minus
        // typed on the main keyboard does not turn a page.
        QTest::newRow("digit 3 off the pad") << int(Qt::Key_3) << false << 0 << 0;
        QTest::newRow("minus off the pad") << int(Qt::Key_Minus) << false << 0 << 0;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << false << 0 << 0;
        QTest::newRow("F5") << int(Qt::Key_F5) << false << 0 << 0;
    }
    void viewCommands()
    {
        QFETCH(int, key);
        QFETCH(bool, pad);
        QFETCH(int, command);
        QFETCH(int, album_command);
        // Qt reports a pad digit with the same key code as the main one, so this modifier is what
        // tells them apart.
        const Qt::KeyboardModifiers modifiers = pad ? Qt::KeypadModifier : Qt::NoModifier;
        QCOMPARE(view_command_of_key(key, modifiers), command);
        QCOMPARE(album_view_command_of_key(key, modifiers), album_command);
    }
};

// The moc include after this line supplies the meta-object code for the class above, through which
// QtTest finds the slots to run.
QTEST_MAIN(TestGlobalKeys)
#include "tst_globalkeys.moc"
