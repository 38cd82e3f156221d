// CPlaneImageReader: the base of readers that decode a picture into its channel planes. The
// screen's pixels are made from those planes: reduced by the nearest pixel to fit the size
// asked for, CMYK turned into RGB with the colour tables of CONVERT.
#pragma once

#include "outside/picfile/imagereader.h"

class CPlaneImageReader : public CImageReader {
public:
    BYTE* ReadPixels(int* pnWidth, int* pnHeight) override;

protected:
    CPlaneImageReader() = default;
};

// The size a picture of nWidth x nHeight is delivered at for a request of nAskWidth x
// nAskHeight pixels: its own size for kImageFullSize or when it fits, else reduced to fit
// with its proportions kept, at least one pixel each way.
void ReducedImageSize(int nWidth, int nHeight, int nAskWidth, int nAskHeight, int& nOutWidth, int& nOutHeight);
// The planes (one for grey, three RGB, four CMYK; nRowBytes a row, top row first) as 24-bit
// bottom-up rows of nOutWidth x nOutHeight, nearest pixel, in a block of StaticAlloc.
BYTE* PlanesToDisplayRows(const BYTE* const* pPlanes, int nChannels, int nWidth, int nHeight, int nRowBytes,
                          int nOutWidth, int nOutHeight);
// The picture's pixels for the screen (CImageReader::ReadPixels) from a reader whose header
// is read: a band of rows at a time where the reader reads bands, so that a large picture
// takes the memory of one band and of its reduced pixels, else from its whole planes.
BYTE* ReadDisplayPixels(CImageReader& reader, int* pnWidth, int* pnHeight);
