#pragma once

// The file lists live with the editing layer, which the connection editor shares; this name
// stays for the programs that still include it here.
#include "editing/filelists/sef.h"
