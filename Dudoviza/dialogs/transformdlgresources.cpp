// The templates of the Positions, Size, Rotate and Skew dialogs: the fields with their arrows
// and unit lists, the 3x3 reference grid with the axes picture beside it, the mode box and OK
// and Cancel; and the axes picture's image.
#include "Dudoviza/dialogs/transformdialog.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pen.h"
#include "platform/ui/bitmapresource.h"
#include "platform/ui/ctldefs.h"
#include "platform/ui/dlgtemplate.h"

#include <iterator>

namespace {

constexpr DWORD kTransformTab = WS_TABSTOP;
constexpr short kTransformFieldWidth = 60;
constexpr short kTransformUnitWidth = 50;
// Sets the width and height of all nine cells and the height of the axes picture in the middle
// row.
constexpr short kTransformCellSize = 12;
// The axes picture: its control in dialog units, as high as a cell so that the grid's rows
// keep their height; its image in pixels.
constexpr short kTransformAxesUnits = 22;
constexpr int kAxesImageSize = 20;

// One list entry per line. The position of an entry is the unit index handed to UnitCodeFromIndex,
// so both languages must keep the same order; mm at index 1 is kDefaultTransformUnitIndex.
const char kTransformUnitsEnglish[] = "pound\nmm\ncm\ninch\ndegree\nPICA";
const char kTransformUnitsChinese[] = "磅\n毫米\n厘米\n英寸\n级\nPICA";

#define TRANSFORM_FIELD(id, en, zh) \
    {.nID = (id), .kind = DlgItemKind::Edit, .pszEnglish = (en), .pszChinese = (zh), .dwStyle = kTransformTab, .cx = kTransformFieldWidth}
// UDS_AUTOBUDDY ties the arrows to the control created just before them, so this entry must
// directly follow its field. UDS_ARROWKEYS lets the up and down keys work from the field. Without
// UDS_SETBUDDYINT the control writes no number itself; that is left to the dialog's code, which
// shows decimals.
#define TRANSFORM_SPIN(id) {.nID = (id), .kind = DlgItemKind::UpDown, .dwStyle = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS}
#define TRANSFORM_UNIT(id) \
    {.nID = (id), .kind = DlgItemKind::ComboBox, .dwStyle = WS_VSCROLL | kTransformTab, .cx = kTransformUnitWidth, \
     .pszItemsEnglish = kTransformUnitsEnglish, .pszItemsChinese = kTransformUnitsChinese, .nLayout = DLI_SAMEROW}
#define TRANSFORM_DEGREES {.kind = DlgItemKind::Static, .pszEnglish = "deg", .pszChinese = "度", .nLayout = DLI_SAMEROW}
#define TRANSFORM_CELL(id, layout) \
    {.nID = (id), .kind = DlgItemKind::CheckBox, .dwStyle = kTransformTab, .cx = kTransformCellSize, .cy = kTransformCellSize, .nLayout = (layout)}
// The cells are listed row by row from the upper edge down, and an entry without DLI_SAMEROW
// begins a new row. The axes picture is the fourth item of the middle row. The centre cell is a
// radio button among check boxes, so the controls alone do not make the nine exclusive; ChooseCell
// does.
#define TRANSFORM_GRID \
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "", .pszChinese = "对象参考点"}, \
    TRANSFORM_CELL(IDC_CELL_UPPER_LEFT, 0), \
    TRANSFORM_CELL(IDC_CELL_UPPER_CENTRE, DLI_SAMEROW), \
    TRANSFORM_CELL(IDC_CELL_UPPER_RIGHT, DLI_SAMEROW), \
    TRANSFORM_CELL(IDC_CELL_MIDDLE_LEFT, 0), \
    {.nID = IDC_CELL_CENTRE, .kind = DlgItemKind::RadioButton, .dwStyle = kTransformTab, .cx = kTransformCellSize, \
     .cy = kTransformCellSize, .nLayout = DLI_SAMEROW}, \
    TRANSFORM_CELL(IDC_CELL_MIDDLE_RIGHT, DLI_SAMEROW), \
    {.nID = IDC_TRANSFORM_AXES, .kind = DlgItemKind::Static, .dwStyle = SS_BITMAP | SS_CENTERIMAGE, \
     .cx = kTransformAxesUnits, .cy = kTransformCellSize, .nLayout = DLI_SAMEROW}, \
    TRANSFORM_CELL(IDC_CELL_LOWER_LEFT, 0), \
    TRANSFORM_CELL(IDC_CELL_LOWER_CENTRE, DLI_SAMEROW), \
    TRANSFORM_CELL(IDC_CELL_LOWER_RIGHT, DLI_SAMEROW), \
    {.kind = DlgItemKind::GroupEnd}
