// The guideline and grid setup dialogs: the list entries and what each button does to the
// document's own list, the preset fold and trim lines, the four kinds made from the fields,
// guideline files byte for byte, and damaged files that must change nothing.
#include "Dudoviza/document/guidelinefile.h"
#include "Dudoviza/document/guidelinemaker.h"
#include "Dudoviza/dialogs/pagegridsetupdlg.h"
#include "Dudoviza/dialogs/pagelinesetupdlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/document/orvantadoc.h"
#include "platform/core/stringtable.h"
#include "platform/ui/listbox.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using platform::ui::CTestDriver;

using GuideList = CTypedPtrList<CObList, GUIDELINE*>;

// A guideline as plain values, so that expected lists can be written as braces: type, origin x and
// y, direction x and y.
struct Line {
    short nType;
    double ox, oy, dx, dy;
};

// Returns a heap object. The pointer list it is put into does not delete its elements by itself,
// so someone has to free it, as the tests do for their own local lists.
GUIDELINE* NewGuide(const Line& line)
{
    auto* p = new GUIDELINE;
    p->m_nType = line.nType;
    p->m_ptOrigin = CFPoint(line.ox, line.oy);
    p->m_vDirection = CFVector(line.dx, line.dy);
    return p;
}

std::vector<Line> LinesOf(const GuideList& list)
{
    std::vector<Line> lines;
    // GetNext returns the element at pos and moves pos on, which is why the loop has no step of
    // its own. An empty list starts with a null position.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const GUIDELINE* p = list.GetNext(pos);
        lines.push_back({p->m_nType, p->m_ptOrigin.x, p->m_ptOrigin.y, p->m_vDirection.x, p->m_vDirection.y});
    }
    return lines;
}

void ExpectSameLines(const std::vector<Line>& got, const std::vector<Line>& want)
{
    // A fatal assertion leaves just this helper, not the test that called it. It keeps the loop
    // from reading past the shorter vector.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].nType, want[i].nType);
        EXPECT_NEAR(got[i].ox, want[i].ox, 1e-9);
        EXPECT_NEAR(got[i].oy, want[i].oy, 1e-9);
        EXPECT_NEAR(got[i].dx, want[i].dx, 1e-9);
        EXPECT_NEAR(got[i].dy, want[i].dy, 1e-9);
    }
}

// Returns the texts of the list box in display order, or nothing if the dialog has no such list
// box.
std::vector<std::string> Entries(CWnd* pDlg)
{
    auto* pList = dynamic_cast<CListBox*>(platform::ui::DialogItem(pDlg, IDC_GUIDE_LIST));
    std::vector<std::string> entries;
    for (int i = 0; pList != nullptr && i < pList->GetCount(); ++i) {
        CString str;
        pList->GetText(i, str);
        entries.emplace_back(static_cast<LPCTSTR>(str));
    }
    return entries;
}

// A choice in the list, as the user's click sends it.
void SelectEntry(CWnd* pDlg, int nIndex)
{
    CWnd* pList = platform::ui::DialogItem(pDlg, IDC_GUIDE_LIST);
    // SetCurSel sends no notification to the parent, so the dialog would not learn of the choice.
    // The next line sends LBN_SELCHANGE by hand.
    static_cast<CListBox*>(pList)->SetCurSel(nIndex);
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GUIDE_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(pList->m_hWnd));
}

// A file that cannot be opened gives an empty string, which the callers' comparisons of bytes or
// size then reject.
std::string ReadBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& strPath, const std::string& bytes)
{
    // The stream is a temporary and closes at the end of this statement, so the bytes are in the
    // file before the caller reads it. An existing file is replaced.
    std::ofstream(strPath, std::ios::binary) << bytes;
}

// Low byte first: 0x8001 becomes the bytes 01 80.
std::string Le16(uint16_t w)
{
    return std::string{static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
}

// Copies the double as it lies in memory, so the result is little-endian on a little-endian host.
std::string LeDouble(double d)
{
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &d, 8);
    return bytes;
}

// The file of one horizontal guideline at y = 100, as the format lays it out.
std::string OneGuideFile(uint16_t nTag = 0xFFFF, uint16_t nSchema = 1, const std::string& strClass = "GUIDELINE")
{
    // Count, class tag, schema, name length, name, origin (0, 100), direction (1, 0), and the type
    // last. With the nine letters of GUIDELINE that is 8 + 9 + 32 + 2 = 51 bytes. The parameters
    // let a test spoil one part of the class record while the name length still fits the name.
    return Le16(1) + Le16(nTag) + Le16(nSchema) + Le16(static_cast<uint16_t>(strClass.size())) + strClass +
           LeDouble(0.0) + LeDouble(100.0) + LeDouble(1.0) + LeDouble(0.0) + Le16(0);
}

class GuideLineSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests compare message texts, which depend on the language. TearDown returns to that
        // of the locale.
        platform::SetLanguage(platform::Language::English);
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char szDir[] = "/tmp/gldlgXXXXXX";
        ASSERT_NE(::mkdtemp(szDir), nullptr);
        m_strDir = szDir;
    }
    void TearDown() override
    {
        platform::UseLocaleLanguage();
        std::string cmd = "rm -rf '" + m_strDir + "'";
        (void)std::system(cmd.c_str());
    }
    // The document's own list, by reference. The dialog is given the same list, so its changes
    // show here without a copy back.
    GuideList& List() { return m_doc.m_LocateTool.m_GuideLineList; }
    void Add(const Line& line) { List().AddTail(NewGuide(line)); }
    // Runs the dialog on the document with a 600 x 800 point page; fn acts on it, then OK.
    INT_PTR Run(const std::function<void(CWnd*)>& fn)
    {
        m_driver.AnswerDialog([&](CWnd* pDlg) {
            fn(pDlg);
            // OK is clicked after fn in any case, so fn must leave the dialog open.
            m_driver.ClickButton(pDlg, IDOK);
        });
        CPageLineSetupDlg dialog(&m_doc, TRUE, FALSE, FALSE, FALSE, 0, 0, 0, 0, &List(), 600.0, 800.0);
        const INT_PTR nResult = dialog.DoModal();
        // The dialog object ends with this function, so the switch is copied for the test to read.
        m_bVisible = dialog.m_bVisible;
        return nResult;
    }
    // The field as a number, in the unit the dialog shows. atof stops at the first character that
    // does not fit and gives 0 for an empty field.
    double FieldValue(CWnd* pDlg, UINT nID) { return std::atof(m_driver.GetItemText(pDlg, nID)); }
    std::string Path(const char* pszName) const { return m_strDir + "/" + pszName; }

    CTestDriver m_driver;
    COrvantaDoc m_doc;
    std::string m_strDir;
    int m_bVisible = 0;
};

