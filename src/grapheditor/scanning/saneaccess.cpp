/*
 * Wraps the SANE C library behind the ScannerAccess and ScannerDevice interfaces, so callers
 * handle Qt values and never a SANE type. The access object starts the library, lists devices and
 * opens them by name; an opened device turns descriptors into options, writes values back in the
 * layout SANE expects and hands frame bytes through unchanged. Both share one count of open
 * devices, and a listing restarts the library only while that count is zero. A page runs as
 * start_frame, then read until end_of_frame, repeated until a frame is marked last, then cancel.
 */
#include "grapheditor/scanning/saneaccess.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Statuses without a case of their own, such as a paper jam, an open cover or an I/O error, fall
// together into failed, so a caller cannot tell them apart.
ScanStatus scan_status_of(SANE_Status status)
{
    switch (status) {
    case SANE_STATUS_GOOD:
        return ScanStatus::good;
    case SANE_STATUS_EOF:
        return ScanStatus::end_of_frame;
    case SANE_STATUS_CANCELLED:
        return ScanStatus::cancelled;
    case SANE_STATUS_NO_DOCS:
        return ScanStatus::no_documents;
    default:
        return ScanStatus::failed;
    }
}

// A SANE group and a type unknown here both end as group, which options() lists without reading a
// value.
ScannerOption::Kind option_kind(SANE_Value_Type type)
{
    switch (type) {
    case SANE_TYPE_BOOL:
        return ScannerOption::Kind::boolean;
    case SANE_TYPE_INT:
        return ScannerOption::Kind::integer;
    case SANE_TYPE_FIXED:
        return ScannerOption::Kind::fixed;
    case SANE_TYPE_STRING:
        return ScannerOption::Kind::text;
    case SANE_TYPE_BUTTON:
        return ScannerOption::Kind::button;
    default:
        return ScannerOption::Kind::group;
    }
}

// A word of an integer or fixed option as a number.
double word_value(SANE_Value_Type type, SANE_Word word)
{
    // SANE fixed numbers carry 16 fraction bits: the word 1638400 is 25.0 (1638400 / 65536).
    return type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : static_cast<double>(word);
}

SANE_Word value_word(SANE_Value_Type type, double value)
{
    // The cast to a word cuts the fraction off, so half is added away from zero first: 299.6 gives
    // 300 and -2.5 gives -3. Fixed values keep their fraction in the scaled word instead.
    return type == SANE_TYPE_FIXED ? SANE_FIX(value) : static_cast<SANE_Word>(value < 0 ? value - 0.5 : value + 0.5);
}

ScanFrameShape::Format frame_format(SANE_Frame frame)
{
    // The default takes SANE's grey frame as well as any format not named here.
    switch (frame) {
    case SANE_FRAME_RGB:
        return ScanFrameShape::Format::rgb;
    case SANE_FRAME_RED:
        return ScanFrameShape::Format::red;
    case SANE_FRAME_GREEN:
        return ScanFrameShape::Format::green;
    case SANE_FRAME_BLUE:
        return ScanFrameShape::Format::blue;
    default:
        return ScanFrameShape::Format::grey;
    }
}

// Owns one SANE handle from construction to destruction. The counter it refers to lives in the
// SaneAccess that opened it, so the device must be destroyed first.
class SaneDevice : public ScannerDevice
{
public:
    SaneDevice(SANE_Handle handle, int &open_devices)
        : handle(handle)
        , open_devices(open_devices)
    {
        // While this count is above zero, devices() leaves the running library alone; a restart
        // would invalidate the handle.
        ++open_devices;
    }
    ~SaneDevice() override
    {
        sane_close(handle);
        --open_devices;
    }
    // A copy would close the same handle twice and count down twice.
    SaneDevice(const SaneDevice &) = delete;
    SaneDevice &operator=(const SaneDevice &) = delete;

    QList<ScannerOption> options() override;
    bool set_option(int index, const QVariant &value, bool *reload) override;
    bool set_automatic(int index) override;
    ScanStatus start_frame(ScanFrameShape *shape) override;
    ScanStatus read(char *buffer, int max, int *length) override;
    void cancel() override { sane_cancel(handle); }

private:
    SANE_Handle handle;
    int &open_devices;
};

