#include "textengine/include/fontlibtype.h"

#include "outside/quillanrecords/fontsize.h"
#include "textengine/include/extlanguage.h"

WORD GetFontLibType(WORD wCode)
{
    // Only the module of the class's language answers; language 0 has none.
    WORD type = 0;
    if ((wCode & CHARCLASS_LANGUAGEMASK) != 0 && GetExtLanguage()->ExtGetFontLibType(wCode, &type))
        return type;
    switch (wCode >> CHARCLASS_FONTLIBSHIFT) {
    case 0:
        return 1;
    case 1:
        return 3;
    case 2:
        return 2;
    case 4:
        return 0;
    default:
        return FONTLIB_NONE;
    }
}
