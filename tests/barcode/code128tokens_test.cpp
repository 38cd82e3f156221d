// The Code 128 token editor: insertions from the two lists, typing and deleting in the data
// edit, and the refusals that keep the token list valid.
#include "Dudoviza/text/pbarcodedlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The record with the data edit around it: each step builds the text the edit would hold
// after the change and its selection, and asks the editor.
class Code128EditorTest : public ::testing::Test {
protected:
    Code128EditorTest() { m_dlg.SetBarcodeType(BARCODE_CODE128); }

    BOOL Insert(int nMode, const char* pszItem, int nStart, int nEnd)
    {
        CString strNew;
        return m_dlg.EditCode128Tokens(nMode, m_dlg.m_strData, nStart, nEnd, pszItem, strNew);
    }
    BOOL InsertAtEnd(int nMode, const char* pszItem)
    {
        const int n = m_dlg.m_strData.GetLength();
        return Insert(nMode, pszItem, n, n);
    }
    // Replaces [nStart, nEnd) by the typed text; the caret ends after it.
    BOOL Edit(int nStart, int nEnd, const std::string& typed)
    {
        std::string text = m_dlg.m_strData.str();
        text.replace(static_cast<size_t>(nStart), static_cast<size_t>(nEnd - nStart), typed);
        const int nCaret = nStart + static_cast<int>(typed.size());
        CString strNew;
        return m_dlg.EditCode128Tokens(CODE128_TYPED, CString(text), nCaret, nCaret, CString(), strNew);
    }
    BOOL TypeAtEnd(const std::string& typed)
    {
        const int n = m_dlg.m_strData.GetLength();
        return Edit(n, n, typed);
    }
    std::vector<int> Lengths() const
    {
        return std::vector<int>(m_dlg.m_nCode128Len, m_dlg.m_nCode128Len + m_dlg.m_nCode128Count);
    }
    BOOL Encodes()
    {
        m_dlg.EncodeBarcode();
        return m_dlg.m_bValid;
    }

    CPBarCodeDlg m_dlg {nullptr};
};

using Lens = std::vector<int>;

TEST_F(Code128EditorTest, TheFirstTokenIsAStartKeyword)
{
    EXPECT_FALSE(Insert(CODE128_INSERT_START, "CODEA", 0, 0));
    EXPECT_FALSE(Insert(CODE128_INSERT_DATA, "12", 0, 0));
    EXPECT_FALSE(TypeAtEnd("A"));
    EXPECT_EQ(m_dlg.m_nCode128Count, 0);
    EXPECT_EQ(m_dlg.m_strData, "");

    ASSERT_TRUE(Insert(CODE128_INSERT_START, "STARTB", 0, 0));
    EXPECT_EQ(m_dlg.m_strData, "(STARTB)");
    EXPECT_EQ(Lengths(), Lens({8}));
    EXPECT_TRUE(m_dlg.m_bCode128Inserted);

    // No second start, neither after the first nor before it.
    EXPECT_FALSE(InsertAtEnd(CODE128_INSERT_START, "STARTA"));
    EXPECT_FALSE(Insert(CODE128_INSERT_START, "STARTA", 0, 0));
    EXPECT_EQ(Lengths(), Lens({8}));
}

TEST_F(Code128EditorTest, TypedCharactersAreTokensOfTheirCodeSet)
{
    ASSERT_TRUE(Insert(CODE128_INSERT_START, "STARTA", 0, 0));
    EXPECT_FALSE(TypeAtEnd("a"));       // set A has no lower case
    EXPECT_EQ(m_dlg.m_strData, "(STARTA)");
    ASSERT_TRUE(TypeAtEnd("A"));
    EXPECT_EQ(Lengths(), Lens({8, 1}));
    // Inside the start keyword nothing may be typed.
    EXPECT_FALSE(Edit(3, 3, "X"));
    // A paste of several characters cannot be divided into tokens.
    EXPECT_FALSE(TypeAtEnd("BC"));

    // SHIFT takes the next token alone into set B.
    ASSERT_TRUE(InsertAtEnd(CODE128_INSERT_START, "SHIFT"));
    EXPECT_EQ(m_dlg.m_strData, "(STARTA)A(SHIFT)");
    EXPECT_TRUE(TypeAtEnd("a"));
    EXPECT_FALSE(TypeAtEnd("b"));
    EXPECT_TRUE(TypeAtEnd("B"));
    EXPECT_EQ(Lengths(), Lens({8, 1, 7, 1, 1}));
    EXPECT_TRUE(Encodes());

    // Control characters and FNC keywords go in parentheses; digit pairs stay bare and are
    // data of set C only.
    ASSERT_TRUE(InsertAtEnd(CODE128_INSERT_DATA, "NUL"));
    EXPECT_FALSE(InsertAtEnd(CODE128_INSERT_DATA, "42"));
    ASSERT_TRUE(InsertAtEnd(CODE128_INSERT_START, "CODEC"));
    ASSERT_TRUE(InsertAtEnd(CODE128_INSERT_DATA, "42"));
    EXPECT_FALSE(TypeAtEnd("4"));
    EXPECT_EQ(m_dlg.m_strData, "(STARTA)A(SHIFT)aB(NUL)(CODEC)42");
    EXPECT_EQ(Lengths(), Lens({8, 1, 7, 1, 1, 5, 7, 2}));
    EXPECT_TRUE(Encodes());
}

