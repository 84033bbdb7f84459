#include <QtTest>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QToolButton>

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "childprocess.h"
#include "editoroveralbum.h"
#include "filesizelimit.h"
#include "grapheditor/grapheditormodule.h"
#include "grapheditor/rotate/jpegquarterturn.h"
#include "grapheditor/rotate/rotateform.h"
#include "imageviews/imageview.h"
#include "imageviews/picturefiles/jpegwriter.h"
#include "imageviews/picturefiles/wholefile.h"
#include "imageviews/pictureloading.h"
#include "imageviews/smallphotos/smallphotomaker.h"
#include "killedatrename.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "services/controlnames.h"
#include "services/modaldriver.h"
#include "shell/windows/grapheditorwindows.h"
#include "storage/archivepaths.h"
#include "storage/foldertransfer.h"
#include "texts/catalogue_texts.h"

namespace {

// Two pixels side by side: red on the left, blue on the right.
QImage red_blue()
{
    QImage picture(2, 1, QImage::Format_RGB888);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::blue);
    return picture;
}

// The colour a pixel is nearest to of red and blue.
QString red_or_blue(const QImage &picture, int x, int y)
{
    const QColor colour = picture.pixelColor(x, y);
    return colour.red() > colour.blue() ? QStringLiteral("red") : QStringLiteral("blue");
}

// The first bytes of a file: a coded file's own mark.
QByteArray file_start(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray();
}

QImage read_plain(const QString &path)
{
    QImage picture(path);
    return picture.convertToFormat(QImage::Format_RGB888);
}

// The buttons pressed in order by their names, then the write.
void press_and_write(TFormRotatePic *window, const QStringList &buttons)
{
    for (const QString &name : buttons)
        window->findChild<QToolButton *>(name)->click();
    window->SB_1->click();
}

} // namespace

// The rotate window in the program as build_program makes it: quarter turns chosen as
// orientations, the free angle in hundredths, sets turned alike, lossless turns of JPEG files
// and the small photos of rows renewed.
class TestRotateWindow : public QObject, private EditorOverAlbum
{
    Q_OBJECT

    TFormRotatePic *window() const { return program->graphic_editor->rotate.form(); }

    // A photo row whose file, photos/<name>, holds the picture in the file's own format.
    int photo_row_with(const QString &name, const QImage &picture)
    {
        const int row = album->add_photo(name, picture);
        const QString path = row_file_path(photo_list, row);
        QFile::remove(path);
        if (!picture.save(path))
            return -1;
        return row;
    }

    QString outside_file(const QString &name, const QImage &picture)
    {
        QDir().mkpath(album->outside());
        const QString path = album->outside(name);
        if (name.endsWith(QLatin1String(".jpg")))
            write_jpeg_file(picture, path, 95);
        else
            picture.save(path);
        return path;
    }

    static QString row_small_photo_path_of(int row) { return row_small_photo_path(photo_list, row); }

private slots:
    void initTestCase() { program.start(); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.access_code = QStringLiteral("4321");
        QVERIFY(make_album(options));
    }

    void cleanup() { close_editor_and_album(); }

