/*
 * Runs the dialog that edits the special effects of a font record: hollow, outline, 3D, slant,
 * rotation and weight. LoadRecord unpacks each effect word of m_Font into controls, the command
 * handlers keep the controls consistent while the user works, and OnAccept packs the controls back
 * through one Accept method per effect. Colours, and some outline and 3D values, go into m_Font at
 * once instead of waiting for OK. Lengths are stored in lines and shown in the unit m_wUnit, which
 * has to match the text in the length fields. The host environment and the colour table come from
 * DialogGlobals.
 */
#include "textengine/display/fontvardlg.h"

#include "outside/quillan2/cmykcolordlg.h"
#include "outside/quillan2/customcolor.h"
#include "outside/quillan2/dlgcontrols.h"
#include "outside/quillan2/lineunits.h"
#include "outside/quillan2/measuretext.h"
#include "outside/quillan2/ownerbutton.h"
#include "outside/quillan2/shadedlg.h"
#include "outside/quillan2/tarvooutput.h"
#include "outside/quillan2/unitlist.h"
#include "platform/core/stringtable.h"
#include "platform/ui/ctldefs.h"
#include "textengine/display/dialogglobals.h"
#include "textengine/display/enginetexts.h"
#include "textengine/display/fontdlgresources.h"
#include "textengine/display/textengineapp.h"
#include "textengine/include/fontdialogs.h"
#include "textengine/include/globalenv.h"

#include <iterator>

namespace {

// The units of the unit list, in list order.
constexpr int kVarUnits[] = {LINEUNIT_LINE, LINEUNIT_POINT, LINEUNIT_MM, LINEUNIT_INCH,
                             LINEUNIT_CM,   LINEUNIT_Q,     LINEUNIT_PICA};
constexpr int kVarDefaultUnit = LINEUNIT_MM;

// Field layouts of the effect words.
constexpr WORD HOLLOW_BORDER = 0x8000;
// The low 15 bits hold the mesh: 0x8005 is mesh 5 with a border.
constexpr WORD HOLLOW_MESHMASK = 0x7FFF;
constexpr UINT MESH_MAX = 32;
constexpr WORD OUTLINE_BORDER = 0x8000;
constexpr WORD OUTLINE_THICKNESSMASK = 0x7FFF;
constexpr LONG OUTLINE_MAX = 2048;
// This bit and the next are inverted: a set bit means without. A mode with both clear therefore
// has border and gradient, and only a mode of 0 means that the effect is off.
constexpr WORD DIM3_NOBORDER = 0x8000;
constexpr WORD DIM3_NOGRADIENT = 0x4000;
constexpr int DIM3_DIRSHIFT = 12;
constexpr WORD DIM3_DIRMASK = 0x3000;
constexpr WORD DIM3_DOUBLE = 0x0800;
constexpr WORD DIM3_WIDTHMASK = 0x07FF;
constexpr LONG DIM3_WIDTHMIN = 1;
// The largest width is also the mask of the width bits, so a checked width cannot spill into the
// double-shadow bit above it.
constexpr LONG DIM3_WIDTHMAX = 2047;
// Part of every slant word that is switched on, so an angle of 0 to the left is still stored as a
// nonzero word and not taken for off.
constexpr WORD SLANT_BASE = 0x2800;
constexpr WORD SLANT_RIGHT = 0x0020;
constexpr WORD SLANT_ANGLEMASK = 0x001F;
constexpr UINT SLANT_MAX = 30;
constexpr UINT FULL_TURN = 360;
constexpr WORD ROTATE_MASK = 0x01FF;
constexpr WORD WEIGHT_BASE = 0x2008;
constexpr WORD WEIGHT_THIN = 0x0004;
// Two bits hold the levels 1 to 4 as 0 to 3, so 1 is subtracted when storing and added when
// showing.
constexpr WORD WEIGHT_LEVELMASK = 0x0003;
constexpr UINT WEIGHT_LEVELMIN = 1;
constexpr UINT WEIGHT_LEVELMAX = 4;
// The width an outline or a 3D shadow starts with when switched on.
constexpr LONG kStartWidth = 29;
// The lowest values InitEditCtr puts into an emptied edit.
constexpr int kLowestZero = 0;
constexpr int kLowestOne = 1;
// The shade kind a mesh type is (the low 9 bits of a shade's type word).
constexpr WORD kShadeKindMask = 0x01FF;
// DlgGetShade's offers for choosing a mesh type: the kinds alone.
constexpr int kMeshShadeKinds = 1;
constexpr int kMeshShadeParams = 0;
constexpr int kMeshShadeColors = 0;
// DlgGetColor's result when the user chose a colour.
constexpr int kColorChosen = 1;

// The direction radio of each direction code (bits 12-13 of the 3D mode).
constexpr int kDirectionRadio[4] = {IDC_VAR_DIRFIRST, IDC_VAR_DIRFIRST + 2, IDC_VAR_DIRFIRST + 1, IDC_VAR_DIRLAST};

// The reverse of kDirectionRadio. Codes and radio ids run in different orders: radio 233 is code 2
// and radio 234 is code 1, so the code cannot be had by subtracting the first id. An id outside
// the group gives 0.
int DirectionOfRadio(int nRadio)
{
    for (int nDir = 0; nDir < 4; ++nDir)
        if (kDirectionRadio[nDir] == nRadio)
            return nDir;
    return 0;
}

} // namespace

