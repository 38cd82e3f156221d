// COrvantaView: the text attribute commands of the text bar. They change the current text
// settings and rewrite the attributes of the open text's selection, or of whole selected texts,
// and the bar shows the settings again afterwards. No undo step is recorded.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/text/textattrchange.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/textsettings.h"
#include "Dudoviza/text/texttoolbar.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Each command runs the same path: it takes a value from a bar control into the application's text
// settings, flags the attributes concerned in a TEXTATTRCHANGE, passes that to
// ApplyTextAttribsToTarget and ends with ShowTextSettings. The request carries flags and the
// settings carry the values, so the settings must be updated before the request is applied. Size
// and font commands also reach whole selected texts, while bold, italic and script stay with the
// open text's selection. Typing in the size box is split in two: OnTextSizeEdited stores the
// number, OnTextSizeApply rewrites the text.
constexpr int kQuarterPointsPerPoint = 4;
// The size without a chosen entry: 10.5 points.
constexpr int kDefaultTextSize = 42;
// The smallest size typed in, shown as one point.
constexpr int kSmallestTextSize = 4;
constexpr const char* kSmallestSizeText = "1.0";

// The size box's text as quarter points: a decimal number read as far as it goes (0 when
// there is none).
double QuarterPointsOf(const CString& strText)
{
    // "10.5" gives 42.0 and "12pt" gives 48.0; fractions of a quarter point are kept here and left
    // to the callers to cut.
    return std::strtod(strText, nullptr) * kQuarterPointsPerPoint;
}

// The settings belong to the application object, so every view works on the same ones. Callers
// must allow for null.
CTextSettings* CurrentTextSettings()
{
    COrvantaApp* pApp = GetOrvantaApp();
    return pApp != nullptr ? &pApp->m_TextSettings : nullptr;
}

// Whether a bar button is pressed in; false without a bar.
bool IsBarButtonChecked(CTextToolBar* pBar, UINT nID)
{
    const int nIndex = pBar != nullptr ? pBar->CommandToIndex(nID) : -1;
    return nIndex >= 0 && (pBar->GetButtonStyle(nIndex) & TBBS_CHECKED) != 0;
}

// Clears the checked bit alone, so the button's other style bits survive.
void ReleaseBarButton(CTextToolBar* pBar, UINT nID)
{
    const int nIndex = pBar != nullptr ? pBar->CommandToIndex(nID) : -1;
    if (nIndex >= 0)
        pBar->SetButtonStyle(nIndex, pBar->GetButtonStyle(nIndex) & ~TBBS_CHECKED);
}

// Both axes are flagged because the size box sets width and height to the same value.
TEXTATTRCHANGE SizeChange()
{
    TEXTATTRCHANGE request;
    request.m_bXSize = 1;
    request.m_bYSize = 1;
    return request;
}

} // namespace

CTextToolBar* COrvantaView::GetTextToolBar()
{
    CMainFrame* pFrame = GetMainFrame();
    // A bar whose window does not exist counts as no bar, so callers need just the null test
    // before using its controls.
    return pFrame != nullptr && pFrame->m_wndTextBar.GetSafeHwnd() != nullptr ? &pFrame->m_wndTextBar : nullptr;
}

void COrvantaView::SyncTextAttribs(CTextItem* pText)
{
    if (CTextSettings* pSettings = CurrentTextSettings(); pText != nullptr && pSettings != nullptr)
        pText->SyncAttribsFromCaret(*pSettings, GetTextToolBar());
}

void COrvantaView::ShowTextSettings()
{
    if (CTextSettings* pSettings = CurrentTextSettings())
        UpdateTextToolBar(*pSettings, GetTextToolBar());
}

