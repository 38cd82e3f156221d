// Every kind of TIFF that tiffcp and ImageMagick write, read by the program's reader and
// judged by ImageMagick's decoding of the same file: codecs, strips and tiles (with edge tiles
// part outside the picture), planes, bit depths, sample formats (unsigned, signed, floating
// point), extra alpha samples and orientations. The planes must hold ImageMagick's samples
// within each row's tolerance, the whole picture read at once and band by band alike.
//
// The rules the oracle follows: alpha is not applied (the colours as stored: unassociated
// ones as they are, associated ones as multiplied, i.e. over black); signed samples count
// from their most negative value; floating-point samples from 0.0 to 1.0; the orientation
// tag's flips are applied (ImageMagick's -auto-orient).
#include "outside/general/imagefile.h"
#include "outside/general/memblock.h"
#include "outside/picfile/imagereader.h"
#include "tests/support/runcommand.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using testsupport::ReadFileBytes;
using testsupport::RunCommand;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

// Odd sizes, so that rows are padded and tiles of 16 x 16 stand past the right and bottom.
constexpr int kKindW = 37;
constexpr int kKindH = 23;

// A kind of picture: what ImageMagick writes and how its decoding is taken.
struct PictureKind {
    const char* name;
    const char* convertArgs; // ImageMagick's options for the source TIFF
    const char* oracle;      // the raw form of ImageMagick's decoding
    const char* oracleArgs;  // applied before the raw form
    int nTolerance;          // for lossless codecs
};

// The codecs and layouts tiffcp writes each kind in.
struct PictureLayout {
    const char* name;
    const char* tiffcpArgs;
};

const PictureKind kKinds[] = {
    {"grey 8", "-colorspace Gray -type Grayscale -depth 8", "gray", "", 0},
    {"grey 16", "-colorspace Gray -type Grayscale -depth 16", "gray", "", 1},
    {"grey 4", "-colorspace Gray -type Grayscale -depth 4", "gray", "", 0},
    {"bilevel", "-colorspace Gray -threshold 50% -type Bilevel -depth 1", "gray", "", 0},
    {"white is zero", "-colorspace Gray -type Grayscale -define tiff:photometric=min-is-white", "gray", "", 0},
    {"rgb 8", "-type TrueColor -depth 8", "rgb", "", 0},
    {"rgb 16", "-type TrueColor -depth 16", "rgb", "", 1},
    {"rgb 32", "-type TrueColor -depth 32", "rgb", "", 1},
    // 16-bit colour-map entries are taken to their top byte, ImageMagick rounds them.
    {"palette", "-type Palette", "rgb", "", 1},
    {"cmyk 8", "-colorspace CMYK -depth 8", "cmyk", "", 0},
    {"cmyk 16", "-colorspace CMYK -depth 16", "cmyk", "", 1},
    {"grey signed 16", "-colorspace Gray -type Grayscale -depth 16 -define quantum:format=signed", "gray", "", 1},
    {"grey float 16", "-colorspace Gray -type Grayscale -depth 16 -define quantum:format=floating-point", "gray", "", 1},
    {"grey float 32", "-colorspace Gray -type Grayscale -depth 32 -define quantum:format=floating-point", "gray", "", 1},
    {"rgb float 32", "-type TrueColor -depth 32 -define quantum:format=floating-point", "rgb", "", 1},
    {"grey float 64", "-colorspace Gray -type Grayscale -depth 64 -define quantum:format=floating-point", "gray", "", 1},
    {"rgb unassociated alpha", "-type TrueColorAlpha -depth 8 -define tiff:alpha=unassociated", "rgb", "-alpha off", 0},
    {"rgb associated alpha", "-type TrueColorAlpha -depth 8 -define tiff:alpha=associated", "rgb",
     "-background black -alpha remove", 1},
    {"grey unassociated alpha", "-colorspace Gray -type GrayscaleAlpha -depth 8 -define tiff:alpha=unassociated",
     "gray", "-alpha off", 0},
    {"cmyk 8 alpha", "-colorspace CMYK -depth 8 -alpha set -channel A -fx 0.5 +channel", "cmyk", "-alpha off", 0},
};

const PictureLayout kKindLayouts[] = {
    {"strips", "-c none -r 5"},
    {"strips lzw", "-c lzw -r 4"},
    {"strips zip planar", "-c zip -r 6 -p separate"},
    {"tiles", "-c none -t -w 16 -l 16"},
    {"tiles lzw", "-c lzw -t -w 16 -l 16"},
    {"tiles zip planar", "-c zip -t -w 16 -l 16 -p separate"},
};

