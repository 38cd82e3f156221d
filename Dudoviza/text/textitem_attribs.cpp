#include "Dudoviza/text/textattrchange.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/textsettings.h"
#include "Dudoviza/text/texttoolbar.h"

void CTextItem::ApplyAttribChange(int, int, const TEXTATTRCHANGE&, const CTextSettings&) {}

void CTextItem::SyncAttribsFromCaret(CTextSettings& settings, CTextToolBar* pBar) const
{
    UpdateTextToolBar(settings, pBar);
}
