#include "Dudoviza/text/texttoolbar.h"

#include "Dudoviza/text/textsettings.h"

IMPLEMENT_DYNAMIC(CTextToolBar, CToolBar)

CTextToolBar::CTextToolBar() = default;
CTextToolBar::~CTextToolBar() = default;

BOOL CTextToolBar::CreateTextBar(CWnd* pParentWnd, int nBitmap, BOOL bToolTips)
{
    (void)bToolTips;
    m_nBitmap = nBitmap;
    return Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_TOP, IDW_TEXTBAR) && SetButtons(nullptr, 0);
}

BOOL CTextToolBar::ShowCombos() { m_bVertical = FALSE; return TRUE; }
BOOL CTextToolBar::HideCombos() { m_bVertical = TRUE; return TRUE; }
BOOL CTextToolBar::LoadBarBitmap(int nBitmap) { m_nBitmap = nBitmap; return TRUE; }
CSize CTextToolBar::CalcDynamicLayout(int nLength, DWORD nMode) { return CToolBar::CalcDynamicLayout(nLength, nMode); }

void CTextToolBar::GetFontItemState(int, BOOL& bInstalled, BOOL& bLatin) const
{
    bInstalled = TRUE;
    bLatin = TRUE;
}

void CTextToolBar::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) { CToolBar::OnDrawItem(nIDCtl, lpDrawItemStruct); }
void CTextToolBar::OnMeasureItem(int, LPMEASUREITEMSTRUCT) {}

void UpdateTextToolBar(const CTextSettings&, CTextToolBar*) {}
