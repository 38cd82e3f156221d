/*
 * Holds a placed EPS as four corners, a translation point and an optional clip path, with preview
 * pixels read from the linked file. Moving, turning, scaling and transforming carry corners,
 * translation and clip path together, so that the picture, its clipping and the PostScript output
 * stay aligned. SetBoundingBox has to come before SetPosition, which works from the box and its
 * size. The archive holds the geometry and the file's path but no pixels, so loading ends by
 * searching for the file and reading its preview again.
 */
#include "Dudoviza/linked/gepsitem.h"

#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/geometry/path.h"
#include "Dudoviza/linked/linkedfilesearch.h"
#include "outside/general/imagefile.h"
#include "outside/general/memblock.h"
#include "outside/general/messages.h"
#include "outside/general/progress.h"
#include "outside/picfile/epspreview.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"
#include "platform/core/exception.h"
#include "platform/gdi/rgn.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

IMPLEMENT_SERIAL(CGEpsItem, CGItem, 1)

namespace {

constexpr double kEpsOutsideDistance = 32767.0;
constexpr double kEpsPointsPerInch = 72.0;

CPoint RoundedEpsPoint(const CFPoint& p)
{
    // Held within int's range: a damaged file may place the item anywhere, or nowhere (NaN).
    return CPoint(TruncToInt(p.x + 0.5), TruncToInt(p.y + 0.5));
}

// The point lies strictly inside the edge's box and exactly on its line.
bool OnEdge(const CFPoint& a, const CFPoint& b, const CFPoint& p)
{
    // The comparisons are strict, so a level or upright edge, whose box has no inside, gives false
    // here; points on such an edge are left to the region test in GetHitDistance.
    const bool bInBox = p.x > std::min(a.x, b.x) && p.x < std::max(a.x, b.x) && p.y > std::min(a.y, b.y) &&
                        p.y < std::max(a.y, b.y);
    // The cross product is zero when p lies on the line through a and b: for a (0, 0), b (4, 2)
    // and p (2, 1) it is 4 * 1 - 2 * 2 = 0.
    return bInBox && (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) == 0.0;
}

struct ClipEntry {
    CFPoint c1, c2, anchor;
    int16_t nKind = kClipKindLine;
};

ClipEntry ReadClipEntry(const BYTE* p)
{
    double v[6];
    // Copied rather than read through a cast pointer, as the record's bytes need not be aligned
    // for doubles. The caller has to make sure that a whole entry is there.
    std::memcpy(v, p, sizeof v);
    ClipEntry e;
    e.c1 = CFPoint(v[0], v[1]);
    e.c2 = CFPoint(v[2], v[3]);
    e.anchor = CFPoint(v[4], v[5]);
    std::memcpy(&e.nKind, p + kClipEntryKindOffset, sizeof e.nKind);
    return e;
}

} // namespace

CGEpsItem::CGEpsItem()
{
    m_nType = ITEM_EPS;
    m_LineCharacter.m_dWidth = 0;
}

// The preview and clip path pointers are left out of the list, so they start as null from their
// member defaults and are set only to this item's own copies.
CGEpsItem::CGEpsItem(const CGEpsItem& other)
    : CGItem(other),
      m_strPath(other.m_strPath),
      m_nLLX(other.m_nLLX),
      m_nLLY(other.m_nLLY),
      m_nURX(other.m_nURX),
      m_nURY(other.m_nURY),
      m_nWidth(other.m_nWidth),
      m_nHeight(other.m_nHeight),
      m_nPreviewWidth(other.m_nPreviewWidth),
      m_nPreviewHeight(other.m_nPreviewHeight),
      m_ptTranslation(other.m_ptTranslation),
      m_bVersion(other.m_bVersion),
      m_bRealPreview(other.m_bRealPreview)
{
    for (int i = 0; i < kEpsCornerCount; ++i)
        m_ptCorner[i] = other.m_ptCorner[i];
    if (other.m_pPreview != nullptr) {
        // Widened before the multiplication: a width of 100,000,000 pixels at 24 bits is
        // 2,400,000,000 bits, more than a 32-bit int holds.
        const DWORD nRow = AlignRowBytes(static_cast<long long>(m_nPreviewWidth) * 24);
        m_pPreview = static_cast<BYTE*>(StaticAlloc(nRow, m_nPreviewHeight, FALSE));
        if (m_pPreview == nullptr) {
            GReportGenaralErrMSG(IDS_GENERAL_NOMEMORY, 0);
            // A constructor returns no result, so the type carries the failure; Clone tests for
            // it.
            m_nType = ITEM_UNKNOWN;
            return;
        }
        std::memcpy(m_pPreview, other.m_pPreview, size_t(nRow) * size_t(m_nPreviewHeight));
    }
    if (other.m_pClipPath != nullptr) {
        m_pClipPath = new (std::nothrow) CPath(*other.m_pClipPath);
        if (m_pClipPath == nullptr) {
            GReportGenaralErrMSG(IDS_GENERAL_NOMEMORY, 0);
            FreePreview();
            m_nType = ITEM_UNKNOWN;
        }
    }
}