#define TRANSFORM_BUTTONS \
    {.nID = IDOK, .kind = DlgItemKind::DefPushButton, .pszEnglish = "&Ok", .pszChinese = "确定"}, \
    {.nID = IDCANCEL, .kind = DlgItemKind::PushButton, .pszEnglish = "&Cancel", .pszChinese = "取消", .nLayout = DLI_SAMEROW}

// The horizontal and vertical length fields with their arrows and units, shared by Positions,
// Size and the rotation centre.
#define TRANSFORM_HV_LENGTHS \
    TRANSFORM_FIELD(IDC_TRANSFORM_H, "H:", "水平:"), TRANSFORM_SPIN(IDC_TRANSFORM_H_SPIN), \
        TRANSFORM_UNIT(IDC_TRANSFORM_H_UNIT), TRANSFORM_FIELD(IDC_TRANSFORM_V, "V:", "垂直:"), \
        TRANSFORM_SPIN(IDC_TRANSFORM_V_SPIN), TRANSFORM_UNIT(IDC_TRANSFORM_V_UNIT)

const DLGITEMDEF kPositionItems[] = {
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Position", .pszChinese = "位置"},
    TRANSFORM_HV_LENGTHS,
    {.nID = IDC_POSITION_RELATIVE, .kind = DlgItemKind::CheckBox, .pszEnglish = "relative position",
     .pszChinese = "相对于对象中心", .dwStyle = kTransformTab},
    {.kind = DlgItemKind::GroupEnd},
    TRANSFORM_GRID,
    TRANSFORM_BUTTONS,
};

const DLGITEMDEF kSizeItems[] = {
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Size", .pszChinese = "尺寸"},
    TRANSFORM_HV_LENGTHS,
    {.nID = IDC_SIZE_PROPORTIONAL, .kind = DlgItemKind::CheckBox, .pszEnglish = "Proportional",
     .pszChinese = "保持对象比例", .dwStyle = kTransformTab},
    {.kind = DlgItemKind::GroupEnd},
    TRANSFORM_GRID,
    TRANSFORM_BUTTONS,
};

// The angle has its own field and arrows above the group. H and V are the rotation centre here,
// which is why they carry length units while the angle is in degrees.
const DLGITEMDEF kRotationItems[] = {
    TRANSFORM_FIELD(IDC_ROTATION_ANGLE, "Angle", "角度:"),
    TRANSFORM_SPIN(IDC_ROTATION_ANGLE_SPIN),
    TRANSFORM_DEGREES,
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Center", .pszChinese = "旋转中心"},
    TRANSFORM_HV_LENGTHS,
    {.nID = IDC_ROTATION_RELATIVE, .kind = DlgItemKind::CheckBox, .pszEnglish = "Relative Center",
     .pszChinese = "相对于对象中心", .dwStyle = kTransformTab},
    {.kind = DlgItemKind::GroupEnd},
    TRANSFORM_GRID,
    TRANSFORM_BUTTONS,
};

// The fields are written out instead of using TRANSFORM_HV_LENGTHS because that brings in the unit
// lists, and skew is in degrees. HUnit and VUnit therefore give -1 in this dialog. The field and
// arrow ids stay the shared ones, so the base class reads and writes them as usual.
const DLGITEMDEF kSkewItems[] = {
    {.kind = DlgItemKind::GroupBox, .pszEnglish = "Skew", .pszChinese = "偏斜"},
    TRANSFORM_FIELD(IDC_TRANSFORM_H, "H:", "水平:"),
    TRANSFORM_SPIN(IDC_TRANSFORM_H_SPIN),
    TRANSFORM_DEGREES,
    TRANSFORM_FIELD(IDC_TRANSFORM_V, "V:", "垂直:"),
    TRANSFORM_SPIN(IDC_TRANSFORM_V_SPIN),
    TRANSFORM_DEGREES,
    {.nID = IDC_SKEW_ANCHOR, .kind = DlgItemKind::CheckBox, .pszEnglish = "Use anchor point", .pszChinese = "使用锚点",
     .dwStyle = kTransformTab},
    {.kind = DlgItemKind::GroupEnd},
    TRANSFORM_GRID,
    TRANSFORM_BUTTONS,
};

