#pragma once

// How many changes of an archive its information file lacks. It reads and counts as a number: a
// change adds to it, and a reader of the Album sets it to 0 once what it read is the Album (or puts
// back a number it took). Rows made to follow what is on disk while a journal of the work stands
// for them (archive/filejournal.h) are counted apart: no such setting takes them off, only a write
// of the archive does. The journal goes only once the information file holds those rows, and a
// count that a read had set to 0 would let it go before.
class ChangeCount
{
public:
    ChangeCount() = default;

    operator int() const { return counted + kept; }

    // The count set (to 0, or back to a number taken before): never below the changes kept until
    // the archive is written.
    ChangeCount &operator=(int changes)
    {
        counted = changes > kept ? changes - kept : 0;
        return *this;
    }
    ChangeCount &operator++()
    {
        ++counted;
        return *this;
    }
    ChangeCount &operator+=(int changes)
    {
        counted += changes;
        return *this;
    }

    // A change that only a write of the archive takes off the count.
    void keep_until_written() { ++kept; }
    // The archive was written: its information file holds every change.
    void written()
    {
        counted = 0;
        kept = 0;
    }
    int kept_until_written() const { return kept; }

private:
    int counted = 0;
    int kept = 0;
};
