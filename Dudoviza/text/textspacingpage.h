// CFontPageAttriPage: the spacing page of the character sheet: the width of spaces (a list
// index) and the word and line spacing, kept in 1/742 inch and each shown in a unit of its own
// list.
#pragma once

#include "Dudoviza/text/textsettings.h"
#include "platform/ui/combobox.h"
#include "platform/ui/propertypage.h"
#include "platform/ui/spinbutton.h"

class CFontPageAttriPage : public CPropertyPage {
    DECLARE_DYNCREATE(CFontPageAttriPage)
public:
    // With the defaults of a new settings record.
    CFontPageAttriPage();
    explicit CFontPageAttriPage(const CTextSettings& settings);

    // The unit code of an entry of the unit lists; another index is points (asserted).
    static int UnitCodeFromIndex(int nIndex);

    int m_nLineSpace = 0; // 1/742 inch
    int m_nWordSpace = 0; // 1/742 inch
    CSpinButtonCtrl m_spinWordSpace;
    CSpinButtonCtrl m_spinLineSpace;
    CComboBox m_cbWordUnit;
    CComboBox m_cbLineUnit;
    int m_nSpaceWidth = 0;
    float m_fLineSpace = 0.0f; // in the line spacing's unit
    float m_fWordSpace = 0.0f; // in the word spacing's unit

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Reads the page; the spacings shown become the spacings kept, also when OK came by the
    // Enter key while a spacing field still had the focus.
    BOOL OnKillActive() override;

    void OnWordUnitChanged();
    void OnLineUnitChanged();
    void OnWordSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnLineSpin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnWordSpaceLeft();
    void OnLineSpaceLeft();
    DECLARE_MESSAGE_MAP()

private:
    void TakeSettings(const CTextSettings& settings);
    // A spacing in 1/742 inch shown in a unit, and back (whole part + 0.5, within an int).
    static float ShownSpacing(int nSpacing, int nUnit);
    static int SpacingFromShown(float shown, int nUnit);
    // One spin step on a spacing: step × 742 / 72 units, never below 0.
    void StepSpacing(int& nSpacing, float& fShown, const CComboBox& unit, int nDelta);
    void ConfirmSpacing(int& nSpacing, float& fShown, const CComboBox& unit);

    // The settings the page opened with; it reads the three values again when it is made.
    CTextSettings m_Settings;
    // Set while a spacing field is confirmed: its prompt takes the focus from the field, which
    // must not start another check.
    bool m_bConfirming = false;
};
