/*
 * Fills in libjpeg's standard error handlers, then overrides the ones that exit and print.
 */
#include "imageviews/picturefiles/jpegerrors.h"

namespace {

void jump_on_error(j_common_ptr cinfo)
{
    // Valid because base is the first member of JumpingErrorManager, so both share one address.
    auto *manager = reinterpret_cast<JumpingErrorManager *>(cinfo->err);
    std::longjmp(manager->jump, 1);
}

void stay_quiet(j_common_ptr) { }

} // namespace

jpeg_error_mgr *jumping_errors(JumpingErrorManager &manager)
{
    jpeg_error_mgr *base = jpeg_std_error(&manager.base);
    base->error_exit = jump_on_error;
    base->output_message = stay_quiet;
    return base;
}
