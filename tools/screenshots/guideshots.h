// CGuideShots: the pictures of docs/guide.md, taken from the running program. The program
// runs in this process over the offscreen platform, with a profile and data folder of its
// own; the test driver works its menus, mouse and dialogs as the guide tells a user to, and
// each step writes its pictures, under the names the guide uses, into one folder.
#pragma once

#include "Dudoviza/geometry/fpoint.h"
#include "platform/core/cstring.h"
#include "platform/core/pointrect.h"
#include "platform/ui/windefs.h"
#include "tests/support/programrun.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAllLayer;
class CGItem;
class CMainFrame;
class COrvantaApp;
class COrvantaView;
class CWnd;

namespace platform::ui {
class CTestDriver;
}

class CGuideShots {
public:
    // pszFolder receives the pictures; pszWorkFolder the program's profile, data and the
    // files the steps export (it must exist and be writable).
    CGuideShots(const char* pszFolder, const char* pszWorkFolder);
    ~CGuideShots();
    CGuideShots(const CGuideShots&) = delete;
    CGuideShots& operator=(const CGuideShots&) = delete;

    // Runs every step in the guide's order. FALSE, with the reasons in Problems(), when a
    // step could not do what the guide shows or a picture could not be written.
    BOOL Run();
    const std::vector<std::string>& Problems() const { return m_problems; }
    // The names of the pictures written, in order.
    const std::vector<std::string>& Written() const { return m_written; }

private:
    // ---- The steps (guideshots_drawing.cpp, _patterns.cpp, _text.cpp, _output.cpp)
    void ShootEmptyPage();
    void ShootShapes();
    void ShootRosette();
    void ShootRelief();
    void ShootLace();
    void ShootText();
    void ShootBarcode();
    void ShootLayers();
    void ShootExport();
    void ShootPrint();

    // ---- The program
    BOOL StartProgram();
    void StopProgram();
    CMainFrame* Frame() const;
    COrvantaView* View() const;
    CAllLayer* Drawing() const;
    int ItemCount() const;

    // ---- Working it as a user does
    // Chooses a menu command; a disabled one is a problem.
    BOOL Command(UINT nID);
    // Points on the page, in points from its lower-left corner, and their place in the view.
    CPoint Client(double x, double y) const;
    void ClickAt(double x, double y, UINT nFlags = 0);
    void DragAt(double x0, double y0, double x1, double y1);
    // The newest object of the drawing.
    CGItem* LastItem() const;
    // Selects only this object, as a click on it does.
    void Select(CGItem* pItem);
    void DeselectAll();
    // A dialog's answer: fn sets its controls, then its picture is taken, then fn2 ends it.
    void AnswerAndShoot(const char* pszName, std::function<void(CWnd*)> fn, std::function<void(CWnd*)> fn2);

    // ---- Pictures
    void ShootFrame(const char* pszName);
    void ShootWindow(const char* pszName, CWnd* pWnd);
    void Problem(const std::string& text);
    // Checks that the step left what it should; a problem names the step otherwise.
    void Expect(bool bTrue, const char* pszWhat);

    std::string m_folder;
    std::string m_work;
    CProgramRun m_program;
    std::vector<std::string> m_problems;
    std::vector<std::string> m_written;
    const char* m_pszStep = "";
    // Objects a later step works on: the oval that becomes a relief, the path a lace grows on.
    CGItem* m_pOval = nullptr;
    CGItem* m_pLacePath = nullptr;
};
