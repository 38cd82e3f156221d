// The guide's first steps: the empty page the program opens with, and shapes drawn with the
// mouse (the plate's frame, an oval and a free curve).
#include "tools/screenshots/guideshots.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"

void CGuideShots::ShootEmptyPage()
{
    m_pszStep = "empty page";
    Command(ID_VIEW_ZOOMPAGE);
    Expect(ItemCount() == 0, "an empty drawing");
    ShootFrame("start.png");
}

void CGuideShots::ShootShapes()
{
    m_pszStep = "shapes";
    // The plate's frame: a rectangle from corner to corner.
    Command(ID_TOOL_RECTANGLE);
    ClickAt(70, 300);
    ClickAt(525, 760);
    Expect(dynamic_cast<CRectangle*>(LastItem()) != nullptr, "a rectangle");

    // An oval: its centre, the end of its long axis, then how wide it is.
    Command(ID_TOOL_ELLIPSE);
    ClickAt(160, 355);
    ClickAt(220, 355);
    ClickAt(160, 385);
    m_pOval = LastItem();
    Expect(dynamic_cast<CEllipse*>(m_pOval) != nullptr, "an ellipse");

    // A small free curve above the frame, the unit a lace border repeats: each node pressed
    // and dragged out to its handle.
    Command(ID_TOOL_BEZIER);
    DragAt(277, 790, 284, 802);
    DragAt(297, 790, 304, 778);
    DragAt(317, 790, 324, 802);
    Command(ID_TOOL_SELECT);
    m_pLacePath = LastItem();
    Expect(dynamic_cast<CPolyLine*>(m_pLacePath) != nullptr, "a Bezier path");
    Expect(ItemCount() == 3, "three shapes");
    ShootFrame("shapes.png");
}
