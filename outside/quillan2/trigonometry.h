// Sines, cosines and tangents of whole degrees in integers, as the display's rotations and
// skews use them. Any angle is taken modulo 360.
#pragma once

#include "platform/core/pointrect.h"

// Sine and cosine times 10000, rounded half away from zero.
int Qelm_GetSin(int nDegrees);
int Qelm_GetCos(int nDegrees);
// The tangent as a ratio: x the numerator (the sine), y the denominator (the cosine), both
// times 10000. At 90 and 270 degrees the denominator is 0, which the caller must not divide by.
POINT Qelm_GetTan(int nDegrees);
