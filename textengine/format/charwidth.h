// The library's size calculator: the one CFONTSIZE object that every width and class query of
// the library passes (outside/quillanrecords/fontsize.h), kept in the library's state
// (textengine/display/textenginestate.h).
#pragma once

#include "outside/quillanrecords/fontsize.h"
#include "textengine/include/commands.h"

CFONTSIZE& GetFontSize();

// The class of a command cell: a paired object marked as of class 2, or any other command.
inline int CommandClass(UINT nCode, WORD wValue)
{
    return nCode == TC_PAIROBJECT && (wValue & PAIROBJECT_CLASS2) ? CHARCLASS_MARKEDCOMMAND : CHARCLASS_COMMAND;
}
