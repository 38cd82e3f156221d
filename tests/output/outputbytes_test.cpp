// The bytes the exports write for one drawing of every kind of item, pinned by their hashes:
// the writers' buffering, number text and picture drawing are free to get faster, never to
// change a byte. The PostScript's creation date is the one line that varies between runs.
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/document/orvantadoc.h"
#include "Dudoviza/export/bitmapfile.h"
#include "Dudoviza/items/clipitem.h"
#include "Dudoviza/items/gcircle.h"
#include "Dudoviza/items/gellipse.h"
#include "Dudoviza/items/gline.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/grectangle.h"
#include "Dudoviza/items/groupitem.h"
#include "Dudoviza/items/gsinecurve.h"
#include "Dudoviza/items/guilloche.h"
#include "Dudoviza/output/psexport.h"
#include "platform/core/file.h"
#include "platform/gdi/screen.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/output/testdrawing.h"
#include "tests/support/ghostscript.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

CPolyLine* Curve(double x, double y)
{
    auto* p = new CPolyLine;
    p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_MOVETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + 30.25, y + 80.125), PL_BEZIERTO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + 90.0 / 7.0, y - 20.0 / 3.0), PL_BEZIERTO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + 140.003, y + 0.0004), PL_BEZIERTO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x + 160, y + 60), PL_LINETO));
    p->m_PointList.AddTail(CPLPoint(CFPoint(x, y), PL_CLOSEFIGURE));
    return p;
}

// Every kind the exports write, with thin, wide, mitred and filled lines and numbers of all
// the forms the number text has (whole, short, long, tiny).
void FillDrawing(CGraphes& g)
{
    g.AddItem(new CLine(CFPoint(100, 100), CFPoint(300.5, 140.0 / 3.0)));
    auto* pRect = new CRectangle(CFPoint(120, 200), CFPoint(260, 300), 0.0);
    pRect->m_LineCharacter.m_dWidth = 6.5;
    pRect->m_FillStruct.m_nKind = FILL_WINDING;
    g.AddItem(pRect);
    g.AddItem(new CRectangle(CFPoint(300.125, 220), CFPoint(380, 260.0 / 7.0), 0.0));
    g.AddItem(new CCircle(CFPoint(400, 200), 50));
    auto* pEllipse = new CEllipse(CFPoint(330, 400), CFPoint(470, 460), 30);
    pEllipse->m_FillStruct.m_nKind = FILL_EVENODD;
    g.AddItem(pEllipse);
    auto* pCurve = Curve(100, 400);
    pCurve->m_LineCharacter.m_dWidth = 12.0;
    pCurve->m_LineCharacter.m_nJoin = kPSJoinMiter;
    pCurve->m_LineCharacter.m_nCap = kPSCapProjecting;
    g.AddItem(pCurve);
    auto* pSine = new CSineCurve(20, 60, 0, 240);
    pSine->Offset(150, 550);
    g.AddItem(pSine);
    auto* pGroup = new CGroupItem;
    pGroup->AddItem(CGExtItem(new CCircle(CFPoint(480, 600), 20)));
    pGroup->AddItem(CGExtItem(new CLine(CFPoint(460, 640), CFPoint(520, 660))));
    g.AddItem(pGroup);
    auto* pClip = new CGClipItem(Curve(100, 650));
    pClip->GetItemList().AddTail(new CCircle(CFPoint(175, 700), 80));
    g.AddItem(pClip);
    auto* pGuilloche = new CGuilloche;
    pGuilloche->AddItemAt(Curve(0, 0), CFPoint(0, 0));
    pGuilloche->RotateCS(CFPoint(0, 0), CFComplex(0.8, 0.6));
    pGuilloche->Offset(420, 700);
    g.AddItem(pGuilloche);
}

