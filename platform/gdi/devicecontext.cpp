#include "platform/gdi/devicecontext.h"
#include "platform/gdi/coverageblend.h"
#include "platform/gdi/levelline.h"
#include "platform/gdi/linefigures.h"
#include "platform/gdi/patternbrush.h"
#include "platform/gdi/patterntile.h"
#include "platform/gdi/penstroke.h"
#include "platform/gdi/thinline.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/screen.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace platform::gdi {
namespace {

// Never destroyed, like the object table: a program's global CDC may be torn down after it.
std::unordered_map<DeviceContext*, std::unique_ptr<DeviceContext>>& Contexts()
{
    static auto* contexts = new std::unordered_map<DeviceContext*, std::unique_ptr<DeviceContext>>;
    return *contexts;
}

// The most strokes that wait to be drawn together: enough to set the painter up once for
// many, few enough that the waiting paths stay small.
constexpr size_t kMostGathered = 1024;
// The most points of a polyline drawn as such: far below the count where Qt's raster engine
// draws a polygon another way.
constexpr size_t kMostPolylinePoints = 4096;

// The most passes of one pattern drawn in one walk over a box.
constexpr int kMostPatternPasses = 8;

constexpr int kOpaqueAlpha = 255;

// The QPainter composition of a raster operation; false for R2_NOP (nothing is drawn).
bool CompositionOf(int nRop2, QPainter::CompositionMode& mode)
{
    switch (nRop2) {
    case R2_BLACK: mode = QPainter::RasterOp_ClearDestination; return true;
    case R2_NOTMERGEPEN: mode = QPainter::RasterOp_NotSourceAndNotDestination; return true;
    case R2_MASKNOTPEN: mode = QPainter::RasterOp_NotSourceAndDestination; return true;
    case R2_NOTCOPYPEN: mode = QPainter::RasterOp_NotSource; return true;
    case R2_MASKPENNOT: mode = QPainter::RasterOp_SourceAndNotDestination; return true;
    case R2_NOT: mode = QPainter::RasterOp_NotDestination; return true;
    case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; return true;
    case R2_NOTMASKPEN: mode = QPainter::RasterOp_NotSourceOrNotDestination; return true;
    case R2_MASKPEN: mode = QPainter::RasterOp_SourceAndDestination; return true;
    case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; return true;
    case R2_MERGENOTPEN: mode = QPainter::RasterOp_NotSourceOrDestination; return true;
    case R2_COPYPEN: mode = QPainter::CompositionMode_SourceOver; return true;
    case R2_MERGEPENNOT: mode = QPainter::RasterOp_SourceOrNotDestination; return true;
    case R2_MERGEPEN: mode = QPainter::RasterOp_SourceOrDestination; return true;
    case R2_WHITE: mode = QPainter::RasterOp_SetDestination; return true;
    default: return false;
    }
}

Qt::BrushStyle HatchPattern(ULONG_PTR hatch)
{
    switch (hatch) {
    case HS_HORIZONTAL: return Qt::HorPattern;
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

// Qt measures dashes in pen widths and needs them positive; a zero dash still shows the
// caps of a round- or square-capped pen.
QList<qreal> QtPattern(const std::vector<double>& d, double unit)
{
    QList<qreal> q;
    for (double v : d)
        q.append(std::max(v / unit, 1e-4));
    return q;
}

// Far beyond any surface a device can have.
constexpr double kFarPixel = double(1 << 30);

// The pixels a fill of the polygon through the points covers when it is an axis-aligned
// rectangle with whole-pixel corners (as unsmoothed Polygon calls give a box), its first corner
// given again at the end or not; none for any other polygon.
std::optional<QRect> PixelRectOf(const QPointF* p, int n)
{
    if (n != 4 && n != 5)
        return std::nullopt;
    if (n == 5 && p[4] != p[0])
        return std::nullopt;
    for (int i = 0; i < 4; ++i)
        if (p[i].x() != std::floor(p[i].x()) || p[i].y() != std::floor(p[i].y()))
            return std::nullopt;
    const bool bUpFirst = p[0].x() == p[1].x() && p[1].y() == p[2].y() && p[2].x() == p[3].x() && p[3].y() == p[0].y();
    const bool bAcrossFirst =
        p[0].y() == p[1].y() && p[1].x() == p[2].x() && p[2].y() == p[3].y() && p[3].x() == p[0].x();
    if (!bUpFirst && !bAcrossFirst)
        return std::nullopt;
    // Pixel centres inside: from the lesser edge up to the pixel before the greater one.
    // Whole coordinates beyond any surface are held where int and the rectangle's sizes
    // still hold them (the corners of a damaged drawing may be infinite).
    const auto edge = [](double v) { return int(std::clamp(v, -kFarPixel, kFarPixel)); };
    const int x1 = edge(std::min(p[0].x(), p[2].x())), x2 = edge(std::max(p[0].x(), p[2].x()));
    const int y1 = edge(std::min(p[0].y(), p[2].y())), y2 = edge(std::max(p[0].y(), p[2].y()));
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
}

// The same for a path of one figure of straight lines.
std::optional<QRect> PixelRectOf(const QPainterPath& path)
{
    const int n = path.elementCount();
    if (n != 4 && n != 5)
        return std::nullopt;
    QPointF p[5];
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (i == 0 ? !e.isMoveTo() : !e.isLineTo())
            return std::nullopt;
        p[i] = e;
    }
    return PixelRectOf(p, n);
}

// Adds the calls that build a path (waiting points) to the path, as they were made.
template <class Point> void AddPathCalls(QPainterPath& path, const Point* pCalls, size_t nCalls)
{
    for (size_t i = 0; i < nCalls; ++i) {
        switch (pCalls[i].op) {
        case PointOp::Move: path.moveTo(pCalls[i].pt); break;
        case PointOp::Line: path.lineTo(pCalls[i].pt); break;
        case PointOp::Close: path.closeSubpath(); break;
        }
    }
}

// Whether Qt strokes with the pen by its cosmetic line walker, which thinline.h follows: a
// smoothed solid pen of one pixel and one opaque colour. A thin pen is such, and so is a
// geometric pen of a pixel (a line of a drawing at a usual zoom), since Qt walks every pen no
// wider than a pixel that way when its transform only moves, whatever its ends and joins.
bool WalksThinLines(const QPen& pen, bool bSmooth)
{
    return bSmooth && pen.widthF() == 1.0 && pen.style() == Qt::SolidLine &&
           pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == kOpaqueAlpha;
}

// The most memory kept from one DC for the next: what a drawing of many items at a window's
// size takes, not what one huge path took once.
constexpr size_t kMostKeptBytes = size_t(32) << 20;

template <class T> size_t CapacityBytes(const std::vector<T>& v)
{
    return v.capacity() * sizeof(T);
}

size_t PathBytes(const QPainterPath& path)
{
    return size_t(path.elementCount()) * sizeof(QPainterPath::Element);
}

} // namespace

struct DeviceContext::KeptMemory {
    QPainterPath path;
    std::vector<PathPoint> pathPoints;
    std::vector<PathPointF> smoothPoints;
    std::vector<GatheredStroke> gathered;
    std::vector<QPoint> gatheredPoints;
    std::vector<PathPointF> gatheredLineCalls;
    std::vector<FigurePoint> lineFigures;
    // Whether the members hold a DC's memory for the next DC, and how much.
    bool bHeld = false;
    size_t nBytes = 0;

