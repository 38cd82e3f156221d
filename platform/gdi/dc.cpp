#include "platform/gdi/dc.h"

#include "platform/core/debug.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/devicecontext.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"
#include "platform/gdi/rasterregion.h"
#include "platform/gdi/rgn.h"
#include "platform/gdi/screen.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <utility>

using namespace platform::gdi;

namespace {

DeviceContext* Impl(HDC hDC)
{
    return DeviceContext::Find(hDC);
}

// A field of the DC's state, or fail without a DC.
template <class T> T ReadState(HDC hDC, T DcState::*field, T fail)
{
    DeviceContext* p = Impl(hDC);
    return p != nullptr ? p->m_state.*field : fail;
}

// Sets a field of the DC's state and returns the value before, or fail without a DC.
template <class T> T ExchangeState(HDC hDC, T DcState::*field, T value, T fail)
{
    DeviceContext* p = Impl(hDC);
    return p != nullptr ? std::exchange(p->m_state.*field, value) : fail;
}

template <class T> T ReadMapping(HDC hDC, T (DcMapping::*get)() const)
{
    DeviceContext* p = Impl(hDC);
    return p != nullptr ? (p->m_state.mapping.*get)() : T();
}

// Changes the DC's mapping and returns what get gave before the change.
template <class T, class Change> T ChangeMapping(HDC hDC, T (DcMapping::*get)() const, Change change)
{
    DeviceContext* p = Impl(hDC);
    if (p == nullptr)
        return T();
    const T old = (p->m_state.mapping.*get)();
    change(p->m_state.mapping);
    return old;
}

// MulDiv: a * b / c rounded half away from zero, without overflow in between.
LONG MulDivRound(LONG a, LONG b, LONG c)
{
    if (c == 0)
        return -1;
    const long long num = static_cast<long long>(a) * b;
    const long long q = (std::llabs(num) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    const long long r = (num < 0) != (c < 0) ? -q : q;
    return static_cast<LONG>(std::clamp<long long>(r, INT32_MIN, INT32_MAX));
}

// Swaps the object held by a state slot; returns the handle of the one before, or null
// when that one was deleted while selected (its handle is gone).
HGDIOBJ Swap(ObjectRef& slot, GdiObject* pObject)
{
    GdiObject* pOld = slot.get();
    HGDIOBJ hOld = pOld != nullptr && !pOld->bDeletePending ? HandleOf(pOld) : nullptr;
    slot = ObjectRef(pObject);
    return hOld;
}

bool StateHoldsBitmap(const DeviceContext* pDC, const GdiObject* pBitmap)
{
    if (pDC->m_state.bitmap.get() == pBitmap)
        return true;
    for (const DcState& s : pDC->m_saved)
        if (s.bitmap.get() == pBitmap)
            return true;
    return false;
}

// The previous bitmap of a memory DC leaves it unless a saved state still holds it.
void ReleaseBitmap(DeviceContext* pDC, GdiObject* pOld)
{
    auto* pBitmap = static_cast<BitmapObject*>(pOld);
    if (pBitmap != nullptr && pBitmap->pSelectedInto == pDC && !StateHoldsBitmap(pDC, pBitmap))
        pBitmap->pSelectedInto = nullptr;
}

HGDIOBJ SelectHandle(DeviceContext* pDC, HGDIOBJ hObject)
{
    GdiObject* p = FindObject(hObject);
    if (pDC == nullptr || p == nullptr)
        return nullptr;
    switch (p->nType) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return Swap(pDC->m_state.pen, p);
    case OBJ_BRUSH: return Swap(pDC->m_state.brush, p);
    case OBJ_FONT: return Swap(pDC->m_state.font, p);
    case OBJ_BITMAP: {
        auto* pBitmap = static_cast<BitmapObject*>(p);
        if (pDC->m_kind != DcKind::Memory)
            return nullptr;
        if (!pBitmap->bStock && pBitmap->pSelectedInto != nullptr && pBitmap->pSelectedInto != pDC)
            return nullptr;
        GdiObject* pOld = pDC->m_state.bitmap.get();
        ObjectRef keep(pOld);
        HGDIOBJ hOld = Swap(pDC->m_state.bitmap, p);
        if (!pBitmap->bStock)
            pBitmap->pSelectedInto = pDC;
        if (pOld != p)
            ReleaseBitmap(pDC, pOld);
        return hOld;
    }
    default: return nullptr;
    }
}

// Selects the object of a wrapper when it is of the kind find looks for; returns the
// wrapper of the object selected before.
template <class Wrapper, class Find> Wrapper* SelectWrapper(HDC hDC, const CGdiObject* pObject, Find find)
{
    if (pObject == nullptr || find(pObject->m_hObject) == nullptr)
        return nullptr;
    return dynamic_cast<Wrapper*>(CGdiObject::FromHandle(SelectHandle(Impl(hDC), pObject->m_hObject)));
}

// A rectangle given in logical units as device pixels [left, right) x [top, bottom). The
// corners are kept within 2^30 so that QRect's width and height stay in range.
QRect DeviceRect(DeviceContext* pDC, int x1, int y1, int x2, int y2)
{
    static constexpr LONG kLimit = 1 << 30;
    auto clamp = [](LONG v) { return std::clamp(v, -kLimit, kLimit); };
    const POINT a = pDC->m_state.mapping.LPtoDP(POINT{x1, y1});
    const POINT b = pDC->m_state.mapping.LPtoDP(POINT{x2, y2});
    return QRect(QPoint(clamp(std::min(a.x, b.x)), clamp(std::min(a.y, b.y))),
                 QPoint(clamp(std::max(a.x, b.x)) - 1, clamp(std::max(a.y, b.y)) - 1));
}

// The box of Rectangle, Ellipse and Arc: the corners in device space, normalized, without
// the right and bottom edges.
QRectF ShapeBox(DeviceContext* pDC, int x1, int y1, int x2, int y2)
{
    const int nRop2 = pDC->m_state.nRop2;
    const QPointF a = pDC->ToDevice(x1, y1, nRop2);
    const QPointF b = pDC->ToDevice(x2, y2, nRop2);
    const double l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x()) - 1;
    const double t = std::min(a.y(), b.y()), btm = std::max(a.y(), b.y()) - 1;
    return QRectF(QPointF(l, t), QPointF(std::max(l, r), std::max(t, btm)));
}

