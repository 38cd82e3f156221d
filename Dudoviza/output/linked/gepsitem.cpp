/*
 * Keeps a placed EPS item's bounding box, corners and preview, and owns the memory behind the
 * preview and the clip path. SetBoundingBox stores the box together with the size derived from it,
 * so GetBoundingBox and GetSize agree as long as the box changes only there.
 */
#include "Dudoviza/output/linked/gepsitem.h"

#include "Dudoviza/geometry/path.h"
#include "outside/general/memblock.h"
#include "platform/core/archive.h"
#include "platform/core/debug.h"

IMPLEMENT_SERIAL(CGEpsItem, CGItem, 1)

CGEpsItem::CGEpsItem()
{
    m_nType = ITEM_EPS;
    m_LineCharacter.m_dWidth = 0;
}

// Nothing of this class's own is taken from other, so the two items never hold the same preview
// block or clip path and cannot free either twice.
CGEpsItem::CGEpsItem(const CGEpsItem& other) : CGItem(other) {}

CGEpsItem::~CGEpsItem()
{
    FreePreview();
    delete m_pClipPath;
}

void CGEpsItem::FreePreview()
{
    // The preview is released with MemFree, while the clip path is an object and goes through
    // delete.
    MemFree(m_pPreview);
}

void CGEpsItem::SetBoundingBox(int llx, int lly, int urx, int ury)
{
    m_nLLX = llx;
    m_nLLY = lly;
    m_nURX = urx;
    m_nURY = ury;
    // A box of 10, 20, 110, 220 gives 100 by 200; corners passed in reverse give negative sizes.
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
void CGEpsItem::SetPosition(double, double) {}
CFPoint CGEpsItem::GetCorner(int nIndex) const
{
    // An index outside the corners yields a default point instead of reading past the array.
    return nIndex >= 0 && nIndex < kEpsCornerCount ? m_ptCorner[nIndex] : CFPoint();
}
void CGEpsItem::LoadPreview() {}
CPath* CGEpsItem::CreateClipPath(const CEpsPreviewReader*, CItemView*)
{
    return nullptr;
}
BOOL CGEpsItem::DrawQuad(const CPoint*, int, CDC*, CItemView*)
{
    return FALSE;
}
void CGEpsItem::Serialize(CArchive& ar)
{
    CGItem::Serialize(ar);
}
CGItem* CGEpsItem::Clone(int)
{
    return nullptr;
}
double CGEpsItem::GetHitDistance(CFPoint, CItemView*)
{
    return 32767.0;
}
void CGEpsItem::Offset(double, double) {}
CGItem* CGEpsItem::RotateCS(CFPoint, CFComplex)
{
    return this;
}
void CGEpsItem::Scale(double, double) {}
CGItem* CGEpsItem::Transform(const CFMatrix&)
{
    return this;
}
void CGEpsItem::RecalcBoundRect() {}
BOOL CGEpsItem::DrawInRect(CDC*, CItemView*, const CFRect&)
{
    return TRUE;
}
BOOL CGEpsItem::DrawPath(CDC*, CItemView*)
{
    return FALSE;
}
BOOL CGEpsItem::OutputPS(CFile*, int, CPSExport*)
{
    return TRUE;
}
const BYTE* CGEpsItem::GetDisplayPixels(int* pnWidth, int* pnHeight) const
{
    // Either size pointer may be null. The pixels stay the item's own, so the caller must not free
    // them or use them after FreePreview.
    if (pnWidth != nullptr)
        *pnWidth = m_nPreviewWidth;
    if (pnHeight != nullptr)
        *pnHeight = m_nPreviewHeight;
    return m_pPreview;
}
BOOL CGEpsItem::LoadPlaceholder()
{
    return FALSE;
}
BOOL CGEpsItem::DrawPreview(CDC*, CItemView*)
{
    return FALSE;
}
void CGEpsItem::DrawPlaceholderName(CDC*, CItemView*) {}
