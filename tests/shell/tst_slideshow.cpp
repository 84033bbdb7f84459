#include <QtTest>

#include <QColorDialog>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

#include "builtprogram.h"
#include "imagealbum.h"
#include "imageviews/imageops/transitions.h"
#include "imageviews/imageview.h"
#include "imageviews/viewtransition.h"
#include "mainwindowfixture.h"
#include "model/accessors.h"
#include "model/currentarchive.h"
#include "model/listnumbers.h"
#include "model/programsettings.h"
#include "services/heartbeatstate.h"
#include "services/modaldriver.h"
#include "services/programstyle.h"
#include "shell/heartbeat.h"
#include "shell/media/soundplayback.h"
#include "app/program.h"
#include "shell/shellmodule.h"
#include "shell/slideshow/slideshow.h"
#include "shell/slideshow/slideshowrandom.h"
#include "shell/slideshow/slideshowtexts.h"
#include "shell/slideshow/slideshowwindow.h"
#include "shell/splashwindow.h"
#include "shell/windows/shellwindows.h"
#include "soundfixture.h"
#include "storage/archivepaths.h"
#include "storage/cp1251.h"
#include "testpictures.h"

namespace {

const QList<QColor> colours{QColor(220, 30, 30), QColor(30, 200, 30), QColor(30, 30, 220)};

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

// The colour in the middle of the picture the show holds.
QColor shown_colour(const TFormSShow_v2 *w)
{
    const QImage &image = w->IEV_SShow->image();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

// The slide the show holds, by its colour; -1 for none of them.
int shown_slide(const TFormSShow_v2 *w)
{
    for (int i = 0; i < colours.size(); ++i)
        if (near(shown_colour(w), colours[i]))
            return i;
    return -1;
}

} // namespace

class TestSlideShow : public QObject
{
    Q_OBJECT

    BuiltProgram program;
    std::unique_ptr<fixture::FixtureAlbum> album;
    std::unique_ptr<fixture::MessageRecorder> messages;
    FakeSoundDevice *device = nullptr;
    QList<int> photos;
    int person = -1; // references the three photos

    // Opens the show on a row through the program's opener and runs act while it is up; true
    // when the window came up. A window act leaves open is closed after it.
    bool while_shown(const std::function<void(TFormSShow_v2 *)> &act, int list = person_list, int row = -1)
    {
        ModalDriver<TFormSShow_v2> driver;
        driver.when_shown([&](TFormSShow_v2 *w) { act(w); });
        shell_windows().start_slide_show_for_row(list, row < 0 ? person : row, 1, QString());
        return driver.did_run();
    }

    // The show started over the whole screen, its random numbers seeded.
    static void start(TFormSShow_v2 *w, std::uint32_t seed = 1)
    {
        QTest::mouseClick(w->SB_Start, Qt::LeftButton);
        w->random.seed(seed);
    }

    // One tick, with the change it starts played to its end.
    static void tick(TFormSShow_v2 *w)
    {
        w->timer_tick();
        w->transition->finish();
    }

    int add_sound(const QString &name)
    {
        return album->add_file_row(sound_list, name,
                                   QStringLiteral("sounds/") + name + QStringLiteral(".wav"));
    }

private slots:
    void initTestCase()
    {
        program.start();
        QVERIFY(program->shell->slide_show);
    }

    void cleanupTestCase()
    {
        program.end();
    }