// Each open figure closed, as FillPath and StrokeAndFillPath close them.
QPainterPath CloseFigures(const QPainterPath& src)
{
    QPainterPath out;
    QPointF start, last;
    bool bAny = false;
    for (int i = 0; i < src.elementCount(); ++i) {
        const QPainterPath::Element e = src.elementAt(i);
        if (e.isMoveTo()) {
            if (bAny && last != start)
                out.lineTo(start);
            start = last = e;
            bAny = true;
            out.moveTo(e);
        } else if (e.isLineTo()) {
            out.lineTo(e);
            last = e;
        } else if (e.isCurveTo() && i + 2 < src.elementCount()) {
            const QPointF c2 = src.elementAt(i + 1), end = src.elementAt(i + 2);
            out.cubicTo(e, c2, end);
            last = end;
            i += 2;
        }
    }
    if (bAny && last != start)
        out.lineTo(start);
    return out;
}

Qt::FillRule FillRuleOf(int nPolyFillMode)
{
    return nPolyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
}

// Where a drawing call puts its figures: into the DC's path inside BeginPath/EndPath, or
// into a path of its own that is drawn when the call ends.
class Figures {
public:
    explicit Figures(DeviceContext* pDC)
        : m_pDC(pDC), m_bRecording(pDC->m_pathState == DeviceContext::PathState::Open),
          m_path(m_bRecording ? pDC->m_path : m_own), m_bOpen(m_bRecording ? pDC->m_bFigureOpen : m_bOwnOpen)
    {
    }
    bool Recording() const { return m_bRecording; }
    QPointF Dev(int x, int y) const { return m_pDC->ToDevice(x, y, m_pDC->m_state.nRop2); }
    QPointF Dev(POINT pt) const { return Dev(pt.x, pt.y); }

    void MoveTo(QPointF pt)
    {
        m_path.moveTo(pt);
        m_bOpen = true;
    }
    // A line or curve continues the open figure, or starts one at the current position.
    void LineTo(QPointF from, QPointF to)
    {
        Start(from);
        m_path.lineTo(to);
    }
    void CubicTo(QPointF from, QPointF c1, QPointF c2, QPointF end)
    {
        Start(from);
        m_path.cubicTo(c1, c2, end);
    }
    void Close()
    {
        if (m_bOpen)
            m_path.closeSubpath();
        m_bOpen = false;
    }
    void AddClosed(const QPainterPath& figure)
    {
        m_path.addPath(figure);
        m_bOpen = false;
    }
    void ArcFigure(const QRectF& box, double startDeg, double sweepDeg)
    {
        m_path.arcMoveTo(box, startDeg);
        m_path.arcTo(box, startDeg, sweepDeg);
        m_bOpen = true;
    }
    // Outside a path: the lines with the pen.
    void Stroke()
    {
        if (!m_bRecording)
            m_pDC->StrokeDevicePath(m_own, m_pDC->m_state.pen.as<PenObject>(), m_pDC->m_state.nRop2);
    }
    // Outside a path: the shape filled with the brush, then outlined with the pen.
    void FillAndStroke()
    {
        if (m_bRecording)
            return;
        QPainterPath fill = m_own;
        fill.setFillRule(FillRuleOf(m_pDC->m_state.nPolyFillMode));
        m_pDC->FillDevicePath(fill, m_pDC->m_state.brush.as<BrushObject>(), m_pDC->m_state.nRop2);
        m_pDC->StrokeDevicePath(m_own, m_pDC->m_state.pen.as<PenObject>(), m_pDC->m_state.nRop2);
    }

private:
    void Start(QPointF from)
    {
        if (!m_bOpen) {
            m_path.moveTo(from);
            m_bOpen = true;
        }
    }

    DeviceContext* m_pDC;
    bool m_bRecording;
    QPainterPath m_own;
    bool m_bOwnOpen = false;
    QPainterPath& m_path;
    bool& m_bOpen;
};

// The angle Qt's arcs use (degrees, counterclockwise on the screen, measured on the circle
// that the ellipse is squeezed from) of the ellipse point on the ray towards pt.
double ArcAngle(const QRectF& box, QPointF pt)
{
    const QPointF c = box.center();
    const double rx = box.width() / 2, ry = box.height() / 2;
    const double dx = pt.x() - c.x(), dy = c.y() - pt.y();
    const double a = std::atan2(ry > 0 ? dy / ry : dy, rx > 0 ? dx / rx : dx);
    return a * 180.0 / std::numbers::pi;
}

