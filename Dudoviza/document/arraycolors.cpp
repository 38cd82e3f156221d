/*
 * Works out the line colours and widths of array copies. ChooseArrayColorModel picks one working
 * model, PrepareArrayColor brings each end colour into it, and BlendArrayColor and
 * ArrayCornerColor then calculate on plain integer components. MakeArrayColor turns a result back
 * into a colour record, which SetCopyLine writes to the copy. The colours passed to a blend or a
 * corner must share one model, because only the first argument's model is looked at.
 */
#include "Dudoviza/document/arraycolors.h"

#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/linecharacter.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr double kMinCornerWidth = 1e-6;
constexpr double kMaxCornerWidth = 100.0;
constexpr int kMaxRGB = 255;
constexpr int kMaxCMYK = 255;
constexpr int kMaxHue = 360;
constexpr int kMaxPercent = 100;
// SetLineCharacter: every attribute set.
constexpr BYTE kSetWholeLine = 3;

bool IsBlendModel(SHORT nModel)
{
    return nModel == COLOR_MODEL_RGB || nModel == COLOR_MODEL_CMYK || nModel == COLOR_MODEL_HSB;
}

// Any model other than RGB and CMYK is measured as HSB, where component 0 runs to 360 and the
// others to 100.
int ComponentLimit(SHORT nModel, int k)
{
    switch (nModel) {
    case COLOR_MODEL_RGB:
        return kMaxRGB;
    case COLOR_MODEL_CMYK:
        return kMaxCMYK;
    default:
        return k == 0 ? kMaxHue : kMaxPercent;
    }
}

} // namespace

SHORT ChooseArrayColorModel(const COLORSTRUCT* const* ppColors, int nCount)
{
    // The count is tested first, so an empty array is never read.
    if (nCount <= 0 || !IsBlendModel(ppColors[0]->nModel))
        return COLOR_MODEL_HSB;
    for (int i = 1; i < nCount; ++i) {
        if (ppColors[i]->nModel != ppColors[0]->nModel)
            return COLOR_MODEL_HSB;
    }
    return ppColors[0]->nModel;
}

ArrayColor PrepareArrayColor(const COLORSTRUCT& color, SHORT nModel)
{
    ArrayColor out;
    out.nModel = nModel;
    int v[4] = {0, 0, 0, 0};
    if (color.nModel == nModel) {
        for (int k = 0; k < 4; ++k)
            v[k] = color.nValue[k];
    } else if (nModel == COLOR_MODEL_RGB) {
        const COLORREF rgb = GetColorRGB(&color);
        v[0] = GetRValue(rgb);
        v[1] = GetGValue(rgb);
        v[2] = GetBValue(rgb);
    } else if (nModel == COLOR_MODEL_CMYK) {
        CMYKCOLOR cmyk;
        GetColorCMYK(&color, &cmyk);
        v[0] = cmyk.c;
        v[1] = cmyk.m;
        v[2] = cmyk.y;
        v[3] = cmyk.k;
    } else {
        HSBCOLOR hsb;
        GetColorHSB(&color, &hsb);
        v[0] = static_cast<int>(hsb.hue);
        v[1] = static_cast<int>(hsb.saturation);
        v[2] = static_cast<int>(hsb.brightness);
    }
    // After a conversion to RGB or HSB the fourth component is still 0 here; as 1 it stays 1
    // through a corner (1 * 1 / 1).
    for (int k = 0; k < 4; ++k)
        out.nValue[k] = v[k] == 0 ? 1 : v[k];
    return out;
}

ArrayColor BlendArrayColor(const ArrayColor& from, const ArrayColor& to, double t)
{
    ArrayColor out;
    out.nModel = from.nModel;
    for (int k = 0; k < 4; ++k)
        out.nValue[k] = static_cast<int>((1.0 - t) * from.nValue[k] + t * to.nValue[k]);
    return out;
}

ArrayColor ArrayCornerColor(const ArrayColor& from, const ArrayColor& toX, const ArrayColor& toY)
{
    ArrayColor out;
    out.nModel = from.nModel;
    for (int k = 0; k < 4; ++k) {
        const int nDivisor = from.nValue[k] != 0 ? from.nValue[k] : 1;
        // The product is formed in 64 bits before dividing. With from 100, toX 200 and toY 150 the
        // corner is 300, which the clamp brings down to 255 in RGB.
        const long long nCorner = static_cast<long long>(toX.nValue[k]) * toY.nValue[k] / nDivisor;
        out.nValue[k] = static_cast<int>(std::clamp<long long>(nCorner, 0, ComponentLimit(from.nModel, k)));
    }
    return out;
}

COLORSTRUCT MakeArrayColor(const ArrayColor& color)
{
    COLORSTRUCT out;
    std::memset(out.szName, 0, sizeof(out.szName));
    out.nModel = color.nModel;
    out.nTint = 100;
    for (int k = 0; k < 4; ++k)
        out.nValue[k] = static_cast<SHORT>(color.nValue[k]);
    // Computed from the record itself, so the model, tint and components must be set before this.
    out.crCached = GetColorRGB(&out);
    return out;
}

double ArrayCornerWidth(double w0, double wX, double wY)
{
    if (w0 < kMinCornerWidth)
        return kMaxCornerWidth;
    // Widths 2, 4 and 6 give a corner of 4 * 6 / 2 = 12.
    return std::min(wX * wY / w0, kMaxCornerWidth);
}

void SetCopyLine(CGItem* pCopy, const ArrayColor* pColor, const double* pWidth)
{
    if (pColor != nullptr) {
        CLineCharacter line(pCopy->m_LineCharacter);
        line.m_Color = MakeArrayColor(*pColor);
        pCopy->SetLineCharacter(line, kSetWholeLine);
    }
    if (pWidth != nullptr) {
        // Copied from the item again, after the colour was set: a copy taken earlier would write
        // the old colour back.
        CLineCharacter line(pCopy->m_LineCharacter);
        line.m_dWidth = *pWidth;
        pCopy->SetLineCharacter(line, kSetWholeLine);
    }
}
