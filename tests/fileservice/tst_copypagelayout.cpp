#include <QtTest>

#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

#include "cutcaptions.h"
#include "fileservice/copypage/copypage.h"
#include "fileservice/fileserviceservicepage.h"
#include "fileservice/fileservicewindow.h"
#include "model/listnumbers.h"
#include "services/formplacement.h"
#include "services/screenarea.h"
#include "servicewindowstart.h"
#include "testpictures.h"
#include "windowshots.h"

namespace {

// A window manager's title bar and borders, which the offscreen platform does not draw.
constexpr int window_manager_frame = 30;

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

} // namespace

// The file service's copy page, opened as the editors menu's «Копирование файлов» opens it, shows
// every caption whole on a laptop screen of 1366 by 768 pixels as on larger screens: the buttons
// «Копировать ВСЕ файлы», «Копировать отмеченные файлы» and «Поиск папки с файлом» above all.
class TestCopyPageLayout : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { clear_screen_geometry_override(); }

    void everyCaptionIsWhole_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("area");
        QTest::newRow("1366x768 with a panel at the top")
            << QRect(0, 0, 1366, 768) << QRect(0, 32, 1366, 736);
        QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << QRect(0, 0, 1366, 768);
        QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << QRect(0, 0, 1280, 1024);
        QTest::newRow("1600x1000 with a dock at the left")
            << QRect(0, 0, 1600, 1000) << QRect(64, 0, 1536, 1000);
    }
    void everyCaptionIsWhole()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, area);
        // The screen as the program meets it at its start.
        override_screen_geometry(screen, area);
        detect_small_screen();
        fit_form_mode_decided = false;
        ServiceWindowStart start;
        QVERIFY(start.started());
        // A camera's card beside the Album: its files may be copied in.
        QTemporaryDir card;
        const QString camera = card.path() + QStringLiteral("/DCIM/");
        QVERIFY(QDir().mkpath(camera));
        for (const char *name : {"IMG_0001.JPG", "IMG_0002.JPG", "IMG_0003.JPG"})
            QVERIFY(write_qt_jpeg(pattern_picture(320, 240), camera + QLatin1String(name)));
        QVERIFY(QDir().mkpath(start.root + QStringLiteral("Поездка/")));

        TForm_SE_files *window = start.service();
        window->open_file_service(title_list, 0, file_service_search, file_service_copy_page_variant, 0);
        QVERIFY(window->isVisible());
        settle();
        CopyPage *copy = window->copy_page;
        QVERIFY(copy->isVisible());
        // It opens on the Album folder as the target, with the warnings above and below shown.
        QVERIFY(copy->LabelMessSetFolder->isVisible());
        QVERIFY(area.contains(window->frameGeometry()));
        // Room is left for a window manager's title bar and borders.
        QVERIFY2(window->minimumSizeHint().height() + window_manager_frame <= area.height(),
                 qPrintable(QString::number(window->minimumSizeHint().height())));
        QVERIFY(window->go_to_folder(camera) > 0);
        start.click_strip_line(0);
        copy->set_copy_target(start.root + QStringLiteral("Поездка/"));
        settle();
        save_shot(window, QStringLiteral("copy-page-") + QString::fromLatin1(QTest::currentDataTag()));
        const QRect frame = window->frameGeometry();
        QVERIFY2(area.contains(frame),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())));
        QVERIFY(copy->CDC_2->isEnabled());
        QVERIFY(copy->CDC_3->isEnabled());
        // Each button as high as its caption with the style's margins around it asks.
        for (QToolButton *button :
             {copy->CDC_1, copy->CDC_2, copy->CDC_3, copy->SBMOVE_1, copy->SBMOVE_2, copy->SBMOVE_3,
              copy->SB_FOLDER_Archive_COPY, copy->SB_create_folder, copy->SB_find_file_folder}) {
            QVERIFY2(button->isVisibleTo(window), qPrintable(button->objectName()));
            QVERIFY2(button->height() >= button->sizeHint().height(),
                     qPrintable(QStringLiteral("%1 %2 < %3")
                                    .arg(button->objectName())
                                    .arg(button->height())
                                    .arg(button->sizeHint().height())));
        }
        const QStringList cut = cut_captions(copy);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }
};

// The offscreen platform's screen is as large as the largest screen put in its place.
int main(int argc, char *argv[])
{
    TestCopyPageLayout test;
    return run_tests_on_screen(test, 1600, 1024, argc, argv);
}

#include "tst_copypagelayout.moc"
