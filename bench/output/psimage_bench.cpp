// Pictures into PostScript, in MB/s against cp of the same bytes: a 4,000 x 4,000 RGB picture
// converted to CMYK row by row (WriteImage) and the direct copy of the same picture stored as
// an uncompressed CMYK TIFF (WriteTiffImage). The report ends with the ratios of the median
// times: the copy is held within 2x of cp, the converting path within 4x.
#include "Dudoviza/output/psexport.h"
#include "bench/output/ratioreport.h"
#include "tests/output/imagestandin.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSide = 4000;

std::string Folder()
{
    static const std::string folder = [] {
        std::string path = std::filesystem::temp_directory_path().string() + "/vellumet-image-bench-" +
                           std::to_string(::getpid());
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

int Pattern(int c, int x, int y)
{
    return (x * 3 + y * 5 + c * 71) % 256;
}

// The CMYK TIFF, made once by ImageMagick from raw samples.
std::string CmykTiff()
{
    static const std::string path = [] {
        const std::string raw = Folder() + "/picture.cmyk";
        {
            std::FILE* pFile = std::fopen(raw.c_str(), "wb");
            std::string row(size_t(kSide) * 4, '\0');
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x)
                    for (int c = 0; c < 4; ++c)
                        row[size_t(x) * 4 + size_t(c)] = char(Pattern(c, x, y));
                std::fwrite(row.data(), 1, row.size(), pFile);
            }
            std::fclose(pFile);
        }
        const std::string tiff = Folder() + "/picture.tif";
        const std::string command = "convert -size " + std::to_string(kSide) + "x" + std::to_string(kSide) +
                                    " -depth 8 cmyk:'" + raw + "' -compress none '" + tiff + "'";
        if (std::system(command.c_str()) != 0)
            std::fprintf(stderr, "ImageMagick could not make the TIFF\n");
        std::filesystem::remove(raw);
        return tiff;
    }();
    return path;
}

// A picture whose loaded copies read the planes it holds: the benchmark times the writer, not
// the decoding of a file, which belongs to the image object.
class CSharedPlanesPicture : public CPSImageSource {
public:
    explicit CSharedPlanesPicture(std::shared_ptr<const std::vector<std::vector<BYTE>>> pPlanes)
        : m_pPlanes(std::move(pPlanes))
    {
    }
    CString GetFileName() const override { return "picture.rgb"; }
    int GetColorMode() const override { return IMAGE_MODE_RGB; }
    int GetImageWidth() const override { return kSide; }
    int GetImageHeight() const override { return kSide; }
    int GetChannelCount() const override { return 3; }
    std::unique_ptr<CPSImageSource> LoadChannelsCopy(const CString&) const override
    {
        return std::make_unique<CSharedPlanesPicture>(m_pPlanes);
    }
    const BYTE* GetChannel(int nChannel) const override { return (*m_pPlanes)[size_t(nChannel)].data(); }

private:
    std::shared_ptr<const std::vector<std::vector<BYTE>>> m_pPlanes;
};

void WriteWith(benchmark::State& state, const std::function<BOOL(CPSExport&, CFile*)>& write)
{
    const std::string out = Folder() + "/out.ps";
    for (auto _ : state) {
        CPSExport exporter(out.c_str());
        exporter.m_dwFreeSpace = ~0ull;
        CBufferedFile file;
        file.Open(out.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        if (!write(exporter, &file))
            state.SkipWithError("the picture was not written");
        file.Close();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
}

void BM_WriteImageRGB(benchmark::State& state)
{
    const CSharedPlanesPicture picture(
        std::make_shared<const std::vector<std::vector<BYTE>>>(outputtest::MakePlanes(3, kSide, kSide, Pattern)));
    WriteWith(state, [&](CPSExport& e, CFile* f) { return e.WriteImage(f, "", &picture); });
}
BENCHMARK(BM_WriteImageRGB)->Unit(benchmark::kMillisecond);

void BM_WriteTiffImageCMYK(benchmark::State& state)
{
    const std::string tiff = CmykTiff();
    const auto picture = outputtest::CTestPicture::FromFile(tiff);
    if (picture == nullptr) {
        state.SkipWithError("no TIFF");
        return;
    }
    WriteWith(state, [&](CPSExport& e, CFile* f) { return e.WriteTiffImage(f, "", tiff.c_str(), picture.get()); });
}
BENCHMARK(BM_WriteTiffImageCMYK)->Unit(benchmark::kMillisecond);

// The peer: cp of the TIFF's bytes.
void BM_CopyPictureBytes(benchmark::State& state)
{
    const std::string tiff = CmykTiff();
    const std::string out = Folder() + "/copy.tif";
    for (auto _ : state) {
        const std::string command = "cp '" + tiff + "' '" + out + "'";
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cp failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kSide * kSide * 4);
}
BENCHMARK(BM_CopyPictureBytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const int nResult = benchratio::RunWithRatios(argc, argv,
                                                  {
                                                      {"BM_WriteTiffImageCMYK", "BM_CopyPictureBytes", 2.0},
                                                      {"BM_WriteImageRGB", "BM_CopyPictureBytes", 4.0},
                                                  });
    std::filesystem::remove_all(Folder());
    return nResult;
}
