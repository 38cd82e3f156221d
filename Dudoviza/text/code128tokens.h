// Code 128 data as tokens: one start keyword in parentheses, then single characters, digit
// pairs and keywords in parentheses. The data text is kept with the lengths of its tokens,
// which is how the token values are found again.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

constexpr int CODE128_MAXTOKENS = 40;

namespace barcode {

// The code sets, in the order of the start keywords "(STARTA)" to "(STARTC)".
constexpr int CODE128_SETA = 0;
constexpr int CODE128_SETB = 1;
constexpr int CODE128_SETC = 2;

// The length of the start token, "(STARTA)" and its kind; no token is longer.
constexpr int CODE128_START_LENGTH = 8;
constexpr int CODE128_MAX_TOKEN_LENGTH = CODE128_START_LENGTH;

// The value 0-102 of a token (its text without parentheses) in code set nSet; -1 when the
// set has no such character.
int Code128Value(const CString& strToken, int nSet);

// The values of the tokens after the start token, with the start token's code set; FALSE
// when the lengths do not divide strText into valid tokens. pnStartSet and pValues may be
// null.
BOOL WalkCode128Tokens(const CString& strText, const int* pLengths, int nCount, int* pnStartSet, int* pValues);

} // namespace barcode
