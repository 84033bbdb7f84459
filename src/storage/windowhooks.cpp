#include "storage/windowhooks.h"

StorageWindowHooks storage_window_hooks;

void install_storage_window_hooks(const StorageWindowHooks &hooks)
{
    storage_window_hooks = hooks;
}
