// The conversions the barcode's item builder needs: the line environment of the barcode's
// text items, and points to millimetres.
#pragma once

#include "platform/core/types.h"

struct COLORSTRUCT;
class LINEENV;

namespace barcode {

// The program's inch is 25.3995 mm; the barcode is laid out in millimetres and its items are
// made in points.
constexpr double MILLIMETRES_PER_INCH = 25.3995;
constexpr double POINTS_PER_MILLIMETRE = 2.8347014705014;

// A fresh line environment for a barcode text: no line gap, the font of the library, the
// sizes (points) in quarter points, the bar colour.
void MakeBarcodeLineEnv(LINEENV& env, const COLORSTRUCT& foreground, double dXSize, double dYSize, int nFontLib,
                        WORD wFontId);

} // namespace barcode

// Divides four lengths in points in place by 72 / 25.3995, giving millimetres.
double* PointsToMillimetres(double* pdValues);