CFontVarDlg::CFontVarDlg(CWnd* pParentWnd) : CDialog(IDD_FONTVAR, pParentWnd), m_wUnit(WORD(kVarDefaultUnit)) {}

// Defined here, where CUnitList is a complete type, as destroying the object held by m_pUnitList
// requires.
CFontVarDlg::~CFontVarDlg() = default;

const GLOBALENV& CFontVarDlg::Env()
{
    return ConversionEnv(DialogGlobals().m_pHostEnv);
}

void CFontVarDlg::ShowItem(int nID, BOOL bShow)
{
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CFontVarDlg::ShowColorButton(int nID, BOOL bShow)
{
    // Without a colour table the colour buttons stay hidden and inert.
    ShowItem(nID, bShow && DialogGlobals().m_pCustomColors != nullptr);
}

// Converts from lines into the unit of m_wUnit, so that member must be set before a length is
// shown.
void CFontVarDlg::ShowLength(int nID, LONG lLines)
{
    CString text;
    Env().LineToUnit(lLines, text, m_wUnit);
    SetDlgItemText(nID, text);
}

BOOL CFontVarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int nInitial = DialogGlobals().m_pHostEnv != nullptr ? Env().GetUnit(MSR_LENGTH) : kVarDefaultUnit;
    m_pUnitList = std::make_unique<CUnitList>(this, IDC_VAR_UNITLIST, kVarUnits, int(std::size(kVarUnits)), nInitial);
    // The unit must be settled before LoadRecord, which formats the lengths with it. The unit
    // names come last because their visibility depends on check boxes that ApplyExclusions may
    // clear.
    m_wUnit = WORD(m_pUnitList->GetCurSel());
    LoadRecord();
    ApplyExclusions();
    ShowUnitNames();
    return TRUE;
}

