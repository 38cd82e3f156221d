/*
 * Turns the code of an undo record kind into a readable name and builds the captions of the Undo
 * and Redo commands from it. The names sit in one constant table of English and Chinese texts. A
 * lookup registers that table first and then loads by id, so it does not depend on an earlier
 * start-up call. The menu texts read the manager's list and current position and change neither.
 */
#include "Dudoviza/document/undokinds.h"

#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/document/undoparam.h"
#include "platform/core/stringtable.h"

namespace {

using platform::StringTableEntry;

// String ids run in step with the kinds: kind 5 gives 51472 + 5 = 51477.
constexpr UINT Kind(int nKind)
{
    return IDS_UNDOKIND_BASE + static_cast<UINT>(nKind);
}

// Kind 0 has only a Chinese blank and kind 49 no name at all.
const StringTableEntry kKindNames[] = {
    {Kind(0), "", " "},
    {Kind(1), "Create", "创建"},
    {Kind(2), "Edit", "编辑对象"},
    {Kind(3), "Delete", "删除对象"},
    {Kind(4), "Change", "改变"},
    {Kind(5), "Group", "成组"},
    {Kind(6), "Ungroup", "解组"},
    {Kind(7), "Delete Layers", "删除层"},
    {Kind(8), "Move", "移动"},
    {Kind(9), "Rotation", "旋转"},
    {Kind(10), "Editing Rectangle", "编辑矩形"},
    {Kind(11), "Exploding", "解体"},
    {Kind(12), "Size", "变尺寸"},
    {Kind(13), "Skew", "偏斜"},
    {Kind(14), "Move Rotation Center", "移动旋转中心"},
    {Kind(15), "Fill", "填充"},
    {Kind(16), "Stroke", "勾画轮廓"},
    {Kind(17), "Edit Sine Curve", "编辑正弦线"},
    {Kind(18), "Edit Lines", "编辑线条"},
    {Kind(19), "Editing Polygons", "编辑多边形"},
    {Kind(20), "Extract Polylines", "提取曲线"},
    {Kind(21), "Convert", "转为曲线"},
    {Kind(22), "Clip", "裁剪"},
    {Kind(23), "Align", "对齐"},
    {Kind(24), "Same Size", "等尺寸"},
    {Kind(25), "Envelope", "包络框"},
    {Kind(26), "Deleting Envelope", "删除包络框"},
    {Kind(27), "Enveloping", "包络变形"},
    {Kind(28), "Reversing", "反转方向"},
    {Kind(29), "Curve Relief", "曲线浮雕"},
    {Kind(30), "Multicopying", "多重复制"},
    {Kind(31), "Rectangle Arraying", "矩阵排列"},
    {Kind(32), "Circular Arraying", "绕园排列"},
    {Kind(33), "Ellipse Arraying", "绕椭圆排列"},
    {Kind(34), "combination", "结合"},
    {Kind(35), "Breaking", "中断分离"},
    {Kind(36), "Relief", "浮雕"},
    {Kind(37), "Unfilling", "取消填充"},
    {Kind(38), "Distortion", "沿曲线变形"},
    {Kind(39), "Arraying around a curve", "沿曲线排列"},
    {Kind(40), "Blending", "曲线混合"},
    {Kind(41), "Contour", "等距线"},
    {Kind(42), "Dividing", "路径分割"},
    {Kind(43), "Opaque Objects", "不透明组对象"},
    {Kind(44), "Image Relief", "图象浮雕"},
    {Kind(45), "Image Texture", "图象底纹"},
    {Kind(46), "Clipping Container", "放入裁剪容器"},
    {Kind(47), "Unclipping from Containers", "提取裁剪容器"},
    {Kind(48), "Filling with curves", "曲线填充"},
};

// The program's module in the string table.
constexpr char kProgramModule[] = "Vellumet";

HINSTANCE ProgramStrings()
{
    // Registering again is harmless: the table keeps one copy per module and id.
    return platform::RegisterStringTable(kProgramModule, kKindNames);
}

} // namespace

void RegisterUndoKindNames()
{
    ProgramStrings();
}

CString GetUndoKindName(int nKind)
{
    CString name;
    // Checked before the cast in Kind: -1 would wrap to id 51471, just below the table's own
    // range.
    if (nKind < 0 || nKind > UNDO_LINEFILL)
        return name;
    platform::LoadStringFrom(ProgramStrings(), Kind(nKind), name);
    return name;
}

CString GetUndoMenuText(const CUndoManager& manager)
{
    // Without a current record there is no position to hand to GetAt, so the plain caption is
    // returned first. With a move (kind 8) as the current record, the English text is "&Undo
    // Move(&U)\tCtrl+Z".
    if (!manager.CanUndo())
        return CString("&Undo\tCtrl+Z");
    const CUndoParam* pParam = manager.m_UndoList.GetAt(manager.m_posCurrent);
    return CString("&Undo ") + GetUndoKindName(pParam->m_nKind) + CString("(&U)\tCtrl+Z");
}

CString GetRedoMenuText(const CUndoManager& manager)
{
    if (!manager.CanRedo())
        return CString("&Redo\tCtrl+Y");
    POSITION pos = manager.m_posCurrent;
    // The same step as in CUndoManager::Redo, and it must stay so, or the menu would name another
    // record than the one applied. A null position means everything is undone, so the oldest
    // record comes next; otherwise it is the one after the current. CanRedo has ruled out running
    // past the tail.
    if (pos == nullptr)
        pos = manager.m_UndoList.GetHeadPosition();
    else
        manager.m_UndoList.GetNext(pos);
    const CUndoParam* pParam = manager.m_UndoList.GetAt(pos);
    return CString("&Redo ") + GetUndoKindName(pParam->m_nKind) + CString("\tCtrl+Y");
}
