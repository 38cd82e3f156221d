// Every command of the running program, chosen as a user chooses it: each row of
// commandaudit_rows.h builds its state on a fresh copy of the sample drawing, the command
// goes through the frame's route (its update handlers first: a greyed command cannot be
// chosen) with the modal script answering, and the row's effect must show. A command that a
// menu, a bar or the key table offers and the table lacks fails the audit.
#include "tests/shell/commandaudit_rows.h"

#include "Dudoviza/dialogs/arraycurvedialog.h"
#include "Dudoviza/dialogs/envtransdlg.h"
#include "Dudoviza/dialogs/fisheyedlg.h"
#include "Dudoviza/dialogs/fitcurvedlg.h"
#include "Dudoviza/dialogs/objectbasedlg.h"
#include "Dudoviza/dialogs/pagelinesetupdlg.h"
#include "Dudoviza/dialogs/poutlinedlg.h"
#include "Dudoviza/dialogs/ppagesetupdlg.h"
#include "Dudoviza/dialogs/rectarraydialog.h"
#include "Dudoviza/dialogs/transformdialog.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/panels/rolldialog.h"
#include "Dudoviza/document/undomanager.h"
#include "Dudoviza/effects/blendpanel.h"
#include "Dudoviza/effects/clippanel.h"
#include "Dudoviza/effects/nodeeditorpanel.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/tools/selectionhandles.h"
#include "Dudoviza/frame/resources.h"
#include "Dudoviza/text/textattribdlg.h"
#include "Dudoviza/text/barcodedlg_resources.h"
#include "Dudoviza/text/textattribresources.h"
#include "Dudoviza/text/textitem.h"
#include "Dudoviza/text/textsettings.h"
#include "outside/picfile/pictureopendlg.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/doctemplate.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/menutemplate.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/testing/bardriver.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/toolbar.h"
#include "tests/generators/dibpictures.h"
#include "tests/shell/programtest.h"
#include "tests/support/archivebytes.h"
#include "tests/support/runcommand.h"

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace commandaudit;
namespace ui = platform::ui;

// The front layer of the sample drawing, in its order.
constexpr int kAuditWaveIndex = 0;
// Zero-based places for FrontItem, which looks them up with FindIndex in the live item list. They
// fit a freshly opened copy. A command that erases, combines or reorders items shifts them, so
// BuildState selects its items before it runs such a command.
constexpr int kAuditStarIndex = 1;
constexpr int kAuditGroupIndex = 2;
constexpr char kAuditFrontLayer[] = "Front";
// Turns the paper size into document points: a width of 8.5 gives 612 and a height of 11 gives
// 792. The worked points in the comments below use that page.
constexpr double kAuditPointsPerInch = 72.0;
// The clip container's item type.
constexpr int kAuditClipContainerType = 19;
// Painted over the view before Refresh; no drawing of the sample uses it.
constexpr COLORREF kAuditStain = RGB(255, 0, 255);

// The addresses the desktop was asked to open.
std::vector<std::string>& OpenedUrls()
{
    // A function-local static, because the opener is a plain function that cannot reach the
    // fixture's members. The list therefore outlives a test: TearDown clears it, and the help
    // tests clear it again before each row they count.
    static std::vector<std::string> urls;
    return urls;
}

BOOL RecordUrl(const CString& strUrl)
{
    OpenedUrls().emplace_back(static_cast<LPCTSTR>(strUrl));
    return TRUE;
}

// What the drawing holds and remembers: its stored bytes, its undo history, its changed mark
// and its selection.
struct DrawingPrint {
    std::string bytes;
    INT_PTR nSteps = 0;
    // Index of the step at the history's current position. It stays -1 when that position matches
    // no step of the list, as with an empty history.
    int nCurrentStep = -1;
    BOOL bModified = FALSE;
    // How many items are selected, not which ones.
    INT_PTR nSelected = 0;
    // Defaulted, so a field added to the print joins the comparison by itself. For the rows that
    // must change something, one differing field is enough; for the rows that must change nothing,
    // all must agree.
    bool operator==(const DrawingPrint&) const = default;
};

struct ViewPlace {
    double dZoom = 0;
    int nHorz = 0;
    int nVert = 0;
    CFPoint corner;
    // Exact comparison of the doubles suits its use: both prints are read from the same view
    // through the same calls, so no tolerance is needed to recognise a view that did not move.
    bool operator==(const ViewPlace& o) const
    {
        return dZoom == o.dZoom && nHorz == o.nHorz && nVert == o.nVert && corner.x == o.corner.x &&
               corner.y == o.corner.y;
    }
};

