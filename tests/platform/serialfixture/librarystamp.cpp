// A serializable class known only to this library. Its stored form is a WORD and a string;
// loading it again writes it back, which lets a test see its data without a header.
#include "platform/core/archive.h"
#include "platform/core/object.h"

namespace {

class CLibraryStamp : public CObject {
    DECLARE_SERIAL(CLibraryStamp)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_wValue << m_strText;
        } else {
            ar >> m_wValue >> m_strText;
        }
    }

    WORD m_wValue = 7;
    CString m_strText = "stamp";
};

IMPLEMENT_SERIAL(CLibraryStamp, CObject, 3)

} // namespace
