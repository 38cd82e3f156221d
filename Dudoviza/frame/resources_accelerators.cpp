// The keys of the program: one table for the main frame (109) and the drawing (112). The keys
// follow the menu texts: Ctrl+S strokes the selection (Save has no key), Ctrl+B breaks a
// path apart, so Blend is Ctrl+H.
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/controlbar.h"
#include "platform/ui/document.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/recentfilelist.h"
#include "platform/ui/view.h"
#include "platform/ui/winapp.h"
#include "Dudoviza/frame/resources.h"

#include "platform/ui/accelerator.h"

namespace {

// FVIRTKEY makes the table name keys, not characters. A letter's virtual-key code is the ASCII
// code of its capital, so the table must use capitals: 'S' is 0x53, while 's' is 0x73, which is
// F4.
constexpr BYTE kCtrl = FCONTROL | FVIRTKEY;
constexpr BYTE kShift = FSHIFT | FVIRTKEY;
constexpr BYTE kPlain = FVIRTKEY;

// The virtual key of F1 to F12.
constexpr UINT FunctionKey(int n)
{
    // The codes of F1 to F12 are consecutive: VK_F1 is 0x70, so n = 10 gives 0x70 + 9 = 0x79,
    // VK_F10. n counts from 1 and is not checked.
    return VK_F1 + static_cast<UINT>(n - 1);
}

constexpr ACCEL Key(BYTE fVirt, UINT key, UINT nID)
{
    // ACCEL keeps the key and the command in 16 bits. Narrowing inside braces needs these casts,
    // and an ID above 65535 would lose its upper bits.
    return {fVirt, static_cast<WORD>(key), static_cast<WORD>(nID)};
}

// Each pair of modifier and key occurs once. F6, F7 and F8 have two rows each, told apart by Shift
// alone.
const ACCEL kKeys[] = {
    Key(kCtrl, 'N', ID_FILE_NEW),
    Key(kCtrl, 'O', ID_FILE_OPEN),
    Key(kCtrl, 'P', ID_FILE_PRINT),
    Key(kPlain, FunctionKey(10), ID_FILE_IMPORT),
    Key(kPlain, FunctionKey(9), ID_FILE_EXPORT),
    Key(kCtrl, 'Z', ID_EDIT_UNDO),
    Key(kCtrl, 'Y', ID_EDIT_REDO),
    Key(kCtrl, 'X', ID_EDIT_CUT),
    Key(kCtrl, 'C', ID_EDIT_COPY),
    Key(kCtrl, 'V', ID_EDIT_PASTE),
    Key(kPlain, VK_DELETE, ID_ERASE),
    Key(kCtrl, 'A', ID_EDIT_SELECTALL),
    Key(kCtrl, 'D', ID_DUPLICATE),
    Key(kPlain, FunctionKey(2), ID_PARAMETERS),
    Key(kPlain, FunctionKey(3), ID_POSITIONS),
    Key(kPlain, FunctionKey(4), ID_OBJECT_SIZE),
    Key(kCtrl, 'R', ID_REVERSE),
    Key(kCtrl, 'W', ID_TURN_INTO_CURVES),
    Key(kCtrl, 'S', ID_STROKE),
    Key(kCtrl, 'G', ID_GROUP),
    Key(kCtrl, 'B', ID_BREAK),
    Key(kShift, FunctionKey(7), ID_FORWARD),
    Key(kPlain, FunctionKey(7), ID_BACKWARD),
    Key(kShift, FunctionKey(8), ID_FRONTGROUND),
    Key(kPlain, FunctionKey(8), ID_BACKGROUND),
    Key(kCtrl, 'I', ID_ARRAY_CURVES),
    Key(kPlain, FunctionKey(5), ID_VIEW_REFRESH),
    Key(kCtrl, 'H', ID_BLEND),
    Key(kPlain, FunctionKey(11), ID_DEFORMATION),
    Key(kCtrl, 'M', ID_EQUIDISTANCE),
    Key(kPlain, FunctionKey(12), ID_FILL_CURVES),
    Key(kCtrl, 'E', ID_TWEAK_CURVES),
    Key(kCtrl, 'K', ID_CLIP),
    Key(kPlain, FunctionKey(6), ID_PUT_INTO_CONTAINER),
    Key(kShift, FunctionKey(6), ID_UNCLIP_CONTAINER),
    Key(kCtrl, 'Q', ID_CLIP_BY_CURVES),
    Key(kCtrl, 'U', ID_FILL_LINES),
    Key(kCtrl, 'L', ID_LACE),
    Key(kCtrl, 'T', ID_BARCODES),
    Key(kPlain, FunctionKey(1), ID_HELP),
};

// Both tables point at one key list, so a key added above enters both. The sizeof quotient gives
// the number of entries only while kKeys is an array and not a pointer.
const ACCELTABLEDEF kTables[] = {
    {.nID = IDR_MAINFRAME, .pEntries = kKeys, .nEntries = sizeof kKeys / sizeof kKeys[0]},
    {.nID = IDR_DRAWINGTYPE, .pEntries = kKeys, .nEntries = sizeof kKeys / sizeof kKeys[0]},
};

} // namespace

void RegisterShellAccelerators(HINSTANCE hModule)
{
    platform::ui::RegisterAcceleratorTables(kTables, hModule);
}