// The values come from the current settings, and request says which of them to write between
// nStart and nEnd.
void COrvantaView::ApplyTextAttribs(CTextItem* pText, int nStart, int nEnd, const TEXTATTRCHANGE& request)
{
    CTextSettings* pSettings = CurrentTextSettings();
    if (pText == nullptr || pSettings == nullptr)
        return;
    pText->ApplyAttribChange(nStart, nEnd, request, *pSettings);
    // Changed sizes or fonts move the characters, so the text is laid out again before its extent
    // is measured.
    pText->Typeset(RECT{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT});
    pText->CalcTextExtent();
    // Repainted twice: once before the bounds are invalidated and once after, so that a text that
    // grew or shrank is covered at both its old and its new size.
    InvalidateItemInEveryView(pText);
    pText->InvalidateBounds();
    InvalidateItemInEveryView(pText);
    // Nothing can undo the change, but closing must still offer to save it.
    if (COrvantaDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
}

void COrvantaView::ApplyTextAttribsToTarget(const TEXTATTRCHANGE& request, BOOL bWholeTexts)
{
    if (CTextItem* pText = GetOpenText()) {
        // The selection may run backwards: a start of 9 and an end of 4 are passed on as 4 and 9.
        if (pText->m_nSelStart != pText->m_nSelEnd)
            ApplyTextAttribs(pText, std::min(pText->m_nSelStart, pText->m_nSelEnd),
                             std::max(pText->m_nSelStart, pText->m_nSelEnd), request);
        // An open text ends the search even when nothing in it is selected; the drawing's selected
        // objects are then left alone.
        return;
    }
    CAllLayer* pDrawing = GetCurrentDrawing();
    if (!bWholeTexts || pDrawing == nullptr)
        return;
    for (const CGExtItem& link : pDrawing->m_SelectedList) {
        auto* pText = link.m_pItem != nullptr && link.m_pItem->GetItemType() == ITEM_TEXT
                          ? dynamic_cast<CTextItem*>(link.m_pItem)
                          : nullptr;
        // The range ends at the last index, so a length of 6 gives 0 to 5; an empty text has no
        // such index and is skipped.
        if (pText != nullptr && !pText->IsEmpty())
            ApplyTextAttribs(pText, 0, pText->m_nTextLen - 1, request);
    }
}

void COrvantaView::OnTextSizeSelected()
{
    CTextSettings* pSettings = CurrentTextSettings();
    CTextToolBar* pBar = GetTextToolBar();
    if (pSettings == nullptr || pBar == nullptr)
        return;
    const int nIndex = pBar->m_wndSizeBox.GetCurSel();
    int nSize = kDefaultTextSize;
    if (nIndex >= 0) {
        CString strText;
        pBar->m_wndSizeBox.GetLBText(nIndex, strText);
        // The cast drops the fraction: "10.6" is 42.4 quarter points and becomes 42.
        nSize = int(QuarterPointsOf(strText));
    }
    pSettings->m_nXSize = pSettings->m_nYSize = nSize;
    // Takes the keyboard back from the size box, so that further typing goes to the view.
    SetFocus();
    ApplyTextAttribsToTarget(SizeChange(), TRUE);
    ShowTextSettings();
}

void COrvantaView::OnTextSizeEdited()
{
    CTextSettings* pSettings = CurrentTextSettings();
    CTextToolBar* pBar = GetTextToolBar();
    if (pSettings == nullptr || pBar == nullptr)
        return;
    CString strText;
    pBar->m_wndSizeBox.GetWindowText(strText);
    double v = QuarterPointsOf(strText);
    // An emptied box or one without a number leaves the previous size in force.
    if (v == 0)
        return;
    // "0.5" gives 2, which is raised to 4, and the box is rewritten to match. Negative numbers end
    // up here too.
    if (v < kSmallestTextSize) {
        v = kSmallestTextSize;
        pBar->m_wndSizeBox.SetWindowText(kSmallestSizeText);
    }
    pSettings->m_nXSize = pSettings->m_nYSize = TruncToInt(v);
}

// Uses the size already in the settings and does not read the box again.
void COrvantaView::OnTextSizeApply()
{
    ApplyTextAttribsToTarget(SizeChange(), TRUE);
    if (GetOpenText() != nullptr)
        SetFocus();
    ShowTextSettings();
}

void COrvantaView::OnTextFontSelected()
{
    CTextSettings* pSettings = CurrentTextSettings();
    CTextToolBar* pBar = GetTextToolBar();
    if (pSettings == nullptr || pBar == nullptr)
        return;
    const int nIndex = pBar->m_wndFontBox.GetCurSel();
    if (nIndex < 0)
        return;
    CString strFont;
    pBar->m_wndFontBox.GetLBText(nIndex, strFont);
    // The box lists the Latin fonts first, then the Chinese ones.
    const bool bLatin = nIndex < CTextDefStyle::m_nFontStyles + CTextDefStyle::m_nLatinLibStyles;
    CString& strSetting = bLatin ? pSettings->m_strLatinFont : pSettings->m_strChineseFont;
    CTextItem* pText = GetOpenText();
    // The pending flag is set just for a real change of font, but the request below goes out
    // regardless, since the selected characters may have a different font from the settings.
    if (strSetting != strFont) {
        strSetting = strFont;
        if (pText != nullptr)
            (bLatin ? pText->m_bLatinFontPending : pText->m_bChineseFontPending) = 1;
    }
    SetFocus();
    TEXTATTRCHANGE request;
    (bLatin ? request.m_bLatinFont : request.m_bChineseFont) = 1;
    ApplyTextAttribsToTarget(request, TRUE);
    ShowTextSettings();
}

void COrvantaView::OnTextBold()
{
    CTextSettings* pSettings = CurrentTextSettings();
    if (pSettings == nullptr)
        return;
    // The setting follows the button's state instead of being flipped, so without a bar it becomes
    // off.
    pSettings->m_bBold = IsBarButtonChecked(GetTextToolBar(), ID_TEXT_BOLD);
    TEXTATTRCHANGE request;
    request.m_bWeight = 1;
    ApplyTextAttribsToTarget(request, FALSE);
    ShowTextSettings();
}

void COrvantaView::OnTextItalic()
{
    CTextSettings* pSettings = CurrentTextSettings();
    if (pSettings == nullptr)
        return;
    pSettings->m_bItalic = IsBarButtonChecked(GetTextToolBar(), ID_TEXT_ITALIC);
    TEXTATTRCHANGE request;
    request.m_bSlant = 1;
    ApplyTextAttribsToTarget(request, FALSE);
    ShowTextSettings();
}

void COrvantaView::OnTextSuperscript()
{
    CTextSettings* pSettings = CurrentTextSettings();
    if (pSettings == nullptr)
        return;
    CTextToolBar* pBar = GetTextToolBar();
    // Superscript and subscript share one setting, so the other button is released first. If this
    // button is not pressed in either, the script returns to normal.
    ReleaseBarButton(pBar, ID_TEXT_SUBSCRIPT);
    pSettings->m_nScript = IsBarButtonChecked(pBar, ID_TEXT_SUPERSCRIPT) ? kScriptSuper : kScriptNormal;
    TEXTATTRCHANGE request;
    request.m_bScript = 1;
    ApplyTextAttribsToTarget(request, FALSE);
    ShowTextSettings();
}

void COrvantaView::OnTextSubscript()
{
    CTextSettings* pSettings = CurrentTextSettings();
    if (pSettings == nullptr)
        return;
    CTextToolBar* pBar = GetTextToolBar();
    // Mirrors OnTextSuperscript: pressing Subscript while Superscript is in replaces kScriptSuper
    // with kScriptSub.
    ReleaseBarButton(pBar, ID_TEXT_SUPERSCRIPT);
    pSettings->m_nScript = IsBarButtonChecked(pBar, ID_TEXT_SUBSCRIPT) ? kScriptSub : kScriptNormal;
    TEXTATTRCHANGE request;
    request.m_bScript = 1;
    ApplyTextAttribsToTarget(request, FALSE);
    ShowTextSettings();
}
