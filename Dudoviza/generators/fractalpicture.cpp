/*
 * Turns a run's point list into a picture, fits a picture to a pixel area and hands pictures from
 * the worker to painting. Each picture is built anew and published whole, so painting can keep the
 * one it took while the worker publishes the next. The store's own lock is held only to swap or
 * copy a reference, not for a run.
 */
#include "Dudoviza/generators/fractalpicture.h"

#include "Dudoviza/geometry/intrange.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPictureTinyExtent = 1e-6;

struct PictureFit {
    double dCentreX = 0.0;
    double dCentreY = 0.0;
    double dZoom = 1.0;
};

// An axis without extent sets no bound; with neither, the picture keeps its size.
double FitZoom(double dWidth, double dHeight, int cx, int cy)
{
    const bool bWide = dWidth > kPictureTinyExtent;
    const bool bHigh = dHeight > kPictureTinyExtent;
    // The tighter axis decides: a 200 by 20 figure in a 100 by 50 area gets min(0.5, 2.5) = 0.5.
    if (bWide && bHigh)
        return std::min(cx / dWidth, cy / dHeight);
    if (bWide)
        return cx / dWidth;
    if (bHigh)
        return cy / dHeight;
    return 1.0;
}

PictureFit FitOf(const FractalPicture& picture, int cx, int cy)
{
    double dLeft = picture.front().x;
    double dRight = dLeft;
    double dBottom = picture.front().y;
    double dTop = dBottom;
    for (const CFPoint& p : picture) {
        dLeft = std::min(dLeft, p.x);
        dRight = std::max(dRight, p.x);
        dBottom = std::min(dBottom, p.y);
        dTop = std::max(dTop, p.y);
    }
    PictureFit fit;
    fit.dCentreX = (dLeft + dRight) / 2.0;
    fit.dCentreY = (dBottom + dTop) / 2.0;
    fit.dZoom = FitZoom(dRight - dLeft, dTop - dBottom, cx, cy);
    return fit;
}

} // namespace

FractalPictureRef MakeFractalPicture(const CPLPointList& points)
{
    auto picture = std::make_shared<FractalPicture>();
    picture->reserve(static_cast<size_t>(points.GetCount()));
    for (const CPLPoint& p : points) {
        // A closing point is drawn as a return to the first point, whatever coordinates it
        // carries.
        if (p.type == PL_CLOSEFIGURE && !picture->empty())
            picture->push_back(picture->front());
        else
            picture->emplace_back(p.x, p.y);
    }
    return picture;
}

std::vector<CPoint> FitFractalPicture(const FractalPicture& picture, int cx, int cy)
{
    std::vector<CPoint> pixels;
    if (picture.empty())
        return pixels;
    const PictureFit fit = FitOf(picture, cx, cy);
    const double dOriginX = cx / 2.0;
    const double dOriginY = cy / 2.0;
    // The figure's centre lands on the area's centre; y is subtracted because pixel rows count
    // downwards.
    for (const CFPoint& p : picture) {
        // Rounded half away from zero; a point far out or no number is held in int's range.
        const CPoint pixel(TruncToInt(std::round(dOriginX + (p.x - fit.dCentreX) * fit.dZoom)),
                           TruncToInt(std::round(dOriginY - (p.y - fit.dCentreY) * fit.dZoom)));
        // Drops a point on the same pixel as the one before it, so a dense fractal yields far
        // fewer points to draw.
        if (pixels.empty() || pixels.back() != pixel)
            pixels.push_back(pixel);
    }
    return pixels;
}

void CFractalPictureStore::Publish(FractalPictureRef picture)
{
    CSingleLock lock(&m_Lock, TRUE);
    // After the swap the parameter holds the old picture.
    m_picture.swap(picture);
    // The old picture, if painting no longer holds it, is freed here after the lock goes.
    lock.Unlock();
}

FractalPictureRef CFractalPictureStore::Take() const
{
    CSingleLock lock(&m_Lock, TRUE);
    return m_picture;
}
