/*
 * Reads a colour as a model number and four floats, and sets it in a colour record by a switch on
 * the model.
 */
#include "Dudoviza/import/importedcolour.h"

#include "Dudoviza/import/importfileformat.h"
#include "outside/general/colorstruct.h"
#include "platform/core/archive.h"

#include <algorithm>
#include <cmath>

namespace {

BYTE ComponentByte(float f)
{
    // Tested before the clamp, which lets a NaN through to the cast; an infinity gives 0 too, not
    // 255.
    if (!std::isfinite(f))
        return 0;
    // Clamped before the cast, which is undefined outside a byte's range: 0.5 gives 127.5, so 127.
    return static_cast<BYTE>(std::clamp(static_cast<double>(f) * 255.0, 0.0, 255.0));
}

} // namespace

ImportedColour ReadImportedColour(CArchive& ar)
{
    ImportedColour colour;
    ar >> colour.nModel;
    for (float& c : colour.c)
        ar >> c;
    return colour;
}

void SetImportedColour(COLORSTRUCT& colour, const ImportedColour& in)
{
    const BYTE v[4] = {ComponentByte(in.c[0]), ComponentByte(in.c[1]), ComponentByte(in.c[2]),
                       ComponentByte(in.c[3])};
    switch (in.nModel) {
    case kImportColourGrey:
        SetColorRGB(&colour, "", v[0], v[0], v[0]);
        break;
    case kImportColourRGB:
        SetColorRGB(&colour, "", v[0], v[1], v[2]);
        break;
    case kImportColourCMYK:
        SetColorCMYK(&colour, "", v[0], v[1], v[2], v[3]);
        break;
    default:
        break;
    }
}
