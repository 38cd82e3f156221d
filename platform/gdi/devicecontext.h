// Internal to platform/gdi: the device context behind an HDC, and how it puts pixels on
// its target with GDI's rules.
//
// Coordinates reaching this level are device coordinates. Fills cover the pixels whose
// centres lie inside the shape (so a rectangle from 0 to 10 fills pixels 0..9); strokes
// light the pixel a coordinate names (a one-pixel line at y = 3 is row 3). Unsmoothed,
// QPainter already works that way; smoothed, strokes are moved half a pixel so that
// straight one-pixel lines stay sharp. Raster operations other than R2_COPYPEN are never
// smoothed, so that drawing twice gives back every pixel.
#pragma once

#include "platform/gdi/gdidefs.h"
#include "platform/gdi/linefigures.h"
#include "platform/gdi/mapping.h"
#include "platform/gdi/objecttable.h"
#include "platform/gdi/patternbrush.h"
#include "platform/gdi/patterntile.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QRegion>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class CDC;
class CWnd;

namespace platform::gdi {

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
    explicit DcState(int nDpiX, int nDpiY) : mapping(nDpiX, nDpiY) {}
    DcMapping mapping;
    CPoint ptCurrent; // logical
    int nRop2 = R2_COPYPEN;
    int nPolyFillMode = ALTERNATE;
    int nBkMode = OPAQUE;
    COLORREF crBk = RGB(255, 255, 255);
    COLORREF crText = RGB(0, 0, 0);
    UINT nTextAlign = TA_LEFT | TA_TOP | TA_NOUPDATECP;
    float fMiterLimit = 10.0f;
    int nStretchMode = 1; // BLACKONWHITE (dibdraw.h)
    bool bAntialias = true;
    ObjectRef pen;
    ObjectRef brush;
    ObjectRef font;
    ObjectRef bitmap; // memory DCs
    std::optional<QRegion> clip; // device pixels; none: the whole surface
};

// A window surface draws on an image its window owns; a memory DC on the bitmap selected
// into it. A printer DC draws through the job's QPainter on its QPagedPaintDevice (a PDF
// file or a printer), so that paths, fills, text and pictures reach the paper as they are:
// it has no pixels, and a drawing call that needs the pixels beneath it (a raster operation
// other than copying) draws nothing there and is noted (m_bPixelOpRefused).
enum class DcKind { Surface, Memory, Printer };

class DeviceContext {
public:
    DeviceContext(DcKind kind, QImage* pSurface);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // The table of live device contexts, so that a stale HDC is refused.
    static HDC Add(std::unique_ptr<DeviceContext> pDC);
    static DeviceContext* Find(HDC hDC);
    static BOOL Delete(HDC hDC);
    HDC Handle() { return reinterpret_cast<HDC>(this); }

    const DcKind m_kind;
    QImage* const m_pSurface;
    // A printer DC: the job's painter while a page is open (null between pages), the page in
    // device units, the job it belongs to, and whether a call was refused for want of pixels.
    QPainter* m_pPrintPainter = nullptr;
    QRect m_rcPrintPage;
    const void* m_pPrintJob = nullptr;
    bool m_bPixelOpRefused = false;
    bool IsPrinter() const { return m_kind == DcKind::Printer; }
    CWnd* m_pWnd = nullptr;
    // The part of a window surface that may be painted (the update region of a paint).
    std::optional<QRegion> m_systemRegion;
    int m_nDpiX;
    int m_nDpiY;
    DcState m_state;
    std::vector<DcState> m_saved;

    // The path of a BeginPath bracket, in device coordinates (with its fill rule unset).
    enum class PathState { None, Open, Closed };
    PathState m_pathState = PathState::None;
    QPainterPath m_path;
    bool m_bFigureOpen = false;
    // While a path is recorded from unsmoothed lines alone, its figures wait as whole device
    // pixels instead of in m_path: most paths of a picture are such, and building and
    // stroking a QPainterPath costs more than the pixels they light. UsePath puts them into
    // m_path by the calls that would have built it there.
    using PointOp = platform::gdi::PointOp;
    struct PathPoint {
        QPoint pt;
        PointOp op;
    };
    std::vector<PathPoint> m_pathPoints;
    bool m_bPointPath = true;
    // The same for a path recorded from smoothed lines alone, its points as they are.
    std::vector<PathPointF> m_smoothPoints;
    bool m_bSmoothPointPath = true;
    // Whether a call recording into the path with this smoothing puts its points into the
    // waiting points of its kind; if not, it goes on in m_path, into which any points of the
    // other kind waiting have been put.
    bool RecordsPoints(bool bSmooth);
    // Whether m_path is as ClearPath leaves it (nothing has used it since).
    bool m_bPathClear = false;
    // The recorded path, with any waiting points put into it.
    QPainterPath& UsePath();
    // Empties the recorded path as a new one would be, keeping its memory.
    void ClearPath();

