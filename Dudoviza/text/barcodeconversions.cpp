#include "Dudoviza/text/barcodeconversions.h"

#include "outside/general/colorstruct.h"
#include "outside/quillanrecords/lineenv.h"

namespace {

// The line environment counts font sizes in quarter points.
constexpr double kQuartersPerPoint = 4;
constexpr int kMarginCount = 4;

} // namespace

namespace barcode {

void MakeBarcodeLineEnv(LINEENV& env, const COLORSTRUCT& foreground, double dXSize, double dYSize, int nFontLib,
                        WORD wFontId)
{
    // A fresh record made once: its constructors fill the same values every time.
    static const LINEENV kFresh;
    env = kFresh;
    env.m_nLineGap = 0;
    env.m_SimpleFont.SetLibFont(nFontLib, wFontId);
    env.m_SimpleFont.SetXSize(static_cast<WORD>(static_cast<SHORT>(dXSize * kQuartersPerPoint)));
    env.m_SimpleFont.SetYSize(static_cast<WORD>(static_cast<SHORT>(dYSize * kQuartersPerPoint)));
    CMYKCOLOR cmyk;
    GetColorCMYK(&foreground, &cmyk);
    env.m_TextColor.C = cmyk.c;
    env.m_TextColor.M = cmyk.m;
    env.m_TextColor.Y = cmyk.y;
    env.m_TextColor.K = cmyk.k;
}

} // namespace barcode

double* PointsToMillimetres(double* pdValues)
{
    for (int i = 0; i < kMarginCount; ++i)
        pdValues[i] /= barcode::POINTS_PER_MILLIMETRE;
    return pdValues;
}