TEST_F(Code128EditorTest, FortyTokensAtMost)
{
    ASSERT_TRUE(Insert(CODE128_INSERT_START, "STARTB", 0, 0));
    for (int i = 1; i < CODE128_MAXTOKENS; ++i)
        ASSERT_TRUE(TypeAtEnd(std::string(1, static_cast<char>('A' + i % 26))));
    EXPECT_EQ(m_dlg.m_nCode128Count, 40);
    EXPECT_FALSE(TypeAtEnd("Z"));
    EXPECT_FALSE(InsertAtEnd(CODE128_INSERT_DATA, "FNC1"));
    EXPECT_EQ(m_dlg.m_nCode128Count, 40);
    EXPECT_TRUE(Encodes());
}

TEST_F(Code128EditorTest, ReplacingTheStartRevalidatesTheTokens)
{
    ASSERT_TRUE(Insert(CODE128_INSERT_START, "STARTB", 0, 0));
    ASSERT_TRUE(TypeAtEnd("A"));
    // A single letter is no token of set C.
    EXPECT_FALSE(Insert(CODE128_INSERT_START, "STARTC", 0, 8));
    EXPECT_EQ(m_dlg.m_strData, "(STARTB)A");

    ASSERT_TRUE(Edit(8, 9, ""));
    ASSERT_TRUE(InsertAtEnd(CODE128_INSERT_DATA, "FNC1"));
    ASSERT_TRUE(Insert(CODE128_INSERT_START, "STARTC", 0, 8));
    EXPECT_EQ(m_dlg.m_strData, "(STARTC)(FNC1)");
    EXPECT_EQ(Lengths(), Lens({8, 6}));
}

TEST_F(Code128EditorTest, DeletingKeepsTokensWhole)
{
    ASSERT_TRUE(Insert(CODE128_INSERT_START, "STARTB", 0, 0));
    ASSERT_TRUE(TypeAtEnd("x"));
    ASSERT_TRUE(InsertAtEnd(CODE128_INSERT_DATA, "FNC3"));
    ASSERT_TRUE(TypeAtEnd("y"));
    ASSERT_EQ(m_dlg.m_strData, "(STARTB)x(FNC3)y");

    // Part of a keyword: refused.
    EXPECT_FALSE(Edit(10, 15, ""));
    EXPECT_FALSE(Edit(14, 15, ""));
    EXPECT_EQ(m_dlg.m_strData, "(STARTB)x(FNC3)y");
    // The whole keyword: its token goes.
    ASSERT_TRUE(Edit(9, 15, ""));
    EXPECT_EQ(m_dlg.m_strData, "(STARTB)xy");
    EXPECT_EQ(Lengths(), Lens({8, 1, 1}));
    // A character typed over another keeps the structure.
    ASSERT_TRUE(Edit(8, 9, "z"));
    EXPECT_EQ(m_dlg.m_strData, "(STARTB)zy");
    EXPECT_EQ(Lengths(), Lens({8, 1, 1}));
    // Typed over a selection of two tokens: one token takes their place.
    ASSERT_TRUE(Edit(8, 10, "q"));
    EXPECT_EQ(Lengths(), Lens({8, 1}));
    // Backspace over the last character, then over the start keyword.
    ASSERT_TRUE(Edit(8, 9, ""));
    EXPECT_EQ(Lengths(), Lens({8}));
    EXPECT_FALSE(Edit(7, 8, ""));
    // Emptying the edit empties the structure.
    ASSERT_TRUE(Edit(0, 8, ""));
    EXPECT_EQ(m_dlg.m_nCode128Count, 0);
}

TEST_F(Code128EditorTest, ASelectionOutsideTheTextIsRefused)
{
    ASSERT_TRUE(Insert(CODE128_INSERT_START, "STARTB", 0, 0));
    CString strNew;
    EXPECT_FALSE(m_dlg.EditCode128Tokens(CODE128_INSERT_DATA, m_dlg.m_strData, 8, 20, "FNC1", strNew));
    EXPECT_FALSE(m_dlg.EditCode128Tokens(CODE128_TYPED, "(STARTB)A", 12, 12, CString(), strNew));
    EXPECT_FALSE(m_dlg.EditCode128Tokens(CODE128_TYPED, "(STARTB)A", 9, 3, CString(), strNew));
    EXPECT_EQ(m_dlg.m_strData, "(STARTB)");
    EXPECT_EQ(Lengths(), Lens({8}));
}

} // namespace
