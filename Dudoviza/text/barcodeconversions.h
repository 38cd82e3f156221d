// The conversions the barcode's item builder needs: the line environment of the barcode's
// text items, and points to millimetres.
#pragma once

#include "platform/core/types.h"

struct COLORSTRUCT;
class LINEENV;

namespace barcode {

// A fresh line environment for a barcode text: no line gap, the font of the library, the
// sizes (points) in quarter points, the bar colour.
void MakeBarcodeLineEnv(LINEENV& env, const COLORSTRUCT& foreground, double dXSize, double dYSize, int nFontLib,
                        WORD wFontId);

} // namespace barcode

// Divides four lengths in points in place by 72 / 25.3995, giving millimetres.
double* PointsToMillimetres(double* pdValues);
