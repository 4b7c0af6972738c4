#pragma once
// Default develop settings of RAW files by settings key ("Generic" is the one
// the RAW develop pipeline uses), read from the registry once per key and
// kept. Several threads develop at once, so the cache has a lock of its own.
//
// The settings type and its registry access belong to the RAW develop
// pipeline, which supplies them through `Store`.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

inline constexpr wchar_t kDefaultRawSettingsKey[] = L"Software\\Zvk Systems\\Develop Mode\\Default Raw Settings";
inline constexpr wchar_t kGenericRawSettingsName[] = L"Generic";

template <typename Settings>
class DefaultDevelopSettingsCache
{
public:
    struct Store
    {
        // The text of the value named `key` under kDefaultRawSettingsKey, if any.
        std::function<std::optional<std::wstring>(const std::wstring& key)> readText;
        // Settings from a stored text; nothing when it does not parse.
        std::function<std::optional<Settings>(const std::wstring& text)> parse;
        std::function<Settings()> builtInDefaults;
        // Writes the settings' text to the value named `key`.
        std::function<void(const std::wstring& key, const Settings& settings)> writeText;
    };

    explicit DefaultDevelopSettingsCache(Store store) : store_(std::move(store)) {}

    // The cached settings of `key`; on a miss the stored ones, else the
    // built-in defaults, which are then cached under the key.
    Settings Lookup(const std::wstring& key)
    {
        {
            std::lock_guard<std::mutex> guard(lock_);
            auto found = cache_.find(key);
            if (found != cache_.end())
                return found->second;
        }
        // The registry is read outside the lock; should two threads miss at
        // once, the first to store wins and both return the same settings.
        Settings loaded = LoadStored(key);
        std::lock_guard<std::mutex> guard(lock_);
        return cache_.try_emplace(key, std::move(loaded)).first->second;
    }

    void Save(const std::wstring& key, const Settings& settings)
    {
        {
            std::lock_guard<std::mutex> guard(lock_);
            cache_.insert_or_assign(key, settings);
        }
        if (store_.writeText)
            store_.writeText(key, settings);
    }

private:
    Settings LoadStored(const std::wstring& key) const
    {
        std::optional<std::wstring> text = store_.readText ? store_.readText(key) : std::nullopt;
        if (text && store_.parse) {
            if (std::optional<Settings> parsed = store_.parse(*text))
                return *parsed;
        }
        return store_.builtInDefaults ? store_.builtInDefaults() : Settings{};
    }

    Store store_;
    std::mutex lock_;
    std::map<std::wstring, Settings> cache_;
};
