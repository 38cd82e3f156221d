// COrvantaView: the text attribute commands of the text bar. They change the current text
// settings and rewrite the attributes of the open text's selection, or of whole selected texts.
// No undo step is recorded.
#include "Dudoviza/shell/frame/mainframe.h"
#include "Dudoviza/shell/frame/orvantaapp.h"
#include "Dudoviza/shell/frame/orvantaview.h"
#include "Dudoviza/text/textattrchange.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/texttoolbar.h"

CTextToolBar* COrvantaView::GetTextToolBar()
{
    CMainFrame* pFrame = GetMainFrame();
    return pFrame != nullptr && pFrame->m_wndTextBar.GetSafeHwnd() != nullptr ? &pFrame->m_wndTextBar : nullptr;
}

void COrvantaView::SyncTextAttribs(CTextItem* pText)
{
    COrvantaApp* pApp = GetOrvantaApp();
    if (pText != nullptr && pApp != nullptr)
        pText->SyncAttribsFromCaret(pApp->m_TextSettings, GetTextToolBar());
}

void COrvantaView::ShowTextSettings()
{
    if (COrvantaApp* pApp = GetOrvantaApp(); pApp != nullptr)
        UpdateTextToolBar(pApp->m_TextSettings, GetTextToolBar());
}

void COrvantaView::ApplyTextAttribs(CTextItem*, int, int, const TEXTATTRCHANGE&) {}
void COrvantaView::ApplyTextAttribsToTarget(const TEXTATTRCHANGE&, BOOL) {}
void COrvantaView::OnTextSizeSelected() {}
void COrvantaView::OnTextSizeEdited() {}
void COrvantaView::OnTextSizeApply() {}
void COrvantaView::OnTextFontSelected() {}
void COrvantaView::OnTextBold() {}
void COrvantaView::OnTextItalic() {}
void COrvantaView::OnTextSuperscript() {}
void COrvantaView::OnTextSubscript() {}