std::string Sha256(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

// The file without its creation date line, the one thing that depends on the time of the run.
std::string WithoutDate(std::string bytes)
{
    const size_t at = bytes.find("%%CreationDate:");
    if (at != std::string::npos)
        bytes.erase(at, bytes.find("\r\n", at) - at);
    return bytes;
}

// A preview EPS leads with a binary header that gives the PostScript's length and the
// preview's offset, so the date's length (a Tuesday is longer than a Monday) moves those two
// numbers too: they are checked against the layout and blanked, every other byte is kept.
std::string WithoutDateInSections(std::string bytes)
{
    constexpr unsigned char kDosEpsMagic[4] = {0xC5, 0xD0, 0xD3, 0xC6};
    constexpr size_t kPsAtField = 4, kPsLengthField = 8, kTiffAtField = 20, kTiffLengthField = 24;
    constexpr size_t kFieldsEnd = 28;
    if (bytes.size() < kFieldsEnd || std::memcmp(bytes.data(), kDosEpsMagic, sizeof kDosEpsMagic) != 0)
        return WithoutDate(bytes);
    const auto field = [&bytes](size_t at) {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return size_t(value);
    };
    const size_t psAt = field(kPsAtField), psLength = field(kPsLengthField);
    const size_t tiffAt = field(kTiffAtField), tiffLength = field(kTiffLengthField);
    EXPECT_EQ(tiffAt, psAt + psLength);
    EXPECT_EQ(tiffAt + tiffLength, bytes.size());
    if (psAt < kFieldsEnd || tiffAt + tiffLength > bytes.size() || psAt + psLength > bytes.size())
        return {};
    std::string header = bytes.substr(0, psAt);
    header.replace(kPsLengthField, 4, 4, '\0');
    header.replace(kTiffAtField, 4, 4, '\0');
    return header + WithoutDate(bytes.substr(psAt, psLength)) + bytes.substr(tiffAt, tiffLength);
}

class OutputBytesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::PinScreenMetrics(&m_screen);
        FillDrawing(outputtest::NewDrawing(m_doc)->m_Graphes);
    }
    void TearDown() override { platform::PinScreenMetrics(nullptr); }

    std::string Export(const std::string& name, int nFormat, BOOL bPreview)
    {
        PSExportRequest request;
        request.strPathName = m_dir.file(name).c_str();
        request.strFileTitle = name.c_str();
        request.nFormat = nFormat;
        request.bPreview = bPreview;
        request.nPreviewDpi = 50;
        CPSExport exporter(request.strPathName);
        EXPECT_TRUE(exporter.ExportPostScript(&m_doc, request)) << name;
        return WithoutDateInSections(testsupport::ReadFileBytes(m_dir.file(name)));
    }

    platform::ScreenMetrics m_screen;
    platform::ui::CTestDriver m_driver;
    testsupport::TempDir m_dir;
    COrvantaDoc m_doc;
};

} // namespace

TEST_F(OutputBytesTest, PostScriptAndEpsKeepTheirBytes)
{
    EXPECT_EQ(Sha256(Export("page.ps", 1, FALSE)), "0331d55f794931a979c70df2fd3f5b57f409f07cd8881adca37f80c50fb9cde6");
    EXPECT_EQ(Sha256(Export("plain.eps", 2, FALSE)), "2702ae4aa3966f2d48606dec28837a1769b905ae95c8f9c902b3f700064f9ff2");
    // The preview draws the exported items: everything, selected as the Export command does
    // when nothing is.
    for (CLayer* pLayer : m_doc.m_pAllLayer->m_LayerList)
        for (const CGExtItem& link : pLayer->m_Graphes.m_ItemList)
            m_doc.m_pAllLayer->m_SelectedList.AddSelectedItem(link);
    EXPECT_EQ(Sha256(Export("preview.eps", 2, TRUE)), "782becdef98644136a3844ea60391d8df46ffb5dcef4f6f51f770711f297ee92");
}

// Narrow strips and small bands, so that items cross strip and band edges and most strips
// meet only some of the items.
TEST_F(OutputBytesTest, BitmapKeepsItsBytes)
{
    m_screen.nWidth = 333;
    platform::PinScreenMetrics(&m_screen);
    for (POSITION pos = m_doc.m_pAllLayer->m_LayerList.GetHead()->m_Graphes.m_ItemList.GetHeadPosition();
         pos != nullptr;)
        m_doc.m_pAllLayer->m_LayerList.GetHead()->m_Graphes.m_ItemList.GetNext(pos).m_pItem->GetSelectFlag() = 1;
    CFRect area(60, 40, 620, 820);
    COLORREF background = RGB(250, 245, 230);
    CFile file;
    ASSERT_TRUE(file.Open(m_dir.file("picture.bmp").c_str(), CFile::modeCreate | CFile::modeWrite));
    ASSERT_TRUE(WriteBitmapFile(150, &area, m_doc.m_pAllLayer, &file, &background));
    file.Close();
    EXPECT_EQ(Sha256(testsupport::ReadFileBytes(m_dir.file("picture.bmp"))),
              "a68aea1206bfe5869826f37b2166ec741ca3b7a78b4c416438769d47b856933f");
}
