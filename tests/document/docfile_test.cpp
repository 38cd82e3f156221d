// The drawing file: its bytes for a new drawing, round trips of drawings with items, older
// headerless files, version words, damaged and truncated files, and failed saves that must
// leave the previous file alone.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/locatetool.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/guilloche.h"
#include "platform/core/archive.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/document/messageboxes.h"
#include "tests/support/archivebytes.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

using platform::ui::CTestDriver;
using testsupport::Bytes;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::ToHex;
using testsupport::WriteFileBytes;

// An item whose storing fails as a full disk does, part way through the file.
class CDiskFullTestItem : public CLine {
    DECLARE_SERIAL(CDiskFullTestItem)
public:
    void Serialize(CArchive& ar) override
    {
        CLine::Serialize(ar);
        if (ar.IsStoring())
            AfxThrowFileException(CFileException::diskFull);
    }
};
IMPLEMENT_SERIAL(CDiskFullTestItem, CLine, 1)

namespace {

const char kOldVersionPrompt[] = "可能是前一版本,试图转换...";

// A document as the program makes a new one: A4 portrait, one drawing with its first layer.
void MakeNewDrawing(COrvantaDoc& doc)
{
    doc.OnNewDocument();
    doc.m_PaperSize.m_strName = "A4";
    doc.m_PaperSize.m_bLandscape = 0;
    doc.m_PaperSize.SetSizeByName();
    auto* pAll = new CAllLayer;
    pAll->m_pDoc = &doc;
    pAll->AddLayer(kFirstLayerName);
    doc.m_AllLayerList.AddTail(pAll);
    doc.m_pAllLayer = pAll;
}

GUIDELINE* AddGuideLine(COrvantaDoc& doc, short nType, CFPoint origin, CFVector direction)
{
    auto* pGuide = new GUIDELINE;
    pGuide->m_nType = nType;
    pGuide->m_ptOrigin = origin;
    pGuide->m_vDirection = direction;
    doc.m_LocateTool.m_GuideLineList.AddTail(pGuide);
    return pGuide;
}

// One stored guideline's own data: origin, direction, kind.
std::string GuideLineData(double x, double y, double dx, double dy, WORD nType)
{
    return Bytes().d(x).d(y).d(dx).d(dy).w(nType).s;
}

// The stored form of a drawing of one empty layer, assembled by hand from the published
// archive rules: new-class tags, counts and counted strings.
std::string EmptyDrawingObject()
{
    Bytes b;
    b.w(0xFFFF).w(1).w(9);
    b.s += "CAllLayer";
    b.w(1); // layers
    b.w(0xFFFF).w(1).w(6);
    b.s += "CLayer";
    b.w(0); // items
    b.s += '\x0A';
    b.s += "BackGround";
    b.i32(1).i32(0).i32(1); // visible, locked, output
    return b.s;
}

std::string NewDrawingFile(WORD wVersion = 0xF1F0)
{
    Bytes b;
    b.w(wVersion);
    b.s += '\x02';
    b.s += "A4";
    b.i32(0); // portrait
    b.w(0);   // colours
    b.w(1);   // drawings
    b.s += EmptyDrawingObject();
    b.d(297 / 25.3995).d(210 / 25.3995);
    b.w(0); // guidelines
    return b.s;
}

class DrawingFile : public ::testing::Test {
protected:
    std::string Save(COrvantaDoc& doc, const std::string& name = "drawing.vlm")
    {
        const std::string path = m_dir.file(name);
        EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
        return ReadFileBytes(path);
    }
    // Opens bytes written to a file; the document's answer.
    BOOL Open(COrvantaDoc& doc, const std::string& bytes, const std::string& name = "in.vlm")
    {
        WriteFileBytes(m_dir.file(name), bytes);
        return doc.OnOpenDocument(m_dir.file(name).c_str());
    }
    std::vector<CString> Prompts() const
    {
        std::vector<CString> texts;
        for (const auto& shown : m_driver.Transcript())
            texts.push_back(shown.strText);
        return texts;
    }

