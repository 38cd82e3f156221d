// Colours of the PostScript import file into the colour record.
#pragma once

#include "Dudoviza/import/importedpostscript.h"

class CArchive;
struct COLORSTRUCT;

// Model (int) and four floats.
ImportedColour ReadImportedColour(CArchive& ar);
// Each component x 255, truncated (clamped to 0-255). Grey is written as the RGB colour of
// equal parts, since the colour record has no grey model; RGB and CMYK as they are. Any other
// model leaves the record as it is.
void SetImportedColour(COLORSTRUCT& colour, const ImportedColour& in);
