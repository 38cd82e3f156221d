// The picture of one strip of a picture drawn in strips: a memory DC and its colour bitmap.
#pragma once

#include "platform/core/types.h"

#include <memory>

class CBitmap;
class CDC;

// Kept from strip to strip while the strips have one size (each is painted over whole with
// the background before it is drawn), so that a picture of many strips does not make and
// clear a bitmap for each.
class CStripCanvas {
public:
    explicit CStripCanvas(CDC* pCompatible);
    ~CStripCanvas();
    CStripCanvas(const CStripCanvas&) = delete;
    CStripCanvas& operator=(const CStripCanvas&) = delete;

    // The DC, holding a bitmap of nPixels x nRows, unsmoothed.
    CDC& Prepare(int nPixels, int nRows);
    CBitmap& Bitmap() { return *m_pBitmap; }

private:
    // Gives back the DC and its bitmap.
    void Release();

    CDC* m_pCompatible;
    std::unique_ptr<CDC> m_pDC;
    std::unique_ptr<CBitmap> m_pBitmap;
    CBitmap* m_pOld = nullptr;
    int m_nPixels = 0;
    int m_nRows = 0;
};
