// Every window with spin buttons or drop-down lists, with a real mouse under a window manager:
// each spin button's up arrow clicked once and its down arrow once (and, where its field then
// holds an end of its range, the arrow beyond that end once), the field read back after each
// click; each drop-down list opened with the mouse and another of its rows clicked. Then OK (in
// a panel, Return, then its close box).
//
// A spin click leaves its field a number inside the range the window's code keeps it in (the
// spin's own range where the spin writes the field; where the window steps the value itself,
// its spin gets 0 to 100 only to set the arrows' direction, and the range is the window's clamp
// or the check OK makes), moves it when it is inside that range, and brings up no message; a
// row picked shows in the list's field, and the list opened again opens at it. Nothing the
// spins and lists did touches the drawing behind before OK; OK lets go without a message, and a
// change it made is given back by Undo, byte for byte; the program prints nothing.
//
// The spin buttons are found on the screen as a hand finds them, by their look: two stacked
// halves, each raised (a light top and left edge, a dark bottom and right one) round an arrow.
// Most windows lay their controls out from their templates by the dialog font, so a spin button's
// place is read from the window as it shows rather than from its template.
#include "tests/realinput/dialogsweep.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

// A namespace of its own: the suite is built as one unit.
namespace spinsweep {
namespace {

using dialogsweep::Box;
using dialogsweep::DialogSweep;
using dialogsweep::Judge;
using dialogsweep::Kind;
using dialogsweep::Opener;
using dialogsweep::Opening;
using dialogsweep::Pick;
using dialogsweep::Spot;
using realinput::WindowGeometry;

// The colours a spin button paints with (the platform's system colours).
constexpr unsigned kLight = 0xFFFFFF;
constexpr unsigned kDark = 0x404040;
constexpr unsigned kArrow = 0x000000;
constexpr unsigned kGreyArrow = 0x808080;
// A half's size in pixels: a spin button is narrower than a push button and as tall as a field.
constexpr int kHalfMinWidth = 6;
constexpr int kHalfMaxWidth = 24;
constexpr int kHalfMinHeight = 4;
constexpr int kHalfMaxHeight = 24;
// The buddy field is clicked this far left of its spin button, in the spin's middle.
constexpr int kBuddyInset = 8;
// A drop-down list opens with its chosen row over the field, the others a row apart.
constexpr int kListRow = 21;
// Looks at a field before it is judged to have changed for good.
constexpr int kSettleLooks = 10;
// A point of every window clear of its controls: its top left corner.
constexpr Spot kBesideEveryControl{3, 3};
// Spins and lists a window has at most.
constexpr int kMostSpins = 10;
constexpr int kMostLists = 4;
// Two values read back are the same number within this.
constexpr double kSameValue = 1e-9;

// A spin button on the screen: its two halves, and whether it and its field take clicks.
struct SpinButton {
    Box up;
    Box down;
    bool bEnabled = true;
    bool bFieldEnabled = true;
    int Left() const { return up.left; }
    int Middle() const { return (up.top + down.bottom) / 2; }
};

// The range the window's code keeps a spin's field in.
struct Range {
    double lower, upper;
};

// A drop-down list: a point of its arrow, from the window's top left corner, and whether it has
// rows (a list only for what the user typed before is empty at first).
struct DropDown {
    Spot arrow;
    bool bRows = true;
};

struct SpinRow {
    const char* pszName;
    Opening opening;
    Kind kind;
    Judge judge;
    Pick pick;
    // Its OK button (Return where none is given: a panel's Return applies it).
    Spot ok;
    // Its spin buttons, top to bottom and left to right as they show, and their ranges.
    int nSpins;
    Range ranges[kMostSpins];
    // Its drop-down lists.
    int nLists = 0;
    DropDown lists[kMostLists] = {};
    // What OK needs first: text typed into a field (the bar code's data), after the lists.
    Spot typedField{0, 0};
    const char* pszTyped = nullptr;
    // A check box clicked first, to enable the fields it governs (Italics for the slant).
    Spot enabler{0, 0};
};

// A pixel's colour without its alpha.
constexpr unsigned kRgb = 0xFFFFFF;

unsigned At(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & kRgb;
}

// A raised half at (x, y): a light top row and left column ending in dark ones, with an arrow
// inside; its box, or an empty one.
Box RaisedHalfAt(const QImage& image, int x, int y, bool* pEnabled)
{
    const Box none{0, 0, 0, 0};
    int right = x;
    while (right < image.width() && right - x <= kHalfMaxWidth && At(image, right, y) == kLight)
        ++right;
    int bottom = y;
    while (bottom < image.height() && bottom - y <= kHalfMaxHeight && At(image, x, bottom) == kLight)
        ++bottom;
    if (right >= image.width() || bottom >= image.height() || At(image, right, y) != kDark
        || At(image, x, bottom) != kDark)
        return none;
    const int w = right - x + 1, h = bottom - y + 1;
    if (w < kHalfMinWidth || w > kHalfMaxWidth || h < kHalfMinHeight || h > kHalfMaxHeight)
        return none;
    for (int i = x; i <= right; ++i)
        if (At(image, i, bottom) != kDark)
            return none;
    for (int j = y; j <= bottom; ++j)
        if (At(image, right, j) != kDark)
            return none;
    int nArrow = 0, nGrey = 0;
    for (int j = y + 1; j < bottom; ++j) {
        for (int i = x + 1; i < right; ++i) {
            nArrow += At(image, i, j) == kArrow;
            nGrey += At(image, i, j) == kGreyArrow;
        }
    }
    if (nArrow == 0 && nGrey == 0)
        return none;
    *pEnabled = nArrow > 0;
    return Box{x, y, right + 1, bottom + 1};
}

// Whether the field left of a spin button takes input: an enabled field is white behind its
// text, a disabled one grey; its last pixels before the spin are blank.
bool FieldEnabledLeftOf(const QImage& screen, int x, int y)
{
    int nWhite = 0;
    for (int i = x - kBuddyInset; i < x - kBuddyInset / 2; ++i)
        nWhite += screen.valid(i, y) && At(screen, i, y) == kLight;
    return nWhite > 0;
}

// The spin buttons inside a box of the screen, top to bottom, left to right.
std::vector<SpinButton> SpinButtonsIn(const QImage& screen, const Box& box)
{
    std::vector<SpinButton> found;
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, screen.height()); ++y) {
        for (int x = std::max(box.left, 0); x < std::min(box.right, screen.width()); ++x) {
            if (At(screen, x, y) != kLight)
                continue;
            SpinButton spin;
            spin.up = RaisedHalfAt(screen, x, y, &spin.bEnabled);
            if (spin.up.right == 0)
                continue;
            bool bLowerEnabled = true;
            spin.down = RaisedHalfAt(screen, x, spin.up.bottom, &bLowerEnabled);
            if (spin.down.right != spin.up.right
                || std::abs((spin.down.bottom - spin.down.top) - (spin.up.bottom - spin.up.top)) > 1)
                continue;
            spin.bFieldEnabled = FieldEnabledLeftOf(screen, spin.up.left, (spin.up.top + spin.down.bottom) / 2);
            found.push_back(spin);
        }
    }
    std::sort(found.begin(), found.end(), [](const SpinButton& a, const SpinButton& b) {
        return a.up.top != b.up.top ? a.up.top < b.up.top : a.up.left < b.up.left;
    });
    return found;
}

