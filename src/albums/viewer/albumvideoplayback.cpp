/*
 * Plays a video file through Qt Multimedia by painting the frames its sink hands over onto a label
 * laid on the caller's surface. Starting a video builds a new player, sink and, where possible,
 * audio output, after close has torn down the previous ones; the destructor goes through close
 * too. While there is no player, pausing and resuming do nothing and the state reads closed.
 */
#include "albums/viewer/albumvideoplayback.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

// Frames go onto a label that fills the surface; the sound goes to the default output, when
// the machine has one.
class QtAlbumVideoPlayback final : public AlbumVideoPlayback
{
public:
    ~QtAlbumVideoPlayback() override { close(); }

    bool play(const QString &path, QWidget *surface) override
    {
        close();
        if (!surface)
            return false;
        player = std::make_unique<QMediaPlayer>();
        sink = std::make_unique<QVideoSink>();
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            output = std::make_unique<QAudioOutput>();
            player->setAudioOutput(output.get());
        }
        // The surface owns the label and may delete it first; the QPointer then turns null, so
        // close does not delete it twice. The label takes the surface's size as it is now.
        frame_label = new QLabel(surface);
        frame_label->setGeometry(surface->rect());
        frame_label->setAlignment(Qt::AlignCenter);
        // Clicks and moves are the surface's: they pause, run and bring the run button back.
        frame_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        frame_label->show();
        // With the label as the connection's context, deleting the label also ends the connection.
        QObject::connect(sink.get(), &QVideoSink::videoFrameChanged, frame_label, [this](const QVideoFrame &frame) {
            if (frame_label)
                frame_label->setPixmap(QPixmap::fromImage(frame.toImage().scaled(
                    frame_label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        });
        player->setVideoSink(sink.get());
        player->setSource(QUrl::fromLocalFile(path));
        player->play();
        return player->error() == QMediaPlayer::NoError;
    }

    void pause() override
    {
        if (player)
            player->pause();
    }

    void resume() override
    {
        if (player)
            player->play();
    }

    void close() override
    {
        // The player is stopped and destroyed before the sink and output it points to. This runs
        // equally well when nothing was opened, since resetting empty pointers and deleting null
        // do nothing.
        if (player)
            player->stop();
        player.reset();
        sink.reset();
        output.reset();
        delete frame_label.data();
    }

    State state() const override
    {
        if (!player)
            return State::closed;
        // A video that ran to its end reads as stopped, not closed, until close removes the
        // player.
        switch (player->playbackState()) {
        case QMediaPlayer::PlayingState:
            return State::playing;
        case QMediaPlayer::PausedState:
            return State::paused;
        default:
            return State::stopped;
        }
    }

private:
    // The player goes first, letting go of its sink and output.
    std::unique_ptr<QAudioOutput> output;
    std::unique_ptr<QVideoSink> sink;
    std::unique_ptr<QMediaPlayer> player;
    QPointer<QLabel> frame_label;
};

} // namespace

std::unique_ptr<AlbumVideoPlayback> make_album_video_playback()
{
    return std::make_unique<QtAlbumVideoPlayback>();
}