bool HaveGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The Qt font of a LOGFONT drawn at the given device pixels per logical unit.
QFont RealizeFont(const LOGFONT& lf, double scaleX, double scaleY)
{
    QFont font;
    const QString face = QString::fromUtf8(lf.lfFaceName, static_cast<int>(strnlen(lf.lfFaceName, LF_FACESIZE)));
    if (!face.isEmpty())
        font.setFamily(face);
    switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN: font.setStyleHint(QFont::Serif); break;
    case FF_SWISS: font.setStyleHint(QFont::SansSerif); break;
    case FF_MODERN: font.setStyleHint(QFont::TypeWriter); break;
    default: break;
    }
    // Pixel sizes are kept to what a font engine can render.
    auto pixels = [](double size) { return static_cast<int>(std::lround(std::clamp(size, 1.0, 32767.0))); };
    const double height = lf.lfHeight == 0 ? 16.0 : std::fabs(double(lf.lfHeight)) * std::fabs(scaleY);
    font.setPixelSize(pixels(height));
    if (lf.lfHeight > 0) {
        // A positive height is the whole cell; the character height is what is left.
        const QFontMetricsF fm(font);
        const double cell = fm.ascent() + fm.descent();
        if (cell > 0)
            font.setPixelSize(pixels(height * font.pixelSize() / cell));
    }
    if (lf.lfWeight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(lf.lfWeight, 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    if (lf.lfQuality == NONANTIALIASED_QUALITY)
        font.setStyleStrategy(QFont::NoAntialias);
    if (lf.lfWidth != 0) {
        const double average = QFontMetricsF(font).averageCharWidth();
        if (average > 0) {
            const double wanted = std::fabs(double(lf.lfWidth)) * std::fabs(scaleX);
            font.setStretch(static_cast<int>(std::lround(std::clamp(100.0 * wanted / average, 1.0, 4000.0))));
        }
    }
    return font;
}

} // namespace

// ---- Handle and device --------------------------------------------------------------

CDC::~CDC()
{
    if (m_hDC != nullptr)
        DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    DeviceContext* p = Impl(hDC);
    if (p == nullptr)
        return nullptr;
    if (p->m_pWrapper != nullptr)
        return p->m_pWrapper;
    if (!p->m_pTempWrapper) {
        p->m_pTempWrapper = std::make_unique<CDC>();
        p->m_pTempWrapper->m_hDC = hDC;
    }
    return p->m_pTempWrapper.get();
}

BOOL CDC::Attach(HDC hDC)
{
    ASSERT(m_hDC == nullptr);
    DeviceContext* p = Impl(hDC);
    if (m_hDC != nullptr || p == nullptr)
        return FALSE;
    if (p->m_pWrapper != nullptr) {
        ASSERT(p->m_pWrapper == nullptr);
        return FALSE;
    }
    m_hDC = hDC;
    p->m_pWrapper = this;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    DeviceContext* p = Impl(h);
    if (p != nullptr && p->m_pWrapper == this)
        p->m_pWrapper = nullptr;
    m_hDC = nullptr;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    HDC h = ::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr);
    if (h == nullptr)
        return FALSE;
    if (!Attach(h)) {
        ::DeleteDC(h);
        return FALSE;
    }
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    return ::DeleteDC(Detach());
}

HDC CreateCompatibleDC(HDC hdc)
{
    if (hdc != nullptr && Impl(hdc) == nullptr)
        return nullptr;
    return DeviceContext::Add(std::make_unique<DeviceContext>(DcKind::Memory, nullptr));
}

BOOL DeleteDC(HDC hdc)
{
    return DeviceContext::Delete(hdc);
}

CWnd* CDC::GetWindow() const
{
    DeviceContext* p = Impl(m_hDC);
    return p != nullptr ? p->m_pWnd : nullptr;
}

BOOL CDC::IsPrinting() const
{
    return FALSE;
}

int CDC::GetDeviceCaps(int nIndex) const
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return 0;
    // Window surfaces and memory DCs are the display's: its size, depth and resolution.
    const platform::ScreenMetrics screen = platform::GetScreenMetrics();
    switch (nIndex) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZSIZE: return static_cast<int>(std::lround(screen.nWidth * 25.4 / p->m_nDpiX));
    case VERTSIZE: return static_cast<int>(std::lround(screen.nHeight * 25.4 / p->m_nDpiY));
    case HORZRES: return screen.nWidth;
    case VERTRES: return screen.nHeight;
    case BITSPIXEL: return screen.nBitsPixel;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS: return -1;
    case NUMCOLORS: return screen.nBitsPixel > 8 ? -1 : 1 << screen.nBitsPixel;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64;
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: return p->m_nDpiX;
    case LOGPIXELSY: return p->m_nDpiY;
    case COLORRES: return 24;
    default: return 0;
    }
}

void CDC::SetAntialias(BOOL bAntialias)
{
    if (DeviceContext* p = Impl(m_hDC))
        p->m_state.bAntialias = bAntialias != FALSE;
}

BOOL CDC::GetAntialias() const
{
    DeviceContext* p = Impl(m_hDC);
    return p != nullptr && p->m_state.bAntialias;
}

// ---- State ---------------------------------------------------------------------------

int CDC::SaveDC()
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return 0;
    p->m_saved.push_back(p->m_state);
    return static_cast<int>(p->m_saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return FALSE;
    const int nCount = static_cast<int>(p->m_saved.size());
    const int n = nSavedDC < 0 ? nCount + 1 + nSavedDC : nSavedDC;
    if (n <= 0 || n > nCount)
        return FALSE;
    ObjectRef oldBitmap = p->m_state.bitmap;
    std::vector<ObjectRef> dropped;
    for (int i = n; i < nCount; ++i)
        dropped.push_back(p->m_saved[i].bitmap);
    p->m_state = p->m_saved[n - 1];
    p->m_saved.erase(p->m_saved.begin() + (n - 1), p->m_saved.end());
    if (auto* pBitmap = p->m_state.bitmap.as<BitmapObject>(); pBitmap != nullptr && !pBitmap->bStock)
        pBitmap->pSelectedInto = p;
    if (oldBitmap.get() != p->m_state.bitmap.get())
        ReleaseBitmap(p, oldBitmap.get());
    for (const ObjectRef& ref : dropped)
        ReleaseBitmap(p, ref.get());
    return TRUE;
}

// ---- Mapping -------------------------------------------------------------------------

int CDC::GetMapMode() const
{
    return ReadMapping(m_hDC, &DcMapping::GetMapMode);
}

int CDC::SetMapMode(int nMapMode)
{
    DeviceContext* p = Impl(m_hDC);
    return p != nullptr ? p->m_state.mapping.SetMapMode(nMapMode) : 0;
}

