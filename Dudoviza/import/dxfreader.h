// Reading the ENTITIES section of a DXF drawing file (text form) into drawing objects: lines,
// arcs and light-weight polylines become paths, circles and ellipses ellipse objects, splines
// paths of Bezier segments split exactly from their knots, every other entity an empty path.
// Nothing in the program calls it yet; the Import command reads pictures and PostScript.
#pragma once

#include "Dudoviza/geometry/fpoint.h"

#include <iosfwd>
#include <string>

class CGItem;
class CPolyLine;

// DXF lengths are taken as millimetres; this gives points.
constexpr double DxfMillimetresToPoints = 2.834701470501;

// The entity names the reader knows, by the value after a group code 0. Anything else, the
// final "EOF" included, ends the reading.
enum DxfEntityKind {
    kDxfEnd = -1,
    kDxf3DFace = 1, kDxf3DSolid, kDxfArc, kDxfAttDef, kDxfAttrib, kDxfBody, kDxfCircle,
    kDxfDimension, kDxfEllipse, kDxfHatch, kDxfImage, kDxfInsert, kDxfLeader, kDxfLine,
    kDxfLwPolyline, kDxfMLine, kDxfMText, kDxfOleFrame, kDxfOle2Frame, kDxfPoint, kDxfPolyline,
    kDxfRay, kDxfRegion, kDxfSeqEnd, kDxfShape, kDxfSolid, kDxfSpline, kDxfText, kDxfTolerance,
    kDxfTrace, kDxfVertex, kDxfViewport, kDxfXLine, kDxfAcadProxyEntity
};
DxfEntityKind GetDxfEntityKind(const std::string& name);

// The object the file's entities make: the single one, or a group of all in file order; null
// when the file cannot be opened, holds no entity or is damaged (a group code that is no
// number, a number that cannot be read, a file cut short). *pstrError, when given, then says
// why. The caller owns the result.
CGItem* DxfImport(const std::string& path, std::string* pstrError = nullptr);
CGItem* ReadDxfEntities(std::istream& in, std::string* pstrError = nullptr);

// One pair: the group-code line and the value line, each without its line end (a carriage
// return before the line feed is dropped). FALSE at the physical end of the file (no whole
// pair) and when the value is "EOF".
bool ReadDxfPair(std::istream& in, std::string& code, std::string& value);

// Appends to the path the arc of radius r about (cx, cy) from angle a0 counter-clockwise to
// a1 (degrees; a1 < a0 runs through 0), a moveto at its start, then Bezier pieces of at most
// a quarter turn. Equal angles or no radius append nothing.
void BuildArcPath(double cx, double cy, double r, double a0, double a1, CPolyLine& path);
// Appends the arc from p to q that a light-weight polyline's bulge b gives (its included
// angle 4 atan b, counter-clockwise for b > 0) as Bezier pieces; the path's pen is at p.
// A bulge too small to bend, or p on q, gives a lineto to q.
void BuildBulgeArc(CPolyLine& path, CFPoint p, CFPoint q, double bulge);
