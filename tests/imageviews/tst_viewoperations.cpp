/*
 * Exercises operations on image views: copying, converting, flipping, fitting, showing, printing
 * and previewing. Most tests put a generated picture into a view, call one free function and
 * compare pixels, size or zoom. The print tests share the global print_preview_margins, which the
 * PDF test reads and a preview changes when it closes. The preview test therefore relies on no
 * earlier preview having run in the process.
 */
#include <QtTest>

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include "imageviews/imageview.h"
#include "imageviews/pictureloading.h"
#include "imageviews/printpreview.h"
#include "imageviews/viewcopies.h"
#include "imageviews/viewfit.h"
#include "testpictures.h"

class TestViewOperations : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void copyViewImage()
    {
        ImageView source, target;
        target.set_image(solid_picture(5, 5, Qt::red));
        copy_view_image(&source, &target); // an empty source leaves the target as it was
        QCOMPARE(target.image().pixelColor(0, 0), QColor(Qt::red));
        source.set_image(pattern_picture(7, 3));
        copy_view_image(&source, &target);
        QCOMPARE(target.image(), source.image());
        // A null view on either side is accepted and does nothing the test has to prepare for.
        copy_view_image(nullptr, &target);
        copy_view_image(&source, nullptr);
    }

    void convertTo24bit()
    {
        ImageView view;
        convert_view_to_24bit(nullptr);
        convert_view_to_24bit(&view); // empty: nothing
        QVERIFY(view.is_empty());
        // Full alpha, so dropping the alpha channel must leave the colour exactly as it was.
        QImage argb(4, 4, QImage::Format_ARGB32);
        argb.fill(QColor(1, 2, 3, 255));
        view.set_image(argb);
        convert_view_to_24bit(&view);
        QCOMPARE(view.image().format(), QImage::Format_RGB888);
        QCOMPARE(view.image().pixelColor(2, 2), QColor(1, 2, 3));
    }

    void copyToPoint()
    {
        ImageView source, target;
        source.set_image(solid_picture(3, 3, Qt::green));
        target.set_image(solid_picture(10, 10, Qt::black));
        // The 3 by 3 picture would cover columns 8 to 10 and rows 1 to 3. Column 10 is outside and
        // is cut off, since the target keeps its size. The pixels checked are the last covered
        // corner, one to its left side and one just below.
        copy_view_image_to_point(&source, &target, 8, 1);
        QCOMPARE(target.image().size(), QSize(10, 10));
        QCOMPARE(target.image().pixelColor(9, 3), QColor(Qt::green));
        QCOMPARE(target.image().pixelColor(7, 1), QColor(Qt::black));
        QCOMPARE(target.image().pixelColor(9, 4), QColor(Qt::black));
    }

    void flipView()
    {
        ImageView view;
        const QImage picture = pattern_picture(6, 4);
        view.set_image(picture);
        flip_view_image_horizontally(&view);
        // In a picture 6 wide, column 0 must now hold old column 5 of the same row. Converting the
        // original to the view's format keeps format differences out of the comparison.
        QCOMPARE(view.image().pixel(0, 2), picture.convertToFormat(view.image().format()).pixel(5, 2));
        flip_view_image_horizontally(nullptr);
    }

    // The capped fit: small pictures at most doubled, middling ones at 100%, large ones fitted.
    void cappedFit_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("result");
        // In the 1000 by 700 view this would fit at 2333 %, so the cap of 200 applies. The 600 by
        // 400 picture would fit at 166.67 % but stays at 100, and the large one is limited by
        // height: 700 / 3000 is 23.33 %.
        QTest::newRow("small doubled") << QSize(40, 30) << 200.0 << 1;
        QTest::newRow("middling at 100") << QSize(600, 400) << 100.0 << 100;
        QTest::newRow("large fitted") << QSize(4000, 3000) << 23.333333333333332 << 1;
    }
    void cappedFit()
    {
        QFETCH(QSize, picture);
        QFETCH(double, zoom);
        QFETCH(int, result);
        // Declared before the view so that it is destroyed after it; a parent destroyed first
        // would delete a child that lives on the stack.
        QWidget window;
        ImageView view(&window);
        view.resize(1000, 700);
        view.set_image(solid_picture(picture.width(), picture.height(), Qt::blue));
        QCOMPARE(fit_view_capped(&view), result);
        QCOMPARE(view.zoom(), zoom);
        QVERIFY(view.is_shown());
    }

    // A view with a parent follows its window; one without stays a scratch view and never
    // opens a window of its own.
    void shownState()
    {
        // The window itself is not shown, so is_shown() reports the view's own state and not
        // whether it is on the screen.
        QWidget window;
        ImageView child(&window);
        QVERIFY(child.is_shown());
        child.set_shown(false);
        QVERIFY(!child.is_shown());
        QVERIFY(child.isHidden());
        child.set_shown(true);
        QVERIFY(child.is_shown());

        ImageView scratch;
        scratch.set_shown(true);
        QVERIFY(scratch.is_shown());
        QVERIFY(!scratch.isVisible());
        scratch.set_shown(false);
        QVERIFY(!scratch.is_shown());
    }

    void printToPdf()
    {
        const QString file = dir.filePath(QStringLiteral("page.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageMargins(print_preview_margins, QPageLayout::Inch);
        print_picture(pattern_picture(400, 300), &printer);
        // The file is read straight after the call, so print_picture must have finished writing it
        // by the time it returns.
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        QVERIFY(pdf.size() > 1000);
    }

    // The margins one preview ends with are where the next one starts.
    void previewKeepsMargins()
    {
        QCOMPARE(print_preview_margins, QMarginsF(0.2, 0.2, 0.2, 0.2));
        ImageView view;
        view.set_image(pattern_picture(100, 80));
        QMarginsF seen;
        auto change_and_close = [&seen](QMarginsF to) {
            // The preview blocks in its own event loop, so the action is queued beforehand and
            // runs once that loop is going. The new margins are captured by value because this
            // lambda has returned by then.
            QTimer::singleShot(0, [&seen, to] {
                auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                // Read before they are replaced, so this records the margins the dialog started
                // with.
                seen = dialog->printer()->pageLayout().margins(QPageLayout::Inch);
                dialog->printer()->setPageMargins(to, QPageLayout::Inch);
                dialog->reject();
            });
        };
        // Four different values, in the order left, top, right, bottom, would reveal swapped
        // sides. They are kept although the dialog is closed with reject().
        change_and_close(QMarginsF(0.5, 0.6, 0.7, 0.8));
        print_preview_view(&view);
        QVERIFY(qAbs(seen.left() - 0.2) < 0.01 && qAbs(seen.bottom() - 0.2) < 0.01);
        QVERIFY(qAbs(print_preview_margins.top() - 0.6) < 0.01);

        // Only the starting margins matter in this second round; they must be those left by the
        // first. The 0.01 inch tolerance allows for rounding in the page layout.
        change_and_close(QMarginsF(1, 1, 1, 1));
        print_preview_view(&view);
        QVERIFY(qAbs(seen.left() - 0.5) < 0.01);
        QVERIFY(qAbs(seen.top() - 0.6) < 0.01);
        QVERIFY(qAbs(seen.right() - 0.7) < 0.01);
        QVERIFY(qAbs(seen.bottom() - 0.8) < 0.01);
    }
};

QTEST_MAIN(TestViewOperations)
#include "tst_viewoperations.moc"
