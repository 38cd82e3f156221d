#include "platform/ui/idleanswer.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr char kPingProperty[] = "_VELLUMET_PING";
constexpr char kPongProperty[] = "_VELLUMET_PONG";
// The program is idle when an interval this long passed without an event of its own.
constexpr int kQuietMilliseconds = 20;
// The ping and the pong are one 32-bit number.
constexpr std::uint8_t kNumberFormat = 32;
// X event codes carry a bit for events another client sent.
constexpr std::uint8_t kEventCodeMask = 0x7f;

struct FreePropertyReply {
    void operator()(void* p) const { std::free(p); }
};

xcb_atom_t PropertyAtom(xcb_connection_t* c, const char* pszName)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, FreePropertyReply> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(pszName)), pszName), nullptr));
    return reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Counts the events the program handles and, while a ping waits, looks each interval whether
// any came: the first quiet interval answers it. The checks' own timer events do not count.
class IdleAnswer : public QObject, public QAbstractNativeEventFilter {
public:
    explicit IdleAnswer(xcb_connection_t* c)
        : m_c(c), m_ping(PropertyAtom(c, kPingProperty)), m_pong(PropertyAtom(c, kPongProperty))
    {
        m_check.setInterval(kQuietMilliseconds);
        QObject::connect(&m_check, &QTimer::timeout, [this] { Check(); });
    }

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched != &m_check)
            ++m_nEvents;
        return QObject::eventFilter(pWatched, pEvent);
    }

    bool nativeEventFilter(const QByteArray& type, void* pMessage, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || m_ping == XCB_ATOM_NONE)
            return false;
        const auto* pEvent = static_cast<const xcb_generic_event_t*>(pMessage);
        if ((pEvent->response_type & kEventCodeMask) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* pProperty = reinterpret_cast<const xcb_property_notify_event_t*>(pEvent);
        if (pProperty->atom != m_ping || pProperty->state != XCB_PROPERTY_NEW_VALUE)
            return false;
        Asked(pProperty->window);
        return false;
    }

private:
    void Asked(xcb_window_t window)
    {
        const std::unique_ptr<xcb_get_property_reply_t, FreePropertyReply> reply(xcb_get_property_reply(
            m_c, xcb_get_property(m_c, 0, window, m_ping, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (reply == nullptr || reply->format != kNumberFormat || xcb_get_property_value_length(reply.get()) !=
                                                                        static_cast<int>(sizeof(std::uint32_t)))
            return;
        m_window = window;
        std::memcpy(&m_nNumber, xcb_get_property_value(reply.get()), sizeof m_nNumber);
        // The events that came with the ping are still to be handled: the first interval
        // counts them.
        m_nEventsSeen = m_nEvents - 1;
        m_check.start();
    }

    void Check()
    {
        if (m_nEvents != m_nEventsSeen) {
            m_nEventsSeen = m_nEvents;
            return;
        }
        m_check.stop();
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_window, m_pong, XCB_ATOM_CARDINAL, kNumberFormat, 1,
                            &m_nNumber);
        xcb_flush(m_c);
    }

    xcb_connection_t* m_c;
    xcb_atom_t m_ping;
    xcb_atom_t m_pong;
    QTimer m_check;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    std::uint32_t m_nNumber = 0;
    unsigned long long m_nEvents = 0;
    unsigned long long m_nEventsSeen = 0;
};

} // namespace

namespace platform::ui {

void AnswerIdlePings()
{
    static bool s_bAnswering = false;
    const auto* pX11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (s_bAnswering || pX11 == nullptr || pX11->connection() == nullptr)
        return;
    s_bAnswering = true;
    // Lives as long as the application: its filters go with it.
    auto* pAnswer = new IdleAnswer(pX11->connection());
    pAnswer->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(pAnswer);
    QCoreApplication::instance()->installNativeEventFilter(pAnswer);
}

} // namespace platform::ui
