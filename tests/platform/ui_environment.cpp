// The window layer needs Qt's widget application. Some tests of this executable only need
// Qt's GUI application and would make that one if they ran first, so the widget application
// is made before any test runs.
#include "platform/ui/message.h"

#include <gtest/gtest.h>

namespace {

class WidgetApplication : public ::testing::Environment {
public:
    void SetUp() override { platform::ui::EnsureApplication(); }
};

[[maybe_unused]] ::testing::Environment* const g_pEnvironment =
    ::testing::AddGlobalTestEnvironment(new WidgetApplication);

} // namespace