    // The CDC that owns this handle, told when the handle dies; and one of its own that
    // FromHandle hands out when nobody owns it.
    CDC* m_pWrapper = nullptr;
    std::unique_ptr<CDC> m_pTempWrapper;

    QImage* Target();
    bool IsMonochrome();
    // The pixels drawing may touch: the target, the window's visible part and the clip.
    QRegion Visible();
    QRect TargetRect();

    // Whether drawing with this raster operation is smoothed.
    bool Smooth(int nRop2);
    // A logical point in device space: exact when smoothed, else rounded as GDI rounds.
    QPointF ToDevice(int x, int y, int nRop2);
    QPointF ToDevice(POINT pt, int nRop2) { return ToDevice(pt.x, pt.y, nRop2); }
    // A colour as the target can show it (black or white on a monochrome bitmap).
    QColor DeviceColor(COLORREF color);

    // A memory DC keeps one painter open on its bitmap for a whole drawing pass, as a picture
    // is drawn by many small calls and beginning a painter costs more than most of them; a
    // window surface, which the window layer paints and shows between calls, ends the
    // painter after each call, save while a view paints it (BeginSurfacePass, surface.h).
    bool m_bKeepPainter;
    // The painter for one drawing call, set up as a painter just begun on the target with
    // the visible region as clip and the raster operation as composition; null when nothing
    // can be drawn. Each call that draws ends with EndCall (PaintCall does both).
    QPainter* BeginPainting(int nRop2);
    // The painter on the target clipped to *pClip (null: the whole target), otherwise as a
    // painter just begun (with the wanted render hints, if given); null when the clip is
    // empty or there is no target.
    QPainter* PainterOnTarget(const QRegion* pClip, std::optional<QPainter::RenderHints> wanted = std::nullopt);
    // The end of one drawing call: the painter ends unless the DC keeps it for the pass.
    void EndCall();
    // Ends the drawing pass, so that the target's pixels may be read, blitted or replaced:
    // before any direct pixel access, a block transfer or a change of the selected bitmap,
    // and when the DC goes. Strokes still waiting are drawn first.
    void EndPainting();
    // Draws the strokes gathered for one pen (see m_gathered), if any.
    void FlushStrokes();
    // Whether the gathered pen's strokes may be written straight into the image (thinline.h).
    bool WritesThinLines();
    // Whether the gathered pen's level and upright lines may be written straight into the
    // image (levelline.h).
    bool WritesLevelLines();
    // Puts a painter kept open for a pass back to the state of one just begun, with hints.
    void ResetPainterState(QPainter& painter, QPainter::RenderHints hints);
    // The printer's painter for one call, clipped to *pClip (null: the whole page).
    QPainter* PrintPainter(const QRegion* pClip, QPainter::RenderHints hints);
    void FillDevicePath(const QPainterPath& path, const BrushObject* pBrush, int nRop2);
    // A pattern fill of an axis-aligned box with whole-pixel corners, drawn straight into the
    // image; false, with nothing drawn, where it cannot be (another path, a clip, smoothing).
    bool FillPatternBox(const QPainterPath& path, const LOGBRUSH& lb, int nRop2);
    // The same for a polygon through device points and passes of one pattern in their own
    // colours and operations (none smoothed), one after another, in one walk over the pixels.
    bool FillPatternBox(const QPointF* pDevice, int nCount, const LOGBRUSH& lb, const PATTERNPASS* pPasses,
                        int nPasses);
    // The passes over the pixels of box; false, with nothing drawn, where the image or the clip
    // does not allow it.
    bool FillPatternPixels(const QRect& box, const LOGBRUSH& lb, const PATTERNPASS* pPasses, int nPasses);
    // Passes of one pattern (none smoothed) that leave each pixel as it was or replace it, as
    // a transparent pattern's do, drawn by the painter as one tile laid over the path (a
    // device path as Polygon makes it); false, with nothing drawn, for other passes.
    bool LayPatternPasses(const QPainterPath& path, const LOGBRUSH& lb, const PATTERNPASS* pPasses, int nPasses);
    // pTaken, when given, is the path itself, which the DC may take in exchange for one of
    // its own (the path of a BeginPath bracket, emptied after it is painted).
    void StrokeDevicePath(const QPainterPath& path, const PenObject* pPen, int nRop2, QPainterPath* pTaken = nullptr);
    // Gathers the path's waiting points as the one polyline they make, for a pen of one
    // pixel on an unsmoothed pass that gathers its strokes; false, with nothing drawn, for
    // any other path or stroke (to be stroked from m_path). True also when the pen draws
    // nothing.
    bool StrokePointPath(const PenObject* pPen, int nRop2);
    // The same for smoothed lines waiting (m_smoothPoints), gathered as they are for a pen
    // whose strokes are written straight into the image (WritesThinLines).
    bool StrokeSmoothPointPath(const PenObject* pPen, int nRop2);
    // Rectangle's outline with a one-pixel pen under an inverting raster operation (R2_XORPEN,
    // R2_NOTXORPEN, R2_NOT) and a null brush on a 32-bit image, XORed straight into its pixels
    // (xorframe.h): the painter would set its composition up anew for each small frame. False,
    // with nothing drawn, for any other Rectangle (dcxorframe.cpp).
    bool XorRectangleFrame(int x1, int y1, int x2, int y2);
    // A block transfer of the brush or the destination alone (PATCOPY, PATINVERT,
    // DSTINVERT, BLACKNESS, WHITENESS); false for another operation.
    bool PatBltDevice(const QRect& rect, const BrushObject* pBrush, DWORD dwRop);

private:
    // What decides the QPen of an unstyled stroke.
    struct StrokePenKey {
        DWORD dwStyle = 0;
        UINT lbStyle = 0;
        COLORREF lbColor = 0;
        ULONG_PTR lbHatch = 0;
        double width = 0;
        float fMiterLimit = 0;
        bool bThin = false;
        bool bSmooth = false;
        bool bMonochrome = false;
        bool operator==(const StrokePenKey&) const = default;
    };

