#include "testing/ScopedTempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>

namespace testing_support {

ScopedTempDir::ScopedTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pixory-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed for " + pattern);
    m_path = pattern;
}

ScopedTempDir::~ScopedTempDir()
{
    std::error_code ignored;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : m_name(name)
{
    if (const char* old = std::getenv(name)) {
        m_hadValue = true;
        m_oldValue = old;
    }
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (m_hadValue)
        setenv(m_name.c_str(), m_oldValue.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

static std::string MakeSubdir(const std::filesystem::path& base, const char* name)
{
    std::filesystem::path dir = base / name;
    std::filesystem::create_directories(dir);
    ::chmod(dir.c_str(), 0700);
    return dir.string();
}

ScopedUserHome::ScopedUserHome()
    : m_home("HOME", m_dir.Path().string()),
      m_config("XDG_CONFIG_HOME", MakeSubdir(m_dir.Path(), ".config")),
      m_data("XDG_DATA_HOME", MakeSubdir(m_dir.Path(), ".local/share")),
      m_cache("XDG_CACHE_HOME", MakeSubdir(m_dir.Path(), ".cache")),
      m_runtime("XDG_RUNTIME_DIR", MakeSubdir(m_dir.Path(), "run"))
{
}

}  // namespace testing_support
