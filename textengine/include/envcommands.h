// Applying environment commands to FONT and LINEENV records, and writing the commands that
// turn one environment into another. The environment at a position of a text is the start
// environment changed by every command before it; the display and the caret functions apply
// commands cell by cell, a host replays ranges of its own text with ScanLineEnv, and the
// formatter writes the difference at the start of every output line so that each line can be
// read on its own.
#pragma once

#include "outside/quillanrecords/lineenv.h"
#include "textengine/include/commands.h"
#include "textengine/include/textcell.h"

// Output room the emitting functions need at most.
constexpr int GETFONTENV_MAXCELLS = 98;
constexpr int GETLINEENV_MAXCELLS = 14;

// Applies the character command at pText[*pIndex] to the FONT and leaves the index on the
// command's last cell (the caller's loop steps on). nLen is the number of cells in pText: a
// command whose cells run past it is not applied. Returns 1 when the change alters the
// measurement or frame of the following characters.
QUILLAN3_API int CheckEnv(const TEXT* pText, int* pIndex, FONT* pFont, int nLen);
// Applies a line command to the LINEENV (result 0), or any other command to its FONT part
// (the result of CheckEnv).
QUILLAN3_API int CheckLineEnv(const TEXT* pText, int* pIndex, LINEENV* pEnv, int nLen);
// Applies every command in [nFirst, nEnd) to the LINEENV. Commands inside a display-only
// bracket (TC_BRACKET with BRACKET_DISPLAYONLY ... TC_BRACKET_END) leave no trace. Returns the
// value of the last TC_YPOS cell (0 when none); pYOffset, when given, receives the value of the
// last TC_YOFFSET.
QUILLAN3_API int ScanLineEnv(const TEXT* pText, int nFirst, int nEnd, LINEENV* pEnv, int* pYOffset);
QUILLAN3_API int ScanLineEnv1(const void* pText, int nFirst, int nEnd, void* pEnv);

// Writes into pOut the commands that turn pPrev into pCur (character fields only), at most
// GETFONTENV_MAXCELLS cells; with bBothSizes the two size commands are written even when equal.
// Returns the number of cells written.
QUILLAN3_API int GetFontEnv(TEXT* pOut, const FONT* pCur, const FONT* pPrev, int bBothSizes);
// The same for the line fields, at most GETLINEENV_MAXCELLS cells.
QUILLAN3_API int GetLineEnv(TEXT* pOut, const LINEENV* pCur, const LINEENV* pPrev);
