// A document for the drawing and the undo history to report to: it records the view updates
// and answers the undo limit a test sets.
#pragma once

#include "Dudoviza/document/drawingdocument.h"
#include "Dudoviza/document/undomanager.h"

#include <vector>

namespace doctest {

class TestDocument : public CDrawingDocument {
public:
    TestDocument() { m_UndoManager.m_pDoc = this; }

    CUndoManager& GetUndoManager() override { return m_UndoManager; }
    void UpdateDrawingViews(LPARAM lHint, CObject* pHint) override { m_Updates.push_back({lHint, pHint}); }
    WORD& GetVersion() override { return m_wVersion; }
    int GetUndoSteps() const override { return m_nUndoSteps; }

    struct Update {
        LPARAM lHint;
        CObject* pHint;
    };

    CUndoManager m_UndoManager;
    WORD m_wVersion = 0xF1F0;
    int m_nUndoSteps = 10;
    std::vector<Update> m_Updates;
};

} // namespace doctest