    // The kill tests come first: a child forked after a picture was painted would wait for the
    // painting threads of the parent, which a child does not have.
    // Quarter turns of a set of files and the editor's write over a file, the program ended
    // (SIGKILL) at a seeded set of moments: every file holds a whole picture, the old one or the
    // new, and nothing else is left in the folder.
    void killedTurnsAndWritesLeaveWholeFiles()
    {
        const QString folder = album->outside(QStringLiteral("killed/"));
        constexpr int files = 6;
        const QImage wide = pattern_picture(512, 384);
        const QImage other = pattern_picture(256, 128);
        const QByteArray new_bytes = encode_jpeg(other, 90);
        const auto make_files = [&] {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            for (int i = 0; i < files; ++i)
                write_jpeg_file(wide, folder + QStringLiteral("t%1.jpg").arg(i), 95);
            write_jpeg_file(wide, folder + QStringLiteral("written.jpg"), 95);
        };
        const auto work = [&] {
            for (int i = 0; i < files; ++i)
                if (turn_jpeg_file_losslessly(folder + QStringLiteral("t%1.jpg").arg(i), 90) != LosslessTurn::written)
                    return 1;
            return write_whole_file(folder + QStringLiteral("written.jpg"), new_bytes) ? 0 : 2;
        };
        make_files();
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(run_in_child(work, 60), 0);
        const qint64 uncut = clock.nsecsElapsed() / 1000;
        QRandomGenerator random(20261215);
        for (int point = 0; point < 8; ++point) {
            make_files();
            const qint64 after = qint64(random.bounded(quint32(uncut)));
            const int ended = run_in_child_killed_after(work, after);
            QVERIFY2(ended == -SIGKILL || ended == 0, qPrintable(QString::number(ended)));
            const QString where = QStringLiteral("killed after %1 us of %2: ").arg(after).arg(uncut);
            for (int i = 0; i < files; ++i) {
                const QImage read = read_plain(folder + QStringLiteral("t%1.jpg").arg(i));
                QVERIFY2(read.size() == QSize(512, 384) || read.size() == QSize(384, 512),
                         qPrintable(where + QString::number(i)));
            }
            const QSize written = read_plain(folder + QStringLiteral("written.jpg")).size();
            QVERIFY2(written == QSize(512, 384) || written == QSize(256, 128), qPrintable(where));
            // A write cut short leaves only its part, which the next clearing of parts takes.
            QStringList entries
                = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            const QStringList parts
                = QDir(folder).entryList({QStringLiteral(".~kelvara-*.part")}, QDir::Files | QDir::Hidden);
            QVERIFY2(entries.size() - parts.size() == files + 1,
                     qPrintable(where + entries.join(QLatin1Char(' '))));
            remove_stale_parts(folder);
            entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            QVERIFY2(entries.size() == files + 1, qPrintable(where + entries.join(QLatin1Char(' '))));
        }
    }

