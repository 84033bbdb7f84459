#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>

#include "builtprogram.h"
#include "app/program.h"
#include "imagealbum.h"
#include "imageviews/imageview.h"
#include "imageviews/lbiemv/lbiemv.h"
#include "imageviews/picturecontrol.h"
#include "imageviews/thumbnailset.h"
#include "imageviews/thumbnailview.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/mainselection.h"
#include "model/programsettings.h"
#include "services/heartbeatstate.h"
#include "services/shellopen.h"
#include "shell/heartbeat.h"
#include "shell/mainwindow.h"
#include "shell/media/soundplayback.h"
#include "shell/shellmodule.h"
#include "shell/splashwindow.h"
#include "shell/startarchive.h"
#include "shell/startwindow.h"
#include "shell/viewer/photovideoviewer.h"
#include "soundfixture.h"
#include "storage/archivepaths.h"
#include "testpictures.h"
#include "viewerphotos.h"

using namespace viewer_photos;

namespace {

// Takes the viewer's "go to this row" and does nothing with it.
class IgnoredGoTo final : public GoToReferenceReceiver
{
public:
    void go_to_reference(int, int) override { }
};
IgnoredGoTo record_go_to;

// A row of a file list that shows its list's placeholder.
int file_row(fixture::FixtureAlbum &album, int list, const QString &file)
{
    const int row = album.add_file_row(list, QFileInfo(file).baseName(), file);
    current_archive().lists[list].rows[row].main_photo = -list;
    return row;
}

// A placeholder whose top-left pixel differs from its middle.
QImage framed_picture(const QColor &outside, const QColor &inside)
{
    QImage picture = solid_picture(60, 40, outside);
    for (int y = 10; y < 30; ++y)
        for (int x = 15; x < 45; ++x)
            picture.setPixelColor(x, y, inside);
    return picture;
}

} // namespace

class TestPhotoVideoViewer : public QObject, viewer_photos::ColouredPhotos
{
    Q_OBJECT

    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    FakeSoundDevice *sound = nullptr;
    BuiltProgram program;

    TFormVP_24 *viewer() { return program->shell->viewer.get(); }

private slots:
    void initTestCase()
    {
        program.start();
        install_url_opener(record_open);
    }

    void cleanupTestCase()
    {
        program.end();
        install_sound_device(nullptr);
    }

    void init()
    {
        album = std::make_unique<fixture::FixtureAlbum>(fixture::image_album());
        QVERIFY(album->is_valid());
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        auto device = std::make_unique<FakeSoundDevice>();
        sound = device.get();
        install_sound_device(std::move(device));
        program_settings().sound_and_video_on = 1;
        opened.clear();
        add_to(*album);
        viewer()->read_error_suppressed = 0;
        heartbeat().mosaic_enabled = 1;
        timer_busy = 0;
        program->main->show();
    }

    void cleanup()
    {
        viewer()->close_viewer();
        messages.reset();
        album.reset();
    }

    // The photos and videos of a row: the window stands (the call returns), titled after the
    // row, in thumbnail mode on the first entry; the main window is hidden and the mosaic held
    // while it is open, and both come back when it closes.
    void rowFilesOpenWithThumbnails()
    {
        viewer()->view_row_files(person_list, person);
        QVERIFY(viewer()->isVisible());
        QCOMPARE(viewer()->windowTitle(), QStringLiteral("Фото/видео для [ Иванов ]"));
        QCOMPARE(viewer()->view_mode, viewer_mode_thumbnails);
        QVERIFY(viewer()->SpeedButton5->isChecked());
        QCOMPARE(viewer()->item_count, photos.size());
        QCOMPARE(viewer()->current_index, 0);
        QCOMPARE(viewer()->current_row, photos[0]);
        QCOMPARE(viewer()->ListBoxSourceList->count(), photos.size());
        QVERIFY(viewer()->thumbnails_filled);
        QVERIFY(viewer()->IEMView_VP->isVisible());
        QVERIFY(!viewer()->ListBoxSourceList->isVisible());
        QCOMPARE(viewer()->IEMView_VP->image_count(), photos.size());
        QVERIFY(viewer()->ImageEnViewVP_main->isVisible());
        QVERIFY(near(shown_colour(viewer()), colours[0]));
        QVERIFY(program->main->isHidden());
        QCOMPARE(heartbeat().mosaic_enabled, 0);
        QCOMPARE(timer_busy, 1);
        QVERIFY(messages->texts().isEmpty());

        QTest::mouseClick(viewer()->SB_exit, Qt::LeftButton);
        QVERIFY(!viewer()->isVisible());
        QVERIFY(program->main->isVisible());
        QCOMPARE(heartbeat().mosaic_enabled, 1);
        QCOMPARE(timer_busy, 0);
        QVERIFY(!standard_thumbnail_set.view);
    }

