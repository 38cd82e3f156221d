#include "outside/picfile/planereader.h"

#include "outside/convert/convert.h"
#include "outside/general/imagefile.h"
#include "outside/general/memblock.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

void ReducedImageSize(int nWidth, int nHeight, int nAskWidth, int nAskHeight, int& nOutWidth, int& nOutHeight)
{
    nOutWidth = nWidth;
    nOutHeight = nHeight;
    if (nAskWidth <= 0 || nAskHeight <= 0 || (nWidth <= nAskWidth && nHeight <= nAskHeight))
        return;
    const double dScale = std::min(double(nAskWidth) / nWidth, double(nAskHeight) / nHeight);
    nOutWidth = std::max(1, int(nWidth * dScale));
    nOutHeight = std::max(1, int(nHeight * dScale));
}

BYTE* PlanesToDisplayRows(const BYTE* const* pPlanes, int nChannels, int nWidth, int nHeight, int nRowBytes,
                          int nOutWidth, int nOutHeight)
{
    const DWORD nStride = AlignRowBytes(static_cast<long long>(nOutWidth) * 24);
    BYTE* pBits = static_cast<BYTE*>(StaticAlloc(nStride, nOutHeight, TRUE));
    if (pBits == nullptr)
        return nullptr;
    std::vector<BYTE> rgb[3];
    for (auto& row : rgb)
        row.resize(size_t(nWidth));
    for (int y = 0; y < nOutHeight; ++y) {
        const int sy = int(static_cast<long long>(y) * nHeight / nOutHeight);
        const BYTE* pSrc[kMaxImageChannels] = {};
        for (int c = 0; c < nChannels; ++c)
            pSrc[c] = pPlanes[c] + size_t(sy) * size_t(nRowBytes);
        const BYTE* pRGB[3] = {pSrc[0], pSrc[0], pSrc[0]};
        if (nChannels == 4) {
            BYTE* const pDest[3] = {rgb[0].data(), rgb[1].data(), rgb[2].data()};
            ConvertRowsCMYKToRGB(pSrc, pDest, nWidth, nWidth, nWidth, 1, 0);
            for (int c = 0; c < 3; ++c)
                pRGB[c] = rgb[c].data();
        } else if (nChannels == 3) {
            for (int c = 0; c < 3; ++c)
                pRGB[c] = pSrc[c];
        }
        BYTE* pOut = pBits + size_t(nOutHeight - 1 - y) * nStride;
        for (int x = 0; x < nOutWidth; ++x) {
            const int sx = int(static_cast<long long>(x) * nWidth / nOutWidth);
            pOut[x * 3] = pRGB[2][sx];
            pOut[x * 3 + 1] = pRGB[1][sx];
            pOut[x * 3 + 2] = pRGB[0][sx];
        }
    }
    return pBits;
}

BYTE* CPlaneImageReader::ReadPixels(int* pnWidth, int* pnHeight)
{
    if (m_nChannels < 1 || m_nChannels > kMaxImageChannels || m_nWidth < 1 || m_nHeight < 1 || pnWidth == nullptr ||
        pnHeight == nullptr)
        return nullptr;
    const int nPlaneRow = int(AlignRowBytes(static_cast<long long>(m_nWidth) * 8));
    const size_t nPlane = size_t(nPlaneRow) * size_t(m_nHeight);
    std::vector<std::unique_ptr<BYTE[]>> planes;
    const int nSavedRow = m_nRowBytes;
    BYTE* pSaved[kMaxImageChannels];
    std::copy(std::begin(m_pChannels), std::end(m_pChannels), pSaved);
    m_nRowBytes = nPlaneRow;
    const BYTE* pPlanes[kMaxImageChannels] = {};
    for (int c = 0; c < m_nChannels; ++c) {
        planes.emplace_back(new (std::nothrow) BYTE[nPlane]);
        if (planes.back() == nullptr) {
            m_nRowBytes = nSavedRow;
            std::copy(std::begin(pSaved), std::end(pSaved), m_pChannels);
            return nullptr;
        }
        m_pChannels[c] = planes.back().get();
        pPlanes[c] = m_pChannels[c];
    }
    const BOOL bRead = ReadChannels();
    m_nRowBytes = nSavedRow;
    std::copy(std::begin(pSaved), std::end(pSaved), m_pChannels);
    if (!bRead)
        return nullptr;
    int nOutWidth, nOutHeight;
    ReducedImageSize(m_nWidth, m_nHeight, *pnWidth, *pnHeight, nOutWidth, nOutHeight);
    BYTE* pBits = PlanesToDisplayRows(pPlanes, m_nChannels, m_nWidth, m_nHeight, nPlaneRow, nOutWidth, nOutHeight);
    if (pBits != nullptr) {
        *pnWidth = nOutWidth;
        *pnHeight = nOutHeight;
    }
    return pBits;
}
