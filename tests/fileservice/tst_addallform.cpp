#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QTimer>
#include <QWindow>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include "editing/connecting/attachtimeestimate.h"
#include "editing/connecting/batchattach.h"
#include "editing/connecting/batchconnection.h"
#include "fakeuserinterface.h"
#include "fileservice/servicepages/addallform.h"
#include "fixturealbum.h"
#include "imagealbum.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "servicepagesfakes.h"
#include "testpictures.h"

// The batch connect dialog: copying the files from outside the Album into one of its folders
// (never replacing a file there), then connecting them with a new row that refers to them all.

using namespace fixture;

namespace {

AlbumOptions class_album()
{
    AlbumOptions options = image_album();
    options.parent = QStringLiteral("Class");
    return options;
}

// An Album under a class folder, the screen stood in for, and the dialog over a recording
// connector, reporting to a recording receiver.
struct DialogRun
{
    FixtureAlbum album{class_album()};
    FakeUserInterface ui;
    FakeBatchConnector connector;
    RecordingReceiver receiver;
    TFormAddAll form{connector};
};

// A connector whose row picker, and the message its first attach shows, are real modal windows
// as the program's are. While one is up it notes whether it is the active window and which other
// shown windows stay on top of everything, and so of it.
class WindowOpeningConnector : public FakeBatchConnector
{
public:
    int windows_opened = 0;
    bool all_active = true;
    QStringList above; // object names of the windows staying on top while one was up

    bool choose_rows(const QString &, LIST_BOX &chosen) override
    {
        if (!open_window(QStringLiteral("FormSelectFromLB")))
            return false;
        chosen = rows_to_choose;
        return true;
    }
    bool attach_source_file_for(const QString &path, const QString &text, int &list, int &row) override
    {
        if (windows_opened == 0)
            open_window(QStringLiteral("FormMessage"));
        return FakeBatchConnector::attach_source_file_for(path, text, list, row);
    }

private:
    bool open_window(const QString &name)
    {
        ++windows_opened;
        QDialog window;
        window.setObjectName(name);
        window.setModal(true);
        QTimer::singleShot(0, &window, [this, &window] {
            all_active = QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; })
                && all_active;
            for (QWidget *shown : QApplication::topLevelWidgets())
                if (shown != &window && shown->isVisible() && shown->windowHandle()
                    && shown->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint))
                    above << shown->objectName();
            window.accept();
        });
        return window.exec() == QDialog::Accepted;
    }
};

} // namespace

class TestAddAllForm : public QObject
{
    Q_OBJECT

private slots:
    void copyThenConnectTen()
    {
        DialogRun setup;
        auto &[album, ui, connector, receiver, form] = setup;
        QStringList files;
        for (int i = 0; i < 7; ++i)
            files << FixtureAlbum::make_file(album.album() + QStringLiteral("in/i%1.jpg").arg(i));
        for (int i = 0; i < 3; ++i)
            files << FixtureAlbum::make_file(album.outside(QStringLiteral("o%1.jpg").arg(i)));
        form.open_add_all(files, album.outside(), &receiver);
        QVERIFY(form.SB_COPY_and_ADD->isVisible());
        QVERIFY(form.PanelEditPath->isVisible());
        QCOMPARE(form.LabelTitle->text(), QStringLiteral("К Альбому будет подключено 10 файлов"));
        QCOMPARE(form.EditNewPath->text(), QStringLiteral("elsewhere"));
        save_shot(&form, QStringLiteral("batch_dialog"));
        QTest::mouseClick(form.SB_COPY_and_ADD, Qt::LeftButton);
        QCOMPARE(receiver.calls.size(), 1);
        QCOMPARE(receiver.calls[0].file_count, 10);
        QCOMPARE(receiver.calls[0].folder_created, 1);
        QCOMPARE(receiver.calls[0].copied_count, 3);
        QCOMPARE(receiver.calls[0].first_copied_path, album.album() + QStringLiteral("elsewhere/o0.JPG"));
        QCOMPARE(connector.attached.size(), 10);
        // The attaching is marked for the connection editor while it runs, and only then.
        QCOMPARE(connector.attached_while_marked, 10);
        QVERIFY(!batch_attach_running());
        QVERIFY(connector.attached.contains(album.album() + QStringLiteral("elsewhere/o2.JPG")));
        // A new row of list 16 named after the folder, linked both ways with every file.
        const int made = row_count(page_templates_list) - 1;
        QCOMPARE(row_title(page_templates_list, made), QStringLiteral("elsewhere"));
        QCOMPARE(row_reference_count(page_templates_list, made, photo_list), 10);
        QCOMPARE(row_reference_count(photo_list, 0, page_templates_list), 1);
        QVERIFY(!form.isVisible());
    }

