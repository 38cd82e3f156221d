// The colours and widths of array copies: end colours brought into one working model, copies'
// colours blended from them, the far corner of a rectangle array's colour and width.
//
// Components are blended as integers of the working model; a component 0 is taken as 1, so
// that a corner derived by division never divides by zero and blends agree with the corner.
#pragma once

#include "outside/general/colorstruct.h"
#include "platform/core/types.h"

class CGItem;

// One colour prepared for blending: the working model and four components.
struct ArrayColor {
    SHORT nModel = COLOR_MODEL_HSB;
    int nValue[4] = {1, 1, 1, 1};
};

// The working model of a blend between these colours: the first colour's when it is RGB,
// CMYK or HSB and every other colour has the same model, otherwise HSB.
SHORT ChooseArrayColorModel(const COLORSTRUCT* const* ppColors, int nCount);
// The colour in the model (copied when it already has it, converted otherwise), with every
// component 0 raised to 1.
ArrayColor PrepareArrayColor(const COLORSTRUCT& color, SHORT nModel);
// (1 - t) from + t to, component by component, truncated toward zero.
ArrayColor BlendArrayColor(const ArrayColor& from, const ArrayColor& to, double t);
// The far corner of a rectangle array: toX * toY / from per component in integers, clamped
// to the model's range (RGB and CMYK 0-255; HSB hue 0-360, the others 0-100).
ArrayColor ArrayCornerColor(const ArrayColor& from, const ArrayColor& toX, const ArrayColor& toY);
// The colour record of a blended colour (unnamed, tint 100, screen colour cached).
COLORSTRUCT MakeArrayColor(const ArrayColor& color);

// The far corner's width: wX wY / w0, 100 when w0 is below 1e-6, never above 100.
double ArrayCornerWidth(double w0, double wX, double wY);

// The copy's line colour and then its width set, each only when given.
void SetCopyLine(CGItem* pCopy, const ArrayColor* pColor, const double* pWidth);
