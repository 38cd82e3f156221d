// COrvantaDoc: one open drawing file (".vlm"). It owns the drawings, the undo history, the
// paper record, the locate tool with its guidelines and the document's colour list, and reads and writes them in
// one fixed order:
//
//   version WORD, paper name, landscape int      (the header; older files have none)
//   colour list   count, then 32 name bytes and six WORDs per colour
//   drawing list  count, then CAllLayer objects
//   page height, page width (doubles, inches)
//   guideline list count, then GUIDELINE objects (files made before guidelines end before it)
//
// A file whose first word does not look like a version word is taken for an older, headerless
// file: the reader says so once and reads the file again from its start without the header.
#pragma once

#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/document/papersize.h"
#include "Dudoviza/document/undomanager.h"
#include "outside/general/colorstruct.h"
#include "platform/core/list.h"
#include "platform/ui/document.h"

class CAllLayer;
class CLayer;
class COrvantaView;

// The current file version word, and the mark of a document being read as an older,
// headerless file.
constexpr WORD kDocVersion = 0xF1F0;
constexpr WORD kDocVersionOldFile = 0xF0F9;

// What a new document takes from the application: its page setting and its undo limit. The
// application keeps them up to date; until it does, an A4 portrait page and ten steps.
struct CDocumentDefaults {
    CPaperSize paper;
    int nUndoSteps = 10;
};
CDocumentDefaults& DocumentDefaults();

class COrvantaDoc : public CDocument, public CDrawingDocument, public CLocateToolOwner {
    DECLARE_DYNCREATE(COrvantaDoc)
public:
    COrvantaDoc();
    ~COrvantaDoc() override;

    CAllLayer* GetCurAllLayer() const { return m_pAllLayer; }
    // The current layer of the current drawing; NULL without a drawing.
    CLayer* GetCurrentLayer() const;
    COrvantaView* GetView() const { return m_pView; }

    BOOL OnNewDocument() override;
    // A failed open leaves the document as it was before.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    void Serialize(CArchive& ar) override;
    void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) override;
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    void DeleteContents() override;
    void OnCloseDocument() override;

    // CDrawingDocument
    CUndoManager& GetUndoManager() override { return m_UndoManager; }
    void UpdateDrawingViews(LPARAM lHint, CObject* pHint) override;
    WORD& GetVersion() override { return m_wVersion; }
    int GetUndoSteps() const override;

    // CLocateToolOwner: the tool snaps to the current drawing.
    CAllLayer* GetCurrentDrawing() override { return m_pAllLayer; }

    COrvantaView* m_pView = nullptr;
    WORD m_wVersion = kDocVersion;
    CTypedPtrList<CObList, CAllLayer*> m_AllLayerList{10};
    CAllLayer* m_pAllLayer = nullptr;
    CPaperSize m_PaperSize;
    CUndoManager m_UndoManager;
    // Grid, snapping and the guidelines; its guideline list is stored at the end of the file.
    CLocateTool m_LocateTool;
    CList<COLORSTRUCT, const COLORSTRUCT&> m_ColorList{10};

private:
    // What a file fills, set aside while another file is tried.
    struct Contents;
    void TakeContents(Contents& contents);
    void PutContents(Contents& contents);
    void DeleteDrawings();
    void DeleteGuideLines();

    // The last open failed on objects nested too deep: reading the file as an older one would
    // only fail again, with a second message.
    bool m_bNestedTooDeep = false;
};