    void oneFailedCopyAsks()
    {
        DialogRun setup;
        auto &[album, ui, connector, receiver, form] = setup;
        const QStringList files{FixtureAlbum::make_file(album.outside("a.jpg")),
                                album.outside("missing.jpg"),
                                FixtureAlbum::make_file(album.outside("c.jpg"))};
        form.open_add_all(files, QString(), &receiver);
        QCOMPARE(form.EditNewPath->text(), QStringLiteral("Подключение файлов"));
        ui.message_answers = {true, false}; // go on copying; then do not connect the copies
        QTest::mouseClick(form.SB_COPY_and_ADD, Qt::LeftButton);
        QCOMPARE(ui.messages.last().text,
                 QStringLiteral("Не скопировано\n1\nфайлов\n\nПодключить к Альбому скопированные?"));
        QCOMPARE(receiver.calls.size(), 1);
        QCOMPARE(receiver.calls[0].copied_count, 0);
        QVERIFY(connector.attached.isEmpty());
    }

    // Stopped at a failed copy, "connect the copies" connects the copies and the files inside the
    // Album, never an outside file that was not copied or not even tried.
    void stoppedAtAFailedCopyConnectsOnlyTheCopies()
    {
        DialogRun setup;
        auto &[album, ui, connector, receiver, form] = setup;
        const QString inside = FixtureAlbum::make_file(album.album() + QStringLiteral("in/i.jpg"));
        const QStringList files{FixtureAlbum::make_file(album.outside("a.jpg")), album.outside("missing.jpg"),
                                FixtureAlbum::make_file(album.outside("c.jpg")), inside,
                                FixtureAlbum::make_file(album.outside("d.jpg"))};
        form.open_add_all(files, QString(), &receiver);
        ui.message_answers = {false, true}; // stop copying; then connect the copies
        QTest::mouseClick(form.SB_COPY_and_ADD, Qt::LeftButton);
        QCOMPARE(ui.messages.last().text,
                 QStringLiteral("Не скопировано\n1\nфайлов\n\nПодключить к Альбому скопированные?"));
        QCOMPARE(receiver.calls.size(), 1);
        QCOMPARE(receiver.calls[0].copied_count, 1);
        const QString copy = album.album() + QStringLiteral("Подключение файлов/a.JPG");
        QCOMPARE(connector.attached, (QStringList{copy, inside}));
        QVERIFY(!QFileInfo::exists(album.album() + QStringLiteral("Подключение файлов/c.JPG")));
    }

