/*
 * Opens the real file dialogs through the installed user interface and has a driver act on each
 * one while the call that opened it is still blocked. A test therefore hands the driver its
 * callback first, then calls the interface, then compares what the callback saw with what the call
 * returned. The interface is installed once, before the first test, and every test reaches it
 * through that installation or the model's free functions. The remaining tests watch the splash
 * signals and the answers given when no service window exists.
 */
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

#include "cutcaptions.h"
#include "filedialogcells.h"
#include "modaldriver.h"
#include "model/splashprogress.h"
#include "model/userinterface.h"
#include "model/waitcursor.h"
#include "services/screenuserinterface.h"

// The screen interface over the program's windows: the filters and the answers of its file
// dialogs, the splash progress it hands on, and a window not yet made answering as none would.
class TestScreenUserInterface : public QObject
{
    Q_OBJECT
    ModalDriver<QFileDialog> driver;
    // One folder serves the whole run, so files made by one test are still listed in the dialogs
    // of later ones.
    QTemporaryDir folder;
    // Kept apart from the folder above, so that whatever is stored here cannot turn up among the
    // files a dialog lists.
    QTemporaryDir dialog_settings;

    // Makes an empty file in the shared folder and returns its full path, or a null string when it
    // cannot be opened. The local QFile closes the file as it goes out of scope.
    QString make_file(const QString &name)
    {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        return file.fileName();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        // Done before any dialog is constructed, so that the first one already finds its settings
        // here.
        keep_file_dialog_settings_in(dialog_settings.path());
        install_user_interface(&screen_user_interface());
    }

