#include "platform/gdi/fontenum.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/dcaccess.h"
#include "platform/gdi/fontcatalog.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace platform::gdi;

namespace {

// The logical font and metrics of a family as an enumeration reports it: the family's regular
// face, which the catalog chose to stand for it.
void DescribeFamily(const SYSTEMFONT& font, LOGFONT& lf, NEWTEXTMETRIC& ntm)
{
    lf = LOGFONT();
    std::strncpy(lf.lfFaceName, font.strFaceName, LF_FACESIZE - 1);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = font.byCharSet;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfPitchAndFamily = VARIABLE_PITCH;
    ntm = NEWTEXTMETRIC();
    ntm.tmWeight = FW_NORMAL;
    ntm.tmCharSet = font.byCharSet;
    ntm.tmPitchAndFamily = TMPF_VECTOR | TMPF_TRUETYPE;
    ntm.ntmFlags = NTM_REGULAR;
}

// The font selected into a DC as the catalog realizes it, and the DC's scale from logical
// units to device pixels. FALSE without a DC or an installed font.
BOOL SelectedFont(HDC hDC, SYSTEMFONT& font, LOGFONT& lf, double& sx, double& sy)
{
    DeviceContext* p = Impl(hDC);
    if (p == nullptr)
        return FALSE;
    const auto* pFont = p->m_state.font.as<FontObject>();
    lf = pFont != nullptr ? pFont->lf : LOGFONT();
    sx = std::fabs(p->m_state.mapping.ScaleX());
    sy = std::fabs(p->m_state.mapping.ScaleY());
    return ResolveLogFont(lf, font);
}

} // namespace

int EnumFontFamilies(HDC hdc, LPCTSTR lpszFamily, FONTENUMPROC lpEnumFontFamProc, LPARAM lParam)
{
    if (Impl(hdc) == nullptr || lpEnumFontFamProc == nullptr)
        return 0;
    std::vector<SYSTEMFONT> fonts;
    if (lpszFamily != nullptr) {
        SYSTEMFONT font;
        if (FindSystemFont(lpszFamily, font))
            fonts.push_back(font);
    } else {
        ListSystemFonts(fonts);
    }
    int result = 0;
    for (const SYSTEMFONT& font : fonts) {
        LOGFONT lf;
        NEWTEXTMETRIC ntm;
        DescribeFamily(font, lf, ntm);
        result = lpEnumFontFamProc(&lf, &ntm, TRUETYPE_FONTTYPE, lParam);
        if (result == 0)
            break;
    }
    return result;
}

HDC CreateDC(LPCTSTR lpszDriver, LPCTSTR, LPCTSTR, const void*)
{
    // One display DC for measuring: the information DC the text display uses too.
    return ::CreateIC(lpszDriver, nullptr, nullptr, nullptr);
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    HDC h = ::CreateDC(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData);
    if (h == nullptr)
        return FALSE;
    if (!Attach(h)) {
        ::DeleteDC(h);
        return FALSE;
    }
    return TRUE;
}

BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
{
    SYSTEMFONT font;
    LOGFONT lf;
    double sx = 1.0, sy = 1.0;
    if (lpBuffer == nullptr || nFirstChar > nLastChar || nLastChar > 255 || !SelectedFont(m_hDC, font, lf, sx, sy))
        return FALSE;
    const int height = int(std::lround(lf.lfHeight * sy));
    std::vector<int> pixels(nLastChar - nFirstChar + 1);
    if (!GetAnsiCharAdvances(font, EmPixelsOfHeight(font, height), nFirstChar, nLastChar, pixels.data()))
        return FALSE;
    for (size_t i = 0; i < pixels.size(); ++i)
        lpBuffer[i] = sx > 0.0 ? int(std::lround(pixels[i] / sx)) : pixels[i];
    return TRUE;
}

DWORD CDC::GetFontData(DWORD dwTable, DWORD dwOffset, LPVOID lpData, DWORD cbData) const
{
    SYSTEMFONT font;
    LOGFONT lf;
    double sx = 1.0, sy = 1.0;
    if (!SelectedFont(m_hDC, font, lf, sx, sy))
        return GDI_ERROR;
    return GetSystemFontData(font, dwTable, dwOffset, lpData, cbData);
}
