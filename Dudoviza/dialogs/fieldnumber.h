// A field's text read as a number the way the data exchange reads it, but without its message:
// for handlers that run while the user moves about the dialog, where a message would take the
// focus back to the field at every attempt to leave it. OK reads the fields with the message.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The whole text, blanks around it aside, is one finite number: TRUE and dValue set; FALSE
// (dValue unchanged) for anything else, an empty text too.
BOOL ReadFieldNumber(const CString& strText, double& dValue);
