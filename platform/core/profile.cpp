#include "platform/core/profile.h"

#include "platform/core/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// All profile files go through this lock: the program and the text library may both write
// the same file, and a read must not see a half-replaced one.
std::mutex& IniMutex()
{
    static std::mutex m;
    return m;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Names match as Windows matches them: ASCII letters without regard to case, every other byte
// (the bytes of Chinese characters) exactly.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool HasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool ValidSection(std::string_view s)
{
    return !HasLineBreak(s) && s.find(']') == std::string_view::npos;
}

bool ValidKey(std::string_view s)
{
    const std::string_view t = Trim(s);
    return !t.empty() && !HasLineBreak(s) && s.find('=') == std::string_view::npos && t.front() != '[' && t.front() != ';';
}

enum class LoadResult { Ok, Missing, Failed };

// One INI file as its lines, so that a rewrite keeps every line it does not change.
class IniDocument {
public:
    LoadResult Load(const std::string& path);
    bool Save(const std::string& path) const;

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // Key names of a section in file order; nothing when the section is missing.
    std::optional<std::vector<std::string>> Keys(std::string_view section) const;
    std::vector<std::string> Sections() const;

    void Set(std::string_view section, std::string_view key, std::string_view value);
    void RemoveKey(std::string_view section, std::string_view key);
    void RemoveSection(std::string_view section);

private:
    static bool SectionName(const std::string& line, std::string_view& name);
    static bool KeyValue(const std::string& line, std::string_view& key, std::string_view& value);
    // The first section of that name: the index of its header and of the line after its last.
    bool FindSection(std::string_view section, size_t& header, size_t& end) const;

    std::vector<std::string> m_lines;
    bool m_bBom = false;
};

bool IniDocument::SectionName(const std::string& line, std::string_view& name)
{
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() != '[')
        return false;
    const size_t close = t.find(']');
    if (close == std::string_view::npos)
        return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

bool IniDocument::KeyValue(const std::string& line, std::string_view& key, std::string_view& value)
{
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return false;
    const size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

bool IniDocument::FindSection(std::string_view section, size_t& header, size_t& end) const
{
    std::string_view name;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (!SectionName(m_lines[i], name) || !SameName(name, Trim(section)))
            continue;
        header = i;
        end = i + 1;
        while (end < m_lines.size() && !SectionName(m_lines[end], name))
            ++end;
        return true;
    }
    return false;
}

LoadResult IniDocument::Load(const std::string& path)
{
    m_lines.clear();
    m_bBom = false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return errno == ENOENT ? LoadResult::Missing : LoadResult::Failed;
    std::string bytes;
    char buffer[8192];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return LoadResult::Failed;

    std::string_view rest(bytes);
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") {
        m_bBom = true;
        rest.remove_prefix(3);
    }
    while (!rest.empty()) {
        const size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_lines.emplace_back(line);
        if (nl == std::string_view::npos)
            break;
        rest.remove_prefix(nl + 1);
    }
    return LoadResult::Ok;
}

bool IniDocument::Save(const std::string& path) const
{
    std::string bytes = m_bBom ? "\xEF\xBB\xBF" : "";
    for (const std::string& line : m_lines) {
        bytes += line;
        bytes += '\n';
    }

    // Write beside the file and rename over it, so that the old file stays whole until the
    // new one is complete.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0 && errno == EINTR)
            continue;
        ok = w > 0;
        if (ok)
            done += static_cast<size_t>(w);
    }
    struct stat old {};
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const
{
    size_t header, end;
    if (!FindSection(section, header, end))
        return std::nullopt;
    std::string_view k, v;
    for (size_t i = header + 1; i < end; ++i)
        if (KeyValue(m_lines[i], k, v) && SameName(k, Trim(key)))
            return std::string(v);
    return std::nullopt;
}

std::optional<std::vector<std::string>> IniDocument::Keys(std::string_view section) const
{
    size_t header, end;
    if (!FindSection(section, header, end))
        return std::nullopt;
    std::vector<std::string> keys;
    std::string_view k, v;
    for (size_t i = header + 1; i < end; ++i)
        if (KeyValue(m_lines[i], k, v))
            keys.emplace_back(k);
    return keys;
}

