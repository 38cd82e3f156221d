// The buttons of a maximised document window: its caption is gone, so minimise, restore and
// close sit at the right end of the MDI frame's menu bar, as on the desktop the program comes
// from, and send the window its WM_SYSCOMMAND.
#include "platform/ui/mdichildwnd.h"
#include "platform/ui/framewidget.h"
#include "platform/ui/mdiframewnd.h"
#include "platform/ui/message.h"

#include <QHBoxLayout>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>
#include <QVariant>

namespace {

constexpr char kChildButtonsName[] = "mdiChildButtons";
// The window the buttons act on, kept on the strip of buttons.
constexpr char kChildProperty[] = "mdiChild";
constexpr int kButtonSize = 16;

// Keeps the buttons from taking the mouse while the frame is disabled: a modal dialog runs,
// and closing the document under it would leave the dialog working on a freed view. The
// menu bar they sit on refuses its input so too.
class DisabledFrameGate : public QObject {
public:
    DisabledFrameGate(HWND hFrame, QObject* pParent) : QObject(pParent), m_hFrame(hFrame) {}

    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return IsWindow(m_hFrame) && !::IsWindowEnabled(m_hFrame);
        default:
            return false;
        }
    }

private:
    HWND m_hFrame;
};

QToolButton* MakeButton(QWidget* pStrip, QStyle::StandardPixmap icon, UINT nCommand, HWND hFrame)
{
    auto* pButton = new QToolButton(pStrip);
    pButton->installEventFilter(new DisabledFrameGate(hFrame, pButton));
    pButton->setIcon(pStrip->style()->standardIcon(icon));
    pButton->setAutoRaise(true);
    pButton->setFixedSize(kButtonSize, kButtonSize);
    pButton->setFocusPolicy(Qt::NoFocus);
    QObject::connect(pButton, &QToolButton::clicked, pStrip, [pStrip, nCommand]() {
        const auto hChild = reinterpret_cast<HWND>(pStrip->property(kChildProperty).value<quintptr>());
        if (::IsWindow(hChild))
            ::PostMessage(hChild, WM_SYSCOMMAND, nCommand, 0);
    });
    return pButton;
}

QWidget* MakeStrip(QMenuBar* pBar, HWND hFrame)
{
    auto* pStrip = new QWidget(pBar);
    pStrip->setObjectName(kChildButtonsName);
    auto* pLayout = new QHBoxLayout(pStrip);
    pLayout->setContentsMargins(0, 0, 2, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(MakeButton(pStrip, QStyle::SP_TitleBarMinButton, SC_MINIMIZE, hFrame));
    pLayout->addWidget(MakeButton(pStrip, QStyle::SP_TitleBarNormalButton, SC_RESTORE, hFrame));
    pLayout->addWidget(MakeButton(pStrip, QStyle::SP_TitleBarCloseButton, SC_CLOSE, hFrame));
    pBar->setCornerWidget(pStrip, Qt::TopRightCorner);
    return pStrip;
}

} // namespace

void CMDIFrameWnd::UpdateChildButtons()
{
    auto* pBar = qobject_cast<QMenuBar*>(platform::AttachedMenuBarWidget(this));
    if (pBar == nullptr)
        return;
    QWidget* pStrip = pBar->cornerWidget(Qt::TopRightCorner);
    const bool bShow = m_pActiveChild != nullptr && m_pActiveChild->IsMDIMaximized();
    if (!bShow) {
        if (pStrip != nullptr && pStrip->objectName() == kChildButtonsName)
            pStrip->hide();
        return;
    }
    if (pStrip == nullptr || pStrip->objectName() != kChildButtonsName)
        pStrip = MakeStrip(pBar, m_hWnd);
    pStrip->setProperty(kChildProperty, QVariant::fromValue(reinterpret_cast<quintptr>(m_pActiveChild->m_hWnd)));
    pStrip->show();
}