// For each effect the boxes, radios and numbers are filled first and the Enable method is called
// last, because EnableOutline and Enable3D read the boxes to decide what else to enable.
void CFontVarDlg::LoadRecord()
{
    const WORD wHollow = m_Font.GetHollow();
    Check(IDC_VAR_HOLLOW, wHollow != 0);
    Check(IDC_VAR_HOLLOWBORDER, (wHollow & HOLLOW_BORDER) != 0);
    SetDlgItemInt(IDC_VAR_MESH, wHollow & HOLLOW_MESHMASK, FALSE);
    EnableHollow(wHollow != 0);

    const OUTLINE& outline = m_Font.m_Outline;
    // Either a width or a border thickness makes the outline count as on; the border bit alone,
    // with both of them 0, does not.
    const BOOL bOutline = outline.GetWidth() != 0 || (outline.GetFlags() & OUTLINE_THICKNESSMASK) != 0;
    Check(IDC_VAR_OUTLINE, bOutline);
    Check(IDC_VAR_OUTLINEBORDER, outline.HasBorder());
    ShowLength(IDC_VAR_OUTLINEWIDTH, outline.GetWidth());
    ShowLength(IDC_VAR_BORDERTHICKNESS, outline.GetFlags() & OUTLINE_THICKNESSMASK);
    EnableOutline(bOutline);

    const WORD wMode = m_Font.m_Dim3.GetMode();
    Check(IDC_VAR_3D, wMode != 0);
    // Since the border and gradient bits are inverted, a mode of 0 would read as having both; the
    // test for a nonzero mode keeps the boxes clear when the effect is off.
    Check(IDC_VAR_3DBORDER, wMode != 0 && (wMode & DIM3_NOBORDER) == 0);
    Check(IDC_VAR_GRADIENT, wMode != 0 && (wMode & DIM3_NOGRADIENT) == 0);
    Check(IDC_VAR_DOUBLESHADOW, (wMode & DIM3_DOUBLE) != 0);
    // A mode with 0x1000 in the direction bits gives code 1, which selects radio 234.
    CheckRadioButton(IDC_VAR_DIRFIRST, IDC_VAR_DIRLAST, kDirectionRadio[(wMode & DIM3_DIRMASK) >> DIM3_DIRSHIFT]);
    ShowLength(IDC_VAR_3DWIDTH, wMode & DIM3_WIDTHMASK);
    Enable3D(wMode != 0);

    const WORD wSlant = m_Font.GetSlant();
    Check(IDC_VAR_SLANT, wSlant != 0);
    CheckRadioButton(IDC_VAR_SLANTLEFT, IDC_VAR_SLANTRIGHT,
                     (wSlant & SLANT_RIGHT) != 0 ? IDC_VAR_SLANTRIGHT : IDC_VAR_SLANTLEFT);
    SetDlgItemInt(IDC_VAR_SLANTANGLE, wSlant & SLANT_ANGLEMASK, FALSE);
    EnableSlant(wSlant != 0);

    const WORD wRotate = m_Font.GetRotate();
    Check(IDC_VAR_ROTATE, wRotate != 0);
    // The record counts the angle the other way round: a stored 270 is shown as 90. The remainder
    // turns a stored 360, and also 0, into 0.
    SetDlgItemInt(IDC_VAR_ROTATEANGLE, (FULL_TURN - (wRotate & ROTATE_MASK)) % FULL_TURN, FALSE);
    EnableRotation(wRotate != 0);

    const WORD wWeight = m_Font.GetWeight();
    Check(IDC_VAR_WEIGHT, wWeight != 0);
    CheckRadioButton(IDC_VAR_THICKER, IDC_VAR_THINNER, (wWeight & WEIGHT_THIN) != 0 ? IDC_VAR_THINNER : IDC_VAR_THICKER);
    SetDlgItemInt(IDC_VAR_WEIGHTLEVEL, (wWeight & WEIGHT_LEVELMASK) + 1, FALSE);
    EnableWeight(wWeight != 0);
}

void CFontVarDlg::EnableHollow(BOOL bOn)
{
    EnableCtr(this, IDC_VAR_HOLLOWBORDER, bOn);
    EnableCtr(this, IDC_VAR_MESHTYPE, bOn);
    InitEditCtr(this, IDC_VAR_MESH, bOn, kLowestZero);
}

// Reads the border box to decide on the thickness field and the second colour, so callers that
// change that box must do so before calling.
void CFontVarDlg::EnableOutline(BOOL bOn)
{
    EnableCtr(this, IDC_VAR_OUTLINEWIDTH, bOn);
    EnableCtr(this, IDC_VAR_OUTLINEBORDER, bOn);
    const BOOL bBorder = bOn && IsChecked(IDC_VAR_OUTLINEBORDER);
    EnableCtr(this, IDC_VAR_BORDERTHICKNESS, bBorder);
    ShowColorButton(IDC_VAR_OUTLINECOLOR1, bOn);
    ShowColorButton(IDC_VAR_OUTLINECOLOR2, bBorder);
}

void CFontVarDlg::Enable3D(BOOL bOn)
{
    EnableCtr(this, IDC_VAR_3DWIDTH, bOn);
    for (int nID = IDC_VAR_DIRFIRST; nID <= IDC_VAR_DIRLAST; ++nID)
        EnableCtr(this, nID, bOn);
    // Takes no argument and reads the 3D box itself, so the box must already agree with bOn.
    // ApplyExclusions clears it first for that reason.
    Apply3DOptions();
}

