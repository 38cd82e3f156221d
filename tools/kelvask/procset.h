// The PostScript procedure set that kelvask runs in front of the input. It replaces the
// painting operators (the fill, stroke, rectangle, user-path and show families) with
// procedures that write each painted path, in default user space as 1/4096-point integers,
// to the record file named by -sKVRecords, one element a line:
//
//   F <rule> <model> <c0> <c1> <c2> <c3>          a filled path (-1 winding, 1 even-odd)
//   S <model> <c0..c3> <half width> <cap> <join> <miter limit>   a stroked path
//   m x y / l x y / c x1 y1 x2 y2 x3 y3 / h       the path's elements
//   e                                              the path's end
//   N <text>                                       a note for the user
//
// Text is written as its outlines. Pictures and shadings are left out with a note; the
// picture operators still run, so that data following them in the file is consumed as data.
// The procedures are execute-only and their state is reachable only from inside them.
#pragma once

// The procedure set's text.
const char* KelvaskProcSet();
