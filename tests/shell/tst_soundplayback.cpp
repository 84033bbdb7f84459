/*
 * Plays sounds on a fake device that records what was opened and closed, and checks return codes,
 * device state, the sound_playing flag and the messages told. The device, the setting, the flag
 * and the message list outlive a single case, so init puts them all back before each one. Tests
 * call play_sound_file and the stopping functions, then read the result from the device and from
 * media_player_state, whose codes run from 0 (nothing ready) through 1 (open) and 2 (playing) to 3
 * (stopped or paused).
 */
#include <QtTest>

#include <optional>

#include "app/program.h"
#include "fakeuserinterface.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "services/globalkeys.h"
#include "shell/media/mediawindow.h"
#include "shell/media/soundplayback.h"
#include "soundfixture.h"
#include "texts/catalogue_texts.h"

namespace {

// The message window stands in for the whole run.
std::optional<FakeUserInterface> ui;

} // namespace

// Sounds on a device of the tests: what plays, what is refused and told, and what stops it.
class TestSoundPlayback : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    // Not owned: the object belongs to whoever took it in install_sound_device, and init points
    // this at a new one for each case.
    FakeSoundDevice *device = nullptr;

    // Writes the file on first use and afterwards only returns its path. The bytes are no real
    // sound; a test makes a file unplayable by putting its path into the device's own set.
    QString file(const QString &name)
    {
        const QString path = folder.filePath(name);
        if (!QFile::exists(path))
            write_bytes(path, "sound");
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        // Built here and not as a plain global, so that it is created and, in cleanupTestCase,
        // destroyed while the application object exists.
        ui.emplace();
    }

    void init()
    {
        auto fresh = std::make_unique<FakeSoundDevice>();
        // The pointer has to be taken before the move, after which fresh no longer holds the
        // device.
        device = fresh.get();
        install_sound_device(std::move(fresh));
        // switchOffPlaysNothing leaves this at 0, which would silence every later case.
        program_settings().sound_and_video_on = 1;
        sound_playing = 0;
        ui->messages.clear();
    }

    void cleanupTestCase() { ui.reset(); }

    void playableSoundStarts()
    {
        const QString a = file("a.wav");
        QCOMPARE(play_sound_file(a), 1);
        QCOMPARE(device->opened, QStringList{a});
        QCOMPARE(media_player_state(), 2);
        QCOMPARE(sound_playing, 1);
        QVERIFY(ui->messages.isEmpty());

        // A new sound takes the device over.
        const QString b = file("b.wav");
        QCOMPARE(play_sound_file(b), 1);
        QCOMPARE(device->opened, (QStringList{a, b}));
        // The one close is that of a.wav, made when b.wav took over; nothing was open before
        // a.wav, so its own start closed nothing.
        QCOMPARE(device->closes, 1);
        // One that came to its end is still held: the slide show starts it again on this code.
        device->finish();
        QCOMPARE(media_player_state(), 3);
    }

    void missingFileLeavesThePlayingSoundAlone_data()
    {
        QTest::addColumn<bool>("playing_before");
        QTest::addColumn<QString>("name");
        QTest::newRow("nothing plays") << false << "missing.wav";
        QTest::newRow("another sound plays") << true << "missing.wav";
        QTest::newRow("empty path while a sound plays") << true << "";
    }
    // A path that names no file is turned down before the device is touched: the code is 0,
    // nothing is opened, closed or told, and a sound already playing stays in state 2.
    void missingFileLeavesThePlayingSoundAlone()
    {
        QFETCH(bool, playing_before);
        QFETCH(QString, name);
        if (playing_before)
            QCOMPARE(play_sound_file(file("playing.wav")), 1);
        // One if a sound was started first, otherwise 0; the count must be the same after the
        // refused call.
        const int opens = device->opened.size();
        // An empty name is passed on as an empty path. Through filePath it would become the folder
        // itself, which exists.
        QCOMPARE(play_sound_file(name.isEmpty() ? QString() : folder.filePath(name)), 0);
        QCOMPARE(device->opened.size(), opens);
        QCOMPARE(device->closes, 0);
        QCOMPARE(media_player_state(), playing_before ? 2 : 0);
        QVERIFY(ui->messages.isEmpty());
    }

    void unplayableFileIsTold()
    {
        QCOMPARE(play_sound_file(file("playing.wav")), 1);
        const QString broken = file("broken.wav");
        device->unplayable.insert(broken);
        QCOMPARE(play_sound_file(broken), 0);
        QCOMPARE(ui->message_texts(),
                 QStringList{QStringLiteral("Не получается проигрывание звукового файла")});
        QCOMPARE(media_player_state(), 0); // the device was closed for the new file and stays so
        QCOMPARE(sound_playing, 1); // the flag is the earlier sound's, and stays
        stop_media(); // nothing held: nothing to do
        // Still the single close made when broken.wav was tried; stop_media added none.
        QCOMPARE(device->closes, 1);
    }

    void noAudioOutputIsToldOnceAndPlaybackGoesOn()
    {
        device->no_output = true;
        const QString a = file("a.wav");
        QCOMPARE(play_sound_file(a), 0);
        QCOMPARE(play_sound_file(a), 0);
        // Exactly one message for two refused calls.
        QCOMPARE(ui->message_texts(), QStringList{t_na_kompyutere_ne_najdeno_ustrojstvo_vyvoda_zvuka});
        QCOMPARE(media_player_state(), 0);
        QCOMPARE(sound_playing, 0);
        // An output plugged in later plays.
        device->no_output = false;
        QCOMPARE(play_sound_file(a), 1);
        QCOMPARE(ui->messages.size(), 1);
    }

    // Here the start succeeds and the failure comes later from the device, so it can be learnt
    // only from the message and the state, not from the return code.
    void soundThatFailsWhilePlayingIsTold()
    {
        QCOMPARE(play_sound_file(file("a.wav")), 1);
        device->fail();
        QCOMPARE(ui->message_texts(), QStringList{t_ne_poluchaetsya_proigryvanie_zvukovogo_fajla});
        QCOMPARE(media_player_state(), 0);
    }

    void switchOffPlaysNothing()
    {
        program_settings().sound_and_video_on = 0;
        QCOMPARE(play_sound_file(file("a.wav")), 0);
        QVERIFY(device->opened.isEmpty());
        QVERIFY(ui->messages.isEmpty());
    }

    void f5StopsTheSoundAndSwitchesPlaybackOff()
    {
        // F5 reaches the playback as the program connects it.
        const std::unique_ptr<Program> program = build_program({QStringLiteral("kelvara"), folder.path()});
        // Set after the program is built, so that the fake is the last interface installed.
        install_user_interface(&*ui);
        QCOMPARE(play_sound_file(file("a.wav")), 1);
        // The key toggles the setting: 1 to 0 here, which also stops the sound, and 0 to 1 at the
        // second press.
        handle_global_key(Qt::Key_F5);
        QCOMPARE(program_settings().sound_and_video_on, 0);
        QCOMPARE(media_player_state(), 0);
        QCOMPARE(sound_playing, 0);
        QCOMPARE(play_sound_file(file("a.wav")), 0);
        // Only the first play reached the device; the one tried while playback was off opened
        // nothing.
        QCOMPARE(device->opened.size(), 1);
        handle_global_key(Qt::Key_F5); // on again: nothing starts by itself
        QCOMPARE(program_settings().sound_and_video_on, 1);
        QCOMPARE(media_player_state(), 0);
        QCOMPARE(play_sound_file(file("a.wav")), 1);
    }

    // stop_media acts on a sound held by play_sound_file. The first call closes it and clears the
    // flag, so the second finds nothing and the count of closes stays 1.
    void stopMediaClosesOnlyItsOwnSoundOnce()
    {
        QCOMPARE(play_sound_file(file("a.wav")), 1);
        stop_media();
        QCOMPARE(device->closes, 1);
        QCOMPARE(sound_playing, 0);
        stop_media();
        QCOMPARE(device->closes, 1);

        // A sound that play_sound_file did not start is not stop_media's.
        device->open(file("other.wav"));
        device->play();
        stop_media();
        QCOMPARE(media_player_state(), 2);
    }

    void closeMediaDeviceStopsWhatPlays_data()
    {
        QTest::addColumn<bool>("finished");
        QTest::addColumn<int>("state_after");
        QTest::newRow("playing") << false << 0;
        QTest::newRow("come to its end") << true << 3;
    }
    // close_media_device ends a playing sound (2 becomes 0) but leaves a finished one held in
    // state 3; stop_all_playback then brings either case to 0.
    void closeMediaDeviceStopsWhatPlays()
    {
        QFETCH(bool, finished);
        QFETCH(int, state_after);
        QCOMPARE(play_sound_file(file("a.wav")), 1);
        if (finished)
            device->finish();
        close_media_device();
        QCOMPARE(media_player_state(), state_after);
        stop_all_playback(); // closes whatever is left
        QCOMPARE(media_player_state(), 0);
    }

    // Six device modes fold into four codes. Not ready and seeking both give 0, stopped and paused
    // both give 3. The modes travel as int, so the table needs no metatype for the enum.
    void stateCodes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("code");
        QTest::newRow("not ready") << int(SoundDeviceMode::not_ready) << 0;
        QTest::newRow("seeking") << int(SoundDeviceMode::seeking) << 0;
        QTest::newRow("open") << int(SoundDeviceMode::open) << 1;
        QTest::newRow("playing") << int(SoundDeviceMode::playing) << 2;
        QTest::newRow("stopped") << int(SoundDeviceMode::stopped) << 3;
        QTest::newRow("paused") << int(SoundDeviceMode::paused) << 3;
    }
    void stateCodes()
    {
        QFETCH(int, mode);
        QFETCH(int, code);
        device->current = SoundDeviceMode(mode);
        QCOMPARE(media_player_state(), code);
    }
};

QTEST_MAIN(TestSoundPlayback)
#include "tst_soundplayback.moc"