    // An outside file whose name is no valid text ("caf\xe9.jpg", listed as "caf\uFFFD.jpg") is
    // copied under its own name bytes with its extension in upper case ("caf\xe9.JPG"), never under
    // the bytes of the name as shown ("caf\xef\xbf\xbd.JPG").
    void anOutsideNameThatIsNoTextKeepsItsBytes()
    {
        DialogRun setup;
        auto &[album, ui, connector, receiver, form] = setup;
        QVERIFY(QDir().mkpath(album.outside()));
        const QByteArray raw = QFile::encodeName(album.outside()) + "caf\xe9.jpg";
        const QString folder = album.album() + QStringLiteral("Подключение файлов/");
        const QByteArray copy = QFile::encodeName(folder) + "caf\xe9.JPG";
        {
            QFile file;
            const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY | O_EXCL, 0644);
            QVERIFY(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
            QCOMPARE(file.write("the real file"), qint64(13));
        }
        // The temporary folder's own removal cannot see names that are no text.
        const auto remove_odd = qScopeGuard([raw, copy] {
            ::unlink(raw.constData());
            ::unlink(copy.constData());
        });
        form.open_add_all({QFile::decodeName(raw)}, QString(), &receiver);
        QTest::mouseClick(form.SB_COPY_and_ADD, Qt::LeftButton);
        QCOMPARE(receiver.calls.size(), 1);
        QCOMPARE(receiver.calls[0].copied_count, 1);
        QCOMPARE(receiver.calls[0].first_copied_path, QFile::decodeName(copy));
        QFile made;
        const int fd = ::open(copy.constData(), O_RDONLY);
        QVERIFY(made.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(made.readAll(), QByteArray("the real file"));
        QVERIFY(!QFile::exists(folder + QStringLiteral("caf\uFFFD.JPG")));
    }

    void folderNameMustBeOnePlainName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("dots") << "..";
        QTest::newRow("dot") << ".";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("blanks") << "   ";
    }
    void folderNameMustBeOnePlainName()
    {
        QFETCH(QString, name);
        DialogRun setup;
        auto &[album, ui, connector, receiver, form] = setup;
        form.open_add_all({FixtureAlbum::make_file(album.outside("a.jpg"))}, QString(), &receiver);
        form.EditNewPath->setText(name);
        form.SB_COPY_and_ADDClick();
        QCOMPARE(ui.message_texts().size(), 1);
        QVERIFY(ui.message_texts()[0].startsWith(QStringLiteral("Папка для копирования")));
        QVERIFY(receiver.calls.isEmpty());
        QVERIFY(!QFileInfo::exists(album.base() + "Class/a.jpg"));
        QVERIFY(form.isVisible());
    }

    void insideOnlyHidesCopying()
    {
        DialogRun setup;
        auto &[album, ui, connector, receiver, form] = setup;
        QStringList files;
        for (int i = 0; i < 10; ++i)
            files << FixtureAlbum::make_file(album.album() + QStringLiteral("in/i%1.jpg").arg(i));
        form.open_add_all(files, album.album() + "in", &receiver);
        QVERIFY(!form.SB_COPY_and_ADD->isVisible());
        QVERIFY(!form.PanelEditPath->isVisible());
        QCOMPARE(form.SB_ADD->geometry().right() + 1 + 5, form.SB_Cancel->geometry().left());
        // "No references": asked, then connected without any.
        form.RadioButton3->click();
        ui.message_answers = {true};
        QTest::mouseClick(form.SB_ADD, Qt::LeftButton);
        QCOMPARE(ui.message_texts().first(),
                 QStringLiteral("Не определен набор ссылок\nПродолжить подключение файлов?"));
        QCOMPARE(connector.attached.size(), 10);
        QCOMPARE(row_reference_count(photo_list, 0, page_templates_list), 0);
        QCOMPARE(receiver.calls.size(), 1);
    }