    // Esc closes the window as its exit button does.
    void escapeCloses()
    {
        viewer()->view_all_files(photo_set(2));
        QVERIFY(viewer()->isVisible());
        QTest::keyClick(viewer(), Qt::Key_Escape);
        QVERIFY(!viewer()->isVisible());
        QVERIFY(program->main->isVisible());
    }

    // Rows marked "Только для иллюстрации" are dropped; a set of nothing else shows its message
    // in a window that stays open with its controls disabled.
    void illustrationsAreDropped_data()
    {
        QTest::addColumn<int>("illustrations");
        QTest::newRow("one of three") << 1;
        QTest::newRow("all three") << 3;
    }
    void illustrationsAreDropped()
    {
        QFETCH(int, illustrations);
        for (int i = 0; i < illustrations; ++i)
            current_archive().lists[photo_list].rows[photos[i]].illustration_only = 1;
        viewer()->view_all_files(photo_set(3));
        QVERIFY(viewer()->isVisible());
        QCOMPARE(viewer()->item_count, 3 - illustrations);
        if (illustrations < 3) {
            QCOMPARE(viewer()->current_row, photos[illustrations]);
            QVERIFY(messages->texts().isEmpty());
            return;
        }
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Отсутствует список файлов для просмотра")});
        QVERIFY(viewer()->PanelVP_man->isHidden());
        for (QWidget *control :
             std::initializer_list<QWidget *>{viewer()->Panel4, viewer()->PP_SIZE, viewer()->Panel6,
                                              viewer()->SpeedButton9, viewer()->SpeedButton4})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        QVERIFY(viewer()->SB_play->isHidden());
        QVERIFY(viewer()->SpeedButton9->isVisible());
        QVERIFY(viewer()->PP_SIZE->isVisible());
    }

