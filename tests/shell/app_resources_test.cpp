// The program's resources as a whole: every menu item speaks both languages, every key that a
// menu text names is the key of that command and the other way round, and every tool bar
// button has its image and tip.
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/resources.h"

#include "platform/core/stringtable.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/cursor.h"
#include "tests/support/assertwatch.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/menu.h"
#include "platform/ui/menutemplate.h"
#include "platform/ui/testing/testdriver.h"
#include "platform/ui/toolbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Each item's command and the key its English text names after the tab.
std::map<UINT, std::string> KeysNamedByMenu(const MENUTEMPLATEDEF& menu)
{
    // Keeps one key for a command, so a later item with the same command replaces an earlier one.
    // Items whose text has no tab are left out; "&Undo\tCtrl+Z" would give "Ctrl+Z".
    std::map<UINT, std::string> keys;
    for (size_t i = 0; i < menu.nItems; ++i) {
        const MENUITEMDEF& item = menu.pItems[i];
        if (item.pszEnglish == nullptr)
            continue;
        const std::string text = item.pszEnglish;
        const size_t tab = text.find('\t');
        if (tab != std::string::npos)
            keys[item.nID] = text.substr(tab + 1);
    }
    return keys;
}

// The commands directly under the pop-up of this English text, in order (0 a separator).
std::vector<UINT> CommandsUnder(const MENUTEMPLATEDEF& menu, const std::string& popup)
{
    // The template is a flat list in which nDepth gives the nesting, so the children of a pop-up
    // are the entries after it.
    std::vector<UINT> ids;
    for (size_t i = 0; i < menu.nItems; ++i) {
        const MENUITEMDEF& item = menu.pItems[i];
        if (!(item.nFlags & MF_POPUP) || item.pszEnglish == nullptr || popup != item.pszEnglish)
            continue;
        // Stops at the first entry that is not deeper than the pop-up. With a pop-up at depth 0
        // followed by depths 1, 2, 1, 0, the first and third entries are collected and the nested
        // one is passed over.
        for (size_t j = i + 1; j < menu.nItems && menu.pItems[j].nDepth > item.nDepth; ++j) {
            if (menu.pItems[j].nDepth == item.nDepth + 1)
                ids.push_back(menu.pItems[j].nID);
        }
        // Just the first pop-up with this text counts, even if it is empty.
        break;
    }
    return ids;
}

// The pixels an image sets on white.
int InkedPixels(const RESIMAGEDEF& image, int cx, int cy)
{
    // Draws into a bitmap in memory that was filled with white first, then counts the pixels that
    // are no longer white. White parts of the image therefore do not count.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(cx, cy, 1, 32, nullptr);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    CBrush white(RGB(255, 255, 255));
    const CRect rect(0, 0, cx, cy);
    dc.FillRect(&rect, &white);
    platform::ui::DrawResourceImage(&dc, image, rect);
    int nInked = 0;
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x)
            nInked += dc.GetPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
    }
    // The bitmap is destroyed before the device context, being declared after it, so it must be
    // selected out first.
    dc.SelectObject(pOld);
    return nInked;
}

// Icons and images are drawn through Qt.
class ShellResourcesTest : public ::testing::Test {
protected:
    platform::ui::CTestDriver m_driver;
};

} // namespace

