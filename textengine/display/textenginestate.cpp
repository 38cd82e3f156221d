/*
 * Fetches the width and style table pointers once, when the state is made.
 */
#include "textengine/display/textenginestate.h"

#include "outside/quillan1/widetable.h"
#include "outside/quillan2/styletable.h"

CTextEngineState::CTextEngineState() : m_pWideTable(GetpWideTable()), m_pStyleTable(GetpStlTable()) {}