CPoint CDC::GetWindowOrg() const
{
    return ReadMapping(m_hDC, &DcMapping::GetWindowOrg);
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    return ChangeMapping(m_hDC, &DcMapping::GetWindowOrg, [&](DcMapping& m) { m.SetWindowOrg(x, y); });
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    const CPoint old = GetWindowOrg();
    SetWindowOrg(old.x + nWidth, old.y + nHeight);
    return old;
}

CPoint CDC::GetViewportOrg() const
{
    return ReadMapping(m_hDC, &DcMapping::GetViewportOrg);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    return ChangeMapping(m_hDC, &DcMapping::GetViewportOrg, [&](DcMapping& m) { m.SetViewportOrg(x, y); });
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    const CPoint old = GetViewportOrg();
    SetViewportOrg(old.x + nWidth, old.y + nHeight);
    return old;
}

CSize CDC::GetWindowExt() const
{
    return ReadMapping(m_hDC, &DcMapping::GetWindowExt);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    return ChangeMapping(m_hDC, &DcMapping::GetWindowExt, [&](DcMapping& m) { m.SetWindowExt(cx, cy); });
}

CSize CDC::GetViewportExt() const
{
    return ReadMapping(m_hDC, &DcMapping::GetViewportExt);
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    return ChangeMapping(m_hDC, &DcMapping::GetViewportExt, [&](DcMapping& m) { m.SetViewportExt(cx, cy); });
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || lpPoints == nullptr)
        return;
    for (int i = 0; i < nCount; ++i)
        lpPoints[i] = p->m_state.mapping.LPtoDP(lpPoints[i]);
}

void CDC::LPtoDP(LPRECT lpRect) const
{
    if (lpRect != nullptr)
        LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::LPtoDP(LPSIZE lpSize) const
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || lpSize == nullptr)
        return;
    const CSize win = p->m_state.mapping.GetWindowExt(), vp = p->m_state.mapping.GetViewportExt();
    lpSize->cx = MulDivRound(lpSize->cx, std::abs(vp.cx), std::abs(win.cx));
    lpSize->cy = MulDivRound(lpSize->cy, std::abs(vp.cy), std::abs(win.cy));
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || lpPoints == nullptr)
        return;
    for (int i = 0; i < nCount; ++i)
        lpPoints[i] = p->m_state.mapping.DPtoLP(lpPoints[i]);
}

void CDC::DPtoLP(LPRECT lpRect) const
{
    if (lpRect != nullptr)
        DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::DPtoLP(LPSIZE lpSize) const
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || lpSize == nullptr)
        return;
    const CSize win = p->m_state.mapping.GetWindowExt(), vp = p->m_state.mapping.GetViewportExt();
    lpSize->cx = MulDivRound(lpSize->cx, std::abs(win.cx), std::abs(vp.cx));
    lpSize->cy = MulDivRound(lpSize->cy, std::abs(win.cy), std::abs(vp.cy));
}

// ---- Objects -------------------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pPen)
{
    return SelectWrapper<CPen>(m_hDC, pPen, FindPen);
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return SelectWrapper<CBrush>(m_hDC, pBrush, FindBrush);
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return SelectWrapper<CFont>(m_hDC, pFont, FindFont);
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return SelectWrapper<CBitmap>(m_hDC, pBitmap, FindBitmap);
}

int CDC::SelectObject(CRgn* pRgn)
{
    return pRgn != nullptr ? SelectClipRgn(pRgn) : ERROR;
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    if (pObject == nullptr)
        return nullptr;
    if (FindRegion(pObject->m_hObject) != nullptr) {
        SelectClipRgn(static_cast<CRgn*>(CGdiObject::FromHandle(pObject->m_hObject)));
        return nullptr;
    }
    return CGdiObject::FromHandle(SelectHandle(Impl(m_hDC), pObject->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(SelectHandle(Impl(m_hDC), ::GetStockObject(nIndex)));
}

CPen* CDC::GetCurrentPen() const
{
    DeviceContext* p = Impl(m_hDC);
    return p != nullptr ? CPen::FromHandle(static_cast<HPEN>(HandleOf(p->m_state.pen.get()))) : nullptr;
}

CBrush* CDC::GetCurrentBrush() const
{
    DeviceContext* p = Impl(m_hDC);
    return p != nullptr ? CBrush::FromHandle(static_cast<HBRUSH>(HandleOf(p->m_state.brush.get()))) : nullptr;
}

CFont* CDC::GetCurrentFont() const
{
    DeviceContext* p = Impl(m_hDC);
    return p != nullptr ? CFont::FromHandle(static_cast<HFONT>(HandleOf(p->m_state.font.get()))) : nullptr;
}

CBitmap* CDC::GetCurrentBitmap() const
{
    DeviceContext* p = Impl(m_hDC);
    return p != nullptr ? CBitmap::FromHandle(static_cast<HBITMAP>(HandleOf(p->m_state.bitmap.get()))) : nullptr;
}

// ---- Attributes ----------------------------------------------------------------------

int CDC::GetROP2() const
{
    return ReadState(m_hDC, &DcState::nRop2, 0);
}

int CDC::SetROP2(int nDrawMode)
{
    if (nDrawMode < R2_BLACK || nDrawMode > R2_WHITE)
        return 0;
    return ExchangeState(m_hDC, &DcState::nRop2, nDrawMode, 0);
}

int CDC::GetPolyFillMode() const
{
    return ReadState(m_hDC, &DcState::nPolyFillMode, 0);
}

int CDC::SetPolyFillMode(int nPolyFillMode)
{
    if (nPolyFillMode != ALTERNATE && nPolyFillMode != WINDING)
        return 0;
    return ExchangeState(m_hDC, &DcState::nPolyFillMode, nPolyFillMode, 0);
}

BOOL CDC::SetMiterLimit(float fMiterLimit)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || !(fMiterLimit >= 1.0f))
        return FALSE;
    p->m_state.fMiterLimit = fMiterLimit;
    return TRUE;
}