TEST_F(ShellResourcesTest, MenuItemsHaveBothLanguagesAndMatchingKeys)
{
    const HINSTANCE hModule = RegisterShellResources();
    // A second registration returns the same module, which is why each test can call it without
    // regard to the others.
    EXPECT_EQ(RegisterShellResources(), hModule);
    for (UINT nMenu : {IDR_MAINFRAME, IDR_DRAWINGTYPE, IDR_TOOLBARS_MENU}) {
        SCOPED_TRACE(nMenu);
        const MENUTEMPLATEDEF* pMenu = platform::ui::FindMenuTemplate(hModule, MAKEINTRESOURCE(nMenu));
        ASSERT_NE(pMenu, nullptr);
        EXPECT_TRUE(platform::ui::IsWellFormedMenuTemplate(*pMenu));
        for (size_t i = 0; i < pMenu->nItems; ++i) {
            const MENUITEMDEF& item = pMenu->pItems[i];
            // A separator carries no text, so the check for both languages does not apply to it.
            if (item.nFlags & MF_SEPARATOR)
                continue;
            EXPECT_TRUE(item.pszEnglish != nullptr && item.pszChinese != nullptr) << "item " << i;
        }
    }

    const MENUTEMPLATEDEF* pDrawing = platform::ui::FindMenuTemplate(hModule, MAKEINTRESOURCE(IDR_DRAWINGTYPE));
    const std::map<UINT, std::string> named = KeysNamedByMenu(*pDrawing);
    const HACCEL hAccel = LoadAccelerators(hModule, MAKEINTRESOURCE(IDR_DRAWINGTYPE));
    ASSERT_NE(hAccel, nullptr);
    // With no buffer the call returns the number of entries, which sizes the vector for the second
    // call.
    const int nKeys = CopyAcceleratorTable(hAccel, nullptr, 0);
    std::vector<ACCEL> keys(nKeys);
    CopyAcceleratorTable(hAccel, keys.data(), nKeys);
    std::set<std::string> seen;
    // Goes from the keys to the menu: a key text may occur once, and the menu item of its command
    // must name exactly that text.
    for (const ACCEL& key : keys) {
        const std::string text = static_cast<LPCTSTR>(platform::ui::AcceleratorText(key));
        EXPECT_TRUE(seen.insert(text).second) << text << " is bound twice";
        const auto it = named.find(key.cmd);
        ASSERT_NE(it, named.end()) << "the menu does not show the key " << text;
        EXPECT_EQ(it->second, text) << key.cmd;
    }
    // The loop has shown that the keys differ and that each has its own command in the menu. Equal
    // counts then leave no menu item naming a key outside the table.
    EXPECT_EQ(named.size(), keys.size()) << "a menu text names a key that does nothing";
    // The keys that are easy to get wrong.
    const std::map<std::string, UINT> want = {{"Ctrl+S", ID_STROKE}, {"Ctrl+H", ID_BLEND}, {"Ctrl+B", ID_BREAK}};
    for (const ACCEL& key : keys) {
        const auto it = want.find(static_cast<LPCTSTR>(platform::ui::AcceleratorText(key)));
        if (it != want.end()) {
            EXPECT_EQ(key.cmd, it->second) << it->first;
        }
    }
}

TEST_F(ShellResourcesTest, EveryButtonHasAnImageAndATipInBothLanguages)
{
    const HINSTANCE hModule = RegisterShellResources();
    for (UINT nBar : {IDR_MAINFRAME, IDR_PALETTE, IDR_ALIGNBAR, IDR_ZOOMBAR, IDR_SNAPBAR}) {
        SCOPED_TRACE(nBar);
        const TOOLBARTEMPLATEDEF* pBar = platform::ui::FindToolBarTemplate(hModule, MAKEINTRESOURCE(nBar));
        ASSERT_NE(pBar, nullptr);
        // Counts buttons and serves as the image index, because separators (id 0) take no image.
        // The ids A, 0, B use images 0 and 1.
        size_t nButtons = 0;
        for (size_t i = 0; i < pBar->nIDs; ++i) {
            const UINT nID = pBar->pIDs[i];
            if (nID == 0)
                continue;
            // Must stop the test here, as the next lines use nButtons to index the images.
            ASSERT_LT(nButtons, pBar->nImages);
            EXPECT_TRUE(platform::ui::IsUsableImage(pBar->pImages[nButtons])) << nID;
            // A new watch for each button ties an assertion raised while drawing to that button's
            // id.
            testsupport::AssertWatch asserts;
            // A few stray pixels are not enough: an image that draws blank or nearly blank fails.
            EXPECT_GT(InkedPixels(pBar->pImages[nButtons], pBar->cxImage, pBar->cyImage), 4) << nID;
            EXPECT_EQ(asserts.Fired(), 0) << nID << ": its drawing script is damaged";
            ++nButtons;
            for (platform::Language language : {platform::Language::English, platform::Language::Chinese}) {
                // The language is a setting of the whole process, so it is put back after the last
                // bar.
                platform::SetLanguage(language);
                CString strTip;
                EXPECT_TRUE(platform::LoadStringFrom(hModule, nID, strTip)) << nID;
                // The string holds the status bar text, a line feed and then the tip, so a string
                // with no line feed has no tip.
                EXPECT_NE(strTip.Find('\n'), -1) << nID << " has no tip";
            }
        }
        // No image may be left over, since a surplus one would mean that the images and the
        // buttons no longer line up.
        EXPECT_EQ(nButtons, pBar->nImages);
    }
    platform::UseLocaleLanguage();
}

