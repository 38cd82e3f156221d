// The export mark of libquillan3: every function and class member that a host (the drawing
// program, or another editing host) may call carries it, so the boundary between host and
// library can be read off the headers.
#pragma once

#define QUILLAN3_API __attribute__((visibility("default")))
