/*
 * Rewrites a string of turtle commands by one rule and walks the result into a group of polylines.
 * BuildLSystemFractal takes the axiom, rule, count and angle from the dialog, has ExpandedLength
 * work out the size by arithmetic, and only then lets Expand build the string. Expand works in
 * m_List with m_NextList as scratch space and returns a reference to m_List, so a later call
 * overwrites an earlier result.
 */
#include "Dudoviza/generators/lsystem.h"

#include "Dudoviza/generators/fractalmessages.h"
#include "Dudoviza/generators/lsystemdlg.h"
#include "Dudoviza/geometry/fpoint.h"
#include "Dudoviza/items/gpolyline.h"
#include "Dudoviza/items/groupitem.h"
#include "platform/core/messagehook.h"
#include "platform/ui/dialog.h"

#include <cmath>

namespace {

constexpr INT_PTR kFractalListBlock = 10;
constexpr int kFullTurn = 360;
// The turn conversion has always used this value of pi; the default figure closes within
// about 1e-7 points because of it.
constexpr double kFractalPi = 3.1415926535;

bool IsDrawStep(char c)
{
    return c == 'F' || c == 'f';
}

bool IsKeptCommand(char c)
{
    return c == '+' || c == '-' || c == '[' || c == ']';
}

void AppendText(CList<char>& list, const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        list.AddTail(text[i]);
}

// Turtle state of one walk: the current polyline, the position and heading, and the stacks
// that [ and ] use.
struct CTurtle {
    // Not deleted by the turtle: WalkLSystem hands it to its caller.
    CGroupItem* pGroup = new CGroupItem;
    CPolyLine* pLine = nullptr;
    CFPoint position;
    int nHeading = 0;
    CList<CFPoint> positions{kFractalListBlock};
    CList<int> headings{kFractalListBlock};

    void StartLine()
    {
        pLine = new CPolyLine;
        pLine->m_PointList.AddTail(CPLPoint(position, PL_MOVETO));
    }
    void EndLine() { pGroup->AddItem(CGExtItem(pLine)); }
    // The remainder keeps its sign: -90 from heading 0 gives -90, which sine and cosine treat like
    // 270.
    void Turn(int nDelta) { nHeading = (nHeading + nDelta) % kFullTurn; }
    void Step()
    {
        const double a = nHeading / 360.0 * 2 * kFractalPi;
        position = CFPoint(position.x + std::cos(a) * kFractalStepLength,
                           position.y + std::sin(a) * kFractalStepLength);
        pLine->m_PointList.AddTail(CPLPoint(position, PL_LINETO));
    }
    void Push()
    {
        // Both stacks grow and shrink together, so the emptiness test in Pop on one covers the
        // other.
        positions.AddTail(position);
        headings.AddTail(nHeading);
    }
    void Pop()
    {
        // A ] with nothing saved would pop empty stacks: it is ignored.
        if (positions.IsEmpty())
            return;
        // Position and heading are restored before StartLine, which begins the new run there.
        // F[+F]F gives two polylines: one of two steps, then one of a single step from the saved
        // point.
        EndLine();
        position = positions.RemoveTail();
        nHeading = headings.RemoveTail();
        StartLine();
    }
};

} // namespace

CFractal::CFractal() : m_List(kFractalListBlock), m_NextList(kFractalListBlock)
{
    AppendText(m_List, "F-F-F-F");
}

CFractal::~CFractal() = default;

std::int64_t CFractal::ExpandedLength(UINT n, const CString& axiom, const CString& rule)
{
    // Counts of drawing steps and of kept commands; each expansion maps them linearly.
    std::int64_t nSteps = 0;
    std::int64_t nKept = 0;
    for (int i = 0; i < axiom.GetLength(); ++i) {
        nSteps += IsDrawStep(axiom[i]) ? 1 : 0;
        nKept += IsKeptCommand(axiom[i]) ? 1 : 0;
    }
    std::int64_t nRuleSteps = 0;
    std::int64_t nRuleKept = 0;
    for (int i = 0; i < rule.GetLength(); ++i) {
        nRuleSteps += IsDrawStep(rule[i]) ? 1 : 0;
        nRuleKept += IsKeptCommand(rule[i]) ? 1 : 0;
    }
    std::int64_t nLength = axiom.GetLength();
    for (UINT k = 0; k < n; ++k) {
        // Uses the step count from before this round, so it must come ahead of the multiplication.
        // Axiom F-F-F-F has 4 steps and 3 kept; rule FF-F-F-F-F-F+F has 8 and 6, so one round
        // gives 27 kept, 32 steps and length 59.
        nKept += nSteps * nRuleKept;
        nSteps *= nRuleSteps;
        nLength = nSteps + nKept;
        // Tested in each round, so both counts are at most 10 million when the next round
        // multiplies them, and the products fit in 64 bits.
        if (nLength > kMaxFractalLength)
            return kMaxFractalLength + 1;
        // Nothing left to rewrite: further expansions change nothing.
        if (nSteps == 0)
            break;
    }
    return nLength;
}

CList<char>& CFractal::Expand(UINT n, CString axiom, CString rule)
{
    m_List.RemoveAll();
    m_NextList.RemoveAll();
    if (ExpandedLength(n, axiom, rule) > kMaxFractalLength)
        return m_List;
    AppendText(m_List, axiom);
    for (UINT k = 0; k < n; ++k) {
        bool bRewritten = false;
        for (char c : m_List) {
            if (IsKeptCommand(c)) {
                m_NextList.AddTail(c);
            } else if (IsDrawStep(c)) {
                AppendText(m_NextList, rule);
                bRewritten = true;
            }
        }
        // The result goes back into m_List, and m_NextList starts the next round empty.
        m_List.RemoveAll();
        m_List.AddTail(&m_NextList);
        m_NextList.RemoveAll();
        // Without a step left the string stays as it is: the remaining expansions are idle.
        if (!bRewritten)
            break;
    }
    return m_List;
}

CGroupItem* WalkLSystem(const CList<char>& commands, int nAngle)
{
    CTurtle turtle;
    // An empty command list still gives a group with one polyline, holding just the start point.
    turtle.StartLine();
    for (char c : commands) {
        switch (c) {
        case '+': turtle.Turn(nAngle); break;
        case '-': turtle.Turn(-nAngle); break;
        case 'F':
        case 'f': turtle.Step(); break;
        case '[': turtle.Push(); break;
        case ']': turtle.Pop(); break;
        default: break;
        }
    }
    turtle.EndLine();
    return turtle.pGroup;
}

CGroupItem* CFractal::BuildLSystemFractal()
{
    CFractalsDlg dlg;
    if (dlg.DoModal() != IDOK)
        return nullptr;
    // Asked before Expand, which signals a refusal only by an empty list; walking that would yield
    // a lone start point instead of a message.
    if (ExpandedLength(dlg.m_nIterations, dlg.m_strAxiom, dlg.m_strRule) > kMaxFractalLength) {
        platform::ReportMessage(LSystemTooLongText(kMaxFractalLength), 0);
        return nullptr;
    }
    Expand(dlg.m_nIterations, dlg.m_strAxiom, dlg.m_strRule);
    return WalkLSystem(m_List, dlg.m_nAngle);
}
