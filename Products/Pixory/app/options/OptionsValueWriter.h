#pragma once
// Where an option group's Save sends its values. The registry form writes
// them to the group's key; the snapshot form only records the exact bytes,
// so that a group can tell later which of its values it has changed.
#include "common/registry/RegistryKey.h"
#include "common/text/StringTable.h"
#include "platform/WinTypes.h"

#include <map>
#include <string>

class OptionsValueWriter {
public:
    virtual ~OptionsValueWriter() = default;

    // The raw form every other write ends in; failures are ignored, as all
    // option groups ignore them.
    virtual void WriteValue(const wchar_t* name, DWORD type, const std::string& bytes) = 0;

    // REG_DWORD, little-endian.
    void WriteDword(const wchar_t* name, DWORD value);
    void WriteInt(const wchar_t* name, LONG value) { WriteDword(name, static_cast<DWORD>(value)); }
    // REG_SZ in UTF-16LE with its terminator counted.
    void WriteString(const wchar_t* name, const std::wstring& text);
    // REG_BINARY string list: each string with its zero, then one more zero.
    void WriteStringList(const wchar_t* name, const StringTable& list);
    void WriteBinary(const wchar_t* name, const BYTE* data, DWORD size);
};

// Writes through a key pair that is open for the length of one save.
class RegistryValueWriter : public OptionsValueWriter {
public:
    explicit RegistryValueWriter(CRegistryKey& key) : m_key(key) {}
    void WriteValue(const wchar_t* name, DWORD type, const std::string& bytes) override;

private:
    CRegistryKey& m_key;
};

// The values one save would write, by name, with their exact bytes.
class OptionsValueSnapshot : public OptionsValueWriter {
public:
    struct Value {
        DWORD type = 0;
        std::string bytes;
        bool operator==(const Value&) const = default;
    };

    void WriteValue(const wchar_t* name, DWORD type, const std::string& bytes) override;

    const std::map<std::wstring, Value>& Values() const { return m_values; }
    // Sends every value that is new or differs from the one in earlier to
    // target, in name order.
    void WriteChangedTo(const OptionsValueSnapshot& earlier, OptionsValueWriter& target) const;

private:
    std::map<std::wstring, Value> m_values;
};
