// PostScript: the typeset cells through the text-to-PostScript writer in the box's own
// 1/742-inch, y-down space, or the curves when the exporter asks for text as curves.
#include "Dudoviza/output/psexport.h"
#include "Dudoviza/geometry/intrange.h"
#include "Dudoviza/text/lockedcells.h"
#include "Dudoviza/text/textdefstyle.h"
#include "Dudoviza/text/textitem.h"

#include "outside/general/progress.h"
#include "Dudoviza/textps/texttops.h"
#include "platform/core/file.h"

namespace {

constexpr int kEngineUnit = 742;
constexpr double kPSPointsPerInch = 72.0;
// Points to engine units along x, and along y turned downwards.
constexpr double kEngineScale = kPSPointsPerInch / kEngineUnit;
// The writer's own switch: each text defines the glyphs it shows.
constexpr int kOwnFonts = 1;

// The font register answers the writer's face questions.
class CRegisterFaceNames : public CTextFaceNames {
public:
    void GetFaceNames(WORD wLibrary, WORD wId, CString& strChinese, CString& strLatin, WORD& wCharSet) override
    {
        if (wLibrary <= FONTLIB_LATINLIB)
            CTextDefStyle::GetFontFaceName(wCharSet, wLibrary, wId, strChinese, strLatin);
    }
};

BOOL OutputCurves(CGItem* pCurves, CFile* pFile, int nUnused, CPSExport* pExport)
{
    pCurves->InvalidateBounds();
    BYTE& pause = ProgressPause();
    const BYTE saved = pause;
    pause = 1;
    const BOOL bResult = pCurves->OutputPS(pFile, nUnused, pExport);
    delete pCurves;
    pause = saved;
    return bResult;
}

} // namespace

BOOL CTextItem::OutputPS(CFile* pFile, int nUnused, CPSExport* pExport)
{
    if (pExport->m_bTextToCurves) {
        CGItem* pCurves = TurnIntoCurves();
        return pCurves != nullptr ? OutputCurves(pCurves, pFile, nUnused, pExport) : 1;
    }
    if (m_hText == nullptr || m_nTextLen <= 0)
        return 1;
    pExport->WriteGSave(pFile);
    pExport->WriteConcat(pFile, m_Matrix);
    pExport->WriteScale(pFile, kEngineScale, -kEngineScale);
    pExport->WriteNewPath(pFile);
    pFile->Write("\r\n", 2);

    SetGBKtoQXInit();
    // The page comes from the drawing's paper, which a damaged file may give any size.
    const RECT page{0, 0, TruncToInt(pExport->m_dWidth / kPSPointsPerInch * kEngineUnit),
                    TruncToInt(pExport->m_dHeight / kPSPointsPerInch * kEngineUnit)};
    {
        TOPS writer(pFile, page, int(page.right), kEngineUnit);
        writer.SetOwnFonts(kOwnFonts);
        CRegisterFaceNames names;
        writer.SetFaceNames(&names);
        LINEENV env = m_LineEnv;
        PUBLICTEXTTOPS converter(&env);
        CLockedCells cells(m_hText);
        if (cells)
            converter.ToPs(&writer, cells.Get(), m_nTextLen, RECT{0, 0, m_sizeText.cx, m_sizeText.cy});
    }
    SetGBKtoQXRelease();
    pExport->WriteGRestore(pFile);
    return 1;
}