CGEpsItem::~CGEpsItem()
{
    FreePreview();
    delete m_pClipPath;
}

void CGEpsItem::FreePreview()
{
    MemFree(m_pPreview);
    m_nPreviewWidth = m_nPreviewHeight = 0;
}

void CGEpsItem::SetBoundingBox(int llx, int lly, int urx, int ury)
{
    m_nLLX = llx;
    m_nLLY = lly;
    m_nURX = urx;
    m_nURY = ury;
    m_nWidth = urx - llx;
    m_nHeight = ury - lly;
}

void CGEpsItem::GetBoundingBox(int& llx, int& lly, int& urx, int& ury) const
{
    llx = m_nLLX;
    lly = m_nLLY;
    urx = m_nURX;
    ury = m_nURY;
}

void CGEpsItem::GetSize(int& nWidth, int& nHeight) const
{
    nWidth = m_nWidth;
    nHeight = m_nHeight;
}

void CGEpsItem::SetPosition(double x, double y)
{
    m_ptCorner[0] = CFPoint(x, y + m_nHeight);
    m_ptCorner[1] = CFPoint(x, y);
    m_ptCorner[2] = CFPoint(x + m_nWidth, y);
    m_ptCorner[3] = CFPoint(x + m_nWidth, y + m_nHeight);
    // With a box of 10 20 110 70 placed at (300, 400), the height is 50 and the translation is
    // (290, 380): adding the box's lower-left corner (10, 20) gives the placed corner back.
    m_ptTranslation = CFPoint(x - m_nLLX, y + m_nHeight - m_nURY);
    InvalidateBounds();
}

CFPoint CGEpsItem::GetCorner(int nIndex) const
{
    return nIndex >= 0 && nIndex < kEpsCornerCount ? m_ptCorner[nIndex] : CFPoint();
}

const BYTE* CGEpsItem::GetDisplayPixels(int* pnWidth, int* pnHeight) const
{
    if (pnWidth != nullptr)
        *pnWidth = m_nPreviewWidth;
    if (pnHeight != nullptr)
        *pnHeight = m_nPreviewHeight;
    return m_pPreview;
}

// ---- The preview and its clip path ---------------------------------------------------------

void CGEpsItem::LoadPreview()
{
    std::unique_ptr<CImageReader> pReader(CreateImageReader(kImageFormatEpsPreview, m_strPath));
    if (pReader == nullptr)
        return;
    if (!pReader->OpenFile(m_strPath)) {
        GShowMessage(GLoadResourceFromGeneral(IDS_GENERAL_FILEERROR) + m_strPath);
        return;
    }
    // Freed only once the file is open, so a file that cannot be opened leaves the earlier preview
    // and its size as they were.
    FreePreview();
    if (pReader->ReadHeader()) {
        // The wanted size goes in and the size read comes back in the same variables. It is stored
        // only when there are pixels, so after a failed read the members stay 0.
        int nWidth = kImageFullSize, nHeight = kImageFullSize;
        // Named to a progress display, which may show a long read and offer to cancel it.
        ProgressBegin(m_strPath);
        m_pPreview = pReader->ReadPixels(&nWidth, &nHeight);
        ProgressEnd();
        if (m_pPreview != nullptr) {
            m_nPreviewWidth = nWidth;
            m_nPreviewHeight = nHeight;
        }
    }
    pReader->CloseFile();
}