    void SwapWith(DeviceContext& dc)
    {
        std::swap(path, dc.m_path);
        std::swap(pathPoints, dc.m_pathPoints);
        std::swap(smoothPoints, dc.m_smoothPoints);
        std::swap(gathered, dc.m_gathered);
        std::swap(gatheredPoints, dc.m_gatheredPoints);
        std::swap(gatheredLineCalls, dc.m_gatheredLineCalls);
        std::swap(lineFigures, dc.m_lineFigures);
    }

    static size_t BytesOf(const DeviceContext& dc)
    {
        size_t n = PathBytes(dc.m_path) + CapacityBytes(dc.m_pathPoints) + CapacityBytes(dc.m_smoothPoints) +
                   CapacityBytes(dc.m_gathered) + CapacityBytes(dc.m_gatheredPoints) +
                   CapacityBytes(dc.m_gatheredLineCalls) + CapacityBytes(dc.m_lineFigures);
        for (const GatheredStroke& stroke : dc.m_gathered)
            n += PathBytes(stroke.path);
        return n;
    }

    // The thread's memory kept for its next DC (DCs are made and deleted on the thread that
    // draws with them); null once the thread ends, when a DC of a global CDC may still go.
    static KeptMemory* OfThread();
};

namespace {

// Plain thread-locals, valid as long as the thread: the owner frees the memory when the
// thread ends and leaves none to be kept after it.
thread_local DeviceContext::KeptMemory* t_pKept = nullptr;
thread_local bool t_bKeptGone = false;

struct KeptMemoryOwner {
    ~KeptMemoryOwner();
};

} // namespace

KeptMemoryOwner::~KeptMemoryOwner()
{
    delete std::exchange(t_pKept, nullptr);
    t_bKeptGone = true;
}

DeviceContext::KeptMemory* DeviceContext::KeptMemory::OfThread()
{
    if (t_bKeptGone)
        return nullptr;
    thread_local KeptMemoryOwner owner;
    if (t_pKept == nullptr)
        t_pKept = new KeptMemory;
    return t_pKept;
}

void DeviceContext::TakeKeptMemory()
{
    KeptMemory* pKept = KeptMemory::OfThread();
    if (pKept == nullptr || !pKept->bHeld)
        return;
    KeptMemory& kept = *pKept;
    kept.SwapWith(*this);
    kept.bHeld = false;
    // As a DC just made holds them: nothing recorded, nothing waiting.
    if (!m_path.isEmpty() || m_path.fillRule() != Qt::OddEvenFill) {
        m_path.clear();
        m_path.setFillRule(Qt::OddEvenFill);
    }
    m_pathPoints.clear();
    m_smoothPoints.clear();
    m_gatheredPoints.clear();
    m_gatheredLineCalls.clear();
}

void DeviceContext::KeepMemory()
{
    const size_t nBytes = KeptMemory::BytesOf(*this);
    if (nBytes == 0 || nBytes > kMostKeptBytes)
        return;
    KeptMemory* pKept = KeptMemory::OfThread();
    if (pKept == nullptr || (pKept->bHeld && pKept->nBytes >= nBytes))
        return;
    KeptMemory& kept = *pKept;
    // What was kept before, less, goes with this DC.
    kept.SwapWith(*this);
    kept.bHeld = true;
    kept.nBytes = nBytes;
}

DeviceContext::DeviceContext(DcKind kind, QImage* pSurface)
    : m_kind(kind), m_pSurface(pSurface), m_nDpiX(GetScreenMetrics().nDpiX), m_nDpiY(GetScreenMetrics().nDpiY),
      m_state(m_nDpiX, m_nDpiY), m_bKeepPainter(kind == DcKind::Memory)
{
    m_state.pen = ObjectRef(StockObject(BLACK_PEN));
    m_state.brush = ObjectRef(StockObject(WHITE_BRUSH));
    m_state.font = ObjectRef(StockObject(SYSTEM_FONT));
    if (kind == DcKind::Memory)
        m_state.bitmap = ObjectRef(DefaultBitmap());
    TakeKeptMemory();
}

DeviceContext::~DeviceContext()
{
    EndPainting();
    KeepMemory();
    auto release = [this](const ObjectRef& ref) {
        auto* pBitmap = ref.as<BitmapObject>();
        if (pBitmap != nullptr && pBitmap->pSelectedInto == this)
            pBitmap->pSelectedInto = nullptr;
    };
    release(m_state.bitmap);
    for (const DcState& s : m_saved)
        release(s.bitmap);
    if (m_pWrapper != nullptr) {
        m_pWrapper->m_hDC = nullptr;
        m_pWrapper->m_hCheckedDC = nullptr;
    }
    if (m_pTempWrapper) {
        m_pTempWrapper->m_hDC = nullptr;
        m_pTempWrapper->m_hCheckedDC = nullptr;
    }
}

HDC DeviceContext::Add(std::unique_ptr<DeviceContext> pDC)
{
    DeviceContext* p = pDC.get();
    Contexts().emplace(p, std::move(pDC));
    return p->Handle();
}

DeviceContext* DeviceContext::Find(HDC hDC)
{
    if (hDC == nullptr)
        return nullptr;
    auto& contexts = Contexts();
    auto it = contexts.find(reinterpret_cast<DeviceContext*>(hDC));
    return it != contexts.end() ? it->second.get() : nullptr;
}

BOOL DeviceContext::Delete(HDC hDC)
{
    DeviceContext* p = Find(hDC);
    if (p == nullptr)
        return FALSE;
    Contexts().erase(p);
    return TRUE;
}

QImage* DeviceContext::Target()
{
    QImage* pImage = nullptr;
    if (m_kind == DcKind::Surface)
        pImage = m_pSurface;
    else if (auto* pBitmap = m_state.bitmap.as<BitmapObject>())
        pImage = &pBitmap->image;
    return pImage != nullptr && !pImage->isNull() ? pImage : nullptr;
}

bool DeviceContext::IsMonochrome()
{
    auto* pBitmap = m_state.bitmap.as<BitmapObject>();
    return m_kind == DcKind::Memory && pBitmap != nullptr && pBitmap->nBitsPixel == 1;
}

QRect DeviceContext::TargetRect()
{
    if (IsPrinter())
        return m_pPrintPainter != nullptr ? m_rcPrintPage : QRect();
    QImage* pImage = Target();
    return pImage != nullptr ? pImage->rect() : QRect();
}

QRegion DeviceContext::Visible()
{
    QRegion visible(TargetRect());
    if (m_systemRegion)
        visible &= *m_systemRegion;
    if (m_state.clip)
        visible &= *m_state.clip;
    return visible;
}

bool DeviceContext::Smooth(int nRop2)
{
    return m_state.bAntialias && nRop2 == R2_COPYPEN && !IsMonochrome();
}

QPointF DeviceContext::ToDevice(int x, int y, int nRop2)
{
    double dx, dy;
    m_state.mapping.ToDevice(x, y, dx, dy);
    if (!Smooth(nRop2))
        return QPointF(RoundToInt(dx), RoundToInt(dy));
    return QPointF(dx, dy);
}

QColor DeviceContext::DeviceColor(COLORREF color)
{
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    if (IsMonochrome()) {
        // A monochrome bitmap shows the colours nearer white as white.
        const int grey = (r * 30 + g * 59 + b * 11) / 100;
        return grey >= 128 ? QColor(255, 255, 255) : QColor(0, 0, 0);
    }
    return QColor(r, g, b);
}

QBrush DeviceContext::MakeBrush(const LOGBRUSH& lb)
{
    switch (lb.lbStyle) {
    case BS_SOLID: return QBrush(DeviceColor(lb.lbColor));
    case BS_HATCHED: return QBrush(DeviceColor(lb.lbColor), HatchPattern(lb.lbHatch));
    // Pattern brushes: coloured now, in the DC's text and background colours.
    case BS_PATTERN: return PatternTileBrush(lb, DeviceColor(m_state.crText), DeviceColor(m_state.crBk));
    default: return QBrush(Qt::NoBrush);
    }
}

QPainter* DeviceContext::PrintPainter(const QRegion* pClip, QPainter::RenderHints hints)
{
    if (m_pPrintPainter == nullptr || (pClip != nullptr && pClip->isEmpty()))
        return nullptr;
    ResetPainterState(*m_pPrintPainter, hints);
    if (pClip != nullptr)
        m_pPrintPainter->setClipRegion(*pClip);
    else if (m_pPrintPainter->hasClipping())
        m_pPrintPainter->setClipping(false);
    return m_pPrintPainter;
}

QPainter* DeviceContext::PainterOnTarget(const QRegion* pClip, std::optional<QPainter::RenderHints> wanted)
{
    if (IsPrinter())
        return PrintPainter(pClip, wanted.value_or(m_freshHints));
    QImage* pImage = Target();
    if (pImage == nullptr || (pClip != nullptr && pClip->isEmpty()))
        return nullptr;
    // Gathered strokes were drawn before whatever this call draws.
    FlushStrokes();
    if (m_pPainter != nullptr && m_pPaintedImage != pImage)
        EndPainting();
    if (m_pPainter == nullptr) {
        auto pPainter = std::make_unique<QPainter>();
        if (!pPainter->begin(pImage))
            return nullptr;
        m_freshHints = pPainter->renderHints();
        m_pPainter = std::move(pPainter);
        m_pPaintedImage = pImage;
        m_appliedClip.reset();
        m_wholeTarget = QRegion(pImage->rect());
    } else {
        ResetPainterState(*m_pPainter, wanted.value_or(m_freshHints));
    }
    // Even the whole target is set as a clip rectangle: under a rectangular clip Qt's
    // one-pixel stroker writes its pixels itself, where without one it hands each pixel to
    // the span blender, which costs several times more for the same pixels. Copies of one
    // region compare by their shared data, so an unchanged clip is found at once.
    const QRegion& clip = pClip != nullptr ? *pClip : m_wholeTarget;
    if (!m_appliedClip || *m_appliedClip != clip) {
        m_pPainter->setClipRegion(clip);
        m_appliedClip = clip;
    }
    return m_pPainter.get();
}

QPainter* DeviceContext::BeginPainting(int nRop2)
{
    QPainter::CompositionMode mode;
    if (!CompositionOf(nRop2, mode))
        return nullptr;
    // Paper keeps no pixels to combine with: only copying draws there.
    if (IsPrinter() && nRop2 != R2_COPYPEN) {
        m_bPixelOpRefused = true;
        return nullptr;
    }
    // Without a window's part or a clip the whole target is visible, which needs no region.
    const bool bSmooth = Smooth(nRop2);
    QPainter::RenderHints hints = m_freshHints;
    hints.setFlag(QPainter::Antialiasing, bSmooth);
    hints.setFlag(QPainter::TextAntialiasing, bSmooth);
    QPainter* pPainter = nullptr;
    if (!m_systemRegion && !m_state.clip) {
        pPainter = PainterOnTarget(nullptr, hints);
    } else {
        const QRegion visible = Visible();
        pPainter = PainterOnTarget(&visible, hints);
    }
    if (pPainter == nullptr)
        return nullptr;
    pPainter->setCompositionMode(mode);
    // A painter kept open for a pass is asked before it is told: changing its hints or
    // making a background brush costs more than the stroke of a small item.
    if (pPainter->renderHints() != hints) {
        pPainter->setRenderHint(QPainter::Antialiasing, bSmooth);
        pPainter->setRenderHint(QPainter::TextAntialiasing, bSmooth);
    }
    const QColor background = DeviceColor(m_state.crBk);
    const QBrush& current = pPainter->background();
    if (current.style() != Qt::SolidPattern || current.color() != background || !current.transform().isIdentity())
        pPainter->setBackground(QBrush(background));
    if (pPainter->backgroundMode() != Qt::TransparentMode)
        pPainter->setBackgroundMode(Qt::TransparentMode);
    return pPainter;
}

void DeviceContext::ResetPainterState(QPainter& painter, QPainter::RenderHints hints)
{
    // What an earlier call of the pass set that a painter just begun would not have; each
    // setting is changed only where it differs, since a change makes the engine redo its state.
    if (painter.worldMatrixEnabled() || !painter.worldTransform().isIdentity())
        painter.resetTransform();
    painter.setPen(QPen());
    painter.setBrush(QBrush());
    if (painter.renderHints() != hints) {
        painter.setRenderHints(~QPainter::RenderHints(), false);
        painter.setRenderHints(hints, true);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (painter.backgroundMode() != Qt::TransparentMode)
        painter.setBackgroundMode(Qt::TransparentMode);
}

void DeviceContext::EndCall()
{
    if (!m_bKeepPainter)
        EndPainting();
}

void DeviceContext::EndPainting()
{
    FlushStrokes();
    if (m_pPainter == nullptr)
        return;
    m_pPainter->end();
    m_pPainter.reset();
    m_pPaintedImage = nullptr;
    m_appliedClip.reset();
}

bool DeviceContext::MayGatherStroke(const StrokePenKey& key, int nRop2, size_t nDashes)
{
    // Other raster operations change the painter's composition, a styled line has its gaps
    // drawn after it and a clip changes the painter's: those are drawn at once.
    return m_bKeepPainter && nRop2 == R2_COPYPEN && nDashes == 0 && key.lbStyle == BS_SOLID && !m_systemRegion &&
           !m_state.clip && Target() != nullptr;
}

bool DeviceContext::ContinueGatheredFigure(const QPainterPath& path, const StrokePenKey& key)
{
    // Only a smoothed line from where the last gathered figure stops, as LineTo after LineTo
    // draws: unsmoothed, every stroke keeps its own pixels.
    // A window's surface has always drawn each line apart, and a paint of part of it still
    // does: a whole paint keeps the same pixels.
    if (m_kind == DcKind::Surface || !key.bSmooth || m_nGathered == 0 || !(m_gatheredKey == key) ||
        path.elementCount() != 2 || !path.elementAt(0).isMoveTo() || !path.elementAt(1).isLineTo())
        return false;
    GatheredStroke& last = m_gathered[m_nGathered - 1];
    if (last.nCount != 0)
        return false;
    // A line that may go on from a path gathered as calls needs that path built (seldom: an
    // item strokes a path of its own, then other pens draw).
    if (last.nLineCalls != 0)
        BuildGatheredPath(last);
    QPainterPath& figure = last.path;
    const QPointF from = path.elementAt(0), to = path.elementAt(1);
    if (figure.isEmpty() || figure.currentPosition() != from)
        return false;
    // A thin line (Qt's one-pixel stroker draws no joins) and a round pen (whose round join is
    // the union of the two round ends) go on as one figure; a pen with other ends keeps
    // them, as a figure of its own in the same stroke. Either way the smoothed pixels where
    // the lines meet are blended once, not twice.
    const DWORD dwEnd = key.dwStyle & PS_ENDCAP_MASK, dwJoin = key.dwStyle & PS_JOIN_MASK;
    if (!key.bThin && (dwEnd != PS_ENDCAP_ROUND || dwJoin != PS_JOIN_ROUND))
        figure.moveTo(from);
    figure.lineTo(to);
    return true;
}

bool DeviceContext::WritesThinLines()
{
    return WalksThinLines(m_gatheredPen, m_gatheredKey.bSmooth);
}

bool DeviceContext::WritesLevelLines()
{
    // A smoothed solid pen wider than a pixel, of one opaque colour, without dashes: its level
    // and upright lines are written straight into the image (levelline.h).
    return !m_gatheredKey.bThin && m_gatheredKey.bSmooth && m_gatheredPen.style() == Qt::SolidLine &&
           !m_gatheredPen.isCosmetic() && m_gatheredPen.brush().style() == Qt::SolidPattern &&
           m_gatheredPen.color().alpha() == kOpaqueAlpha;
}

void DeviceContext::FlushStrokes()
{
    if (m_nGathered == 0)
        return;
    const size_t nGathered = std::exchange(m_nGathered, 0);
    // As BeginPainting sets up an R2_COPYPEN call on the whole target, smoothed strokes moved
    // half a pixel.
    const bool bSmooth = m_gatheredKey.bSmooth;
    const QPointF half = bSmooth ? QPointF(0.5, 0.5) : QPointF();
    QImage* pImage = Target();
    const bool bThinLines = pImage != nullptr && WritesThinLines();
    const bool bLevelLines = pImage != nullptr && WritesLevelLines();
    const QRgb colour = m_gatheredPen.color().rgba();
    const bool bSquareEnds = m_gatheredPen.capStyle() != Qt::FlatCap;
    const bool bWriteLines = bThinLines && WritesLinesInto(*pImage, colour);
    QPainter* pPainter = nullptr;
    for (size_t i = 0; i < nGathered; ++i) {
        GatheredStroke& stroke = m_gathered[i];
        if (stroke.nLineCalls != 0) {
            if (bWriteLines &&
                LineFigures(m_gatheredLineCalls.data() + stroke.nFirstLineCall, stroke.nLineCalls, m_lineFigures)) {
                StrokeThinFigures(*pImage, m_lineFigures.data(), m_lineFigures.size(), half, colour, bSquareEnds);
                continue;
            }
            BuildGatheredPath(stroke);
        }
        if (stroke.nCount == 0 && bThinLines && CanStrokeThinPath(*pImage, stroke.path, colour)) {
            StrokeThinPath(*pImage, stroke.path, half, colour, bSquareEnds);
            continue;
        }
        if (stroke.nCount == 0 && bLevelLines &&
            CanStrokeLevelLine(*pImage, stroke.path, colour, m_gatheredPen.widthF(), m_gatheredPen.capStyle())) {
            StrokeLevelLine(*pImage, stroke.path, half, colour, m_gatheredPen.widthF(), m_gatheredPen.capStyle());
            continue;
        }
        if (pPainter == nullptr) {
            QPainter::RenderHints hints = m_freshHints;
            hints.setFlag(QPainter::Antialiasing, bSmooth);
            hints.setFlag(QPainter::TextAntialiasing, bSmooth);
            pPainter = PainterOnTarget(nullptr, hints);
            if (pPainter == nullptr)
                break;
            if (pPainter->renderHints() != hints) {
                pPainter->setRenderHint(QPainter::Antialiasing, bSmooth);
                pPainter->setRenderHint(QPainter::TextAntialiasing, bSmooth);
            }
            pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
            if (bSmooth)
                pPainter->translate(half);
            // Polylines are drawn with the painter's pen; strokePath brings its own.
            pPainter->setPen(m_gatheredPen);
        }
        if (stroke.nCount != 0)
            pPainter->drawPolyline(m_gatheredPoints.data() + stroke.nFirst, int(stroke.nCount));
        else
            pPainter->strokePath(stroke.path, m_gatheredPen);
    }
    m_gatheredPoints.clear();
    m_gatheredLineCalls.clear();
}

void DeviceContext::BuildGatheredPath(GatheredStroke& stroke)
{
    stroke.path.clear();
    AddPathCalls(stroke.path, m_gatheredLineCalls.data() + stroke.nFirstLineCall, stroke.nLineCalls);
    stroke.nLineCalls = 0;
}

QPainterPath& DeviceContext::UsePath()
{
    m_bPathClear = false;
    AddPathCalls(m_path, m_pathPoints.data(), m_pathPoints.size());
    AddPathCalls(m_path, m_smoothPoints.data(), m_smoothPoints.size());
    m_pathPoints.clear();
    m_smoothPoints.clear();
    m_bPointPath = false;
    m_bSmoothPointPath = false;
    return m_path;
}

bool DeviceContext::RecordsPoints(bool bSmooth)
{
    // Points of one kind wait at a time; the other kind puts them into the path.
    if (bSmooth && m_bSmoothPointPath && m_pathPoints.empty()) {
        m_bPointPath = false;
        return true;
    }
    if (!bSmooth && m_bPointPath && m_smoothPoints.empty()) {
        m_bSmoothPointPath = false;
        return true;
    }
    if (m_bPointPath || m_bSmoothPointPath)
        UsePath();
    return false;
}

void DeviceContext::ClearPath()
{
    // A path that only waited as points left m_path as it was cleared.
    if (!m_bPathClear) {
        m_path.clear();
        if (m_path.fillRule() != Qt::OddEvenFill)
            m_path.setFillRule(Qt::OddEvenFill);
        m_bPathClear = true;
    }
    m_pathPoints.clear();
    m_smoothPoints.clear();
    m_bPointPath = true;
    m_bSmoothPointPath = true;
    m_bFigureOpen = false;
}

bool DeviceContext::AppendPointPolyline(std::vector<QPoint>& out)
{
    // As QPainterPath builds the figure: a move after a lone move takes its place, a line to
    // the point before is dropped, and closing adds a line back to the start unless the
    // figure ends there (a lone move is not closed).
    const size_t nFirst = out.size();
    bool bClosed = false;
    for (const PathPoint& point : m_pathPoints) {
        const size_t nHave = out.size() - nFirst;
        if (bClosed)
            return false;
        switch (point.op) {
        case PointOp::Move:
            if (nHave > 1)
                return false;
            out.resize(nFirst);
            out.push_back(point.pt);
            break;
        case PointOp::Line:
            if (nHave == 0)
                return false;
            if (out.back() != point.pt)
                out.push_back(point.pt);
            break;
        case PointOp::Close:
            if (nHave > 1) {
                if (out.back() != out[nFirst])
                    out.push_back(out[nFirst]);
                bClosed = true;
            }
            break;
        }
    }
    const size_t nPoints = out.size() - nFirst;
    return nPoints >= 2 && nPoints <= kMostPolylinePoints;
}

bool DeviceContext::StrokeSmoothPointPath(const PenObject* pPen, int nRop2)
{
    StrokeSetup setup;
    if (!PrepareStroke(pPen, nRop2, setup))
        return true;
    if (!WalksThinLines(m_strokePen, setup.key.bSmooth) || !MayGatherStroke(setup.key, nRop2, setup.dashes.size()))
        return false;
    // Room is made first, since drawing the strokes waiting empties the gathered calls.
    GatheredStroke& stroke = NextGathered(setup);
    stroke.nCount = 0;
    stroke.nFirstLineCall = m_gatheredLineCalls.size();
    stroke.nLineCalls = m_smoothPoints.size();
    m_gatheredLineCalls.insert(m_gatheredLineCalls.end(), m_smoothPoints.begin(), m_smoothPoints.end());
    return true;
}

bool DeviceContext::StrokePointPath(const PenObject* pPen, int nRop2)
{
    if (m_bSmoothPointPath && !m_smoothPoints.empty())
        return StrokeSmoothPointPath(pPen, nRop2);
    if (!m_bPointPath)
        return false;
    StrokeSetup setup;
    if (!PrepareStroke(pPen, nRop2, setup))
        return true;
    // Unsmoothed pens of one pixel go to Qt's one-pixel stroker, which draws a polyline of
    // whole pixels as it draws the same path; a wider or smoothed pen is stroked from the path.
    if (setup.key.bSmooth || !(setup.key.bThin || setup.key.width <= 1.0) ||
        !MayGatherStroke(setup.key, nRop2, setup.dashes.size()))
        return false;
    // Room is made first, since drawing the strokes waiting empties the gathered points; the
    // polyline then goes straight after them (and is taken back if the path is no polyline).
    MakeRoomToGather(setup.key);
    const size_t nFirst = m_gatheredPoints.size();
    if (!AppendPointPolyline(m_gatheredPoints)) {
        m_gatheredPoints.resize(nFirst);
        return false;
    }
    GatheredStroke& stroke = NextGathered(setup);
    stroke.nFirst = nFirst;
    stroke.nCount = m_gatheredPoints.size() - nFirst;
    stroke.nLineCalls = 0;
    return true;
}

bool DeviceContext::FillPatternBox(const QPainterPath& path, const LOGBRUSH& lb, int nRop2)
{
    const std::optional<QRect> box = PixelRectOf(path);
    const PATTERNPASS pass{m_state.crText, m_state.crBk, nRop2};
    return box && FillPatternPixels(*box, lb, &pass, 1);
}

bool DeviceContext::FillPatternBox(const QPointF* pDevice, int nCount, const LOGBRUSH& lb, const PATTERNPASS* pPasses,
                                   int nPasses)
{
    const std::optional<QRect> box = PixelRectOf(pDevice, nCount);
    return box && FillPatternPixels(*box, lb, pPasses, nPasses);
}

bool DeviceContext::DevicePasses(const PATTERNPASS* pPasses, int nPasses, PatternPass* pOut)
{
    if (nPasses < 1 || nPasses > kMostPatternPasses)
        return false;
    for (int i = 0; i < nPasses; ++i) {
        if (Smooth(pPasses[i].nRop2))
            return false;
        pOut[i] = PatternPass{DeviceColor(pPasses[i].crText).rgb(), DeviceColor(pPasses[i].crBk).rgb(),
                              pPasses[i].nRop2};
    }
    return true;
}

bool DeviceContext::FillPatternPixels(const QRect& box, const LOGBRUSH& lb, const PATTERNPASS* pPasses, int nPasses)
{
    // Written straight into the image, which only an unshared RGB32 image without a clip allows
    // (the open painter draws on the same pixels).
    QImage* pImage = Target();
    PatternPass passes[kMostPatternPasses];
    if (m_systemRegion || m_state.clip || pImage == nullptr || pImage->format() != QImage::Format_RGB32 ||
        !pImage->isDetached() || !DevicePasses(pPasses, nPasses, passes))
        return false;
    // Strokes still waiting were drawn before this fill.
    FlushStrokes();
    return FillPatternRect(*pImage, box & pImage->rect(), lb, passes, nPasses);
}

bool DeviceContext::LayPatternPasses(const QPainterPath& path, const LOGBRUSH& lb, const PATTERNPASS* pPasses,
                                     int nPasses)
{
    QImage* pImage = Target();
    PatternPass passes[kMostPatternPasses];
    QImage tile;
    if (pImage == nullptr || pImage->format() != QImage::Format_RGB32 || !DevicePasses(pPasses, nPasses, passes) ||
        !PatternPassesTile(lb, passes, nPasses, tile))
        return false;
    // The painter as for a pass that draws (none is smoothed), laying the tile over the pixels;
    // passes that all draw nothing leave nothing to lay.
    const PATTERNPASS* pEnd = pPasses + nPasses;
    const PATTERNPASS* pDrawing =
        std::find_if(pPasses, pEnd, [](const PATTERNPASS& pass) { return pass.nRop2 != R2_NOP; });
    if (pDrawing == pEnd)
        return true;
    PaintCall painter(*this, pDrawing->nRop2);
    if (!painter)
        return true;
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(tile));
    painter->drawPath(path);
    return true;
}

void DeviceContext::FillDevicePath(const QPainterPath& path, const BrushObject* pBrush, int nRop2)
{
    if (pBrush == nullptr || pBrush->lb.lbStyle == BS_NULL)
        return;
    // A pattern is laid over a box (a shade's fill of a line's piece) pixel by pixel under the
    // raster operation far faster than the painter composes its tiles.
    if (pBrush->lb.lbStyle == BS_PATTERN && FillPatternBox(path, pBrush->lb, nRop2))
        return;
    PaintCall painter(*this, nRop2);
    if (!painter)
        return;
    if (pBrush->lb.lbStyle == BS_HATCHED && m_state.nBkMode == OPAQUE)
        painter->setBackgroundMode(Qt::OpaqueMode);
    painter->setPen(Qt::NoPen);
    painter->setBrush(MakeBrush(pBrush->lb));
    painter->drawPath(path);
}

QPen DeviceContext::MakeStrokePen(const PenObject& pen, const LOGBRUSH& lb, double width, bool bThin, bool bSmooth)
{
    QPen out(MakeBrush(lb), bThin && !bSmooth ? 0.0 : width);
    // Smoothed strokes are moved half a pixel to sit on pixel centres. A thin line then
    // needs square ends to cover its first pixel wholly (and its last pixel is drawn); its
    // dashes are counted in whole pixels all the same.
    if (bThin) {
        out.setCapStyle(bSmooth ? Qt::SquareCap : Qt::FlatCap);
        out.setJoinStyle(Qt::MiterJoin);
        return out;
    }
    switch (pen.dwStyle & PS_ENDCAP_MASK) {
    case PS_ENDCAP_FLAT: out.setCapStyle(Qt::FlatCap); break;
    case PS_ENDCAP_SQUARE: out.setCapStyle(Qt::SquareCap); break;
    default: out.setCapStyle(Qt::RoundCap); break;
    }
    switch (pen.dwStyle & PS_JOIN_MASK) {
    case PS_JOIN_MITER: out.setJoinStyle(Qt::SvgMiterJoin); break;
    case PS_JOIN_BEVEL: out.setJoinStyle(Qt::BevelJoin); break;
    default: out.setJoinStyle(Qt::RoundJoin); break;
    }
    out.setMiterLimit(m_state.fMiterLimit);
    return out;
}

bool DeviceContext::PrepareStroke(const PenObject* pPen, int nRop2, StrokeSetup& setup)
{
    if (pPen == nullptr)
        return false;
    const bool bSmooth = Smooth(nRop2);
    const double scale = m_state.mapping.LengthScale();
    const bool bMonochrome = IsMonochrome();
    // The pen of the last stroke on an unchanged DC: its set-up, and m_strokePen, stand.
    if (m_prepared && m_prepared->pen.get() == pPen && m_prepared->bSmooth == bSmooth && m_prepared->scale == scale &&
        m_prepared->fMiterLimit == m_state.fMiterLimit && m_prepared->bMonochrome == bMonochrome) {
        setup = m_prepared->setup;
        return true;
    }
    PenStroke stroke;
    if (!StrokeOfPen(*pPen, scale, bSmooth, stroke))
        return false;
    const double width = stroke.width;
    const bool bThin = stroke.bThin;
    setup.lb = stroke.lb;
    setup.dashes = DashLengths(stroke.dwStyle, *pPen, bThin, width, scale);
    setup.unit = bThin ? 1.0 : width;
    // A picture strokes many items with equal pens, and a QPen costs more to make than a
    // small stroke: an unstyled pen equal to the last one is taken again.
    StrokePenKey& key = setup.key;
    key.dwStyle = pPen->dwStyle;
    key.lbStyle = setup.lb.lbStyle;
    key.lbColor = setup.lb.lbColor;
    key.lbHatch = setup.lb.lbHatch;
    key.width = width;
    key.fMiterLimit = m_state.fMiterLimit;
    key.bThin = bThin;
    key.bSmooth = bSmooth;
    key.bMonochrome = bMonochrome;
    if (!setup.dashes.empty() || !m_strokePenKey || !(*m_strokePenKey == key)) {
        m_strokePen = MakeStrokePen(*pPen, setup.lb, width, bThin, bSmooth);
        if (!setup.dashes.empty())
            m_strokePen.setDashPattern(QtPattern(setup.dashes, setup.unit));
        m_strokePenKey.reset();
        if (setup.dashes.empty())
            m_strokePenKey = key;
    }
    // A styled pen is made afresh for each stroke (its QPen is not kept).
    m_prepared.reset();
    if (setup.dashes.empty())
        m_prepared = PreparedStroke{ObjectRef(const_cast<PenObject*>(pPen)), bSmooth, bMonochrome, scale,
                                    m_state.fMiterLimit, setup};
    return true;
}

void DeviceContext::MakeRoomToGather(const StrokePenKey& key)
{
    if (m_nGathered == kMostGathered || (m_nGathered > 0 && !(m_gatheredKey == key)))
        FlushStrokes();
}

DeviceContext::GatheredStroke& DeviceContext::NextGathered(const StrokeSetup& setup)
{
    MakeRoomToGather(setup.key);
    if (m_nGathered == 0) {
        m_gatheredPen = m_strokePen;
        m_gatheredKey = setup.key;
    }
    if (m_nGathered == m_gathered.size())
        m_gathered.emplace_back();
    return m_gathered[m_nGathered++];
}

void DeviceContext::StrokeDevicePath(const QPainterPath& path, const PenObject* pPen, int nRop2, QPainterPath* pTaken)
{
    StrokeSetup setup;
    if (!PrepareStroke(pPen, nRop2, setup))
        return;
    const StrokePenKey& key = setup.key;
    const bool bSmooth = key.bSmooth;
    const LOGBRUSH& lb = setup.lb;
    const std::vector<double>& dashes = setup.dashes;
    const double unit = setup.unit;
    const QPen& pen = m_strokePen;

    if (MayGatherStroke(key, nRop2, dashes.size())) {
        if (ContinueGatheredFigure(path, key))
            return;
        GatheredStroke& stroke = NextGathered(setup);
        stroke.nCount = 0;
        stroke.nLineCalls = 0;
        // Taken, or copied into a path of its own; either way the paths keep their memory
        // from one pass to the next.
        QPainterPath& gathered = stroke.path;
        if (pTaken == &path) {
            std::swap(gathered, *pTaken);
            return;
        }
        gathered.clear();
        gathered.addPath(path);
        gathered.setFillRule(path.fillRule());
        return;
    }
    PaintCall painter(*this, nRop2);
    if (!painter)
        return;
    if (bSmooth)
        painter->translate(0.5, 0.5);
    if (lb.lbStyle == BS_HATCHED && m_state.nBkMode == OPAQUE && dashes.empty())
        painter->setBackgroundMode(Qt::OpaqueMode);
    painter->strokePath(path, pen);
    if (dashes.empty() || m_state.nBkMode != OPAQUE)
        return;
    // The gaps of a styled line take the background colour: the same stroke with the
    // pattern shifted by its first dash, so that every pixel is drawn once.
    std::vector<double> gaps(dashes.begin() + 1, dashes.end());
    gaps.push_back(dashes.front());
    double total = 0;
    for (double v : dashes)
        total += v;
    QPen gapPen(QBrush(DeviceColor(m_state.crBk)), pen.widthF());
    gapPen.setCapStyle(Qt::FlatCap);
    gapPen.setJoinStyle(pen.joinStyle());
    gapPen.setMiterLimit(pen.miterLimit());
    gapPen.setDashPattern(QtPattern(gaps, unit));
    gapPen.setDashOffset((total - dashes.front()) / unit);
    painter->strokePath(path, gapPen);
}

bool DeviceContext::PatBltDevice(const QRect& rect, const BrushObject* pBrush, DWORD dwRop)
{
    QPainter::CompositionMode mode;
    QBrush brush(Qt::black);
    switch (dwRop) {
    case PATCOPY:
        mode = QPainter::CompositionMode_SourceOver;
        brush = pBrush != nullptr ? MakeBrush(pBrush->lb) : QBrush();
        break;
    case PATINVERT:
        mode = QPainter::RasterOp_SourceXorDestination;
        brush = pBrush != nullptr ? MakeBrush(pBrush->lb) : QBrush();
        break;
    case DSTINVERT: mode = QPainter::RasterOp_NotDestination; break;
    case BLACKNESS: mode = QPainter::RasterOp_ClearDestination; break;
    case WHITENESS: mode = QPainter::RasterOp_SetDestination; break;
    default: return false;
    }
    if (IsPrinter() && dwRop != PATCOPY) {
        m_bPixelOpRefused = true;
        return true;
    }
    const QRegion visible = Visible() & rect;
    if (TargetRect().isEmpty() || visible.isEmpty() || brush.style() == Qt::NoBrush)
        return true;
    PaintCall painter(*this, visible);
    if (!painter)
        return false;
    painter->setCompositionMode(mode);
    if (pBrush != nullptr && pBrush->lb.lbStyle == BS_HATCHED && m_state.nBkMode == OPAQUE) {
        painter->setBackground(QBrush(DeviceColor(m_state.crBk)));
        painter->setBackgroundMode(Qt::OpaqueMode);
    }
    painter->fillRect(rect, brush);
    return true;
}

} // namespace platform::gdi
