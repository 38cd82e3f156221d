/*
 * Runs one export in a fixed order: open the temporary output, have the writer fill it, then
 * commit it, each step only once the one before has succeeded.
 */
#include "Dudoviza/export/bitmapexport.h"

#include "Dudoviza/export/bitmapfile.h"
#include "Dudoviza/export/temporaryoutput.h"
#include "platform/core/file.h"
#include "platform/ui/msgbox.h"

#include <memory>
#include <string>

namespace {

void ShowCannotWrite(LPCTSTR lpszPath)
{
    CString strText = "Cannot write the file ";
    strText += lpszPath;
    AfxMessageBox(strText, MB_ICONSTOP);
}

} // namespace

BOOL ExportBitmapFile(LPCTSTR lpszPath, UINT nResolution, const CFRect& rcArea, CAllLayer* pAll,
                      COLORREF crBackground, CBitmapFileWriter* pWriter)
{
    if (lpszPath == nullptr || *lpszPath == '\0')
        return FALSE;
    CTemporaryOutput output(lpszPath);
    if (!output.Open()) {
        ShowCannotWrite(lpszPath);
        return FALSE;
    }
    // Write overwrites the area it is given with its last strip's rectangle, so it gets a copy.
    CFRect area = rcArea;
    COLORREF background = crBackground;
    try {
        // Declared outside the if, so that a writer made here outlives the Write call.
        std::unique_ptr<CBitmapFileWriter> pOwnWriter;
        if (pWriter == nullptr) {
            pOwnWriter = std::make_unique<CBitmapFileWriter>();
            pWriter = pOwnWriter.get();
        }
        // No message here: Write reports lack of space, memory or an oversized picture itself, and
        // a picture that rounds to no pixels fails silently.
        if (!pWriter->Write(nResolution, &area, pAll, output.File(), &background))
            return FALSE;
        if (output.Commit())
            return TRUE;
    } catch (CFileException* e) {
        // Falls through to the message below, as a failed commit does.
        e->Delete();
    }
    ShowCannotWrite(lpszPath);
    return FALSE;
}