    void init()
    {
        album = std::make_unique<fixture::FixtureAlbum>(fixture::image_album());
        QVERIFY(album->is_valid());
        messages = std::make_unique<fixture::MessageRecorder>(fixture::Unanswered::no);
        auto fresh = std::make_unique<FakeSoundDevice>();
        device = fresh.get();
        install_sound_device(std::move(fresh));
        program_settings().sound_and_video_on = 1;
        photos.clear();
        for (int i = 0; i < colours.size(); ++i)
            photos.append(
                album->add_photo(QStringLiteral("p%1.jpg").arg(i), solid_picture(64, 48, colours[i])));
        person = album->add_person(QStringLiteral("Анна"), photos[0]);
        for (int photo : photos)
            current_archive().set_mutual_reference(person_list, person, photo_list, photo, true);
        // The settings last for the run; each test starts from those of a fresh run.
        if (TFormSShow_v2 *w = program->shell->slide_show->window()) {
            w->TB_DT->setValue(slide_interval_at_start);
            w->SB_TransType_RAND->setChecked(true);
            w->SpeedButton2->setChecked(true);
            w->SB_color[2]->setChecked(true);
            w->SB_SND_1->setChecked(true);
            w->chosen_effect = slide_effect_at_start;
            w->sound_row = -1;
        }
    }

    void cleanup()
    {
        if (program->shell->slide_show->window())
            program->shell->slide_show->window()->done(QDialog::Rejected);
        install_sound_device(nullptr);
        device = nullptr;
        messages.reset();
        album.reset();
    }

    // ---- The numbers and texts