// Codecs written for the 8-bit kinds each takes (tiffcp refuses the rest), in strips and tiles.
const struct {
    const char* kind;
    const char* tiffcpArgs;
    int nTolerance;
} kKindCodecs[] = {
    {"grey 8", "-c packbits", 0},
    {"grey 8", "-c zstd", 0},
    {"grey 8", "-c lzma", 0},
    {"grey 8", "-c lerc", 0},
    {"grey 8", "-c jpeg", 3},
    {"rgb 8", "-c webp:p100", 16},
    {"rgb 8", "-c jpeg", 3},
    {"rgb 8", "-c jpeg:r", 3},
    {"rgb 8", "-c lerc", 0},
    {"rgb 8", "-c zstd:2", 0},
    {"rgb unassociated alpha", "-c webp:p100", 16},
    {"cmyk 8", "-c packbits", 0},
    {"bilevel", "-c g3", 0},
    {"bilevel", "-c g3:2d", 0},
    {"bilevel", "-c g4", 0},
    {"bilevel", "-c jbig", 0},
};

// Orientations 2 to 4 (mirrored, turned, upside down) set on strips and tiles.
const int kKindOrientations[] = {2, 3, 4};

class PictureKindsTest : public ::testing::Test {
protected:
    // The kind's source TIFF, from a smooth pattern with a varying alpha.
    std::string Source(const PictureKind& kind)
    {
        std::string raw;
        for (int y = 0; y < kKindH; ++y)
            for (int x = 0; x < kKindW; ++x) {
                raw += char((x * 7 + y * 3) % 256);
                raw += char((x * 2 + y * 9 + 60) % 256);
                raw += char((x * 5 + y * 5 + 140) % 256);
                raw += char(80 + (x * 3 + y * 2) % 176);
            }
        WriteFileBytes(m_dir.file("pattern.rgba"), raw);
        const std::string path = m_dir.file("source.tif");
        int nExit = -1;
        const std::string out = RunCommand("convert -size " + std::to_string(kKindW) + "x" + std::to_string(kKindH) +
                                               " -depth 8 rgba:'" + m_dir.file("pattern.rgba") + "' " +
                                               std::string(kind.convertArgs) + " -compress None '" + path + "' 2>&1",
                                           &nExit);
        // ImageMagick ends with status 1 after warning of a tag it writes for floating-point
        // samples (317, the predictor); the file is whole.
        EXPECT_TRUE(nExit == 0 || !ReadFileBytes(path).empty()) << kind.name << ": " << out;
        return path;
    }

    // The source rewritten by tiffcp, or empty where tiffcp does not write that kind so.
    std::string Rewritten(const std::string& source, const std::string& args, int nOrientation)
    {
        const std::string path = m_dir.file("kind.tif");
        std::remove(path.c_str());
        int nExit = -1;
        RunCommand("tiffcp " + args + " '" + source + "' '" + path + "' >/dev/null 2>&1", &nExit);
        if (nExit != 0)
            return {};
        if (nOrientation != 0) {
            RunCommand("tiffset -s 274 " + std::to_string(nOrientation) + " '" + path + "' 2>&1", &nExit);
            EXPECT_EQ(nExit, 0);
        }
        return path;
    }

    std::string Oracle(const std::string& path, const PictureKind& kind)
    {
        const std::string out = m_dir.file("oracle.raw");
        int nExit = -1;
        RunCommand("convert '" + path + "' -auto-orient " + kind.oracleArgs + " -depth 8 " + kind.oracle + ":'" + out +
                       "' 2>/dev/null",
                   &nExit);
        EXPECT_EQ(nExit, 0);
        return ReadFileBytes(out);
    }