    // How one stroke is drawn: its pen (m_strokePen), what decides it and its dashes.
    struct StrokeSetup {
        StrokePenKey key;
        LOGBRUSH lb{};
        std::vector<double> dashes;
        double unit = 1.0;
    };
    // Sets m_strokePen up for a stroke with the pen; false when the pen draws nothing.
    bool PrepareStroke(const PenObject* pPen, int nRop2, StrokeSetup& setup);
    // The waiting points as one polyline added to out, with the points m_path would hold (a
    // line to the point before it dropped, a closed figure ending where it began); false for
    // anything else (several figures, fewer than two points, more than Qt draws as a
    // polyline), with out then holding more than before.
    bool AppendPointPolyline(std::vector<QPoint>& out);
    // Draws the strokes waiting when they are of another pen than key or too many.
    void MakeRoomToGather(const StrokePenKey& key);
    // Adds a stroke with the prepared pen to the gathered ones, drawing those waiting first
    // when they are of another pen or too many; the new stroke's entry.
    struct GatheredStroke;
    GatheredStroke& NextGathered(const StrokeSetup& setup);

    QBrush MakeBrush(const LOGBRUSH& lb);
    // The passes in device colours; false when there are none, too many, or one is smoothed.
    bool DevicePasses(const PATTERNPASS* pPasses, int nPasses, PatternPass* pOut);
    // The pen of a stroke without dashes; width in device pixels.
    QPen MakeStrokePen(const PenObject& pen, const LOGBRUSH& lb, double width, bool bThin, bool bSmooth);

