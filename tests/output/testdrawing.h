// The document the export tests start from: a new document on an A4 page whose one drawing
// holds one empty layer.
#pragma once

#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"

namespace outputtest {

inline CLayer* NewDrawing(COrvantaDoc& doc)
{
    doc.OnNewDocument();
    doc.m_PaperSize.m_dWidth = 8.27;
    doc.m_PaperSize.m_dHeight = 11.69;
    auto* pAll = new CAllLayer;
    pAll->m_pDoc = &doc;
    doc.m_AllLayerList.AddTail(pAll);
    doc.m_pAllLayer = pAll;
    return pAll->AddLayer("Base");
}

} // namespace outputtest