TEST_F(ShellResourcesTest, HelpDetailsInImagesAndTheSnapSwitchesHaveTheirPlaces)
{
    const HINSTANCE hModule = RegisterShellResources();
    const std::vector<UINT> help = {ID_HELP_FINDER, ID_HELP, ID_DEFAULT_HELP, 0, ID_APP_ABOUT};
    for (UINT nMenu : {IDR_MAINFRAME, IDR_DRAWINGTYPE}) {
        const MENUTEMPLATEDEF* pMenu = platform::ui::FindMenuTemplate(hModule, MAKEINTRESOURCE(nMenu));
        ASSERT_NE(pMenu, nullptr);
        EXPECT_EQ(CommandsUnder(*pMenu, "&Help"), help) << nMenu;
    }
    const MENUTEMPLATEDEF* pDrawing = platform::ui::FindMenuTemplate(hModule, MAKEINTRESOURCE(IDR_DRAWINGTYPE));
    const std::vector<UINT> effects = CommandsUnder(*pDrawing, "Effe&cts");
    const auto info = std::find(effects.begin(), effects.end(), ID_IMAGE_INFO);
    ASSERT_NE(info, effects.end());
    // Makes sure that an entry follows, because info[1] below reads the one straight after the
    // image information command.
    ASSERT_NE(info + 1, effects.end());
    EXPECT_EQ(info[1], ID_IMAGE_DETAIL);

    // The bars' menu: grid before guidelines, then objects.
    const MENUTEMPLATEDEF* pBars = platform::ui::FindMenuTemplate(hModule, MAKEINTRESOURCE(IDR_TOOLBARS_MENU));
    ASSERT_NE(pBars, nullptr);
    const std::vector<UINT> bars = CommandsUnder(*pBars, "&ToolBars");
    const auto grid = std::find(bars.begin(), bars.end(), ID_SNAP_GRID);
    // Three entries must remain from the grid switch onwards before they are copied out and
    // compared in order.
    ASSERT_LE(grid + 3, bars.end());
    const std::vector<UINT> snaps = {ID_SNAP_GRID, ID_SNAP_GUIDELINES, ID_SNAP_OBJECTS};
    EXPECT_EQ(std::vector<UINT>(grid, grid + 3), snaps);
}

// Every cursor a pick asks for is drawn: the pick shows it, not the view's default cursor.
TEST_F(ShellResourcesTest, EveryPickCursorIsRegistered)
{
    const HINSTANCE hModule = RegisterShellResources();
    // The standard arrow serves as the counterexample: a pick cursor that came back as the arrow
    // would not be an image of its own.
    const HCURSOR hArrow = LoadCursor(nullptr, IDC_ARROW);
    // The point pick, the two objects of a blend or a fill, and a path.
    for (UINT nID : {10015u, 148u, 149u, 150u}) {
        SCOPED_TRACE(nID);
        const HCURSOR hCursor = LoadCursor(hModule, MAKEINTRESOURCE(nID));
        ASSERT_NE(hCursor, nullptr);
        EXPECT_NE(hCursor, hArrow);
        // The handle must lead back to the id it was loaded by, so one cursor cannot answer for
        // several ids.
        EXPECT_EQ(platform::ui::GetCursorResourceId(hCursor), nID);
    }
}
