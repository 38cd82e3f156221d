// The layout of the PostScript import file: what the converter program (tools/kelvask) writes
// and ReadImportedPostScript reads. An archive stream, little-endian: a 32-byte header (the
// text below, a zero byte, the rest unused), then records, each a 32-bit kind and its body,
// ended by kImportRecordEnd.
//
// Colour: int model (kImportColourGrey/RGB/CMYK), four floats 0-1.
// Point list: int present; when not 0: int (unused), int n, n elements.
// Element: int operator (kImportOp...), int (unused), int x, int y (the end point); a curve
// then has the first control point x, y and the second x, y. Coordinates in 1/4096 point.
// Stroked path (kImportRecordStroke): colour, float half width, int cap, int join, float
//   miter limit, the point list, a second point list (clips; always absent here).
// Filled path (kImportRecordFill): int rule (kImportRuleWinding, kImportRuleEvenOdd), colour,
//   the point list, the second point list.
// Text (kImportRecordText): colour, the font matrix (six floats a, b, tx, c, d, ty), int
//   length and the font name's bytes, the text matrix, int length and the text's bytes, the
//   position (two ints, 1/4096 point).
// Picture (kImportRecordPicture): kImportPictureSize bytes, the offsets below.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr char kImportFileMagic[] = "PostScript Import File";
constexpr int kImportHeaderSize = 32;

constexpr std::int32_t kImportRecordStroke = 0;
constexpr std::int32_t kImportRecordFill = 1;
constexpr std::int32_t kImportRecordText = 2;
constexpr std::int32_t kImportRecordPicture = 3;
constexpr std::int32_t kImportRecordEnd = 4;

constexpr std::int32_t kImportColourGrey = 0;
constexpr std::int32_t kImportColourRGB = 1;
constexpr std::int32_t kImportColourCMYK = 2;

constexpr std::int32_t kImportRuleWinding = -1;
constexpr std::int32_t kImportRuleEvenOdd = 1;

constexpr std::int32_t kImportOpMove = 0;
constexpr std::int32_t kImportOpLine = 1;
constexpr std::int32_t kImportOpClose = 2;
constexpr std::int32_t kImportOpCurve = 3;

// 1/4096 point per unit.
constexpr double kImportUnitsPerPoint = 4096.0;

// The picture record.
constexpr std::size_t kImportPictureSize = 272;
constexpr std::size_t kImportPictureWidth = 12;
constexpr std::size_t kImportPictureHeight = 16;
constexpr std::size_t kImportPicturePath = 28;
constexpr std::size_t kImportPicturePathEnd = 160; // the path's zero byte lies before this
constexpr std::size_t kImportPictureR0 = 160;
constexpr std::size_t kImportPictureR1 = 176;
constexpr std::size_t kImportPictureR3 = 192;
constexpr std::size_t kImportPictureR2 = 208;
constexpr std::size_t kImportPictureMatrix = 224; // m1 ... m6, doubles