bool ToNumber(const std::string& text, double* pValue)
{
    if (!dialogsweep::ReadsAsNumber(text))
        return false;
    std::string dotted = text;
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    const char* pBegin = dotted.c_str() + (dotted[0] == '+' ? 1 : 0);
    const auto [pEnd, error] = std::from_chars(pBegin, dotted.c_str() + dotted.size(), *pValue);
    return error == std::errc() && pEnd == dotted.c_str() + dotted.size();
}

Box Middle(const Box& b)
{
    return Box{(b.left + b.right) / 2, (b.top + b.bottom) / 2, 0, 0};
}

class SpinSweep : public DialogSweep {
protected:
    void Click(const Box& half)
    {
        const Box m = Middle(half);
        X().Click(m.left, m.top);
    }

    // The spin's field, read back as a hand does: clicked, its text copied.
    std::string BuddyText(const SpinButton& spin)
    {
        X().Click(spin.Left() - kBuddyInset, spin.Middle());
        m_session.WaitForIdle();
        return TextAtFocus();
    }

    // One arrow clicked: no message comes; the field then reads as a number inside the range.
    // Its text, for the record.
    std::string ClickArrow(const SpinButton& spin, bool bUp, const Range& range, double* pValue)
    {
        Click(bUp ? spin.up : spin.down);
        const int nMessages = AnswerMessages();
        EXPECT_EQ(nMessages, 0) << "a message came for a click on the " << (bUp ? "up" : "down") << " arrow";
        const std::string text = BuddyText(spin);
        EXPECT_TRUE(ToNumber(text, pValue))
            << "the field reads \"" << text << "\" after the " << (bUp ? "up" : "down") << " arrow";
        EXPECT_GE(*pValue, range.lower) << "\"" << text << "\" after the " << (bUp ? "up" : "down") << " arrow";
        EXPECT_LE(*pValue, range.upper) << "\"" << text << "\" after the " << (bUp ? "up" : "down") << " arrow";
        return (nMessages > 0 ? "(message) " : "") + text;
    }

