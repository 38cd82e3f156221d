/*
 * Keeps the registered dialog templates and turns one into controls in two steps.
 * LayoutDialogTemplate gives each item a pixel rectangle: a template with a size has its dialog
 * units scaled, one without is read into nested blocks of rows, placed from the top down, with OK,
 * Cancel and Help in a row at the bottom. CreateDialogControls then makes one object per
 * placement, in the order of the layout. Templates and items are passed on by pointer throughout,
 * so the registered arrays must outlive the registry's use and any layout made from them.
 */
#include "platform/ui/dlgtemplate.h"

#include "platform/core/debug.h"
#include "platform/core/stringtable.h"
#include "platform/ui/button.h"
#include "platform/ui/combobox.h"
#include "platform/ui/controlproc.h"
#include "platform/ui/edit.h"
#include "platform/ui/listbox.h"
#include "platform/ui/listctrl.h"
#include "platform/ui/progressctrl.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/sliderctrl.h"
#include "platform/ui/spinbutton.h"
#include "platform/ui/static.h"

#include <QFontMetrics>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace platform::ui {

namespace {

struct TemplateRegistry {
    std::map<UINT, const DLGTEMPLATEDEF*> byId;
    std::map<std::string, const DLGTEMPLATEDEF*> byName;
};

TemplateRegistry& Registry()
{
    // Constructed on first use, so templates can be registered from static initializers of other
    // sources in whatever order those run.
    static TemplateRegistry registry;
    return registry;
}

// The kinds that cannot show their own caption: in a laid-out form the item's text becomes a label
// in front, and the field lines up after the label column.
bool IsFieldKind(DlgItemKind kind)
{
    switch (kind) {
    case DlgItemKind::Edit:
    case DlgItemKind::ComboBox:
    case DlgItemKind::ListBox:
    case DlgItemKind::Slider:
    case DlgItemKind::Progress:
    case DlgItemKind::ListView:
    case DlgItemKind::Custom:
        return true;
    default:
        return false;
    }
}

// These buttons are left out of the rows by Read and collected again by LayoutDialogTemplate for
// the bottom row. Both must use the same test, or a button would be placed twice or not at all.
bool IsBottomButton(const DLGITEMDEF& item)
{
    return (item.kind == DlgItemKind::PushButton || item.kind == DlgItemKind::DefPushButton) &&
           (item.nID == IDOK || item.nID == IDCANCEL || item.nID == IDHELP);
}

// Dialog units to pixels at the base units given: a layout measures the dialog font's base
// units once for all its controls, where each measure shapes a whole alphabet.
void MapWithBaseUnits(LPRECT lpRect, const CSize& base)
{
    // Adds half the divisor with the sign of v, so halves round away from zero: 7 units at base.cx
    // 6 give (42 + 2) / 4 = 11, and -7 gives -11. The product is taken in 64 bits so that it
    // cannot overflow a LONG.
    auto mapX = [&](LONG v) { return static_cast<LONG>((static_cast<long long>(v) * base.cx + (v >= 0 ? 2 : -2)) / 4); };
    auto mapY = [&](LONG v) { return static_cast<LONG>((static_cast<long long>(v) * base.cy + (v >= 0 ? 4 : -4)) / 8); };
    // Edges are mapped, not widths, so controls that touch in dialog units still touch in pixels.
    // Equal widths may then differ by a pixel: at base.cx 6 the edges 0, 1, 2 become 0, 2, 3.
    lpRect->left = mapX(lpRect->left);
    lpRect->right = mapX(lpRect->right);
    lpRect->top = mapY(lpRect->top);
    lpRect->bottom = mapY(lpRect->bottom);
}

// Pixel measures of the laid-out form.
struct Metrics {
    QFontMetrics fm{DialogFont()};
    CSize base = DialogBaseUnits();
    int nMargin = 11;
    int nGap = 6;
    int nRowGap = 7;
    int nFieldHeight = 0;
    int nButtonHeight = 0;
    int nCheckHeight = 0;
    Metrics()
    {
        // Room for borders and padding around one line of text: a font 16 pixels high gives fields
        // of 25, buttons of 27 and check boxes of 22.
        nFieldHeight = fm.height() + 9;
        nButtonHeight = fm.height() + 11;
        nCheckHeight = fm.height() + 6;
    }
    int TextWidth(const CString& s) const
    {
        QString text = ToQString(s);
        // The ampersand marks the mnemonic letter and takes no width when the text is drawn.
        text.remove(QLatin1Char('&'));
        return fm.horizontalAdvance(text);
    }
};

CSize DluSize(const DLGITEMDEF& item, const Metrics& m)
{
    CRect rc(0, 0, item.cx, item.cy);
    MapWithBaseUnits(&rc, m.base);
    return CSize(rc.Width(), rc.Height());
}

// The natural size of a control in a laid-out form.
CSize ControlSize(const DLGITEMDEF& item, const Metrics& m)
{
    const CSize wanted = DluSize(item, m);
    const CString text = TemplateText(item.pszEnglish, item.pszChinese);
    // Width and height are chosen separately: a positive size in the template wins, otherwise the
    // natural one is used. With cx 50, cy 0 and base.cx 6 the control is 75 pixels wide and has
    // its kind's usual height.
    auto pick = [&](int cx, int cy) { return CSize(item.cx > 0 ? wanted.cx : cx, item.cy > 0 ? wanted.cy : cy); };
    switch (item.kind) {
    case DlgItemKind::Static: {
        const DWORD type = item.dwStyle & SS_TYPEMASK;
        // Only the text types are measured; the other static types get a fixed box unless the
        // template sizes them.
        if (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE)
            return pick(m.TextWidth(text) + 2, m.fm.height() + 2);
        return pick(120, 80);
    }
    case DlgItemKind::Edit:
        return pick(90, m.nFieldHeight);
    case DlgItemKind::PushButton:
    case DlgItemKind::DefPushButton:
    case DlgItemKind::OwnerDrawButton:
        // Short captions share a common width: a text of 45 pixels gives 80, one of 70 gives 90.
        return pick(std::max(80, m.TextWidth(text) + 20), m.nButtonHeight);
    case DlgItemKind::CheckBox:
    case DlgItemKind::RadioButton:
        return pick(m.TextWidth(text) + 26, m.nCheckHeight);
    case DlgItemKind::ComboBox:
        return pick(110, m.nFieldHeight);
    case DlgItemKind::ListBox:
        return pick(160, 110);
    case DlgItemKind::UpDown:
        return pick(16, m.nFieldHeight);
    case DlgItemKind::Slider:
        return pick(150, 30);
    case DlgItemKind::Progress:
        return pick(150, 18);
    case DlgItemKind::ListView:
        return pick(260, 150);
    case DlgItemKind::Custom:
        return pick(120, 80);
    case DlgItemKind::ScrollBar:
        return (item.dwStyle & SBS_VERT) ? pick(16, 120) : pick(120, 16);
    default:
        return CSize(0, 0);
    }
}

// A form part: rows of a container (the dialog or a group box).
struct RowCell {
    size_t nItem; // index in the template
    // Set for the caption cell in front of a field; that cell and the field's own carry the same
    // nItem.
    bool bLabel;
    CSize size;
};
// Either a line of cells, with nGroup left at the largest size_t, or a group box, whose single
// cell names the box and whose nGroup is an index into the groups of the same Block.
struct Row {
    std::vector<RowCell> cells;
    size_t nGroup = static_cast<size_t>(-1); // a group box row: the nested block
};
// Rows refer to nested blocks by index, not by pointer, because the vector may move its blocks as
// it grows.
struct Block {
    std::vector<Row> rows;
    std::vector<struct Block> groups;
};

// Works in two passes: Read sorts the items into blocks and measures their cells, then Place turns
// the blocks into rectangles in placed. It holds references to the template and the metrics, so it
// must not outlive them.
struct Builder {
    const DLGTEMPLATEDEF& tmpl;
    const Metrics& m;
    std::vector<DlgItemPlacement> placed;