#undef TRANSFORM_FIELD
#undef TRANSFORM_SPIN
#undef TRANSFORM_UNIT
#undef TRANSFORM_DEGREES
#undef TRANSFORM_CELL
#undef TRANSFORM_GRID
#undef TRANSFORM_BUTTONS
#undef TRANSFORM_HV_LENGTHS

// The item counts come from the arrays after the macros are expanded, so an entry added to a macro
// is counted in each dialog that uses it. Positions has 23: nine for its first group, twelve for
// the grid and two buttons.
const DLGTEMPLATEDEF kTransformTemplates[] = {
    {.nID = IDD_TRANSFORM_POSITION, .pszEnglish = "Transformation-Positon", .pszChinese = "对象位置",
     .pItems = kPositionItems, .nItems = std::size(kPositionItems)},
    {.nID = IDD_TRANSFORM_SIZE, .pszEnglish = "Transformation-Size", .pszChinese = "对象尺寸", .pItems = kSizeItems,
     .nItems = std::size(kSizeItems)},
    {.nID = IDD_TRANSFORM_ROTATION, .pszEnglish = "Rotation", .pszChinese = "对象旋转", .pItems = kRotationItems,
     .nItems = std::size(kRotationItems)},
    {.nID = IDD_TRANSFORM_SKEW, .pszEnglish = "Transformation-Skew", .pszChinese = "对象偏斜", .pItems = kSkewItems,
     .nItems = std::size(kSkewItems)},
};

// The document's axes as the fields read them: x to the right, y upwards, angles turning
// from the x axis towards the y axis.
void PaintCoordinateAngle(CDC* pDC, const RECT& rect)
{
    constexpr int kMargin = 3;
    constexpr int kArrow = 4;
    constexpr int kArcRadius = 8;
    // Pixel y grows downward, so the origin sits near the bottom left. A 20 by 20 rectangle at (0,
    // 0) puts it at (3, 16), with the axes ending at x 17 and y 3.
    const int x0 = rect.left + kMargin, y0 = rect.bottom - kMargin - 1;
    const int xEnd = rect.right - kMargin, yEnd = rect.top + kMargin;
    CPen axes(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOld = pDC->SelectObject(&axes);
    pDC->MoveTo(x0, y0);
    pDC->LineTo(xEnd, y0);
    pDC->MoveTo(xEnd - kArrow, y0 - kArrow);
    pDC->LineTo(xEnd, y0);
    // LineTo leaves out its end pixel, so this stroke aims one pixel further than the barb above
    // the axis. Its last drawn pixel is then kArrow away from the tip in both directions, and the
    // two barbs match. The upward arrow's right barb does the same.
    pDC->LineTo(xEnd - kArrow - 1, y0 + kArrow + 1);
    pDC->MoveTo(x0, y0);
    pDC->LineTo(x0, yEnd);
    pDC->MoveTo(x0 - kArrow, yEnd + kArrow);
    pDC->LineTo(x0, yEnd);
    pDC->LineTo(x0 + kArrow + 1, yEnd + kArrow + 1);
    // A ray at 45 degrees and the arc of its angle, counter-clockwise from the x axis.
    pDC->MoveTo(x0, y0);
    pDC->LineTo(xEnd - kArrow, yEnd + kArrow);
    // The first four numbers are the box of a circle round the origin; the last two points only
    // give directions. The arc runs counter-clockwise, GDI's default, from the x axis to the
    // direction 8 right and 8 up, an eighth of the circle. Swapping the two points would draw the
    // other seven eighths.
    pDC->Arc(x0 - kArcRadius, y0 - kArcRadius, x0 + kArcRadius, y0 + kArcRadius, x0 + kArcRadius, y0,
             x0 + kArcRadius, y0 - kArcRadius);
    // The pen is destroyed on return, and GDI does not delete a pen that is still selected into a
    // device context.
    pDC->SelectObject(pOld);
}

} // namespace

void RegisterTransformDialogTemplates()
{
    // Each dialog's constructor comes through here, but the static's initialiser registers the
    // templates and the image once. The image is registered as a size and a paint function, so its
    // look is changed in PaintCoordinateAngle.
    static const bool s_bRegistered = [] {
        platform::ui::RegisterDialogTemplates(kTransformTemplates);
        platform::ui::RegisterBitmapResource(
            IDB_COORDINATE_ANGLE, {.cx = kAxesImageSize, .cy = kAxesImageSize, .pfnPaint = &PaintCoordinateAngle});
        return true;
    }();
    (void)s_bRegistered;
}
