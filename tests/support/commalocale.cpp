/*
 * Compiles a German locale with localedef into the object's own folder and points the C library
 * there through LOCPATH, which must be set before setlocale looks the name up.
 */
#include "tests/support/commalocale.h"

#include <clocale>
#include <cstdlib>
#include <string>

namespace testsupport {

CommaLocale::CommaLocale(int nCategory) : m_nCategory(nCategory)
{
    const std::string command = "localedef -i de_DE -f UTF-8 '" + m_dir.file("de_DE.UTF-8") + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return;
    setenv("LOCPATH", m_dir.path().c_str(), 1);
    // A category that leaves LC_NUMERIC alone keeps the point, so the object then stays inactive.
    m_active = std::setlocale(m_nCategory, "de_DE.UTF-8") && *std::localeconv()->decimal_point == ',';
}

CommaLocale::~CommaLocale()
{
    std::setlocale(m_nCategory, "C");
    unsetenv("LOCPATH");
}

} // namespace testsupport
