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
#include "platform/gdi/mapping.h"
#include "platform/gdi/objecttable.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRegion>

#include <memory>
#include <optional>
#include <vector>

class CDC;
class CWnd;
class QPainter;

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
    bool bAntialias = true;
    ObjectRef pen;
    ObjectRef brush;
    ObjectRef font;
    ObjectRef bitmap; // memory DCs
    std::optional<QRegion> clip; // device pixels; none: the whole surface
};

// A window surface draws on an image its window owns; a memory DC on the bitmap selected
// into it. A printer DC will draw through one QPainter on a QPagedPaintDevice for the
// whole job, with printer metrics for GetDeviceCaps and IsPrinting true.
enum class DcKind { Surface, Memory };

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

    // Starts painting on the target with the visible region as clip and the raster
    // operation as composition; false when nothing can be drawn.
    bool BeginPainter(QPainter& painter, int nRop2);
    void FillDevicePath(const QPainterPath& path, const BrushObject* pBrush, int nRop2);
    void StrokeDevicePath(const QPainterPath& path, const PenObject* pPen, int nRop2);
    // A block transfer of the brush or the destination alone (PATCOPY, PATINVERT,
    // DSTINVERT, BLACKNESS, WHITENESS); false for another operation.
    bool PatBltDevice(const QRect& rect, const BrushObject* pBrush, DWORD dwRop);

private:
    QBrush MakeBrush(const LOGBRUSH& lb);
};

} // namespace platform::gdi
