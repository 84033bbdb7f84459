#pragma once

#include "imageviews/coded/accesskey.h"
#include "model/secretview.h"

// The run as it starts without an access code: no key, nothing hidden for want of one.
inline void forget_access_code()
{
    remove_access_code();
    access_code_entered = 1;
    update_secret_view_flags();
}