// The life of a row is Prepare, a reading of what the command should affect, Execute, a second
// reading and Finish. The tests below differ in what they read. Prepare opens the drawing that the
// other helpers reach through m_pDoc and m_pView, so none of those that use them may run before it
// or after Finish.
class CommandAudit : public programtest::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Chosen before the program starts, so that it comes up in English whatever the machine's
        // locale is. TearDown hands the choice back to the locale.
        platform::SetLanguage(platform::Language::English);
        ASSERT_TRUE(Start());
        // In place before any command runs, so a help command records its address here instead of
        // starting a browser.
        ui::SetUrlOpener(RecordUrl);
        m_strSample = WriteSample("sample.vlm");
        m_strOther = WriteSample("other.vlm");
        // Whatever Start left open goes, so the document and window counts of the first row begin
        // from nothing, as they do for the later rows after Finish.
        CloseEverything();
        // A fatal failure in here returns only from the helper, but GoogleTest then skips the test
        // body, so no test runs with half of the offered commands collected.
        CollectResourceCommands();
    }
    void TearDown() override
    {
        // The frame can be gone if a command ended the program, and closing the drawings needs it
        // for the pump and the application. The remaining steps still run, so the next test finds
        // the desktop opener, the clipboard and the language restored.
        if (Frame() != nullptr)
            CloseEverything();
        EmptyTheClipboard();
        ui::SetUrlOpener(nullptr);
        OpenedUrls().clear();
        ProgramTest::TearDown();
        platform::UseLocaleLanguage();
    }

    // What the copy rows left there goes with the test.
    static void EmptyTheClipboard()
    {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
    // Runs the generator program and returns the path it wrote. The quotes keep a folder name with
    // a space in one argument. The exit code starts at -1, so a run that never reports one fails
    // the check. EXPECT is used because the ASSERT macros cannot stand in a function that returns
    // a value.
    std::string WriteSample(const char* pszName)
    {
        const std::string path = m_dir.file(pszName);
        int nExit = -1;
        testsupport::RunCommand(std::string(VELLUMET_SAMPLEDRAWING) + " '" + path + "'", &nExit);
        EXPECT_EQ(nExit, 0);
        return path;
    }

    // ---- The commands the program offers
    void CollectResourceCommands()
    {
        // m_offered is keyed by command, so a command found in several places stays one entry
        // whose text grows, for example to "menu 2 bar 2 key ". That text appears in the audit's
        // failure message and tells where the row is needed.
        const HINSTANCE hModule = RegisterShellResources();
        for (UINT nMenu : {IDR_MAINFRAME, IDR_DRAWINGTYPE, IDR_TOOLBARS_MENU}) {
            const MENUTEMPLATEDEF* pMenu = ui::FindMenuTemplate(hModule, MAKEINTRESOURCE(nMenu));
            ASSERT_NE(pMenu, nullptr) << nMenu;
            for (size_t i = 0; i < pMenu->nItems; ++i) {
                const MENUITEMDEF& item = pMenu->pItems[i];
                // A popup only opens its submenu and a separator cannot be chosen, so neither
                // needs a row. The submenu's own items are met in turn, as the template keeps them
                // in one flat array.
                if ((item.nFlags & (MF_POPUP | MF_SEPARATOR)) == 0 && item.nID != 0)
                    m_offered[item.nID] += "menu " + std::to_string(nMenu) + " ";
            }
        }
        for (UINT nBar : {IDR_MAINFRAME, IDR_PALETTE, IDR_ALIGNBAR, IDR_ZOOMBAR, IDR_SNAPBAR}) {
            const TOOLBARTEMPLATEDEF* pBar = ui::FindToolBarTemplate(hModule, MAKEINTRESOURCE(nBar));
            ASSERT_NE(pBar, nullptr) << nBar;
            for (size_t i = 0; i < pBar->nIDs; ++i) {
                // Zero is a separator between buttons, not a command.
                if (pBar->pIDs[i] != 0)
                    m_offered[pBar->pIDs[i]] += "bar " + std::to_string(nBar) + " ";
            }
        }
        for (UINT nTable : {IDR_MAINFRAME, IDR_DRAWINGTYPE}) {
            const HACCEL hAccel = LoadAccelerators(hModule, MAKEINTRESOURCE(nTable));
            ASSERT_NE(hAccel, nullptr);
            // With no destination the call returns the number of entries, which sizes the vector;
            // the second call fills it.
            std::vector<ACCEL> keys(static_cast<size_t>(CopyAcceleratorTable(hAccel, nullptr, 0)));
            CopyAcceleratorTable(hAccel, keys.data(), static_cast<int>(keys.size()));
            for (const ACCEL& key : keys)
                m_offered[key.cmd] += "key ";
        }
        // The text bar, lying and standing: its boxes give way to buttons while it stands.
        for (UINT nDock : {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_TOP}) {
            // Reads first and docks afterwards. The first round reads the bar as it lies and then
            // stands it at the left; the second reads it standing and then lays it back at the
            // top. With the two calls swapped, the bar would still be read in both positions, but
            // its starting layout would not be.
            CollectTextBar();
            DockTextBar(nDock);
        }
    }
    void CollectTextBar()
    {
        CTextToolBar& bar = Frame()->m_wndTextBar;
        for (int i = 0; i < bar.GetCount(); ++i) {
            if (const UINT nID = bar.GetItemID(i); nID != 0)
                m_offered[nID] += "text bar ";
        }
    }
    void DockTextBar(UINT nDockBar)
    {
        Frame()->DockControlBar(&Frame()->m_wndTextBar, nDockBar);
        // The layout is recalculated and the messages are pumped before the caller reads the bar
        // again, so that GetItemID reports the items of the new position.
        Frame()->RecalcLayout();
        Driver().Pump();
    }
    // Uses count because operator[] would add an empty entry for the command asked about, and the
    // audit would then take it for an offered one.
    bool Offered(UINT nID) const { return m_offered.count(nID) != 0; }

    // ---- A row's drawing, state and command
    // A fresh copy of the sample drawing opened as the user opens a file, with an empty
    // transcript.
    bool OpenSampleCopy(const std::string& strPrefix)
    {
        // Prompts shown while the earlier row closed or this one is being set up must be told
        // apart from each other: from here on the transcript belongs to this row alone.
        Driver().ClearTranscript();
        const std::string copy = m_dir.file(strPrefix + std::to_string(++m_nRow) + ".vlm");
        // The counter makes each name new, row1.vlm, then row2.vlm, and so on. That matters
        // because copy_file without options throws when the target already exists. A row works on
        // its copy, so a save never reaches m_strSample.
        std::filesystem::copy_file(m_strSample, copy);
        // The cast gives null both when the file did not open and when it opened as another kind
        // of document; the check below treats the two alike.
        m_pDoc = dynamic_cast<COrvantaDoc*>(App().OpenDocumentFile(copy.c_str()));
        if (m_pDoc == nullptr || (m_pView = ActiveView()) == nullptr) {
            ADD_FAILURE() << "the sample drawing did not open";
            return false;
        }
        return true;
    }
    // Opens a fresh copy of the sample drawing and builds the row's state on it; FALSE for a
    // row written ahead of its command.
    bool Prepare(const Row& row)
    {
        // A row for a command that is not offered passes quietly only when it is flagged as ahead.
        // Either way the caller skips it, since there is nothing a user could choose.
        if (!Offered(row.nID)) {
            EXPECT_TRUE(row.bAhead) << "the command is in no menu, bar or key table";
            return false;
        }
        if (!OpenSampleCopy("row"))
            return false;
        // Asked before BuildState, while the copy is fresh and nothing is selected. Together with
        // Execute, which needs the command enabled after BuildState, this shows that the state is
        // what enables it.
        if (row.bNeedsState) {
            EXPECT_FALSE(Driver().UpdateCommand(Frame(), row.nID, TRUE).bEnabled)
                << "enabled without the state its rule needs";
        }
        BuildState(row.state);
        // An ASSERT inside BuildState or Select leaves only that helper, so its failure has to be
        // asked for here. The question covers the whole test: after one fatal failure the
        // remaining rows stop here as well.
        return !::testing::Test::HasFatalFailure();
    }

    // Runs the command as the user gives it and checks that every prompt found its answer.
    void Execute(const Row& row)
    {
        // The answer must be waiting before the command is given, because a modal dialog or a pick
        // loop runs inside the command and does not return until it has been answered.
        QueueAnswer(row);
        // Stays FALSE when the control was greyed, or when the chooser found nothing to choose,
        // and is reported below as a greyed command.
        BOOL bSent = FALSE;
        switch (row.via) {
        case Via::Menu:
            bSent = Driver().ChooseMenuCommand(Frame(), row.nID);
            break;
        case Via::BarButton:
            bSent = ClickTextBarButton(row.nID);
            break;
        case Via::ComboBox:
            bSent = ChooseAnotherEntry(row.nID);
            break;
        }
        Driver().Pump();
        EXPECT_TRUE(bSent) << "greyed in its state";
        // The two counts catch opposite mistakes: a prompt that came up with no answer queued, and
        // an answer left over because its prompt never came. A leftover would otherwise go to a
        // prompt of the next row.
        EXPECT_EQ(Driver().Unanswered(), 0) << "an unexpected prompt";
        EXPECT_EQ(Driver().PendingAnswers(), 0u) << "the expected prompt did not show";
    }
    void QueueAnswer(const Row& row)
    {
        switch (row.answer) {
        case Answer::None:
            break;
        case Answer::Cancel:
            // For a cancelled prompt nArg names the kind that should appear, and any value besides
            // the two tested here means a file dialog. The prompt test compares the same nArg with
            // the first prompt shown.
            if (row.nArg == kMessageBox)
                Driver().AnswerMessageBox(IDCANCEL);
            else if (row.nArg == kDialog)
                Driver().AnswerDialog(IDCANCEL);
            else
                Driver().CancelFileDialog();
            break;
        case Answer::Ok:
            Driver().AnswerDialog([this](CWnd* pDlg) { Driver().ClickButton(pDlg, IDOK); });
            break;
        case Answer::NewFile:
            // Rows share this one name. The file of an earlier row is removed so that its presence
            // after the command proves that this command wrote it.
            std::filesystem::remove(ChosenFile());
            Driver().AnswerFileDialog(ChosenFile().c_str());
            break;
        case Answer::Other:
            Driver().AnswerFileDialog(m_strOther.c_str());
            break;
        case Answer::Pick:
            PickLater(row.nArg);
            break;
        }
    }
    // The next pick loop of the view gets a click on the point.
    void PickLater(int nPickAt)
    {
        // The point is worked out now, but it is turned into client pixels only when the click is
        // delivered, so a zoom or scroll in between is taken into account.
        const CFPoint point = PickPoint(nPickAt);
        Driver().Later([this, point] { Driver().Click(m_pView, m_pView->DocToClient(point)); });
    }
    // Any value other than kPickStarTip means the frame. On a 612 by 792 page the star point is
    // (306, 664), 10 points below the star's upper node at 674, and the frame point is (36, 284),
    // on the left edge and 20 points above the guideline at 264.
    CFPoint PickPoint(int nPickAt) const
    {
        // The sample's star: radius 80 around the middle of the page's upper quarter; its
        // frame: 36 points inside the page.
        const double w = m_pDoc->m_PaperSize.m_dWidth * kAuditPointsPerInch;
        const double h = m_pDoc->m_PaperSize.m_dHeight * kAuditPointsPerInch;
        return nPickAt == kPickStarTip ? CFPoint(w / 2, h * 3 / 4 + 70) : CFPoint(36, h / 3 + 20);
    }
    BOOL ClickTextBarButton(UINT nID)
    {
        ui::CBarDriver bars(Driver());
        // Bar buttons take their enabled state from the idle update, so it is run first; otherwise
        // the check below would read the state from before BuildState.
        bars.IdleUpdate();
        if (!bars.IsButtonEnabled(&Frame()->m_wndTextBar, nID))
            return FALSE;
        bars.ClickButton(&Frame()->m_wndTextBar, nID);
        return TRUE;
    }
    BOOL ChooseAnotherEntry(UINT nID)
    {
        CTextToolBar& bar = Frame()->m_wndTextBar;
        CComboBox& box = nID == IDC_TEXTBAR_FONTNAME ? static_cast<CComboBox&>(bar.m_wndFontBox)
                                                     : static_cast<CComboBox&>(bar.m_wndSizeBox);
        const int nCount = box.GetCount();
        // With a single entry there is no other one to choose, and the command would have nothing
        // to change.
        if (!box.IsWindowEnabled() || nCount < 2)
            return FALSE;
        const int nShown = box.GetCurSel();
        // Takes the entry after the shown one and wraps at the end: with 5 entries and the last
        // one shown, (4 + 1) % 5 gives 0. When no entry is shown, GetCurSel is negative and the
        // last entry is taken.
        ui::ChooseComboItem(&bar, nID, nShown < 0 ? nCount - 1 : (nShown + 1) % nCount);
        return TRUE;
    }
    // Closes every drawing without asking, as the user answering No would.
    void CloseEverything()
    {
        // Clears the changed mark of every open document in every template, not just the row's,
        // because a command may have opened others. A mark left standing would bring up the
        // question whether to save, and no answer is queued for it.
        for (POSITION pos = App().GetFirstDocTemplatePosition(); pos != nullptr;) {
            CDocTemplate* pTemplate = App().GetNextDocTemplate(pos);
            for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != nullptr;)
                pTemplate->GetNextDoc(posDoc)->SetModifiedFlag(FALSE);
        }
        App().CloseAllDocuments(FALSE);
        Driver().Pump();
        // The document and its view are gone after the close, so the borrowed pointers are dropped
        // with them.
        m_pDoc = nullptr;
        m_pView = nullptr;
    }
    // The row's drawing goes; the next row starts from the sample again.
    void Finish() { CloseEverything(); }

    // ---- States
    void BuildState(State state)
    {
        // Larger states are built from smaller ones by calling BuildState again. An ASSERT that
        // fails in the inner call does not stop the outer one; Prepare's check at the end reports
        // it.
        switch (state) {
        case State::None:
            break;
        case State::Star:
        case State::Wave:
        case State::Group:
            Select({FrontItem(state == State::Star ? kAuditStarIndex
                              : state == State::Wave ? kAuditWaveIndex
                                                     : kAuditGroupIndex)});
            break;
        case State::All:
            Command(ID_EDIT_SELECTALL);
            break;
        case State::TwoPaths:
            Select({FrontItem(kAuditWaveIndex), FrontItem(kAuditStarIndex)});
            break;
        case State::TwoFigures:
            BuildState(State::TwoPaths);
            Command(ID_COMBINE);
            // Combining must leave one object selected. If the command did nothing, the two paths
            // would still be selected and the count would be 2.
            ASSERT_EQ(Drawing()->m_SelectedList.GetCount(), 1);
            break;
        case State::Container:
            BuildState(State::Group);
            // Queued before the command, whose pick loop waits for this click on the star, the
            // object that takes the group in.
            PickLater(kPickStarTip);
            Command(ID_PUT_INTO_CONTAINER);
            // Select only adds, so the old selection is cleared first. The container is then found
            // by its type, since its index in the front layer after the command is not fixed by
            // the sample.
            Drawing()->ClearSelection();
            Select({FrontItemOfType(kAuditClipContainerType)});
            break;
        case State::Segment:
            Select({AddSegment()});
            break;
        case State::Copied:
            // Emptied first, so that what a paste row finds there was put there by this copy of
            // the star.
            EmptyTheClipboard();
            BuildState(State::Star);
            Command(ID_EDIT_COPY);
            break;
        case State::Undoable:
            BuildState(State::Star);
            Command(ID_ERASE);
            ASSERT_TRUE(Undo().CanUndo());
            break;
        case State::Redoable:
            BuildState(State::Undoable);
            Command(ID_EDIT_UNDO);
            ASSERT_TRUE(Undo().CanRedo());
            break;
        case State::Zoomed:
            Command(ID_VIEW_ZOOMIN);
            Command(ID_VIEW_ZOOMIN);
            BuildState(State::Star);
            break;
        case State::SnapsOff:
        case State::SnapsOn:
            SetSnaps(state == State::SnapsOn);
            break;
        case State::TwoTiled:
        case State::TwoCascaded:
            Driver().SendCommand(Frame(), ID_WINDOW_NEW);
            Driver().SendCommand(Frame(), state == State::TwoTiled ? ID_WINDOW_TILE_HORZ : ID_WINDOW_CASCADE);
            Driver().Pump();
            ASSERT_EQ(Frame()->GetMDIChildCount(), 2);
            // The new window has its own view of the same document and is the active one, so
            // m_pView has to follow it. m_pDoc stays as it was.
            m_pView = ActiveView();
            break;
        case State::Recent:
            // Opening and closing the second sample gives the recent file list an entry that is
            // not open now. The count check makes sure the close took the second drawing and left
            // the row's own one.
            ASSERT_NE(App().OpenDocumentFile(m_strOther.c_str()), nullptr);
            Driver().SendCommand(Frame(), ID_FILE_CLOSE);
            Driver().Pump();
            ASSERT_EQ(App().GetOpenDocumentCount(), 1);
            // Read again, because the other drawing's view was the active one in between.
            m_pView = ActiveView();
            break;
        case State::SelectedText:
            Select({AddText()});
            break;
        case State::OpenText:
            OpenForTyping(AddText());
            break;
        }
        Driver().Pump();
    }
    CGItem* FrontItem(int nIndex)
    {
        for (POSITION pos = Drawing()->m_LayerList.GetHeadPosition(); pos != nullptr;) {
            CLayer* pLayer = Drawing()->m_LayerList.GetNext(pos);
            // Made into a string so that the text is compared, not two pointers.
            if (std::string(pLayer->GetName()) != kAuditFrontLayer)
                continue;
            POSITION posItem = pLayer->m_Graphes.m_ItemList.FindIndex(nIndex);
            // An index past the end gives a null item, as does a drawing without the layer.
            // FrontItemOfType relies on this to end its loop, and Select turns it into a failure.
            return posItem != nullptr ? pLayer->m_Graphes.m_ItemList.GetAt(posItem).m_pItem : nullptr;
        }
        return nullptr;
    }
    CGItem* FrontItemOfType(int nType)
    {
        // Walks the indexes from 0 until FrontItem returns null, which marks the end of the layer.
        for (int i = 0; CGItem* pItem = FrontItem(i); ++i) {
            if (pItem->GetItemType() == nType)
                return pItem;
        }
        return nullptr;
    }
    // Adds to the present selection without clearing it. A null item stops the loop with a fatal
    // failure, which Prepare notices.
    void Select(std::initializer_list<CGItem*> items)
    {
        for (CGItem* pItem : items) {
            ASSERT_NE(pItem, nullptr);
            Drawing()->m_SelectedList.AddSelectedItem(CGExtItem(pItem));
        }
    }
    CGItem* AddSegment()
    {
        auto* pPath = new CPolyLine;
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(100, 500), PL_MOVETO));
        pPath->m_PointList.AddTail(CPLPoint(CFPoint(300, 500), PL_LINETO));
        Drawing()->AddItem(pPath);
        return pPath;
    }
    CTextItem* AddText()
    {
        // The area handed to Typeset, a square from the origin. The text is laid out in its own
        // coordinates, and the matrix set further down moves it to its place on the page.
        constexpr RECT kTypeset{0, 0, TEXTITEM_TYPESETEXTENT, TEXTITEM_TYPESETEXTENT};
        constexpr int kTextStart = 2; // before the paragraph end
        auto* pText = new CTextItem;
        pText->InitNewText(App().m_TextSettings);
        // Selection start, end and caret are set to one place, so InsertText has nothing selected
        // to replace and the word goes in there.
        pText->m_nSelStart = pText->m_nSelEnd = pText->m_nCaret = kTextStart;
        pText->InsertText("audit");
        // The order counts: the text is laid out after its letters are in, its extent is taken
        // from that layout, and the bounds are invalidated once the matrix has changed, so that no
        // box from before the move is kept.
        pText->Typeset(kTypeset);
        pText->CalcTextExtent();
        // No scaling or turning, only a shift by 100 across and 400 up.
        pText->m_Matrix.SetMatrix(1, 0, 100, 0, 1, 400);
        pText->InvalidateBounds();
        m_pView->AddNewItem(pText);
        pText->m_nSelStart = kTextStart;
        // Selects places 2 to 5, the "aud" of "audit". Part of the word stays outside, so a
        // command works on a real selection within the text.
        pText->m_nSelEnd = pText->m_nCaret = kTextStart + 3;
        return pText;
    }
    void OpenForTyping(CTextItem* pText)
    {
        // Sets the view's editing fields directly, without the text tool or a mouse click, so a
        // row can ask what a command does while a text is open. The routes that test the tool
        // itself open the text with OpenTextWithTextTool instead.
        m_pView->m_TextEdit.m_bEditing = 1;
        m_pView->m_TextEdit.m_pTextItem = pText;
    }
    void SetSnaps(bool bOn)
    {
        const UINT nID = bOn ? ID_SNAP_ALL : ID_CANCEL_SNAPS;
        // A greyed command is left out: the row only needs the snaps to be in the wanted state,
        // and sending it would be no user's way.
        if (Driver().UpdateCommand(Frame(), nID, TRUE).bEnabled)
            Command(nID);
    }
    void Command(UINT nID)
    {
        // Meant for building states and changing tools; the result is not looked at. The command
        // under test goes through Execute or Choose instead, which fail when it is greyed.
        Driver().SendCommand(Frame(), nID);
        Driver().Pump();
    }

    // ---- What the checkers read
    COrvantaView* ActiveView()
    {
        // Gives null instead of failing when the program has ended, no drawing is open or the
        // active window shows another kind of view.
        CMDIChildWnd* pChild = Frame() != nullptr ? Frame()->MDIGetActive() : nullptr;
        return pChild != nullptr ? dynamic_cast<COrvantaView*>(pChild->GetActiveView()) : nullptr;
    }
    CAllLayer* Drawing() { return m_pDoc->GetCurAllLayer(); }
    CUndoManager& Undo() { return m_pDoc->GetUndoManager(); }
    DrawingPrint PrintOfDrawing()
    {
        DrawingPrint print;
        // Stores the document through its own Serialize into memory, so two prints are compared as
        // the files would be, without touching the disk.
        print.bytes = testsupport::Store([this](CArchive& ar) { m_pDoc->Serialize(ar); });
        const CUndoManager& undo = Undo();
        print.nSteps = undo.m_UndoList.GetCount();
        int nIndex = 0;
        for (POSITION pos = undo.m_UndoList.GetHeadPosition(); pos != nullptr; ++nIndex) {
            // Compared before GetNext, which moves pos on to the following step. With three steps
            // and the second one current, the print holds nSteps 3 and nCurrentStep 1.
            if (pos == undo.m_posCurrent)
                print.nCurrentStep = nIndex;
            undo.m_UndoList.GetNext(pos);
        }
        print.bModified = m_pDoc->IsModified();
        print.nSelected = Drawing()->m_SelectedList.GetCount();
        return print;
    }
    ViewPlace PlaceOfView()
    {
        ViewPlace place;
        place.dZoom = m_pView->GetZoomScaleX();
        place.nHorz = m_pView->GetScrollPos(SB_HORZ);
        place.nVert = m_pView->GetScrollPos(SB_VERT);
        // The document point under the view's upper left corner. It catches a move that the scroll
        // positions alone do not show.
        place.corner = m_pView->ClientToDoc(CPoint(0, 0));
        return place;
    }
    CWnd* Panel(int nPanel)
    {
        // Two windows are not reached through GetPanel: the layer manager belongs to the frame,
        // the operator window is a member of the view. Any other number is taken as a ViewPanel.
        // The result may be null for a panel not made yet, which Shown accepts.
        if (nPanel == kLayerManagerPanel)
            return &Frame()->m_wndLayerManager;
        if (nPanel == PANEL_OBJECTBASE)
            return m_pView->m_pObjectBar;
        return m_pView->GetPanel(static_cast<ViewPanel>(nPanel));
    }
    static bool Shown(CWnd* pWnd) { return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsWindowVisible(); }
    // With the block files' extension, which Save as a block adds when it is missing.
    std::string ChosenFile() const { return m_dir.file("chosen.blk"); }
    std::string WindowPlaces()
    {
        std::string places;
        // The text grows with every child window, so an added window changes it just as a moved or
        // resized one does.
        for (int i = 0; i < Frame()->GetMDIChildCount(); ++i) {
            CRect rc;
            Frame()->GetMDIChild(i)->GetWindowRect(&rc);
            places += std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
                      std::to_string(rc.bottom) + ";";
        }
        return places;
    }
    int Stains()
    {
        const QImage image = Driver().SurfaceImage(m_pView);
        int nStains = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Only pixels of exactly the stain's colour count, so the result is 0 only when
                // every one of them has been painted over.
                nStains += qRed(pixel) == GetRValue(kAuditStain) && qGreen(pixel) == GetGValue(kAuditStain) &&
                                   qBlue(pixel) == GetBValue(kAuditStain)
                               ? 1
                               : 0;
            }
        }
        return nStains;
    }
    void StainView()
    {
        // Drawn through a device context of its own, outside any paint message, so the view does
        // not know that its picture is spoilt. It is released at the end, as every GetDC needs.
        CDC* pDC = m_pView->GetDC();
        CRect rc;
        m_pView->GetClientRect(&rc);
        CBrush stain(kAuditStain);
        pDC->FillRect(&rc, &stain);
        m_pView->ReleaseDC(pDC);
    }
    static std::string Trace(const Row& row) { return std::string(row.pszName) + " (" + std::to_string(row.nID) + ")"; }

    std::map<UINT, std::string> m_offered;
    std::string m_strSample;
    std::string m_strOther;
    int m_nRow = 0;
    // Borrowed from the application, not owned. Both are set by OpenSampleCopy and are null again
    // after CloseEverything.
    COrvantaDoc* m_pDoc = nullptr;
    COrvantaView* m_pView = nullptr;
};

} // namespace