// The border, gradient and double-shadow switches of the 3D effect and its colour buttons.
void CFontVarDlg::Apply3DOptions()
{
    const BOOL bOn = IsChecked(IDC_VAR_3D);
    const BOOL bDouble = bOn && IsChecked(IDC_VAR_DOUBLESHADOW);
    const BOOL bBorder = bOn && IsChecked(IDC_VAR_3DBORDER);
    const BOOL bGradient = bOn && IsChecked(IDC_VAR_GRADIENT);
    // A double shadow rules out border and gradient, and either of these rules out the double
    // shadow. With the gradient on, for instance, the double-shadow box is disabled and the first
    // two colour buttons show; with the double shadow on, only the second one does.
    EnableCtr(this, IDC_VAR_3DBORDER, bOn && !bDouble);
    EnableCtr(this, IDC_VAR_GRADIENT, bOn && !bDouble);
    EnableCtr(this, IDC_VAR_DOUBLESHADOW, bOn && !bBorder && !bGradient);
    ShowColorButton(IDC_VAR_3DCOLOR1, bOn && !bDouble);
    ShowColorButton(IDC_VAR_3DCOLOR2, bGradient || bDouble);
    ShowColorButton(IDC_VAR_3DCOLOR3, bBorder);
}

void CFontVarDlg::EnableSlant(BOOL bOn)
{
    EnableCtr(this, IDC_VAR_SLANTLEFT, bOn);
    EnableCtr(this, IDC_VAR_SLANTRIGHT, bOn);
    InitEditCtr(this, IDC_VAR_SLANTANGLE, bOn, kLowestOne);
}

void CFontVarDlg::EnableRotation(BOOL bOn)
{
    InitEditCtr(this, IDC_VAR_ROTATEANGLE, bOn, kLowestZero);
}

void CFontVarDlg::EnableWeight(BOOL bOn)
{
    EnableCtr(this, IDC_VAR_THICKER, bOn);
    EnableCtr(this, IDC_VAR_THINNER, bOn);
    InitEditCtr(this, IDC_VAR_WEIGHTLEVEL, bOn, kLowestOne);
}

// Outline, 3D and weight exclude each other: the first of them that is on disables the other
// two with their groups (a record that has two on keeps the first).
void CFontVarDlg::ApplyExclusions()
{
    // The order of this list decides which effect wins when several are on. With none on, nOn
    // stays 0 and all three boxes are enabled again, which is how switching an effect off frees
    // the others.
    const int kExclusive[] = {IDC_VAR_OUTLINE, IDC_VAR_3D, IDC_VAR_WEIGHT};
    int nOn = 0;
    for (int nID : kExclusive)
        if (IsChecked(nID)) {
            nOn = nID;
            break;
        }
    for (int nID : kExclusive) {
        const BOOL bFree = nOn == 0 || nOn == nID;
        EnableCtr(this, nID, bFree);
        if (bFree)
            continue;
        Check(nID, FALSE);
        if (nID == IDC_VAR_OUTLINE) {
            m_Font.m_Outline.SetWidth(0);
            EnableOutline(FALSE);
        } else if (nID == IDC_VAR_3D) {
            m_Font.m_Dim3.SetMode(0);
            Enable3D(FALSE);
        } else {
            // The weight word needs no change here: the box is now clear, and AcceptWeight stores
            // 0 for a clear box.
            EnableWeight(FALSE);
        }
    }
}

// Called again after a change of unit, outline or 3D. The thickness unit follows the outline box,
// not the border box, so it stays visible while the thickness field is disabled.
void CFontVarDlg::ShowUnitNames()
{
    CString name;
    GetUnitStr(m_wUnit, name);
    const BOOL b3D = IsChecked(IDC_VAR_3D);
    const BOOL bOutline = IsChecked(IDC_VAR_OUTLINE);
    SetDlgItemText(IDC_VAR_3DUNIT, name);
    SetDlgItemText(IDC_VAR_OUTLINEUNIT, name);
    SetDlgItemText(IDC_VAR_THICKNESSUNIT, name);
    ShowItem(IDC_VAR_3DUNIT, b3D);
    ShowItem(IDC_VAR_OUTLINEUNIT, bOutline);
    ShowItem(IDC_VAR_THICKNESSUNIT, bOutline);
}

