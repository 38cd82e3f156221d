/*
 * Interprets a small drawing script and paints it with GDI. DrawToolGlyph cuts the script into
 * steps and hands each letter with its numbers to a GlyphPainter, which carries pen colour, fill
 * colour and fill switch from one step to the next, so a colour affects only the shapes after it.
 * A rejected step stops the run, but what was painted before it remains.
 */
#include "Dudoviza/frame/toolglyph.h"

#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr int kGlyphGrid = 16;

// Reads the numbers that follow a step's letter.
std::vector<long> ReadNumbers(const char*& p, int nBase)
{
    std::vector<long> numbers;
    for (;;) {
        while (*p == ' ')
            ++p;
        char* end = nullptr;
        const long value = std::strtol(p, &end, nBase);
        // strtol leaves end at p when no number follows, which ends the list: "3 4 A" in base 10
        // gives 3 and 4 and leaves p before the A.
        if (end == p)
            break;
        numbers.push_back(value);
        p = end;
    }
    return numbers;
}

COLORREF HexColour(long value)
{
    // RGB puts red in the lowest byte, so the value cannot serve as a COLORREF directly. FF8000
    // gives red 255, green 128, blue 0.
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

class GlyphPainter {
public:
    GlyphPainter(CDC* pDC, const RECT& rect) : m_pDC(pDC), m_rect(rect) {}

    BOOL Step(char chStep, const std::vector<long>& n, const char* pszRest);

private:
    POINT Map(long x, long y) const
    {
        const long cx = m_rect.right - m_rect.left;
        const long cy = m_rect.bottom - m_rect.top;
        // Multiplying before dividing keeps the precision: with left 10 and width 32, x = 8 gives
        // 10 + 8 * 32 / 16 = 26. Fractions are dropped, and 16 lands on the right or bottom edge
        // itself.
        return {static_cast<LONG>(m_rect.left + x * cx / kGlyphGrid), static_cast<LONG>(m_rect.top + y * cy / kGlyphGrid)};
    }
    std::vector<POINT> Points(const std::vector<long>& n) const
    {
        std::vector<POINT> points;
        for (size_t i = 0; i + 1 < n.size(); i += 2)
            points.push_back(Map(n[i], n[i + 1]));
        return points;
    }
    void Shape(const std::vector<long>& n, bool bEllipse);

    CDC* m_pDC;
    RECT m_rect;
    COLORREF m_crPen = RGB(0, 0, 0);
    COLORREF m_crFill = RGB(0, 0, 0);
    bool m_bFill = false;
};

void GlyphPainter::Shape(const std::vector<long>& n, bool bEllipse)
{
    // Width 0 gives a one-pixel line, so outlines stay thin at every image size.
    CPen pen(PS_SOLID, 0, m_crPen);
    CBrush brush(m_crFill);
    CPen* pOldPen = m_pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = m_bFill ? m_pDC->SelectObject(&brush) : m_pDC->SelectStockObject(NULL_BRUSH);
    const POINT a = Map(n[0], n[1]);
    const POINT b = Map(n[2], n[3]);
    // GDI leaves out the right and bottom edges of these shapes; the added 1 makes the second
    // corner part of the figure.
    if (bEllipse)
        m_pDC->Ellipse(a.x, a.y, b.x + 1, b.y + 1);
    else
        m_pDC->Rectangle(a.x, a.y, b.x + 1, b.y + 1);
    // The old objects go back before the local pen and brush are destroyed, as GDI objects must
    // not be deleted while selected.
    m_pDC->SelectObject(pOldBrush);
    m_pDC->SelectObject(pOldPen);
}

BOOL GlyphPainter::Step(char chStep, const std::vector<long>& n, const char* pszRest)
{
    switch (chStep) {
    case 'c':
        m_crPen = n.empty() ? RGB(0, 0, 0) : HexColour(n[0]);
        // A colour step without a number sets black and is then rejected, which ends the script.
        return !n.empty();
    case 'b':
        m_crFill = n.empty() ? RGB(0, 0, 0) : HexColour(n[0]);
        m_bFill = true;
        return !n.empty();
    case 'n':
        m_bFill = false;
        return TRUE;
    case 'l': {
        if (n.size() < 4 || n.size() % 2 != 0)
            return FALSE;
        CPen pen(PS_SOLID, 0, m_crPen);
        CPen* pOld = m_pDC->SelectObject(&pen);
        const std::vector<POINT> points = Points(n);
        m_pDC->Polyline(points.data(), static_cast<int>(points.size()));
        // Polyline leaves the last pixel out; glyphs want it.
        m_pDC->SetPixel(points.back(), m_crPen);
        m_pDC->SelectObject(pOld);
        return TRUE;
    }
    case 'r':
    case 'e':
        // Shape reads n[0] to n[3] unchecked, so the count is settled here.
        if (n.size() != 4)
            return FALSE;
        Shape(n, chStep == 'e');
        return TRUE;
    case 'g': {
        if (n.size() < 6 || n.size() % 2 != 0)
            return FALSE;
        CPen pen(PS_SOLID, 0, m_crPen);
        // Polygons use the fill colour whatever m_bFill says; an 'n' step does not make them
        // hollow.
        CBrush brush(m_crFill);
        CPen* pOldPen = m_pDC->SelectObject(&pen);
        CBrush* pOldBrush = m_pDC->SelectObject(&brush);
        const std::vector<POINT> points = Points(n);
        m_pDC->Polygon(points.data(), static_cast<int>(points.size()));
        m_pDC->SelectObject(pOldBrush);
        m_pDC->SelectObject(pOldPen);
        return TRUE;
    }
    case 't': {
        if (n.size() != 2 || pszRest == nullptr)
            return FALSE;
        const POINT at = Map(n[0], n[1]);
        m_pDC->SetBkMode(TRANSPARENT);
        m_pDC->SetTextColor(m_crPen);
        // The length of 1 keeps the rest of the script out of the text.
        m_pDC->TextOut(at.x, at.y, pszRest, 1);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

BOOL DrawToolGlyph(CDC* pDC, const RECT& rect, const char* pszScript)
{
    if (pDC == nullptr || pszScript == nullptr)
        return FALSE;
    GlyphPainter painter(pDC, rect);
    const char* p = pszScript;
    while (*p != '\0') {
        while (*p == ' ' || *p == ';')
            ++p;
        if (*p == '\0')
            break;
        const char chStep = *p++;
        const bool bHex = chStep == 'c' || chStep == 'b';
        std::vector<long> numbers = ReadNumbers(p, bHex ? 16 : 10);
        const char* pszRest = nullptr;
        if (chStep == 't') {
            while (*p == ' ')
                ++p;
            pszRest = p;
            // Stepping past the character here lets it be a ';' without ending the step early. A
            // space cannot be drawn, as the loop above skips it.
            if (*p != '\0')
                ++p;
        }
        if (!painter.Step(chStep, numbers, pszRest))
            return FALSE;
        // Whatever is left of the step up to its ';' is ignored.
        while (*p != '\0' && *p != ';')
            ++p;
    }
    return TRUE;
}
