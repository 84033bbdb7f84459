/*
 * Checks how media files and web addresses are passed to the desktop, without starting any outside
 * program. record_request takes the place of the URL opener, keeps what it is asked to open and
 * answers with desktop_accepts, while ui collects the messages the user would see. The tests
 * compare the return value, the recorded requests and the messages; init clears these before each
 * test and data row. The last test builds the whole program and checks that its own entry points
 * end in the same opener.
 */
#include <QtTest>

#include <optional>

#include "app/program.h"
#include "fakeuserinterface.h"
#include "imageviews/controlpictures.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/messagebox.h"
#include "services/shellopen.h"
#include "shell/media/mediaopening.h"
#include "shell/media/mediawindow.h"
#include "shell/media/soundplayback.h"
#include "shell/media/webaddress.h"
#include "shell/shellmodule.h"
#include "shell/windows/shellwindows.h"
#include "soundfixture.h"
#include "windowstandins.h"

namespace {

// The message window stands in for the whole run.
std::optional<FakeUserInterface> ui;

// Requests since the last init, in the order they came.
QList<QUrl> requests;
// The answer record_request gives; a test sets it to false to play a desktop that refuses.
bool desktop_accepts = true;

// Records the address before answering, so a refused request counts as well as an accepted one.
bool record_request(const QUrl &url)
{
    requests << url;
    return desktop_accepts;
}

// Appends a row holding an absolute file path and returns its index. The new row is the last one,
// so a list that grows to three rows gives 2.
int add_file_row(int list, const QString &path, int external_player)
{
    VIC2_ELEMENT element;
    element.reset_as(QStringLiteral("ROW"), list);
    element.file_path = path;
    element.path_kind = path_kind_absolute;
    element.external_player = external_player;
    current_archive().append_row(list, element);
    return row_count(list) - 1;
}

} // namespace

// Files and web addresses handed to the desktop, on an opener of the tests.
class TestMediaOpening : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    // Full path of the file made in initTestCase. Its name has Cyrillic letters and a space, so
    // the URL comparisons cover such names too.
    QString document;