    // Up once, down once, and beyond the range's end where the field holds it.
    void SweepSpin(const SpinButton& spin, const Range& range, std::ostringstream& record)
    {
        double dValue = 0;
        if (!spin.bEnabled || !spin.bFieldEnabled) {
            // A click on a disabled field reads nothing.
            record << (spin.bEnabled ? " field disabled" : " disabled");
            return;
        }
        const std::string first = BuddyText(spin);
        record << " [" << first << "]";
        double dFirst = 0;
        const bool bAtAnEnd = !ToNumber(first, &dFirst) || std::abs(dFirst - range.lower) < kSameValue
            || std::abs(dFirst - range.upper) < kSameValue;
        record << " up " << ClickArrow(spin, true, range, &dValue);
        // Inside its range a click moves the value (one way or the other).
        EXPECT_TRUE(bAtAnEnd || std::abs(dValue - dFirst) >= kSameValue)
            << "the up arrow left \"" << first << "\" as it was";
        record << ", down " << ClickArrow(spin, false, range, &dValue);
        if (std::abs(dValue - range.upper) < kSameValue)
            record << ", up at the end " << ClickArrow(spin, true, range, &dValue);
        else if (std::abs(dValue - range.lower) < kSameValue)
            record << ", down at the end " << ClickArrow(spin, false, range, &dValue);
    }

    // The list's arrow clicked and the row nRows below the chosen one clicked; whether the
    // list's field then shows something else.
    bool PickRow(const std::string& window, Spot list, int nRows, const Box& field)
    {
        const QImage before = Screen();
        ClickIn(window, list);
        m_session.WaitForIdle();
        ClickIn(window, {list.x, list.y + nRows * kListRow});
        return realinput::ChangedPixels(before, Screen(), field) > 0;
    }

    // The list opened by its arrow and its nRow-th row (from the list's top) clicked; whether
    // the field then shows something else.
    bool PickInOpenList(const std::string& window, Spot list, int nRow, const Box& field)
    {
        const QImage before = Screen();
        ClickIn(window, list);
        const QImage opened = Screen();
        const WindowGeometry g = X().Geometry(window);
        const Box below{0, g.y + list.y + kListRow / 2, realinput::CXSession::kScreenWidth,
            realinput::CXSession::kScreenHeight};
        const realinput::Ink shown = realinput::ChangedBox(before, opened, below);
        if (shown.nPixels == 0)
            return false;
        X().Click(shown.left + shown.Width() / 2, shown.top + nRow * kListRow - kListRow / 2);
        return realinput::ChangedPixels(before, Screen(), field) > 0;
    }
    // How far the field differs from what it showed, once a closing list has gone from the
    // screen: on a busy machine the program can be quiet for its idle answer before the
    // repaint of what the list covered has reached it. A field that stays different is.
    int ChangedPixelsOnceSettled(const QImage& expected, const Box& field)
    {
        int nChanged = 0;
        for (int i = 0; i < kSettleLooks; ++i) {
            nChanged = realinput::ChangedPixels(expected, Screen(), field);
            if (nChanged == 0)
                break;
        }
        return nChanged;
    }

    // Another row of the list picked with the mouse: the field shows it, and the list opened
    // again opens at it (a click on the field's place keeps it). A click beside the controls
    // then closes a list a click left open.
    void SweepList(const std::string& window, const DropDown& dropDown, std::ostringstream& record)
    {
        const Spot list = dropDown.arrow;
        const WindowGeometry g = X().Geometry(window);
        // The field's part left of the arrow, a little less than a row high.
        const Box field{g.x + list.x - kHalfMaxWidth * 4, g.y + list.y - kListRow / 3, g.x + list.x - kHalfMaxWidth,
            g.y + list.y + kListRow / 3};
        if (!dropDown.bRows) {
            // An empty list opens and closes (by a click beside it), and the field keeps its text.
            const QImage before = Screen();
            ClickIn(window, list);
            m_session.WaitForIdle();
            ClickIn(window, kBesideEveryControl);
            EXPECT_EQ(realinput::ChangedPixels(before, Screen(), field), 0) << "an empty list changed its field";
            EXPECT_EQ(AnswerMessages(), 0) << "a message came for the list";
            record << " no rows: opened and closed";
            return;
        }
        bool bPicked = PickRow(window, list, 1, field);
        record << (bPicked ? " the next row" : "");
        if (!bPicked) {
            bPicked = PickRow(window, list, -1, field);
            record << (bPicked ? " the row before" : " nothing picked");
        }
        EXPECT_TRUE(bPicked) << "no other row showed in the list's field";
        EXPECT_EQ(AnswerMessages(), 0) << "a message came for a row picked";
        const QImage picked = Screen();
        ClickIn(window, list);
        m_session.WaitForIdle();
        ClickIn(window, list);
        EXPECT_EQ(ChangedPixelsOnceSettled(picked, field), 0) << "the list opened again elsewhere than at the picked row";
        ClickIn(window, kBesideEveryControl);
    }

