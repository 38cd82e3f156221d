/*
 * Loads a linked picture from its file, places it by four corners in document points, and stores,
 * copies and transforms it. Both loads start in OpenWithHeader: LoadPixels fills the one buffer
 * the screen draws from, while LoadChannels fills the full-size planes, on a separate copy when
 * reached through LoadChannelsCopy. m_nLoadResult and m_strLoadRefusal keep the outcome of the
 * latest load. The geometry methods change only the corners, so each must also shift, recompute or
 * invalidate the bounds.
 */
#include "Dudoviza/linked/gimageitem.h"

#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/items/itemview.h"
#include "Dudoviza/linked/linkedfilesearch.h"
#include "outside/general/imagefile.h"
#include "outside/general/memblock.h"
#include "outside/general/messages.h"
#include "outside/general/progress.h"
#include "outside/picfile/imagereader.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/core/exception.h"
#include "platform/gdi/rgn.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <new>

IMPLEMENT_SERIAL(CGImageItem, CGItem, 1)

namespace {

// A resolution above this is no resolution a file means: such pictures are placed at four
// pixels a point.
constexpr float kImplausibleResolution = 100000.0f;
constexpr double kPixelsPerPointFallback = 4.0;
constexpr double kPointsPerInch = 72.0;
constexpr double kPointsPerCentimetre = 28.347014705014;
// The answer for a miss; a hit is 0, and GetHitDistance gives nothing in between.
constexpr double kOutsideDistance = 32767.0;

CPoint RoundedDocPoint(const CFPoint& p)
{
    // Held within int's range: a damaged file may place the item anywhere, or nowhere (NaN).
    return CPoint(TruncToInt(p.x + 0.5), TruncToInt(p.y + 0.5));
}

} // namespace

CGImageItem::CGImageItem() : m_nColorMode(IMAGE_MODE_RGB)
{
    m_nType = ITEM_IMAGE;
    m_LineCharacter.m_dWidth = 0;
}

// The load result and refusal text are not copied either: the copy starts as Loaded with no
// refusal.
CGImageItem::CGImageItem(const CGImageItem& other)
    : CGItem(other),
      m_nImageWidth(other.m_nImageWidth),
      m_nImageHeight(other.m_nImageHeight),
      m_nCachedWidth(other.m_nCachedWidth),
      m_nCachedHeight(other.m_nCachedHeight),
      m_bVersion(other.m_bVersion),
      m_nColorMode(other.m_nColorMode),
      m_nFileFormat(other.m_nFileFormat),
      m_nChannels(other.m_nChannels),
      m_nPlaneRowBytes(other.m_nPlaneRowBytes),
      m_strPath(other.m_strPath),
      m_bFullResolution(other.m_bFullResolution)
{
    for (int i = 0; i < kImageCornerCount; ++i)
        m_ptCorner[i] = other.m_ptCorner[i];
    if (other.m_pPixels == nullptr)
        return;
    // Must agree with the padded row size of the source buffer, since whole rows are copied. A
    // width of 99 needs 297 bytes, padded to 300.
    const DWORD nRow = AlignRowBytes(static_cast<long long>(m_nCachedWidth) * 24);
    m_pPixels = static_cast<BYTE*>(StaticAlloc(nRow, m_nCachedHeight, FALSE));
    if (m_pPixels == nullptr) {
        GReportGenaralErrMSG(IDS_GENERAL_NOMEMORY, 0);
        // A constructor has no result to return, so the type carries the failure; LoadChannelsCopy
        // tests for it.
        m_nType = ITEM_UNKNOWN;
        return;
    }
    std::memcpy(m_pPixels, other.m_pPixels, size_t(nRow) * size_t(m_nCachedHeight));
}

CGImageItem::~CGImageItem()
{
    FreePlanes();
    FreePixels();
}

void CGImageItem::FreePixels()
{
    MemFree(m_pPixels);
    m_nCachedWidth = m_nCachedHeight = 0;
}

// Clearing the vector deletes the planes, so pointers obtained from GetChannel end here.
void CGImageItem::FreePlanes()
{
    m_Planes.clear();
}

// Null for an index outside the loaded planes, and so for every index while none are loaded.
const BYTE* CGImageItem::GetChannel(int nChannel) const
{
    return nChannel >= 0 && size_t(nChannel) < m_Planes.size() ? m_Planes[size_t(nChannel)].get() : nullptr;
}

// For "/a/b.tif" the separator is at 2, giving "/a/" and "b.tif". Without a separator the position
// is -1, so the folder is empty and the name is the whole path.
void CGImageItem::SplitFileName(CString& strFolder, CString& strName) const
{
    const int nAt = LastPathSeparator(m_strPath);
    strFolder = m_strPath.Left(nAt + 1);
    strName = m_strPath.Mid(nAt + 1);
}