CPath* CGEpsItem::CreateClipPath(const CEpsPreviewReader* pReader, CItemView* /*pView*/)
{
    if (pReader == nullptr || pReader->GetClipPathCount() < 1)
        return nullptr;
    // A new path replaces the old one, so pointers from an earlier call or from GetClipPath become
    // invalid. When the reader has no records, the return above leaves the old path in place.
    delete m_pClipPath;
    m_pClipPath = new CPath;
    const double hp = pReader->m_nHeight;
    // A resolution of zero or below is replaced by 72, which makes one pixel one point and keeps
    // the divisions below from dividing by zero.
    const double rx = pReader->m_fXResolution > 0 ? pReader->m_fXResolution : kEpsPointsPerInch;
    const double ry = pReader->m_fYResolution > 0 ? pReader->m_fYResolution : kEpsPointsPerInch;
    // Turns y over, from counting down from the top to counting up from the bottom, and scales to
    // points. At 300 per inch and height 600, (150, 100) becomes (36, 120).
    const auto toPoints = [&](const CFPoint& p) { return CFPoint(p.x * kEpsPointsPerInch / rx, (hp - p.y) * kEpsPointsPerInch / ry); };
    for (int i = 0; i < pReader->GetClipPathCount(); ++i) {
        const BYTE* pRecord = pReader->GetClipPath(i);
        const size_t nSize = pReader->GetClipPathSize(i);
        int32_t nEntries = 0;
        if (pRecord == nullptr || nSize < sizeof nEntries)
            continue;
        std::memcpy(&nEntries, pRecord, sizeof nEntries);
        // The count is the record's: no more entries than its bytes hold.
        const size_t nHeld = (nSize - sizeof nEntries) / kClipEntrySize;
        // Tested before the conversion to size_t below, where a negative count would turn into a
        // huge one.
        if (nEntries < 1)
            continue;
        const size_t nCount = std::min(size_t(nEntries), nHeld);
        CFigure figure;
        for (size_t k = 0; k < nCount; ++k) {
            const ClipEntry e = ReadClipEntry(pRecord + sizeof nEntries + k * kClipEntrySize);
            // The first entry gives only the starting point; its kind and control points are not
            // used. Four line entries thus make one moveto and three linetos, while a later curve
            // entry adds three Bezier points, the anchor last.
            if (k == 0) {
                figure.m_PointArray.Add(CPLPoint(toPoints(e.anchor), PL_MOVETO));
            } else if (e.nKind == kClipKindLine) {
                figure.m_PointArray.Add(CPLPoint(toPoints(e.anchor), PL_LINETO));
            } else {
                figure.m_PointArray.Add(CPLPoint(toPoints(e.c1), PL_BEZIERTO));
                figure.m_PointArray.Add(CPLPoint(toPoints(e.c2), PL_BEZIERTO));
                figure.m_PointArray.Add(CPLPoint(toPoints(e.anchor), PL_BEZIERTO));
            }
        }
        m_pClipPath->m_FigureArray.Add(figure);
    }
    return m_pClipPath;
}

// ---- The archive form --------------------------------------------------------------------

void CGEpsItem::Serialize(CArchive& ar)
{
    CGItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_bVersion << m_strPath;
        for (const CFPoint& p : m_ptCorner)
            ar << p.x << p.y;
        ar << m_ptTranslation.x << m_ptTranslation.y;
        ar << m_nWidth << m_nHeight << m_nLLX << m_nLLY << m_nURX << m_nURY;
        // The count tells the loading side whether a path follows. A clip path without figures is
        // stored as 0 and comes back as null.
        const int nFigures = m_pClipPath != nullptr ? int(m_pClipPath->m_FigureArray.GetSize()) : 0;
        ar << nFigures;
        if (nFigures > 0)
            m_pClipPath->Serialize(ar);
        return;
    }
    ar >> m_bVersion;
    // Checked before the other fields are read, since their layout depends on the version; any
    // other value ends the load with an exception.
    if (m_bVersion != kEpsFormatVersion)
        AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    ar >> m_strPath;
    // Has to run before LoadPreview below, which opens whatever path m_strPath then holds.
    FindLinkedFile(m_strPath, ar.m_strFileName, kLinkedEpsMessageSeparator, kLinkedEpsFilter);
    for (CFPoint& p : m_ptCorner)
        ar >> p.x >> p.y;
    ar >> m_ptTranslation.x >> m_ptTranslation.y;
    ar >> m_nWidth >> m_nHeight >> m_nLLX >> m_nLLY >> m_nURX >> m_nURY;
    int nFigures = 0;
    ar >> nFigures;
    delete m_pClipPath;
    m_pClipPath = nullptr;
    if (nFigures > 0) {
        m_pClipPath = new CPath;
        m_pClipPath->Serialize(ar);
        // An empty path is dropped because DrawPreview clips whenever the pointer is not null.
        if (m_pClipPath->m_FigureArray.GetSize() == 0) {
            delete m_pClipPath;
            m_pClipPath = nullptr;
        }
    }
    InvalidateBounds();
    LoadPreview();
}

