#include "Dudoviza/text/code128editor.h"

#include "Dudoviza/text/barcodechars.h"

#include <algorithm>
#include <vector>

namespace barcode {

namespace {

// How a change falls on the old tokens and what takes its place.
struct Plan {
    int nStart = 0;          // the range of the old text that the change replaces
    int nEnd = 0;
    BOOL bInPlace = FALSE;   // a character typed over one of the same place: no new structure
    BOOL bNewToken = TRUE;   // a new token takes the range's place
    int nTokenLen = 1;
    int nNewCount = 0;
    CString strWork;         // the text after the change
};

BOOL IsSelectionValid(const Code128Tokens& old, const Code128Change& change)
{
    return change.nSelStart >= 0 && change.nSelEnd >= change.nSelStart &&
           change.nSelEnd <= change.strEdit.GetLength() && old.nCount >= 0 && old.nCount <= CODE128_MAXTOKENS;
}

// Typing: the range of the old text that the edit's change replaced. FALSE for a change
// inside the start token, and for a paste of several characters, which cannot be divided
// into tokens here.
BOOL PlanTyping(const Code128Tokens& old, const Code128Change& change, Plan& plan)
{
    const int nOldLen = old.strData.GetLength();
    const int nNewLen = change.strEdit.GetLength();
    if (plan.nStart < CODE128_START_LENGTH - 1)
        return FALSE;
    if (nNewLen >= nOldLen) {
        // One character is one new token.
        if (nNewLen - nOldLen > 1)
            return FALSE;
        plan.nNewCount = old.nCount + nNewLen - nOldLen;
        plan.bInPlace = (nNewLen == nOldLen);
        if (!(plan.bInPlace && change.strEdit[plan.nStart - 1] == '(')) {
            --plan.nStart;
            --plan.nEnd;
        }
    } else {
        plan.nEnd = plan.nStart + nOldLen - nNewLen;
        if (change.strEdit == old.strData.Left(plan.nStart) + old.strData.Right(nNewLen - plan.nStart))
            plan.bNewToken = FALSE;
        else
            --plan.nStart;
    }
    plan.strWork = change.strEdit;
    return TRUE;
}

// What the mode did to the old text; FALSE for a change that cannot be a token edit.
BOOL PlanRange(const Code128Tokens& old, const Code128Change& change, Plan& plan)
{
    plan.nStart = change.nSelStart;
    plan.nEnd = change.nSelEnd;
    if (change.nMode == CODE128_TYPED)
        return PlanTyping(old, change, plan);
    if (change.nMode == CODE128_INSERT_START || change.nMode == CODE128_INSERT_DATA)
        return !change.strItem.IsEmpty() && change.nSelEnd <= old.strData.GetLength();
    return FALSE;
}

// The old tokens the range covers, from token rs up to token rt; FALSE when the range does
// not begin and end on token boundaries.
BOOL FindCoveredTokens(const Code128Tokens& old, int nStart, int nEnd, int& rs, int& rt)
{
    int s = -1;
    int p = 0;
    for (int i = 0; i <= old.nCount && i <= CODE128_MAXTOKENS; ++i) {
        if (s < 0 && p == nStart)
            s = i;
        if (s >= 0 && p == nEnd) {
            rs = s;
            rt = i;
            return TRUE;
        }
        if (p > nEnd || i == old.nCount)
            break;
        p += old.nLen[i];
    }
    return FALSE;
}

// The text after the change and its number of tokens, the tokens s up to t being replaced.
void PlanResult(const Code128Tokens& old, const Code128Change& change, int s, int t, Plan& plan)
{
    if (change.nMode == CODE128_TYPED) {
        if (!plan.bNewToken)
            plan.nNewCount = old.nCount - t + s;
        else if (change.strEdit.GetLength() < old.strData.GetLength())
            plan.nNewCount = old.nCount - t + s + 1;
        return;
    }
    // Digit pairs stand bare, keywords in parentheses.
    const CString strToken = IsDigit(change.strItem[0]) ? change.strItem : "(" + change.strItem + ")";
    plan.nTokenLen = strToken.GetLength();
    plan.strWork = old.strData.Left(plan.nStart) + strToken + old.strData.Mid(plan.nEnd);
    plan.nNewCount = old.nCount - t + s + 1;
}

std::vector<int> NewLengths(const Code128Tokens& old, int s, int t, const Plan& plan)
{
    if (plan.bInPlace)
        return std::vector<int>(old.nLen, old.nLen + old.nCount);
    std::vector<int> lengths(old.nLen, old.nLen + s);
    if (plan.bNewToken)
        lengths.push_back(plan.nTokenLen);
    lengths.insert(lengths.end(), old.nLen + t, old.nLen + old.nCount);
    return lengths;
}

// One start token first, then tokens valid in their code sets.
BOOL IsNewDivisionValid(const std::vector<int>& lengths, int s, const Plan& plan)
{
    if (static_cast<int>(lengths.size()) != plan.nNewCount || plan.nNewCount < 1)
        return FALSE;
    if (lengths[0] != CODE128_START_LENGTH || (plan.bNewToken && s != 0 && plan.nTokenLen == CODE128_START_LENGTH))
        return FALSE;
    return WalkCode128Tokens(plan.strWork, lengths.data(), plan.nNewCount, nullptr, nullptr);
}

} // namespace

BOOL EditCode128Tokens(Code128Tokens& rTokens, const Code128Change& change, CString& rstrNewText)
{
    if (!IsSelectionValid(rTokens, change))
        return FALSE;
    if (change.nMode == CODE128_TYPED && change.strEdit.IsEmpty()) {
        rTokens.strData = change.strEdit;
        rTokens.nCount = 0;
        rstrNewText = change.strEdit;
        return TRUE;
    }
    Plan plan;
    int s = -1;
    int t = -1;
    if (!PlanRange(rTokens, change, plan) || !FindCoveredTokens(rTokens, plan.nStart, plan.nEnd, s, t))
        return FALSE;
    PlanResult(rTokens, change, s, t, plan);
    if (plan.nNewCount > CODE128_MAXTOKENS)
        return FALSE;
    const std::vector<int> lengths = NewLengths(rTokens, s, t, plan);
    if (!IsNewDivisionValid(lengths, s, plan))
        return FALSE;
    if (!plan.bInPlace) {
        rTokens.nCount = plan.nNewCount;
        std::copy(lengths.begin(), lengths.end(), rTokens.nLen);
    }
    rTokens.strData = plan.strWork;
    rstrNewText = plan.strWork;
    return TRUE;
}

} // namespace barcode
