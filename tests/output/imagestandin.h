// A placed picture as the PostScript writer sees it, standing in for the linked image
// object: either planes held in memory or a picture file read through the Picfile readers.
#pragma once

#include "Dudoviza/output/psimagesource.h"
#include "outside/general/imagefile.h"
#include "outside/picfile/imagereader.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace outputtest {

class CTestPicture : public CPSImageSource {
public:
    // Planes in memory: nMode's channels, each AlignRowBytes(w x 8) x h bytes.
    CTestPicture(int nMode, int w, int h, std::vector<std::vector<BYTE>> planes, std::string path = "memory.pic")
        : m_nMode(nMode), m_nWidth(w), m_nHeight(h), m_Planes(std::move(planes)), m_strPath(std::move(path))
    {
    }
    // A picture file: its facts from the reader's header; the planes are read by the copy.
    static std::unique_ptr<CTestPicture> FromFile(const std::string& path)
    {
        std::unique_ptr<CImageReader> pReader(CreateImageReader(IGetFileFormat(path.c_str()), path.c_str()));
        if (pReader == nullptr || !pReader->OpenFile(path.c_str()) || !pReader->ReadHeader())
            return nullptr;
        auto p = std::make_unique<CTestPicture>(pReader->m_nColorMode, pReader->m_nWidth, pReader->m_nHeight,
                                                std::vector<std::vector<BYTE>>(), path);
        p->m_bFromFile = true;
        return p;
    }

    CString GetFileName() const override { return m_strPath.c_str(); }
    int GetColorMode() const override { return m_nMode; }
    int GetImageWidth() const override { return m_nWidth; }
    int GetImageHeight() const override { return m_nHeight; }
    int GetChannelCount() const override { return m_nMode == IMAGE_MODE_RGB ? 3 : m_nMode == IMAGE_MODE_CMYK ? 4 : 1; }
    std::unique_ptr<CPSImageSource> LoadChannelsCopy(const CString& strPath) const override
    {
        ++m_nLoads;
        if (!m_bFromFile)
            return std::make_unique<CTestPicture>(m_nMode, m_nWidth, m_nHeight, m_Planes, strPath.str());
        std::unique_ptr<CImageReader> pReader(CreateImageReader(IGetFileFormat(strPath), strPath));
        if (pReader == nullptr || !pReader->OpenFile(strPath) || !pReader->ReadHeader())
            return nullptr;
        const size_t nRow = AlignRowBytes(static_cast<long long>(pReader->m_nWidth) * 8);
        std::vector<std::vector<BYTE>> planes(size_t(pReader->m_nChannels),
                                              std::vector<BYTE>(nRow * size_t(pReader->m_nHeight)));
        pReader->SetRowBytes(int(nRow));
        for (size_t c = 0; c < planes.size(); ++c)
            pReader->SetChannelTarget(int(c), planes[c].data());
        pReader->m_bUserPlanes = TRUE;
        if (!pReader->ReadChannels())
            return nullptr;
        return std::make_unique<CTestPicture>(pReader->m_nColorMode, pReader->m_nWidth, pReader->m_nHeight,
                                              std::move(planes), strPath.str());
    }
    const BYTE* GetChannel(int nChannel) const override
    {
        return nChannel >= 0 && size_t(nChannel) < m_Planes.size() ? m_Planes[size_t(nChannel)].data() : nullptr;
    }

    // How often a copy was loaded.
    mutable int m_nLoads = 0;

private:
    int m_nMode;
    int m_nWidth;
    int m_nHeight;
    std::vector<std::vector<BYTE>> m_Planes;
    std::string m_strPath;
    bool m_bFromFile = false;
};

// Planes of w x h where the pixel (x, y) of channel c is value(c, x, y).
template <class F>
std::vector<std::vector<BYTE>> MakePlanes(int nChannels, int w, int h, F value)
{
    const size_t nRow = AlignRowBytes(static_cast<long long>(w) * 8);
    std::vector<std::vector<BYTE>> planes(size_t(nChannels), std::vector<BYTE>(nRow * size_t(h), 0));
    for (int c = 0; c < nChannels; ++c)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                planes[size_t(c)][size_t(y) * nRow + size_t(x)] = BYTE(value(c, x, y));
    return planes;
}

} // namespace outputtest
