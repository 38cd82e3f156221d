// CGClipItem: the clip container (type 19). A list of items shown only inside the area of one
// clip path item. The clip path is drawn with its own fill and line, the items over its fill
// inside its area, and its line again on top; PostScript does the same with the clip
// operators. The container owns the clip path and the items.
//
// The cached bounds are the clip path's outer bounds and are recomputed on every query, so
// that a change of the clip path's line width shows at once.
#pragma once

#include "Dudoviza/items/gitem.h"
#include "platform/core/list.h"

class CGClipItem : public CGItem {
    DECLARE_SERIAL(CGClipItem)
public:
    // For loading only: no clip path until the archive gives one.
    CGClipItem();
    // Takes ownership of the clip path and its attributes.
    explicit CGClipItem(CGItem* pClipPath);
    // Clones of the clip path and the items; a clip path that cannot be cloned leaves type 0.
    CGClipItem(const CGClipItem& other);
    ~CGClipItem() override;

    // The item part, the flag byte, the rule, the items, then the clip path as a list of one.
    // A container whose clip path or any item failed to load marks itself invalid. The
    // container owns both lists: a second reference to an object already read (or to the
    // container itself) is refused as a damaged file (badIndex).
    void Serialize(CArchive& ar) override;

    CGItem* Clone(int nFlag) override;
    double GetHitDistance(CFPoint point, CItemView* pView) override;
    // The clip path's area: the container shows nothing outside it. (The area test of the
    // base would draw the whole container on the view to find an outline.)
    BOOL PtInArea(CItemView* pView, CFPoint point) override;
    void Offset(double dx, double dy) override;
    CGItem* RotateCS(CFPoint centre, CFComplex cs) override;
    void Scale(double sx, double sy) override;
    CGItem* Transform(const CFMatrix& matrix) override;
    void RecalcBoundRect() override;
    void GetPath(CPath& path) override;
    BOOL Draw(CDC* pDC, CItemView* pView) override;
    BOOL DrawInRect(CDC* pDC, CItemView* pView, const CFRect& rcUpdate) override;
    BOOL DrawPath(CDC* pDC, CItemView* pView) override;
    void SetFillStruct(const CFillStruct& fill) override;
    void SetLineCharacter(const CLineCharacter& line, BYTE nMode) override;
    void RestoreFillStruct(CFillUndoRecord& record, POSITION& pos) override;
    void RestoreLineCharacter(CStrokeUndoRecord& record, POSITION& pos) override;
    // FALSE when the clip path or any item failed to write.
    BOOL OutputPS(CFile* pFile, int nUnused, CPSExport* pExport) override;

    // The clip path's outline as the context's drawing; between BeginPath and EndPath it
    // becomes the context's path.
    virtual void DrawClipPath(CDC* pDC, CItemView* pView);

    CTypedPtrList<CObList, CGItem*>& GetItemList() { return m_ClippedItems; }
    // The clip path first, then the items, searching groups and clip containers inside.
    void GetItemsByType(int nType, CPtrList& list);

    // 1: the even-odd rule; anything else: nonzero winding.
    WORD m_nClipRule = 1;
    CGItem* m_pClipPath = nullptr;
    CTypedPtrList<CObList, CGItem*> m_ClippedItems;
    // Stored and loaded; nothing reads it.
    BYTE m_byFlag = 1;

private:
    // The clip path list: one path taken, any more deleted (the container marked invalid).
    // On failure the paths read so far are deleted before the exception goes on.
    void LoadClipPath(CArchive& ar);
    // Steps shared by screen and output drawing: the clip path, the clipped items, the line.
    void DrawClipped(CDC* pDC, CItemView* pView, const CFRect* pUpdate, BOOL bTestVisible);
};
