#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Where a slot's picture was read from, so that a view that lets pictures go can have it read
// again: the file, whether it is coded, and the side it was decoded for (0: full size).
struct ThumbnailSource
{
    QString path;
    bool coded = false;
    int side = 0;

    bool is_set() const { return !path.isEmpty(); }
};

// What the picture loaders need of a thumbnail view: its number of slots and a way to put a
// picture into one. The thumbnail widgets implement it.
class ThumbnailSlots
{
public:
    virtual ~ThumbnailSlots() = default;
    virtual int slot_count() const = 0;
    // A null picture empties the slot.
    virtual void set_slot_image(int slot, const QImage &picture) = 0;
    // The side of the slots' pictures: plain files are decoded no larger than needed for it
    // (0: at full size).
    virtual int slot_picture_side() const { return 0; }
    // A picture read from a file, with where it came from and, for views that keep them, the
    // compressed bytes it was decoded from (empty when the file was not kept). Views that keep
    // every picture need neither.
    virtual void set_slot_read_image(int slot, const QImage &picture, const ThumbnailSource &source,
                                     const QByteArray &packed)
    {
        Q_UNUSED(source);
        Q_UNUSED(packed);
        set_slot_image(slot, picture);
    }
    // Whether the view keeps the compressed bytes of small picture files, so that it can show a
    // picture again without reading its file.
    virtual bool keeps_packed_pictures() const { return false; }
};

// Set by the first plain thumbnail that could not be read, for the rest of the run: from then on
// a missing file empties its slot without a read being tried.
extern bool thumbnail_load_failed;

// A file's picture into slot `slot` (nothing for a slot outside 0..count - 1): coded files are
// deciphered with the run's access code (the slot is left as it was when that fails), plain
// ones read by their content.
void set_thumbnail_from_file(int slot, ThumbnailSlots *view, const QString &path, bool coded);
// coded = load kind 1 or 2.
void set_thumbnail_by_file_kind(int slot, ThumbnailSlots *view, const QString &path);
// For a photo row (list 1, row 0 or more) coded is the row's coded mark, otherwise by file kind.
void set_thumbnail_from_item_file(int slot, ThumbnailSlots *view, const QString &path, int list, int row);
// The row's small photo, or its file when the small photo is missing.
void set_thumbnail_of_item(int slot, ThumbnailSlots *view, int list, int row);