    // The dialog stays on top, but the windows it opens come up above it and take the input: the
    // row picker, and a message that comes while it connects. Afterwards it is on top again.
    void itsOwnWindowsOpenAboveIt_data()
    {
        QTest::addColumn<bool>("picker");
        QTest::newRow("the row picker") << true;
        QTest::newRow("a message while connecting") << false;
    }
    void itsOwnWindowsOpenAboveIt()
    {
        QFETCH(bool, picker);
        FixtureAlbum album{class_album()};
        FakeUserInterface ui;
        WindowOpeningConnector connector;
        RecordingReceiver receiver;
        TFormAddAll form{connector};
        connector.choose_answer = true;
        connector.rows_to_choose.add(photo_list, 0);
        const QStringList files{FixtureAlbum::make_file(album.album() + QStringLiteral("in/a.jpg")),
                                FixtureAlbum::make_file(album.album() + QStringLiteral("in/b.jpg"))};
        form.open_add_all(files, album.album() + "in", &receiver);
        QVERIFY(form.isVisible());
        QVERIFY(form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        if (picker) {
            form.RadioButton1->click();
            QTest::mouseClick(form.SB_ref, Qt::LeftButton);
            QCOMPARE(form.ListBoxRef->count(), 1);
        } else {
            form.RadioButton3->click();
            ui.message_answers = {true};
            QTest::mouseClick(form.SB_ADD, Qt::LeftButton);
            QCOMPARE(connector.attached.size(), 2);
        }
        QCOMPARE(connector.windows_opened, 1);
        QCOMPARE(connector.above, QStringList());
        QVERIFY(connector.all_active);
        QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        if (picker)
            QVERIFY(form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // Photos whose pictures cannot be read are connected like the others and told once when the
    // run ends, in one message that names them: no box a file.
    void unreadablePhotosToldOnceAtTheEnd()
    {
        FixtureAlbum album{class_album()};
        FakeUserInterface ui;
        QString current_file;
        FileBatchConnector connector(current_file);
        RecordingReceiver receiver;
        TFormAddAll form{connector};
        QStringList files;
        QStringList unreadable;
        for (int i = 0; i < 5; ++i) {
            const QString path = album.album() + QStringLiteral("in/i%1.jpg").arg(i);
            if (i % 2 == 0) {
                QVERIFY(write_qt_jpeg(solid_picture(40, 30, Qt::green), FixtureAlbum::make_file(path)));
            } else {
                unreadable << FixtureAlbum::make_file(path); // a few bytes, no picture
            }
            files << path;
        }
        form.open_add_all(files, album.album() + "in", &receiver);
        form.CheckBox1->setChecked(true);
        form.RadioButton3->click();
        ui.message_answers = {true}; // connect without references
        QTest::mouseClick(form.SB_ADD, Qt::LeftButton);
        QCOMPARE(row_count(photo_list), 5);
        QCOMPARE(receiver.calls.size(), 1);
        QCOMPARE(ui.message_texts(),
                 (QStringList{QStringLiteral("Не определен набор ссылок\nПродолжить подключение файлов?"),
                              QStringLiteral("Проблемы чтения файлов: 2\n\n") + unreadable.join('\n')}));
        QVERIFY(connector.take_unreadable_files().isEmpty());
    }

    void dateRowTitlesHaveFixedForm()
    {
        DialogRun setup;
        auto &[album, ui, connector, receiver, form] = setup;
        form.fixed_now = QDateTime(QDate(2024, 5, 7), QTime(9, 5, 30));
        form.open_add_all({FixtureAlbum::make_file(album.album() + "in/a.jpg")}, QString(), &receiver);
        QCOMPARE(form.RadioButton4->text(), QStringLiteral("Дата подключения (07.05.2024)"));
        QCOMPARE(form.RadioButton5->text(), QStringLiteral("Дата, время подключения (07.05.2024 09:05)"));
        form.RadioButton5->click();
        QTest::mouseClick(form.SB_ADD, Qt::LeftButton);
        QCOMPARE(row_title(page_templates_list, row_count(page_templates_list) - 1),
                 QStringLiteral("07.05.2024 09:05"));
    }

    void timeEstimate_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("tail");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("minutes") << 60 << QStringLiteral("\n\nДля 60 фото это может занять около 2 минут.");
        QTest::newRow("hours") << 3600 << QStringLiteral("\n\nДля 3600 фото это может занять около 2 часов ");
    }
    void timeEstimate()
    {
        QFETCH(int, count);
        QFETCH(QString, tail);
        QCOMPARE(format_attach_time_estimate(count, QStringLiteral("L")), QStringLiteral("L") + tail);
    }
};

QTEST_MAIN(TestAddAllForm)
#include "tst_addallform.moc"