TEST_F(CommandAudit, EveryOfferedCommandHasOneRow)
{
    std::map<UINT, int> rows;
    for (std::span<const Row> table : kAllTables) {
        for (const Row& row : table)
            ++rows[row.nID];
    }
    for (const auto& [nID, where] : m_offered)
        EXPECT_EQ(rows[nID], 1) << nID << " (" << where << ") needs one row in the audit table";
    for (const auto& [nID, nCount] : rows) {
        if (nCount == 1 && !Offered(nID)) {
            bool bAhead = false;
            for (std::span<const Row> table : kAllTables) {
                // The map holds only counts, so the tables are searched again for the row and its
                // ahead flag.
                for (const Row& row : table)
                    bAhead = bAhead || (row.nID == nID && row.bAhead);
            }
            EXPECT_TRUE(bAhead) << nID << " has a row but no menu, bar or key offers it";
        }
    }
}

TEST_F(CommandAudit, DrawingCommandsChangeTheDrawingAndMarkIt)
{
    for (const Row& row : kDrawingRows) {
        SCOPED_TRACE(Trace(row));
        if (!Prepare(row))
            continue;
        // Cleared after the state is built, since building it may have changed the drawing. A mark
        // left from there would hide a command that forgets to set its own.
        m_pDoc->SetModifiedFlag(FALSE);
        const DrawingPrint before = PrintOfDrawing();
        Execute(row);
        const DrawingPrint after = PrintOfDrawing();
        // Any part of the print may differ, the history or the selection included. The mark is
        // demanded only when the stored bytes differ, because only then would closing lose
        // something.
        EXPECT_FALSE(after == before) << "the drawing did not change";
        if (after.bytes != before.bytes) {
            EXPECT_TRUE(after.bModified) << "changed but not marked: closing would lose it";
        }
        Finish();
    }
}

