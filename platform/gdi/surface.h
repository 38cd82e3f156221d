// BRIDGE FOR THE WINDOW LAYER ONLY. Program code never includes this header: it is the one
// place where Qt types cross the boundary of the GDI layer.
//
// A window keeps one persistent image (QImage::Format_RGB32) as its surface, so that
// drawing outside a paint event and inverting feedback work as they do on Windows: what is
// drawn stays until drawn over, and drawing it again in an inverting mode removes it. The
// window layer makes a DC on that image for each GetDC or paint, shows the image on the
// screen, and deletes the DC (DeleteDC) when it is released. The image must outlive the DC
// and keep its size while the DC exists; each drawing call has finished with the image by
// the time it returns.
#pragma once

#include "platform/gdi/gdidefs.h"

#include <QImage>
#include <QRegion>

class CWnd;

namespace platform::gdi {

// A DC drawing on the image, or null when the image is not Format_RGB32.
HDC CreateSurfaceDC(QImage* pSurface, CWnd* pWnd);
// Limits a surface DC to part of its image (the update region of a paint), in image pixels.
void SetSurfaceVisibleRegion(HDC hDC, const QRegion& region);
// Lets a surface DC keep one painter open on its image until EndSurfacePass or its deletion,
// as a memory DC does for a drawing pass: a view paints its drawing in many small calls, and
// without a region cutting the image its strokes wait to be drawn together and its thin lines
// are written straight into the pixels. Meanwhile nothing else may draw on, read or resize the
// image: the window layer ends the pass first.
void BeginSurfacePass(HDC hDC);
// Draws what waits and ends the pass: the DC goes back to a painter for each call.
void EndSurfacePass(HDC hDC);

} // namespace platform::gdi
