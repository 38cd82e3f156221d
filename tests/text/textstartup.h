// One start-up of the font register and the text library's tables, as the program makes it,
// in a user data folder of the test's own. For suites that typeset or outline text; call Start
// from SetUpTestSuite and Stop from TearDownTestSuite.
#pragma once

#include "platform/ui/message.h"
#include "tests/support/tempdir.h"
#include "tests/support/textlibrarystartup.h"

#include <memory>

namespace texttest {

class CTextStartUp {
public:
    void Start()
    {
        platform::ui::EnsureApplication();
        m_pData = std::make_unique<testsupport::TempDir>();
        m_pLibrary = std::make_unique<textsupport::CTextLibraryStartUp>(m_pData->path().c_str());
    }
    void Stop()
    {
        m_pLibrary.reset();
        m_pData.reset();
    }

private:
    std::unique_ptr<testsupport::TempDir> m_pData;
    std::unique_ptr<textsupport::CTextLibraryStartUp> m_pLibrary;
};

} // namespace texttest