TEST_F(CommandAudit, CopyPutsTheSelectionOnTheClipboard)
{
    for (const Row& row : kClipboardRows) {
        SCOPED_TRACE(Trace(row));
        // Emptied before the command, so the format found afterwards can only come from this row.
        EmptyTheClipboard();
        if (!Prepare(row))
            continue;
        const DrawingPrint before = PrintOfDrawing();
        Execute(row);
        EXPECT_TRUE(IsClipboardFormatAvailable(COrvantaView::s_nClipboardFormat));
        EXPECT_EQ(PrintOfDrawing(), before);
        Finish();
    }
}

TEST_F(CommandAudit, PromptsShowAndCancelledChangeNothing)
{
    for (const Row& row : kPromptRows) {
        SCOPED_TRACE(Trace(row));
        if (!Prepare(row))
            continue;
        // Only the stored bytes are compared here, so a prompt that leaves the selection or the
        // history different still passes.
        const std::string before = PrintOfDrawing().bytes;
        Execute(row);
        // A fatal check, because everything after it reads the drawing of a program that must
        // still be running. It matters for a command that would end the program when its prompt is
        // not cancelled.
        ASSERT_NE(Frame(), nullptr) << "the program ended";
        const std::vector<ui::ShownPrompt>& shown = Driver().Transcript();
        ASSERT_FALSE(shown.empty()) << "nothing was shown";
        EXPECT_EQ(shown.front().kind, row.nArg) << shown.front().strTitle;
        EXPECT_EQ(PrintOfDrawing().bytes, before) << "cancelled, yet the drawing changed";
        Finish();
    }
}

TEST_F(CommandAudit, PanelCommandsShowTheirPanel)
{
    for (const Row& row : kPanelRows) {
        SCOPED_TRACE(Trace(row));
        if (!Prepare(row))
            continue;
        // A panel that is already open would pass without the command doing anything, so it is
        // hidden first. One not made yet is null and is left alone.
        if (CWnd* pPanel = Panel(row.nArg); Shown(pPanel))
            pPanel->ShowWindow(SW_HIDE);
        Execute(row);
        // The panel is looked up again, since the command may have just created it.
        EXPECT_TRUE(Shown(Panel(row.nArg)));
        Finish();
    }
}

TEST_F(CommandAudit, FileCommandsWriteTheirFile)
{
    for (const Row& row : kFileRows) {
        SCOPED_TRACE(Trace(row));
        if (!Prepare(row))
            continue;
        const std::string file = row.nArg == kOwnFile ? std::string(m_pDoc->GetPathName()) : ChosenFile();
        // A missing file counts as empty content, so for a new file the two checks after the
        // command ask the same thing. For the drawing's own file the bytes must differ from the
        // copy on disk, so the row's state has to change the drawing first.
        const std::string before = std::filesystem::exists(file) ? testsupport::ReadFileBytes(file) : "";
        Execute(row);
        ASSERT_TRUE(std::filesystem::exists(file));
        const std::string after = testsupport::ReadFileBytes(file);
        EXPECT_FALSE(after.empty());
        EXPECT_NE(after, before);
        Finish();
    }
}

TEST_F(CommandAudit, PaletteCommandsChooseTheirTool)
{
    for (const Row& row : kToolRows) {
        SCOPED_TRACE(Trace(row));
        if (!Prepare(row))
            continue;
        // Another tool is chosen first, so the result cannot be left over from before: the zoom
        // tool when the select tool is under test, the select tool for all the others.
        Command(row.nID == ID_TOOL_SELECT ? ID_TOOL_ZOOM : ID_TOOL_SELECT);
        Execute(row);
        // Some palette commands set no shape but wait on the view's command stack; their rows are
        // checked by the command's number there.
        if (row.nArg == kPendingCommand)
            EXPECT_EQ(m_pView->m_CommandStack.GetCommand(), static_cast<int>(row.nID));
        else
            EXPECT_EQ(CDrawTool::s_nCurrentShape, row.nArg);
        // The current shape is a static member and outlives the drawing, so it is set back for the
        // next row.
        Command(ID_TOOL_SELECT);
        Finish();
    }
}

