// The sine wave of the sine curve item as a Bezier chain built from half-wave pieces. One
// half wave of wave length W and amplitude 1 is the hump H0 = (0, 0), H1 = (2W/(3 pi), 4/3),
// H2 = (W/2 - 2W/(3 pi), 4/3), H3 = (W/2, 0): its peak is 1 at W/4 and its end slopes are
// those of sin(2 pi x / W). The negative half wave is the hump mirrored in y.
#pragma once

#include "Dudoviza/geometry/fpoint.h"

// The part of the hump between x = xa and x = xb (0 <= xa < xb <= W/2, 1e-6 slack).
void SineHumpPiece(double W, double xa, double xb, CFPoint& q0, CFPoint& q1, CFPoint& q2, CFPoint& q3);

// y = sin(2 pi x / W + phase) from x = 0 over the length L as a Bezier chain: a first point,
// then control, control, end per piece. phase lies in [0, 2 pi]; capacity must be at least
// 7 n + 7 with n = trunc(L / W + phase / (2 pi)). count receives the number of points; it is
// 0 for a run shorter than 0.0001 within one half wave, and no point is written beyond the
// capacity.
void SineWaveToBeziers(double phase, double W, double L, CFPoint points[], int capacity, int& count);
