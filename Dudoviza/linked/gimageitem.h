// CGImageItem: the linked raster picture (item type 17). The picture stays in its own file;
// the item keeps the path, the four placed corners in document points, the facts read from
// the file and a reduced copy of the pixels for the screen. It draws by mapping the picture
// onto the parallelogram of its corners (DrawQuad) and writes itself to PostScript through
// CPSExport, which reads the picture through CPSImageSource.
//
// Stored form after the item part: the format version byte (1), the path as an archive
// string, then corners 0 to 3 as two doubles each. A loaded item whose file has moved looks
// for it beside the drawing, then asks the user.
//
// Corners: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left of the picture.
#pragma once

#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/linkedfileitem.h"
#include "Dudoviza/output/psimagesource.h"
#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"

#include <memory>
#include <vector>

class CImageReader;

// The edge, in pixels, of the reduced picture the screen draws from.
constexpr int kImageDisplaySize = 100;
// LoadPixels: place the item at the picture's natural size, or leave the corners alone.
constexpr BOOL kImagePlace = TRUE;
constexpr BOOL kImageKeepPlace = FALSE;
// The corners of a placed picture.
constexpr int kImageCornerCount = 4;
// The only format version written.
constexpr BYTE kImageFormatVersion = 1;

// Why the last LoadPixels or LoadChannels failed. The ones marked "reported" have shown their
// message already; for the others the caller says what it needs to.
enum class ImageLoadResult {
    Loaded,
    NoFile,       // missing or unreadable
    NoReader,     // no reader reads the format
    OpenFailed,   // reported
    BadHeader,
    BadColorMode, // reported
    NoPixels,     // the reader delivered none (damaged data or no memory)
    NoMemory,     // reported
    Cancelled,    // the user cancelled the read (its window's Cancel): not read again unasked
};

class CGImageItem : public CGItem, public CPSImageSource, public CLinkedFileItem {
    DECLARE_SERIAL(CGImageItem)
public:
    CGImageItem();
    // Copies everything but the channel planes; the pixels into a buffer of its own. When
    // that buffer cannot be had the copy says so and its type becomes ITEM_UNKNOWN.
    CGImageItem(const CGImageItem& other);
    ~CGImageItem() override;
    CGImageItem& operator=(const CGImageItem&) = delete;

    // The path and the facts of the file.
    CString GetFileName() const override { return m_strPath; }
    void SetFileName(const CString& strPath) { m_strPath = strPath; }
    int GetFileFormat() const { return m_nFileFormat; }
    void SetFileFormat(int nFormat) { m_nFileFormat = nFormat; }
    int GetColorMode() const override { return m_nColorMode; }
    int GetImageWidth() const override { return int(m_nImageWidth); }
    int GetImageHeight() const override { return int(m_nImageHeight); }
    int GetChannelCount() const override { return m_nChannels; }
    const BYTE* GetChannel(int nChannel) const override;
    void SetPlaneRowBytes(int nRowBytes) { m_nPlaneRowBytes = nRowBytes; }
    int GetPlaneRowBytes() const { return m_nPlaneRowBytes; }
    // The folder with its last separator, and the name with its extension.
    void SplitFileName(CString& strFolder, CString& strName) const;
    // The screen pixels from now on at the picture's full size (set on import from the view's
    // "Details in Images" and by the first output drawing).
    void SetFullResolution(BOOL bFull) { m_bFullResolution = bFull; }
    BOOL IsFullResolution() const { return m_bFullResolution; }

    void SetCorners(CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3);
    CFPoint GetCorner(int nIndex) const;

    // Reads the header and the pixels, reduced to nSize pixels each way (kImageFullSize for
    // the whole picture, as also with the full-resolution flag). With bPlace the item is sized
    // from the picture's resolution and placed with its bottom-left corner at the origin.
    BOOL LoadPixels(BOOL bPlace, int nSize);
    // Reads every channel plane at full resolution (for PostScript output, on a copy).
    BOOL LoadChannels();
    ImageLoadResult GetLoadResult() const { return m_nLoadResult; }
    // The reader's reason for a BadHeader or NoPixels result, for the user; empty when it
    // gave none.
    const CString& GetLoadRefusal() const { return m_strLoadRefusal; }
    // The reduced pixels: 24-bit rows, blue green red, bottom row first, each padded to four
    // bytes; null when not loaded.
    const BYTE* GetPixels() const { return m_pPixels; }
    int GetCachedWidth() const { return m_nCachedWidth; }
    int GetCachedHeight() const { return m_nCachedHeight; }

    // The pixels drawn into the quadrilateral of four view logical points in corner order.
    BOOL DrawQuad(const CPoint* pPoints, int nCount, CDC* pDC, CItemView* pView);
    // Copies the pixels along the source segment (x0, y0)-(x1, y1), y counting rows from the
    // top, 3 bytes each, into pTarget; the number copied.
    int SampleLine(BYTE* pTarget, int x0, int y0, int x1, int y1) const;

    // The item's operations.
    void Serialize(CArchive& ar) override;
    CGItem* Clone(int nFlag) override;
    double GetHitDistance(CFPoint point, CItemView* pView) override;
    void Offset(double dx, double dy) override;
    CGItem* Rotate(CFPoint centre, double angle) override;
    CGItem* RotateCS(CFPoint centre, CFComplex cs) override;
    void Scale(double sx, double sy) override;
    CGItem* Transform(const CFMatrix& matrix) override;
    void RecalcBoundRect() override;
    BOOL DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate) override;
    BOOL DrawPath(CDC* pDC, CItemView* pView) override;
    BOOL OutputPS(CFile* pFile, int nUnused, CPSExport* pExport) override;
    // A hook of the class's own that does nothing.
    virtual void OnImageHook(void* pUnused);

    // What the PostScript writer and the linked-file lists ask.
    std::unique_ptr<CPSImageSource> LoadChannelsCopy(const CString& strPath) const override;
    CString GetLinkedPath() const override { return m_strPath; }
    int GetLinkedColorMode() const override { return m_nColorMode; }
    const BYTE* GetDisplayPixels(int* pnWidth, int* pnHeight) const override;

    // The members in their order.
    BYTE* m_pPixels = nullptr;
    DWORD m_nImageWidth = 0;
    DWORD m_nImageHeight = 0;
    CFPoint m_ptCorner[kImageCornerCount];
    int m_nCachedWidth = 0;
    int m_nCachedHeight = 0;
    BYTE m_bVersion = kImageFormatVersion;
    int m_nColorMode;
    int m_nFileFormat = 0;
    short m_nChannels = 0;
    std::vector<std::unique_ptr<BYTE[]>> m_Planes;
    int m_nPlaneRowBytes = 0;
    CString m_strPath;
    BOOL m_bFullResolution = FALSE;

private:
    void FreePixels();
    void FreePlanes();
    // The printer flips the window extent while the picture draws.
    BOOL DrawOnPrinter(CDC* pDC, CItemView* pView);
    BOOL DrawCorners(CDC* pDC, CItemView* pView);
    // Sizes the item from the reader's resolution.
    void PlaceFromResolution(float fXRes, float fYRes, int nUnit);
    std::unique_ptr<CImageReader> OpenWithHeader();
    BYTE* ReadPixelsShowingProgress(CImageReader& reader, int& nWidth, int& nHeight) const;
    ImageLoadResult m_nLoadResult = ImageLoadResult::Loaded;
    CString m_strLoadRefusal;
};
