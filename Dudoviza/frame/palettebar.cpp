#include "Dudoviza/frame/palettebar.h"

#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/toolsettings.h"
#include "platform/ui/framewnd.h"

IMPLEMENT_DYNAMIC(CPaletteBar, CToolBar)

namespace {
constexpr UINT kDefaultColumns = 2;
constexpr int kPaletteBorder = 5;
} // namespace

CPaletteBar::CPaletteBar() : m_nColumns(kDefaultColumns)
{
    m_cxLeftBorder = kPaletteBorder;
    m_cxRightBorder = kPaletteBorder;
    m_cyTopBorder = kPaletteBorder;
    m_cyBottomBorder = kPaletteBorder;
}

CPaletteBar::~CPaletteBar() = default;

void CPaletteBar::SetColumns(UINT nColumns)
{
    m_nColumns = nColumns;
    const int nCount = static_cast<int>(m_buttons.size());
    for (int i = 0; i < nCount; ++i) {
        UINT nStyle = GetButtonStyle(i);
        const bool bEndsRow = nColumns != 0 && (static_cast<UINT>(i) + 1) % nColumns == 0;
        if (bEndsRow)
            nStyle |= TBBS_WRAPPED;
        else
            nStyle &= ~TBBS_WRAPPED;
        SetButtonStyle(i, nStyle);
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    if (CFrameWnd* pFrame = GetDockingFrame(); pFrame != nullptr)
        pFrame->RecalcLayout();
}

void CPaletteBar::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const int nIndex = HitTest(point);
    const UINT nID = nIndex >= 0 ? GetItemID(nIndex) : 0;
    if (nID == ID_TOOL_MODIFIER) {
        if (CMainFrame* pFrame = GetMainFrame())
            pFrame->ShowNodeEditor();
    } else if (ToolSettingsPage(nID) >= 0) {
        // The sheet ran its own loop, and the button's release went by while it did: a press
        // begun now would keep the palette holding the mouse, and take the next click anywhere.
        OpenToolSettings(nID);
        return;
    }
    CToolBar::OnLButtonDblClk(nFlags, point);
}