TEST_F(CommandAudit, SwitchesFlipTheirCheckMark)
{
    for (const Row& row : kCheckRows) {
        SCOPED_TRACE(Trace(row));
        if (!Prepare(row))
            continue;
        // A row may watch the check mark of another command, one that its own command switches.
        const UINT nWatch = row.nArg == kOwnCheck ? row.nID : static_cast<UINT>(row.nArg);
        const int nBefore = Driver().UpdateCommand(Frame(), nWatch, TRUE).nCheck;
        Execute(row);
        EXPECT_NE(Driver().UpdateCommand(Frame(), nWatch, TRUE).nCheck, nBefore);
        // Only a command that carries the check mark itself is a switch. One that is watched
        // through another command need not undo its work when chosen twice.
        if (nWatch == row.nID) {
            // Chosen again, the switch is back as it was.
            Execute(row);
            EXPECT_EQ(Driver().UpdateCommand(Frame(), nWatch, TRUE).nCheck, nBefore);
        }
        Finish();
    }
}

TEST_F(CommandAudit, ZoomCommandsMoveTheView)
{
    for (const Row& row : kViewRows) {
        SCOPED_TRACE(Trace(row));
        if (!Prepare(row))
            continue;
        const ViewPlace before = PlaceOfView();
        Execute(row);
        EXPECT_FALSE(PlaceOfView() == before);
        Finish();
    }
}

TEST_F(CommandAudit, RefreshPaintsTheViewAnew)
{
    for (const Row& row : kRepaintRows) {
        SCOPED_TRACE(Trace(row));
        if (!Prepare(row))
            continue;
        // Paints still waiting are done before the stain goes on. Otherwise one of them could
        // remove it and the row would pass without the command.
        Driver().Pump();
        StainView();
        // Shows that the stain reached the picture that Stains reads; without this the zero
        // afterwards would prove nothing.
        ASSERT_GT(Stains(), 0);
        Execute(row);
        EXPECT_EQ(Stains(), 0);
        Finish();
    }
}

TEST_F(CommandAudit, FileCommandsOpenAndCloseDocuments)
{
    for (const Row& row : kDocumentRows) {
        SCOPED_TRACE(Trace(row));
        if (!Prepare(row))
            continue;
        const int nBefore = App().GetOpenDocumentCount();
        Execute(row);
        // Opening raises the count and closing lowers it, so any difference will do.
        EXPECT_NE(App().GetOpenDocumentCount(), nBefore);
        Finish();
    }
}

TEST_F(CommandAudit, WindowCommandsAddOrPlaceWindows)
{
    for (const Row& row : kWindowRows) {
        SCOPED_TRACE(Trace(row));
        if (!Prepare(row))
            continue;
        const std::string before = WindowPlaces();
        Execute(row);
        EXPECT_NE(WindowPlaces(), before);
        Finish();
    }
}

TEST_F(CommandAudit, HelpCommandsOpenTheGuide)
{
    for (const Row& row : kGuideRows) {
        SCOPED_TRACE(Trace(row));
        if (!Prepare(row))
            continue;
        OpenedUrls().clear();
        Execute(row);
        // Fatal, because front() on the next line needs an entry. Exactly one address is allowed,
        // so a guide opened twice fails too.
        ASSERT_EQ(OpenedUrls().size(), 1u);
        EXPECT_NE(OpenedUrls().front().find("guide"), std::string::npos) << OpenedUrls().front();
        Finish();
    }
}

TEST_F(CommandAudit, ContextHelpTurnsTheNextCommandIntoItsHelp)
{
    for (const Row& row : kHelpModeRows) {
        SCOPED_TRACE(Trace(row));
        if (!Prepare(row))
            continue;
        OpenedUrls().clear();
        Execute(row);
        // Choosing the command only switches the mode on, and no page may open yet. The next
        // command chosen must open its own section of the guide, and the mode must end with it.
        EXPECT_TRUE(Frame()->m_bHelpMode);
        EXPECT_TRUE(OpenedUrls().empty());
        ASSERT_TRUE(Driver().ChooseMenuCommand(Frame(), ID_HELP_FINDER));
        ASSERT_EQ(OpenedUrls().size(), 1u);
        EXPECT_NE(OpenedUrls().front().find("#8-bars-windows-and-help"), std::string::npos) << OpenedUrls().front();
        EXPECT_FALSE(Frame()->m_bHelpMode);
        Finish();
    }
}

TEST_F(CommandAudit, CommandsWithNothingToShowAreChosenAndChangeNothing)
{
    for (const Row& row : kSentRows) {
        SCOPED_TRACE(Trace(row));
        if (!Prepare(row))
            continue;
        const DrawingPrint before = PrintOfDrawing();
        Execute(row);
        EXPECT_EQ(PrintOfDrawing(), before);
        // Even a prompt that was answered properly would fail here: these commands must show
        // nothing at all.
        EXPECT_TRUE(Driver().Transcript().empty());
        Finish();
    }
}

TEST_F(CommandAudit, CommandsWithoutAFunctionAreGreyed)
{
    for (const Row& row : kGreyedRows) {
        SCOPED_TRACE(Trace(row));
        if (!Prepare(row))
            continue;
        EXPECT_FALSE(Driver().UpdateCommand(Frame(), row.nID, TRUE).bEnabled);
        // Execute is not used, since it expects the command to go through. Here the refusal is the
        // result wanted.
        EXPECT_FALSE(Driver().ChooseMenuCommand(Frame(), row.nID));
        Finish();
    }
}

// ---- Every other way to change the drawing: a dialog answered with OK, a panel's buttons,
// the tools' mouse work and the keys. Whatever changes the stored drawing must mark it, or
// closing the window loses the change without asking.

namespace {

// The sample's places, in document points, beside the pick points above.
constexpr double kAuditStarRadius = 80.0;
// A drag long enough for every tool to take it, in pixels.
constexpr int kAuditDragPixels = 40;

// Its helpers are public because the routes below are plain functions, which cannot call the
// protected members of a fixture. Where they need something of the base class, such as the driver,
// a small public function passes it on.
class ChangeRouteAudit : public CommandAudit {
public:
    void SetUp() override
    {
        CommandAudit::SetUp();
        // 12 x 9 pixels, dark on the left half: what the image commands read.
        m_strPicture = m_dir.file("picture.bmp");
        // The resolution gives the picture its size: 5669 pixels per metre are about 144 per inch,
        // so 12 by 9 pixels measure about 6 by 4.5 points.
        constexpr int kPixelsPerMetre = 5669;
        const auto darkLeft = [](int x, int) { return x < 6 ? 0 : 255; };
        testsupport::WriteFileBytes(m_strPicture, dibtest::BmpBytes(12, 9, darkLeft, kPixelsPerMetre));
    }

    // Opens a fresh copy of the sample drawing and builds the state on it.
    bool Open(State state)
    {
        // Routes do not ask whether a command is offered, as Prepare does. Choose reports a greyed
        // command when a route gets to it.
        if (!OpenSampleCopy("route"))
            return false;
        BuildState(state);
        return !::testing::Test::HasFatalFailure();
    }
    void Close()
    {
        // Done while the view still exists: a route may end with a drawing tool active or a text
        // open, and the next route has to start from the select tool.
        Command(ID_TOOL_SELECT);
        Finish();
    }
    std::string StoredDrawing()
    {
        return PrintOfDrawing().bytes;
    }
    BOOL IsMarked() { return m_pDoc->IsModified(); }

    // ---- The sample's places
    double PageWidth() const { return m_pDoc->m_PaperSize.m_dWidth * kAuditPointsPerInch; }
    double PageHeight() const { return m_pDoc->m_PaperSize.m_dHeight * kAuditPointsPerInch; }
    CFPoint StarTip() const { return PickPoint(kPickStarTip); }
    // The star's first node, its upper point.
    CFPoint StarTop() const { return CFPoint(PageWidth() / 2, PageHeight() * 3 / 4 + kAuditStarRadius); }
    CFPoint FrameEdge() const { return PickPoint(kPickFrameEdge); }
    // A node of the wave, half-way along it.
    CFPoint WaveMiddle() const { return CFPoint(PageWidth() / 2, PageHeight() / 4); }
    // Paper with no object and no guideline near.
    CFPoint EmptyPaper() const { return CFPoint(PageWidth() * 0.6, PageHeight() * 0.4); }
    // On the horizontal guideline, away from every object.
    CFPoint OnGuideline() const { return CFPoint(PageWidth() * 0.6, PageHeight() / 3); }
    CPoint Client(CFPoint point) const { return m_pView->DocToClient(point); }