    // What the window's controls did to the screen outside it: nothing.
    void ExpectNothingBehindChanged(const QImage& opened, const std::string& window)
    {
        QImage a = opened, b = Screen();
        const WindowGeometry g = X().Geometry(window);
        const dialogsweep::FrameExtents e = ExtentsOf(window);
        for (QImage* p : {&a, &b}) {
            for (int y = g.y - e.top; y < g.y + g.height + e.bottom; ++y)
                for (int x = g.x - e.left; x < g.x + g.width + e.right; ++x)
                    if (p->valid(x, y))
                        p->setPixel(x, y, 0);
        }
        EXPECT_EQ(realinput::ChangedPixels(a, b, dialogsweep::kDrawingArea), 0)
            << "the drawing changed behind the window";
    }

    // OK clicked (in a panel Return, then its close box): no message comes back after it is
    // answered; true when the drawing may have changed by it.
    bool PressOk(const SpinRow& row, const std::string& window)
    {
        WaitForFocus(window);
        if (row.kind == Kind::Modal && row.ok.x != 0)
            ClickIn(window, row.ok);
        else
            X().Key("Return");
        // What OK makes of the drawing may bring up a message (a lace too large for the paths
        // selected): once answered it goes.
        const int nMessages = AnswerMessages();
        EXPECT_LE(nMessages, dialogsweep::kMostMessages) << "a message kept coming back after OK";
        if (nMessages > 0)
            std::cout << row.pszName << ": OK brought up " << nMessages << " message(s)\n";
        if (row.kind != Kind::Modal) {
            CloseByCloseBox(
                dialogsweep::DialogRow{row.pszName, row.opening.pszKeys, row.opening.pszWindow, row.kind}, window);
            EXPECT_EQ(AnswerMessages(), 0) << "its close box brought up a message";
        }
        EXPECT_TRUE(X().WaitForWindowGone(row.opening.pszWindow)) << "OK left it open";
        if (X().HasWindow(row.opening.pszWindow)) {
            X().Key("Escape");
            AnswerMessages();
            return false;
        }
        const bool bMayHaveChanged = GiveUpWhatFollows(row.pick);
        WaitForMainFocus();
        return bMayHaveChanged;
    }

    void SweepSpinsAndLists(std::span<const SpinRow> rows)
    {
        for (const SpinRow& row : rows) {
            SCOPED_TRACE(row.pszName);
            X().Key("ctrl+a");
            const std::string before = Saved("before");
            const QImage shown = Screen();
            const std::string window = OpenBy(row.opening);
            ASSERT_FALSE(window.empty()) << "it never opened";
            WaitForFocus(window);
            if (row.enabler.x != 0)
                ClickIn(window, row.enabler);
            const QImage opened = Screen();
            const WindowGeometry g = X().Geometry(window);
            const std::vector<SpinButton> spins = SpinButtonsIn(opened, Box{g.x, g.y, g.x + g.width, g.y + g.height});
            EXPECT_EQ(static_cast<int>(spins.size()), row.nSpins) << "spin buttons found";
            for (size_t i = 0; i < spins.size() && static_cast<int>(i) < row.nSpins; ++i) {
                std::ostringstream record;
                SweepSpin(spins[i], row.ranges[i], record);
                // What each spin did, for the record.
                std::cout << row.pszName << ", spin " << i + 1 << " at " << spins[i].Left() - g.x << ","
                          << spins[i].up.top - g.y << ":" << record.str() << '\n';
            }
            for (int i = 0; i < row.nLists; ++i) {
                std::ostringstream record;
                SweepList(window, row.lists[i], record);
                std::cout << row.pszName << ", list " << i + 1 << ":" << record.str() << '\n';
            }
            ExpectNothingBehindChanged(opened, window);
            if (row.pszTyped != nullptr) {
                ClickIn(window, row.typedField);
                X().Type(row.pszTyped);
            }
            const bool bMayHaveChanged = PressOk(row, window);
            const std::string after = Saved("after");
            switch (row.judge) {
            case Judge::Bytes:
            case Judge::BytesWhenChanged:
                if (bMayHaveChanged && after != before) {
                    X().Key("ctrl+z");
                    EXPECT_TRUE(Saved("undone") == before) << "Undo did not give the drawing back";
                } else {
                    EXPECT_TRUE(after == before) << "the drawing changed without an undo step";
                }
                break;
            case Judge::Screen:
                if (after != before) {
                    X().Key("ctrl+z");
                    EXPECT_EQ(realinput::ChangedPixels(shown, Screen(), dialogsweep::kDrawingArea), 0)
                        << "the screen did not come back after Undo";
                }
                break;
            case Judge::Unchanged:
                EXPECT_TRUE(after == before) << "the drawing changed";
                break;
            case Judge::Settings:
                break;
            }
        }
        EXPECT_EQ(m_session.ProgramOutput(), "");
    }
};