TEST_F(GuideLineSetup, EntriesAreNumberedOnceAndNeverReused)
{
    // Types 0, 1 and 3 give the letters H, V and A, and the number goes on across the kinds: H0,
    // V1, A2.
    Add({0, 0, 10, 1, 0});
    Add({1, 20, 0, 0, 1});
    Add({3, 5, 5, 1, 1});
    ASSERT_EQ(Run([&](CWnd* pDlg) {
                  EXPECT_EQ(Entries(pDlg), (std::vector<std::string>{"H0", "V1", "A2"}));
                  // No entry is selected when the dialog opens, so there is nothing to modify yet,
                  // while Clear needs just a list that is not empty.
                  EXPECT_FALSE(platform::ui::IsItemEnabled(pDlg, IDC_GUIDE_MODIFY));
                  EXPECT_TRUE(platform::ui::IsItemEnabled(pDlg, IDC_GUIDE_CLEAR));
                  // The fields start with the first guideline, in mm.
                  EXPECT_NEAR(FieldValue(pDlg, IDC_GUIDE_Y1), 10 * 25.3995 / 72, 1e-9);
                  platform::ui::ChooseComboItem(pDlg, IDC_GUIDE_TYPE, GUIDE_KIND_VERTICAL);
                  m_driver.SetItemText(pDlg, IDC_GUIDE_X1, "10");
                  m_driver.ClickButton(pDlg, IDC_GUIDE_ADD);
                  // Deleting the first entry selects the new first; numbers stay as given.
                  SelectEntry(pDlg, 0);
                  m_driver.ClickButton(pDlg, IDC_GUIDE_DELETE);
                  EXPECT_EQ(Entries(pDlg), (std::vector<std::string>{"V1", "A2", "V3"}));
                  EXPECT_EQ(platform::ui::GetCurSel(pDlg, IDC_GUIDE_LIST), 0);
                  // Three entries are left here, so a number taken from the list's length would
                  // give V3 a second time. The counter goes on to V4 instead.
                  m_driver.ClickButton(pDlg, IDC_GUIDE_ADD);
                  EXPECT_EQ(Entries(pDlg).back(), "V4");
              }),
              IDOK);
    const std::vector<Line> lines = LinesOf(List());
    ASSERT_EQ(lines.size(), 4U);
    // The deleted H0 was first, so index 0 is now the old V1 and index 2 the V3 added in the
    // dialog. V1 was not touched and must be exactly 20, without a round trip through millimetres.
    EXPECT_EQ(lines[0].ox, 20.0);
    // 10 mm x 72 / 25.3995 is about 28.347 points.
    EXPECT_NEAR(lines[2].ox, 10.0 * 72 / 25.3995, 1e-9);
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(GuideLineSetup, ModifyMovesTheLineButKeepsItsKindAndLetter)
{
    Add({0, 0, 10, 1, 0});
    Run([&](CWnd* pDlg) {
        SelectEntry(pDlg, 0);
        platform::ui::ChooseComboItem(pDlg, IDC_GUIDE_TYPE, GUIDE_KIND_VERTICAL);
        // 25.3995 mm make one inch here, which is 72 points.
        m_driver.SetItemText(pDlg, IDC_GUIDE_X1, "25.3995");
        m_driver.ClickButton(pDlg, IDC_GUIDE_MODIFY);
        EXPECT_EQ(Entries(pDlg), std::vector<std::string>{"H0"});
    });
    // The origin and the direction are those of a vertical line at x = 72, but the type is still
    // 0. The letter goes by the type, so the entry stays H0.
    ExpectSameLines(LinesOf(List()), {{0, 72, 0, 0, 1}});
}

TEST_F(GuideLineSetup, TwoEqualPointsAreRefusedOnAddAndModify)
{
    Add({0, 0, 10, 1, 0});
    Run([&](CWnd* pDlg) {
        platform::ui::ChooseComboItem(pDlg, IDC_GUIDE_TYPE, GUIDE_KIND_TWOPOINTS);
        // Two equal points give no direction, so no line can be made from them.
        for (UINT nID : {IDC_GUIDE_X1, IDC_GUIDE_Y1, IDC_GUIDE_X2, IDC_GUIDE_Y2})
            m_driver.SetItemText(pDlg, nID, "7");
        m_driver.AnswerMessageBox(IDOK);
        m_driver.ClickButton(pDlg, IDC_GUIDE_ADD);
        // Modify needs a selected entry. Selecting one also loads its values into the fields, so
        // the kind and the four coordinates are set again afterwards.
        SelectEntry(pDlg, 0);
        platform::ui::ChooseComboItem(pDlg, IDC_GUIDE_TYPE, GUIDE_KIND_TWOPOINTS);
        for (UINT nID : {IDC_GUIDE_X1, IDC_GUIDE_Y1, IDC_GUIDE_X2, IDC_GUIDE_Y2})
            m_driver.SetItemText(pDlg, nID, "7");
        m_driver.AnswerMessageBox(IDOK);
        m_driver.ClickButton(pDlg, IDC_GUIDE_MODIFY);
        EXPECT_EQ(Entries(pDlg), std::vector<std::string>{"H0"});
    });
    EXPECT_EQ(m_driver.Unanswered(), 0);
    ExpectSameLines(LinesOf(List()), {{0, 0, 10, 1, 0}});
    // Run still closes the dialog with OK, so this also shows that OK alone does not mark the
    // document as changed.
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(GuideLineSetup, AngleGuideLinesAndTheirAngleShownBack)
{
    // dAngle is what is entered and dShown what the field gives back. They may differ because a
    // line has no forward or backward: 135 and -45 degrees are the same line.
    struct Case {
        double dAngle;
        double dx, dy;
        double dShown;
    };
    // A slanted direction is kept with x = 1 and the slope as y, so 135 degrees becomes (1, -1)
    // and is shown as -45. A vertical line has no slope and is kept as (0, 1): -270 is shown as
    // 90.
    const Case cases[] = {
        {45, 1, 1, 45}, {90, 0, 1, 90}, {-270, 0, 1, 90}, {135, 1, -1, -45}, {180, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dAngle);
        GUIDELINE guide;
        ASSERT_TRUE(SetGuideLineFromFields(guide, GUIDE_KIND_ANGLE, {1, 2, 0, 0, c.dAngle}));
        EXPECT_NEAR(guide.m_vDirection.x, c.dx, 1e-12);
        EXPECT_NEAR(guide.m_vDirection.y, c.dy, 1e-12);
        Add({GUIDE_KIND_ANGLE, 1, 2, guide.m_vDirection.x, guide.m_vDirection.y});
        Run([&](CWnd* pDlg) {
            // Each case adds one guideline to the same list, so the last entry is the one of this
            // case.
            SelectEntry(pDlg, List().GetCount() - 1);
            EXPECT_NEAR(FieldValue(pDlg, IDC_GUIDE_ANGLE), c.dShown, 1e-9);
        });
    }
}

TEST_F(GuideLineSetup, PresetsFollowTheTableOrderAndOrientation)
{
    const double m = kGuideEdgeMargin;
    Run([&](CWnd* pDlg) {
        platform::ui::ChooseComboItem(pDlg, IDC_GUIDE_TYPE, GUIDE_KIND_PRESETS);
        EXPECT_TRUE(platform::ui::IsItemEnabled(pDlg, IDC_GUIDE_FORMAT));
        // Presets are computed from the page size, so the coordinate field is out of use and the
        // format list takes its place.
        EXPECT_FALSE(platform::ui::IsItemEnabled(pDlg, IDC_GUIDE_Y1));
        platform::ui::ChooseComboItem(pDlg, IDC_GUIDE_FORMAT, 2); // 8K
        m_driver.ClickButton(pDlg, IDC_GUIDE_VERTICAL);
        m_driver.ClickButton(pDlg, IDC_GUIDE_EDGES);
        m_driver.ClickButton(pDlg, IDC_GUIDE_CENTRAL_EDGES);
        m_driver.ClickButton(pDlg, IDC_GUIDE_ADD);
        const std::vector<std::string> entries = Entries(pDlg);
        // Nine horizontal and seven vertical lines, as listed below. The horizontal ones come
        // first, so the numbers run from H0 to H8 and on from V9.
        ASSERT_EQ(entries.size(), 16U);
        EXPECT_EQ(entries[8], "H8");
        EXPECT_EQ(entries[9], "V9");
        // After an Add the newest entry is selected, here the last of the 16.
        EXPECT_EQ(platform::ui::GetCurSel(pDlg, IDC_GUIDE_LIST), 15);
    });
    std::vector<Line> want;
    // 800 points in four rows give a step of 200. The margin m is added inside both page edges and
    // on both sides of the middle at 400. The comparison goes by position, so the order here is
    // the order of creation.
    for (double y : {0.0, m, 200.0, 400.0, 400 + m, 400 - m, 600.0, 800.0, 800 - m})
        want.push_back({0, 0, y, 1, 0});
    // 600 points in two columns give a step of 300, with the margin at the edges and around the
    // middle at 300.
    for (double x : {0.0, m, 300.0, 300 + m, 300 - m, 600.0, 600 - m})
        want.push_back({1, x, 0, 0, 1});
    ExpectSameLines(LinesOf(List()), want);

    // "2K" lying down: rows and columns exchanged, and no central lines at step 0.
    GuideList twoK{10};
    // Two columns of 300 points and a single row: y = 0 and 800, x = 0, 300 and 600, five lines in
    // all. The function returns how many it appended.
    EXPECT_EQ(AppendPresetGuideLines(twoK, 600, 800, {0, GUIDE_ORIENTATION_HORIZONTAL, FALSE, TRUE}, m), 5);
    ExpectSameLines(LinesOf(twoK), {{0, 0, 0, 1, 0}, {0, 0, 800, 1, 0}, {1, 0, 0, 0, 1}, {1, 300, 0, 0, 1},
                                    {1, 600, 0, 0, 1}});
    // This list belongs to the test, and emptying it does not free the guidelines, so each is
    // deleted as it is taken out.
    while (!twoK.IsEmpty())
        delete twoK.RemoveHead();
    // A page without area gets nothing.
    EXPECT_EQ(AppendPresetGuideLines(twoK, 0, 800, {}, m), 0);
    EXPECT_TRUE(twoK.IsEmpty());
}

TEST_F(GuideLineSetup, VisibleSwitchActsAtOnceAndArrowsStepByOne)
{
    Run([&](CWnd* pDlg) {
        m_driver.ClickButton(pDlg, IDC_GUIDE_VISIBLE);
        // Read while the dialog is still open: the switch reaches the document without waiting for
        // OK.
        EXPECT_EQ(m_doc.m_LocateTool.m_bShowGuideLines, 0);
        platform::ui::ChooseComboItem(pDlg, IDC_GUIDE_TYPE, GUIDE_KIND_ANGLE);
        platform::ui::StepSpin(pDlg, IDC_GUIDE_X1_SPIN, 1);
        // The same step of 1 raises X1 to 1 but lowers the angle to -1: the two arrows count in
        // opposite directions.
        platform::ui::StepSpin(pDlg, IDC_GUIDE_ANGLE_SPIN, 1);
        EXPECT_EQ(FieldValue(pDlg, IDC_GUIDE_X1), 1.0);
        EXPECT_EQ(FieldValue(pDlg, IDC_GUIDE_ANGLE), -1.0);
    });
    EXPECT_EQ(m_bVisible, 0);
}

TEST_F(GuideLineSetup, FileHoldsTheArchiveFormByteForByte)
{
    Add({0, 0, 100, 1, 0});
    ASSERT_TRUE(StoreGuideLineFile(Path("one.gln").c_str(), List()));
    EXPECT_EQ(ReadBytes(Path("one.gln")), OneGuideFile());

    Add({3, 1.5, -2, 1, 0.25});
    Add({1, 7, 0, 0, 1});
    ASSERT_TRUE(StoreGuideLineFile(Path("three.gln").c_str(), List()));
    const std::string bytes = ReadBytes(Path("three.gln"));
    // The first guideline carries the class record and takes 51 bytes. Each later one has a 2-byte
    // tag, 32 bytes of doubles and a 2-byte type, 36 in all.
    ASSERT_EQ(bytes.size(), 51U + 2 * 36);
    // Offset 51 is where the second record starts. Its tag has the high bit set and names class 1,
    // the one already written, so the class name is not repeated.
    EXPECT_EQ(bytes.substr(51, 2), Le16(0x8001));

    GuideList read{10};
    ASSERT_EQ(ReadGuideLineFile(Path("three.gln").c_str(), read), GuideLineFileResult::Read);
    ExpectSameLines(LinesOf(read), LinesOf(List()));
    while (!read.IsEmpty())
        delete read.RemoveHead();
}

TEST_F(GuideLineSetup, DamagedFilesChangeNothing)
{
    struct Case {
        const char* pszName;
        std::string bytes;
    };
    const std::string good = OneGuideFile();
    // "short" loses the type and the last byte of a double. The last two cases replace the leading
    // count 1 by 2 and add a faulty second record. In the archive's numbering the class is 1 and
    // the first object 2, so a tag of 2 points back to that object.
    const Case cases[] = {
        {"short", good.substr(0, good.size() - 3)},
        {"other class", OneGuideFile(0xFFFF, 1, "GUIDELINX")},
        {"schema 2", OneGuideFile(0xFFFF, 2)},
        // Two guidelines promised: the good one, then a null object.
        {"null tag", Le16(2) + good.substr(2) + Le16(0)},
        // The second record names the first object again instead of a new one.
        {"repeated object", Le16(2) + good.substr(2) + Le16(2)},
    };
    // A guideline already in the list, to show that a failed read neither removes nor changes what
    // was there.
    Add({1, 5, 0, 0, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        WriteBytes(Path("bad.gln"), c.bytes);
        EXPECT_EQ(ReadGuideLineFile(Path("bad.gln").c_str(), List()), GuideLineFileResult::Damaged);
        // Where the first record is good and the second is not, this also shows that the good one
        // is not left behind in the list.
        ExpectSameLines(LinesOf(List()), {{1, 5, 0, 0, 1}});
    }
    // A file that is not there is told apart from one that is damaged.
    EXPECT_EQ(ReadGuideLineFile(Path("missing.gln").c_str(), List()), GuideLineFileResult::CannotOpen);
}

TEST_F(GuideLineSetup, StoreAndReadThroughTheDialog)
{
    Add({0, 0, 10, 1, 0});
    Add({1, 20, 0, 0, 1});
    WriteBytes(Path("damaged.gln"), OneGuideFile(0xFFFF, 2));
    Run([&](CWnd* pDlg) {
        // The answers are used in the order of the clicks below: two stores, then two reads.
        for (const char* pszName : {"a.GLN", "b", "b.gln", "damaged.gln"})
            m_driver.AnswerFileDialog(Path(pszName).c_str());
        // The name's extension must be exactly "gln", or one is added.
        m_driver.ClickButton(pDlg, IDC_GUIDE_STORE);
        m_driver.ClickButton(pDlg, IDC_GUIDE_STORE);
        m_driver.ClickButton(pDlg, IDC_GUIDE_READ);
        // Reading appends to the list. The two guidelines already there and the two from the file
        // are entered anew, and the numbers run on from 2 instead of starting at 0.
        EXPECT_EQ(Entries(pDlg), (std::vector<std::string>{"H2", "V3", "H4", "V5"}));
        m_driver.AnswerMessageBox(IDOK);
        m_driver.ClickButton(pDlg, IDC_GUIDE_READ);
        EXPECT_EQ(Entries(pDlg).size(), 4U);
    });
    // Two guidelines: 51 + 36 = 87 bytes. "GLN" in capitals does not count as the extension, so
    // the name becomes a.GLN.gln.
    EXPECT_EQ(ReadBytes(Path("a.GLN.gln")).size(), 87U);
    EXPECT_EQ(ReadBytes(Path("b.gln")).size(), 87U);
    EXPECT_EQ(List().GetCount(), 4);
    const auto& transcript = m_driver.Transcript();
    // back() must not be called on an empty transcript. The last prompt shown is the message about
    // the damaged file.
    ASSERT_FALSE(transcript.empty());
    EXPECT_NE(std::string(transcript.back().strText).find("damaged"), std::string::npos);
}

TEST_F(GuideLineSetup, ClearEmptiesTheDocumentListAndDisablesTheButtons)
{
    Add({0, 0, 10, 1, 0});
    Run([&](CWnd* pDlg) {
        m_driver.ClickButton(pDlg, IDC_GUIDE_CLEAR);
        EXPECT_TRUE(Entries(pDlg).empty());
        // With an empty list there is nothing to clear, store, modify or delete.
        for (UINT nID : {IDC_GUIDE_CLEAR, IDC_GUIDE_STORE, IDC_GUIDE_MODIFY, IDC_GUIDE_DELETE})
            EXPECT_FALSE(platform::ui::IsItemEnabled(pDlg, nID)) << nID;
    });
    EXPECT_TRUE(List().IsEmpty());
    EXPECT_TRUE(m_doc.IsModified());
}

// Has no fixture, so the language is set here and given back at the end.
TEST(GridSetup, DensitiesOutsideTheRangeAreRefused)
{
    platform::SetLanguage(platform::Language::English);
    CTestDriver driver;
    struct Case {
        const char* pszValue;
        bool bAccepted;
    };
    // The two ends of the accepted range, 1 and 32767, and the nearest whole number outside each.
    const Case cases[] = {{"0", false}, {"32768", false}, {"1", true}, {"32767", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszValue);
        driver.AnswerDialog([&](CWnd* pDlg) {
            // The dialog is made with 500.9 and shows 500: the density is cut, not rounded.
            EXPECT_EQ(driver.GetItemText(pDlg, IDC_GRID_HORIZONTAL), "500");
            EXPECT_TRUE(platform::ui::IsItemEnabled(pDlg, IDC_GRID_VERTICAL));
            driver.SetItemText(pDlg, IDC_GRID_VERTICAL, c.pszValue);
            driver.ClickButton(pDlg, IDC_GRID_SNAP);
            if (!c.bAccepted)
                driver.AnswerMessageBox(IDOK);
            driver.ClickButton(pDlg, IDOK);
            // A refused OK leaves the dialog open, so Cancel has to end it and DoModal returns
            // IDCANCEL.
            if (!c.bAccepted)
                driver.ClickButton(pDlg, IDCANCEL);
        });
        PageGridSetupDlg dialog(TRUE, FALSE, 500.9, 1000.0);
        EXPECT_EQ(dialog.DoModal(), c.bAccepted ? IDOK : IDCANCEL);
        // The members are compared after an accepted OK, which carries the fields over into them.
        // The horizontal density was not edited and comes back as the 500 shown.
        if (c.bAccepted) {
            EXPECT_EQ(dialog.m_nVertical, std::stoi(c.pszValue));
            EXPECT_EQ(dialog.m_bSnap, 1);
            EXPECT_EQ(dialog.m_nHorizontal, 500);
        }
    }
    EXPECT_EQ(driver.Unanswered(), 0);
    platform::UseLocaleLanguage();
}

} // namespace