    // Reads the items from nFrom up to the end or a GroupEnd into a block.
    size_t Read(size_t nFrom, Block& block, std::vector<size_t>& groupBoxes)
    {
        size_t i = nFrom;
        for (; i < tmpl.nItems; ++i) {
            const DLGITEMDEF& item = tmpl.pItems[i];
            // The index of the GroupEnd itself is returned, so the caller's ++i steps over it.
            if (item.kind == DlgItemKind::GroupEnd)
                return i;
            if (IsBottomButton(item))
                continue;
            if (item.kind == DlgItemKind::GroupBox) {
                Row row;
                row.nGroup = block.groups.size();
                row.cells.push_back({i, false, CSize(0, 0)});
                block.groups.emplace_back();
                groupBoxes.push_back(i);
                // The nested call adds groups only to the nested block, never to this block's
                // vector, so the reference from back() stays valid while it runs.
                i = Read(i + 1, block.groups.back(), groupBoxes);
                block.rows.push_back(row);
                continue;
            }
            // An up-down always joins the row before it, since it sits on the control there; other
            // items do so only with DLI_SAMEROW. After a group box, or at the start of a block, a
            // new row is begun in either case.
            const bool bSameRow = !block.rows.empty() && block.rows.back().nGroup == static_cast<size_t>(-1) &&
                                  (item.kind == DlgItemKind::UpDown || (item.nLayout & DLI_SAMEROW));
            if (!bSameRow)
                block.rows.emplace_back();
            Row& row = block.rows.back();
            const CString caption = TemplateText(item.pszEnglish, item.pszChinese);
            // The label goes in just before its field, and Place relies on that order.
            if (IsFieldKind(item.kind) && !caption.IsEmpty() && !(item.nLayout & DLI_NOLABEL))
                row.cells.push_back({i, true, CSize(m.TextWidth(caption) + 2, m.fm.height() + 2)});
            row.cells.push_back({i, false, ControlSize(item, m)});
        }
        return i;
    }