// A field its window's code sets no bounds to.
constexpr Range kAny{-1e12, 1e12};

// The unit lists' arrows, in the transform dialogs' first and second rows.
constexpr DropDown kFirstUnitList{{230, 41}};
constexpr DropDown kSecondUnitList{{230, 70}};
constexpr int kMostTimes = std::numeric_limits<int>::max();
// Parameters: the duplicate offsets, the undo steps (one at least) and the nudge (none at least).
constexpr Range kUndoSteps{1, kAny.upper};
constexpr Range kNudge{0, kAny.upper};
// Size keeps its fields within ten thousand million; Skew within 75 degrees either way;
// Rotate's angle within a turn either way.
constexpr Range kSizeField{-1e10, 1e10};
constexpr Range kSkewAngle{-75, 75};
constexpr Range kTurn{-360, 360};
const SpinRow kTransformRows[] = {
    {"Parameters", {Opener::Keys, "F2", "^(Parameters|参数设置)$"}, Kind::Modal, Judge::Unchanged, Pick::None,
        {63, 205}, 4, {kAny, kAny, kUndoSteps, kNudge}, 1, {{{178, 107}}}},
    {"Positions", {Opener::Keys, "F3", "^(Transformation-Positon|对象位置)$"}, Kind::Modal, Judge::Screen, Pick::None,
        {123, 254}, 2, {kAny, kAny}, 2, {kFirstUnitList, kSecondUnitList}},
    {"Size", {Opener::Keys, "F4", "^(Transformation-Size|对象尺寸)$"}, Kind::Modal, Judge::Screen, Pick::None,
        {123, 254}, 2, {kSizeField, kSizeField}, 2, {kFirstUnitList, kSecondUnitList}},
    {"Rotate", {Opener::Keys, "alt+t r Return", "^(Rotation|对象旋转)$"}, Kind::Modal, Judge::Screen, Pick::None,
        {123, 283}, 3, {kTurn, kAny, kAny}, 2, {{{230, 70}}, {{230, 99}}}},
    {"Skew", {Opener::Keys, "alt+t k", "^(Transformation-Skew|对象偏斜)$"}, Kind::Modal, Judge::Screen, Pick::None,
        {58, 254}, 2, {kSkewAngle, kSkewAngle}},
};

// The grid's frequency (1 to 32767 a metre), the guidelines' points (100 000 either way) and
// angle (a turn either way), the page's size (up to 5 m), the lace's size (above nothing) and
// the outline's width (up to 914.4 mm).
constexpr Range kGridFrequency{1, 32767};
constexpr Range kGuidePoint{-100000, 100000};
constexpr Range kPageSize{0, 5000};
constexpr Range kLaceLength{0.01, kAny.upper};
constexpr Range kOutlineWidth{0, 914.4};
const SpinRow kSetupRows[] = {
    {"Grid Setup", {Opener::Keys, "alt+l Up Up Return", "^(Grid Setup|网格设置)$"}, Kind::Modal, Judge::Settings,
        Pick::None, {122, 143}, 2, {kGridFrequency, kGridFrequency}},
    {"Guideline Setup", {Opener::Keys, "alt+l Up Return", "^(Guideline setup|辅助线设置)$"}, Kind::Modal,
        Judge::Settings, Pick::None, {242, 634}, 5, {kGuidePoint, kGuidePoint, kGuidePoint, kGuidePoint, kTurn}, 2,
        {{{195, 253}}, {{323, 253}}}},
    {"Page Setup", {Opener::Keys, "alt+f p Return", "^(Page Setup|页面设置)$"}, Kind::Modal, Judge::Settings,
        Pick::None, {146, 450}, 2, {kPageSize, kPageSize}, 1, {{{250, 41}}}},
    {"Lace", {Opener::Keys, "ctrl+l", "^(Lace|自动花边)$"}, Kind::Modal, Judge::Bytes, Pick::None, {128, 89}, 2,
        {kLaceLength, kLaceLength}, 2, {{{230, 21}}, {{230, 50}}}},
    {"Stroke", {Opener::Keys, "ctrl+s", "^(Outline Dialog|勾画轮廓)$"}, Kind::Modal, Judge::Bytes, Pick::None,
        {88, 377}, 1, {kOutlineWidth}, 1, {{{205, 48}}}},
};

