// Sets of lace units (CPolyLineArray): measuring their openings, snapping the openings to a
// common modulus, making every strand mirror-symmetric about one centre, and joining pieces
// that meet end to end into units.
//
// Whatever stays in an array belongs to the array's owner; the functions here delete only the
// pieces they join away.
#pragma once

#include "platform/core/types.h"

class CPolyLine;
class CPolyLineArray;

// Strand openings: the value for "no open unit".
constexpr double kNoOpening = 1e38;

// The smallest opening over the open units; kNoOpening when there is none.
double GetMinOpening(const CPolyLineArray& units);
// The index of the widest opening above kLaceMinOpening (the first of equals); -1 when none.
int FindWidestOpening(const CPolyLineArray& units);
// The multiple of m nearest to d the way the generator rounds (a tie rounds up); at least m.
double RoundToModulus(double d, double m);
// TRUE when d is a whole multiple of m within 1e-6; FALSE when m > d.
BOOL IsWidthMultiple(double d, double m);
// Every open unit whose opening is no multiple of the smallest opening is stretched in x
// about its centre to the nearest multiple. Shows a message and fails when there is no open
// unit or the smallest opening is too small.
BOOL SnapOpeningsToMultiple(CPolyLineArray& units);
// The same with a given modulus and without the check.
void SnapOpeningsTo(CPolyLineArray& units, double m);
// Snaps the openings, then centres every strand on the common centre x, puts its ends on one
// horizontal line and mirrors its first half onto its second; every unit moves by the set's
// height toward smaller y. Fails with a message when the snapping fails or a strand's point
// kinds are not symmetric (units already treated stay changed: discard the array).
BOOL SymmetrizeUnits(CPolyLineArray& units);
// The same about a given centre x and height, with the openings snapped to modulus m.
BOOL SymmetrizeUnitsAbout(CPolyLineArray& units, double cx, double h, double m);
// Joins the piece to the open target where their ends meet (see the source for the order of
// the four cases); the joined piece is deleted, or the target when the piece takes its place.
// FALSE when the target is closed or no ends meet.
BOOL JoinPolyLines(CPolyLine** ppTarget, CPolyLine* pPiece);
// Joins the piece to the first unit that takes it, or appends it. Null does nothing.
void AddOrJoinUnit(CPolyLine* pPiece, CPolyLineArray& units);
// One unit per figure, figures that meet end to end joined; the path item is consumed (added
// itself when it holds only a moveto, else deleted). FALSE for an empty path item.
BOOL SplitIntoUnits(CPolyLine* pPath, CPolyLineArray& units);