BOOL CDC::GetMiterLimit(PFLOAT pfMiterLimit) const
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || pfMiterLimit == nullptr)
        return FALSE;
    *pfMiterLimit = p->m_state.fMiterLimit;
    return TRUE;
}

COLORREF CDC::GetBkColor() const
{
    return ReadState(m_hDC, &DcState::crBk, CLR_INVALID);
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return ExchangeState(m_hDC, &DcState::crBk, crColor, CLR_INVALID);
}

int CDC::GetBkMode() const
{
    return ReadState(m_hDC, &DcState::nBkMode, 0);
}

int CDC::SetBkMode(int nBkMode)
{
    if (nBkMode != TRANSPARENT && nBkMode != OPAQUE)
        return 0;
    return ExchangeState(m_hDC, &DcState::nBkMode, nBkMode, 0);
}

COLORREF CDC::GetTextColor() const
{
    return ReadState(m_hDC, &DcState::crText, CLR_INVALID);
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return ExchangeState(m_hDC, &DcState::crText, crColor, CLR_INVALID);
}

UINT CDC::GetTextAlign() const
{
    return ReadState(m_hDC, &DcState::nTextAlign, GDI_ERROR);
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    return ExchangeState(m_hDC, &DcState::nTextAlign, nFlags, GDI_ERROR);
}

// ---- Lines and curves ----------------------------------------------------------------

CPoint CDC::GetCurrentPosition() const
{
    return ReadState(m_hDC, &DcState::ptCurrent, CPoint());
}

CPoint CDC::MoveTo(int x, int y)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return CPoint();
    const CPoint old = p->m_state.ptCurrent;
    p->m_state.ptCurrent = CPoint(x, y);
    Figures figures(p);
    if (figures.Recording())
        figures.MoveTo(figures.Dev(x, y));
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return FALSE;
    Figures figures(p);
    figures.LineTo(figures.Dev(p->m_state.ptCurrent), figures.Dev(x, y));
    figures.Stroke();
    p->m_state.ptCurrent = CPoint(x, y);
    return TRUE;
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || lpPoints == nullptr || nCount < 2)
        return FALSE;
    Figures figures(p);
    figures.MoveTo(figures.Dev(lpPoints[0]));
    for (int i = 1; i < nCount; ++i)
        figures.LineTo(figures.Dev(lpPoints[i - 1]), figures.Dev(lpPoints[i]));
    figures.Stroke();
    return TRUE;
}

BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || lpPoints == nullptr || nCount < 1 || (nCount - 1) % 3 != 0)
        return FALSE;
    Figures figures(p);
    figures.MoveTo(figures.Dev(lpPoints[0]));
    for (int i = 1; i + 2 < nCount; i += 3)
        figures.CubicTo(figures.Dev(lpPoints[i - 1]), figures.Dev(lpPoints[i]), figures.Dev(lpPoints[i + 1]),
                        figures.Dev(lpPoints[i + 2]));
    figures.Stroke();
    return TRUE;
}

BOOL CDC::PolyBezierTo(const POINT* lpPoints, int nCount)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || lpPoints == nullptr || nCount < 3 || nCount % 3 != 0)
        return FALSE;
    Figures figures(p);
    POINT from = p->m_state.ptCurrent;
    for (int i = 0; i + 2 < nCount; i += 3) {
        figures.CubicTo(figures.Dev(from), figures.Dev(lpPoints[i]), figures.Dev(lpPoints[i + 1]),
                        figures.Dev(lpPoints[i + 2]));
        from = lpPoints[i + 2];
    }
    figures.Stroke();
    p->m_state.ptCurrent = from;
    return TRUE;
}

BOOL CDC::PolyDraw(const POINT* lpPoints, const BYTE* lpTypes, int nCount)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || lpPoints == nullptr || lpTypes == nullptr || nCount < 0)
        return FALSE;
    // The whole sequence is checked first, so that a bad one draws nothing.
    for (int i = 0; i < nCount;) {
        const BYTE type = lpTypes[i] & ~PT_CLOSEFIGURE;
        if (lpTypes[i] == PT_MOVETO || type == PT_LINETO) {
            ++i;
        } else if (type == PT_BEZIERTO && i + 2 < nCount && (lpTypes[i + 1] & ~PT_CLOSEFIGURE) == PT_BEZIERTO &&
                   (lpTypes[i + 2] & ~PT_CLOSEFIGURE) == PT_BEZIERTO) {
            i += 3;
        } else {
            return FALSE;
        }
    }
    Figures figures(p);
    POINT cur = p->m_state.ptCurrent;
    for (int i = 0; i < nCount;) {
        const BYTE type = lpTypes[i] & ~PT_CLOSEFIGURE;
        bool bClose = false;
        if (lpTypes[i] == PT_MOVETO) {
            figures.MoveTo(figures.Dev(lpPoints[i]));
            cur = lpPoints[i];
            ++i;
        } else if (type == PT_LINETO) {
            figures.LineTo(figures.Dev(cur), figures.Dev(lpPoints[i]));
            cur = lpPoints[i];
            bClose = (lpTypes[i] & PT_CLOSEFIGURE) != 0;
            ++i;
        } else {
            figures.CubicTo(figures.Dev(cur), figures.Dev(lpPoints[i]), figures.Dev(lpPoints[i + 1]),
                            figures.Dev(lpPoints[i + 2]));
            cur = lpPoints[i + 2];
            bClose = ((lpTypes[i] | lpTypes[i + 1] | lpTypes[i + 2]) & PT_CLOSEFIGURE) != 0;
            i += 3;
        }
        if (bClose)
            figures.Close();
    }
    figures.Stroke();
    p->m_state.ptCurrent = cur;
    return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return FALSE;
    Figures figures(p);
    const QRectF box = ShapeBox(p, x1, y1, x2, y2);
    const double start = ArcAngle(box, figures.Dev(x3, y3));
    double sweep = ArcAngle(box, figures.Dev(x4, y4)) - start;
    while (sweep <= 0)
        sweep += 360.0;
    figures.ArcFigure(box, start, sweep);
    figures.Stroke();
    return TRUE;
}

