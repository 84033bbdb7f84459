#pragma once

#include <QString>

#include <memory>

class QWidget;

// The album viewer's video player: plays a video file on a surface the viewer shows over the
// picture. The program's plays through Qt Multimedia, without sound on a machine that has no
// audio output; tests give the viewer one of their own.
class AlbumVideoPlayback
{
public:
    enum class State { closed, playing, paused, stopped };

    virtual ~AlbumVideoPlayback() = default;
    // Closes what was held, then plays the file on the surface: false when it cannot.
    virtual bool play(const QString &path, QWidget *surface) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void close() = 0;
    virtual State state() const = 0;
};

// The program's player (Qt Multimedia), its frames drawn on the surface.
std::unique_ptr<AlbumVideoPlayback> make_album_video_playback();
