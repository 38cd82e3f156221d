// The display names of the item types (string IDS_ITEMTYPE_BASE + type code, English and
// Chinese), as messages about an item name its kind.
#pragma once

#include "platform/core/cstring.h"

// Adds the names to the items' string table; called at start-up, and by GetItemTypeName
// itself so that a message never misses a name.
void RegisterItemTypeNames();
// The type's name in the current language; empty for a code without a name (the image
// placements of EPS files, the clip containers and any unknown code).
CString GetItemTypeName(int nType);
