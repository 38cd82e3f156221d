#include "Dudoviza/items/linecharacter.h"

#include "Dudoviza/geometry/viewmapping.h"
#include "Dudoviza/output/psexport.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/core/profile.h"
#include "platform/gdi/pen.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

const char kLineProfileSection[] = "线条属性";

namespace {

// A device width from a document width: truncated, held to what an int can carry (a damaged
// file may hold any double).
int WidthInPixels(double dWidth, CViewMapping* pView)
{
    const double w = dWidth * pView->GetViewZoom().m_dZoom;
    if (!(w > 0.0))
        return 0;
    if (w >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(w);
}

DWORD PenStyleBits(const CLineCharacter* pLine)
{
    DWORD style = PS_GEOMETRIC;
    switch (pLine->m_nJoin) {
    case 0: style |= PS_JOIN_MITER; break;
    case 1: style |= PS_JOIN_ROUND; break;
    default: style |= PS_JOIN_BEVEL; break;
    }
    switch (pLine->m_nCap) {
    case 0: style |= PS_ENDCAP_FLAT; break;
    case 2: style |= PS_ENDCAP_SQUARE; break;
    default: style |= PS_ENDCAP_ROUND; break;
    }
    return style;
}

// The profile's default line style as every new line character starts from it.
struct ProfileLineDefaults {
    // FALSE: the profile names no style, and the built-in one holds.
    BOOL bSet = FALSE;
    BOOL bHasColor = FALSE;
    COLORSTRUCT color;
    double dWidth = 0.0;
    int nCap = 0;
    int nJoin = 0;
};

ProfileLineDefaults ReadProfileLineDefaults(const CProfile& profile)
{
    ProfileLineDefaults d;
    const UINT v = profile.GetProfileInt(kLineProfileSection, "CapJoin", 255) & 0xFF;
    if (v == 255)
        return d;
    d.bSet = TRUE;
    const CString color = profile.GetProfileString(kLineProfileSection, "Color", "");
    if (!color.IsEmpty()) {
        d.bHasColor = TRUE;
        ParseColorString(&d.color, color);
    }
    const CString width = profile.GetProfileString(kLineProfileSection, "LineW", "0.028347014705014");
    d.dWidth = std::atof(width);
    d.nCap = static_cast<int>(v >> 2);
    d.nJoin = static_cast<int>(v & 3);
    return d;
}

// Read once and kept until the profile changes: opening a drawing builds one line character
// per item, and reading the file for each would take most of the time of opening.
const ProfileLineDefaults& LineDefaults()
{
    static ProfileLineDefaults cached;
    static std::optional<unsigned> readAt;
    CProfile& profile = platform::AppProfile();
    const unsigned nChanges = profile.GetChangeCount();
    if (readAt != nChanges) {
        cached = ReadProfileLineDefaults(profile);
        readAt = nChanges;
    }
    return cached;
}

} // namespace

CLineCharacter::CLineCharacter()
{
    const ProfileLineDefaults& d = LineDefaults();
    if (!d.bSet)
        return;
    ASSERT(d.bHasColor);
    if (d.bHasColor)
        m_Color.SetColorData(d.color.GetData());
    m_dWidth = d.dWidth;
    m_nCap = d.nCap;
    m_nJoin = d.nJoin;
}

// What Copy takes, set in place: an item copy then builds no black colour to overwrite.
CLineCharacter::CLineCharacter(const CLineCharacter& other)
    : m_Color(other.m_Color), m_dWidth(other.m_dWidth), m_nCap(other.m_nCap), m_nJoin(other.m_nJoin),
      m_dMiterLimit(other.m_dMiterLimit)
{
}

void CLineCharacter::Copy(const CLineCharacter& other)
{
    CopyColor(&m_Color, &other.m_Color);
    m_dWidth = other.m_dWidth;
    m_nCap = other.m_nCap;
    m_nJoin = other.m_nJoin;
    m_dMiterLimit = other.m_dMiterLimit;
}

CDashPattern& CLineCharacter::EditDash()
{
    if (!m_pDash)
        m_pDash = std::make_unique<CDashPattern>();
    return *m_pDash;
}

BOOL CLineCharacter::OutputPS(CFile* pFile, int /*nUnused*/, CPSExport* pExport) const
{
    pExport->WriteLineWidth(pFile, m_dWidth);
    pExport->WriteLineCap(pFile, m_nCap);
    pExport->WriteLineJoin(pFile, m_nJoin);
    WritePSColor(pFile, pExport, m_Color);
    return TRUE;
}

CArchive& operator<<(CArchive& ar, const CLineCharacter& line)
{
    WriteColorStructRGB(ar, line.m_Color);
    const CDashPattern* pDash = line.GetDash();
    ar << line.m_dWidth << (pDash != nullptr ? pDash->m_dOffset : 0.0);
    const INT_PTR nLengths = pDash != nullptr ? pDash->m_Lengths.GetSize() : 0;
    ar << static_cast<int>(nLengths);
    for (INT_PTR i = 0; i < nLengths; ++i)
        ar << pDash->m_Lengths[i];
    ar << line.m_nCap << line.m_nJoin << line.m_dMiterLimit;
    return ar;
}

CArchive& operator>>(CArchive& ar, CLineCharacter& line)
{
    ReadColorStructRGB(ar, line.m_Color);
    double dOffset = 0.0;
    ar >> line.m_dWidth >> dOffset;
    int nCount = 0;
    ar >> nCount;
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    // The stored form of no pattern; any other offset (-0 too) is kept, so that the line is
    // stored again with the bytes it was read from.
    if (std::bit_cast<std::uint64_t>(dOffset) == 0 && nCount == 0) {
        line.ClearDash();
    } else {
        CDashPattern& dash = line.EditDash();
        dash.m_dOffset = dOffset;
        dash.m_Lengths.RemoveAll();
        // One length read at a time: a count larger than the data ends at the end of the data
        // instead of reserving memory for it.
        for (int i = 0; i < nCount; ++i) {
            double d = 0.0;
            ar >> d;
            dash.m_Lengths.Add(d);
        }
    }
    ar >> line.m_nCap >> line.m_nJoin >> line.m_dMiterLimit;
    return ar;
}

BOOL CreateLineCharacterPen(CPen* pPen, const CLineCharacter* pLine, CViewMapping* pView)
{
    return CreateLinePen(pPen, LineCharacterPenLook(pLine, pView));
}

LinePenLook LineCharacterPenLook(const CLineCharacter* pLine, CViewMapping* pView)
{
    LinePenLook look;
    look.nStyle = static_cast<int>(PenStyleBits(pLine) | PS_SOLID);
    look.nWidth = std::max(WidthInPixels(pLine->m_dWidth, pView), 1);
    look.color = pLine->m_Color.GetCachedRGB();
    return look;
}

BOOL CreateLinePen(CPen* pPen, const LinePenLook& look)
{
    LOGBRUSH brush;
    brush.lbStyle = BS_SOLID;
    brush.lbColor = look.color;
    return pPen->CreatePen(look.nStyle, look.nWidth, &brush);
}

BOOL CreateSelectedPen(CPen* pPen, const CLineCharacter* pLine, CViewMapping* pView)
{
    const int nWidth = WidthInPixels(pLine->m_dWidth, pView);
    if (nWidth < 1)
        return pPen->CreatePen(PS_DASH, 1, RGB(0, 0, 255));
    // Every system this program runs on draws hatched geometric pens (the original kept them
    // for Windows NT).
    LOGBRUSH brush;
    brush.lbStyle = BS_HATCHED;
    brush.lbColor = RGB(0, 0, 255);
    brush.lbHatch = HS_DIAGCROSS;
    return pPen->CreatePen(static_cast<int>(PenStyleBits(pLine)), nWidth, &brush);
}

void WritePSColor(CFile* pFile, CPSExport* pExport, const COLORSTRUCT& color)
{
    if (color.nModel == COLOR_MODEL_SEPARATION) {
        pExport->WriteColor(pFile, &color);
        return;
    }
    CMYKCOLOR cmyk;
    GetColorCMYK(&color, &cmyk);
    pExport->WriteCMYKColor(pFile, cmyk.c, cmyk.m, cmyk.y, cmyk.k);
}
