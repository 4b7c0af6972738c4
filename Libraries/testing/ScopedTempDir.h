#pragma once
#include <filesystem>
#include <string>

namespace testing_support {

// A fresh private folder under the system temp folder, removed with its
// contents when the object goes out of scope.
class ScopedTempDir {
public:
    ScopedTempDir();
    ~ScopedTempDir();
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Sets an environment variable for the life of the object and restores
// the earlier value (or its absence) afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_oldValue;
    bool m_hadValue = false;
};

// Points HOME and the XDG base folders at a temporary folder, so that a test
// that touches the per-user registry, settings or caches never sees the
// real user's files.
class ScopedUserHome {
public:
    ScopedUserHome();
    const std::filesystem::path& Home() const { return m_dir.Path(); }

private:
    ScopedTempDir m_dir;
    ScopedEnv m_home;
    ScopedEnv m_config;
    ScopedEnv m_data;
    ScopedEnv m_cache;
    ScopedEnv m_runtime;
};

}  // namespace testing_support
