#pragma once

// While the rotate window runs, the large blocks its pictures are made of (a decoded photo, the
// coefficients of a lossless turn, an encoded file) are kept by the allocator when freed and
// handed to the next picture, instead of going back to the system and coming again page fault by
// page fault: turning a set of large photos then pays for their memory once, not once a file.
// When the object is gone the kept memory is given back; the GNU allocator's threshold for giving
// a block its own mapping then stays at its usual ceiling (32 MB) rather than moving with the
// blocks freed. Only where the allocator has such settings; elsewhere nothing changes.
class KeptPictureMemory
{
public:
    KeptPictureMemory();
    KeptPictureMemory(const KeptPictureMemory &) = delete;
    KeptPictureMemory &operator=(const KeptPictureMemory &) = delete;
    ~KeptPictureMemory();

private:
    bool kept = false;
};
