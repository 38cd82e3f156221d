// CGEpsItem: the placed EPS file (item type 18). The EPS stays in its own file; the item keeps
// the path, the file's bounding box, the placed corners, the document point where the EPS's
// own origin lands (the translation), the preview picture of a DOS EPS binary for the screen
// and, when the preview carries one, a clipping path. Without a preview the screen shows a
// placeholder picture with the file's name over it. PostScript output copies the file's
// PostScript section into the output, placed on the corners.
//
// Stored form after the item part: the format version byte (1), the path, corners 0 to 3 and
// the translation (two doubles each), width, height, llx, lly, urx, ury (32-bit), the clip
// path's figure count (0 without one) and, with one, the path in its stored form.
//
// Corners: 0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right.
#pragma once

#include "Dudoviza/items/gitem.h"
#include "Dudoviza/items/linkedfileitem.h"
#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"

class CEpsPreviewReader;

constexpr int kEpsCornerCount = 4;
constexpr BYTE kEpsFormatVersion = 1;
// The placeholder picture of an EPS without preview, in the program folder, and the size it
// is read at.
constexpr const char* kEpsPlaceholderName = "NoPrevData.bmp";
constexpr int kEpsPlaceholderSize = 200;
// The name written over the placeholder takes this share of the item's width.
constexpr double kEpsNameWidthShare = 0.618;

class CGEpsItem : public CGItem, public CLinkedFileItem {
    DECLARE_SERIAL(CGEpsItem)
public:
    CGEpsItem();
    // Copies everything, the preview and the clip path into its own; when either cannot be
    // had the copy says so and its type becomes ITEM_UNKNOWN.
    CGEpsItem(const CGEpsItem& other);
    ~CGEpsItem() override;
    CGEpsItem& operator=(const CGEpsItem&) = delete;

    void SetFileName(const CString& strPath) { m_strPath = strPath; }
    CString GetFileName() const { return m_strPath; }
    void SetBoundingBox(int llx, int lly, int urx, int ury);
    void GetBoundingBox(int& llx, int& lly, int& urx, int& ury) const;
    void GetSize(int& nWidth, int& nHeight) const;
    // Places the EPS unscaled with its lower-left corner at (x, y).
    void SetPosition(double x, double y);
    CFPoint GetTranslation() const { return m_ptTranslation; }
    CFPoint GetCorner(int nIndex) const;
    // Reads the TIFF preview of a DOS EPS binary; without one the item has none.
    void LoadPreview();
    // The clip path from the clipping-path records the preview reader found, in document
    // points relative to the EPS's origin (the caller moves it by the translation). The item
    // owns the result; null when the reader holds no record.
    CPath* CreateClipPath(const CEpsPreviewReader* pReader, CItemView* pView);
    CPath* GetClipPath() const { return m_pClipPath; }
    const BYTE* GetPreview() const { return m_pPreview; }
    int GetPreviewWidth() const { return m_nPreviewWidth; }
    int GetPreviewHeight() const { return m_nPreviewHeight; }
    BOOL HasRealPreview() const { return m_bRealPreview; }

    // The preview drawn into the quadrilateral of four view logical points, p0 bottom-left.
    BOOL DrawQuad(const CPoint* pPoints, int nCount, CDC* pDC, CItemView* pView);

    void Serialize(CArchive& ar) override;
    CGItem* Clone(int nFlag) override;
    double GetHitDistance(CFPoint point, CItemView* pView) override;
    void Offset(double dx, double dy) override;
    CGItem* RotateCS(CFPoint centre, CFComplex cs) override;
    void Scale(double sx, double sy) override;
    CGItem* Transform(const CFMatrix& matrix) override;
    void RecalcBoundRect() override;
    BOOL DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate) override;
    BOOL DrawPath(CDC* pDC, CItemView* pView) override;
    BOOL OutputPS(CFile* pFile, int nUnused, CPSExport* pExport) override;

    CString GetLinkedPath() const override { return m_strPath; }
    int GetLinkedColorMode() const override { return kLinkedFileModeEPS; }
    const BYTE* GetDisplayPixels(int* pnWidth, int* pnHeight) const override;

    // The members in their order.
    CString m_strPath;
    int m_nLLX = 0;
    int m_nLLY = 0;
    int m_nURX = 0;
    int m_nURY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    BYTE* m_pPreview = nullptr;
    int m_nPreviewWidth = 0;
    int m_nPreviewHeight = 0;
    CFPoint m_ptCorner[kEpsCornerCount];
    CFPoint m_ptTranslation;
    BYTE m_bVersion = kEpsFormatVersion;
    CPath* m_pClipPath = nullptr;
    BOOL m_bRealPreview = TRUE;

private:
    void FreePreview();
    BOOL LoadPlaceholder();
    BOOL DrawPreview(CDC* pDC, CItemView* pView);
    void DrawPlaceholderName(CDC* pDC, CItemView* pView);
};