    // ---- The user's hands
    void Choose(UINT nID)
    {
        // A greyed command is reported but does not end the route, so the checks on queued answers
        // and on the drawing still run and may fail after it.
        EXPECT_TRUE(Driver().ChooseMenuCommand(Frame(), nID)) << "greyed";
        Driver().Pump();
    }
    void ClickAt(CFPoint point, UINT nFlags = 0)
    {
        Driver().Click(m_pView, Client(point), nFlags);
        Driver().Pump();
    }
    // A press, two moves with the button down and the release, in client pixels.
    void Drag(CPoint from, CPoint to, UINT nFlags = 0)
    {
        Driver().LButtonDown(m_pView, from, nFlags);
        // The move half-way lets a tool see the drag begin before it reaches the end: from (100,
        // 100) to (140, 140) it passes (120, 120). The button flag is given with the moves and
        // left out at the release, as in real mouse messages.
        Driver().MouseMove(m_pView, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), nFlags | MK_LBUTTON);
        Driver().MouseMove(m_pView, to, nFlags | MK_LBUTTON);
        Driver().LButtonUp(m_pView, to, nFlags);
        Driver().Pump();
    }
    void DragBy(CFPoint from, int dx, int dy)
    {
        // The start is a document point, the distance is in pixels. Pixels count downwards while
        // document points count upwards, so a negative dy moves the object up the page.
        const CPoint start = Client(from);
        Drag(start, CPoint(start.x + dx, start.y + dy));
    }
    // The palette's tool, then a click at each offset from the empty paper.
    void ClickWithTool(UINT nTool, std::initializer_list<CFPoint> offsets)
    {
        Choose(nTool);
        for (const CFPoint& offset : offsets)
            ClickAt(EmptyPaper() + offset);
    }
    // The palette's tool, then a drag down and right from the empty paper.
    void DragWithTool(UINT nTool)
    {
        Choose(nTool);
        DragBy(EmptyPaper(), kAuditDragPixels, kAuditDragPixels);
    }
    // The next pick loops get a click on each point in turn.
    void ClicksLater(std::vector<CFPoint> points)
    {
        if (points.empty())
            return;
        // Each click queues the next one only after it has been delivered, so two pick loops that
        // follow each other get one click each. For points a and b, the first run clicks a and
        // queues b; the second clicks b and finds the rest empty.
        Driver().Later([this, points] {
            Driver().Click(m_pView, Client(points.front()));
            ClicksLater(std::vector<CFPoint>(points.begin() + 1, points.end()));
        });
    }
    // The command's dialog gets its values from fill, then OK; the clicks go to the pick loops
    // that follow.
    void ChooseAndAnswer(UINT nID, std::function<void(CWnd*)> fill = {}, std::vector<CFPoint> clicks = {})
    {
        // The clicks are queued from inside the answer, after OK. Queued together with the
        // dialog's answer, they could arrive while the dialog is still up. Everything is captured
        // by value because the lambda runs after this function has gone on to Choose.
        Driver().AnswerDialog([this, fill, clicks](CWnd* pDlg) {
            if (fill)
                fill(pDlg);
            Driver().ClickButton(pDlg, IDOK);
            ClicksLater(clicks);
        });
        Choose(nID);
    }
    // The same with one field's value typed in before OK.
    void ChooseWithValue(UINT nID, UINT nField, LPCTSTR lpszValue)
    {
        // Copied, so the later answer does not depend on the caller's pointer.
        const std::string value(lpszValue);
        ChooseAndAnswer(nID, [this, nField, value](CWnd* pDlg) {
            ui::EnterText(Driver(), pDlg, nField, value.c_str());
        });
    }
    void AnswerOk()
    {
        Driver().AnswerDialog([this](CWnd* pDlg) { Driver().ClickButton(pDlg, IDOK); });
    }
    // The picture-open dialog answered as a user does: folder, name, OK; for an import the
    // picture goes where it was drawn, without a click to place it.
    void AnswerPicture(bool bImport = false)
    {
        const std::filesystem::path picture(m_strPicture);
        const std::string folder = picture.parent_path().string(), name = picture.filename().string();
        // The path is split because the dialog takes the folder and the name in separate fields;
        // the folder is entered first, then the name.
        Driver().AnswerDialog([this, folder, name, bImport](CWnd* pDlg) {
            Driver().SetItemText(pDlg, edt2, folder.c_str());
            Driver().SetItemText(pDlg, edt1, name.c_str());
            if (bImport)
                Driver().SetCheck(pDlg, IDC_PICTURE_PLACE, BST_UNCHECKED);
            Driver().ClickButton(pDlg, IDOK);
        });
    }
    // An image command on the picture the user picks; most then ask for their values.
    void RunImageCommand(UINT nID, bool bAsksValues = true)
    {
        // Answers are used in the order they are queued, so the picture comes before the values. A
        // command that asks for no values must say so, or the unused answer would fail the route
        // as a prompt that did not show.
        AnswerPicture();
        if (bAsksValues)
            AnswerOk();
        Choose(nID);
    }
    void SetText(CWnd* pDlg, UINT nID, LPCTSTR lpszText) { Driver().SetItemText(pDlg, nID, lpszText); }
    void Press(CWnd* pDlg, UINT nID) { Driver().ClickButton(pDlg, nID); }

    // ---- Panels
    CWnd* OpenPanel(UINT nCommand, ViewPanel nPanel)
    {
        Choose(nCommand);
        CWnd* pPanel = m_pView->GetPanel(nPanel);
        EXPECT_TRUE(Shown(pPanel));
        return pPanel;
    }
    // The panel's pick button, answered by a click on the point.
    void PickWith(CWnd* pPanel, UINT nButton, CFPoint point)
    {
        // The button's pick loop runs inside the press, so the click has to be queued beforehand.
        ClicksLater({point});
        Driver().ClickButton(pPanel, nButton);
        Driver().Pump();
    }
    // The panel's button, which must be enabled for a user to press it; the clicks go to the
    // pick loops it runs.
    void PressPanelButton(CWnd* pPanel, UINT nButton, std::vector<CFPoint> clicks = {})
    {
        // A fatal failure here leaves only this helper. The route goes on, and the missing change
        // of the drawing is reported as well.
        ASSERT_TRUE(ui::IsItemEnabled(pPanel, nButton)) << "the button is greyed";
        ClicksLater(clicks);
        Driver().ClickButton(pPanel, nButton);
        Driver().Pump();
    }
    CObjectBaseDlg* OperatorWindow()
    {
        // The window may be null if the command did not bring it up, so the routes check the
        // result before they use it.
        Choose(ID_OPERATOR_WINDOW);
        return m_pView->m_pObjectBar;
    }
    CPBezierAdjustDlg& NodeEditor()
    {
        // What a double click on the palette's Modifier does.
        Frame()->ShowNodeEditor();
        Driver().Pump();
        return Frame()->m_wndNodeEditor;
    }

    // ---- The select tool: clicks on the object until its marks show in the mode.
    void ShowHandles(CFPoint on, int nMode)
    {
        // Clicking the object again switches the kind of marks, so the loop clicks until the
        // wanted mode shows and stops at once if it already does. Four clicks are the limit, and
        // the checks below report a mode never reached.
        for (int i = 0; i < 4 && !(m_pView->m_Handles.m_bShown && m_pView->m_Handles.m_nMode == nMode); ++i)
            ClickAt(on);
        ASSERT_TRUE(m_pView->m_Handles.m_bShown);
        ASSERT_EQ(m_pView->m_Handles.m_nMode, nMode);
    }
    // Needs ShowHandles first, since it reads the item whose marks are shown. The result is in
    // client pixels, ready for Drag.
    CPoint HandleOfShown(int nHandle) { return m_pView->m_Handles.m_Item.m_pItem->GetHandlePoint(nHandle, m_pView); }
    CGItem* Star() { return FrontItem(kAuditStarIndex); }
    // The text tool's click in the middle of the selected text opens it there.
    void OpenTextWithTextTool()
    {
        ASSERT_EQ(Drawing()->m_SelectedList.GetCount(), 1);
        // Taken while the text is still the selected object and before the tool changes. GetHead
        // needs the non-empty list that the line above makes sure of.
        const CFRect bounds = Drawing()->m_SelectedList.GetHead().m_pItem->GetBoundRect(FALSE);
        Choose(ID_TOOL_TEXT);
        ClickAt(bounds.CenterPoint());
        ASSERT_TRUE(m_pView->m_TextEdit.m_bEditing);
    }
    void TypeKeys(LPCTSTR lpszText)
    {
        Driver().TypeText(m_pView, lpszText);
        Driver().Pump();
    }
    void PressKey(UINT nKey)
    {
        Driver().PressKey(m_pView, nKey);
        Driver().Pump();
    }
    // A block file of the star, saved as the user saves one.
    std::string SaveStarAsBlock()
    {
        // The counter of opened copies keeps the name new for each route, so the check that the
        // file exists cannot be met by an earlier block.
        const std::string path = m_dir.file("star" + std::to_string(m_nRow) + ".blk");
        Driver().AnswerFileDialog(path.c_str());
        Choose(ID_SAVE_BLOCK);
        EXPECT_TRUE(std::filesystem::exists(path));
        return path;
    }
    void Pump() { Driver().Pump(); }
    platform::ui::CTestDriver& TheDriver() { return Driver(); }

private:
    std::string m_strPicture;
};

