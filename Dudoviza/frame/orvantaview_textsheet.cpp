// COrvantaView: the Characteristic command. The character sheet edits the current text
// settings; what changed is rewritten over the open text's selection, and changed spacings go
// into the open text's line environment. No undo step is recorded.
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/frame/orvantaapp.h"
#include "Dudoviza/frame/orvantaview.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textattrchange.h"
#include "Dudoviza/text/textattribdlg.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/textsettings.h"

#include <algorithm>

namespace {

// Takes a value of the sheet into the setting; TRUE when it differed.
template <typename T>
int32_t TakeChanged(T& setting, const T& value)
{
    if (setting == value)
        return 0;
    setting = value;
    return 1;
}

// The font page's values into the settings, and the attributes whose value changed.
TEXTATTRCHANGE TakeFontPage(CTextSettings& settings, const CTFontPag0& page)
{
    TEXTATTRCHANGE request;
    request.m_bLatinFont = TakeChanged(settings.m_strLatinFont, page.m_strLatinFont);
    request.m_bChineseFont = TakeChanged(settings.m_strChineseFont, page.m_strChineseFont);
    request.m_bXSize = TakeChanged(settings.m_nXSize, page.m_nXSize);
    request.m_bYSize = TakeChanged(settings.m_nYSize, page.m_nYSize);
    request.m_bWeight = TakeChanged(settings.m_bBold, page.m_bBold);
    request.m_bSlant = TakeChanged(settings.m_bItalic, page.m_bItalic);
    // The angle and the level only matter while their style is on.
    if (settings.m_bItalic && settings.m_nSlant != page.m_nSlant)
        request.m_bSlant = 1;
    if (settings.m_bBold && settings.m_nWeight != page.m_nWeight)
        request.m_bWeight = 1;
    settings.m_nSlant = page.m_nSlant;
    settings.m_nWeight = page.m_nWeight;
    request.m_bScript = TakeChanged(settings.m_nScript, page.m_nScript);
    return request;
}

// The three line values into a line environment; TRUE when any differed.
bool TakeLineValues(LINEENV& env, const CTextSettings& settings)
{
    bool bChanged = false;
    auto take = [&](LONG& field, int value) {
        if (field != value) {
            field = value;
            bChanged = true;
        }
    };
    take(env.m_nSpaceDivisor, settings.m_nSpaceWidth);
    take(env.m_nCharSpace, settings.m_nWordSpace);
    take(env.m_nLineGap, settings.m_nLineSpace);
    return bChanged;
}

} // namespace

void COrvantaView::OnTextCharacteristic()
{
    COrvantaApp* pApp = GetOrvantaApp();
    if (pApp == nullptr)
        return;
    CTextSettings& settings = pApp->m_TextSettings;
    CTextAttribDlg sheet(settings, nullptr);
    if (sheet.DoModal() != IDOK)
        return;
    settings.m_nSpaceWidth = sheet.m_AttriPage.m_nSpaceWidth;
    settings.m_nWordSpace = sheet.m_AttriPage.m_nWordSpace;
    settings.m_nLineSpace = sheet.m_AttriPage.m_nLineSpace;
    const TEXTATTRCHANGE request = TakeFontPage(settings, sheet.m_FontPage);
    ShowTextSettings();

    CTextItem* pText = GetOpenText();
    if (pText == nullptr)
        return;
    if (pText->m_nSelStart != pText->m_nSelEnd)
        ApplyTextAttribs(pText, std::min(pText->m_nSelStart, pText->m_nSelEnd),
                         std::max(pText->m_nSelStart, pText->m_nSelEnd), request);
    if (TakeLineValues(pText->m_LineEnv, settings) && pText->InsertCells(pText->m_nCaret, 1)) {
        {
            // The mark keeps the caret where it is through the typesetting.
            CLockedCells cells(pText->m_hText);
            if (cells)
                cells[pText->m_nCaret] = TEXT{TC_POSMARK, POSMARK_START};
        }
        pText->Typeset(RECT{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT});
        InvalidateItemInEveryView(pText);
        // The new spacing may make the text larger: the second redraw covers its new size.
        pText->CalcTextExtent();
        pText->InvalidateBounds();
        InvalidateItemInEveryView(pText);
        if (COrvantaDoc* pDoc = GetDocument())
            pDoc->SetModifiedFlag(TRUE);
    }
    pText->CalcTextExtent();
}
