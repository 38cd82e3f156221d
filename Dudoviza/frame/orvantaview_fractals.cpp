// The fractal and wall commands: the L-system and the wall are created with an undo record of
// the image-relief kind, as the image generators' results are; the dragon curve records its
// own creation. The Fractal Generator panel adds its result itself.
#include "Dudoviza/document/undoparam.h"
#include "Dudoviza/generators/dragon.h"
#include "Dudoviza/generators/fractalgeneratordlg.h"
#include "Dudoviza/generators/lsystem.h"
#include "Dudoviza/generators/wall.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/frame/orvantaview.h"

void COrvantaView::OnLSystem()
{
    CFractal fractal;
    AddImageResult(fractal.BuildLSystemFractal(), UNDO_IMAGERELIEF);
}

void COrvantaView::OnWall()
{
    CTexture texture;
    AddImageResult(texture.MakeWall(), UNDO_IMAGERELIEF);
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
