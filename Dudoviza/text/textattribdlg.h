// CTextAttribDlg: the character sheet, a modal property sheet of the font page and the spacing
// page, without Apply and Help. It edits copies of the current text settings; after OK the
// caller reads the pages' members.
#pragma once

#include "Dudoviza/text/textfontpage.h"
#include "Dudoviza/text/textspacingpage.h"
#include "platform/ui/propertysheet.h"

class CTextSettings;

class CTextAttribDlg : public CPropertySheet {
public:
    // The pages start from the settings; the sheet opens on the font page.
    explicit CTextAttribDlg(const CTextSettings& settings, CWnd* pParentWnd = nullptr);

    CTFontPag0 m_FontPage;
    CFontPageAttriPage m_AttriPage;
};
