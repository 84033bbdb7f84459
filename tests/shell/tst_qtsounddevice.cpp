#include <QtTest>

#include <optional>

#include "fakeuserinterface.h"
#include "model/messagebox.h"
#include "model/programsettings.h"
#include "services/globalkeys.h"
#include "shell/media/qtsounddevice.h"
#include "shell/media/soundplayback.h"
#include "shell/media/soundprobe.h"
#include "soundfixture.h"
#include "texts/catalogue_texts.h"

namespace {

// The message window stands in for the whole run.
std::optional<FakeUserInterface> ui;

} // namespace

// The program's own sound device on Qt Multimedia, with sound files the test writes. Build
// machines have no audio output: there the device must say so once and play nothing, without
// loading a media back end; with an output the sound plays.
class TestQtSoundDevice : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    QString tone;

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        tone = folder.filePath(QStringLiteral("тон.wav"));
        QVERIFY(write_test_wav(tone, 300));
        ui.emplace();
    }

    void init()
    {
        install_sound_device(nullptr);
        program_settings().sound_and_video_on = 1;
        sound_playing = 0;
        ui->messages.clear();
    }

    void cleanupTestCase()
    {
        install_sound_device(nullptr);
        ui.reset();
    }

    void probeTellsSoundFromOtherFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: the test's tone
        QTest::addColumn<bool>("playable");
        QTest::newRow("tone") << "tone.wav" << QByteArray() << true;
        QTest::newRow("header and nothing else")
            << "cut.wav" << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) << false;
        QTest::newRow("empty file") << "empty.wav" << QByteArray("") << false;
        QTest::newRow("text named as a sound")
            << "text.mp3" << QByteArray("Список учеников 10 Б класса\n") << false;
        QTest::newRow("garbage after RIFF")
            << "garbage.wav" << QByteArray("RIFF garbage, no sound here").repeated(9) << false;
    }
    void probeTellsSoundFromOtherFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, playable);
        const QString path = folder.filePath(name);
        QVERIFY(bytes.isEmpty() && name == QLatin1String("tone.wav") ? write_test_wav(path, 200)
                                                                     : write_bytes(path, bytes));
        QCOMPARE(sound_file_is_playable(path), playable);
    }

    void unplayableFileIsToldOnAnyMachine()
    {
        const QString path = folder.filePath(QStringLiteral("broken.wav"));
        QVERIFY(write_bytes(path, QByteArray("RIFF garbage, no sound here").repeated(9)));
        QCOMPARE(play_sound_file(path), 0);
        QCOMPARE(ui->message_texts(), QStringList{t_ne_poluchaetsya_proigryvanie_zvukovogo_fajla});
        QCOMPARE(media_player_state(), 0);
    }

    void toneWithoutAudioOutputIsToldOnce()
    {
        if (QtSoundDevice::has_audio_output())
            QSKIP("this machine has an audio output");
        QCOMPARE(play_sound_file(tone), 0);
        QCOMPARE(play_sound_file(tone), 0);
        QCOMPARE(ui->message_texts(), QStringList{t_na_kompyutere_ne_najdeno_ustrojstvo_vyvoda_zvuka});
        QCOMPARE(media_player_state(), 0);
        stop_all_playback();
    }

    void tonePlaysOnAnAudioOutput()
    {
        if (!QtSoundDevice::has_audio_output())
            QSKIP("this machine has no audio output");
        const QString long_tone = folder.filePath(QStringLiteral("долгий тон.wav"));
        QVERIFY(write_test_wav(long_tone, 3000));
        QCOMPARE(play_sound_file(long_tone), 1);
        QCOMPARE(media_player_state(), 2);
        // A missing file leaves it playing.
        QCOMPARE(play_sound_file(folder.filePath(QStringLiteral("нет такого.wav"))), 0);
        QCOMPARE(media_player_state(), 2);
        // A short tone takes the device over, comes to its end and is still held there.
        QCOMPARE(play_sound_file(tone), 1);
        QTRY_COMPARE_WITH_TIMEOUT(media_player_state(), 3, 5000);
        stop_media();
        QCOMPARE(media_player_state(), 0);
        QVERIFY(ui->messages.isEmpty());
    }
};

QTEST_MAIN(TestQtSoundDevice)
#include "tst_qtsounddevice.moc"