    // The width of the label column: the first label of each row that starts with one.
    static int LabelColumn(const Block& block)
    {
        // Labels further along a row do not widen the column, and a nested group box has a column
        // of its own. Rows starting with labels of 42 and 60 give 60; 0 means the block has no
        // such row.
        int cx = 0;
        for (const Row& row : block.rows)
            if (row.nGroup == static_cast<size_t>(-1) && !row.cells.empty() && row.cells.front().bLabel)
                cx = std::max(cx, static_cast<int>(row.cells.front().size.cx));
        return cx;
    }

    // Places a block at (x, y); returns its size.
    CSize Place(const Block& block, int x, int y, bool bMeasureOnly)
    {
        const int nLabel = LabelColumn(block);
        int cy = 0, cxMax = 0;
        for (const Row& row : block.rows) {
            if (cy > 0)
                cy += m.nRowGap;
            if (row.nGroup != static_cast<size_t>(-1)) {
                const size_t nBox = row.cells.front().nItem;
                const int nTop = m.fm.height() + 6;
                // The contents are measured first because the box's size depends on them, yet the
                // box must come before them in placed. For contents of 200 by 50 and a font height
                // of 16, nTop is 22 and the box at least 220 wide and 82 high. The second call
                // places the contents at the same spot.
                const CSize inner = Place(block.groups[row.nGroup], x + 10, y + cy + nTop, true);
                const CString caption = TemplateText(tmpl.pItems[nBox].pszEnglish, tmpl.pItems[nBox].pszChinese);
                const int cxBox = std::max(static_cast<int>(inner.cx) + 20, m.TextWidth(caption) + 30);
                const int cyBox = static_cast<int>(inner.cy) + nTop + 10;
                if (!bMeasureOnly) {
                    placed.push_back({&tmpl.pItems[nBox], CRect(x, y + cy, x + cxBox, y + cy + cyBox), false});
                    Place(block.groups[row.nGroup], x + 10, y + cy + nTop, false);
                }
                cxMax = std::max(cxMax, cxBox);
                cy += cyBox;
                continue;
            }
            int cyRow = 0;
            for (const RowCell& c : row.cells)
                cyRow = std::max(cyRow, static_cast<int>(c.size.cy));
            int xc = x;
            for (size_t k = 0; k < row.cells.size(); ++k) {
                const RowCell& c = row.cells[k];
                const DLGITEMDEF& item = tmpl.pItems[c.nItem];
                // Centres the cell in its row: a label 18 high beside a field 25 high starts 3
                // pixels lower.
                const int yc = y + cy + (cyRow - static_cast<int>(c.size.cy)) / 2;
                CRect rc(xc, yc, xc + c.size.cx, yc + c.size.cy);
                // A leading label keeps the rectangle at x, and xc jumps to the field column: x
                // 11, a column of 60 and a gap of 6 give 77. An up-down is shifted back over the
                // end of the cell before it and leaves xc alone, so the next cell follows the
                // buddy.
                if (k == 0 && c.bLabel) {
                    // Fields line up after the widest label of the block.
                    xc = x + nLabel + m.nGap;
                } else if (item.kind == DlgItemKind::UpDown) {
                    // Inside the right edge of its buddy, where UDS_ALIGNRIGHT puts it.
                    rc.OffsetRect(-c.size.cx, 0);
                } else {
                    // A field without a label still starts at the field column when the block has
                    // one, while check boxes and buttons start at x. The cell right after a
                    // leading label gets no gap, because the label's step to the column already
                    // included it.
                    if (k == 0 && IsFieldKind(item.kind) && nLabel > 0)
                        xc = x + nLabel + m.nGap;
                    else if (k > 0 && !(k == 1 && row.cells[0].bLabel))
                        xc += m.nGap;
                    rc = CRect(xc, yc, xc + c.size.cx, yc + c.size.cy);
                    xc += c.size.cx;
                }
                if (!bMeasureOnly)
                    placed.push_back({&item, rc, c.bLabel});
            }
            cxMax = std::max(cxMax, xc - x);
            cy += cyRow;
        }
        return CSize(cxMax, cy);
    }
};

} // namespace