    // The start entry is found again in the filtered set by its row; when it was filtered out,
    // or the pair is not in the set, the viewer starts at the first entry. The thumbnails show
    // the same entry as the list.
    void startEntry_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("hidden"); // a row marked illustration-only, -1 none
        QTest::addColumn<int>("expected_row"); // index into photos
        QTest::addColumn<int>("expected_index");
        QTest::newRow("third entry") << 2 << -1 << 2 << 2;
        QTest::newRow("start filtered out") << 1 << 1 << 0 << 0;
        QTest::newRow("after a filtered row") << 3 << 1 << 3 << 2;
        QTest::newRow("outside the set") << 9 << -1 << 0 << 0;
    }
    void startEntry()
    {
        QFETCH(int, start);
        QFETCH(int, hidden);
        QFETCH(int, expected_row);
        QFETCH(int, expected_index);
        if (hidden >= 0)
            current_archive().lists[photo_list].rows[photos[hidden]].illustration_only = 1;
        viewer()->view_file_set(photo_set(5), start);
        QCOMPARE(viewer()->current_row, photos[expected_row]);
        QCOMPARE(viewer()->current_index, expected_index);
        QCOMPARE(viewer()->ListBoxSourceList->currentRow(), expected_index);
        QCOMPARE(viewer()->IEMView_VP->selected_item(), expected_index);
    }

    // view_set_at_row opens at the pair, or at the first entry when the set has not got it.
    void setAtRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("expected_index");
        QTest::newRow("in the set") << 3 << 3;
        QTest::newRow("not in the set") << 4 << 0;
    }
    void setAtRow()
    {
        QFETCH(int, row);
        QFETCH(int, expected_index);
        viewer()->view_set_at_row(photo_set(4), photo_list, photos[row], QStringLiteral("Результат поиска"),
                                  &record_go_to);
        QCOMPARE(viewer()->windowTitle(), QStringLiteral("Результат поиска"));
        QCOMPARE(viewer()->current_index, expected_index);
        // The receiver is kept for going to a reference, and only for that opening.
        QVERIFY(viewer()->go_to_receiver == &record_go_to);
        viewer()->view_all_files(photo_set(2));
        QVERIFY(viewer()->go_to_receiver == nullptr);
    }

    // The walking buttons by the entry shown: none at all for a single entry.
    void walkingButtons_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("forward");
        QTest::newRow("one entry") << 1 << 0 << false << false;
        QTest::newRow("first of three") << 3 << 0 << false << true;
        QTest::newRow("middle of three") << 3 << 1 << true << true;
        QTest::newRow("last of three") << 3 << 2 << true << false;
    }
    void walkingButtons()
    {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(bool, back);
        QFETCH(bool, forward);
        viewer()->view_file_set(photo_set(count), start);
        QCOMPARE(viewer()->SBNP_0->isEnabled(), back);
        QCOMPARE(viewer()->SBNP_1->isEnabled(), back);
        QCOMPARE(viewer()->SBNP_2->isEnabled(), forward);
        QCOMPARE(viewer()->SBNP_3->isEnabled(), forward);
    }

    // Choosing a line of the text list or a thumbnail shows that item.
    void choosingShowsTheItem()
    {
        viewer()->view_all_files(photo_set(4));
        viewer()->select_view_mode(viewer_mode_list);
        QListWidget *list = viewer()->ListBoxSourceList;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        QCOMPARE(viewer()->current_index, 2);
        QVERIFY(near(shown_colour(viewer()), colours[2]));
        viewer()->select_view_mode(viewer_mode_thumbnails);
        ThumbnailView *thumbnails = viewer()->IEMView_VP;
        QTest::mouseClick(thumbnails->viewport(), Qt::LeftButton, {}, thumbnails->image_rect(1).center());
        QCOMPARE(viewer()->current_index, 1);
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(near(shown_colour(viewer()), colours[1]));
    }

    // The view modes: what shows at the left of the picture.
    void viewModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("thumbnails");
        QTest::addColumn<bool>("references");
        QTest::newRow("picture only") << 0 << false << false << false << false;
        QTest::newRow("list") << 1 << true << true << false << false;
        QTest::newRow("thumbnails") << 2 << true << false << true << false;
        QTest::newRow("references") << 3 << true << false << false << true;
    }
    void viewModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, left);
        QFETCH(bool, list);
        QFETCH(bool, thumbnails);
        QFETCH(bool, references);
        viewer()->view_all_files(photo_set(3));
        QToolButton *buttons[]
            = {viewer()->SpeedButton6, viewer()->SpeedButton7, viewer()->SpeedButton5, viewer()->SB_ref};
        QTest::mouseClick(buttons[mode], Qt::LeftButton);
        QCOMPARE(viewer()->view_mode, mode);
        QVERIFY(buttons[mode]->isChecked());
        QCOMPARE(viewer()->PanelLeftMain->isVisible(), left);
        QCOMPARE(viewer()->ListBoxSourceList->isVisible(), list);
        QCOMPARE(viewer()->IEMView_VP->isVisible(), thumbnails);
        QCOMPARE(viewer()->PanelRefComment->isVisible(), references);
        if (references)
            QVERIFY(viewer()->PanelLeftMain->width() >= 240);
        QCOMPARE(viewer()->current_row, photos[0]);
    }

    // The item's texts: its title, its date with the weekday, its comment or "Комментарий
    // отсутствует"; its references, the first of them shown.
    void itemTexts_data()
    {
        QTest::addColumn<QStringList>("comment");
        QTest::addColumn<QString>("memo");
        QTest::newRow("no comment") << QStringList() << "Комментарий отсутствует";
        QTest::newRow("two lines") << QStringList{"Первая", "Вторая"} << "Первая\nВторая";
    }
    void itemTexts()
    {
        QFETCH(QStringList, comment);
        QFETCH(QString, memo);
        VIC2_ELEMENT &photo = current_archive().lists[photo_list].rows[photos[0]];
        photo.comment.lines = comment;
        set_exact_date(photo.first_date, 12, 5, 1990);
        viewer()->view_all_files(photo_set(1));
        viewer()->select_view_mode(viewer_mode_references);
        QCOMPARE(viewer()->MemoVPComment->toPlainText(), memo);
        QCOMPARE(viewer()->LabelDateName->text(), QStringLiteral("  Дата "));
        QVERIFY(viewer()->LabelDateSrc->text().contains(QStringLiteral("1990")));
        QCOMPARE(viewer()->LabelName1->text(), QStringLiteral("p0.jpg"));
        QCOMPARE(viewer()->references.count(), 1);
        QCOMPARE(viewer()->reference_widget->count(), 1);
        QCOMPARE(goto_reference.list, person_list);
        QCOMPARE(goto_reference.row, person);
        QCOMPARE(viewer()->LabelNameRef->text(), QStringLiteral("Иванов"));
        QVERIFY(viewer()->SB_go_to_line->isEnabled());
    }

    // A photo that cannot be read is told once per item, until the box is ticked; then never
    // again in the run.
    void missingPhotoIsTold()
    {
        const int first = album->add_photos(fixture::Photo::file_gone, 3);
        LIST_BOX set;
        for (int i = 0; i < 3; ++i)
            set.add(photo_list, first + i);
        int asked = 0;
        QString check_text;
        messages->answer_message = [&](const FakeUserInterface::Message &message, int *check) {
            ++asked;
            check_text = message.check_text;
            *check = asked == 2 ? 1 : 0;
            return true;
        };
        viewer()->view_all_files(set);
        const QString path = row_file_path(photo_list, first);
        QCOMPARE(messages->texts(),
                 QStringList{QStringLiteral("Проблемы чтения файла\n\n") + path + QStringLiteral("\n\n")
                             + QFileInfo(path).fileName()});
        QCOMPARE(check_text, QStringLiteral("Не показывать это сообщение в текущем режиме просмотра"));
        QListWidget *list = viewer()->ListBoxSourceList;
        list->setCurrentRow(1);
        QCOMPARE(asked, 2);
        list->setCurrentRow(2);
        QCOMPARE(asked, 2);
        viewer()->close_viewer();
        viewer()->view_all_files(set);
        QCOMPARE(asked, 2);
        QCOMPARE(viewer()->current_index, 0);
    }

    // The first item of an opening is not started when it is a video, but shows its
    // placeholder; choosing a video afterwards opens it in its associated program.
    void firstVideoIsNotStarted()
    {
        for (const char *name : {"000_video.png", "000_PIC.sph"})
            QVERIFY(
                write_png(framed_picture(Qt::magenta, Qt::green), album->standard() + QLatin1String(name)));
        const int first = file_row(*album, video_list, QStringLiteral("video/v1.mp4"));
        const int second = file_row(*album, video_list, QStringLiteral("video/v2.mp4"));
        LIST_BOX set;
        set.add(video_list, first);
        set.add(video_list, second);
        viewer()->view_all_files(set);
        QVERIFY(opened.isEmpty());
        QVERIFY(viewer()->ImageVideo->isVisible());
        QVERIFY(viewer()->ImageEnViewVP_main->isHidden());
        QVERIFY(viewer()->SB_play->isVisible());
        QVERIFY(viewer()->PP_SIZE->isHidden());
        viewer()->ListBoxSourceList->setCurrentRow(1);
        QCOMPARE(opened, QStringList{row_file_path(video_list, second)});
        viewer()->ListBoxSourceList->setCurrentRow(0);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[1], row_file_path(video_list, first));
    }

    // A photo's accompanying sound plays, for the first item too.
    void photoSoundPlays()
    {
        const int recording
            = album->add_file_row(sound_list, QStringLiteral("s"), QStringLiteral("sounds/s.wav"));
        current_archive().lists[photo_list].rows[photos[0]].add_reference(sound_list, recording);
        viewer()->view_all_files(photo_set(2));
        QCOMPARE(sound->opened, QStringList{row_file_path(sound_list, recording)});
    }

    // The placeholder leaves out the colour of its top-left pixel for files and texts, and for
    // videos when their placeholder is the PNG one; other pictures stay opaque.
    void placeholderTransparency_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("video_png");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("file") << other_file_list << 0 << true;
        QTest::newRow("text") << text_list << 0 << true;
        QTest::newRow("video, PNG placeholder") << video_list << 1 << true;
        QTest::newRow("video, JPEG placeholder") << video_list << 0 << false;
    }
    void placeholderTransparency()
    {
        QFETCH(int, list);
        QFETCH(int, video_png);
        QFETCH(bool, transparent);
        // A row without photos may fall back on the photo list's placeholder.
        for (const char *name : {"000_video.png", "000_film.png", "000_sound.jpg", "000_PIC.sph"})
            QVERIFY(
                write_png(framed_picture(Qt::magenta, Qt::green), album->standard() + QLatin1String(name)));
        program->start->start_archive.video_picture_is_png = video_png;
        const int row = file_row(*album, list, QStringLiteral("files/f.dat"));
        LIST_BOX set;
        set.add(list, row);
        viewer()->view_all_files(set);
        PictureControl *placeholder = viewer()->ImageVideo;
        QVERIFY(placeholder->isVisible());
        QCOMPARE(placeholder->transparent(), transparent);
        if (transparent)
            QCOMPARE(placeholder->transparent_colour(), QColor(Qt::magenta));
        // Centred in the picture area.
        const QPoint centre = viewer()->PanelVP_main->rect().center();
        QVERIFY(qAbs(placeholder->geometry().center().x() - centre.x()) <= 1);
        QVERIFY(qAbs(placeholder->geometry().center().y() - centre.y()) <= 1);
        program->start->start_archive.video_picture_is_png = 0;
    }

    // F11 and the hint setting reach the viewer's own hints.
    void hintsFollowTheSetting()
    {
        const int hints = program_settings().show_hints;
        program_settings().show_hints = 1;
        viewer()->apply_viewer_hint_mode();
        QCOMPARE(viewer()->MemoVPComment->toolTip(),
                 QStringLiteral("Двойной щелчок для редактирования комментария"));
        program_settings().show_hints = 0;
        viewer()->apply_viewer_hint_mode();
        QCOMPARE(viewer()->MemoVPComment->toolTip(), QString());
        program_settings().show_hints = hints;
    }
};

QTEST_MAIN(TestPhotoVideoViewer)
#include "tst_photovideoviewer.moc"
