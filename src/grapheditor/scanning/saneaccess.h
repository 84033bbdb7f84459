#pragma once

#include <memory>

#include "grapheditor/scanning/scannerdevice.h"

// The scanners of the system through SANE. The library is started at the first listing and ended
// with the object; every device opened through it must be closed (destroyed) before it.
std::unique_ptr<ScannerAccess> make_sane_access();