// The arrays' counts (one at least), and their turns (half a turn either way for the circle
// and the ellipse); the offsets have no bounds. The L-System's angle (1 to 179 degrees) and its
// iterations, whose spin keeps the platform's range (100 at the bottom, 0 at the top).
constexpr Range kCount{1, kMostTimes};
constexpr Range kHalfTurn{-180, 180};
constexpr Range kLSystemAngle{1, 179};
constexpr Range kSpinDefault{0, 100};
const SpinRow kArrayRows[] = {
    {"Array around a Circle", {Opener::Keys, "alt+a Up Up Up Up Return", "^(Array Circularly|绕园排列)$"}, Kind::Modal,
        Judge::Bytes, Pick::EscapeIt, {91, 426}, 2, {kCount, kHalfTurn}, 1, {{{162, 389}}}},
    {"Array around an Ellipse", {Opener::Keys, "alt+a Up Up Up Return", "^(Array around an Ellipse|绕椭圆排列)$"},
        Kind::Modal, Judge::Bytes, Pick::EscapeIt, {86, 369}, 2, {kCount, kHalfTurn}, 1, {{{206, 330}}}},
    {"Array", {Opener::Keys, "alt+a Up Up Return", "^(Rectangle Array|矩阵排列)$"}, Kind::Modal, Judge::Bytes,
        Pick::None, {134, 599}, 6, {kCount, kAny, kAny, kCount, kAny, kAny}, 1, {{{204, 561}}}},
    {"L-System", {Opener::Keys, "alt+c Up Up Up Return", "^(Fractal|分形)$"}, Kind::Modal, Judge::Bytes, Pick::None,
        {147, 147}, 2, {kLSystemAngle, kSpinDefault}, 2, {{{262, 21}, false}, {{262, 50}, false}}},
};

// Blend's steps (one at least), Contour's offset (above nothing), the curve fill's density
// (1 to 1000), the curve relief's height (above nothing, up to 200), the filter's and the fish
// eye's densities (2 to 1000), coefficients (0.01 to 1) and the filter's node count (1 to 10).
// Blend's rotation, Contour's steps and the curve array's distance have no bounds in their
// code; the generator's steps none below the figures' own bound.
constexpr Range kBlendSteps{1, kMostTimes};
constexpr Range kContourOffset{1e-7, 9999999999.0};
constexpr Range kStripeDensity{1, 1000};
constexpr Range kReliefHeight{0.001, 200};
constexpr Range kGridDensity{2, 1000};
constexpr Range kCoefficient{0.01, 1};
constexpr Range kNodeCount{1, 10};
constexpr Range kGeneratorSteps{0, kAny.upper};
const SpinRow kPanelRows[] = {
    {"Blend", {Opener::Keys, "ctrl+h", "^Blend$"}, Kind::Panel, Judge::Bytes, Pick::None, {0, 0}, 2,
        {kBlendSteps, kAny}},
    {"Contour", {Opener::Keys, "ctrl+m", "^Contour$"}, Kind::Panel, Judge::Bytes, Pick::None, {0, 0}, 2,
        {kContourOffset, kAny}},
    {"Fill with Curves", {Opener::Keys, "F12", "^(Fill with curves|曲线填充)$"}, Kind::Panel, Judge::Bytes, Pick::None,
        {0, 0}, 1, {kStripeDensity}},
    {"Array around Curves", {Opener::Keys, "ctrl+i", "^(Array around curves|沿曲线排列)$"}, Kind::Panel, Judge::Bytes,
        Pick::None, {0, 0}, 1, {kAny}},
    {"Relief with Curves", {Opener::Keys, "alt+c r Return", "^Relief with Curves$"}, Kind::Panel, Judge::Bytes,
        Pick::None, {0, 0}, 1, {kReliefHeight}, 1, {{{180, 105}}}},
    {"Generator", {Opener::Keys, "alt+c g Return", "^(Fractal Generator|分形发生器)$"}, Kind::PanelEscapeIsAButton,
        Judge::Bytes, Pick::None, {0, 0}, 1, {kGeneratorSteps}},
    {"Filter", {Opener::Keys, "alt+c t", "^Filter$"}, Kind::Panel, Judge::Bytes, Pick::None, {0, 0}, 3,
        {kGridDensity, kCoefficient, kNodeCount}, 1, {{{145, 181}}}},
    {"Fish Eyes", {Opener::Keys, "alt+c e", "^(fisheye|鱼眼变换对话框)$"}, Kind::Panel, Judge::Bytes, Pick::None,
        {0, 0}, 2, {kGridDensity, kCoefficient}},
};