private slots:
    // ui must be filled here, because init uses it before every test.
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        document = folder.filePath(QStringLiteral("Выпускной вечер.avi"));
        QVERIFY(write_bytes(document, "video"));
        ui.emplace();
        install_url_opener(record_request);
    }

    void init()
    {
        ui->messages.clear();
        requests.clear();
        desktop_accepts = true;
    }

    // Takes out what the run put in, including the sound device of installedHooksReachPlayback and
    // the rows added to the archive.
    void cleanupTestCase()
    {
        install_url_opener(nullptr);
        ui.reset();
        install_sound_device(nullptr);
        clear_current_archive();
    }

    void fileOpensInItsProgram()
    {
        QCOMPARE(play_media_file(document, 0, 1), 1);
        QCOMPARE(requests, QList<QUrl>{QUrl::fromLocalFile(document)});
        QVERIFY(ui->messages.isEmpty());
    }

    // An empty text means that no message may appear, which is the case for both rows under the
    // album viewer. Elsewhere %1 stands for the path and is filled in by the test.
    void refusedFileIsTold_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("album_viewer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        const QString refused
            = QStringLiteral("Не могу запустить программу \"по умолчанию\"\n%1\nстандартным для "
                             "Вашего рабочего стола способом.\nПожалуйста, измените настройки "
                             "Вашей системы");
        const QString refused_caption = QStringLiteral("Проблемы при запуске программы \"по умолчанию\"");
        QTest::newRow("desktop refuses") << false << false << refused << refused_caption;
        QTest::newRow("file missing") << true << false << QStringLiteral("НЕ НАЙДЕН ФАЙЛ\n%1") << QString();
        QTest::newRow("refused under the album viewer") << false << true << QString() << QString();
        QTest::newRow("missing under the album viewer") << true << true << QString() << QString();
    }
    void refusedFileIsTold()
    {
        QFETCH(bool, missing);
        QFETCH(bool, album_viewer);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        // The missing file is a name in the same folder that is never created.
        const QString path = missing ? folder.filePath(QStringLiteral("нет.avi")) : document;
        desktop_accepts = false;
        // Has to be a named object that lives to the end of the test, so that it is still there
        // when play_media_file runs.
        const AlbumViewerStandIn album_viewer_windows(album_viewer);
        QCOMPARE(play_media_file(path), 0);
        // A missing file is noticed before the desktop is asked, so it makes no request; a refused
        // one makes exactly one.
        QCOMPARE(requests.size(), missing ? 0 : 1);
        if (text.isEmpty()) {
            QVERIFY(ui->messages.isEmpty());
            return;
        }
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].text, text.arg(path));
        QCOMPARE(ui->messages[0].caption, caption);
    }

    void webAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened"); // empty: refused
        QTest::addColumn<QString>("message");
        QTest::newRow("full address unchanged") << "https://school.example/klass?id=7#a"
                                                << "https://school.example/klass?id=7#a"
                                                << "";
        QTest::newRow("other scheme unchanged") << "ftp://files.example/a"
                                                << "ftp://files.example/a"
                                                << "";
        QTest::newRow("www and a point") << "www.school.example"
                                         << "http://www.school.example"
                                         << "";
        QTest::newRow("www in capitals") << "WWW.School.example"
                                         << "http://www.school.example"
                                         << "";
        QTest::newRow("no w: www. put in front") << "school.example/a"
                                                 << "http://www.school.example/a"
                                                 << "";
        QTest::newRow("three w without a point") << "wwwschool.example"
                                                 << ""
                                                 << "Ошибка адреса сайта\nwwwschool.example";
        QTest::newRow("two w") << "ww.school.example"
                               << ""
                               << "Ошибка адреса сайта\nww.school.example";
        QTest::newRow("one w") << "w.school.example"
                               << ""
                               << "Ошибка адреса сайта\nw.school.example";
        QTest::newRow("five characters") << "ab.ru"
                                         << ""
                                         << "Слишком короткий адрес сайта\nab.ru";
        QTest::newRow("seven characters") << "http://"
                                          << ""
                                          << "Слишком короткий адрес сайта\nhttp://";
    }
    void webAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, opened);
        QFETCH(QString, message);
        // The return value, the request and the message are checked together: a refused address
        // must give 0, reach no opener and leave its message.
        QCOMPARE(open_web_address(address), opened.isEmpty() ? 0 : 1);
        if (opened.isEmpty()) {
            QVERIFY(requests.isEmpty());
        } else {
            QCOMPARE(requests.size(), 1);
            QCOMPARE(requests[0].toString(), opened);
        }
        if (message.isEmpty()) {
            QVERIFY(ui->messages.isEmpty());
        } else {
            QCOMPARE(ui->messages.size(), 1);
            QCOMPARE(ui->messages[0].text, message);
        }
    }

    void browserRefusalIsTold()
    {
        desktop_accepts = false;
        QCOMPARE(open_web_address(QStringLiteral("www.school.example")), 0);
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].text,
                 QStringLiteral("Не могу выполнить просмотр сайта\nwww.school.example"));
    }

    // Rows of lists 2, 3 and 4 are opened by their list alone. Rows of lists 1 and 5 are not, but
    // the external mark makes even a row of list 1 open.
    void rowMediaOpens_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("external");
        QTest::addColumn<bool>("opens");
        QTest::newRow("video") << 2 << 0 << true;
        QTest::newRow("sound") << 3 << 0 << true;
        QTest::newRow("other file") << 4 << 0 << true;
        QTest::newRow("video for an external program") << 2 << 1 << true;
        QTest::newRow("photo") << 1 << 0 << false;
        QTest::newRow("text") << 5 << 0 << false;
        QTest::newRow("photo for an external program") << 1 << 1 << true;
    }
    void rowMediaOpens()
    {
        QFETCH(int, list);
        QFETCH(int, external);
        QFETCH(bool, opens);
        // Drops the row left by the previous data row.
        clear_current_archive();
        const int row = add_file_row(list, document, external);
        play_row_media_in_bevel(0, nullptr, nullptr, list, row);
        QCOMPARE(requests, opens ? QList<QUrl>{QUrl::fromLocalFile(document)} : QList<QUrl>{});
        // The row added above is the last of its list, so row + 1 lies past the end. The call must
        // add no request, and the count stays at 1 or 0.
        play_row_media_in_bevel(0, nullptr, nullptr, list, row + 1); // no such row
        QCOMPARE(requests.size(), opens ? 1 : 0);
    }

    // What the program installs for its media window: the row preview of imageviews and the main
    // window's help-video and web-site commands reach the playback above.
    void installedHooksReachPlayback()
    {
        // install_sound_device takes over the ownership, so a plain pointer is kept to read the
        // device's counters afterwards.
        auto fake = std::make_unique<FakeSoundDevice>();
        FakeSoundDevice *device = fake.get();
        install_sound_device(std::move(fake));
        const QString sound = folder.filePath(QStringLiteral("a.wav"));
        QVERIFY(write_bytes(sound, "sound"));
        // A sound is started first, so that the video opened below has something to close.
        QCOMPARE(play_sound_file(sound), 1);

        const std::unique_ptr<Program> program = build_program({QStringLiteral("kelvara"), folder.path()});
        // The program's message window stands aside for the test's recorder.
        install_user_interface(&*ui);
        clear_current_archive();
        const int row = add_file_row(2, document, 0);
        show_item_media_in_frame(nullptr, nullptr, 2, row);
        QCOMPARE(requests, QList<QUrl>{QUrl::fromLocalFile(document)});
        // Showing the video row closed the sound device once.
        QCOMPARE(device->closes, 1);

        // The shell of the built program is itself the object that shell_windows() hands out, so
        // the two calls below go through the program's own installation.
        QCOMPARE(&shell_windows(), static_cast<ShellWindows *>(program->shell.get()));
        QCOMPARE(shell_windows().play_media_file(document), 1);
        QCOMPARE(shell_windows().open_web_address(QStringLiteral("https://school.example")), 1);
        // One request from the row preview, one from the file and one from the web address.
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests[2].toString(), QStringLiteral("https://school.example"));
    }
};

QTEST_MAIN(TestMediaOpening)
#include "tst_mediaopening.moc"
