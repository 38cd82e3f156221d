// The library's start-up: what loading libquillan3 has set, and its exit.
#include "outside/quillan1/widetable.h"
#include "outside/quillan2/styletable.h"
#include "platform/core/textcodec.h"
#include "textengine/display/textengineapp.h"
#include "textengine/display/textenginestate.h"
#include "textengine/format/charwidth.h"
#include "textengine/include/extlanguage.h"

#include <gtest/gtest.h>

TEST(TextEngineAppTest, LoadingSetTheGlobals)
{
    // No screen can be probed while the library loads: characters are blitted with SRCAND.
    EXPECT_EQ(charRasterOp, CHARROP_SRCAND);
    EXPECT_EQ(GetNumberTypeText(0), "阳圈码");
    EXPECT_EQ(GetNumberTypeText(8), "多位数字");
    EXPECT_EQ(GetNumberTypeText(12), "右加符");
    EXPECT_EQ(GetNumberTypeText(13), "");
    for (int i = 0; i < NUMBERTYPE_SLOTS; ++i)
        EXPECT_LE(platform::Gb18030FromUtf8(GetNumberTypeText(i).str()).size(), 11u) << i;
    EXPECT_EQ(GetExtLanguage()->GetCount(), 0) << "the table starts empty";
}

TEST(TextEngineAppTest, RasterOperationByColourDepth)
{
    struct Case {
        int bits, planes;
        DWORD rop;
    } cases[] = {{1, 1, CHARROP_TWOCOLOR}, {1, 0, CHARROP_TWOCOLOR}, {2, 1, CHARROP_SRCAND},
                 {1, 4, CHARROP_SRCAND},   {8, 1, CHARROP_SRCAND},   {32, 1, CHARROP_SRCAND}};
    for (const Case& c : cases)
        EXPECT_EQ(CharRasterOpFor(c.bits, c.planes), c.rop) << c.bits << " " << c.planes;
}

TEST(TextEngineAppTest, ExitWithAnEmptyTableUnloadsNothing)
{
    EXPECT_EQ(GetTextEngineApp().ExitInstance(), 0);
    EXPECT_EQ(GetExtLanguage()->GetCount(), 0);
}

TEST(TextEngineAppTest, StateIsMadeOnFirstUseAndSharesTheProcessTables)
{
    // An application object whose start-up never ran still answers with a state of its own.
    CTextEngineApp app("QUILLAN3TEST");
    CTextEngineState& state = app.GetState();
    EXPECT_EQ(&app.GetState(), &state) << "made once";
    EXPECT_NE(&state, &GetTextEngineState());
    EXPECT_EQ(state.Languages().GetCount(), 0);
    // The width and style tables stay one per process: every state points at the same ones.
    EXPECT_EQ(&state.WideTable(), GetpWideTable());
    EXPECT_EQ(&state.StyleTable(), GetpStlTable());
    EXPECT_EQ(&GetTextEngineState().WideTable(), GetpWideTable());

    // The library's entry points reach the library's own state.
    EXPECT_EQ(GetExtLanguage(), &GetTextEngineState().Languages());
    EXPECT_EQ(&GetFontSize(), &GetTextEngineState().FontSize());
}