void CGImageItem::SetCorners(CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3)
{
    m_ptCorner[0] = p0;
    m_ptCorner[1] = p1;
    m_ptCorner[2] = p2;
    m_ptCorner[3] = p3;
    RecalcBoundRect();
}

CFPoint CGImageItem::GetCorner(int nIndex) const
{
    return nIndex >= 0 && nIndex < kImageCornerCount ? m_ptCorner[nIndex] : CFPoint();
}

// The buffer still belongs to the item: a later successful LoadPixels or the destructor frees it.
const BYTE* CGImageItem::GetDisplayPixels(int* pnWidth, int* pnHeight) const
{
    if (pnWidth != nullptr)
        *pnWidth = m_nCachedWidth;
    if (pnHeight != nullptr)
        *pnHeight = m_nCachedHeight;
    return m_pPixels;
}

void CGImageItem::OnImageHook(void* /*pUnused*/)
{
}

// ---- Loading the picture ----------------------------------------------------------------

// A reader on the item's file with its header read, or null with m_nLoadResult saying why
// (a file that will not open is also reported to the user).
std::unique_ptr<CImageReader> CGImageItem::OpenWithHeader()
{
    // Emptied first, so that a reason left by an earlier load is not paired with this one's
    // result.
    m_strLoadRefusal.Empty();
    std::unique_ptr<CImageReader> pReader(CreateImageReader(m_nFileFormat, m_strPath));
    if (pReader == nullptr) {
        m_nLoadResult = ImageLoadResult::NoReader;
        return nullptr;
    }
    if (!pReader->OpenFile(m_strPath)) {
        GShowMessage(GLoadResourceFromGeneral(IDS_GENERAL_FILEERROR) + "\n" + m_strPath);
        m_nLoadResult = ImageLoadResult::OpenFailed;
        return nullptr;
    }
    if (!pReader->ReadHeader()) {
        pReader->CloseFile();
        m_strLoadRefusal = pReader->GetRefusal();
        m_nLoadResult = ImageLoadResult::BadHeader;
        return nullptr;
    }
    // The file is still open here; LoadPixels and LoadChannels close it on each of their ways out.
    return pReader;
}

// The reduced pixels; the read names the picture to a progress display, which may show it
// and offer to cancel.
BYTE* CGImageItem::ReadPixelsShowingProgress(CImageReader& reader, int& nWidth, int& nHeight) const
{
    ProgressBegin(m_strPath);
    // The sizes go in as the size wanted and come back as the size delivered, which LoadPixels
    // then keeps as the cached size.
    BYTE* pPixels = reader.ReadPixels(&nWidth, &nHeight);
    ProgressEnd();
    return pPixels;
}

// The file's facts are taken over only after pixels have arrived. A failure before the read leaves
// the earlier pixels in place; a read that delivers nothing drops them unless the user cancelled
// it.
BOOL CGImageItem::LoadPixels(BOOL bPlace, int nSize)
{
    if (m_strPath.IsEmpty() || access(m_strPath, R_OK) != 0) {
        m_nLoadResult = ImageLoadResult::NoFile;
        return FALSE;
    }
    // A format already set is kept; only an unset one is looked up from the path.
    if (m_nFileFormat == IMAGE_FORMAT_NONE)
        m_nFileFormat = IGetFileFormat(m_strPath);
    std::unique_ptr<CImageReader> pReader = OpenWithHeader();
    if (pReader == nullptr)
        return FALSE;
    const int nMode = pReader->m_nColorMode;
    if (nMode < IMAGE_MODE_BW || nMode > IMAGE_MODE_CMYK) {
        pReader->CloseFile();
        GShowMessage(GLoadResourceFromGeneral(IDS_GENERAL_BADCOLORMODE) + ": " +
                     GLoadResourceFromGeneral(IDS_GENERAL_COLORMODE + UINT(nMode)));
        m_nLoadResult = ImageLoadResult::BadColorMode;
        return FALSE;
    }
    // The full-resolution flag overrides nSize, so a reload asking for the display size does not
    // shrink such a picture again.
    int nWidth = m_bFullResolution ? kImageFullSize : nSize;
    int nHeight = nWidth;
    BYTE* pPixels = ReadPixelsShowingProgress(*pReader, nWidth, nHeight);
    pReader->CloseFile();
    if (pPixels == nullptr) {
        m_strLoadRefusal = pReader->GetRefusal();
        // A read the user stopped leaves the pixels shown before it as they were.
        const bool bCancelled = m_strLoadRefusal == kImageReadCancelledText;
        if (!bCancelled)
            FreePixels();
        m_nLoadResult = bCancelled ? ImageLoadResult::Cancelled : ImageLoadResult::NoPixels;
        return FALSE;
    }
    // The old buffer goes only once the new one is in hand. FreePixels zeroes the cached size, so
    // the new size must be set after it.
    FreePixels();
    m_pPixels = pPixels;
    m_nCachedWidth = nWidth;
    m_nCachedHeight = nHeight;
    m_nImageWidth = DWORD(pReader->m_nWidth);
    m_nImageHeight = DWORD(pReader->m_nHeight);
    m_nColorMode = nMode;
    m_nChannels = short(pReader->m_nChannels);
    // A plane holds one byte per pixel, padded like the pixel rows: a width of 101 gives rows of
    // 104 bytes.
    m_nPlaneRowBytes = int(AlignRowBytes(static_cast<long long>(m_nImageWidth) * 8));
    pReader->SetRowBytes(m_nPlaneRowBytes);
    // Placing divides m_nImageWidth and m_nImageHeight, so it has to follow their assignment
    // above.
    if (bPlace)
        PlaceFromResolution(pReader->m_fXResolution, pReader->m_fYResolution, pReader->m_nResolutionUnit);
    RecalcBoundRect();
    m_nLoadResult = ImageLoadResult::Loaded;
    return TRUE;
}