    CTestDriver m_driver;
    doctest::MessagesAsBoxes m_boxes;
    TempDir m_dir;
};

TEST_F(DrawingFile, NewDrawingIsStoredAsTheLayoutGivesAndReadBack)
{
    COrvantaDoc doc;
    MakeNewDrawing(doc);
    const std::string expected = NewDrawingFile();
    EXPECT_EQ(ToHex(Save(doc)), ToHex(expected));
    EXPECT_FALSE(doc.IsModified());

    COrvantaDoc loaded;
    ASSERT_TRUE(Open(loaded, expected));
    EXPECT_TRUE(Prompts().empty());
    ASSERT_NE(loaded.GetCurAllLayer(), nullptr);
    EXPECT_EQ(loaded.GetCurAllLayer()->m_pDoc, &loaded);
    ASSERT_NE(loaded.GetCurrentLayer(), nullptr);
    EXPECT_STREQ(loaded.GetCurrentLayer()->GetName(), "BackGround");
    EXPECT_EQ(loaded.m_PaperSize.m_strName, "A4");
    EXPECT_DOUBLE_EQ(loaded.m_PaperSize.m_dHeight, 297 / 25.3995);
    EXPECT_DOUBLE_EQ(loaded.m_PaperSize.m_dWidth, 210 / 25.3995);
    EXPECT_TRUE(loaded.m_LocateTool.m_GuideLineList.IsEmpty());
}

TEST_F(DrawingFile, GuidelinesAreStoredAfterThePageAndRoundTripByteForByte)
{
    std::string first;
    {
        COrvantaDoc doc;
        MakeNewDrawing(doc);
        AddGuideLine(doc, 0, CFPoint(0, 144.5), CFVector(1, 0));
        AddGuideLine(doc, 3, CFPoint(-10, 20), CFVector(0.6, -0.8));
        first = Save(doc);
    }
    // The list replaces the empty one of a new drawing. The drawing took map indexes 1-4
    // (class, drawing, class, layer), so GUIDELINE is class 5 and the second guideline refers
    // to it by index.
    std::string expected = NewDrawingFile();
    expected.resize(expected.size() - 2);
    Bytes list;
    list.w(2).w(0xFFFF).w(1).w(9);
    list.s += "GUIDELINE";
    list.s += GuideLineData(0, 144.5, 1, 0, 0);
    list.w(0x8005);
    list.s += GuideLineData(-10, 20, 0.6, -0.8, 3);
    EXPECT_EQ(ToHex(first), ToHex(expected + list.s));

    COrvantaDoc loaded;
    ASSERT_TRUE(Open(loaded, first));
    const CTypedPtrList<CObList, GUIDELINE*>& guides = loaded.m_LocateTool.m_GuideLineList;
    ASSERT_EQ(guides.GetCount(), 2);
    const GUIDELINE* pSlanted = guides.GetTail();
    EXPECT_EQ(pSlanted->m_nType, 3);
    EXPECT_EQ(pSlanted->m_ptOrigin.x, -10);
    EXPECT_EQ(pSlanted->m_vDirection.y, -0.8);
    EXPECT_EQ(ToHex(Save(loaded, "again.vlm")), ToHex(first));
    // The tool snaps to the document's current drawing.
    ASSERT_EQ(loaded.m_LocateTool.m_pOwner, &loaded);
    EXPECT_EQ(loaded.m_LocateTool.m_pOwner->GetCurrentDrawing(), loaded.GetCurAllLayer());
}

TEST_F(DrawingFile, VersionWordsOfTheCurrentGenerationAreKeptAndWrittenBack)
{
    for (const WORD wVersion : {WORD(0xF1F0), WORD(0xF0F0), WORD(0xFFFF)}) {
        SCOPED_TRACE(wVersion);
        COrvantaDoc doc;
        const std::string file = NewDrawingFile(wVersion);
        ASSERT_TRUE(Open(doc, file));
        EXPECT_EQ(doc.m_wVersion, wVersion);
        EXPECT_EQ(ToHex(Save(doc)), ToHex(file));
    }
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(DrawingFile, ItemsOfSeveralClassesAndColoursRoundTripByteForByte)
{
    std::string first;
    {
        COrvantaDoc doc;
        MakeNewDrawing(doc);
        doc.m_PaperSize.m_bLandscape = 1;
        doc.m_PaperSize.SetSizeByName();
        CAllLayer* pAll = doc.GetCurAllLayer();
        pAll->AddItem(new CLine(CFPoint(1, 2), CFPoint(30, 40)));
        pAll->AddItem(new CCircle(CFPoint(5, 5), 3));
        CLayer* pTop = pAll->AddLayer("Top");
        pTop->SetLocked(1);
        pTop->m_Graphes.AddItem(new CRectangle(CFPoint(0, 0), CFPoint(10, 20), 2));
        pTop->m_Graphes.AddItem(new CEllipse(CFPoint(0, 0), CFPoint(10, 0), 4));
        pTop->m_Graphes.AddItem(new CLine(CFPoint(-1, -1), CFPoint(1, 1)));
        COLORSTRUCT red;
        SetColorCMYK(&red, "Red", 0, 255, 255, 0);
        doc.m_ColorList.AddTail(red);
        first = Save(doc, "first.vlm");
    }
    COrvantaDoc loaded;
    ASSERT_TRUE(Open(loaded, first));
    ASSERT_EQ(loaded.GetCurAllLayer()->m_LayerList.GetCount(), 2);
    EXPECT_EQ(loaded.GetCurAllLayer()->m_LayerList.GetHead()->m_Graphes.m_ItemList.GetCount(), 2);
    EXPECT_EQ(loaded.GetCurrentLayer()->m_Graphes.m_ItemList.GetCount(), 3);
    EXPECT_EQ(loaded.GetCurrentLayer()->IsLocked(), 1);
    ASSERT_EQ(loaded.m_ColorList.GetCount(), 1);
    EXPECT_STREQ(loaded.m_ColorList.GetHead().szName, "Red");
    EXPECT_EQ(loaded.m_PaperSize.m_bLandscape, 1);
    EXPECT_GT(loaded.m_PaperSize.m_dWidth, loaded.m_PaperSize.m_dHeight);
    EXPECT_EQ(ToHex(Save(loaded, "second.vlm")), ToHex(first));
    // Each colour is 32 name bytes and six words, no cached screen colour.
    const size_t nHeader = 2 + 1 + 2 + 4;
    EXPECT_EQ(first.substr(nHeader, 2), std::string("\x01\x00", 2));
    EXPECT_EQ(first.substr(nHeader + 2, 3), "Red");
    EXPECT_EQ(first.substr(nHeader + 2 + 44, 2), std::string("\x01\x00", 2)); // the drawing count
}

TEST_F(DrawingFile, OldHeaderlessFileIsReadOnTheSecondAttemptAndSavedWithAHeader)
{
    Bytes old;
    old.w(0); // colours: the file starts here
    old.w(1);
    old.s += EmptyDrawingObject();
    old.d(5).d(7); // height, width; no guideline list at all
    COrvantaDoc doc;
    ASSERT_TRUE(Open(doc, old.s));
    ASSERT_EQ(Prompts(), std::vector<CString>{kOldVersionPrompt});
    EXPECT_EQ(m_driver.Transcript()[0].nType & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(doc.m_wVersion, kDocVersionOldFile);
    EXPECT_EQ(doc.m_PaperSize.m_strName, "Custom");
    EXPECT_EQ(doc.m_PaperSize.m_bLandscape, 0);
    EXPECT_EQ(doc.m_PaperSize.m_dHeight, 5);
    EXPECT_EQ(doc.m_PaperSize.m_dWidth, 7);
    ASSERT_NE(doc.GetCurrentLayer(), nullptr);

    Bytes header;
    header.w(0xF1F0);
    header.s += '\x06';
    header.s += "Custom";
    header.i32(0);
    EXPECT_EQ(ToHex(Save(doc)), ToHex(header.s + old.s + std::string("\x00\x00", 2)));
    EXPECT_EQ(doc.m_wVersion, kDocVersion);
}

TEST_F(DrawingFile, MissingOrDamagedGuidelineListStillOpensTheDrawingWithoutGuidelines)
{
    std::string file = NewDrawingFile();
    file.resize(file.size() - 2); // ends after the page width
    Bytes damaged;
    damaged.w(2).w(0xFFFF).w(1).w(20);
    damaged.s += "NoSuchGuidelineClass";
    // A guideline that refers back to the drawing object (map index 2) would give it two owners.
    const std::string backReference = Bytes().w(1).w(2).s;
    // The first of two guidelines is whole; the guideline read before the failure goes too.
    Bytes cutShort;
    cutShort.w(2).w(0xFFFF).w(1).w(9);
    cutShort.s += "GUIDELINE";
    cutShort.s += GuideLineData(1, 2, 1, 0, 0);
    cutShort.w(0x8005).d(3);
    const std::string nullGuide = Bytes().w(1).w(0).s;
    for (const std::string& variant : {file, file + damaged.s, file + std::string("\x05\x00\x00", 3),
                                       file + backReference, file + cutShort.s, file + nullGuide}) {
        SCOPED_TRACE(ToHex(variant.substr(file.size())));
        COrvantaDoc doc;
        ASSERT_TRUE(Open(doc, variant));
        EXPECT_TRUE(doc.m_LocateTool.m_GuideLineList.IsEmpty());
        EXPECT_STREQ(doc.GetCurrentLayer()->GetName(), "BackGround");
    }
    EXPECT_TRUE(Prompts().empty());
}

// The bytes of a drawing file, A4 portrait, holding the given drawing.
std::string DrawingFileOf(CAllLayer& all)
{
    Bytes header;
    header.w(0xF1F0).s += '\x02';
    header.s += "A4";
    header.i32(0).w(0);
    const std::string body = testsupport::Store([&](CArchive& ar) {
        ar.WriteCount(1);
        ar << &all;
        ar << 11.0 << 8.0;
        ar.WriteCount(0);
    });
    return header.s + body;
}

// A file whose second layer refers back to the first layer's item: one item, two owners.
std::string ItemOwnedTwiceFile()
{
    CAllLayer all;
    all.AddLayer(kFirstLayerName);
    CLine line(CFPoint(0, 0), CFPoint(1, 1));
    all.m_pCurLayer->m_Graphes.m_ItemList.AddTail(CGExtItem(&line));
    CLayer* pSecond = all.AddLayer("Second");
    pSecond->m_Graphes.m_ItemList.AddTail(CGExtItem(&line));
    const std::string file = DrawingFileOf(all);
    // The line is the test's own: the layers only borrowed it.
    for (POSITION pos = all.m_LayerList.GetHeadPosition(); pos != nullptr;)
        all.m_LayerList.GetNext(pos)->m_Graphes.m_ItemList.RemoveAll();
    return file;
}

// Files whose layer holds a line and then a container that holds the same line again: in a
// clip container's items, as its clip path, among a guilloche's members.
std::vector<std::string> ContainerOwnsItemTwiceFiles()
{
    CLine line(CFPoint(0, 0), CFPoint(1, 1));
    CGClipItem inItems(new CRectangle(CFPoint(0, 0), CFPoint(5, 5), 0));
    inItems.GetItemList().AddTail(&line);
    CGClipItem asClipPath(&line);
    CGuilloche guilloche;
    guilloche.m_Members.Add(new CEllipse(CFPoint(1, 2), CFPoint(3, 2), 1));
    guilloche.m_Members.Add(&line);
    std::vector<std::string> files;
    for (CGItem* pContainer : std::initializer_list<CGItem*>{&inItems, &asClipPath, &guilloche}) {
        CAllLayer all;
        all.AddLayer(kFirstLayerName);
        all.m_pCurLayer->m_Graphes.m_ItemList.AddTail(CGExtItem(&line));
        all.m_pCurLayer->m_Graphes.m_ItemList.AddTail(CGExtItem(pContainer));
        files.push_back(DrawingFileOf(all));
        all.m_pCurLayer->m_Graphes.m_ItemList.RemoveAll();
    }
    // The containers only borrowed the line.
    inItems.GetItemList().RemoveTail();
    asClipPath.m_pClipPath = nullptr;
    guilloche.m_Members.RemoveAt(1);
    return files;
}

// A file whose layer claims about four thousand million items and holds two lines: the room
// for a layer's items grows with the items read, never taken from the count in the file.
std::string ItemCountBeyondTheDataFile()
{
    CAllLayer all;
    all.AddLayer(kFirstLayerName);
    CLine first(CFPoint(0, 0), CFPoint(1, 1));
    CLine second(CFPoint(2, 0), CFPoint(3, 1));
    all.m_pCurLayer->m_Graphes.m_ItemList.AddTail(CGExtItem(&first));
    all.m_pCurLayer->m_Graphes.m_ItemList.AddTail(CGExtItem(&second));
    std::string file = DrawingFileOf(all);
    all.m_pCurLayer->m_Graphes.m_ItemList.RemoveAll();
    // The layer's item count follows its class name.
    const std::string_view layerClass = "CLayer";
    const size_t nCountAt = file.find(layerClass) + layerClass.size();
    file.replace(nCountAt, 2, Bytes().w(0xFFFF).i32(0xFFFFFFF0).s);
    return file;
}

TEST_F(DrawingFile, GuidelinesPastTheShortCountAndObjectIndexRoundTrip)
{
    constexpr int kGuides = 70000;
    std::string first;
    {
        COrvantaDoc doc;
        MakeNewDrawing(doc);
        for (int i = 0; i < kGuides; ++i)
            AddGuideLine(doc, 1, CFPoint(i, 0), CFVector(0, 1));
        first = Save(doc, "guides.vlm");
    }
    // The list count is 0xFFFF and a 32-bit count, right after the page width.
    const std::string plain = NewDrawingFile();
    const size_t nListAt = plain.size() - 2;
    EXPECT_EQ(ToHex(first.substr(0, nListAt)), ToHex(plain.substr(0, nListAt)));
    EXPECT_EQ(ToHex(first.substr(nListAt, 6)), ToHex(Bytes().w(0xFFFF).i32(kGuides).s));

    COrvantaDoc loaded;
    ASSERT_TRUE(Open(loaded, first));
    ASSERT_EQ(loaded.m_LocateTool.m_GuideLineList.GetCount(), kGuides);
    EXPECT_EQ(loaded.m_LocateTool.m_GuideLineList.GetTail()->m_ptOrigin.x, kGuides - 1);
    EXPECT_EQ(Save(loaded, "again.vlm") == first, true);
}

TEST_F(DrawingFile, TruncatedOrDamagedFileIsRefusedAndTheOpenDrawingKept)
{
    const std::string good = NewDrawingFile();
    std::string badClass = good;
    badClass.replace(badClass.find("CAllLayer"), 9, "CNoLayerX");
    std::vector<std::string> damaged{good.substr(0, good.size() / 2), badClass, ItemOwnedTwiceFile(),
                                     ItemCountBeyondTheDataFile()};
    for (const std::string& file : ContainerOwnsItemTwiceFiles())
        damaged.push_back(file);
    for (const std::string& bad : damaged) {
        COrvantaDoc doc;
        MakeNewDrawing(doc);
        CAllLayer* pBefore = doc.GetCurAllLayer();
        doc.GetCurAllLayer()->AddItem(new CLine);
        GUIDELINE* pGuide = AddGuideLine(doc, 1, CFPoint(5, 0), CFVector(0, 1));
        doc.m_PaperSize.m_strName = "Letter";
        doc.SetModifiedFlag(FALSE);
        m_driver.ClearTranscript();

        EXPECT_FALSE(Open(doc, bad));
        const std::vector<CString> prompts = Prompts();
        ASSERT_FALSE(prompts.empty());
        EXPECT_EQ(prompts.back(), "Unexpected file format.");
        EXPECT_EQ(doc.GetCurAllLayer(), pBefore);
        EXPECT_EQ(doc.m_AllLayerList.GetCount(), 1);
        EXPECT_EQ(doc.GetCurrentLayer()->m_Graphes.m_ItemList.GetCount(), 1);
        ASSERT_EQ(doc.m_LocateTool.m_GuideLineList.GetCount(), 1);
        EXPECT_EQ(doc.m_LocateTool.m_GuideLineList.GetHead(), pGuide);
        EXPECT_EQ(doc.m_PaperSize.m_strName, "Letter");
        EXPECT_EQ(doc.m_wVersion, kDocVersion);
        EXPECT_FALSE(doc.IsModified());
    }
}

// A drawing whose layer holds groups nested nGroups deep, the innermost empty, assembled by
// hand: eight bytes a level (the group class's tag, its mode, a count of one).
std::string NestedGroupsFile(int nGroups)
{
    constexpr WORD kGroupClassTag = 0x8005; // CAllLayer, its object, CLayer, its object, then CGroupItem
    Bytes b;
    b.w(0xF1F0);
    b.s += '\x02';
    b.s += "A4";
    b.i32(0);
    b.w(0);
    b.w(1);
    b.w(0xFFFF).w(1).w(9);
    b.s += "CAllLayer";
    b.w(1);
    b.w(0xFFFF).w(1).w(6);
    b.s += "CLayer";
    b.w(1);
    b.w(0xFFFF).w(1).w(10);
    b.s += "CGroupItem";
    b.i32(1).w(nGroups > 1 ? 1 : 0);
    for (int i = 1; i < nGroups; ++i)
        b.w(kGroupClassTag).i32(1).w(i + 1 < nGroups ? 1 : 0);
    b.s += '\x0A';
    b.s += "BackGround";
    b.i32(1).i32(0).i32(1);
    b.d(297 / 25.3995).d(210 / 25.3995);
    b.w(0);
    return b.s;
}

// The groups inside the group, counted down to the innermost.
int NestingOf(CGroupItem* pGroup)
{
    int n = 1;
    while (pGroup->GetCount() == 1 && (pGroup = dynamic_cast<CGroupItem*>(pGroup->GetHead().m_pItem)) != nullptr)
        ++n;
    return n;
}

// Groups nested deeper than the archive reads (a file of a few bytes a level could otherwise
// exhaust the stack) are refused with one message that says so, in levels as the user counts
// them (the drawing and its layer take two of the archive's, so 998 groups are the most); the
// open drawing is kept. Nesting up to the limit opens and saves again.
TEST_F(DrawingFile, GroupsNestedPastTheLimitAreRefusedWithAMessage)
{
    constexpr int kDeepestGroups = CArchive::kMostNestedObjects - 2;
    {
        COrvantaDoc doc;
        const std::string file = NestedGroupsFile(kDeepestGroups);
        ASSERT_TRUE(Open(doc, file));
        CGraphes& items = doc.GetCurrentLayer()->m_Graphes;
        ASSERT_EQ(items.m_ItemList.GetCount(), 1);
        auto* pOuter = dynamic_cast<CGroupItem*>(items.m_ItemList.GetHead().m_pItem);
        ASSERT_NE(pOuter, nullptr);
        EXPECT_EQ(NestingOf(pOuter), kDeepestGroups);
        EXPECT_EQ(Save(doc, "again.vlm") == file, true);
    }
    for (int nGroups : {kDeepestGroups + 1, 10000}) {
        SCOPED_TRACE(nGroups);
        COrvantaDoc doc;
        MakeNewDrawing(doc);
        CAllLayer* pBefore = doc.GetCurAllLayer();
        doc.GetCurAllLayer()->AddItem(new CLine);
        doc.SetModifiedFlag(FALSE);
        m_driver.ClearTranscript();

        EXPECT_FALSE(Open(doc, NestedGroupsFile(nGroups)));
        const std::string expected = m_dir.file("in.vlm") +
                                     "\nThe file nests objects within one another more than 998 levels deep and "
                                     "cannot be opened.";
        EXPECT_EQ(Prompts(), std::vector<CString>{expected.c_str()});
        EXPECT_EQ(doc.GetCurAllLayer(), pBefore);
        EXPECT_EQ(doc.GetCurrentLayer()->m_Graphes.m_ItemList.GetCount(), 1);
        EXPECT_EQ(doc.m_wVersion, kDocVersion);
        EXPECT_FALSE(doc.IsModified());
    }
}

// A group nested deeper than the archive writes, built in memory, is not saved: one message,
// counting levels as the user does (a group on a layer is the first, the line in the
// innermost group the last), and the file saved before stays as it was, with no temporary
// file beside it. A line in 997 groups, 998 levels, is saved.
TEST_F(DrawingFile, SavingGroupsNestedPastTheLimitKeepsTheFile)
{
    constexpr int kDeepestLevels = CArchive::kMostNestedObjects - 2;
    for (int nGroups : {kDeepestLevels - 1, kDeepestLevels, 20000}) {
        SCOPED_TRACE(nGroups);
        COrvantaDoc doc;
        MakeNewDrawing(doc);
        doc.GetCurAllLayer()->AddItem(new CLine(CFPoint(1, 2), CFPoint(3, 4)));
        const std::string path = m_dir.file("drawing.vlm");
        const std::string previous = Save(doc);
        auto* pGroup = new CGroupItem;
        pGroup->AddItem(CGExtItem(new CLine(CFPoint(5, 6), CFPoint(7, 8))));
        for (int i = 1; i < nGroups; ++i) {
            auto* pOuter = new CGroupItem;
            pOuter->AddItem(CGExtItem(pGroup));
            pGroup = pOuter;
        }
        // Straight into the list: adding through the drawing would measure the group first.
        doc.GetCurrentLayer()->m_Graphes.m_ItemList.AddTail(CGExtItem(pGroup));
        m_driver.ClearTranscript();

        const bool bFits = nGroups + 1 <= kDeepestLevels;
        EXPECT_EQ(doc.OnSaveDocument(path.c_str()), bFits ? TRUE : FALSE);
        size_t nFiles = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_dir.path()))
            ++nFiles;
        EXPECT_EQ(nFiles, 1u);
        if (bFits) {
            EXPECT_EQ(Prompts(), std::vector<CString>{});
            continue;
        }
        const std::string expected = path +
                                     " was not saved: the document nests objects within one another more than 998 "
                                     "levels deep. The file on disk is unchanged.";
        EXPECT_EQ(Prompts(), std::vector<CString>{expected.c_str()});
        EXPECT_EQ(ReadFileBytes(path), previous);
    }
}

TEST_F(DrawingFile, FailedSaveLeavesThePreviousFileAndNoTemporaryFile)
{
    const std::string path = m_dir.file("kept.vlm");
    const std::string previous = NewDrawingFile();
    WriteFileBytes(path, previous);

    COrvantaDoc doc;
    MakeNewDrawing(doc);
    doc.GetCurAllLayer()->AddItem(new CDiskFullTestItem);
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(Prompts(), std::vector<CString>{"Destination disk drive is full."});
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ReadFileBytes(path), previous);
    size_t nFiles = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_dir.path()))
        ++nFiles;
    EXPECT_EQ(nFiles, 1u);

    // Once it can be written, the new file takes the old one's place and permissions.
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    doc.GetCurAllLayer()->m_pCurLayer->m_Graphes.m_ItemList.GetHead().DeleteItem();
    doc.GetCurAllLayer()->m_pCurLayer->m_Graphes.m_ItemList.RemoveAll();
    EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(ReadFileBytes(path), previous);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(doc.IsModified());

    // A folder that does not exist: nothing to keep, the failure reported as such.
    m_driver.ClearTranscript();
    const std::string nowhere = m_dir.file("no/such/folder/x.vlm");
    EXPECT_FALSE(doc.OnSaveDocument(nowhere.c_str()));
    ASSERT_EQ(m_driver.Transcript().size(), 1u);
    EXPECT_NE(std::string(m_driver.Transcript()[0].strText).find(nowhere), std::string::npos);
}