void RegisterDialogTemplates(const DLGTEMPLATEDEF* pTemplates, size_t nCount)
{
    TemplateRegistry& r = Registry();
    for (size_t i = 0; i < nCount; ++i) {
        const DLGTEMPLATEDEF* p = &pTemplates[i];
        // emplace keeps the first entry, so registering the same array again changes nothing; a
        // different template under a known id trips the ASSERT. For a repeated name too the first
        // template stays.
        auto [it, bNew] = r.byId.emplace(p->nID, p);
        ASSERT(bNew || it->second == p); // one definition per dialog id
        if (p->pszName != nullptr)
            r.byName.emplace(p->pszName, p);
    }
}

const DLGTEMPLATEDEF* FindDialogTemplate(UINT nID)
{
    const auto& byId = Registry().byId;
    const auto it = byId.find(nID);
    return it != byId.end() ? it->second : nullptr;
}

const DLGTEMPLATEDEF* FindDialogTemplate(LPCTSTR lpszName)
{
    if (lpszName == nullptr)
        return nullptr;
    // MAKEINTRESOURCE passes an id as a pointer whose bits above the low 16 are zero: 130 arrives
    // as address 130. This must be tested before the name is read, since such a pointer cannot be
    // dereferenced.
    if (reinterpret_cast<std::uintptr_t>(lpszName) >> 16 == 0)
        return FindDialogTemplate(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpszName)));
    const auto& byName = Registry().byName;
    // The comparison is exact, upper and lower case included.
    const auto it = byName.find(lpszName);
    return it != byName.end() ? it->second : nullptr;
}

CString TemplateText(const char* pszEnglish, const char* pszChinese)
{
    // The language is asked at each call, and a text missing in one language falls back to the
    // other. Layout and creation both call this, so a language change between them would put texts
    // into controls measured for others.
    const bool bChinese = platform::GetLanguage() == platform::Language::Chinese;
    const char* psz = bChinese ? (pszChinese != nullptr ? pszChinese : pszEnglish) : (pszEnglish != nullptr ? pszEnglish : pszChinese);
    return CString(psz);
}

