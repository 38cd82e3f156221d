// CRulerX: the horizontal ruler above a drawing view. It shows the document x of the visible
// part of the view in the document's length unit, numbered major ticks 1, 2 or 5 times a
// power of ten apart with nine minor ticks between, follows the mouse with a dotted marker,
// and lets the user pull a horizontal guideline out of it onto the view.
#pragma once

#include "Dudoviza/frame/rulerbar.h"

class CRulerX : public CRulerBar {
    DECLARE_DYNAMIC(CRulerX)
public:
    CRulerX();
    ~CRulerX() override;

protected:
    void DrawTicks(CDC* pDC, const CRect& rcClient) override;
    void DrawOverMarker(CDC* pDC, const CRect& rcClient) override;

private:
    void DrawCornerSquare(CDC* pDC, const CRect& rcClient);
};
