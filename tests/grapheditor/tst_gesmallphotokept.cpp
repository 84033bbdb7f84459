#include <QtTest>

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include <csignal>

#include "editoroveralbum.h"
#include "filesizelimit.h"
#include "grapheditor/setpanel/setpanel.h"
#include "grapheditor/workingset/workingset.h"
#include "grapheditor/writing/setitemwriter.h"
#include "imageviews/imageview.h"
#include "model/accessors.h"
#include "model/listnumbers.h"
#include "services/modaldriver.h"
#include "storage/archivepaths.h"

// The graphic editor writing a photo row's picture back over the row's own file: the row's small
// photo goes only once the new picture is whole and about to take its name. A write that fails
// (as on a full disk) or is killed in its middle leaves the old file and its small photo as they
// were; a whole write gives the row a new small photo.
class TestGraphicEditorSmallPhotoKept : public QObject, private EditorOverAlbum
{
    Q_OBJECT

private slots:
    void initTestCase() { program.start(); }
    void cleanupTestCase() { program.end(); }

    void init()
    {
        fixture::AlbumOptions options;
        options.access_code = QStringLiteral("1234");
        QVERIFY(make_album(options));
        QVERIFY(open_empty_editor());
    }

    void cleanup() { close_editor_and_album(); }

    void aRefusedWriteKeepsTheSmallPhoto_data()
    {
        QTest::addColumn<bool>("coded");
        QTest::addColumn<int>("cut"); // -1 not cut short, else a CutShort
        for (const bool coded : {false, true}) {
            const char *row = coded ? "a coded row" : "a plain row";
            QTest::addRow("%s, written whole", row) << coded << -1;
            QTest::addRow("%s, killed while writing", row) << coded << int(CutShort::killed);
            QTest::addRow("%s, failing as on a full disk", row) << coded << int(CutShort::failed);
        }
    }
    void aRefusedWriteKeepsTheSmallPhoto()
    {
        QFETCH(bool, coded);
        QFETCH(int, cut);
        const QImage original = rgb(pattern_picture(160, 120));
        const QImage edited = rgb(solid_picture(160, 120, QColor(200, 40, 90)));
        const int row = album->add_photo(coded ? QStringLiteral("7.EIM") : QStringLiteral("IMG_0007.JPG"),
                                         original, coded);
        const QString own = photo_file_path(row);
        const QByteArray file_before = file_bytes(own);
        QVERIFY(!file_before.isEmpty());
        // The row's small photo as an earlier run made it.
        const QString small_photo = row_small_photo_path(photo_list, row);
        QVERIFY(!small_photo.isEmpty());
        QVERIFY(QDir().mkpath(QFileInfo(small_photo).absolutePath()));
        QVERIFY(rgb(solid_picture(40, 30, Qt::green)).save(small_photo, "JPG"));
        const QByteArray small_before = file_bytes(small_photo);
        QVERIFY(!small_before.isEmpty());

        QVERIFY(editor()->set_panel().ge_read_file(own));
        QCOMPARE(state().set.current_item()->list, photo_list);
        QCOMPARE(state().set.current_item()->row, row);
        editor()->scan_view().set_image(edited);
        state().set.current_item()->changed = 1;
        messages->message_answers << true; // "Заменить файл"
        int result = 0;
        if (cut < 0) {
            result = editor()->writer().ge_save_item(false, true);
            QCOMPARE(result, 1);
        } else {
            // Far less room than either picture takes.
            result = run_with_file_size_limit(CutShort(cut), rlim_t(512), [this] {
                return editor()->writer().ge_save_item(false, true) + 10;
            });
            QCOMPARE(result, cut == int(CutShort::killed) ? -SIGXFSZ : 10);
        }

        if (cut < 0) {
            QVERIFY(file_bytes(own) != file_before);
            // Made anew from the picture written.
            QVERIFY(QFileInfo(small_photo).isFile());
            QVERIFY(file_bytes(small_photo) != small_before);
        } else {
            QCOMPARE(file_bytes(own), file_before);
            QVERIFY2(QFileInfo(small_photo).isFile(), qPrintable(small_photo));
            QCOMPARE(file_bytes(small_photo), small_before);
        }
    }

    // A picture written through a save dialog over a photo row's own file is the row's picture
    // from then on, whatever the editor held: the general save dialog (the print page's «Записать
    // страницу»), a scanned picture written over it, another row's picture written over it with the
    // other row's link kept. The row's small photo is made anew from the picture written; the old
    // one was a picture of another colour.
    void aDialogWriteOverARowsFileRenewsItsSmallPhoto_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QList<bool>>("answers");
        QTest::newRow("the general save dialog") << "general" << QList<bool>{true};
        QTest::newRow("a scanned picture from the save page")
            << "scanned" << QList<bool>{true};
        // «Заменить существующий файл», then the other row's link kept («Отмена»).
        QTest::newRow("another row's picture from the save page")
            << "other row" << QList<bool>{true, false};
    }
    void aDialogWriteOverARowsFileRenewsItsSmallPhoto()
    {
        QFETCH(QString, way);
        QFETCH(QList<bool>, answers);
        const QImage original = rgb(solid_picture(160, 120, Qt::blue));
        const QImage edited = rgb(solid_picture(160, 120, QColor(200, 40, 90)));
        const int row = album->add_photo(QStringLiteral("IMG_0007.JPG"), original);
        const QString own = photo_file_path(row);
        const QString small_photo = row_small_photo_path(photo_list, row);
        QVERIFY(QDir().mkpath(QFileInfo(small_photo).absolutePath()));
        QVERIFY(rgb(solid_picture(40, 30, Qt::green)).save(small_photo, "JPG"));

        ModalDriver<QFileDialog> dialog;
        dialog.when_shown([&](QFileDialog *shown) {
            shown->selectFile(own);
            static_cast<QDialog *>(shown)->accept();
        });
        messages->message_answers = answers;
        int other_row = -1;
        int written = 0;
        if (way == QLatin1String("general")) {
            written = editor()->writer().save_view_with_dialog(QString(), edited, -1);
        } else {
            if (way == QLatin1String("scanned")) {
                state().set.ge_add_set_item(0, 0, scan_kind_scanned, QString(), edited, 300);
                editor()->set_panel().ge_select_item(state().set.count() - 1);
            } else {
                other_row = album->add_photo(QStringLiteral("IMG_0008.JPG"), original);
                QVERIFY(editor()->set_panel().ge_read_file(photo_file_path(other_row)));
                editor()->scan_view().set_image(edited);
                state().set.current_item()->changed = 1;
            }
            written = editor()->writer().ge_save_item(true, false);
        }
        QVERIFY(dialog.did_run());
        QCOMPARE(written, 1);
        QCOMPARE(messages->message_texts().size(), answers.size());
        QVERIFY(messages->message_texts().constFirst().startsWith(t_zamenit_suschestvuyuschij_fajl));
        QCOMPARE(photo_file_path(row), own);
        if (other_row >= 0)
            QCOMPARE(QFileInfo(photo_file_path(other_row)).fileName(), QStringLiteral("IMG_0008.JPG"));

        QVERIFY(max_sample_difference(rgb(QImage(own)), edited) < 16);
        const QImage small(small_photo);
        QVERIFY2(!small.isNull(), qPrintable(small_photo));
        QVERIFY(max_sample_difference(rgb(small), rgb(edited.scaled(small.size()))) < 16);
    }
};

QTEST_MAIN(TestGraphicEditorSmallPhotoKept)
#include "tst_gesmallphotokept.moc"