TEST(PaperSize, NamedSizesInInchesAndCanvasExtents)
{
    struct Case {
        const char* pszName;
        int bLandscape;
        BOOL bFound;
        double dWidth, dHeight;
    };
    const Case cases[] = {
        {"A4", 0, TRUE, 8.2679, 11.6931},
        {"A4", 1, TRUE, 11.6931, 8.2679},
        {"Envelope #10", 0, TRUE, 9.5002, 4.1300},
        {"a4", 0, FALSE, 1, 2},
        {"Custom", 0, FALSE, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CPaperSize paper;
        paper.m_dWidth = 1;
        paper.m_dHeight = 2;
        paper.m_strName = c.pszName;
        paper.m_bLandscape = c.bLandscape;
        EXPECT_EQ(paper.SetSizeByName(), c.bFound);
        EXPECT_NEAR(paper.m_dWidth, c.dWidth, 1e-4);
        EXPECT_NEAR(paper.m_dHeight, c.dHeight, 1e-4);
    }

    CPaperSize a4;
    CCanvasExtent extent;
    extent.SetFromPaper(a4);
    EXPECT_EQ(extent.m_nVertExtent, 24);
    EXPECT_EQ(extent.m_nHorzExtent, 20);
    std::swap(a4.m_dWidth, a4.m_dHeight);
    extent.SetFromPaper(a4);
    EXPECT_EQ(extent.m_nVertExtent, 20);
    EXPECT_EQ(extent.m_nHorzExtent, 24);
}

} // namespace

