// The Code 128 token editor: keeps the division of the data into tokens (code128tokens.h) in
// step with every change of the data edit, and refuses a change that would leave no valid
// division.
#pragma once

#include "Dudoviza/text/code128tokens.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

// The editor's modes: insert the item of the start/code list, insert the item of the data
// list, check what was typed in the data edit.
constexpr int CODE128_INSERT_START = 0;
constexpr int CODE128_INSERT_DATA = 1;
constexpr int CODE128_TYPED = 2;

namespace barcode {

// The data text and its division into tokens.
struct Code128Tokens {
    CString strData;
    int nCount = 0;
    int nLen[CODE128_MAXTOKENS] = {};
};

// One change of the data edit. nMode CODE128_INSERT_START/DATA inserts strItem (a keyword or
// digit pair of the lists) over the selection nSelStart..nSelEnd of strEdit (the edit's text,
// unchanged); CODE128_TYPED checks strEdit as typed, with the selection after the change.
struct Code128Change {
    int nMode;
    CString strEdit;
    int nSelStart;
    int nSelEnd;
    CString strItem;
};

// Checks the change against the token structure and takes the new structure into rTokens
// when it is valid; rstrNewText is then the edit's text to show. On refusal (FALSE) rTokens
// is as before.
BOOL EditCode128Tokens(Code128Tokens& rTokens, const Code128Change& change, CString& rstrNewText);

} // namespace barcode
