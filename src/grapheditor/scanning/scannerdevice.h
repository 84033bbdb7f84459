#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// What the graphic editor needs of a scanner, so that its window never calls the scanner library
// itself: the list of devices, a device's options (what its own dialog shows and sets), and the
// frames of one page. SANE stands behind it (saneaccess.h); a test may put another in its place.

// One device as the list of devices names it.
struct ScannerEntry
{
    QString name; // what opening it takes
    QString vendor;
    QString model;
    QString type;
};

// How an operation of the device ended.
enum class ScanStatus {
    good,
    end_of_frame, // a read found the frame complete
    cancelled,
    no_documents, // the document feeder is empty
    failed
};

// One option of a device, as its descriptor gives it, with its value.
struct ScannerOption
{
    enum class Kind { boolean, integer, fixed, text, button, group };
    enum class Constraint { none, range, word_list, string_list };

    int index = 0;
    QString name; // empty for a group
    QString title;
    QString description;
    Kind kind = Kind::group;
    Constraint constraint = Constraint::none;
    int unit = 0; // the scanner library's unit code (pixels, bits, mm, dpi, percent, microseconds)
    int count = 1; // values held: more than one for an array
    bool active = false;
    bool settable = false; // the program may set it (not only detected)
    bool automatic = false; // the device can choose it itself
    double minimum = 0;
    double maximum = 0;
    double step = 0; // 0: any value between
    QList<double> words; // the values a word list allows
    QStringList strings; // the values a string list allows
    QVariant value; // bool, double (integer and fixed) or QString; the first value of an array
};

// The shape of one frame of a page, as the device reports it once the frame started.
struct ScanFrameShape
{
    enum class Format { grey, rgb, red, green, blue };

    Format format = Format::grey;
    bool last_frame = true;
    int bytes_per_line = 0;
    int pixels_per_line = 0;
    int lines = -1; // -1: not known before the frame ends (a hand scanner)
    int depth = 8; // bits of one sample: 1, 8 or 16
};

// One frame as read: its shape and its bytes.
struct ScanFrame
{
    ScanFrameShape shape;
    QByteArray data;
};

// An opened device. Options are read and set on the window's thread; a page's frames may be read
// on another thread while the window waits; cancel() may be called from any thread at any time.
class ScannerDevice
{
public:
    virtual ~ScannerDevice() = default;

    virtual QList<ScannerOption> options() = 0;
    // Sets an option (a bool, a number or a text; nothing presses a button). False when the
    // device refused it; reload is set when other options changed with it.
    virtual bool set_option(int index, const QVariant &value, bool *reload) = 0;
    // Lets the device choose the option's value itself.
    virtual bool set_automatic(int index) = 0;
    // Starts the next frame and tells its shape.
    virtual ScanStatus start_frame(ScanFrameShape *shape) = 0;
    // Reads what the frame has ready, at most max bytes; end_of_frame when it is complete.
    virtual ScanStatus read(char *buffer, int max, int *length) = 0;
    // Ends the page, the scan in progress or the finished one.
    virtual void cancel() = 0;
};

// The scanners of the system.
class ScannerAccess
{
public:
    virtual ~ScannerAccess() = default;

    // The devices there are now. With no device open the library is started afresh, so that a
    // scanner plugged in since is found.
    virtual QList<ScannerEntry> devices() = 0;
    // Opens a device by its name; null when it cannot be opened.
    virtual std::unique_ptr<ScannerDevice> open(const QString &name) = 0;
};