    // A picture write killed in its middle, a quarter turn as the editor's write over a file: by a
    // limit on the size of the files the child writes, or just as the whole new file would take
    // its name. The old file stays whole, and what the write left is a part that the next
    // clearing of parts takes, nothing else.
    void aPictureWriteKilledInItsMiddleLeavesOnlyAPartToClear_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("at_naming");
        for (const bool at_naming : {false, true}) {
            const char *when = at_naming ? "killed as it takes its name" : "killed at the size limit";
            QTest::addRow("a quarter turn, %s", when) << "turn" << at_naming;
            QTest::addRow("a write over a file, %s", when) << "write" << at_naming;
        }
    }
    void aPictureWriteKilledInItsMiddleLeavesOnlyAPartToClear()
    {
        QFETCH(QString, how);
        QFETCH(bool, at_naming);
        const QString folder = album->outside(QStringLiteral("cut/"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("t0.jpg");
        write_jpeg_file(pattern_picture(512, 384), path, 95);
        QFile old_file(path);
        QVERIFY(old_file.open(QIODevice::ReadOnly));
        const QByteArray old = old_file.readAll();
        old_file.close();
        const QByteArray new_bytes = encode_jpeg(pattern_picture(640, 480), 95);
        const auto work = [&] {
            if (how == QLatin1String("turn"))
                return turn_jpeg_file_losslessly(path, 90) == LosslessTurn::written ? 0 : 1;
            return write_whole_file(path, new_bytes) ? 0 : 2;
        };
        const auto killed_at_naming = [&] {
            kill_at_next_rename();
            return work();
        };

        const int ended = at_naming
            ? run_in_child(killed_at_naming, 60)
            : run_with_file_size_limit(CutShort::killed, rlim_t(old.size() / 2), work);

        QCOMPARE(ended, at_naming ? -SIGKILL : -SIGXFSZ);
        QFile now(path);
        QVERIFY(now.open(QIODevice::ReadOnly));
        QCOMPARE(now.readAll(), old);
        const QStringList left
            = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &name : left)
            QVERIFY2(name == QLatin1String("t0.jpg")
                         || (name.startsWith(QLatin1String(".~kelvara-"))
                             && name.endsWith(QLatin1String(".part"))),
                     qPrintable(name));
        remove_stale_parts(folder);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("t0.jpg")});
    }
    // A photo row turned through the turning window, the program ended (SIGKILL) at a seeded set
    // of moments: the file holds a whole picture, and a small photo that is there shows the
    // picture the file holds, never the one before the turn.
    void aKilledTurnLeavesNoStaleSmallPhoto()
    {
        const QImage wide = pattern_picture(640, 480);
        const int row = album->add_photo(QStringLiteral("turned.jpg"), wide);
        const QString path = row_file_path(photo_list, row);
        const QString small_photo = row_small_photo_path_of(row);
        const auto make_row = [&] {
            QFile::remove(path);
            write_jpeg_file(wide, path, 95);
            QFile::remove(small_photo);
            return make_small_photo_from_picture(photo_list, row, &wide, false, false);
        };
        const auto turn = [&] {
            ModalDriver<TFormRotatePic> driver;
            driver.when_shown([&](TFormRotatePic *w) { press_and_write(w, {QStringLiteral("SB_7")}); });
            QString written;
            return graphic_editor_windows().rotate_row_image(row, written, t_povorot_izobrazheniya) ? 0 : 1;
        };
        QVERIFY(make_row());
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(run_in_child(turn, 60), 0);
        const qint64 uncut = clock.nsecsElapsed() / 1000;
        QRandomGenerator random(20261215);
        // The first point is the moment the file is replaced, seen from a thread of the child.
        const auto killed_when_replaced = [&] {
            struct stat before;
            if (::stat(QFile::encodeName(path).constData(), &before) != 0)
                return 2;
            std::thread watch([&] {
                for (;;) {
                    struct stat now;
                    if (::stat(QFile::encodeName(path).constData(), &now) == 0 && now.st_ino != before.st_ino)
                        ::kill(::getpid(), SIGKILL);
                }
            });
            watch.detach();
            return turn();
        };
        for (int point = 0; point < 10; ++point) {
            QVERIFY(make_row());
            const qint64 after = point == 0 ? -1 : qint64(random.bounded(quint32(uncut)));
            const QString where = QStringLiteral("killed after %1 us of %2: ").arg(after).arg(uncut);
            const int ended = point == 0 ? run_in_child(killed_when_replaced, 60) : run_in_child_killed_after(turn, after);
            QVERIFY2(ended == -SIGKILL || ended == 0, qPrintable(where));
            const QSize file = read_plain(path).size();
            QVERIFY2(file == QSize(640, 480) || file == QSize(480, 640), qPrintable(where));
            if (!QFile::exists(small_photo))
                continue; // made again from the file when it is next wanted
            const QSize shown = QImage(small_photo).size();
            QVERIFY2(!shown.isEmpty() && (shown.width() > shown.height()) == (file.width() > file.height()),
                     qPrintable(where + QStringLiteral("small photo %1x%2 of a file %3x%4")
                                            .arg(shown.width()).arg(shown.height()).arg(file.width()).arg(file.height())));
        }
    }

    // The quarter buttons choose an orientation relative to the file: a second press of the
    // same button turns no further, SB_6 then SB_7 turns by a half in one step. The row's file
    // is written in its place, and its small photo renewed.
    void quarterButtonsChooseOrientations_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("first"); // the top (or left) pixel's colour
        QTest::newRow("clockwise") << QStringList{QStringLiteral("SB_7")} << QSize(1, 2) << QStringLiteral("red");
        QTest::newRow("counter-clockwise") << QStringList{QStringLiteral("SB_6")} << QSize(1, 2)
                                           << QStringLiteral("blue");
        QTest::newRow("counter then clockwise")
            << QStringList{QStringLiteral("SB_6"), QStringLiteral("SB_7")} << QSize(1, 2) << QStringLiteral("red");
        QTest::newRow("counter-clockwise twice")
            << QStringList{QStringLiteral("SB_6"), QStringLiteral("SB_6")} << QSize(1, 2) << QStringLiteral("blue");
        QTest::newRow("half turn") << QStringList{QStringLiteral("SB_8")} << QSize(2, 1) << QStringLiteral("blue");
        QTest::newRow("half after counter-clockwise")
            << QStringList{QStringLiteral("SB_6"), QStringLiteral("SB_8")} << QSize(2, 1) << QStringLiteral("blue");
    }
    void quarterButtonsChooseOrientations()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QSize, size);
        QFETCH(QString, first);
        const int row = photo_row_with(QStringLiteral("rb.png"), red_blue());
        QVERIFY(row >= 0);
        const QString path = row_file_path(photo_list, row);
        QVERIFY(!QFile::exists(row_small_photo_path_of(row)));
        ModalDriver<TFormRotatePic> driver;
        QString shown;
        driver.when_shown([&](TFormRotatePic *w) {
            shown = w->Label10->text();
            press_and_write(w, buttons);
        });
        QString written;
        QVERIFY(graphic_editor_windows().rotate_row_image(row, written, t_povorot_izobrazheniya));
        QVERIFY(driver.did_run());
        QCOMPARE(shown, path);
        QCOMPARE(written, path);
        QVERIFY(messages->message_texts().isEmpty());
        const QImage turned = read_plain(path);
        QCOMPARE(turned.size(), size);
        QCOMPARE(red_or_blue(turned, 0, 0), first);
        QVERIFY(QFile::exists(row_small_photo_path_of(row)));
    }

    // The free angle counts in hundredths: three steps up show 0.30 and hold the write back; three
    // down make exactly no angle again.
    void freeAngleStepsInHundredths()
    {
        const QString path = outside_file(QStringLiteral("steps.png"), pattern_picture(40, 20));
        ModalDriver<TFormRotatePic> driver;
        QStringList seen;
        driver.when_shown([&](TFormRotatePic *w) {
            for (int i = 0; i < 3; ++i)
                w->SB_Plus->click();
            seen << w->LabelAngle->text() << control_hint(w->SB_rotate)
                 << QString::number(w->SB_1->isEnabled()) << QString::number(w->IEV_rotate->isVisible());
            for (int i = 0; i < 3; ++i)
                w->SB_minus->click();
            seen << QString::number(w->free_hundredths) << QString::number(w->SB_1->isEnabled())
                 << QString::number(w->IEV_rotate->isVisible()) << QString::number(w->SB_rotate->isVisible());
            w->reject();
        });
        QString written;
        QVERIFY(!graphic_editor_windows().rotate_file(path, written, t_povorot_izobrazheniya));
        QVERIFY(driver.did_run());
        QCOMPARE(seen,
                 (QStringList{QStringLiteral("0.30"), QStringLiteral("Повернуть на угол [0.30] градусов"),
                              QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
                              QStringLiteral("0"), QStringLiteral("0")}));
        QVERIFY(written.isEmpty());
    }

    // A free angle applied, then a quarter turn: the quarter turn counts from the orientation
    // before the free angle.
    void quarterTurnAfterFreeAngle()
    {
        const QString path = outside_file(QStringLiteral("free.png"), pattern_picture(40, 20));
        ModalDriver<TFormRotatePic> driver;
        int quarter = 99;
        driver.when_shown([&](TFormRotatePic *w) {
            w->set_free_angle(1234);
            QCOMPARE(w->LabelAngle->text(), QStringLiteral("12.34"));
            QVERIFY(!w->SB_1->isEnabled());
            w->SB_rotate->click();
            QVERIFY(w->SB_1->isEnabled());
            QVERIFY(w->SB_rotate_buf->isChecked());
            w->SB_7->click();
            quarter = w->quarter_angle;
            w->SB_1->click();
        });
        QString written;
        QVERIFY(graphic_editor_windows().rotate_file(path, written, t_povorot_izobrazheniya));
        QCOMPARE(quarter, -90);
        const QImage turned = read_plain(path);
        // 40 x 20 turned by 12.34 degrees is about 43 x 28; a quarter more makes it upright.
        QVERIFY2(turned.width() >= 27 && turned.width() <= 30, qPrintable(QString::number(turned.width())));
        QVERIFY2(turned.height() >= 42 && turned.height() <= 45, qPrintable(QString::number(turned.height())));
    }

    // A JPEG turned by quarters loses nothing: four quarter turns give the first pixels back, and
    // a file whose sides are not whole blocks is still turned, by encoding it again.
    void jpegQuarterTurnsAreLossless_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("clockwise") << QStringLiteral("SB_7");
        QTest::newRow("counter-clockwise") << QStringLiteral("SB_6");
    }
    void jpegQuarterTurnsAreLossless()
    {
        QFETCH(QString, button);
        const QString path = outside_file(QStringLiteral("lossless.jpg"), pattern_picture(64, 48));
        const QImage first = read_plain(path);
        for (int turn = 0; turn < 4; ++turn) {
            ModalDriver<TFormRotatePic> driver;
            driver.when_shown([&](TFormRotatePic *w) { press_and_write(w, {button}); });
            QString written;
            QVERIFY(graphic_editor_windows().rotate_file(path, written, t_povorot_izobrazheniya));
            QCOMPARE(written, path);
            QCOMPARE(read_plain(path).size(), turn % 2 == 0 ? QSize(48, 64) : QSize(64, 48));
        }
        QCOMPARE(read_plain(path), first);
        QVERIFY(messages->message_texts().isEmpty());
    }

    void lossyFallbackForPartialBlocks()
    {
        QImage odd(21, 13, QImage::Format_RGB888);
        odd.fill(Qt::green);
        const QString path = outside_file(QStringLiteral("odd.jpg"), odd);
        QCOMPARE(turn_jpeg_file_losslessly(path, 90), LosslessTurn::impossible);
        QCOMPARE(read_plain(path).size(), QSize(21, 13));
        ModalDriver<TFormRotatePic> driver;
        driver.when_shown([&](TFormRotatePic *w) { press_and_write(w, {QStringLiteral("SB_6")}); });
        QString written;
        QVERIFY(graphic_editor_windows().rotate_file(path, written, t_povorot_izobrazheniya));
        QCOMPARE(read_plain(path).size(), QSize(13, 21));
    }

    // A set takes the first file's quarter turn without showing the others; a file that cannot
    // be opened is told and left as it is.
    void setTakesTheFirstTurn_data()
    {
        QTest::addColumn<bool>("with_missing");
        QTest::newRow("three files") << false;
        QTest::newRow("one missing") << true;
    }
    void setTakesTheFirstTurn()
    {
        QFETCH(bool, with_missing);
        QStringList paths;
        for (int i = 0; i < 3; ++i)
            paths << outside_file(QStringLiteral("set%1.jpg").arg(i), pattern_picture(64, 48));
        const QString missing = album->outside(QStringLiteral("gone.jpg"));
        if (with_missing)
            paths.insert(1, missing);
        std::vector<int> rows(std::size_t(paths.size()), -1);
        ModalDriver<TFormRotatePic> driver;
        QString title;
        bool free_panel = true;
        driver.when_shown([&](TFormRotatePic *w) {
            title = w->LabelTitleSetOfPic->text();
            free_panel = w->PanelRotateParameners->isVisible();
            press_and_write(w, {QStringLiteral("SB_6")});
        });
        QVERIFY(graphic_editor_windows().rotate_file_set(paths, rows, t_povorot_izobrazheniya));
        QCOMPARE(title, QStringLiteral("Поворот\nнабора изображений\n\n(%1 файлов)").arg(paths.size()));
        QVERIFY(!free_panel);
        for (const QString &path : paths) {
            if (path == missing)
                continue;
            QCOMPARE(read_plain(path).size(), QSize(48, 64));
        }
        QCOMPARE(messages->message_texts(),
                 with_missing ? QStringList{t_ne_mogu_otkryt_fajl + missing} : QStringList{});
        QVERIFY(!QFile::exists(missing));
    }

    // The photo rows of a set are turned in their files, and each row's small photo is made
    // again from its turned file, the first one's and the unseen ones' alike.
    void setOfRowsRenewsTheirSmallPhotos()
    {
        QStringList paths;
        std::vector<int> rows;
        for (int i = 0; i < 3; ++i) {
            const int row = photo_row_with(QStringLiteral("row%1.jpg").arg(i), pattern_picture(64, 48));
            QVERIFY(row >= 0);
            QVERIFY(!QFile::exists(row_small_photo_path_of(row)));
            paths << row_file_path(photo_list, row);
            rows.push_back(row);
        }
        ModalDriver<TFormRotatePic> driver;
        driver.when_shown([](TFormRotatePic *w) { press_and_write(w, {QStringLiteral("SB_7")}); });
        QVERIFY(graphic_editor_windows().rotate_file_set(paths, rows, t_povorot_izobrazheniya));
        QVERIFY(messages->message_texts().isEmpty());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(read_plain(paths[int(i)]).size(), QSize(48, 64));
            const QImage small(row_small_photo_path_of(rows[i]));
            QVERIFY2(!small.isNull(), qPrintable(paths[int(i)]));
            QVERIFY(small.height() > small.width());
        }
    }

    // A set's large first file shows from a decode at the scale the screen needs; showing it 1:1
    // and a write that encodes it again from the view take the whole picture, turned as shown.
    void largeFirstFileOfASetIsWholeWhereNeeded_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("one_to_one");
        QTest::newRow("whole blocks, shown 1:1") << QSize(2560, 1920) << true;
        QTest::newRow("partial blocks, shown 1:1") << QSize(2561, 1921) << true;
        QTest::newRow("partial blocks, written from the view") << QSize(2561, 1921) << false;
    }
    void largeFirstFileOfASetIsWholeWhereNeeded()
    {
        QFETCH(QSize, size);
        QFETCH(bool, one_to_one);
        const QString first = outside_file(QStringLiteral("large.jpg"), pattern_picture(size.width(), size.height()));
        const QString second = outside_file(QStringLiteral("second.jpg"), pattern_picture(64, 48));
        ModalDriver<TFormRotatePic> driver;
        QSize shown, shown_one_to_one;
        driver.when_shown([&](TFormRotatePic *w) {
            w->SB_6->click();
            shown = w->ImageEn1->image().size();
            if (one_to_one) {
                w->SB_9->click();
                shown_one_to_one = w->ImageEn1->image().size();
                w->SB_10->click();
            }
            w->SB_1->click();
        });
        QVERIFY(graphic_editor_windows().rotate_file_set({first, second}, {-1, -1}, t_povorot_izobrazheniya));
        QVERIFY(shown.width() < size.height() && shown.height() < size.width());
        QVERIFY(qAbs(double(shown.width()) / shown.height() - double(size.height()) / size.width()) < 0.01);
        if (one_to_one)
            QCOMPARE(shown_one_to_one, size.transposed());
        QCOMPARE(read_plain(first).size(), size.transposed());
        QCOMPARE(read_plain(second).size(), QSize(48, 64));
        QVERIFY(messages->message_texts().isEmpty());
    }

    // A first file that cannot be opened is told, and the window does not show.
    void unreadableFirstFileIsTold()
    {
        const QString missing = album->outside(QStringLiteral("none.jpg"));
        ModalDriver<TFormRotatePic> driver;
        driver.when_shown([](TFormRotatePic *) { });
        QString written;
        QVERIFY(!graphic_editor_windows().rotate_file(missing, written, t_povorot_izobrazheniya));
        QCOMPARE(messages->message_texts(), QStringList{t_ne_mogu_otkryt_fajl + missing});
        QVERIFY(!driver.did_run() || written.isEmpty());
    }

    // A coded file is turned deciphered and written enciphered, never with the save dialog.
    void codedFileStaysCoded()
    {
        const int row = album->add_photo(QStringLiteral("secret.EIM"), red_blue().scaled(32, 16), true);
        const QString path = row_file_path(photo_list, row);
        const QByteArray coded_start = file_start(path);
        QVERIFY(!coded_start.isEmpty());
        ModalDriver<TFormRotatePic> driver;
        bool dialog_offered = true;
        driver.when_shown([&](TFormRotatePic *w) {
            dialog_offered = w->CheckBox1->isVisible();
            w->CheckBox1->setChecked(true);
            press_and_write(w, {QStringLiteral("SB_7")});
        });
        QString written;
        QVERIFY(graphic_editor_windows().rotate_row_image(row, written, t_povorot_izobrazheniya));
        QVERIFY(!dialog_offered);
        QCOMPARE(written, path);
        QCOMPARE(file_start(path), coded_start);
        ImageView view;
        QVERIFY(load_image_file_into_view(path, &view, true, 0));
        QCOMPARE(view.image().size(), QSize(16, 32));
        QCOMPARE(red_or_blue(view.image().convertToFormat(QImage::Format_RGB888), 8, 2), QStringLiteral("red"));
    }

};

QTEST_MAIN(TestRotateWindow)
#include "tst_gerotate.moc"