BOOL CDC::Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    if (lpRect == nullptr)
        return FALSE;
    return Arc(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
}

// ---- Filled shapes -------------------------------------------------------------------

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || lpPoints == nullptr || nCount < 2)
        return FALSE;
    Figures figures(p);
    figures.MoveTo(figures.Dev(lpPoints[0]));
    for (int i = 1; i < nCount; ++i)
        figures.LineTo(figures.Dev(lpPoints[i - 1]), figures.Dev(lpPoints[i]));
    figures.Close();
    figures.FillAndStroke();
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return FALSE;
    const QRectF box = ShapeBox(p, x1, y1, x2, y2);
    QPainterPath figure;
    figure.moveTo(box.topRight());
    figure.lineTo(box.topLeft());
    figure.lineTo(box.bottomLeft());
    figure.lineTo(box.bottomRight());
    figure.closeSubpath();
    Figures figures(p);
    figures.AddClosed(figure);
    figures.FillAndStroke();
    return TRUE;
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return lpRect != nullptr && Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return FALSE;
    QPainterPath figure;
    figure.addEllipse(ShapeBox(p, x1, y1, x2, y2));
    Figures figures(p);
    figures.AddClosed(figure);
    figures.FillAndStroke();
    return TRUE;
}

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    return lpRect != nullptr && Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || lpRect == nullptr || pBrush == nullptr)
        return;
    const QRect rect = DeviceRect(p, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    if (!rect.isEmpty())
        p->PatBltDevice(rect, FindBrush(pBrush->m_hObject), PATCOPY);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || lpRect == nullptr || pBrush == nullptr)
        return;
    const QRect rect = DeviceRect(p, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    if (rect.isEmpty())
        return;
    // The border is one logical unit wide.
    const int tx = std::max(1, RoundToInt(std::fabs(p->m_state.mapping.ScaleX())));
    const int ty = std::max(1, RoundToInt(std::fabs(p->m_state.mapping.ScaleY())));
    const BrushObject* pBrushObject = FindBrush(pBrush->m_hObject);
    const QRegion frame = QRegion(rect) - QRegion(rect.adjusted(tx, ty, -tx, -ty));
    for (const QRect& part : frame)
        p->PatBltDevice(part, pBrushObject, PATCOPY);
}

void CDC::DrawFocusRect(LPCRECT lpRect)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || lpRect == nullptr)
        return;
    QImage* pImage = p->Target();
    const QRect rect = DeviceRect(p, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    if (pImage == nullptr || rect.isEmpty())
        return;
    const QRegion visible = p->Visible();
    // Every other pixel of the frame, each inverted once.
    auto invert = [&](int x, int y) {
        if (((x + y) & 1) == 0 && visible.contains(QPoint(x, y))) {
            QRgb* pixel = reinterpret_cast<QRgb*>(pImage->scanLine(y)) + x;
            *pixel ^= 0x00FFFFFF;
        }
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        invert(x, rect.top());
        if (rect.bottom() > rect.top())
            invert(x, rect.bottom());
    }
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        invert(rect.left(), y);
        if (rect.right() > rect.left())
            invert(rect.right(), y);
    }
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    DeviceContext* p = Impl(m_hDC);
    QImage* pImage = p != nullptr ? p->Target() : nullptr;
    if (pImage == nullptr)
        return CLR_INVALID;
    const POINT dev = p->m_state.mapping.LPtoDP(POINT{x, y});
    if (!p->Visible().contains(QPoint(dev.x, dev.y)))
        return CLR_INVALID;
    const QColor color = p->DeviceColor(crColor);
    pImage->setPixel(dev.x, dev.y, color.rgb());
    return RGB(color.red(), color.green(), color.blue());
}

COLORREF CDC::GetPixel(int x, int y) const
{
    DeviceContext* p = Impl(m_hDC);
    QImage* pImage = p != nullptr ? p->Target() : nullptr;
    if (pImage == nullptr)
        return CLR_INVALID;
    const POINT dev = p->m_state.mapping.LPtoDP(POINT{x, y});
    if (!p->Visible().contains(QPoint(dev.x, dev.y)))
        return CLR_INVALID;
    const QRgb rgb = pImage->pixel(dev.x, dev.y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// ---- Paths ---------------------------------------------------------------------------

BOOL CDC::BeginPath()
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return FALSE;
    p->m_path = QPainterPath();
    p->m_pathState = DeviceContext::PathState::Open;
    p->m_bFigureOpen = false;
    return TRUE;
}

BOOL CDC::EndPath()
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || p->m_pathState != DeviceContext::PathState::Open)
        return FALSE;
    p->m_pathState = DeviceContext::PathState::Closed;
    return TRUE;
}

BOOL CDC::AbortPath()
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return FALSE;
    p->m_path = QPainterPath();
    p->m_pathState = DeviceContext::PathState::None;
    p->m_bFigureOpen = false;
    return TRUE;
}

BOOL CDC::CloseFigure()
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || p->m_pathState != DeviceContext::PathState::Open)
        return FALSE;
    Figures(p).Close();
    return TRUE;
}

namespace {

// The finished path of a DC, taken out of it; false when there is none.
bool TakePath(DeviceContext* p, QPainterPath& path)
{
    if (p == nullptr || p->m_pathState != DeviceContext::PathState::Closed)
        return false;
    path = std::move(p->m_path);
    p->m_path = QPainterPath();
    p->m_pathState = DeviceContext::PathState::None;
    p->m_bFigureOpen = false;
    return true;
}

} // namespace

