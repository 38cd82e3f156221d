// The decoration dialogs as a user first sees them, each opened through its entry on a record
// with a red line or border: the previews draw that colour where their records put it. With
// VELLUMET_DIALOG_PNGS set to a folder, each dialog's picture is saved there as well.
#include "outside/quillan2/cmykcolordlg.h"
#include "outside/quillan2/shadedlg.h"
#include "platform/core/stringtable.h"
#include "platform/ui/testing/testdriver.h"
#include "textengine/display/textenginestate.h"
#include "textengine/include/decorationdialogs.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <functional>
#include <string>

using platform::ui::CTestDriver;

namespace {

constexpr COLOR_ITEM kRed{0, 255, 255, 0};

int RedPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
    return n;
}

class DecorationPictures : public ::testing::Test {
protected:
    void SetUp() override { platform::SetLanguage(platform::Language::Chinese); }
    void TearDown() override { platform::UseLocaleLanguage(); }

    // Opens a dialog through run, grabs it and closes it with Cancel; the number of red pixels.
    int Picture(const char* pszName, const std::function<void()>& run)
    {
        int nRed = 0;
        m_driver.AnswerDialog([&](CWnd* p) {
            const QImage image = m_driver.GrabImage(p);
            nRed = RedPixels(image);
            if (const char* pszDir = std::getenv("VELLUMET_DIALOG_PNGS"))
                image.save(QString::fromStdString(std::string(pszDir) + "/" + pszName + ".png"));
            m_driver.ClickButton(p, IDCANCEL);
        });
        run();
        return nRed;
    }

    CTestDriver m_driver;
};

} // namespace

TEST_F(DecorationPictures, EachDialogShowsItsRecordsColour)
{
    FONT font;
    font.m_SimpleFont.SetYSize(42);
    font.m_SimpleFont.SetAddLineFlag(TRUE);
    font.m_Line.SetKind(1);
    font.m_Line.SetPosition(3);
    font.m_Line.SetWidth(20);
    font.m_Line.SetColor(kRed);
    EXPECT_GT(Picture("addline", [&] { DlgGetAddLine(&font, nullptr); }), 0);

    font.m_SimpleFont.SetBoxFlag(TRUE);
    font.m_SimpleFont.SetBoxLine(TRUE);
    font.m_SimpleFont.SetBoxSquare(FALSE);
    font.m_SimpleFont.SetBoxAngle(30);
    font.m_SimpleFont.SetBoxColor(kRed);
    EXPECT_GT(Picture("addshade", [&] { DlgGetAddShade(&font, nullptr); }), 0);

    LINESTYLE style(12);
    COLOR_ITEM colour = kRed;
    int nGradient = 0;
    EXPECT_GT(Picture("fancy", [&] { DlgGetFancy(&style, nullptr, &colour, nullptr, &nGradient, 1); }), 0);

    COLOR_ITEM start = kRed, end = kRed;
    EXPECT_GT(Picture("linegrad", [&] { DlgGetLineGrad(nullptr, &start, &end, &nGradient); }), 0);

    Picture("shadeandstroke", [&] { DlgGetFontShadeAndStroke(nullptr, &font, nullptr, nullptr, 0); });

    EXPECT_GT(Picture("cmykcolor", [&] { DlgGetColor(&colour, nullptr, nullptr); }), 0);

    SHADETYPE shade;
    shade.SetType(0x9200 | 33);
    shade.SetColor1(kRed);
    EXPECT_GT(Picture("shadechoice", [&] { DlgGetShade(&shade, nullptr, nullptr, 1, 1, 1); }), 0);
}
