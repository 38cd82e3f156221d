// Small builders and a message recorder shared by the generator tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Dudoviza/items/gpolyline.h"
#include "platform/core/messagehook.h"

namespace gentest {

struct Pt {
    double x;
    double y;
    int type;
};

// A new path item of the given points.
inline CPolyLine* MakePath(std::initializer_list<Pt> points)
{
    auto* p = new CPolyLine;
    for (const Pt& pt : points)
        p->m_PointList.AddTail(CPLPoint(CFPoint(pt.x, pt.y), pt.type));
    p->InvalidateBounds();
    return p;
}

inline std::vector<CPLPoint> PointsOf(const CPolyLine& path)
{
    return std::vector<CPLPoint>(path.m_PointList.begin(), path.m_PointList.end());
}

// Records every message shown while it lives (answered OK).
class MessageLog {
public:
    MessageLog()
    {
        Texts().clear();
        platform::SetMessageHook(&Record);
    }
    ~MessageLog() { platform::SetMessageHook(nullptr); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;
    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> texts;
        return texts;
    }

private:
    static int Record(LPCTSTR lpszText, UINT)
    {
        Texts().push_back(lpszText);
        return platform::kMessageAnswerOk;
    }
};

} // namespace gentest