// A drawing saved under the name of a symbolic link: the link stays a link (relative or
// absolute, a chain of them) and the file it names gets the new drawing.
TEST_F(DrawingFile, SavingThroughALinkReplacesTheFileItNames)
{
    namespace fs = std::filesystem;
    fs::create_directories(m_dir.file("real"));
    const std::string previous = "an older drawing";
    const struct {
        const char* name;
        std::string link;   // what the link holds
        std::string chain;  // a second link before it, when not empty
    } cases[] = {
        {"relative", "real/card.vlm", ""},
        {"absolute", m_dir.file("real/card.vlm"), ""},
        {"through two links", "real/card.vlm", "middle.vlm"},
    };
    COrvantaDoc doc;
    MakeNewDrawing(doc);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(m_dir.file("real/card.vlm"), previous);
        fs::remove(m_dir.file("link.vlm"));
        fs::remove(m_dir.file("middle.vlm"));
        if (c.chain.empty()) {
            fs::create_symlink(c.link, m_dir.file("link.vlm"));
        } else {
            fs::create_symlink(c.link, m_dir.file(c.chain));
            fs::create_symlink(c.chain, m_dir.file("link.vlm"));
        }
        ASSERT_TRUE(doc.OnSaveDocument(m_dir.file("link.vlm").c_str()));
        EXPECT_TRUE(fs::is_symlink(m_dir.file("link.vlm")));
        EXPECT_EQ(ReadFileBytes(m_dir.file("real/card.vlm")), NewDrawingFile());
        // No temporary file beside the link or the target.
        for (const char* folder : {"", "real"})
            for (const auto& entry : fs::directory_iterator(m_dir.file(folder)))
                EXPECT_EQ(entry.path().extension(), entry.is_directory() ? "" : ".vlm") << entry.path();
    }
}

