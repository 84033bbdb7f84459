#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// libjpeg reports fatal errors through error_exit, which must not return: this manager jumps
// back to the caller's setjmp on jump. Functions that call setjmp hold no objects with
// destructors. Warnings (about damaged data, say) are not printed: the reader shows a picture as
// far as it could be read.
struct JumpingErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Sets the manager up; the result is what cinfo.err is set to before the codec is created.
jpeg_error_mgr *jumping_errors(JumpingErrorManager &manager);