std::vector<std::string> IniDocument::Sections() const
{
    std::vector<std::string> names;
    std::string_view name;
    for (const std::string& line : m_lines)
        if (SectionName(line, name))
            names.emplace_back(name);
    return names;
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value)
{
    std::string line(Trim(key));
    line += '=';
    line += Trim(value);
    size_t header, end;
    if (!FindSection(section, header, end)) {
        std::string head(1, '[');
        head += Trim(section);
        head += ']';
        m_lines.push_back(std::move(head));
        m_lines.push_back(std::move(line));
        return;
    }
    std::string_view k, v;
    for (size_t i = header + 1; i < end; ++i) {
        if (KeyValue(m_lines[i], k, v) && SameName(k, Trim(key))) {
            m_lines[i] = std::move(line);
            return;
        }
    }
    // New keys go after the section's last non-blank line, so that a blank line separating it
    // from the next section stays where it is.
    size_t at = end;
    while (at > header + 1 && Trim(m_lines[at - 1]).empty())
        --at;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void IniDocument::RemoveKey(std::string_view section, std::string_view key)
{
    size_t header, end;
    if (!FindSection(section, header, end))
        return;
    std::string_view k, v;
    for (size_t i = header + 1; i < end; ++i) {
        if (KeyValue(m_lines[i], k, v) && SameName(k, Trim(key))) {
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void IniDocument::RemoveSection(std::string_view section)
{
    size_t header, end;
    if (FindSection(section, header, end))
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(header), m_lines.begin() + static_cast<std::ptrdiff_t>(end));
}

std::optional<std::string> ReadValue(const std::string& path, LPCTSTR section, LPCTSTR key)
{
    if (!section || !key)
        return std::nullopt;
    std::lock_guard lock(IniMutex());
    IniDocument doc;
    if (doc.Load(path) != LoadResult::Ok)
        return std::nullopt;
    return doc.Get(section, key);
}

// Writes, removes a key (null value) or removes a section (null key).
bool WriteValue(const std::string& path, LPCTSTR section, LPCTSTR key, LPCTSTR value)
{
    if (!section || !ValidSection(section) || (key && !ValidKey(key)) || (value && HasLineBreak(value)))
        return false;
    std::lock_guard lock(IniMutex());
    IniDocument doc;
    if (doc.Load(path) == LoadResult::Failed)
        return false;
    if (!key)
        doc.RemoveSection(section);
    else if (!value)
        doc.RemoveKey(section, key);
    else
        doc.Set(section, key, value);
    return doc.Save(path);
}

// The profile's integer form: optional blanks and sign, then decimal digits; anything else
// ends the number (no digits give 0).
int ParseProfileInt(const std::string& text)
{
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    unsigned int v = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        v = v * 10u + static_cast<unsigned int>(*p - '0');
    return static_cast<int>(negative ? 0u - v : v);
}

// Copies text into a caller's buffer of nSize bytes, cut at a UTF-8 character boundary.
DWORD CopyCut(std::string_view text, LPTSTR buffer, DWORD nSize)
{
    size_t n = text.size();
    if (n > nSize - 1) {
        n = nSize - 1;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<DWORD>(n);
}

// Copies a list of names as NUL-ended strings with a final NUL; when the list does not fit
// it is cut (at a character boundary) and closed with two NULs, and nSize - 2 returned, as
// Windows does.
DWORD CopyList(const std::vector<std::string>& names, LPTSTR buffer, DWORD nSize)
{
    std::string list;
    for (const std::string& name : names) {
        list += name;
        list += '\0';
    }
    if (list.size() + 1 <= nSize) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        if (list.size() + 1 < nSize)
            buffer[list.size() + 1] = '\0';
        return static_cast<DWORD>(list.size());
    }
    if (nSize < 2) {
        buffer[0] = '\0';
        return 0;
    }
    size_t n = nSize - 2;
    while (n > 0 && (static_cast<unsigned char>(list[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, list.data(), n);
    std::memset(buffer + n, 0, nSize - n);
    return nSize - 2;
}

} // namespace

CProfile::CProfile(const CString& strPath)
    : m_strPath(strPath)
{
}

CString CProfile::GetPath() const
{
    std::lock_guard lock(IniMutex());
    return m_strPath;
}

void CProfile::SetPath(const CString& strPath)
{
    std::lock_guard lock(IniMutex());
    m_strPath = strPath;
    std::atomic_ref<unsigned>(m_nChangeCount).fetch_add(1, std::memory_order_release);
}

// Read without the lock: every item made (a hundred thousand when a drawing is opened) asks
// for it, and the count is only ever written atomically.
unsigned CProfile::GetChangeCount() const
{
    // atomic_ref takes no const object; the load writes nothing.
    return std::atomic_ref<unsigned>(const_cast<unsigned&>(m_nChangeCount)).load(std::memory_order_acquire);
}

UINT CProfile::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) const
{
    const std::optional<std::string> text = ReadValue(GetPath().str(), lpszSection, lpszEntry);
    if (!text || text->empty())
        return static_cast<UINT>(nDefault);
    return static_cast<UINT>(ParseProfileInt(*text));
}

CString CProfile::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) const
{
    const std::optional<std::string> text = ReadValue(GetPath().str(), lpszSection, lpszEntry);
    if (!text)
        return CString(lpszDefault);
    return CString(*text);
}

BOOL CProfile::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    CString text;
    text.Format("%d", nValue);
    return WriteProfileString(lpszSection, lpszEntry, text);
}

BOOL CProfile::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    const std::string path = GetPath().str();
    // The profile's folder is the program's own; it is made on first write.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    const BOOL bWritten = WriteValue(path, lpszSection, lpszEntry, lpszValue);
    {
        std::lock_guard lock(IniMutex());
        std::atomic_ref<unsigned>(m_nChangeCount).fetch_add(1, std::memory_order_release);
    }
    return bWritten;
}

namespace platform {

CString DefaultAppProfilePath()
{
    return GetUserConfigFolder() + "/Vellumet.ini";
}

CProfile& AppProfile()
{
    // Never destroyed: an application object that lives to the end of the process (and writes
    // its settings when the process ends without its exit step, e.g. when the display goes
    // away under a modal loop) still finds it after the static objects made later are gone.
    static CProfile* const pProfile = new CProfile(DefaultAppProfilePath());
    return *pProfile;
}

void SetAppProfilePath(const CString& strPath)
{
    AppProfile().SetPath(strPath.IsEmpty() ? DefaultAppProfilePath() : strPath);
}

} // namespace platform

DWORD GetPrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpDefault, LPTSTR lpReturnedString,
                              DWORD nSize, LPCTSTR lpFileName)
{
    if (!lpReturnedString || nSize == 0)
        return 0;
    const std::string path = platform::NativePath(lpFileName).str();
    if (!lpAppName || !lpKeyName) {
        std::vector<std::string> names;
        {
            std::lock_guard lock(IniMutex());
            IniDocument doc;
            if (!path.empty() && doc.Load(path) == LoadResult::Ok) {
                if (!lpAppName)
                    names = doc.Sections();
                else if (auto keys = doc.Keys(lpAppName))
                    names = std::move(*keys);
            }
        }
        return CopyList(names, lpReturnedString, nSize);
    }
    const std::optional<std::string> text = path.empty() ? std::nullopt : ReadValue(path, lpAppName, lpKeyName);
    if (text)
        return CopyCut(*text, lpReturnedString, nSize);
    // Windows drops trailing blanks of the default.
    std::string_view def = lpDefault ? lpDefault : "";
    while (!def.empty() && def.back() == ' ')
        def.remove_suffix(1);
    return CopyCut(def, lpReturnedString, nSize);
}

UINT GetPrivateProfileInt(LPCTSTR lpAppName, LPCTSTR lpKeyName, int nDefault, LPCTSTR lpFileName)
{
    const std::string path = platform::NativePath(lpFileName).str();
    const std::optional<std::string> text = path.empty() ? std::nullopt : ReadValue(path, lpAppName, lpKeyName);
    if (!text || text->empty())
        return static_cast<UINT>(nDefault);
    return static_cast<UINT>(ParseProfileInt(*text));
}

BOOL WritePrivateProfileString(LPCTSTR lpAppName, LPCTSTR lpKeyName, LPCTSTR lpString, LPCTSTR lpFileName)
{
    const std::string path = platform::NativePath(lpFileName).str();
    if (path.empty())
        return FALSE;
    return WriteValue(path, lpAppName, lpKeyName, lpString);
}