    // Reads the file whole and for the screen; checks both against the oracle.
    void ExpectLikeImageMagick(const std::string& path, const PictureKind& kind, int nTolerance,
                               const std::string& oraclePath = {})
    {
        std::unique_ptr<CImageReader> pReader(CreateImageReader(IGetFileFormat(path.c_str()), path.c_str()));
        ASSERT_NE(pReader, nullptr);
        ASSERT_TRUE(pReader->OpenFile(path.c_str()) && pReader->ReadHeader()) << pReader->GetRefusal();
        ASSERT_EQ(pReader->m_nWidth, kKindW);
        ASSERT_EQ(pReader->m_nHeight, kKindH);
        const int nChannels = pReader->m_nChannels;
        const int nRow = int(AlignRowBytes(kKindW * 8));
        std::vector<std::vector<BYTE>> planes(size_t(nChannels), std::vector<BYTE>(size_t(nRow) * kKindH));
        pReader->SetRowBytes(nRow);
        for (int c = 0; c < nChannels; ++c)
            pReader->SetChannelTarget(c, planes[size_t(c)].data());
        pReader->m_bUserPlanes = TRUE;
        ASSERT_TRUE(pReader->ReadChannels()) << pReader->GetRefusal();
        const std::string truth = Oracle(oraclePath.empty() ? path : oraclePath, kind);
        ASSERT_EQ(truth.size(), size_t(kKindW) * kKindH * size_t(nChannels));
        int nWorst = 0;
        for (int y = 0; y < kKindH; ++y)
            for (int x = 0; x < kKindW; ++x)
                for (int c = 0; c < nChannels; ++c) {
                    const int want = BYTE(truth[(size_t(y) * kKindW + size_t(x)) * size_t(nChannels) + size_t(c)]);
                    nWorst = std::max(nWorst, std::abs(want - planes[size_t(c)][size_t(y) * size_t(nRow) + size_t(x)]));
                }
        EXPECT_LE(nWorst, nTolerance);
        // The screen's pixels, read band by band, are the same planes.
        std::unique_ptr<CImageReader> pShown(CreateImageReader(IGetFileFormat(path.c_str()), path.c_str()));
        ASSERT_TRUE(pShown->OpenFile(path.c_str()) && pShown->ReadHeader());
        int w = kImageFullSize, h = kImageFullSize;
        BYTE* pBits = pShown->ReadPixels(&w, &h);
        ASSERT_NE(pBits, nullptr) << pShown->GetRefusal();
        if (nChannels == 1) {
            const size_t nStride = AlignRowBytes(kKindW * 24);
            int nDiffer = 0;
            for (int y = 0; y < kKindH; ++y)
                for (int x = 0; x < kKindW; ++x)
                    nDiffer += pBits[size_t(kKindH - 1 - y) * nStride + size_t(x) * 3] != planes[0][size_t(y) * size_t(nRow) + size_t(x)];
            EXPECT_EQ(nDiffer, 0);
        }
        MemFree(pBits);
    }

    const PictureKind& KindNamed(const std::string& name)
    {
        for (const PictureKind& kind : kKinds)
            if (name == kind.name)
                return kind;
        ADD_FAILURE() << name;
        return kKinds[0];
    }

    TempDir m_dir;
};

} // namespace

TEST_F(PictureKindsTest, EveryKindReadsAsImageMagickDecodesIt)
{
    int nRead = 0;
    for (const PictureKind& kind : kKinds) {
        const std::string source = Source(kind);
        for (const PictureLayout& layout : kKindLayouts) {
            SCOPED_TRACE(std::string(kind.name) + ", " + layout.name);
            const std::string path = Rewritten(source, layout.tiffcpArgs, 0);
            if (path.empty())
                continue;
            // ImageMagick 6 misreads grey with alpha in planes (the alpha plane mixed into the
            // grey): the same samples in one plane, its own source, are the judge there.
            const bool bMisread = std::string(kind.name) == "grey unassociated alpha" &&
                                  std::string(layout.tiffcpArgs).find("separate") != std::string::npos;
            ExpectLikeImageMagick(path, kind, kind.nTolerance, bMisread ? source : std::string());
            ++nRead;
        }
    }
    for (const auto& codec : kKindCodecs) {
        const PictureKind& kind = KindNamed(codec.kind);
        const std::string source = Source(kind);
        // libtiff's JBIG coder writes one strip and no tiles.
        const bool bOneStrip = std::string(codec.tiffcpArgs).find("jbig") != std::string::npos;
        for (const char* layout : {" -r 16", " -t -w 16 -l 16"}) {
            if (bOneStrip)
                layout = layout[2] == 'r' ? " -r 23" : nullptr;
            if (layout == nullptr)
                continue;
            SCOPED_TRACE(std::string(kind.name) + ", " + codec.tiffcpArgs + layout);
            const std::string path = Rewritten(source, std::string(codec.tiffcpArgs) + layout, 0);
            ASSERT_FALSE(path.empty()) << "tiffcp wrote nothing";
            ExpectLikeImageMagick(path, kind, std::max(kind.nTolerance, codec.nTolerance));
            ++nRead;
        }
    }
    for (const char* name : {"grey 8", "grey 16", "rgb 8", "cmyk 8", "bilevel"}) {
        const PictureKind& kind = KindNamed(name);
        const std::string source = Source(kind);
        for (const PictureLayout& layout : kKindLayouts)
            for (const int nOrientation : kKindOrientations) {
                SCOPED_TRACE(std::string(kind.name) + ", " + layout.name + ", orientation " + std::to_string(nOrientation));
                const std::string path = Rewritten(source, layout.tiffcpArgs, nOrientation);
                if (path.empty())
                    continue;
                ExpectLikeImageMagick(path, kind, kind.nTolerance);
                ++nRead;
            }
    }
    // Nearly every kind is written in every layout.
    EXPECT_GT(nRead, 200);
}
