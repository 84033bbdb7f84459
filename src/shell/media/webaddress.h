#pragma once

#include <QString>

// Web addresses open in the desktop's browser (services/shellopen.h).

// An address with "://" opens as it stands. Any other address must start with "www." or with
// no W at all, and then gets "www." put in front; an address of 7 characters or fewer, or one
// starting with one to three W letters and no point after three, is refused with a message.
// 1 when the browser was asked, else 0 (a refusal of the browser is reported too).
int open_web_address(const QString &address);
