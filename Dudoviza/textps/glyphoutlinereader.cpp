#include "Dudoviza/textps/glyphoutlinereader.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/glyphoutline.h"
#include "platform/gdi/textmetrics.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr double kFixedUnit = 65536.0;
// Room for the outline of an ordinary glyph, so that one call usually reads it; a larger one
// is measured first and the room grown to it.
constexpr size_t kFirstOutlineRoom = 1000;

MAT2 IdentityMatrix()
{
    MAT2 m;
    m.eM11.value = 1;
    m.eM22.value = 1;
    return m;
}

double FixedToDouble(const FIXED& f)
{
    return f.value + f.fract / kFixedUnit;
}

} // namespace

CGlyphOutlineReader::CGlyphOutlineReader()
{
    m_pDC = CDC::FromHandle(CreateIC("DISPLAY", nullptr, nullptr, nullptr));
}

CGlyphOutlineReader::~CGlyphOutlineReader()
{
    if (m_pDC == nullptr)
        return;
    const HDC hdc = m_pDC->GetSafeHdc();
    // The fonts go after the DC, so that none is still selected when it is deleted.
    DeleteDC(hdc);
    m_faces.clear();
}

CGlyphOutlineReader::Face* CGlyphOutlineReader::SelectFace(WORD wCharSet, const CString& strFace)
{
    // Glyph after glyph of a text comes from the face the last one came from: a repeat keeps
    // the face selected and needs no look-up.
    if (m_pSelected != nullptr && m_bySelectedCharSet == BYTE(wCharSet)
        && m_strSelected == strFace.str())
        return m_pSelected->nEm != 0 ? m_pSelected : nullptr;
    const auto key = std::make_pair(std::string(strFace.str()), BYTE(wCharSet));
    auto it = m_faces.find(key);
    if (it == m_faces.end()) {
        Face face;
        LOGFONT lf;
        std::strncpy(lf.lfFaceName, strFace, LF_FACESIZE - 1);
        lf.lfCharSet = BYTE(wCharSet);
        OUTLINETEXTMETRIC otm;
        auto tryFont = [&]() {
            face.pFont = std::make_unique<CFont>();
            if (!face.pFont->CreateFontIndirect(&lf))
                return false;
            m_pDC->SelectObject(face.pFont.get());
            return GetOutlineTextMetrics(m_pDC->GetSafeHdc(), UINT(sizeof(otm)), &otm) != 0;
        };
        bool bFound = tryFont();
        if (!bFound) {
            lf.lfCharSet = GB2312_CHARSET;
            bFound = tryFont();
        }
        if (bFound && otm.otmEMSquare > 0) {
            // One device unit a design unit: the outline comes as the font holds it.
            lf.lfHeight = -LONG(otm.otmEMSquare);
            lf.lfWidth = 0;
            if (tryFont())
                face.nEm = otm.otmEMSquare;
        }
        it = m_faces.emplace(key, std::move(face)).first;
    }
    // The trial fonts above may have left another font selected, so the choice is made anew.
    m_pSelected = nullptr;
    if (it->second.nEm == 0)
        return nullptr;
    m_pDC->SelectObject(it->second.pFont.get());
    m_pSelected = &it->second;
    m_strSelected = key.first;
    m_bySelectedCharSet = key.second;
    return m_pSelected;
}

BOOL CGlyphOutlineReader::ReadOutline(WORD wCharSet, WORD wCode, const CString& strFace, NATIVEOUTLINE& outline)
{
    if (m_pDC == nullptr)
        return FALSE;
    Face* pFace = SelectFace(wCharSet, strFace);
    if (pFace == nullptr)
        return FALSE;
    const HDC hdc = m_pDC->GetSafeHdc();
    const MAT2 identity = IdentityMatrix();
    GLYPHMETRICS gm;
    if (m_room.size() < kFirstOutlineRoom)
        m_room.resize(kFirstOutlineRoom);
    DWORD n = GetGlyphOutline(hdc, wCode, GGO_NATIVE, &gm, DWORD(m_room.size()), m_room.data(), &identity);
    if (n == GDI_ERROR) {
        // Too little room, or no glyph at all: the measure tells which.
        n = GetGlyphOutline(hdc, wCode, GGO_NATIVE, &gm, 0, nullptr, &identity);
        if (n == GDI_ERROR || n == 0)
            return FALSE;
        m_room.resize(n);
        if (GetGlyphOutline(hdc, wCode, GGO_NATIVE, &gm, n, m_room.data(), &identity) != n)
            return FALSE;
    }
    if (n == 0)
        return FALSE;
    outline.records.assign(m_room.begin(), m_room.begin() + std::ptrdiff_t(n));
    outline.nEm = pFace->nEm;
    outline.nAdvance = gm.gmCellIncX;
    return TRUE;
}

UINT CGlyphOutlineReader::FaceEm(WORD wCharSet, const CString& strFace)
{
    const Face* pFace = m_pDC != nullptr ? SelectFace(wCharSet, strFace) : nullptr;
    return pFace != nullptr ? pFace->nEm : 0;
}

BOOL CGlyphOutlineReader::WalkOutline(WORD wCharSet, WORD wCode, const CString& strFace, CNativeOutlineSink& sink)
{
    if (m_pDC == nullptr || SelectFace(wCharSet, strFace) == nullptr)
        return FALSE;
    const MAT2 identity = IdentityMatrix();
    const DWORD n = WalkGlyphOutline(m_pDC->GetSafeHdc(), wCode, &identity, sink);
    return n != GDI_ERROR && n != 0;
}

void WalkNativeOutline(const BYTE* pBytes, size_t nBytes, CNativeOutlineSink& sink)
{
    size_t at = 0;
    while (at + sizeof(TTPOLYGONHEADER) <= nBytes) {
        TTPOLYGONHEADER header;
        std::memcpy(&header, pBytes + at, sizeof(header));
        if (header.cb < sizeof(header) || header.cb > nBytes - at)
            return;
        const size_t end = at + header.cb;
        double cx = FixedToDouble(header.pfxStart.x), cy = FixedToDouble(header.pfxStart.y);
        sink.BeginFigure(cx, cy);
        size_t r = at + sizeof(header);
        while (r + 2 * sizeof(WORD) <= end) {
            WORD head[2];
            std::memcpy(head, pBytes + r, sizeof(head));
            const size_t size = 2 * sizeof(WORD) + size_t(head[1]) * sizeof(POINTFX);
            if (size > end - r)
                return;
            WalkNativeRecord(head[0], pBytes + r + 2 * sizeof(WORD), head[1], cx, cy, sink);
            r += size;
        }
        sink.EndFigure();
        at = end;
    }
}
