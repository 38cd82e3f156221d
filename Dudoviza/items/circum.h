// The current drawing attributes of a drawing (the first base of CAllLayer): a line
// attribute record made from the profile's default line style, the units and the style name.
// Not stored.
#pragma once

#include "Dudoviza/items/linecharacter.h"
#include "platform/core/cstring.h"

// The units of the drawing state; nothing reads them yet.
class CUnits {
};

class CCircum : public CLineCharacter, public CUnits {
public:
    CCircum() = default;

    int m_nReserved = 0;
    CString m_strStyleName = "STANDARD";
};