CSize DialogBaseUnits()
{
    const QFontMetrics fm(DialogFont());
    // The average letter width, rounded to the nearest pixel: 52 letters 338 pixels wide give 338
    // / 26 = 13, then (13 + 1) / 2 = 7. The result is kept at 1 or more on both axes.
    const int cx = (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    return CSize(std::max(cx, 1), std::max(fm.height(), 1));
}

void MapDialogUnits(LPRECT lpRect)
{
    if (lpRect == nullptr)
        return;
    MapWithBaseUnits(lpRect, DialogBaseUnits());
}

DlgLayout LayoutDialogTemplate(const DLGTEMPLATEDEF& tmpl)
{
    DlgLayout layout;
    // One positive dimension is enough to make the template a fixed one, whose items are placed by
    // their own coordinates.
    if (tmpl.cx > 0 || tmpl.cy > 0) {
        const CSize base = DialogBaseUnits();
        CRect rcDialog(0, 0, tmpl.cx, tmpl.cy);
        MapWithBaseUnits(&rcDialog, base);
        layout.sizeClient = CSize(rcDialog.Width(), rcDialog.Height());
        for (size_t i = 0; i < tmpl.nItems; ++i) {
            const DLGITEMDEF& item = tmpl.pItems[i];
            // Only closes a group in the row layout; there is no control to make for it.
            if (item.kind == DlgItemKind::GroupEnd)
                continue;
            CRect rc(item.x, item.y, item.x + item.cx, item.y + item.cy);
            MapWithBaseUnits(&rc, base);
            // No label placements are made here, so a caption beside a field must be a Static item
            // of its own.
            layout.items.push_back({&item, rc, false});
        }
        return layout;
    }

    const Metrics m;
    Builder builder{tmpl, m, {}};
    Block root;
    std::vector<size_t> groupBoxes;
    builder.Read(0, root, groupBoxes);
    const CSize form = builder.Place(root, m.nMargin, m.nMargin, false);

    // The bottom row: OK, Cancel and Help at the right.
    std::vector<const DLGITEMDEF*> buttons;
    // Collected from the whole template, wherever the buttons stand in it, and kept in template
    // order.
    for (size_t i = 0; i < tmpl.nItems; ++i)
        if (IsBottomButton(tmpl.pItems[i]))
            buttons.push_back(&tmpl.pItems[i]);
    int cxButtons = 0;
    for (const DLGITEMDEF* p : buttons)
        cxButtons += static_cast<int>(ControlSize(*p, m).cx) + m.nGap;
    // The wider of form and buttons decides: two buttons of 80 with a gap counted after each make
    // 172, so a form of 150 gives a client width of 172 + 22 = 194.
    const int cxClient = std::max(static_cast<int>(form.cx), cxButtons) + 2 * m.nMargin;
    int cyClient = static_cast<int>(form.cy) + 2 * m.nMargin;
    if (!buttons.empty()) {
        // The extra distance is left out when there is nothing above the buttons. A form 100 high
        // puts them at 100 + 11 + 15 = 126, an empty one at 11.
        const int y = static_cast<int>(form.cy) + m.nMargin + (form.cy > 0 ? m.nMargin + 4 : 0);
        int x = cxClient - m.nMargin;
        std::vector<DlgItemPlacement> row;
        // Works from the right edge leftwards but inserts at the front, so the row stays in
        // template order. With a client width of 194 and two buttons of 80, the last spans 103 to
        // 183 and the first 17 to 97.
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            const CSize size = ControlSize(**it, m);
            x -= size.cx;
            row.insert(row.begin(), {*it, CRect(x, y, x + size.cx, y + size.cy), false});
            x -= m.nGap;
        }
        builder.placed.insert(builder.placed.end(), row.begin(), row.end());
        cyClient = y + m.nButtonHeight + m.nMargin;
    }
    layout.sizeClient = CSize(cxClient, cyClient);
    layout.items = std::move(builder.placed);
    return layout;
}

