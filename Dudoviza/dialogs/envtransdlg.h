// CEnvTransDlg: the Envelope panel. It hangs an envelope frame on the selected object (curved
// or straight sides around its bounds, the outline of another object, or a frame of the
// library), puts the object under node editing so that the frame's nodes and its four anchors
// are edited with the node editor, takes the frame off again, keeps frames in the library
// file and applies the distortion. Every change of the drawing is one undo step.
#pragma once

#include "Dudoviza/panels/rolldialog.h"
#include "Dudoviza/geometry/frect.h"
#include "Dudoviza/geometry/plpointlist.h"

class CEnvelopBoxListDlg;
class CEnvelopeFrame;
class CGItem;
class CToolView;

constexpr unsigned kIdEnvelopePanel = 13004;
constexpr int IDC_ENV_ADDCURVES = 1219;
constexpr int IDC_ENV_ADDRECT = 1220;
constexpr int IDC_ENV_CANCELFRAME = 1221;
constexpr int IDC_ENV_KEEPLINES = 1222;
constexpr int IDC_ENV_CREATEFROM = 1348;
constexpr int IDC_ENV_SAVEFRAME = 1406;
constexpr int IDC_ENV_LOAD = 1410;
constexpr int IDC_ENV_EVEN = 1414;
// The mapping-mode list: never shown, so the mode stays the first entry.
constexpr int IDC_ENV_MAPMODE = 1002;

// Shown when the picked outline cannot serve as a frame.
extern const char kEnvelopeOneClosedPathText[];

class CEnvTransDlg : public CRollDialog {
public:
    explicit CEnvTransDlg(CWnd* pParent = nullptr);
    ~CEnvTransDlg() override;
    CEnvTransDlg(const CEnvTransDlg&) = delete;
    CEnvTransDlg& operator=(const CEnvTransDlg&) = delete;

    // The buttons enabled for the selection and the frame under editing.
    void UpdateButtons();
    // A frame of the library (anchor marks set) put on the selected object, or on the object
    // under editing when nothing is selected; it keeps its proportions and takes the
    // object's height.
    void ApplyLibraryFrame(CPLPointList* pPoints);

    void OnAddCurves();
    void OnAddRect();
    void OnCancelFrame();
    void OnCreateFrom();
    void OnSaveFrame();
    void OnLoad();

    CToolView* m_pView = nullptr;
    CEnvelopBoxListDlg* m_pListDlg = nullptr;
    int m_nMapMode = 0;
    // The library file; the user's data folder unless a caller sets another.
    CString m_strLibraryPath;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Apply.
    void OnOK() override;
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) override;
    DECLARE_MESSAGE_MAP()

private:
    // The only selected object, or null.
    CGItem* SelectedItem() const;
    BOOL IsOnePathSelected() const;
    // The object under node editing when it carries an active frame, or null.
    CGItem* FrameItem() const;
    // Ends what was pending and makes the node-edit tool current.
    void BeginFrameCommand();
    // Shows the object's nodes (its frame's) under editing, nothing else selected.
    void StartNodeEditing(CGItem* pItem);
    // A new frame on the object around rect, recorded (kind 25); null for a rectangle without
    // width or height.
    CEnvelopeFrame* HangFrame(CGItem* pItem, const CFRect& rect, BOOL bCurves);
    void AddFrameToSelected(BOOL bCurves);
    CString LibraryPath() const;
    void EnableButton(int nID, BOOL bEnable);
};
