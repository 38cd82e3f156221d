#include "Dudoviza/document/orvantadoc.h"

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/items/ownedlist.h"
#include "outside/general/messages.h"
#include "platform/core/archive.h"
#include "platform/core/exception.h"
#include "platform/ui/nestingprompt.h"
#include "platform/ui/windefs.h"

IMPLEMENT_DYNCREATE(COrvantaDoc, CDocument)

namespace {

const char kOldVersionPrompt[] = "可能是前一版本,试图转换...";

// The bits every version word of the current generation has set; an older file starts with
// its colour count, which does not have them.
constexpr WORD kVersionMask = 0xF0F0;
// The levels of the archive's nesting that a drawing (CAllLayer) and its layer take around
// the objects the user makes.
constexpr int kDrawingNestingLevels = 2;

} // namespace

CDocumentDefaults& DocumentDefaults()
{
    static CDocumentDefaults s_defaults;
    return s_defaults;
}

struct COrvantaDoc::Contents {
    WORD wVersion = kDocVersion;
    CPaperSize paper;
    CTypedPtrList<CObList, CAllLayer*> allLayers{10};
    CAllLayer* pAllLayer = nullptr;
    CTypedPtrList<CObList, GUIDELINE*> guideLines{10};
    CList<COLORSTRUCT, const COLORSTRUCT&> colors{10};

    ~Contents()
    {
        while (!allLayers.IsEmpty())
            delete allLayers.RemoveHead();
        while (!guideLines.IsEmpty())
            delete guideLines.RemoveHead();
    }
};

COrvantaDoc::COrvantaDoc()
{
    m_PaperSize = DocumentDefaults().paper;
    m_UndoManager.m_pDoc = this;
    m_LocateTool.m_pOwner = this;
}

// The locate tool deletes the guidelines.
COrvantaDoc::~COrvantaDoc()
{
    DeleteDrawings();
}

CLayer* COrvantaDoc::GetCurrentLayer() const
{
    return m_pAllLayer != nullptr ? m_pAllLayer->m_pCurLayer : nullptr;
}

BOOL COrvantaDoc::OnNewDocument()
{
    // The view's first update gives the new document its drawing.
    return CDocument::OnNewDocument();
}

BOOL COrvantaDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    // The framework empties the document before reading; keep what it held so that a file
    // that cannot be read at all leaves the document as it was.
    Contents previous;
    TakeContents(previous);
    const BOOL bWasModified = IsModified();
    m_bNestedTooDeep = false;
    BOOL bOpened = CDocument::OnOpenDocument(lpszPathName);
    if (!bOpened && !m_bNestedTooDeep) {
        m_wVersion = kDocVersionOldFile;
        bOpened = CDocument::OnOpenDocument(lpszPathName);
    }
    if (!bOpened) {
        DeleteContents();
        PutContents(previous);
        SetModifiedFlag(bWasModified);
    }
    return bOpened;
}

void COrvantaDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A document read from an older file is written in the current format; any other
        // version word goes back as it was read.
        if (m_wVersion == kDocVersionOldFile)
            m_wVersion = kDocVersion;
        ar << m_wVersion;
        ar << m_PaperSize.m_strName;
        ar << m_PaperSize.m_bLandscape;
        ar.WriteCount(m_ColorList.GetCount());
        for (POSITION pos = m_ColorList.GetHeadPosition(); pos != nullptr;)
            ar.Write(m_ColorList.GetNext(pos).GetData(), static_cast<UINT>(COLOR_DESCRIPTION_SIZE));
        m_AllLayerList.Serialize(ar);
        ar << m_PaperSize.m_dHeight;
        ar << m_PaperSize.m_dWidth;
        m_LocateTool.m_GuideLineList.Serialize(ar);
        return;
    }

    if (m_wVersion == kDocVersionOldFile) {
        m_PaperSize.m_strName = kCustomPaper;
        m_PaperSize.m_bLandscape = 0;
    } else {
        ar >> m_wVersion;
        if ((m_wVersion & kVersionMask) != kVersionMask)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        ar >> m_PaperSize.m_strName;
        ar >> m_PaperSize.m_bLandscape;
    }
    for (DWORD_PTR nColors = ar.ReadCount(); nColors > 0; --nColors) {
        BYTE description[COLOR_DESCRIPTION_SIZE];
        ar.EnsureRead(description, sizeof description);
        COLORSTRUCT color;
        color.SetColorData(description);
        m_ColorList.AddTail(color);
    }
    LoadOwnedList(ar, m_AllLayerList);
    for (POSITION pos = m_AllLayerList.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        CAllLayer* pAllLayer = m_AllLayerList.GetNext(pos);
        // A damaged file may store a null drawing.
        if (pAllLayer == nullptr) {
            m_AllLayerList.RemoveAt(at);
            continue;
        }
        pAllLayer->m_pDoc = this;
    }
    if (!m_AllLayerList.IsEmpty())
        m_pAllLayer = m_AllLayerList.GetHead();
    ar >> m_PaperSize.m_dHeight;
    ar >> m_PaperSize.m_dWidth;

    // Files made before guidelines existed end here, and a damaged guideline list costs only
    // the guidelines: neither fails the document.
    CTypedPtrList<CObList, GUIDELINE*>& guideLines = m_LocateTool.m_GuideLineList;
    try {
        LoadOwnedList(ar, guideLines);
    } catch (CException* e) {
        e->Delete();
        DeleteGuideLines();
    }
    // A damaged file may store a null guideline; the tool expects every entry to be one.
    for (POSITION pos = guideLines.GetHeadPosition(); pos != nullptr;) {
        const POSITION at = pos;
        if (guideLines.GetNext(pos) == nullptr)
            guideLines.RemoveAt(at);
    }
}

