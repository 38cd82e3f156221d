// A drawing file whose items hold damaged coordinates is exported as PostScript, as EPS with
// its preview and as a BMP picture: every conversion to int on the way holds in int's range
// (the sanitizer build checks each), and the undamaged rectangle is still in the picture.
#include "Dudoviza/export/bitmapexport.h"
#include "Dudoviza/output/psexport.h"
#include "platform/gdi/screen.h"
#include "platform/ui/testing/testdriver.h"
#include "tests/items/damageddrawing.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The grey of a 24-bit BMP's pixel (x, y from the top left); -1 outside or no such file.
int BmpGreyAt(const std::string& bytes, int x, int y)
{
    if (bytes.size() < 54)
        return -1;
    const auto le32 = [&](size_t at) {
        return int(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8 | uint8_t(bytes[at + 2]) << 16 |
                   uint8_t(bytes[at + 3]) << 24);
    };
    const int w = le32(18), h = le32(22);
    if (x < 0 || y < 0 || x >= w || y >= h)
        return -1;
    const size_t stride = (size_t(w) * 24 + 31) / 32 * 4;
    const size_t at = 54 + size_t(h - 1 - y) * stride + size_t(x) * 3 + 1;
    return at < bytes.size() ? uint8_t(bytes[at]) : -1;
}

} // namespace

TEST(DamagedDrawingExport, PostScriptEpsAndBmpAreWrittenWithDefinedResults)
{
    using namespace damageddrawing;
    const platform::ScreenMetrics screen{1280, 1024, 96, 96, 32};
    platform::PinScreenMetrics(&screen);
    platform::ui::CTestDriver driver;
    const DamagedFiles files;
    for (double v : kDamagedValues) {
        SCOPED_TRACE(v);
        COrvantaDoc doc;
        ASSERT_TRUE(files.Open(v, doc));
        // The exports take the selection, as the Export command makes it: every item.
        for (CLayer* pLayer : doc.m_pAllLayer->m_LayerList)
            for (POSITION p = pLayer->m_Graphes.m_ItemList.GetHeadPosition(); p != nullptr;)
                pLayer->m_Graphes.m_ItemList.GetNext(p).m_pItem->GetSelectFlag() = 1;
        for (int nFormat : {1, 2}) {
            const std::string name = nFormat == 1 ? "damaged.ps" : "damaged.eps";
            PSExportRequest request;
            request.strPathName = files.Dir().file(name).c_str();
            request.strFileTitle = name.c_str();
            request.nFormat = nFormat;
            request.bPreview = nFormat == 2;
            CPSExport exporter(request.strPathName);
            // Written, or refused with a message (a preview too large is lowered and said).
            driver.AnswerMessageBox(IDOK);
            exporter.ExportPostScript(&doc, request);
        }
        // The picture about the undamaged rectangle: its left edge (x 20, the pixels' column 10
        // with a pixel's rounding either side) is ink.
        driver.AnswerMessageBox(IDOK);
        const std::string bmp = files.Dir().file("damaged.bmp");
        std::remove(bmp.c_str());
        ASSERT_TRUE(ExportBitmapFile(bmp.c_str(), 72, CFRect(10, 10, 50, 50), doc.m_pAllLayer, RGB(255, 255, 255)));
        const std::string picture = testsupport::ReadFileBytes(bmp);
        int nDarkest = 255;
        for (int x = 9; x <= 11; ++x)
            nDarkest = std::min(nDarkest, BmpGreyAt(picture, x, 15));
        EXPECT_LT(nDarkest, 128);
    }
    platform::PinScreenMetrics(nullptr);
}
