// What the tests that hold our rasterising against the painter's share: the GUI application
// the painter needs, and an image of random pixels to draw over, so that every blend is seen.
#pragma once

#include <QGuiApplication>
#include <QImage>

#include <random>

namespace rastertest {

inline void NeedGui()
{
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "test_platform";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

// Opaque random colours; a premultiplied image also gets random alpha.
inline QImage Noise(std::mt19937& random, int nWidth, int nHeight, QImage::Format format)
{
    QImage image(nWidth, nHeight, format);
    for (int y = 0; y < nHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < nWidth; ++x) {
            const QRgb c = random() | 0xff000000u;
            if (format == QImage::Format_ARGB32_Premultiplied)
                row[x] = qPremultiply(qRgba(qRed(c), qGreen(c), qBlue(c), int(random() % 256)));
            else
                row[x] = c;
        }
    }
    return image;
}

} // namespace rastertest