namespace {

CWnd* CreateItem(CWnd* pDialog, const DLGITEMDEF& item, const CRect& rc, bool bLabel)
{
    const CString text = TemplateText(item.pszEnglish, item.pszChinese);
    const DWORD dwStyle = item.dwStyle | WS_CHILD | ((item.nLayout & DLI_HIDDEN) ? 0 : WS_VISIBLE);
    const UINT nID = static_cast<UINT>(item.nID);
    // The label gets IDC_STATIC, not the item's id, so that the id belongs to the field alone.
    if (bLabel) {
        auto* p = new CStatic;
        p->Create(text, WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, rc, pDialog, static_cast<UINT>(IDC_STATIC));
        return p;
    }
    auto fillItems = [&](auto* pList) {
        const CString items = TemplateText(item.pszItemsEnglish, item.pszItemsChinese);
        int nStart = 0;
        // Entries are separated by line feeds. One at the very end adds no empty entry, while two
        // in a row add one between them.
        while (nStart < items.GetLength()) {
            int nEnd = items.Find('\n', nStart);
            if (nEnd < 0)
                nEnd = items.GetLength();
            pList->AddString(items.Mid(nStart, nEnd - nStart));
            nStart = nEnd + 1;
        }
    };
    switch (item.kind) {
    case DlgItemKind::Static: {
        auto* p = new CStatic;
        p->Create(text, dwStyle, rc, pDialog, nID);
        return p;
    }
    case DlgItemKind::Edit: {
        auto* p = new CEdit;
        p->Create(dwStyle | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, rc, pDialog, nID);
        return p;
    }
    case DlgItemKind::PushButton:
    case DlgItemKind::DefPushButton:
    case DlgItemKind::CheckBox:
    case DlgItemKind::RadioButton:
    case DlgItemKind::GroupBox:
    case DlgItemKind::OwnerDrawButton: {
        // The item's kind settles the button type; the template's style can only choose among
        // variants that fit it, such as a three-state or non-automatic check box. Anything else
        // falls back to the automatic type.
        DWORD dwType = item.dwStyle & BS_TYPEMASK;
        DWORD dwExtra = WS_TABSTOP;
        switch (item.kind) {
        case DlgItemKind::PushButton:
            break;
        case DlgItemKind::DefPushButton:
            dwType = BS_DEFPUSHBUTTON;
            break;
        case DlgItemKind::CheckBox:
            dwType = dwType == BS_CHECKBOX || dwType == BS_3STATE || dwType == BS_AUTO3STATE ? dwType : BS_AUTOCHECKBOX;
            break;
        case DlgItemKind::RadioButton:
            dwType = dwType == BS_RADIOBUTTON ? dwType : BS_AUTORADIOBUTTON;
            break;
        case DlgItemKind::GroupBox:
            dwType = BS_GROUPBOX;
            // A group box is only a frame, so Tab must pass over it.
            dwExtra = 0;
            break;
        default:
            dwType = BS_OWNERDRAW;
            break;
        }
        auto* p = new CButton;
        // The type is a number, not a set of flags, so the old one is cleared first:
        // BS_DEFPUSHBUTTON (1) or-ed onto BS_CHECKBOX (2) would read as BS_AUTOCHECKBOX (3).
        p->Create(text, (dwStyle & ~BS_TYPEMASK) | dwType | dwExtra, rc, pDialog, nID);
        return p;
    }
    case DlgItemKind::ComboBox: {
        DWORD dwKind = item.dwStyle & CBS_TYPEMASK;
        // A combo box whose style names no type becomes a pure selection list without typing.
        if (dwKind == 0)
            dwKind = CBS_DROPDOWNLIST;
        auto* p = new CComboBox;
        p->Create((dwStyle & ~CBS_TYPEMASK) | dwKind | WS_TABSTOP | WS_VSCROLL, rc, pDialog, nID);
        fillItems(p);
        return p;
    }
    case DlgItemKind::ListBox: {
        auto* p = new CListBox;
        p->Create(dwStyle | WS_BORDER | WS_TABSTOP | WS_VSCROLL, rc, pDialog, nID);
        fillItems(p);
        return p;
    }
    case DlgItemKind::UpDown: {
        // Laid-out forms put up-down controls on their buddy's right edge.
        DWORD dwUpDown = dwStyle;
        // Applies only when the template gives neither a side nor a width. UDS_AUTOBUDDY takes the
        // preceding window as the buddy, so the up-down must directly follow its field in the
        // template.
        if (!(item.dwStyle & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT)) && item.cx == 0)
            dwUpDown |= UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;
        auto* p = new CSpinButtonCtrl;
        p->Create(dwUpDown, rc, pDialog, nID);
        return p;
    }
    case DlgItemKind::Slider: {
        auto* p = new CSliderCtrl;
        p->Create(dwStyle | WS_TABSTOP, rc, pDialog, nID);
        return p;
    }
    case DlgItemKind::Progress: {
        auto* p = new CProgressCtrl;
        p->Create(dwStyle, rc, pDialog, nID);
        return p;
    }
    case DlgItemKind::ListView: {
        auto* p = new CListCtrl;
        p->Create(dwStyle | WS_BORDER | WS_TABSTOP, rc, pDialog, nID);
        return p;
    }
    case DlgItemKind::ScrollBar: {
        auto* p = new CScrollBar;
        p->Create(dwStyle, rc, pDialog, nID);
        return p;
    }
    case DlgItemKind::Custom: {
        auto* p = new CWnd;
        p->CreateEx(0, nullptr, text, dwStyle, rc, pDialog, nID);
        return p;
    }
    default:
        return nullptr;
    }
}

} // namespace

std::vector<CWnd*> CreateDialogControls(CWnd* pDialog, const DlgLayout& layout, CPoint ptOrigin)
{
    // Creation follows the order of the layout, which puts a group box before its contents and the
    // bottom buttons last in a laid-out form. The caller owns the returned objects. ptOrigin
    // shifts the controls as a whole, for instance below a caption strip.
    std::vector<CWnd*> made;
    for (const DlgItemPlacement& p : layout.items) {
        CRect rc = p.rect;
        rc.OffsetRect(ptOrigin.x, ptOrigin.y);
        if (CWnd* pWnd = CreateItem(pDialog, *p.pItem, rc, p.bLabel))
            made.push_back(pWnd);
    }
    return made;
}

} // namespace platform::ui
