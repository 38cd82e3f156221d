#include "platform/ui/dragframe.h"

#include "platform/ui/message.h"

#include <QPainter>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace {

// Outline widths in pixels: docking, floating.
constexpr int kThinOutline = 2;
constexpr int kThickOutline = 4;

// A frameless window cut to a ring, so the windows below show through its middle without
// a compositor.
class OutlineWidget : public QWidget {
public:
    OutlineWidget()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void Place(const QRect& rect, int nWidth)
    {
        m_nWidth = nWidth;
        setGeometry(rect);
        const QRegion outer(0, 0, rect.width(), rect.height());
        const QRegion inner(nWidth, nWidth, rect.width() - 2 * nWidth, rect.height() - 2 * nWidth);
        setMask(rect.width() > 2 * nWidth && rect.height() > 2 * nWidth ? outer.subtracted(inner) : outer);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // A dark and light dash that shows on any background.
        painter.fillRect(rect(), QColor(64, 64, 64));
        QPen pen(QColor(224, 224, 224), 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(m_nWidth / 2, m_nWidth / 2, -m_nWidth / 2 - 1, -m_nWidth / 2 - 1));
    }

private:
    int m_nWidth = kThinOutline;
};

} // namespace

CDragFrame::CDragFrame() = default;

CDragFrame::~CDragFrame()
{
    delete m_pOutline;
}

void CDragFrame::Show(const CRect& rectScreen, BOOL bThick)
{
    if (rectScreen.IsRectEmpty()) {
        Hide();
        return;
    }
    platform::ui::EnsureApplication();
    if (m_pOutline == nullptr)
        m_pOutline = new OutlineWidget;
    m_rect = rectScreen;
    m_bThick = bThick;
    static_cast<OutlineWidget*>(m_pOutline)
        ->Place(QRect(rectScreen.left, rectScreen.top, rectScreen.Width(), rectScreen.Height()),
                bThick ? kThickOutline : kThinOutline);
    m_pOutline->show();
}

void CDragFrame::Hide()
{
    m_rect.SetRectEmpty();
    if (m_pOutline != nullptr)
        m_pOutline->hide();
}

BOOL CDragFrame::IsShown() const
{
    return m_pOutline != nullptr && m_pOutline->isVisible();
}