// Windows with drop-down lists and no spin buttons, and the bar codes' window: its scale (no
// bounds in the step's code) and its width reduction (0 to 99).
constexpr Range kWidthReduction{0, 99};
// The bar code's type list picks the row after EAN-13: EAN-8, whose data is seven digits.
constexpr char kEan8Data[] = "1234567";
const SpinRow kListRows[] = {
    {"MultiCopy", {Opener::Keys, "alt+e Up Up Return", "^(MultiCopy|多重复制)$"}, Kind::Modal, Judge::Bytes, Pick::None,
        {74, 662}, 0, {}, 1, {{{155, 623}}}},
    {"Fill with Lines", {Opener::Keys, "ctrl+u", "^(Interlacement|交错直线)$"}, Kind::Modal, Judge::Bytes, Pick::None,
        {90, 310}, 0, {}, 1, {{{160, 245}}}},
    {"Linear Relief", {Opener::Keys, "alt+c n", "^(Linear Relief|直线浮雕)$"}, Kind::Modal, Judge::Bytes, Pick::None,
        {88, 176}, 0, {}, 1, {{{150, 138}}}},
    {"Sine Curve", {Opener::ToolClick, "", "^(Sine|正弦)", realinput::kSineTool}, Kind::Modal, Judge::Unchanged,
        Pick::EscapeIt, {310, 457}, 0, {}, 1, {{{268, 175}}}},
    {"Bar Codes", {Opener::Keys, "ctrl+t", "^(Barcodes|条形码)"}, Kind::Modal, Judge::Bytes, Pick::EscapeIt, {682, 22},
        2, {kAny, kWidthReduction}, 1, {{{300, 21}}}, {230, 71}, kEan8Data},
};

constexpr char kToolSheet[] = "^(Tool Properties|工具属性)$";
constexpr Spot kToolSheetOk{292, 305};
constexpr Spot kCharacteristicOk{440, 341};
// The Fonts page's Italics check box, which enables the slant.
constexpr Spot kItalics{300, 197};
constexpr char kCharacteristicKeys[] = "alt+t Up Return";
// The polygon's points and the spiral's rings (never below their least), the free hand's
// tracing (0 to 10), the characters' sizes (a quarter point at least, up to ten million points
// across and a million high), their slant (31 degrees either way) and the spaces between words
// and lines (none at least).
constexpr Range kAtLeastNone{0, kAny.upper};
constexpr Range kAutoTrace{0, 10};
constexpr Range kCharacterWidth{0.25, 1e7};
constexpr Range kCharacterHeight{0.25, 1e6};
constexpr Range kSlant{-31, 31};
const SpinRow kSheetRows[] = {
    {"Polygon page", {Opener::ToolDoubleClick, "", kToolSheet, realinput::kPolygonTool, {130, 23}}, Kind::Modal,
        Judge::Unchanged, Pick::None, kToolSheetOk, 1, {kAtLeastNone}},
    {"Spiral page", {Opener::ToolDoubleClick, "", kToolSheet, realinput::kSpiralTool, {211, 23}}, Kind::Modal,
        Judge::Unchanged, Pick::None, kToolSheetOk, 1, {kAtLeastNone}},
    {"Free Hand page", {Opener::ToolDoubleClick, "", kToolSheet, realinput::kFreehandTool, {301, 23}}, Kind::Modal,
        Judge::Unchanged, Pick::None, kToolSheetOk, 1, {kAutoTrace}},
    {"Characteristic", {Opener::Keys, kCharacteristicKeys, "^字符特性$"}, Kind::Modal, Judge::Unchanged, Pick::None,
        kCharacteristicOk, 3, {kCharacterWidth, kCharacterHeight, kSlant}, 4,
        {{{550, 60}}, {{550, 88}}, {{447, 115}}, {{492, 143}}}, {0, 0}, nullptr, kItalics},
    {"Characteristic, Spacing", {Opener::Keys, kCharacteristicKeys, "^字符特性$", {0, 0}, {120, 23}}, Kind::Modal,
        Judge::Unchanged, Pick::None, kCharacteristicOk, 2, {kAtLeastNone, kAtLeastNone}, 3,
        {{{280, 60}}, {{333, 91}}, {{333, 122}}}},
};

