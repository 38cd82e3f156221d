// Synthetic pictures for the image engine's tests: grey functions of the pixel, as 24-bit BMP
// files (with a resolution in pixels per metre, or none), as TIFF files through ImageMagick
// when it is installed, and as pixel buffers handed to the engine directly.
#pragma once

#include "Dudoviza/generators/dibrelievo.h"
#include "outside/general/imagefile.h"
#include "outside/general/memblock.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace dibtest {

// The grey of the pixel in column x, row y (row 0 the bottom row), 0..255.
using GreyFunction = std::function<int(int x, int y)>;

inline GreyFunction Uniform(int g)
{
    return [g](int, int) { return g; };
}

// 24-bit rows, bottom row first, in a block of StaticAlloc as the readers deliver them.
inline BYTE* MakePixels(int W, int H, const GreyFunction& grey)
{
    const size_t nRow = AlignRowBytes(static_cast<long long>(W) * 24);
    auto* p = static_cast<BYTE*>(StaticAlloc(static_cast<DWORD>(nRow * H), 1, TRUE));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const BYTE g = static_cast<BYTE>(grey(x, y));
            BYTE* q = p + y * nRow + x * 3;
            q[0] = q[1] = q[2] = g;
        }
    return p;
}

// An engine holding the picture at the given pixels per point.
inline void Load(CDibRelievo& engine, int W, int H, const GreyFunction& grey, double xppp = 1.0, double yppp = 1.0)
{
    engine.SetPixels(MakePixels(W, H, grey), W, H, xppp, yppp);
}

// A 24-bit BMP file; nPixelsPerMetre 0 writes no resolution.
inline std::string BmpBytes(int W, int H, const GreyFunction& grey, int nPixelsPerMetre)
{
    const size_t nRow = AlignRowBytes(static_cast<long long>(W) * 24);
    const uint32_t nPixels = static_cast<uint32_t>(nRow * H);
    std::string bytes;
    const auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    bytes += "BM";
    put(54 + nPixels, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<uint32_t>(W), 4);
    put(static_cast<uint32_t>(H), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(nPixels, 4);
    put(static_cast<uint32_t>(nPixelsPerMetre), 4);
    put(static_cast<uint32_t>(nPixelsPerMetre), 4);
    put(0, 4);
    put(0, 4);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 3; ++c)
                bytes.push_back(static_cast<char>(grey(x, y)));
        bytes.append(nRow - static_cast<size_t>(W) * 3, '\0');
    }
    return bytes;
}

inline bool HasImageMagick()
{
    return std::system("convert -version >/dev/null 2>&1") == 0;
}

// A TIFF of the BMP's pixels at a resolution per inch or per centimetre, written by
// ImageMagick; false when it could not be made.
inline bool ConvertToTiff(const std::string& bmp, const std::string& tiff, int nResolution, bool bPerCentimetre)
{
    const std::string command = "convert '" + bmp + "' -units " +
                                (bPerCentimetre ? "PixelsPerCentimeter" : "PixelsPerInch") + " -density " +
                                std::to_string(nResolution) + " -type TrueColor -compress None '" + tiff +
                                "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

} // namespace dibtest
