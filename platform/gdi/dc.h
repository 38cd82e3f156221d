// CDC: the device context through which the program draws, with GDI's rules.
//
// Coordinates are logical (ints) and go through the mapping of the DC (SetMapMode and the
// window and viewport origins and extents) to device pixels, rounded as GDI rounds.
// Rectangle, Ellipse, FillRect and the like leave out the right and bottom edges; LineTo
// leaves out its last pixel. Between BeginPath and EndPath the drawing calls build a path
// instead of drawing; StrokePath, FillPath, StrokeAndFillPath and SelectClipPath use it up.
//
// Drawing with R2_COPYPEN may be smoothed (SetAntialias, on by default); every other raster
// operation is drawn exactly, so that drawing the same thing twice with R2_NOT, R2_XORPEN
// or R2_NOTXORPEN gives back every pixel.
//
// A DC draws on a window's surface (made by the window layer) or, as a memory DC
// (CreateCompatibleDC), on the bitmap selected into it. A CDC owns the handle it created or
// attached and deletes it when destroyed; FromHandle gives a CDC for a handle without owner.
#pragma once

#include "platform/core/cstring.h"
#include "platform/gdi/gdidefs.h"

class CGdiObject;
class CPen;
class CBrush;
class CFont;
class CBitmap;
class CRgn;
class CWnd;

class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    // Internal to platform/gdi: m_hDC when it is known to be live without looking it up (this
    // CDC owns it, and is told when it dies); else null.
    mutable HDC m_hCheckedDC = nullptr;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* FromHandle(HDC hDC);
    BOOL Attach(HDC hDC);
    HDC Detach();
    // A memory DC on a one-pixel monochrome bitmap until a bitmap is selected into it.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    // The window whose surface the DC draws on; null for memory DCs.
    CWnd* GetWindow() const;
    BOOL IsPrinting() const;
    int GetDeviceCaps(int nIndex) const;

    // Smoothing of R2_COPYPEN drawing; part of the state SaveDC keeps.
    void SetAntialias(BOOL bAntialias);
    BOOL GetAntialias() const;

    // State.
    int SaveDC();
    // nSavedDC as returned by SaveDC, or negative: -1 the last one saved.
    BOOL RestoreDC(int nSavedDC);

    // Mapping.
    int GetMapMode() const;
    int SetMapMode(int nMapMode);
    CPoint GetWindowOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint OffsetWindowOrg(int nWidth, int nHeight);
    CPoint GetViewportOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CSize GetWindowExt() const;
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    CSize GetViewportExt() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void LPtoDP(LPRECT lpRect) const;
    // Sizes scale by the extents' magnitudes: they keep their signs.
    void LPtoDP(LPSIZE lpSize) const;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPRECT lpRect) const;
    void DPtoLP(LPSIZE lpSize) const;

    // Objects. Each returns the object selected before, or null on failure.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    // Memory DCs only; a bitmap can be in one DC at a time.
    CBitmap* SelectObject(CBitmap* pBitmap);
    // Selects a copy of the region as the clip region; returns its kind or ERROR.
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectObject(CGdiObject* pObject);
    CGdiObject* SelectStockObject(int nIndex);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // Drawing attributes.
    int GetROP2() const;
    int SetROP2(int nDrawMode);
    int GetPolyFillMode() const;
    int SetPolyFillMode(int nPolyFillMode);
    BOOL SetMiterLimit(float fMiterLimit);
    BOOL GetMiterLimit(PFLOAT pfMiterLimit) const;
    COLORREF GetBkColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    int GetBkMode() const;
    int SetBkMode(int nBkMode);
    COLORREF GetTextColor() const;
    COLORREF SetTextColor(COLORREF crColor);
    UINT GetTextAlign() const;
    UINT SetTextAlign(UINT nFlags);

    // Lines and curves. None of them fills.
    CPoint GetCurrentPosition() const;
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const POINT* lpPoints, int nCount);
    // 1 + 3n points: a start and n cubic segments; the current position is not used.
    BOOL PolyBezier(const POINT* lpPoints, int nCount);
    // 3n points from the current position, which moves to the last one.
    BOOL PolyBezierTo(const POINT* lpPoints, int nCount);
    // Points with PT_MOVETO, PT_LINETO, PT_BEZIERTO (three in a row), each but the move
    // optionally with PT_CLOSEFIGURE. A bad sequence draws nothing and returns FALSE.
    BOOL PolyDraw(const POINT* lpPoints, const BYTE* lpTypes, int nCount);
    // Counterclockwise on the device from the ray through the start point to the ray
    // through the end point; the whole ellipse when both rays are the same.
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    BOOL Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd);

    // Filled shapes: the brush fills, the pen outlines.
    BOOL Polygon(const POINT* lpPoints, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect);
    // These ignore the raster operation of the DC.
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    // A one-pixel edge around the rectangle, raised or sunken by its colours: the left and top
    // sides in clrTopLeft, the right and bottom ones in clrBottomRight; the bottom-left corner
    // takes the first colour, the top-right corner the second. Drawn with pens (the raster
    // operation applies); the selected pen and the current position stay as they were.
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // A dotted frame drawn by inverting pixels: drawing it again removes it.
    void DrawFocusRect(LPCRECT lpRect);
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

    // Paths.
    BOOL BeginPath();
    BOOL EndPath();
    BOOL AbortPath();
    BOOL CloseFigure();
    BOOL StrokePath();
    BOOL FillPath();
    BOOL StrokeAndFillPath();
    BOOL SelectClipPath(int nMode);

    // Clipping. The clip region is in device pixels; the queries answer in logical units.
    int GetClipBox(LPRECT lpRect) const;
    BOOL PtVisible(int x, int y) const;
    BOOL PtVisible(POINT point) const { return PtVisible(point.x, point.y); }
    BOOL RectVisible(LPCRECT lpRect) const;
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);
    // A null region removes the clip region (only with RGN_COPY).
    int SelectClipRgn(CRgn* pRgn);
    int SelectClipRgn(CRgn* pRgn, int nMode);

    // Text, in the selected font (UTF-8).
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }

    // Fonts (fontenum.cpp). CreateDC makes the display DC of ::CreateDC. GetCharWidth gives
    // the advances of the single-byte codes nFirstChar..nLastChar (at most 255) of the
    // selected font in logical units; GetFontData reads the selected font's file as GDI does
    // (GDI_ERROR when it cannot).
    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const;
    DWORD GetFontData(DWORD dwTable, DWORD dwOffset, LPVOID lpData, DWORD cbData) const;

    // Block transfers.
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    // A source in another size is stretched; a monochrome source takes the text colour for
    // black and the background colour for white.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
};

HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