QList<ScannerOption> SaneDevice::options()
{
    QList<ScannerOption> result;
    // Option 0 is the number of options, not one to show or set.
    for (int index = 1;; ++index) {
        const SANE_Option_Descriptor *descriptor = sane_get_option_descriptor(handle, index);
        // SANE answers an index past the last option with null, which ends the loop without
        // reading option 0.
        if (!descriptor)
            break;
        ScannerOption option;
        option.index = index;
        // A missing text becomes an empty one; an empty name later keeps the option out of the
        // dialog's form.
        option.name = QString::fromUtf8(descriptor->name ? descriptor->name : "");
        option.title = QString::fromUtf8(descriptor->title ? descriptor->title : "");
        option.description = QString::fromUtf8(descriptor->desc ? descriptor->desc : "");
        option.kind = option_kind(descriptor->type);
        option.unit = descriptor->unit;
        option.active = SANE_OPTION_IS_ACTIVE(descriptor->cap);
        option.settable = SANE_OPTION_IS_SETTABLE(descriptor->cap);
        option.automatic = (descriptor->cap & SANE_CAP_AUTOMATIC) != 0;
        // The size is in bytes, so a table of 1024 bytes holds 256 four-byte words. A size of 0
        // still counts as one value. Texts keep the count of 1, as their size is a buffer length.
        if (descriptor->type == SANE_TYPE_INT || descriptor->type == SANE_TYPE_FIXED || descriptor->type == SANE_TYPE_BOOL)
            option.count = std::max(1, descriptor->size / static_cast<int>(sizeof(SANE_Word)));
        // The constraint is a union: its type tells which member may be read.
        switch (descriptor->constraint_type) {
        case SANE_CONSTRAINT_RANGE:
            option.constraint = ScannerOption::Constraint::range;
            // Limits and step are words of the option's own type, so they need the same conversion
            // as its value.
            option.minimum = word_value(descriptor->type, descriptor->constraint.range->min);
            option.maximum = word_value(descriptor->type, descriptor->constraint.range->max);
            option.step = word_value(descriptor->type, descriptor->constraint.range->quant);
            break;
        case SANE_CONSTRAINT_WORD_LIST:
            option.constraint = ScannerOption::Constraint::word_list;
            // Word 0 is the length of the list, so {3, 100, 200, 300} is read from k = 1 to 3.
            for (int k = 1; k <= descriptor->constraint.word_list[0]; ++k)
                option.words.append(word_value(descriptor->type, descriptor->constraint.word_list[k]));
            break;
        case SANE_CONSTRAINT_STRING_LIST:
            option.constraint = ScannerOption::Constraint::string_list;
            // Unlike the word list, this one has no length and ends with a null pointer.
            for (int k = 0; descriptor->constraint.string_list[k]; ++k)
                option.strings.append(QString::fromUtf8(descriptor->constraint.string_list[k]));
            break;
        default:
            break;
        }
        // SANE gives no value for an inactive option, and buttons and groups hold none; these keep
        // an invalid QVariant.
        if (option.active && descriptor->size > 0 && option.kind != ScannerOption::Kind::button
            && option.kind != ScannerOption::Kind::group) {
            // The extra zero byte ends a text even when the backend fills the whole size.
            std::vector<char> buffer(static_cast<size_t>(descriptor->size) + 1, 0);
            // A failed read leaves the value invalid but keeps the option in the list.
            if (sane_control_option(handle, index, SANE_ACTION_GET_VALUE, buffer.data(), nullptr) == SANE_STATUS_GOOD) {
                if (descriptor->type == SANE_TYPE_STRING) {
                    option.value = QString::fromUtf8(buffer.data());
                } else {
                    SANE_Word word = 0;
                    // Of an array this takes the first word. Copying avoids reading a word through
                    // a char pointer.
                    std::memcpy(&word, buffer.data(), sizeof word);
                    if (descriptor->type == SANE_TYPE_BOOL)
                        option.value = word != SANE_FALSE;
                    else
                        option.value = word_value(descriptor->type, word);
                }
            }
        }
        result.append(option);
    }
    return result;
}

bool SaneDevice::set_option(int index, const QVariant &value, bool *reload)
{
    // The descriptor is fetched again on each call, since setting another option may have made
    // this one inactive since the list was read.
    const SANE_Option_Descriptor *descriptor = sane_get_option_descriptor(handle, index);
    if (!descriptor || !SANE_OPTION_IS_SETTABLE(descriptor->cap) || !SANE_OPTION_IS_ACTIVE(descriptor->cap))
        return false;
    SANE_Int info = 0;
    SANE_Status status = SANE_STATUS_INVAL;
    switch (descriptor->type) {
    case SANE_TYPE_BOOL: {
        // An array option takes all its values at once; each gets the one given.
        std::vector<SANE_Word> words(static_cast<size_t>(std::max(1, descriptor->size / 4)),
                                     value.toBool() ? SANE_TRUE : SANE_FALSE);
        status = sane_control_option(handle, index, SANE_ACTION_SET_VALUE, words.data(), &info);
        break;
    }
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED: {
        std::vector<SANE_Word> words(static_cast<size_t>(std::max(1, descriptor->size / 4)),
                                     value_word(descriptor->type, value.toDouble()));
        status = sane_control_option(handle, index, SANE_ACTION_SET_VALUE, words.data(), &info);
        break;
    }
    case SANE_TYPE_STRING: {
        QByteArray text = value.toString().toUtf8();
        // The size includes the closing zero and counts UTF-8 bytes, not characters: a size of 8
        // takes at most 7 bytes.
        if (text.size() >= descriptor->size)
            return false;
        // Padded to the full size because the backend may write the value it settled on back into
        // this buffer.
        text.resize(descriptor->size, '\0');
        status = sane_control_option(handle, index, SANE_ACTION_SET_VALUE, text.data(), &info);
        break;
    }
    default:
        return false;
    }
    // Written whenever the device was asked, also when it refused; the early returns above leave
    // it untouched, so the caller must initialise it. A value the device rounded is not reported
    // here: options() has to be read again to see it.
    if (reload)
        *reload = (info & SANE_INFO_RELOAD_OPTIONS) != 0;
    return status == SANE_STATUS_GOOD;
}

