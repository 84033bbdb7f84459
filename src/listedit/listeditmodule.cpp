#include "listedit/listeditmodule.h"

ListEditModule::ListEditModule() = default;

ListEditModule::~ListEditModule() = default;
