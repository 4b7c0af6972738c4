// Enumerating every value of a key by index, beside the reference: reading
// the same values with one SQLite query on the hive's file. Each value is a
// path-like REG_SZ, as in the file lists and histories that the program
// enumerates at start-up.
#include "platform/registry/Registry.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kKeyPath = L"Software\\Benchmark\\Values";

// A private user hive under a fresh folder, filled once per value count.
class Hive {
public:
    Hive()
    {
        char folder[] = "/tmp/pixory-benchmark-XXXXXX";
        m_folder = ::mkdtemp(folder) ? folder : "/tmp";
        ::setenv("XDG_CONFIG_HOME", m_folder.c_str(), 1);
    }
    ~Hive() { std::filesystem::remove_all(m_folder); }

    std::string FilePath() const { return m_folder + "/pixory/registry/user.db"; }

    // The key holds exactly count values afterwards.
    void Fill(int count)
    {
        if (count == m_count)
            return;
        RegDeleteTreeW(HKEY_CURRENT_USER, kKeyPath);
        HKEY key = nullptr;
        RegCreateKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        for (int i = 0; i < count; ++i) {
            std::wstring name = L"File" + std::to_wstring(i);
            std::wstring path = L"/home/someone/Pictures/2026/Holidays/IMG_" + std::to_wstring(100000 + i) + L".JPG";
            std::u16string stored(path.begin(), path.end());
            stored.push_back(u'\0');
            RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(stored.data()),
                           static_cast<DWORD>(stored.size() * 2));
        }
        RegCloseKey(key);
        m_count = count;
    }

private:
    std::string m_folder;
    int m_count = -1;
};

Hive& TheHive()
{
    static Hive hive;
    return hive;
}

void BM_RegistryEnumValues(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TheHive().Fill(count);
    HKEY key = nullptr;
    RegOpenKeyExW(HKEY_CURRENT_USER, kKeyPath, 0, KEY_READ, &key);
    wchar_t name[256];
    BYTE data[1024];
    for (auto _ : state) {
        int seen = 0;
        for (DWORD index = 0;; ++index) {
            DWORD nameSize = 256;
            DWORD type = 0;
            DWORD dataSize = sizeof data;
            if (RegEnumValueW(key, index, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS)
                break;
            ++seen;
        }
        if (seen != count)
            state.SkipWithError("enumeration lost values");
        benchmark::DoNotOptimize(data);
    }
    RegCloseKey(key);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_RegistryEnumValues_Reference(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    TheHive().Fill(count);
    sqlite3* db = nullptr;
    sqlite3_open_v2(TheHive().FilePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT name, type, data FROM vals WHERE key = (SELECT id FROM keys WHERE path = ?)"
                       " ORDER BY id",
                       -1, &query, nullptr);
    const std::string path = "software\\benchmark\\values";
    sqlite3_bind_text(query, 1, path.c_str(), -1, SQLITE_STATIC);
    std::string name;
    std::vector<BYTE> data;
    for (auto _ : state) {
        int seen = 0;
        while (sqlite3_step(query) == SQLITE_ROW) {
            name.assign(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
            const auto* bytes = static_cast<const BYTE*>(sqlite3_column_blob(query, 2));
            data.assign(bytes, bytes + sqlite3_column_bytes(query, 2));
            benchmark::DoNotOptimize(sqlite3_column_int(query, 1));
            ++seen;
        }
        sqlite3_reset(query);
        if (seen != count)
            state.SkipWithError("query lost values");
        benchmark::DoNotOptimize(data.data());
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_RegistryEnumValues)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegistryEnumValues_Reference)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