// Turns pixels into points by the pixels per point on each axis. A 600 by 300 picture at 300 dots
// per inch has 300 / 72 = 4.1667 pixels a point, so it becomes 144 by 72 points. The top corners
// get y = 72 because document y grows upwards.
void CGImageItem::PlaceFromResolution(float fXRes, float fYRes, int nUnit)
{
    double fx, fy;
    // The horizontal value alone decides, and the fallback then serves both axes: 800 pixels
    // become 200 points.
    if (fXRes > kImplausibleResolution) {
        fx = fy = kPixelsPerPointFallback;
    } else {
        // A file without a resolution (or a zero one) is taken at 72 dots per inch.
        const double dUnit = nUnit == IMAGE_RESUNIT_CM ? kPointsPerCentimetre : kPointsPerInch;
        ASSERT(nUnit == IMAGE_RESUNIT_INCH || nUnit == IMAGE_RESUNIT_CM);
        fx = fXRes > 0 ? fXRes / dUnit : 1.0;
        fy = fYRes > 0 ? fYRes / dUnit : 1.0;
    }
    const double W = m_nImageWidth / fx, H = m_nImageHeight / fy;
    SetCorners(CFPoint(0, H), CFPoint(W, H), CFPoint(W, 0), CFPoint(0, 0));
}

// Leaves the screen pixels alone. The old planes go first, so a failure at any step leaves the
// item with none.
BOOL CGImageItem::LoadChannels()
{
    FreePlanes();
    std::unique_ptr<CImageReader> pReader = OpenWithHeader();
    if (pReader == nullptr)
        return FALSE;
    // The facts of the file as it is now: it may have changed since the pixels were read.
    m_nImageWidth = DWORD(pReader->m_nWidth);
    m_nImageHeight = DWORD(pReader->m_nHeight);
    m_nChannels = short(pReader->m_nChannels);
    m_nPlaneRowBytes = int(AlignRowBytes(static_cast<long long>(m_nImageWidth) * 8));
    pReader->SetRowBytes(m_nPlaneRowBytes);
    const size_t nPlane = size_t(m_nImageHeight) * size_t(m_nPlaneRowBytes);
    for (int c = 0; c < m_nChannels; ++c) {
        // On failure a null entry is already in the vector; FreePlanes below removes it with the
        // planes allocated before it.
        m_Planes.emplace_back(new (std::nothrow) BYTE[nPlane]);
        if (m_Planes.back() == nullptr) {
            GReportGenaralErrMSG(IDS_GENERAL_NOMEMORY, 0);
            pReader->CloseFile();
            FreePlanes();
            m_nLoadResult = ImageLoadResult::NoMemory;
            return FALSE;
        }
        // The reader gets a bare pointer while m_Planes keeps ownership. When the vector grows it
        // moves the owners, not the arrays, so targets set earlier stay valid.
        pReader->SetChannelTarget(c, m_Planes.back().get());
    }
    pReader->m_bUserPlanes = TRUE;
    // A header with no channels counts as a failed read, without calling ReadChannels.
    const BOOL bRead = m_nChannels > 0 && pReader->ReadChannels();
    pReader->CloseFile();
    if (!bRead) {
        FreePlanes();
        m_strLoadRefusal = pReader->GetRefusal();
        m_nLoadResult = ImageLoadResult::NoPixels;
        return FALSE;
    }
    m_nLoadResult = ImageLoadResult::Loaded;
    return TRUE;
}