    void filters_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("filter");
        // The pattern's trailing semicolon must not leave an empty entry in the brackets. The
        // caption is kept whole even though it already names the pattern, which then appears
        // twice.
        QTest::newRow("one pattern") << QStringLiteral("Файлы архива *.klv") << QStringLiteral("*.klv;")
                                     << QStringLiteral("Файлы архива *.klv (*.klv)");
        // Qt wants the patterns of one filter separated by blanks, so "*.mp3;*.mid;*.wav;" becomes
        // "(*.mp3 *.mid *.wav)".
        QTest::newRow("several patterns")
            << QStringLiteral("Файлы MP3") << QStringLiteral("*.mp3;*.mid;*.wav;")
            << QStringLiteral("Файлы MP3 (*.mp3 *.mid *.wav)");
        QTest::newRow("no trailing separator")
            << QStringLiteral("Тексты") << QStringLiteral("*.txt") << QStringLiteral("Тексты (*.txt)");
    }
    void filters()
    {
        QFETCH(QString, caption);
        QFETCH(QString, pattern);
        QFETCH(QString, filter);
        QCOMPARE(qt_file_filter(caption, pattern), filter);
    }

    void openDialogStartsInTheFolderWithTheProposedName()
    {
        // The file chosen differs from the one proposed, so a result that merely echoed the
        // proposal would fail.
        const QString chosen = make_file(QStringLiteral("b.klv"));
        make_file(QStringLiteral("a.klv"));
        QString seen_folder;
        QStringList seen_filters;
        QStringList proposed;
        // The captures by reference hold because the callback runs inside run_open_dialog, while
        // these locals are still alive.
        driver.when_shown([&](QFileDialog *dialog) {
            seen_folder = dialog->directory().absolutePath();
            seen_filters = dialog->nameFilters();
            proposed = dialog->selectedFiles();
            dialog->selectFile(QStringLiteral("b.klv"));
            // QFileDialog::accept is protected, while the same virtual function is public in
            // QDialog. The call through the base still reaches the file dialog's own version.
            static_cast<QDialog *>(dialog)->accept(); // as the dialog's own button does
        });
        QString result = QStringLiteral("unchanged");
        QVERIFY(installed_user_interface()->run_open_dialog(
            folder.path() + QLatin1Char('/'), QStringLiteral("a.klv"),
            QStringLiteral("Файлы архива *.klv|*.klv;"), &result));
        QVERIFY(driver.did_run());
        // The folder was passed with a trailing slash, which absolutePath does not report, so both
        // sides are compared without it.
        QCOMPARE(seen_folder, QDir(folder.path()).absolutePath());
        QCOMPARE(seen_filters, QStringList{QStringLiteral("Файлы архива *.klv (*.klv)")});
        QCOMPARE(proposed.size(), 1);
        QCOMPARE(QFileInfo(proposed[0]).fileName(), QStringLiteral("a.klv"));
        // Canonical paths are compared because a temporary folder may be reached through a
        // symbolic link, which would give one file two spellings.
        QCOMPARE(QFileInfo(result).canonicalFilePath(), QFileInfo(chosen).canonicalFilePath());
    }

    // A rejected dialog returns false and must leave the caller's string as it was, which is why
    // both strings start with a recognisable value.
    void cancelledDialogsChooseNothing()
    {
        driver.when_shown([](QFileDialog *dialog) { dialog->reject(); });
        QString result = QStringLiteral("unchanged");
        QVERIFY(!installed_user_interface()->run_open_dialog(folder.path(), QString(),
                                                             QStringLiteral("a|*.x;"), &result));
        QCOMPARE(result, QStringLiteral("unchanged"));

        driver.when_shown([](QFileDialog *dialog) { dialog->reject(); });
        QString name = QStringLiteral("copy.klv");
        // Unlike the open dialog, which takes caption and pattern joined by a bar, this one takes
        // them as two arguments.
        QVERIFY(!installed_user_interface()->choose_save_file(
            folder.path(), QStringLiteral("Файлы архива *.klv"), QStringLiteral("*.klv"), name));
        QCOMPARE(name, QStringLiteral("copy.klv"));
    }

    // The columns of the open and save dialogs are as wide as the texts they show: no name,
    // size, type or date of a file or folder in sight is cut.
    void theDialogsColumnsHoldTheirTexts_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }
    void theDialogsColumnsHoldTheirTexts()
    {
        QFETCH(bool, save);
        // A folder of its own keeps the listing to the three entries made here, whatever the other
        // tests left in the shared one.
        QTemporaryDir listed;
        QFile large(listed.filePath(QStringLiteral("large.klv")));
        QVERIFY(large.open(QIODevice::WriteOnly));
        // The large file gives the size column a longer text than the empty one does. The expected
        // count is cast because QCOMPARE needs both sides to be of one type, and write returns
        // qint64.
        QCOMPARE(large.write(QByteArray(53500, 'k')), qint64(53500));
        // Closing flushes the data, so the size on disk is complete before the dialog reads it.
        large.close();
        QFile small(listed.filePath(QStringLiteral("small.klv")));
        QVERIFY(small.open(QIODevice::WriteOnly));
        small.close();
        QVERIFY(QDir(listed.path()).mkdir(QStringLiteral("Папка")));
        // If the callback never runs, this entry remains and fails the comparison at the end, so a
        // dialog that did not open cannot pass as one with nothing cut.
        QStringList cut{QStringLiteral("no dialog")};
        driver.when_shown([&](QFileDialog *dialog) { cut = cut_file_dialog_cells(dialog, 3); });
        QString name = QStringLiteral("copy.klv");
        // The answers of both calls are ignored, as only what the callback measured counts.
        if (save)
            installed_user_interface()->choose_save_file(listed.path(), QStringLiteral("Файлы архива *.klv"),
                                                         QStringLiteral("*.klv"), name);
        else
            installed_user_interface()->run_open_dialog(listed.path() + QLatin1Char('/'), QString(),
                                                        QStringLiteral("Файлы архива *.klv|*.klv;"), &name);
        // Joined into one string so that a failure prints the cut texts themselves, not just their
        // number.
        QCOMPARE(cut.join(QStringLiteral(", ")), QString());
    }

    // Nor is a caption of the dialogs' buttons and labels cut at the size they open in.
    void theDialogsCaptionsAreWhole_data() { theDialogsColumnsHoldTheirTexts_data(); }
    void theDialogsCaptionsAreWhole()
    {
        QFETCH(bool, save);
        // As in the columns test, the starting entry makes a dialog that never appeared count as a
        // failure.
        QStringList cut{QStringLiteral("no dialog")};
        driver.when_shown([&](QFileDialog *dialog) { cut = cut_captions(dialog); });
        QString name = QStringLiteral("copy.klv");
        if (save)
            installed_user_interface()->choose_save_file(folder.path(), QStringLiteral("Файлы архива *.klv"),
                                                         QStringLiteral("*.klv"), name);
        else
            installed_user_interface()->run_open_dialog(folder.path() + QLatin1Char('/'), QString(),
                                                        QStringLiteral("Файлы архива *.klv|*.klv;"), &name);
        QCOMPARE(cut.join(QLatin1Char('\n')), QString());
    }

    void saveDialogProposesTheName()
    {
        QString proposed;
        driver.when_shown([&](QFileDialog *dialog) {
            // value(0) gives an empty string when nothing is selected, where an index would run
            // out of bounds.
            proposed = dialog->selectedFiles().value(0);
            static_cast<QDialog *>(dialog)->accept(); // as the dialog's own button does
        });
        // The name goes in as a bare file name and comes back as a full path in the folder. No
        // test creates this file, so accepting the dialog raises no question about overwriting.
        QString name = QStringLiteral("2024_05_06.klv");
        QVERIFY(installed_user_interface()->choose_save_file(
            folder.path(), QStringLiteral("Файлы архива *.klv"), QStringLiteral("*.klv"), name));
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("2024_05_06.klv"));
        QCOMPARE(QFileInfo(name).fileName(), QStringLiteral("2024_05_06.klv"));
        QCOMPARE(QFileInfo(name).absolutePath(), QDir(folder.path()).absolutePath());
    }

    void splashProgressLeavesAsSignals()
    {
        QList<QPair<int, int>> bars;
        int steps = 0;
        // Serves as the context of both connections. The interface outlives this test, and its
        // signals would otherwise still call lambdas whose captured locals are gone. Declared
        // after those locals, it is destroyed before them.
        QObject splash;
        connect(&screen_user_interface(), &ScreenUserInterface::splash_bars_set, &splash,
                [&](int program_bar, int data_bar) {
                    bars.append({program_bar, data_bar});
                });
        connect(&screen_user_interface(), &ScreenUserInterface::splash_stepped, &splash, [&] { ++steps; });
        update_splash_progress(10, -1);
        splash_step();
        // The extra brackets keep the commas of the list from being read as separate macro
        // arguments.
        QCOMPARE(bars, (QList<QPair<int, int>>{{10, -1}}));
        QCOMPARE(steps, 1);
    }

    // No window was made here: messages, waits and menus answer as without an interface.
    void windowsNotMadeAnswerNothing()
    {
        UserInterface *ui = installed_user_interface();
        int state = -1;
        QVERIFY(!ui->show_message_box(2, 0, 2, QString(), QString(), QString(), QStringLiteral("text"),
                                      QString(), &state));
        ui->show_wait(QStringLiteral("работа"));
        QCOMPARE(ui->update_wait(QStringLiteral("1"), 0, 50), 0);
        ui->close_wait();
        QCOMPARE(ui->choose_from_menu(QStringLiteral("Меню"), {MENU_CHOICE{QStringLiteral("a"), 1, 3, 0}}),
                 0);
        {
            // The wait cursor lasts as long as this object, so the inner braces decide when it is
            // restored.
            CursorWait cursor;
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // A null override cursor means that none is left on the application's stack.
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QTEST_MAIN(TestScreenUserInterface)
#include "tst_screenuserinterface.moc"
