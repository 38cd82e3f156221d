// The PostScript procedure set that kelvask runs in front of the input. It replaces the
// painting operators (the fill, stroke, rectangle, user-path, show and image families) with
// procedures that write each painted path, in default user space as 1/4096-point integers,
// to the record file named by -sKVRecords, one element a line:
//
//   F <rule> <model> <c0> <c1> <c2> <c3>          a filled path (-1 winding, 1 even-odd)
//   S <model> <c0..c3> <half width> <cap> <join> <miter limit>   a stroked path
//   m x y / l x y / c x1 y1 x2 y2 x3 y3 / h       the path's elements
//   e                                              the path's end
//   P <n> <kind> ...                               a picture (picturetiff.h)
//   N <text>                                       a note for the user
//
// Text is written as its outlines. The picture operators (image, colorimage, imagemask) read
// their data sources themselves, through whatever filters the file set up, into side files
// of the private folder -sKVFolder: grey, RGB and CMYK samples as they are, other colour
// spaces of one component through a table of their currentrgbcolor, a mask as a table of its
// colour and white. A picture that cannot be carried (a colour space of several other
// components, a glyph's picture, a picture type other than 1 and 4) is painted by the
// operator itself, which consumes its data, and noted. Shadings are left out with a note.
// The procedures are execute-only and their state is reachable only from inside them.
#pragma once

// The procedure set's text.
const char* KelvaskProcSet();