CGItem* CGEpsItem::Clone(int nFlag)
{
    ASSERT(nFlag == 1);
    auto* pCopy = new CGEpsItem(*this);
    // A copy that ran out of memory is deleted here, so callers have to be ready for null.
    if (pCopy->m_nType == ITEM_UNKNOWN) {
        delete pCopy;
        return nullptr;
    }
    return pCopy;
}

// ---- Geometry ----------------------------------------------------------------------------

double CGEpsItem::GetHitDistance(CFPoint point, CItemView* /*pView*/)
{
    const CFPoint* c = m_ptCorner;
    // The sloping edges are tested first with the exact coordinates; the region below works in
    // whole numbers and may lose a point on the edge to rounding.
    if (OnEdge(c[0], c[3], point) || OnEdge(c[3], c[2], point) || OnEdge(c[2], c[1], point) || OnEdge(c[1], c[0], point))
        return 0.0;
    POINT corners[kEpsCornerCount];
    // Corners 0 to 3 follow each other round the outline, so they can serve as the polygon in this
    // order.
    for (int i = 0; i < kEpsCornerCount; ++i)
        corners[i] = RoundedEpsPoint(c[i]);
    CRgn region;
    if (!region.CreatePolygonRgn(corners, kEpsCornerCount, ALTERNATE))
        return kEpsOutsideDistance;
    return region.PtInRegion(RoundedEpsPoint(point)) ? 0.0 : kEpsOutsideDistance;
}

void CGEpsItem::Offset(double dx, double dy)
{
    for (CFPoint& p : m_ptCorner)
        p += CFPoint(dx, dy);
    m_ptTranslation += CFPoint(dx, dy);
    if (m_pClipPath != nullptr)
        m_pClipPath->Offset(dx, dy);
    OffsetBounds(dx, dy);
}

CGItem* CGEpsItem::RotateCS(CFPoint centre, CFComplex cs)
{
    for (CFPoint& p : m_ptCorner)
        p.RotateCS(centre, cs);
    // The translation turns as a point like the corners. OutputPS starts from it, so leaving it
    // behind would put the PostScript beside the placed corners.
    m_ptTranslation.RotateCS(centre, cs);
    if (m_pClipPath != nullptr)
        m_pClipPath->RotateCS(centre, cs);
    InvalidateBounds();
    return this;
}

void CGEpsItem::Scale(double sx, double sy)
{
    // Taken once, before any corner changes, so that all parts scale about the same point. With
    // centre x 50 and sx 2, a corner at 0 goes to 50 + (0 - 50) * 2 = -50.
    const CFPoint c = GetCenter(1);
    for (CFPoint& p : m_ptCorner)
        p = c + (p - c).Scaled(sx, sy);
    m_ptTranslation = c + (m_ptTranslation - c).Scaled(sx, sy);
    if (m_pClipPath != nullptr) {
        m_pClipPath->Offset(-c.x, -c.y);
        m_pClipPath->Scale(sx, sy);
        m_pClipPath->Offset(c.x, c.y);
    }
    InvalidateBounds();
}

CGItem* CGEpsItem::Transform(const CFMatrix& matrix)
{
    if (m_pClipPath != nullptr)
        m_pClipPath->Transform(matrix);
    for (CFPoint& p : m_ptCorner)
        p = matrix.TransformPoint(p);
    m_ptTranslation = matrix.TransformPoint(m_ptTranslation);
    InvalidateBounds();
    return this;
}

void CGEpsItem::RecalcBoundRect()
{
    m_rcBounds.SetRectPoints(m_ptCorner[0], m_ptCorner[2]);
    // Two opposite corners are not enough once the item is turned: with 0 at (-10, 0) and 2 at
    // (10, 0) the box has no height until corners 1 (0, -10) and 3 (0, 10) widen it to 20.
    m_rcBounds.IncludePoint(m_ptCorner[1].x, m_ptCorner[1].y);
    m_rcBounds.IncludePoint(m_ptCorner[3].x, m_ptCorner[3].y);
}
