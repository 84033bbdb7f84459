#pragma once

// The EXIF library (exiv2) reports odd files on its own error stream; the program reports what
// matters itself, so the library is kept quiet before every use.
void quiet_exif_library();