BOOL CDC::StrokePath()
{
    DeviceContext* p = Impl(m_hDC);
    QPainterPath path;
    if (!TakePath(p, path))
        return FALSE;
    p->StrokeDevicePath(path, p->m_state.pen.as<PenObject>(), p->m_state.nRop2);
    return TRUE;
}

BOOL CDC::FillPath()
{
    DeviceContext* p = Impl(m_hDC);
    QPainterPath path;
    if (!TakePath(p, path))
        return FALSE;
    path.setFillRule(FillRuleOf(p->m_state.nPolyFillMode));
    p->FillDevicePath(path, p->m_state.brush.as<BrushObject>(), p->m_state.nRop2);
    return TRUE;
}

BOOL CDC::StrokeAndFillPath()
{
    DeviceContext* p = Impl(m_hDC);
    QPainterPath path;
    if (!TakePath(p, path))
        return FALSE;
    QPainterPath closed = CloseFigures(path);
    closed.setFillRule(FillRuleOf(p->m_state.nPolyFillMode));
    p->FillDevicePath(closed, p->m_state.brush.as<BrushObject>(), p->m_state.nRop2);
    p->StrokeDevicePath(closed, p->m_state.pen.as<PenObject>(), p->m_state.nRop2);
    return TRUE;
}

namespace {

// Combines a region (device pixels) into the clip region; no clip region counts as the
// whole surface. Returns the kind of what is then visible, or ERROR for a bad mode.
int CombineClip(DeviceContext* p, const QRegion& region, int nMode)
{
    const QRegion current = p->m_state.clip ? *p->m_state.clip : QRegion(p->TargetRect());
    switch (nMode) {
    case RGN_COPY: p->m_state.clip = region; break;
    case RGN_AND: p->m_state.clip = current & region; break;
    case RGN_OR: p->m_state.clip = current | region; break;
    case RGN_XOR: p->m_state.clip = current ^ region; break;
    case RGN_DIFF: p->m_state.clip = current - region; break;
    default: return ERROR;
    }
    return RegionKind(p->Visible());
}

} // namespace

BOOL CDC::SelectClipPath(int nMode)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || nMode < RGN_AND || nMode > RGN_COPY)
        return FALSE;
    QPainterPath path;
    if (!TakePath(p, path))
        return FALSE;
    path.setFillRule(FillRuleOf(p->m_state.nPolyFillMode));
    return CombineClip(p, RegionFromPath(path, p->TargetRect()), nMode) != ERROR;
}

// ---- Clipping ------------------------------------------------------------------------

int CDC::GetClipBox(LPRECT lpRect) const
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || lpRect == nullptr)
        return ERROR;
    const QRegion visible = p->Visible();
    if (visible.isEmpty()) {
        *lpRect = RECT();
        return NULLREGION;
    }
    const QRect box = visible.boundingRect();
    CRect rect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
    DPtoLP(&rect);
    rect.NormalizeRect();
    *lpRect = rect;
    return RegionKind(visible);
}

BOOL CDC::PtVisible(int x, int y) const
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return FALSE;
    const POINT dev = p->m_state.mapping.LPtoDP(POINT{x, y});
    return p->Visible().contains(QPoint(dev.x, dev.y));
}

BOOL CDC::RectVisible(LPCRECT lpRect) const
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || lpRect == nullptr)
        return FALSE;
    const QRect rect = DeviceRect(p, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    return !rect.isEmpty() && p->Visible().intersects(rect);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return ERROR;
    return CombineClip(p, QRegion(DeviceRect(p, x1, y1, x2, y2)), RGN_AND);
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return lpRect != nullptr ? IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : ERROR;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return ERROR;
    return CombineClip(p, QRegion(DeviceRect(p, x1, y1, x2, y2)), RGN_DIFF);
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return lpRect != nullptr ? ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : ERROR;
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    return SelectClipRgn(pRgn, RGN_COPY);
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return ERROR;
    if (pRgn == nullptr) {
        if (nMode != RGN_COPY)
            return ERROR;
        p->m_state.clip.reset();
        return RegionKind(p->Visible());
    }
    const RegionObject* pRegion = FindRegion(pRgn->m_hObject);
    if (pRegion == nullptr)
        return ERROR;
    return CombineClip(p, pRegion->region, nMode);
}

