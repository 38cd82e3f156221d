// The pictures of the panels' pick buttons: a start point, an end point and a path, each
// hollow while nothing is picked and solid once something is. Registered on first use.
#pragma once

#include "platform/core/types.h"

constexpr UINT kIdBitmapStartNotPicked = 144;
constexpr UINT kIdBitmapEndNotPicked = 145;
constexpr UINT kIdBitmapPathNotPicked = 146;
constexpr UINT kIdBitmapPathPicked = 31047;
constexpr UINT kIdBitmapEndPicked = 31048;
constexpr UINT kIdBitmapStartPicked = 31049;

void RegisterPickButtonImages();
