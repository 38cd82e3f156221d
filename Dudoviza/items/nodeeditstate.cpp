#include "Dudoviza/items/nodeeditstate.h"

#include "Dudoviza/items/editsections.h"

CNodeEditState::CNodeEditState() = default;
