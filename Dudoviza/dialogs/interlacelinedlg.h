// CInterlaceLineDlg: the Fill with Lines dialog. It chooses the line attributes of the two
// line families and of the two outline frames, the gaps between the lines (millimetres), a
// background and whether the families swap regions; its OK builds the pattern over the
// selected outlines (linefill.h), adds it to the current layer with one creation record and
// closes. The opener reads nothing afterwards.
//
// A gap whose pitch (gap plus line width) is not positive, or that would make more than
// 100,000 lines in a family, is refused with a message and the dialog stays open.
//
// Settings live in the profile section "InterlaceLine Dialog": colours as colour text, widths
// in points as "%f", gaps as whole hundred-thousandths of a millimetre.
#pragma once

#include "Dudoviza/items/linecharacter.h"
#include "outside/general/colorstruct.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialog.h"

class CDrawingView;
class CGroupItem;
class CPath;
struct LineFillStyle;

constexpr UINT IDD_INTERLACE_LINE = 204;
constexpr int IDC_INTERLACE_BACKCOLOR = 1354;
constexpr int IDC_INTERLACE_HLINE = 1358;
constexpr int IDC_INTERLACE_VLINE = 1362;
constexpr int IDC_INTERLACE_SAME = 1364;
constexpr int IDC_INTERLACE_HSPACE = 1368;
constexpr int IDC_INTERLACE_VSPACE = 1372;
constexpr int IDC_INTERLACE_INNER = 1378;
constexpr int IDC_INTERLACE_OUTER = 1382;
constexpr int IDC_INTERLACE_EXCHANGE = 1386;

// The background list's items.
enum InterlaceBackground { kInterlaceBackEmpty = 0, kInterlaceBackPrevious = 1, kInterlaceBackNew = 2 };

// The profile section and its keys.
extern const char kInterlaceSection[];
extern const char kInterlaceKeyHColor[];
extern const char kInterlaceKeyHWidth[];
extern const char kInterlaceKeyVColor[];
extern const char kInterlaceKeyVWidth[];
extern const char kInterlaceKeyInnerColor[];
extern const char kInterlaceKeyInnerWidth[];
extern const char kInterlaceKeyOuterColor[];
extern const char kInterlaceKeyOuterWidth[];
extern const char kInterlaceKeyBackColor[];
extern const char kInterlaceKeyHSpace[];
extern const char kInterlaceKeyVSpace[];
// Gaps are stored as millimetres times this, truncated.
constexpr double kInterlaceSpaceScale = 100000.0;

class CInterlaceLineDlg : public CDialog {
public:
    explicit CInterlaceLineDlg(CDrawingView* pView, CWnd* pParent = nullptr);

    // bSave TRUE writes every key; FALSE reads them into the members.
    void ExchangeSettings(BOOL bSave);

    CDrawingView* m_pView = nullptr;
    CLineCharacter m_InnerFrameChar;
    CLineCharacter m_OuterFrameChar;
    CLineCharacter m_VLineChar;
    CLineCharacter m_HLineChar;
    COLORSTRUCT m_BackColor;
    CComboBox m_ColorCombo;
    double m_fHSpace = 0.0;
    double m_fVSpace = 0.0;
    BOOL m_bExchange = FALSE;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    void OnHLineClicked();
    void OnVLineClicked();
    void OnInnerClicked();
    void OnOuterClicked();
    void OnBackColorChanged();

    DECLARE_MESSAGE_MAP()

private:
    void EditLineCharacter(int nIDButton, CLineCharacter& line);
    void DrawLineButton(LPDRAWITEMSTRUCT lpDrawItemStruct, const CLineCharacter& line);
    void DrawBackgroundItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    LineFillStyle MakeStyle() const;
    // The figures of every selected object's outline, in selection order.
    void CollectOutlines(CPath& path) const;
    void AddResult(CGroupItem* pResult);
    void ShowRefusal(int nRefusal);
};
