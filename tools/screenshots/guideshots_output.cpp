// The guide's last steps: the layer manager with a layer added, the finished plate, its
// export as EPS, and the page and print dialogs.
#include "tools/screenshots/guideshots.h"

#include "Dudoviza/dialogs/exportdlg.h"
#include "Dudoviza/dialogs/ppagesetupdlg.h"
#include "Dudoviza/document/alllayer.h"
#include "Dudoviza/document/layer.h"
#include "Dudoviza/panels/layermanagerresources.h"
#include "Dudoviza/panels/playermanager.h"
#include "Dudoviza/frame/commandids.h"
#include "Dudoviza/frame/mainframe.h"
#include "Dudoviza/frame/orvantaview.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/testing/dialogdriver.h"
#include "platform/ui/testing/testdriver.h"

#include <filesystem>

namespace {

constexpr char kPlateFolder[] = "plates";

} // namespace

void CGuideShots::ShootLayers()
{
    m_pszStep = "layers";
    DeselectAll();
    Command(ID_LAYER_MANAGER);
    CPLayerManager& panel = Frame()->m_wndLayerManager;
    Expect(panel.GetSafeHwnd() != nullptr && panel.IsWindowVisible(), "the layer manager shown");
    if (panel.GetSafeHwnd() == nullptr)
        return;
    // New Layer from the panel's menu button.
    const INT_PTR nLayers = Drawing()->m_LayerList.GetCount();
    m_program.Driver().SendCommand(&panel, ID_LAYER_CREATE);
    m_program.Driver().Pump();
    Expect(Drawing()->m_LayerList.GetCount() == nLayers + 1, "a new layer");
    ShootWindow("layers.png", &panel);
    panel.ShowWindow(SW_HIDE);
}

void CGuideShots::ShootExport()
{
    m_pszStep = "export";
    Command(ID_VIEW_ZOOMPAGE);
    ShootFrame("plate.png");
    // The file goes to a folder of the work folder, named as it stands from there, so that the
    // picture shows the same folder on every run.
    std::error_code error;
    std::filesystem::create_directories(m_work + "/" + kPlateFolder, error);
    std::filesystem::current_path(m_work, error);
    const std::string eps = m_work + "/" + kPlateFolder + "/plate.eps";
    AnswerAndShoot(
        "export-dialog.png",
        [this](CWnd* pDialog) {
            platform::ui::ChooseComboItem(pDialog, cmb1, kExportEPS - 1);
            m_program.Driver().SetItemText(pDialog, edt2, kPlateFolder);
            m_program.Driver().SetItemText(pDialog, edt1, "plate.eps");
        },
        [this](CWnd* pDialog) { m_program.Driver().ClickButton(pDialog, IDOK); });
    Command(ID_FILE_EXPORT);
    Expect(std::filesystem::file_size(eps, error) > 0 && !error, "plate.eps written");
}

void CGuideShots::ShootPrint()
{
    m_pszStep = "print";
    AnswerAndShoot("page-setup.png", nullptr, [this](CWnd* pDialog) { m_program.Driver().ClickButton(pDialog, IDCANCEL); });
    Command(ID_PAGE_SETUP);
    AnswerAndShoot("print-dialog.png", nullptr, [this](CWnd* pDialog) { m_program.Driver().ClickButton(pDialog, IDCANCEL); });
    Command(ID_FILE_PRINT);
}