// ---- Text ----------------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || nCount < 0 || (lpszString == nullptr && nCount > 0))
        return FALSE;
    if (nCount == 0)
        return TRUE;
    // Fonts need the application object of the window system.
    if (!HaveGuiApplication())
        return FALSE;
    const auto* pFont = p->m_state.font.as<FontObject>();
    const LOGFONT lf = pFont != nullptr ? pFont->lf : LOGFONT();
    const QFont font = RealizeFont(lf, p->m_state.mapping.ScaleX(), p->m_state.mapping.ScaleY());
    const QString text = QString::fromUtf8(lpszString, nCount);
    const QFontMetricsF fm(font);
    const double width = fm.horizontalAdvance(text);
    const UINT align = p->m_state.nTextAlign;
    const bool bUpdateCP = (align & TA_UPDATECP) != 0;
    const CPoint ref = bUpdateCP ? p->m_state.ptCurrent : CPoint(x, y);
    const QPointF origin = p->ToDevice(ref.x, ref.y, R2_COPYPEN);

    // Offsets from the reference point to the left end of the baseline.
    double dx = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -width / 2;
    else if (align & TA_RIGHT)
        dx = -width;
    double dy = fm.ascent();
    if ((align & TA_BASELINE) == TA_BASELINE)
        dy = 0;
    else if (align & TA_BOTTOM)
        dy = -fm.descent();
    QTransform place;
    place.translate(origin.x(), origin.y());
    place.rotate(-lf.lfEscapement / 10.0);

    Figures figures(p);
    if (figures.Recording()) {
        QPainterPath outline;
        outline.addText(QPointF(dx, dy), font, text);
        figures.AddClosed(place.map(outline));
    } else {
        QPainter painter;
        // Text is drawn in its colours whatever the raster operation.
        if (p->BeginPainter(painter, R2_COPYPEN)) {
            painter.setTransform(place);
            if (p->m_state.nBkMode == OPAQUE)
                painter.fillRect(QRectF(dx, dy - fm.ascent(), width, fm.ascent() + fm.descent()),
                                 p->DeviceColor(p->m_state.crBk));
            painter.setFont(font);
            painter.setPen(p->DeviceColor(p->m_state.crText));
            painter.drawText(QPointF(dx, dy), text);
        }
    }
    if (bUpdateCP) {
        const QPointF end = place.map(QPointF(dx + width, 0));
        const QPointF start = place.map(QPointF(dx, 0));
        const bool bForward = (align & TA_CENTER) != TA_RIGHT;
        double lx, ly;
        p->m_state.mapping.ToLogical(bForward ? end.x() : start.x(), bForward ? end.y() : start.y(), lx, ly);
        p->m_state.ptCurrent = CPoint(RoundToInt(lx), RoundToInt(ly));
    }
    return TRUE;
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr || nCount < 0 || (lpszString == nullptr && nCount > 0) || !HaveGuiApplication())
        return CSize();
    const auto* pFont = p->m_state.font.as<FontObject>();
    const LOGFONT lf = pFont != nullptr ? pFont->lf : LOGFONT();
    const double sx = std::fabs(p->m_state.mapping.ScaleX()), sy = std::fabs(p->m_state.mapping.ScaleY());
    const QFontMetricsF fm(RealizeFont(lf, sx, sy));
    const double width = fm.horizontalAdvance(QString::fromUtf8(lpszString, nCount));
    return CSize(RoundToInt(width / sx), RoundToInt((fm.ascent() + fm.descent()) / sy));
}

// ---- Block transfers -----------------------------------------------------------------

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return FALSE;
    const QRect rect = DeviceRect(p, x, y, x + nWidth, y + nHeight);
    if (rect.isEmpty())
        return dwRop == PATCOPY || dwRop == PATINVERT || dwRop == DSTINVERT || dwRop == BLACKNESS || dwRop == WHITENESS;
    return p->PatBltDevice(rect, p->m_state.brush.as<BrushObject>(), dwRop);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    DeviceContext* p = Impl(m_hDC);
    if (p == nullptr)
        return FALSE;
    QPainter::CompositionMode mode;
    switch (dwRop) {
    case PATCOPY:
    case PATINVERT:
    case DSTINVERT:
    case BLACKNESS:
    case WHITENESS: return PatBlt(x, y, nWidth, nHeight, dwRop);
    case SRCCOPY: mode = QPainter::CompositionMode_Source; break;
    case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; break;
    case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; break;
    case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; break;
    case SRCERASE: mode = QPainter::RasterOp_SourceAndNotDestination; break;
    case NOTSRCCOPY: mode = QPainter::RasterOp_NotSource; break;
    case NOTSRCERASE: mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case MERGEPAINT: mode = QPainter::RasterOp_NotSourceOrDestination; break;
    default: return FALSE;
    }
    DeviceContext* pSrc = pSrcDC != nullptr ? Impl(pSrcDC->m_hDC) : nullptr;
    QImage* pSrcImage = pSrc != nullptr ? pSrc->Target() : nullptr;
    QImage* pImage = p->Target();
    if (pSrcImage == nullptr)
        return FALSE;
    const QRect dest = DeviceRect(p, x, y, x + nWidth, y + nHeight);
    const QRect source = DeviceRect(pSrc, xSrc, ySrc, xSrc + nWidth, ySrc + nHeight);
    const QRegion visible = p->Visible() & dest;
    if (pImage == nullptr || dest.isEmpty() || source.isEmpty() || visible.isEmpty())
        return TRUE;
    // Only the part of the source that exists is read, and its place in the destination
    // scaled when the two sizes differ. A copy: the source may be the destination itself.
    const QRect part = source & pSrcImage->rect();
    if (part.isEmpty())
        return TRUE;
    const double sx = double(dest.width()) / source.width(), sy = double(dest.height()) / source.height();
    const QRectF target(dest.left() + (part.left() - source.left()) * sx, dest.top() + (part.top() - source.top()) * sy,
                        part.width() * sx, part.height() * sy);
    QImage piece = pSrcImage->copy(part);
    const bool bSrcMono = pSrc->IsMonochrome(), bDestMono = p->IsMonochrome();
    if (bSrcMono != bDestMono) {
        // Monochrome to colour: black takes the text colour, white the background colour.
        // Colour to monochrome: the source's background colour becomes white, the rest black.
        const QRgb fg = p->DeviceColor(p->m_state.crText).rgb(), bg = p->DeviceColor(p->m_state.crBk).rgb();
        const QRgb srcBk = 0xFF000000 | qRgb(GetRValue(pSrc->m_state.crBk), GetGValue(pSrc->m_state.crBk),
                                             GetBValue(pSrc->m_state.crBk));
        for (int row = 0; row < piece.height(); ++row) {
            QRgb* line = reinterpret_cast<QRgb*>(piece.scanLine(row));
            for (int col = 0; col < piece.width(); ++col) {
                const QRgb px = line[col] | 0xFF000000;
                if (bSrcMono)
                    line[col] = (px & 0x00FFFFFF) != 0 ? bg : fg;
                else
                    line[col] = px == srcBk ? 0xFFFFFFFF : 0xFF000000;
            }
        }
    }
    QPainter painter;
    if (!painter.begin(pImage))
        return FALSE;
    painter.setClipRegion(visible);
    painter.setCompositionMode(mode);
    painter.drawImage(target, piece);
    return TRUE;
}
