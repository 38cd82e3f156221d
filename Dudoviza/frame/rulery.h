// CRulerY: the vertical ruler beside a drawing view. It shows the document y of the visible
// part of the view in the document's length unit, numbered major ticks 1, 2 or 5 times a
// power of ten apart with nine minor ticks between, follows the mouse with a dotted marker,
// and lets the user pull a vertical guideline out of it onto the view.
#pragma once

#include "Dudoviza/frame/rulerbar.h"

class CRulerY : public CRulerBar {
    DECLARE_DYNAMIC(CRulerY)
public:
    CRulerY();
    ~CRulerY() override;

protected:
    void DrawTicks(CDC* pDC, const CRect& rcClient) override;

private:
    void DrawLabel(CDC* pDC, int y, double dValue);
};