// One way to change the drawing. The steps are plain function pointers, which the lambdas below
// fit because they capture nothing; they get at the program through the fixture passed in.
struct ChangeRoute {
    const char* pszName;
    State state;
    // What the user does that changes the drawing.
    void (*drive)(ChangeRouteAudit& t);
    // What the user does before, that may mark the drawing by itself (a tool chosen, an
    // object picked); its mark is cleared before the change.
    void (*prepare)(ChangeRouteAudit& t) = nullptr;
};

// The selection marks' upper right corner and the middle of their upper side.
constexpr int kUpperRightHandle = 5;
constexpr int kUpperSideHandle = 6;
// Contours makes its lines without asking for values.
constexpr bool kAsksNoValues = false;

// Each route runs on its own fresh copy, so their order does not matter. A new route needs its
// change of the stored drawing in drive; steps that may mark the drawing beforehand belong in
// prepare, or their mark could hide one that is missing.
const ChangeRoute kChangeRoutes[] = {
    // ---- Dialogs answered with OK
    {"Positions", State::Star,
     [](ChangeRouteAudit& t) {
         t.ChooseAndAnswer(ID_POSITIONS, [&t](CWnd* p) {
             t.Press(p, IDC_POSITION_RELATIVE);
             t.SetText(p, IDC_TRANSFORM_H, "5");
         });
     }},
    {"Rotate", State::Star, [](ChangeRouteAudit& t) { t.ChooseWithValue(ID_ROTATE, IDC_ROTATION_ANGLE, "30"); }},
    {"Size", State::Star, [](ChangeRouteAudit& t) { t.ChooseWithValue(ID_OBJECT_SIZE, IDC_TRANSFORM_H, "20"); }},
    {"Skew", State::Star, [](ChangeRouteAudit& t) { t.ChooseWithValue(ID_SKEW, IDC_TRANSFORM_H, "10"); }},
    {"Fill", State::Wave, [](ChangeRouteAudit& t) { t.ChooseAndAnswer(ID_FILL); }},
    {"Fill on an open text", State::OpenText, [](ChangeRouteAudit& t) { t.ChooseAndAnswer(ID_FILL); }},
    {"Stroke", State::Star, [](ChangeRouteAudit& t) { t.ChooseWithValue(ID_STROKE, IDC_OUTLINE_WIDTH, "3"); }},
    {"Array around a Circle", State::Star,
     [](ChangeRouteAudit& t) { t.ChooseAndAnswer(ID_ARRAY_CIRCLE, {}, {t.EmptyPaper()}); }},
    {"Array around an Ellipse", State::Star,
     [](ChangeRouteAudit& t) {
         // On the sample's ellipse: its first axis runs 90 points right of its centre.
         const CFPoint rim(t.PageWidth() * 3 / 4 + 45, t.PageHeight() * 3 / 4 + 50);
         t.ChooseAndAnswer(ID_ARRAY_ELLIPSE, {}, {rim});
     }},
    {"Array", State::Star,
     [](ChangeRouteAudit& t) {
         t.ChooseAndAnswer(ID_ARRAY, [&t](CWnd* p) {
             t.SetText(p, IDC_RECTARRAY_ROWS, "2");
             t.SetText(p, IDC_RECTARRAY_COLUMNS, "2");
         });
     }},
    {"MultiCopy", State::Star, [](ChangeRouteAudit& t) { t.ChooseAndAnswer(ID_MULTICOPY); }},
    {"Fill with Lines", State::All, [](ChangeRouteAudit& t) { t.ChooseAndAnswer(ID_FILL_LINES); }},
    {"Sine Curve", State::None,
     [](ChangeRouteAudit& t) { t.ChooseAndAnswer(ID_TOOL_SINECURVE, {}, {t.EmptyPaper()}); }},
    {"Bar Codes", State::None,
     [](ChangeRouteAudit& t) {
         // The data the default symbol needs; the click places it.
         const auto data = [&t](CWnd* p) { ui::EnterText(t.TheDriver(), p, IDC_BARCODE_DATA, "400638133393"); };
         t.ChooseAndAnswer(ID_BARCODES, data, {t.EmptyPaper()});
     }},
    {"Page Setup", State::None,
     [](ChangeRouteAudit& t) { t.ChooseAndAnswer(ID_PAGE_SETUP, [&t](CWnd* p) { t.Press(p, IDC_PAGE_LANDSCAPE); }); }},
    {"Guideline Setup", State::None,
     [](ChangeRouteAudit& t) {
         t.ChooseAndAnswer(ID_GUIDELINE_SETUP, [&t](CWnd* p) {
             constexpr int kPagePresets = 4;
             // The type is chosen first and the Add button pressed next, so the guidelines are
             // already in the dialog's list when OK takes it over.
             ui::ChooseComboItem(p, IDC_GUIDE_TYPE, kPagePresets);
             t.Press(p, IDC_GUIDE_ADD);
         });
     }},
    {"Characteristic", State::OpenText,
     [](ChangeRouteAudit& t) {
         t.ChooseAndAnswer(ID_TEXT_CHARACTERISTIC, [&t](CWnd* p) {
             auto* pSheet = dynamic_cast<CTextAttribDlg*>(p);
             // This leaves only the lambda, so the dialog still gets its OK and the test does not
             // hang in it.
             ASSERT_NE(pSheet, nullptr);
             ui::ClickButtonWithMouse(t.TheDriver(), &pSheet->m_FontPage, IDC_TEXTATTR_BOLD);
         });
     }},
    {"Image Relief", State::None, [](ChangeRouteAudit& t) { t.RunImageCommand(ID_IMAGE_RELIEF); }},
    {"Gray Images", State::None, [](ChangeRouteAudit& t) { t.RunImageCommand(ID_GRAY_IMAGES); }},
    {"Patterns", State::Star, [](ChangeRouteAudit& t) { t.RunImageCommand(ID_PATTERNS); }},
    {"More Patterns", State::None, [](ChangeRouteAudit& t) { t.RunImageCommand(ID_MORE_PATTERNS); }},
    {"Deflection", State::None, [](ChangeRouteAudit& t) { t.RunImageCommand(ID_DEFLECTION); }},
    {"Contours", State::None, [](ChangeRouteAudit& t) { t.RunImageCommand(ID_CONTOURS, kAsksNoValues); }},
    {"Import", State::None,
     [](ChangeRouteAudit& t) {
         t.AnswerPicture(true);
         t.Choose(ID_FILE_IMPORT);
     }},

    // ---- The panels' buttons
    {"Blend panel: Apply", State::None,
     [](ChangeRouteAudit& t) {
         CWnd* pPanel = t.OpenPanel(ID_BLEND, PANEL_BLEND);
         t.PickWith(pPanel, IDC_BLEND_START, t.StarTip());
         t.PickWith(pPanel, IDC_BLEND_END, t.FrameEdge());
         t.PressPanelButton(pPanel, IDOK);
     }},
    {"Equidistance panel: Apply", State::Star,
     [](ChangeRouteAudit& t) { t.PressPanelButton(t.OpenPanel(ID_EQUIDISTANCE, PANEL_CONTOUR), IDOK); }},
    {"Clip panel: Apply", State::Wave,
     [](ChangeRouteAudit& t) {
         CWnd* pPanel = t.OpenPanel(ID_CLIP, PANEL_CLIPCUT);
         t.PickWith(pPanel, IDC_CLIP_PICK, t.StarTip());
         // Applying the clip asks for its target on the page, so a click on the wave goes along
         // with the press. The star was picked before as the shape to clip with.
         t.PressPanelButton(pPanel, IDOK, {t.WaveMiddle()});
     }},
    {"Envelope panel: Apply", State::Star,
     [](ChangeRouteAudit& t) { t.PressPanelButton(t.OpenPanel(ID_DEFORMATION, PANEL_ENVELOPE), IDOK); },
     [](ChangeRouteAudit& t) { t.PressPanelButton(t.OpenPanel(ID_DEFORMATION, PANEL_ENVELOPE), IDC_ENV_ADDCURVES); }},
    {"Tweak around Curves panel: Apply", State::None,
     [](ChangeRouteAudit& t) {
         CWnd* pPanel = t.OpenPanel(ID_TWEAK_CURVES, PANEL_FITCURVE);
         t.PickWith(pPanel, IDC_FITCURVE_UNIT, t.WaveMiddle());
         t.PickWith(pPanel, IDC_FITCURVE_PATH, t.FrameEdge());
         t.PressPanelButton(pPanel, IDOK);
     }},
    {"Array around Curves panel: Apply", State::Star,
     [](ChangeRouteAudit& t) {
         CWnd* pPanel = t.OpenPanel(ID_ARRAY_CURVES, PANEL_ARRAYCURVE);
         t.PickWith(pPanel, IDC_ARRAYCURVE_PICK, t.WaveMiddle());
         t.PressPanelButton(pPanel, IDOK);
     }},
    {"Filter panel: Apply", State::None,
     [](ChangeRouteAudit& t) {
         CWnd* pPanel = t.OpenPanel(ID_FILTER, PANEL_DISTORT);
         // Selected with the panel open: its Apply follows the click.
         t.ClickAt(t.StarTip());
         t.PressPanelButton(pPanel, IDOK);
     }},
    {"Fish Eyes panel: Apply", State::Star,
     [](ChangeRouteAudit& t) {
         CWnd* pPanel = t.OpenPanel(ID_FISHEYES, PANEL_FISHEYE);
         // The lens: the star's own outline.
         t.PickWith(pPanel, IDC_FISHEYE_REGION, t.StarTip());
         t.PressPanelButton(pPanel, IDOK);
     }},
    {"Operator's Window: a typed position", State::Star,
     [](ChangeRouteAudit& t) {
         CObjectBaseDlg* pBar = t.OperatorWindow();
         ASSERT_NE(pBar, nullptr);
         ui::EnterText(t.TheDriver(), pBar, IDC_OBJBAR_X, "100");
         t.TheDriver().PressKey(nullptr, VK_RETURN);
         t.Pump();
     }},
    {"Operator's Window: mirror", State::Star,
     [](ChangeRouteAudit& t) {
         CObjectBaseDlg* pBar = t.OperatorWindow();
         ASSERT_NE(pBar, nullptr);
         t.PressPanelButton(pBar, IDC_OBJBAR_MIRROR_H);
     }},
    {"Node Editor: Delete", State::Star,
     [](ChangeRouteAudit& t) { t.PressPanelButton(&t.NodeEditor(), IDC_NODE_DELETE); },
     [](ChangeRouteAudit& t) {
         // Picking the node may mark the drawing by itself, so it is done in prepare. The route
         // then measures the Delete button alone.
         t.Choose(ID_TOOL_MODIFIER);
         t.ClickAt(t.StarTop());
     }},

    // ---- The tools' mouse work
    {"Line", State::None, [](ChangeRouteAudit& t) { t.ClickWithTool(ID_TOOL_LINE, {{0, 0}, {60, 20}}); }},
    {"Rectangle", State::None, [](ChangeRouteAudit& t) { t.ClickWithTool(ID_TOOL_RECTANGLE, {{0, 0}, {60, 20}}); }},
    {"Circle", State::None, [](ChangeRouteAudit& t) { t.ClickWithTool(ID_TOOL_CIRCLE, {{0, 0}, {30, 0}}); }},
    {"Ellipse", State::None,
     [](ChangeRouteAudit& t) { t.ClickWithTool(ID_TOOL_ELLIPSE, {{0, 0}, {40, 0}, {0, 20}}); }},
    {"Bezier", State::None,
     [](ChangeRouteAudit& t) {
         t.Choose(ID_TOOL_BEZIER);
         // Each node is a short drag, whose length gives the node its direction; the second node
         // lies 60 points to the right of the first.
         t.DragBy(t.EmptyPaper(), 10, 0);
         t.DragBy(t.EmptyPaper() + CFPoint(60, 0), 10, 0);
     }},
    {"Polygon", State::None, [](ChangeRouteAudit& t) { t.DragWithTool(ID_TOOL_POLYGON); }},
    {"Spiral Curve", State::None, [](ChangeRouteAudit& t) { t.DragWithTool(ID_TOOL_SPIRAL); }},
    {"Free Hand", State::None, [](ChangeRouteAudit& t) { t.DragWithTool(ID_TOOL_FREEHAND); }},
    {"Text tool: a new text typed", State::None,
     [](ChangeRouteAudit& t) {
         t.Choose(ID_TOOL_TEXT);
         t.ClickAt(t.EmptyPaper());
         t.TypeKeys("ab");
     }},
    {"Select tool: move", State::None,
     [](ChangeRouteAudit& t) {
         t.ShowHandles(t.StarTip(), kHandlesScale);
         // The pick point serves twice: its clicks bring up the marks, and the drag from the same
         // place moves the star 40 pixels right and 20 down.
         t.DragBy(t.StarTip(), kAuditDragPixels, kAuditDragPixels / 2);
     }},
    {"Select tool: scale", State::None,
     [](ChangeRouteAudit& t) {
         t.ShowHandles(t.StarTip(), kHandlesScale);
         const CPoint handle = t.HandleOfShown(kUpperRightHandle);
         // Pulls the corner outwards, 40 pixels right and 20 up, so the star grows.
         t.Drag(handle, CPoint(handle.x + kAuditDragPixels, handle.y - kAuditDragPixels / 2));
     }},
    {"Select tool: rotate", State::None,
     [](ChangeRouteAudit& t) {
         t.ShowHandles(t.StarTip(), kHandlesRotate);
         const CPoint handle = t.HandleOfShown(kUpperRightHandle);
         t.Drag(handle, CPoint(handle.x - kAuditDragPixels, handle.y - kAuditDragPixels));
     }},
    {"Select tool: skew", State::None,
     [](ChangeRouteAudit& t) {
         t.ShowHandles(t.StarTip(), kHandlesRotate);
         const CPoint handle = t.HandleOfShown(kUpperSideHandle);
         // The middle mark of the upper side is pulled level; in the rotate mode this slants the
         // object, whereas a corner mark turns it.
         t.Drag(handle, CPoint(handle.x + kAuditDragPixels, handle.y));
     }},
    {"Select tool: rotation centre moved", State::None,
     [](ChangeRouteAudit& t) {
         t.ShowHandles(t.StarTip(), kHandlesRotate);
         t.DragBy(t.Star()->GetRotateCenter(), kAuditDragPixels, 0);
     }},
    {"Select tool: guideline dragged", State::None,
     [](ChangeRouteAudit& t) { t.DragBy(t.OnGuideline(), 0, kAuditDragPixels); }},
    {"Modifier: node dragged", State::Star,
     [](ChangeRouteAudit& t) { t.DragBy(t.StarTop(), kAuditDragPixels / 2, -kAuditDragPixels / 4); },
     [](ChangeRouteAudit& t) { t.Choose(ID_TOOL_MODIFIER); }},
    {"Load a Block: placed", State::Star, [](ChangeRouteAudit& t) { t.ClickAt(t.EmptyPaper()); },
     [](ChangeRouteAudit& t) {
         // Saving the block and choosing it for loading only prepare the route. The drawing
         // changes when the click in drive puts the block down.
         const std::string block = t.SaveStarAsBlock();
         t.TheDriver().AnswerFileDialog(block.c_str());
         t.Choose(ID_LOAD_BLOCK);
     }},
    {"Fill (mesh): a cell filled", State::Star,
     [](ChangeRouteAudit& t) {
         t.Choose(ID_TOOL_MESHFILL);
         // Queued before the drag, as the tool's dialog comes up during it.
         t.AnswerOk();
         // A box round the whole star: the star is the cell.
         const CFPoint centre(t.PageWidth() / 2, t.PageHeight() * 3 / 4);
         const double r = kAuditStarRadius + 10;
         // From the upper left to the lower right corner with 10 points to spare on each side. On
         // a 612 by 792 page the centre is (306, 594) and r is 90, so the box runs from (216, 684)
         // to (396, 504).
         t.Drag(t.Client(centre + CFPoint(-r, r)), t.Client(centre + CFPoint(r, -r)));
     }},

    // ---- Keys
    {"typing into a text", State::SelectedText, [](ChangeRouteAudit& t) { t.TypeKeys("x"); },
     [](ChangeRouteAudit& t) { t.OpenTextWithTextTool(); }},
    {"Delete in a text", State::SelectedText, [](ChangeRouteAudit& t) { t.PressKey(VK_DELETE); },
     [](ChangeRouteAudit& t) { t.OpenTextWithTextTool(); }},
    {"Backspace in a text", State::SelectedText, [](ChangeRouteAudit& t) { t.PressKey(VK_BACK); },
     [](ChangeRouteAudit& t) { t.OpenTextWithTextTool(); }},
    {"arrow key nudge", State::Star, [](ChangeRouteAudit& t) { t.PressKey(VK_RIGHT); }},
};

} // namespace

TEST_F(ChangeRouteAudit, EveryRouteThatChangesTheDrawingMarksIt)
{
    for (const ChangeRoute& route : kChangeRoutes) {
        SCOPED_TRACE(route.pszName);
        if (!Open(route.state))
            continue;
        if (route.prepare != nullptr)
            route.prepare(*this);
        // Clears the marks of both the state and prepare, so that a mark found at the end was set
        // by drive.
        m_pDoc->SetModifiedFlag(FALSE);
        const std::string before = StoredDrawing();
        route.drive(*this);
        Driver().Pump();
        EXPECT_EQ(Driver().Unanswered(), 0) << "an unexpected prompt";
        EXPECT_EQ(Driver().PendingAnswers(), 0u) << "an expected prompt did not show";
        const std::string after = StoredDrawing();
        // Stricter than the test of the drawing commands: only the stored bytes count, so a new
        // selection or undo step alone does not pass as a change.
        EXPECT_TRUE(after != before) << "the drawing did not change";
        if (after != before) {
            EXPECT_TRUE(IsMarked()) << "changed but not marked: closing would lose it";
        }
        Close();
    }
}