    std::unique_ptr<QPainter> m_pPainter;
    // The image the open painter draws on: another bitmap selected ends the pass.
    QImage* m_pPaintedImage = nullptr;
    // The clip set on the open painter (the whole target's rectangle when nothing is clipped).
    std::optional<QRegion> m_appliedClip;
    // The rectangle of the image the open painter draws on.
    QRegion m_wholeTarget;
    // The render hints of a painter just begun, given back to the kept one for each call.
    QPainter::RenderHints m_freshHints;
    // The last unstyled stroke's pen and what it was made from; none after a styled one.
    QPen m_strokePen;
    std::optional<StrokePenKey> m_strokePenKey;
    // The pen object and the DC's state that the last unstyled stroke was prepared for, and
    // the set-up it gave: a picture strokes item after item with one pen on an unchanged DC.
    // The reference keeps the pen's address from passing to another pen meanwhile.
    struct PreparedStroke {
        ObjectRef pen;
        bool bSmooth = false;
        bool bMonochrome = false;
        double scale = 0.0;
        float fMiterLimit = 0.0f;
        StrokeSetup setup;
    };
    std::optional<PreparedStroke> m_prepared;

    // Whether a stroke may wait to be drawn with the next ones of the same pen: a memory DC
    // drawing with a solid, unstyled pen, with R2_COPYPEN and nothing clipped, where every
    // such stroke finds the painter in the same state.
    bool MayGatherStroke(const StrokePenKey& key, int nRop2, size_t nDashes);
    // Adds a smoothed single line that starts where the last gathered figure of the same pen
    // ends to that figure; false, with nothing gathered, for any other stroke.
    bool ContinueGatheredFigure(const QPainterPath& path, const StrokePenKey& key);
    // Strokes waiting to be drawn with m_gatheredPen (the pen of key m_gatheredKey) on the
    // whole target, the first m_nGathered paths: a picture of many small items otherwise
    // sets the painter up for each. Each is still stroked on its own, in its order: one
    // stroke of them all would differ where a figure begins, since a one-pixel stroke adds a
    // pixel where a line turns back along the line before it, even across figures. Smoothed
    // lines drawn one after another from where the last one ended (MoveTo and LineTo runs)
    // become one figure, as Polyline draws them: drawn apart, the smoothed ends where they
    // meet would be blended twice. Drawn before any other drawing and before the pass ends;
    // the paths keep their memory.
    // A gathered stroke: a path, or nCount points of m_gatheredPoints from nFirst as a
    // polyline (drawn as Qt strokes the same path, without a QPainterPath).
    // Or nLineCalls calls of m_gatheredLineCalls from nFirstLineCall that build a path of
    // smoothed lines (linefigures.h), written from the figures they make, or else built into
    // path first.
    struct GatheredStroke {
        QPainterPath path;
        size_t nFirst = 0;
        size_t nCount = 0;
        size_t nFirstLineCall = 0;
        size_t nLineCalls = 0;
    };
    std::vector<GatheredStroke> m_gathered;
    size_t m_nGathered = 0;
    std::vector<QPoint> m_gatheredPoints;
    std::vector<PathPointF> m_gatheredLineCalls;
    // The figures of the gathered stroke being written, kept for their memory.
    std::vector<FigurePoint> m_lineFigures;
    // Builds a stroke gathered as calls into its path, as a stroke of that path.
    void BuildGatheredPath(GatheredStroke& stroke);
    QPen m_gatheredPen;
    StrokePenKey m_gatheredKey;

    // The memory a DC records its paths and gathers its strokes in, handed from a DC that goes
    // to the next one made: a window's paint makes a DC for each paint, and a drawing of many
    // items fills these up to megabytes, which would otherwise be fresh memory again in every
    // paint. Kept for the thread, the larger of two sets, up to a bound.
public:
    struct KeptMemory;

private:
    // Takes the kept memory, if any, emptied.
    void TakeKeptMemory();
    // Hands this DC's memory on when it is worth keeping.
    void KeepMemory();
};

// One drawing call's use of the DC's painter: begun for the call, ended with it unless the
// DC keeps the painter for its drawing pass.
class PaintCall {
public:
    PaintCall(DeviceContext& dc, int nRop2) : m_dc(dc), m_pPainter(dc.BeginPainting(nRop2)) {}
    PaintCall(DeviceContext& dc, const QRegion& clip) : m_dc(dc), m_pPainter(dc.PainterOnTarget(&clip)) {}
    ~PaintCall() { m_dc.EndCall(); }
    PaintCall(const PaintCall&) = delete;
    PaintCall& operator=(const PaintCall&) = delete;

    explicit operator bool() const { return m_pPainter != nullptr; }
    QPainter* operator->() const { return m_pPainter; }

private:
    DeviceContext& m_dc;
    QPainter* m_pPainter;
};

} // namespace platform::gdi
