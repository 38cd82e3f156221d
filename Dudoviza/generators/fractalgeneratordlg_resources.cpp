// The Fractal Generator panel's template and the pictures of its initiator button (its
// generator button shows the start-point pictures of the pick buttons).
#include "Dudoviza/document/pickimages.h"
#include "Dudoviza/generators/fractalgeneratordlg.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

// Stop, Preview and Apply start disabled: with nothing picked there is no pair to run. OnPreview
// enables Stop as it starts a run, and EndRunState disables it again. ES_NUMBER lets only digits
// be typed into the steps box. The two BS_BITMAP buttons have no English text, since their face is
// a picture.
const DLGITEMDEF kFractalItems[] = {
    {.kind = DlgItemKind::Static, .pszEnglish = "Generator", .pszChinese = "发生器：", .cx = 44},
    {.nID = IDC_FRACTAL_GENERATOR, .kind = DlgItemKind::PushButton, .pszChinese = "分形图形发生器",
     .dwStyle = BS_BITMAP | WS_TABSTOP, .cx = 24, .cy = 20, .nLayout = DLI_SAMEROW},
    {.kind = DlgItemKind::Static, .pszEnglish = "Init Lines", .pszChinese = "折线基：", .cx = 44},
    {.nID = IDC_FRACTAL_INITIATOR, .kind = DlgItemKind::PushButton, .pszChinese = "分形图形基",
     .dwStyle = BS_BITMAP | WS_TABSTOP, .cx = 24, .cy = 20, .nLayout = DLI_SAMEROW},
    {.nID = IDC_FRACTAL_STEPS, .kind = DlgItemKind::Edit, .pszEnglish = "Steps", .pszChinese = "迭代次数:",
     .dwStyle = ES_NUMBER | WS_TABSTOP, .cx = 40},
    {.nID = IDC_FRACTAL_SPIN, .kind = DlgItemKind::UpDown},
    {.nID = IDC_FRACTAL_STOP, .kind = DlgItemKind::PushButton, .pszEnglish = "Stop", .pszChinese = "停止",
     .dwStyle = WS_DISABLED | WS_TABSTOP},
    {.nID = IDC_FRACTAL_PREVIEW_AREA, .kind = DlgItemKind::Custom, .dwStyle = WS_BORDER, .cx = 123, .cy = 129,
     .nLayout = DLI_NOLABEL},
    {.nID = IDC_FRACTAL_PREVIEW, .kind = DlgItemKind::PushButton, .pszEnglish = "Preview", .pszChinese = "预览",
     .dwStyle = WS_DISABLED | WS_TABSTOP},
    {.nID = IDC_FRACTAL_APPLY, .kind = DlgItemKind::DefPushButton, .pszEnglish = "Apply", .pszChinese = "应用",
     .dwStyle = WS_DISABLED | WS_TABSTOP},
};

// std::size counts the items, so a row added to kFractalItems needs no second edit here.
const DLGTEMPLATEDEF kFractalTemplates[] = {
    {.nID = kIdFractalGeneratorPanel, .pszEnglish = "Fractal Generator", .pszChinese = "分形发生器",
     .pItems = kFractalItems, .nItems = std::size(kFractalItems)},
};

// A broken line with an arrow, 16 x 16: the arrow hollow (w inside) or solid.
const char* const kInitiatorEmptyRows[] = {
    "................", "......b.........", ".....b.b........", "....b...b.......", "...b.....b...b..",
    "..b.......b.b...", ".b.........b....", "........#.......", "........##......", "........#w#.....",
    "........#ww#....", "........#www#...", "........#wwww#..", "........#w####..", "........##......",
    "........#.......",
};
// The same outline as the empty picture with each w turned into #, so a change to the arrow's
// shape has to be made in both arrays.
const char* const kInitiatorOkRows[] = {
    "................", "......b.........", ".....b.b........", "....b...b.......", "...b.....b...b..",
    "..b.......b.b...", ".b.........b....", "........#.......", "........##......", "........###.....",
    "........####....", "........#####...", "........######..", "........######..", "........##......",
    "........#.......",
};
// Keys and colours pair up by position: a dot is light grey, # black, w white and b dark blue. A
// new letter in the rows needs an entry in both, at the same place.
constexpr char kInitiatorImageKeys[] = ".#wb";
constexpr COLORREF kInitiatorImageColors[] = {RGB(192, 192, 192), RGB(0, 0, 0), RGB(255, 255, 255),
                                              RGB(0, 0, 128)};
constexpr int kInitiatorImageSize = 16;

// ppRows carries no count, so the caller must pass 16 rows of 16 characters to match the size set
// here.
void RegisterInitiatorImage(UINT nID, const char* const* ppRows)
{
    RESIMAGEDEF image;
    image.cx = kInitiatorImageSize;
    image.cy = kInitiatorImageSize;
    image.ppRows = ppRows;
    image.pszKeys = kInitiatorImageKeys;
    image.pColors = kInitiatorImageColors;
    platform::ui::RegisterBitmapResource(nID, image);
}

} // namespace

void RegisterFractalGeneratorResources()
{
    // The lambda runs at the first call only; later calls find the static set and do nothing.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kFractalTemplates);
        // The generator button's picture ids are aliases of the pick buttons' start-point ids, so
        // its pictures come from this call.
        RegisterPickButtonImages();
        RegisterInitiatorImage(kIdBitmapInitiatorEmpty, kInitiatorEmptyRows);
        RegisterInitiatorImage(kIdBitmapInitiatorOk, kInitiatorOkRows);
        return true;
    }();
    (void)s_bRegistered;
}