// Loads into a copy because this item is const and keeps its own path and facts. The planes live
// as long as the returned object. On failure the result is null, and the reason goes with the
// discarded copy.
std::unique_ptr<CPSImageSource> CGImageItem::LoadChannelsCopy(const CString& strPath) const
{
    std::unique_ptr<CGImageItem> pCopy(new CGImageItem(*this));
    if (pCopy->m_nType == ITEM_UNKNOWN)
        return nullptr;
    pCopy->m_strPath = strPath;
    if (!pCopy->LoadChannels())
        return nullptr;
    return pCopy;
}

// ---- The archive form --------------------------------------------------------------------

void CGImageItem::Serialize(CArchive& ar)
{
    CGItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_bVersion << m_strPath;
        for (const CFPoint& p : m_ptCorner)
            ar << p.x << p.y;
        return;
    }
    ar >> m_bVersion;
    // Checked before the path and corners are read, so data laid out for another version is not
    // taken for them.
    if (m_bVersion != kImageFormatVersion)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    ar >> m_strPath;
    // A file that cannot be found keeps its path and the item: it draws nothing until the
    // file is there again.
    FindLinkedFile(m_strPath, ar.m_strFileName, kLinkedImageMessageSeparator, LinkedImageFilter(m_strPath));
    for (CFPoint& p : m_ptCorner)
        ar >> p.x >> p.y;
    // LoadPixels recomputes the bounds only when it succeeds, so they are invalidated here for a
    // picture that cannot be read.
    InvalidateBounds();
    // The format is not stored. It is worked out after the search, which may have replaced the
    // path.
    m_nFileFormat = IGetFileFormat(m_strPath);
    LoadPixels(kImageKeepPlace, kImageDisplaySize);
}

// The flag does not affect the copy. One that ran out of memory is still returned, with type
// ITEM_UNKNOWN.
CGItem* CGImageItem::Clone(int nFlag)
{
    ASSERT(nFlag == 1);
    return new CGImageItem(*this);
}

// ---- Geometry ----------------------------------------------------------------------------

double CGImageItem::GetHitDistance(CFPoint point, CItemView* /*pView*/)
{
    // The test uses the polygon of the corners, not the bounds, so a point beside a rotated
    // picture but inside its bounding box misses. A region that cannot be made also counts as a
    // miss.
    POINT corners[kImageCornerCount];
    for (int i = 0; i < kImageCornerCount; ++i)
        corners[i] = RoundedDocPoint(m_ptCorner[i]);
    CRgn region;
    if (!region.CreatePolygonRgn(corners, kImageCornerCount, ALTERNATE))
        return kOutsideDistance;
    return region.PtInRegion(RoundedDocPoint(point)) ? 0.0 : kOutsideDistance;
}

void CGImageItem::Offset(double dx, double dy)
{
    for (CFPoint& p : m_ptCorner)
        p += CFPoint(dx, dy);
    // Moving leaves the box's shape unchanged, so it is shifted rather than recomputed.
    OffsetBounds(dx, dy);
}

// Four free corners can hold any rotation, so the item changes in place and returns itself.
CGItem* CGImageItem::Rotate(CFPoint centre, double angle)
{
    for (CFPoint& p : m_ptCorner)
        p.Rotate(centre, angle);
    InvalidateBounds();
    return this;
}

CGItem* CGImageItem::RotateCS(CFPoint centre, CFComplex cs)
{
    for (CFPoint& p : m_ptCorner)
        p.RotateCS(centre, cs);
    InvalidateBounds();
    return this;
}

void CGImageItem::Scale(double sx, double sy)
{
    // Taken before any corner moves, so all four scale about the same point. With centre (50, 50),
    // sx 2 and sy 1, corner (0, 100) goes to (-50, 100).
    const CFPoint c = GetCenter(1);
    for (CFPoint& p : m_ptCorner)
        p = c + (p - c).Scaled(sx, sy);
    InvalidateBounds();
}

CGItem* CGImageItem::Transform(const CFMatrix& matrix)
{
    for (CFPoint& p : m_ptCorner)
        p = matrix.TransformPoint(p);
    InvalidateBounds();
    return this;
}

// Opposite corners span the box only while the picture is upright. For (0, 5), (5, 10), (10, 5),
// (5, 0) corners 0 and 2 give no height; corners 1 and 3 widen y to 0 to 10.
void CGImageItem::RecalcBoundRect()
{
    m_rcBounds.SetRectPoints(m_ptCorner[0], m_ptCorner[2]);
    m_rcBounds.IncludePoint(m_ptCorner[1].x, m_ptCorner[1].y);
    m_rcBounds.IncludePoint(m_ptCorner[3].x, m_ptCorner[3].y);
}