BOOL CFontVarDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    switch (nID) {
    case IDOK:
        OnAccept();
        return TRUE;
    case IDCANCEL:
        EndDialog(IDCANCEL);
        return TRUE;
    case IDC_VAR_HOLLOW:
        OnHollow();
        return TRUE;
    case IDC_VAR_OUTLINE:
        OnOutline();
        return TRUE;
    case IDC_VAR_3D:
        On3D();
        return TRUE;
    case IDC_VAR_SLANT:
        OnSlant();
        return TRUE;
    case IDC_VAR_ROTATE:
        OnRotation();
        return TRUE;
    case IDC_VAR_WEIGHT:
        OnWeight();
        return TRUE;
    case IDC_VAR_OUTLINEBORDER:
        OnOutlineBorder();
        return TRUE;
    case IDC_VAR_3DBORDER:
    case IDC_VAR_GRADIENT:
    case IDC_VAR_DOUBLESHADOW:
        Apply3DOptions();
        return TRUE;
    case IDC_VAR_UNITLIST:
        // Other notifications of the list are consumed without action; only a new selection
        // converts the lengths.
        if (HIWORD(wParam) == CBN_SELCHANGE)
            OnUnitChange();
        return TRUE;
    case IDC_VAR_MESHTYPE:
        OnMeshType();
        return TRUE;
    case IDC_VAR_3DCOLOR1:
    case IDC_VAR_3DCOLOR2:
    case IDC_VAR_3DCOLOR3:
    case IDC_VAR_OUTLINECOLOR1:
    case IDC_VAR_OUTLINECOLOR2:
        OnColorButton(nID);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CFontVarDlg::OnHollow()
{
    const BOOL bOn = IsChecked(IDC_VAR_HOLLOW);
    EnableHollow(bOn);
    if (!bOn)
        return;
    // Switching on starts with the border, so even mesh 0 is stored as 0x8000, which LoadRecord
    // reads as on.
    Check(IDC_VAR_HOLLOWBORDER, TRUE);
    SetSelFocus(this, IDC_VAR_MESH);
}

void CFontVarDlg::OnOutline()
{
    const BOOL bOn = IsChecked(IDC_VAR_OUTLINE);
    // Each switch-on starts again from the start width without a border, whatever was there
    // before. The boxes are reset before EnableOutline reads them, and the width is shown in the
    // current unit.
    if (bOn) {
        m_Font.m_Outline.SetWidth(WORD(kStartWidth));
        m_Font.m_Outline.SetBorder(FALSE);
        Check(IDC_VAR_OUTLINEBORDER, FALSE);
        ShowLength(IDC_VAR_OUTLINEWIDTH, kStartWidth);
    }
    EnableOutline(bOn);
    ApplyExclusions();
    ShowUnitNames();
    if (bOn)
        SetSelFocus(this, IDC_VAR_OUTLINEWIDTH);
}

// Resets direction, width and the three option boxes before Enable3D, whose Apply3DOptions derives
// the enabled boxes and visible colour buttons from them. ApplyExclusions follows, so that outline
// and weight are locked or freed to match.
void CFontVarDlg::On3D()
{
    const BOOL bOn = IsChecked(IDC_VAR_3D);
    if (bOn) {
        CheckRadioButton(IDC_VAR_DIRFIRST, IDC_VAR_DIRLAST, IDC_VAR_DIRFIRST);
        ShowLength(IDC_VAR_3DWIDTH, kStartWidth);
        Check(IDC_VAR_3DBORDER, FALSE);
        Check(IDC_VAR_GRADIENT, FALSE);
        Check(IDC_VAR_DOUBLESHADOW, FALSE);
    }
    Enable3D(bOn);
    ApplyExclusions();
    ShowUnitNames();
    if (bOn)
        SetSelFocus(this, IDC_VAR_3DWIDTH);
}

void CFontVarDlg::OnSlant()
{
    const BOOL bOn = IsChecked(IDC_VAR_SLANT);
    if (bOn)
        CheckRadioButton(IDC_VAR_SLANTLEFT, IDC_VAR_SLANTRIGHT, IDC_VAR_SLANTLEFT);
    EnableSlant(bOn);
    if (bOn)
        SetSelFocus(this, IDC_VAR_SLANTANGLE);
}

void CFontVarDlg::OnRotation()
{
    const BOOL bOn = IsChecked(IDC_VAR_ROTATE);
    EnableRotation(bOn);
    if (bOn)
        SetSelFocus(this, IDC_VAR_ROTATEANGLE);
}

void CFontVarDlg::OnWeight()
{
    const BOOL bOn = IsChecked(IDC_VAR_WEIGHT);
    if (bOn)
        CheckRadioButton(IDC_VAR_THICKER, IDC_VAR_THINNER, IDC_VAR_THICKER);
    EnableWeight(bOn);
    ApplyExclusions();
    if (bOn)
        SetSelFocus(this, IDC_VAR_WEIGHTLEVEL);
}

void CFontVarDlg::OnOutlineBorder()
{
    const BOOL bOn = IsChecked(IDC_VAR_OUTLINEBORDER);
    m_Font.m_Outline.SetBorder(bOn);
    EnableCtr(this, IDC_VAR_BORDERTHICKNESS, bOn);
    ShowColorButton(IDC_VAR_OUTLINECOLOR2, bOn);
    if (!bOn)
        return;
    // The old thickness is dropped rather than kept, so no text written in an earlier unit can
    // come back when the border is switched on.
    SetDlgItemText(IDC_VAR_BORDERTHICKNESS, "");
    SetSelFocus(this, IDC_VAR_BORDERTHICKNESS);
}

// Rewrites the lengths in use by way of lines: the text is read in the old unit and written in the
// new one. Fields not in use are skipped; switching on the outline or 3D writes a fresh width, and
// switching on the border empties the thickness.
void CFontVarDlg::OnUnitChange()
{
    const int nNewUnit = m_pUnitList->GetCurSel();
    const GLOBALENV& env = Env();
    const struct {
        int nID;
        BOOL bInUse;
    } lengths[] = {{IDC_VAR_3DWIDTH, IsChecked(IDC_VAR_3D)},
                   {IDC_VAR_OUTLINEWIDTH, IsChecked(IDC_VAR_OUTLINE)},
                   {IDC_VAR_BORDERTHICKNESS, IsChecked(IDC_VAR_OUTLINE) && IsChecked(IDC_VAR_OUTLINEBORDER)}};
    for (const auto& length : lengths) {
        CString text;
        LONG lLines = 0;
        // Text that cannot be converted stays as typed and is judged when OK is pressed.
        GetDlgItemText(length.nID, text);
        if (!length.bInUse || !env.UnitToLine(text, &lLines, m_wUnit))
            continue;
        env.LineToUnit(lLines, text, nNewUnit);
        SetDlgItemText(length.nID, text);
    }
    // Only now may the unit change, because the loop above still had to read the fields in the old
    // one.
    m_wUnit = WORD(nNewUnit);
    ShowUnitNames();
}

void CFontVarDlg::OnMeshType()
{
    UINT nMesh = 0;
    // A bad mesh is reported here and the chooser does not open, since the number becomes the
    // shade kind it starts with.
    if (!ReadNumber(IDC_VAR_MESH, 0, MESH_MAX, nMesh))
        return;
    SHADETYPE shade;
    // Replaces only the low 9 bits, the kind, and leaves the rest of the type word as SHADETYPE
    // set it up.
    shade.SetType(WORD((shade.GetType() & ~kShadeKindMask) | nMesh));
    if (DlgGetShade(&shade, this, DialogGlobals().m_pCustomColors, kMeshShadeKinds, kMeshShadeParams, kMeshShadeColors) !=
        IDOK)
        return;
    SetDlgItemInt(IDC_VAR_MESH, shade.GetType() & kShadeKindMask, FALSE);
}

// Points into m_Font itself, so writing through the result changes the record. The null for any
// other id tells OnDrawItem to leave the control to the base class.
COLOR_ITEM* CFontVarDlg::ColorOfButton(int nID)
{
    switch (nID) {
    case IDC_VAR_3DCOLOR1:
        return &m_Font.m_Dim3.m_Color1;
    case IDC_VAR_3DCOLOR2:
        return &m_Font.m_Dim3.m_Color2;
    case IDC_VAR_3DCOLOR3:
        return &m_Font.m_Dim3.m_Color3;
    case IDC_VAR_OUTLINECOLOR1:
        return &m_Font.m_Outline.m_FirstColor;
    case IDC_VAR_OUTLINECOLOR2:
        return &m_Font.m_Outline.m_SecondColor;
    default:
        return nullptr;
    }
}

// The same button changes its meaning with the options: the first 3D colour is the start of a
// gradient or else the shadow, the second is the second shadow or else the gradient's end. The
// default covers both border colours.
UINT CFontVarDlg::CaptionOfButton(int nID) const
{
    switch (nID) {
    case IDC_VAR_3DCOLOR1:
        return IsChecked(IDC_VAR_GRADIENT) ? IDS_COLOR_START : IDS_COLOR_SHADOW;
    case IDC_VAR_3DCOLOR2:
        return IsChecked(IDC_VAR_DOUBLESHADOW) ? IDS_COLOR_SECONDSHADOW : IDS_COLOR_END;
    case IDC_VAR_OUTLINECOLOR1:
        return IDS_COLOR_OUTLINE;
    default:
        return IDS_COLOR_BORDER;
    }
}

void CFontVarDlg::OnColorButton(int nID)
{
    const CUSTOM_COLOR* pColors = DialogGlobals().m_pCustomColors;
    COLOR_ITEM* pColor = ColorOfButton(nID);
    if (pColors == nullptr || pColor == nullptr)
        return;
    // The chooser works on a copy, so leaving it without a choice keeps the old colour.
    COLOR_ITEM color = *pColor;
    if (DlgGetColor(&color, this, pColors) != kColorChosen)
        return;
    *pColor = color;
    if (CWnd* pButton = GetDlgItem(nID))
        pButton->InvalidateRect(nullptr, FALSE);
}

void CFontVarDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const CUSTOM_COLOR* pColors = DialogGlobals().m_pCustomColors;
    const COLOR_ITEM* pColor = ColorOfButton(nIDCtl);
    if (pColor == nullptr || pColors == nullptr) {
        CDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    // Raised for a full redraw; for a change of selection raised unless pressed.
    const BOOL bRaised = lpDrawItemStruct->itemAction == ODA_DRAWENTIRE ||
                         (lpDrawItemStruct->itemState & ODS_SELECTED) == 0;
    CString caption;
    platform::LoadStringFrom(GetTextEngineApp().m_hResource, CaptionOfButton(nIDCtl), caption);
    DrawOwnerButton(this, nIDCtl, CMYKtoRGB(*pColor), caption, bRaised, pColors->hPalette);
}

// Reads a whole number and checks it against both limits, which are allowed values themselves. On
// failure it reports the field and returns FALSE, and nValue may have been overwritten by then.
BOOL CFontVarDlg::ReadNumber(int nID, UINT nMin, UINT nMax, UINT& nValue)
{
    BOOL bOk = FALSE;
    nValue = GetDlgItemInt(nID, &bOk, FALSE);
    if (bOk && nValue >= nMin && nValue <= nMax)
        return TRUE;
    SendErrorMessage(this, nID);
    return FALSE;
}

// The limits are in lines and are checked after the conversion, so they are the same whichever
// unit the user typed in.
BOOL CFontVarDlg::ReadLength(int nID, LONG lMin, LONG lMax, LONG& lLines)
{
    CString text;
    GetDlgItemText(nID, text);
    if (CheckItemString(text) && Env().UnitToLine(text, &lLines, m_wUnit) && lLines >= lMin && lLines <= lMax)
        return TRUE;
    SendErrorMessage(this, nID);
    return FALSE;
}

void CFontVarDlg::OnAccept()
{
    // In this order; a bad entry stops with the effects before it already written.
    if (AcceptHollow() && AcceptOutline() && Accept3D() && AcceptSlant() && AcceptRotation() && AcceptWeight())
        EndDialog(IDOK);
}

BOOL CFontVarDlg::AcceptHollow()
{
    if (!IsChecked(IDC_VAR_HOLLOW)) {
        m_Font.SetHollow(0);
        return TRUE;
    }
    UINT nMesh = 0;
    if (!ReadNumber(IDC_VAR_MESH, 0, MESH_MAX, nMesh))
        return FALSE;
    m_Font.SetHollow(WORD((IsChecked(IDC_VAR_HOLLOWBORDER) ? HOLLOW_BORDER : 0) | nMesh));
    return TRUE;
}

BOOL CFontVarDlg::AcceptOutline()
{
    OUTLINE& outline = m_Font.m_Outline;
    if (!IsChecked(IDC_VAR_OUTLINE)) {
        // Both words are cleared because LoadRecord takes a leftover thickness alone for an
        // outline that is on.
        outline.SetWidth(0);
        outline.SetFlags(0);
        return TRUE;
    }
    LONG lWidth = 0;
    if (!ReadLength(IDC_VAR_OUTLINEWIDTH, 0, OUTLINE_MAX, lWidth))
        return FALSE;
    outline.SetWidth(WORD(lWidth));
    if (!IsChecked(IDC_VAR_OUTLINEBORDER)) {
        // Drops the border bit and keeps the thickness the record already had; the disabled field
        // is not read.
        outline.SetFlags(WORD(outline.GetFlags() & OUTLINE_THICKNESSMASK));
        return TRUE;
    }
    LONG lThickness = 0;
    if (!ReadLength(IDC_VAR_BORDERTHICKNESS, 0, OUTLINE_MAX, lThickness))
        return FALSE;
    outline.SetFlags(WORD(OUTLINE_BORDER | lThickness));
    return TRUE;
}

BOOL CFontVarDlg::Accept3D()
{
    if (!IsChecked(IDC_VAR_3D)) {
        m_Font.m_Dim3.SetMode(0);
        return TRUE;
    }
    LONG lWidth = 0;
    if (!ReadLength(IDC_VAR_3DWIDTH, DIM3_WIDTHMIN, DIM3_WIDTHMAX, lWidth))
        return FALSE;
    int nDirection = 0;
    for (int nID = IDC_VAR_DIRFIRST; nID <= IDC_VAR_DIRLAST; ++nID)
        if (IsChecked(nID))
            nDirection = DirectionOfRadio(nID);
    // Width 29 with the first direction and no options gives 0x001D, and the two inverted bits
    // make it 0xC01D. The lowest width of 1 keeps the mode nonzero even with border and gradient
    // both on, so it cannot be mistaken for off.
    WORD wMode = WORD(lWidth) | WORD(nDirection << DIM3_DIRSHIFT);
    if (!IsChecked(IDC_VAR_3DBORDER))
        wMode |= DIM3_NOBORDER;
    if (!IsChecked(IDC_VAR_GRADIENT))
        wMode |= DIM3_NOGRADIENT;
    if (IsChecked(IDC_VAR_DOUBLESHADOW))
        wMode |= DIM3_DOUBLE;
    m_Font.m_Dim3.SetMode(wMode);
    return TRUE;
}

BOOL CFontVarDlg::AcceptSlant()
{
    if (!IsChecked(IDC_VAR_SLANT)) {
        m_Font.SetSlant(0);
        return TRUE;
    }
    UINT nAngle = 0;
    if (!ReadNumber(IDC_VAR_SLANTANGLE, 0, SLANT_MAX, nAngle))
        return FALSE;
    // An angle of 15 to the right is stored as 0x2800 + 0x20 + 0x0F = 0x282F.
    m_Font.SetSlant(WORD(SLANT_BASE | (IsChecked(IDC_VAR_SLANTRIGHT) ? SLANT_RIGHT : 0) | nAngle));
    return TRUE;
}

BOOL CFontVarDlg::AcceptRotation()
{
    if (!IsChecked(IDC_VAR_ROTATE)) {
        m_Font.SetRotate(0);
        return TRUE;
    }
    UINT nAngle = 0;
    if (!ReadNumber(IDC_VAR_ROTATEANGLE, 0, UINT(-1), nAngle))
        return FALSE;
    // Any whole number is accepted and reduced to one turn: 450 becomes 90 and is stored as 270.
    // An angle of 0 is stored as 360, which fits the 9 bits and stays nonzero, so the effect still
    // loads as on.
    m_Font.SetRotate(WORD((FULL_TURN - nAngle % FULL_TURN) & ROTATE_MASK));
    return TRUE;
}

BOOL CFontVarDlg::AcceptWeight()
{
    if (!IsChecked(IDC_VAR_WEIGHT)) {
        m_Font.SetWeight(0);
        return TRUE;
    }
    UINT nLevel = 0;
    if (!ReadNumber(IDC_VAR_WEIGHTLEVEL, WEIGHT_LEVELMIN, WEIGHT_LEVELMAX, nLevel))
        return FALSE;
    // Thinner at level 3 is stored as 0x2008 + 4 + 2 = 0x200E.
    m_Font.SetWeight(WORD(WEIGHT_BASE | (IsChecked(IDC_VAR_THINNER) ? WEIGHT_THIN : 0) | (nLevel - 1)));
    return TRUE;
}

// Templates and colour table must be in place before the dialog runs, because it is built from
// IDD_FONTVAR and decides on its colour buttons while loading the record. A null pColors is
// allowed and hides those buttons.
int DlgGetFontVar(HWND hParent, FONT* pFont, CUSTOM_COLOR* pColors)
{
    RegisterFontDialogTemplates();
    DialogGlobals().m_pCustomColors = pColors;
    CFontVarDlg dlg(CWnd::FromHandle(hParent));
    return RunOnFontCopy(dlg, pFont);
}