bool SaneDevice::set_automatic(int index)
{
    // Neither the new value nor a change in other options is reported, so options() must be read
    // again afterwards.
    return sane_control_option(handle, index, SANE_ACTION_SET_AUTO, nullptr, nullptr) == SANE_STATUS_GOOD;
}

ScanStatus SaneDevice::start_frame(ScanFrameShape *shape)
{
    // An empty feeder shows up here, as no_documents, before any shape is filled in.
    const SANE_Status started = sane_start(handle);
    if (started != SANE_STATUS_GOOD)
        return scan_status_of(started);
    SANE_Parameters parameters{};
    // Asked after the start, because before it SANE gives only an estimate. When this fails the
    // scan has already begun, so the caller still has to cancel.
    const SANE_Status asked = sane_get_parameters(handle, &parameters);
    if (asked != SANE_STATUS_GOOD)
        return scan_status_of(asked);
    shape->format = frame_format(parameters.format);
    shape->last_frame = parameters.last_frame != SANE_FALSE;
    shape->bytes_per_line = parameters.bytes_per_line;
    shape->pixels_per_line = parameters.pixels_per_line;
    // SANE's -1 for an unknown height passes through as it is; picture_from_frames then counts the
    // lines from the data.
    shape->lines = parameters.lines;
    shape->depth = parameters.depth;
    return ScanStatus::good;
}

ScanStatus SaneDevice::read(char *buffer, int max, int *length)
{
    // Starts at zero so that a failing call reports no bytes. A good read may bring fewer than max
    // bytes; the end of the frame comes as a status of its own, not as a short read.
    SANE_Int got = 0;
    const SANE_Status status = sane_read(handle, reinterpret_cast<SANE_Byte *>(buffer), max, &got);
    *length = got;
    return scan_status_of(status);
}

// Pairs each successful sane_init with one sane_exit. The flag records whether the library is
// running; the counter is changed by the devices themselves.
class SaneAccess : public ScannerAccess
{
public:
    SaneAccess() = default;
    ~SaneAccess() override
    {
        if (started)
            sane_exit();
    }
    SaneAccess(const SaneAccess &) = delete;
    SaneAccess &operator=(const SaneAccess &) = delete;

    QList<ScannerEntry> devices() override;
    std::unique_ptr<ScannerDevice> open(const QString &name) override;

private:
    bool started = false;
    int open_devices = 0;

    void start()
    {
        SANE_Int version = 0;
        // After a failure the flag stays false, so the next devices() or open() tries again.
        started = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    }
};

QList<ScannerEntry> SaneAccess::devices()
{
    // The backends read their configuration when the library starts: a fresh start finds what
    // was installed or plugged in since, which an open device forbids.
    if (open_devices == 0) {
        if (started)
            sane_exit();
        start();
    }
    QList<ScannerEntry> result;
    // The array and its strings belong to the library and are replaced by a later listing, hence
    // the copies into QString below.
    const SANE_Device **list = nullptr;
    // SANE_FALSE asks for network scanners as well as local ones. A failed start or listing gives
    // the same empty list as a system without scanners.
    if (!started || sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return result;
    for (int k = 0; list[k]; ++k) {
        result.append({QString::fromUtf8(list[k]->name), QString::fromUtf8(list[k]->vendor),
                       QString::fromUtf8(list[k]->model), QString::fromUtf8(list[k]->type)});
    }
    return result;
}

std::unique_ptr<ScannerDevice> SaneAccess::open(const QString &name)
{
    // A device can be opened by a remembered name without a listing first. A library already
    // running is kept, so other open devices are not disturbed.
    if (!started)
        start();
    SANE_Handle handle = nullptr;
    if (!started || sane_open(name.toUtf8().constData(), &handle) != SANE_STATUS_GOOD || !handle)
        return nullptr;
    return std::make_unique<SaneDevice>(handle, open_devices);
}

} // namespace

// Creating the object does not start SANE yet; the first devices() or open() does.
std::unique_ptr<ScannerAccess> make_sane_access()
{
    return std::make_unique<SaneAccess>();
}