void COrvantaDoc::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    auto* pArchiveError = dynamic_cast<CArchiveException*>(e);
    if (pArchiveError != nullptr && pArchiveError->m_cause == CArchiveException::tooDeep) {
        if (!bSaving)
            m_bNestedTooDeep = true;
        // In levels as the user counts them: a group on a layer is the first.
        GShowMessage(NestingPrompt(lpszPathName, bSaving, CArchive::kMostNestedObjects - kDrawingNestingLevels),
                     MB_ICONEXCLAMATION);
        return;
    }
    if (!bSaving && pArchiveError != nullptr && pArchiveError->m_cause == CArchiveException::endOfFile &&
        m_wVersion != kDocVersionOldFile) {
        // The first attempt: OnOpenDocument tries the file again as an older one.
        GShowMessage(kOldVersionPrompt, MB_ICONINFORMATION);
        return;
    }
    CDocument::ReportSaveLoadException(lpszPathName, e, bSaving, nIDPDefault);
}

BOOL COrvantaDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    return CDocument::OnSaveDocument(lpszPathName);
}

void COrvantaDoc::DeleteContents()
{
    m_ColorList.RemoveAll();
    DeleteDrawings();
    DeleteGuideLines();
    CDocument::DeleteContents();
}

void COrvantaDoc::OnCloseDocument()
{
    DeleteDrawings();
    CDocument::OnCloseDocument();
}

void COrvantaDoc::UpdateDrawingViews(LPARAM lHint, CObject* pHint)
{
    UpdateAllViews(nullptr, lHint, pHint);
}

int COrvantaDoc::GetUndoSteps() const
{
    return DocumentDefaults().nUndoSteps;
}

void COrvantaDoc::TakeContents(Contents& contents)
{
    contents.wVersion = m_wVersion;
    contents.paper = m_PaperSize;
    contents.allLayers.AddTail(&m_AllLayerList);
    m_AllLayerList.RemoveAll();
    contents.pAllLayer = m_pAllLayer;
    m_pAllLayer = nullptr;
    contents.guideLines.AddTail(&m_LocateTool.m_GuideLineList);
    m_LocateTool.m_GuideLineList.RemoveAll();
    contents.colors.AddTail(&m_ColorList);
    m_ColorList.RemoveAll();
}

void COrvantaDoc::PutContents(Contents& contents)
{
    m_wVersion = contents.wVersion;
    m_PaperSize = contents.paper;
    m_AllLayerList.AddTail(&contents.allLayers);
    contents.allLayers.RemoveAll();
    m_pAllLayer = contents.pAllLayer;
    m_LocateTool.m_GuideLineList.AddTail(&contents.guideLines);
    contents.guideLines.RemoveAll();
    m_ColorList.AddTail(&contents.colors);
    contents.colors.RemoveAll();
}

void COrvantaDoc::DeleteDrawings()
{
    while (!m_AllLayerList.IsEmpty())
        delete m_AllLayerList.RemoveHead();
    m_pAllLayer = nullptr;
}

void COrvantaDoc::DeleteGuideLines()
{
    while (!m_LocateTool.m_GuideLineList.IsEmpty())
        delete m_LocateTool.m_GuideLineList.RemoveHead();
}
