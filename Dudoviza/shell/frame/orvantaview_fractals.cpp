// The fractal and wall commands: the L-system and the wall are created with an undo record;
// the dragon curve is added without one, as its command always has been. The Fractal
// Generator panel adds its result itself.
#include "Dudoviza/generators/dragon.h"
#include "Dudoviza/generators/fractalgeneratordlg.h"
#include "Dudoviza/generators/lsystem.h"
#include "Dudoviza/generators/wall.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/shell/frame/orvantaview.h"

void COrvantaView::OnLSystem()
{
    CFractal fractal;
    if (CGroupItem* pGroup = fractal.BuildLSystemFractal())
        AddCreatedItem(pGroup);
}

void COrvantaView::OnWall()
{
    CTexture texture;
    AddCreatedItem(texture.MakeWall());
}

void COrvantaView::OnDragonCurve()
{
    MakeDragonCurve(this);
}

void COrvantaView::OnFractalGenerator()
{
    auto* pPanel = dynamic_cast<CFractalGeneratorDlg*>(m_pPanels[PANEL_FRACTAL]);
    if (pPanel == nullptr)
        return;
    if (pPanel->GetSafeHwnd() == nullptr && !pPanel->Create(this))
        return;
    pPanel->ShowPanel();
}
