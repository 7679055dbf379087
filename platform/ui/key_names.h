#pragma once
// Key names of scripts and accelerator tables: a letter or digit, a number
// (decimal or 0x...), F1-F24 or a name (LEFT, RETURN, ESCAPE, APP1, ...).

#include "platform/ui/messages.h"

#include <string_view>

bool ParseKeyName(std::string_view name, UINT* key);