    void intervalLabel_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("3") << 3 << "Интервал между слайдами 3 секунды";
        QTest::newRow("5") << 5 << "Интервал между слайдами 5 секунд";
        QTest::newRow("11") << 11 << "Интервал между слайдами 11 секунд";
        QTest::newRow("21") << 21 << "Интервал между слайдами 21 секундa";
        QTest::newRow("22") << 22 << "Интервал между слайдами 22 секунды";
        QTest::newRow("25") << 25 << "Интервал между слайдами 25 секунд";
        QTest::newRow("30") << 30 << "Интервал между слайдами 30 секунд";
    }
    void intervalLabel()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(slide_interval_text(seconds), text);
    }

    // The word for 21 ends in the Latin letter a, byte 0x61 in the program's single-byte texts.
    void twentyOneEndsInLatinA()
    {
        QByteArray bytes;
        QVERIFY(text_to_cp1251(slide_interval_text(21), &bytes));
        QCOMPARE(bytes.back(), char(0x61));
        QVERIFY(text_to_cp1251(slide_interval_text(22), &bytes));
        QCOMPARE(uchar(bytes.back()), uchar(0xFB)); // "ы"
    }

    void randomEffect_data()
    {
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("effect");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("145") << 145 << 2;
        QTest::newRow("16384") << 16384 << 113;
        QTest::newRow("32767") << 32767 << 226;
        QTest::newRow("beyond the draws") << 40000 << 17;
        QTest::newRow("below the draws") << -5000 << 17;
    }
    void randomEffect()
    {
        QFETCH(int, r);
        QFETCH(int, effect);
        QCOMPARE(random_effect_number(r), effect);
    }

    // The classic generator: seeded with 1 it draws what the run-time library always drew.
    void generatorDrawsTheClassicNumbers()
    {
        SlideShowRandom random;
        QCOMPARE(random.next(), 0);
        QCOMPARE(random.next(), 346);
        random.seed(1);
        QList<int> draws;
        for (int i = 0; i < 5; ++i)
            draws.append(random.next());
        QCOMPARE(draws, (QList<int>{346, 130, 10982, 1090, 11656}));
        random.seed(1);
        random.advance(4);
        QCOMPARE(random.next(), 11656);
    }

    // ---- Opening

    void fewerThanTwoPhotosOpenNothing_data()
    {
        QTest::addColumn<int>("photo_count");
        QTest::newRow("one") << 1;
        QTest::newRow("none") << 0;
    }
    void fewerThanTwoPhotosOpenNothing()
    {
        QFETCH(int, photo_count);
        const int lonely = album->add_person(QStringLiteral("Борис"), photo_count > 0 ? photos[1] : -1);
        const bool up = while_shown([](TFormSShow_v2 *) {}, person_list, lonely);
        QVERIFY(!up);
        QCOMPARE(messages->texts(), QStringList{"Отсутствуют источники\nдля слайд-шоу"});
    }

    // The window opens on its start page with the preview running in a window of 700 by 450.
    void opensOnThePreview()
    {
        const int busy_before = timer_busy;
        const bool up = while_shown([&](TFormSShow_v2 *w) {
            QCOMPARE(w->windowTitle(), QString("Слайд-шоу"));
            QCOMPARE(w->size(), QSize(700, 450));
            QVERIFY(!w->isFullScreen());
            QVERIFY(w->windowFlags().testFlag(Qt::Tool));
            QCOMPARE(w->PageControl1->currentWidget(), w->TS_effects);
            QCOMPARE(w->PageControl1->tabText(0), QString("Эффекты перехода"));
            QCOMPARE(w->PageControl1->tabText(1), QString("   Звук   "));
            QCOMPARE(w->IEV_SShow->parentWidget(), w->PP_view_start);
            QVERIFY(!w->PP_perehod->isVisible());
            QCOMPARE(w->slide_count, 3);
            QCOMPARE(w->slide_paths.size(), 3);
            QCOMPARE(w->slides[1].title, QString("p1.jpg"));
            QCOMPARE(w->slides[1].list, photo_list);
            QVERIFY(w->preview);
            QCOMPARE(w->tick_counter, -1);
            QVERIFY(w->TimerSShow.isActive());
            QCOMPARE(w->TimerSShow.interval(), 2000);
            QCOMPARE(timer_busy, 1); // slot 14 holds the heartbeat quiet
            QCOMPARE(w->LabelMin->text(), QString("3"));
            QCOMPARE(w->LabelMax->text(), QString("30"));
            QCOMPARE(w->LabelDT->text(), QString("Интервал между слайдами 5 секунд"));
            QCOMPARE(w->TB_DT->minimum(), 3);
            QCOMPARE(w->TB_DT->maximum(), 30);
            QCOMPARE(w->SB_Start->text(), QString("Запуск слайд-шоу"));
            QCOMPARE(shown_slide(w), 0);

            // The preview goes through the slides one by one.
            QList<int> shown;
            for (int i = 0; i < 4; ++i) {
                tick(w);
                shown.append(shown_slide(w));
            }
            QCOMPARE(shown, (QList<int>{0, 1, 2, 2}));
            tick(w);
            QCOMPARE(shown_slide(w), 1); // the first slide again and on to the second
            QVERIFY(!w->full_screen);
        });
        QVERIFY(up);
        QCOMPARE(timer_busy, busy_before);
        TFormSShow_v2 *w = program->shell->slide_show->window();
        QVERIFY(!w->TimerSShow.isActive());
        QVERIFY(w->slides.empty());
        QVERIFY(w->IEV_SShow->is_empty());
        QVERIFY(messages->texts().isEmpty());
    }

    // The effect list names every effect 1 to 226 as the list gives them; the quick picks stand
    // for their effects and choosing either picks the effect.
    void effectListAndQuickPicks()
    {
        QVERIFY(while_shown([](TFormSShow_v2 *w) {
            QCOMPARE(w->LB_effects->count(), 226);
            QCOMPARE(w->LB_effects->item(0)->text(), QString("Исчезающий крест"));
            QCOMPARE(w->LB_effects->item(1)->text(), QString("Затухание "));
            QCOMPARE(w->LB_effects->item(18)->text(), QString());
            QCOMPARE(w->LB_effects->item(191)->text(), QString("---"));
            QCOMPARE(w->LB_effects->item(223)->text(), QString("Расгручивание"));
            QCOMPARE(w->LB_effects->currentRow(), 24);
            QList<int> picks;
            for (int i = 0; i < 10; ++i) {
                QCOMPARE(w->SB_effect[std::size_t(i)]->objectName(), QString("SB_effect_A%1").arg(10 + i));
                picks.append(w->SB_effect[std::size_t(i)]->text().toInt());
            }
            QCOMPARE(picks, (QList<int>{17, 26, 2, 27, 15, 160, 85, 219, 77, 25}));

            QTest::mouseClick(w->SB_TransType_SEL, Qt::LeftButton);
            QVERIFY(w->PP_perehod->isVisible());
            QTest::mouseClick(w->SB_effect[5], Qt::LeftButton);
            QCOMPARE(w->chosen_effect, 160);
            QCOMPARE(w->LB_effects->currentRow(), 159);
            QCOMPARE(w->transition_choice, TFormSShow_v2::TransitionChoice::chosen);

            // A line without a name still picks its effect; no quick pick stands for it.
            w->LB_effectsClick(18);
            QCOMPARE(w->chosen_effect, 19);
            QVERIFY(w->SB_effect_spare->isChecked());
            w->LB_effectsClick(84);
            QCOMPARE(w->chosen_effect, 85);
            QVERIFY(w->SB_effect[6]->isChecked());

            QTest::mouseClick(w->SB_TransType_RAND, Qt::LeftButton);
            QVERIFY(!w->PP_perehod->isVisible());
            QCOMPARE(w->transition_choice, TFormSShow_v2::TransitionChoice::random);
        }));
    }

    // ---- The show

    // The start button shows the slides over the whole screen at the chosen interval, each
    // change with a transition of one second on the display's frame clock.
    void startShowsFullScreen()
    {
        QVERIFY(while_shown([](TFormSShow_v2 *w) {
            w->TB_DT->setValue(7);
            start(w);
            QVERIFY(w->full_screen);
            QVERIFY(w->isFullScreen());
            QVERIFY(!w->PageControl1->isVisible());
            QCOMPARE(w->IEV_SShow->parentWidget(), static_cast<QWidget *>(w));
            QTRY_COMPARE(w->size(), w->screen()->size());
            QCOMPARE(w->IEV_SShow->size(), w->size());
            QVERIFY(w->IEV_SShow->zoom() > 1000); // a 64 by 48 photo fits the screen
            QVERIFY(!w->preview);
            QCOMPARE(w->tick_counter, 0);
            QCOMPARE(w->TimerSShow.interval(), 7000);
            QCOMPARE(shown_slide(w), 0);

            w->timer_tick(); // the draw 346 gives effect 3
            QCOMPARE(w->tick_effect, 3);
            QVERIFY(w->transition->is_running());
            QCOMPARE(w->transition->effect(), transition_effect_for_number(3));
            const double rate = w->screen()->refreshRate();
            QCOMPARE(w->transition->frame_interval(), std::max(4, int(std::floor(1000.0 / rate))));
            w->transition->finish();
            QCOMPARE(shown_slide(w), 1);
            QCOMPARE(w->tick_counter, 1);

            w->timer_tick(); // the draw 130 gives effect 1
            QCOMPARE(w->tick_effect, random_effect_number(130));
            w->transition->finish();
            QCOMPARE(shown_slide(w), 2);
        }));
    }

    // The running show covers the screen: the window takes the screen's geometry as a plain
    // window without a border (window managers hold a tool window to its size), and it is the
    // tool window again once the show has finished, and at the next opening.
    void theShowCoversTheScreen()
    {
        QVERIFY(while_shown([](TFormSShow_v2 *w) {
            QTest::mouseClick(w->SpeedButton2, Qt::LeftButton); // finish after the show
            start(w);
            QTRY_COMPARE(w->geometry(), w->screen()->geometry());
            QVERIFY(w->isVisible());
            QCOMPARE(w->windowType(), Qt::Window);
            QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
            QCOMPARE(w->IEV_SShow->geometry(), w->rect());
            tick(w);
            tick(w);
            tick(w); // past the last slide: the show has finished
            QVERIFY(!w->full_screen);
            QVERIFY(w->isVisible());
            QVERIFY(w->windowFlags().testFlag(Qt::Tool));
            QVERIFY(!w->windowFlags().testFlag(Qt::FramelessWindowHint));
            w->done(QDialog::Rejected);
        }));
        QVERIFY(while_shown([](TFormSShow_v2 *w) {
            start(w);
            QTRY_VERIFY(w->isFullScreen());
            w->done(QDialog::Rejected);
        }));
        QVERIFY(while_shown([](TFormSShow_v2 *w) {
            QVERIFY(w->windowFlags().testFlag(Qt::Tool));
            QCOMPARE(w->size(), QSize(700, 450));
        }));
    }

    // "Завершить после показа": after the last slide the window comes back to its size and the
    // slides go on changing there; the endless loop stays on the whole screen.
    void endingOfTheShow_data()
    {
        QTest::addColumn<bool>("endless");
        QTest::newRow("finish after the show") << false;
        QTest::newRow("endless loop") << true;
    }
    void endingOfTheShow()
    {
        QFETCH(bool, endless);
        QVERIFY(while_shown([&](TFormSShow_v2 *w) {
            QTest::mouseClick(endless ? w->SpeedButton1 : w->SpeedButton2, Qt::LeftButton);
            start(w);
            tick(w);
            tick(w);
            QCOMPARE(shown_slide(w), 2);
            tick(w);
            QCOMPARE(w->full_screen, endless);
            QCOMPARE(w->isFullScreen(), endless);
            QCOMPARE(shown_slide(w), endless ? 0 : 2);
            if (!endless) {
                QCOMPARE(w->size(), QSize(700, 450));
                QVERIFY(w->PageControl1->isVisible());
            }
            tick(w);
            QCOMPARE(shown_slide(w), 1);
            QCOMPARE(w->full_screen, endless);
            QVERIFY(w->isVisible());
        }));
    }

    // In full screen Space pauses and resumes; another key closes the running show; while paused
    // only Space and Esc count.
    void keysInFullScreen_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("open");
        QTest::newRow("space pauses") << QList<int>{Qt::Key_Space} << true << true;
        QTest::newRow("pause pauses") << QList<int>{Qt::Key_Pause} << true << true;
        QTest::newRow("space again resumes") << QList<int>{Qt::Key_Space, Qt::Key_Space} << false << true;
        QTest::newRow("another key closes") << QList<int>{Qt::Key_A} << false << false;
        QTest::newRow("escape closes") << QList<int>{Qt::Key_Escape} << false << false;
        QTest::newRow("paused, other keys wait")
            << QList<int>{Qt::Key_Space, Qt::Key_A, Qt::Key_Right} << true << true;
        QTest::newRow("paused, escape closes") << QList<int>{Qt::Key_Space, Qt::Key_Escape} << true << false;
        QTest::newRow("a modifier alone is no key") << QList<int>{Qt::Key_Shift} << false << true;
    }
    void keysInFullScreen()
    {
        QFETCH(QList<int>, keys);
        QFETCH(bool, paused);
        QFETCH(bool, open);
        QVERIFY(while_shown([&](TFormSShow_v2 *w) {
            start(w);
            for (int key : keys)
                QTest::keyClick(w->IEV_SShow, Qt::Key(key));
            QCOMPARE(w->isVisible(), open);
            if (!open)
                return;
            QCOMPARE(w->paused, paused);
            const int slide = w->current_slide;
            tick(w);
            QCOMPARE(w->current_slide == slide, paused);
            QCOMPARE(w->IEV_SShow->mouse_interact() == MouseInteract::scroll, paused);
        }));
    }

    void escapeClosesTheWindow()
    {
        QVERIFY(while_shown([](TFormSShow_v2 *w) {
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(!w->isVisible());
        }));
    }

    // A double click on the view starts the show in the window and closes it in full screen.
    void doubleClickOnTheView()
    {
        QVERIFY(while_shown([](TFormSShow_v2 *w) {
            QTest::mouseDClick(w->IEV_SShow, Qt::LeftButton);
            QVERIFY(w->full_screen);
            QTest::mouseDClick(w->IEV_SShow, Qt::LeftButton);
            QVERIFY(!w->isVisible());
        }));
    }

    // Without effects the slides change at once; a chosen effect is drawn every time.
    void transitionChoices()
    {
        QVERIFY(while_shown([](TFormSShow_v2 *w) {
            QTest::mouseClick(w->SB_TransType_No, Qt::LeftButton);
            start(w);
            w->timer_tick();
            QCOMPARE(w->tick_effect, 0);
            QVERIFY(!w->transition->is_running());
            QCOMPARE(shown_slide(w), 1);
        }));
        QVERIFY(while_shown([](TFormSShow_v2 *w) {
            QTest::mouseClick(w->SB_TransType_SEL, Qt::LeftButton);
            QTest::mouseClick(w->SB_effect[7], Qt::LeftButton); // 219
            start(w);
            for (int i = 0; i < 2; ++i) {
                w->timer_tick();
                QCOMPARE(w->tick_effect, 219);
                QCOMPARE(w->transition->effect(), TransitionEffect::soft_wipe_from_left);
                w->transition->finish();
            }
        }));
    }

    void intervalSlider()
    {
        QVERIFY(while_shown([](TFormSShow_v2 *w) {
            w->TB_DT->setValue(21);
            QCOMPARE(w->LabelDT->text(), QString("Интервал между слайдами 21 секундa"));
            QCOMPARE(w->interval, 21);
            QCOMPARE(w->TimerSShow.interval(), 21000);
            QVERIFY(!w->TB_DT->toolTip().isEmpty());
        }));
    }

    // The colour buttons set the background of the view; the fourth asks the colour dialog.
    void backgroundColours_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QColor>("dialog_choice");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("black") << 0 << QColor() << QColor(Qt::black);
        QTest::newRow("white") << 1 << QColor() << QColor(Qt::white);
        QTest::newRow("common") << 2 << QColor() << common_background_color;
        QTest::newRow("from the dialog") << 3 << QColor(10, 120, 90) << QColor(10, 120, 90);
        QTest::newRow("dialog cancelled") << 3 << QColor::fromRgb(1, 2, 3, 0) << QColor(Qt::white);
    }
    void backgroundColours()
    {
        QFETCH(int, tag);
        QFETCH(QColor, dialog_choice);
        QFETCH(QColor, colour);
        QVERIFY(while_shown([&](TFormSShow_v2 *w) {
            QTest::mouseClick(w->SB_color[1], Qt::LeftButton);
            QTest::mouseClick(w->SB_TransType_SEL, Qt::LeftButton);
            bool flag_while_open = false;
            ModalDriver<QColorDialog> dialog;
            if (tag == 3)
                dialog.when_shown([&](QColorDialog *d) {
                    flag_while_open = w->colour_dialog_open;
                    if (dialog_choice.alpha() == 0) {
                        d->reject();
                        return;
                    }
                    d->setCurrentColor(dialog_choice);
                    d->accept();
                });
            QTest::mouseClick(w->SB_color[std::size_t(tag)], Qt::LeftButton);
            QCOMPARE(w->IEV_SShow->background(), colour);
            QCOMPARE(w->background, colour);
            QVERIFY(!w->PP_perehod->isVisible());
            QVERIFY(!w->colour_dialog_open);
            if (tag == 3)
                QVERIFY(flag_while_open);
        }));
    }

    // ---- Sound

    // The archive's sounds are offered only when the sound list has rows; the chosen one plays
    // with the show and starts again at a change once it has ended.
    void archiveSound()
    {
        const int first = add_sound("song");
        add_sound("speech");
        const QString song = row_file_path(sound_list, first);
        QVERIFY(while_shown([&](TFormSShow_v2 *w) {
            QVERIFY(w->SB_SND_3->isEnabled());
            w->PageControl1->setCurrentWidget(w->TS_sound);
            QCOMPARE(w->IEV_SShow->parentWidget(), w->PP_view_sound);
            QTest::mouseClick(w->SB_SND_3, Qt::LeftButton);
            QVERIFY(w->PP_List_sound->isVisible());
            QCOMPARE(w->LB_sounds->count(), 2);
            QCOMPARE(w->LB_sounds->item(1)->text(), QString("speech"));
            w->LB_soundsClick(0);
            QCOMPARE(w->sound_row, 0);
            w->PageControl1->setCurrentWidget(w->TS_effects);
            start(w);
            QCOMPARE(device->opened, QStringList{song});
            QCOMPARE(media_player_state(), 2);
            tick(w);
            QCOMPARE(device->opened.size(), 1); // still playing
            device->finish();
            tick(w);
            QCOMPARE(device->opened, (QStringList{song, song}));
        }));
        QCOMPARE(media_player_state(), 0); // closing stops it
    }

    void noSoundsNoArchiveChoice()
    {
        QVERIFY(while_shown([](TFormSShow_v2 *w) {
            QVERIFY(!w->SB_SND_3->isEnabled());
            QVERIFY(w->SB_SND_1->isChecked());
            start(w);
            tick(w);
        }));
        QVERIFY(device->opened.isEmpty());
    }

    // "Ностальгия" is offered only when its music lies in the library's Help folder.
    void nostalgiaMusic_data()
    {
        QTest::addColumn<bool>("music");
        QTest::newRow("there") << true;
        QTest::newRow("missing") << false;
    }
    void nostalgiaMusic()
    {
        QFETCH(bool, music);
        const QString path = album->library() + "Help/N.mp3";
        if (music)
            fixture::FixtureAlbum::make_file(path);
        QVERIFY(while_shown([&](TFormSShow_v2 *w) {
            QCOMPARE(w->SB_SND_2->isEnabled(), music);
            if (!music)
                return;
            w->PageControl1->setCurrentWidget(w->TS_sound);
            QTest::mouseClick(w->SB_SND_2, Qt::LeftButton);
            QVERIFY(!w->PP_List_sound->isVisible());
            start(w);
            QCOMPARE(device->opened, QStringList{path});
        }));
    }

    // ---- The pictures

    // A coded photo is shown deciphered with the run's code; a picture that cannot be shown
    // leaves the background with the reason over it.
    void slidesLoadThroughTheLoaders()
    {
        const int coded = album->add_photo("secret.eim", solid_picture(64, 48, QColor(240, 200, 20)), true);
        current_archive().set_mutual_reference(person_list, person, photo_list, coded, true);
        const int broken = album->add_photo("broken.jpg", solid_picture(64, 48, Qt::gray));
        QVERIFY(write_bytes(row_file_path(photo_list, broken), "no picture"));
        current_archive().set_mutual_reference(person_list, person, photo_list, broken, true);
        QVERIFY(while_shown([](TFormSShow_v2 *w) {
            QCOMPARE(w->slide_count, 5);
            QTest::mouseClick(w->SB_TransType_No, Qt::LeftButton);
            start(w);
            for (int i = 0; i < 3; ++i)
                tick(w);
            QCOMPARE(w->current_slide, 3);
            QVERIFY(near(shown_colour(w), QColor(240, 200, 20)));
            QVERIFY(!w->LabelSlideError->isVisible());
            tick(w);
            QVERIFY(w->IEV_SShow->is_empty());
            QVERIFY(w->LabelSlideError->isVisible());
            QVERIFY(w->LabelSlideError->text().contains("broken.jpg"));
            QVERIFY(!w->LabelSlideError->text().startsWith("broken.jpg"));
        }));
    }
};

// A screen of 1280 by 1024 pixels, as the main window's tests use.
int main(int argc, char *argv[])
{
    TestSlideShow test;
    return run_tests_on_screen(test, 1280, 1024, argc, argv);
}

#include "tst_slideshow.moc"
