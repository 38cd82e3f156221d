#include "Dudoviza/export/stripcanvas.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

CStripCanvas::CStripCanvas(CDC* pCompatible) : m_pCompatible(pCompatible) {}

CStripCanvas::~CStripCanvas()
{
    Release();
}

CDC& CStripCanvas::Prepare(int nPixels, int nRows)
{
    if (m_pDC != nullptr && nPixels == m_nPixels && nRows == m_nRows) {
        // What a strip left unfinished must not reach the next one.
        m_pDC->AbortPath();
        return *m_pDC;
    }
    Release();
    m_pDC = std::make_unique<CDC>();
    m_pBitmap = std::make_unique<CBitmap>();
    m_pDC->CreateCompatibleDC(m_pCompatible);
    // A colour bitmap, as the view's DC has: the memory DC's own starts monochrome.
    m_pBitmap->CreateBitmap(nPixels, nRows, 1, 32, nullptr);
    m_pOld = m_pDC->SelectObject(m_pBitmap.get());
    m_pDC->SetAntialias(FALSE);
    m_nPixels = nPixels;
    m_nRows = nRows;
    return *m_pDC;
}

void CStripCanvas::Release()
{
    if (m_pDC == nullptr)
        return;
    m_pDC->SelectObject(m_pOld);
    m_pBitmap.reset();
    m_pDC.reset();
    m_pOld = nullptr;
}