// The picture settings' spins set their fields themselves, within their ranges: the relief's
// depth 0 to 1000 and its spaces 1 to 1000, the patterns' spaces 1 to 1000 (their sizes' spins
// show only for sizes that change), the multiline's lines 1 to 255 and spaces 1 to 100, the
// deflection's values 1 to 100.
constexpr Range kReliefDepth{0, 1000};
constexpr Range kPictureSpace{1, 1000};
constexpr Range kMultiLines{1, 255};
constexpr Range kHundredth{1, 100};
const SpinRow kPictureRows[] = {
    {"Image Relief", {Opener::Picture, "alt+c Up Up Up Up Up Up Up Up Up Up Return", "^(Image Relief|图像浮雕属性)$"},
        Kind::Modal, Judge::Bytes, Pick::None, {127, 143}, 3, {kReliefDepth, kPictureSpace, kPictureSpace}},
    {"Patterns", {Opener::Picture, "alt+c Up Up Up Up Up Up Up Up Up Return", "^(对象底纹属性)$"}, Kind::Modal,
        Judge::Bytes, Pick::None, {207, 227}, 2, {kPictureSpace, kPictureSpace}, 1,
        {{{100, 20}}}},
    {"More Patterns", {Opener::Picture, dialogsweep::kMorePatternsKeys, dialogsweep::kMultiLineDialog}, Kind::Modal,
        Judge::Bytes, Pick::None, dialogsweep::kMultiLineOk, 3, {kMultiLines, kHundredth, kHundredth}},
    {"Deflection", {Opener::Picture, "alt+c Up Up Up Up Up Up Up Return", "^(Deflection|折光效果)$"}, Kind::Modal,
        Judge::Bytes, Pick::None, {57, 172}, 3, {kHundredth, kHundredth, kHundredth}},
};

TEST_F(SpinSweep, TheTransformDialogsSpinsStayInRange)
{
    SweepSpinsAndLists(kTransformRows);
}

TEST_F(SpinSweep, TheSetupDialogsSpinsAndListsStayInRange)
{
    SweepSpinsAndLists(kSetupRows);
}

TEST_F(SpinSweep, TheArrayDialogsSpinsStayInRange)
{
    SweepSpinsAndLists(kArrayRows);
}

TEST_F(SpinSweep, ThePanelsSpinsAndListsStayInRange)
{
    SweepSpinsAndLists(kPanelRows);
}

TEST_F(SpinSweep, TheSheetsSpinsAndListsStayInRange)
{
    SweepSpinsAndLists(kSheetRows);
}

TEST_F(SpinSweep, TheOtherWindowsListsShowTheRowPicked)
{
    SweepSpinsAndLists(kListRows);
}

// The Text bar's font and size lists, in the main window, with the random paths selected: a
// row picked shows in its list; what it changes (nothing for paths) Undo gives back. At the top
// of the screen their lists open below them, wherever their chosen row is.
const DropDown kTextBarLists[] = {{{400, 28}}, {{493, 28}}};

using TextBarSweep = SpinSweep;

TEST_F(TextBarSweep, TheTextBarsListsShowTheRowPicked)
{
    X().Key("ctrl+a");
    const std::string before = Saved("before");
    const WindowGeometry g = X().Geometry(m_session.MainWindow());
    int nList = 0;
    for (const DropDown& list : kTextBarLists) {
        const Box field{g.x + list.arrow.x - kHalfMaxWidth * 4, g.y + list.arrow.y - kListRow / 3,
            g.x + list.arrow.x - kHalfMaxWidth, g.y + list.arrow.y + kListRow / 3};
        // The second row, or the third where the second was the chosen one.
        int nPicked = 0;
        for (const int nRow : {2, 3}) {
            if (PickInOpenList(m_session.MainWindow(), list.arrow, nRow, field)) {
                nPicked = nRow;
                break;
            }
        }
        EXPECT_NE(nPicked, 0) << "no other row showed in list " << nList + 1;
        EXPECT_EQ(AnswerMessages(), 0) << "a message came for a row picked";
        std::cout << "Text bar, list " << ++nList << ": row " << nPicked << " of the open list\n";
    }
    WaitForMainFocus();
    if (Saved("after") != before) {
        X().Key("ctrl+z");
        EXPECT_TRUE(Saved("undone") == before) << "Undo did not give the drawing back";
    }
    EXPECT_EQ(m_session.ProgramOutput(), "");
}

TEST_F(SpinSweep, ThePictureSettingsSpinsStayInRange)
{
    SweepSpinsAndLists(kPictureRows);
}

} // namespace
} // namespace spinsweep
