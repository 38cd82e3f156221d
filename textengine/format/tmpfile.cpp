// The text-support library's temporary file keeps its destructor here: hosts that free the
// object through this library get the removal from it.
#include "outside/quillanrecords/tmpfile.h"

TMPFILE::~TMPFILE()
{
    RemoveTmpFile();
}