// A save killed before its rename leaves its temporary file; the next save into that folder
// removes those of processes that have ended, and leaves those of running saves (this
// process's own) and every other file.
TEST_F(DrawingFile, TheNextSaveRemovesTemporaryFilesOfKilledSaves)
{
    // The id of a process that has ended: a child that exits at once.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    const std::string own = std::to_string(getpid());
    const std::string dead = std::to_string(gone);
    const std::vector<std::string> stale = {".card.vlm." + dead + ".0.tmp", ".other.vlm." + dead + ".17.tmp"};
    const std::vector<std::string> kept = {".card.vlm." + own + ".99.tmp", "notes." + dead + ".0.tmp",
                                           ".card.vlm." + dead + ".x.tmp", "card.vlm.tmp"};
    for (const auto& name : stale)
        WriteFileBytes(m_dir.file(name), "half a drawing");
    for (const auto& name : kept)
        WriteFileBytes(m_dir.file(name), "someone's file");
    COrvantaDoc doc;
    MakeNewDrawing(doc);
    ASSERT_TRUE(doc.OnSaveDocument(m_dir.file("card.vlm").c_str()));
    for (const auto& name : stale)
        EXPECT_FALSE(std::filesystem::exists(m_dir.file(name))) << name;
    for (const auto& name : kept)
        EXPECT_EQ(ReadFileBytes(m_dir.file(name)), "someone's file") << name;
}
