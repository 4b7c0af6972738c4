#include "app/options/OptionsValueWriter.h"

#include "platform/CodePages.h"

namespace {

std::string Utf16WithTerminator(std::wstring_view text)
{
    std::string bytes = WideToUtf16LE(text);
    bytes.append(2, '\0');
    return bytes;
}

}  // namespace

void OptionsValueWriter::WriteDword(const wchar_t* name, DWORD value)
{
    std::string bytes{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                      static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
    WriteValue(name, REG_DWORD, bytes);
}

void OptionsValueWriter::WriteString(const wchar_t* name, const std::wstring& text)
{
    WriteValue(name, REG_SZ, Utf16WithTerminator(text));
}

void OptionsValueWriter::WriteStringList(const wchar_t* name, const StringTable& list)
{
    std::string bytes;
    for (const wchar_t* entry : list) {
        // An entry that cannot be copied is skipped.
        if (entry)
            bytes += Utf16WithTerminator(entry);
    }
    bytes.append(2, '\0');
    WriteValue(name, REG_BINARY, bytes);
}

void OptionsValueWriter::WriteBinary(const wchar_t* name, const BYTE* data, DWORD size)
{
    WriteValue(name, REG_BINARY, std::string(reinterpret_cast<const char*>(data), data ? size : 0));
}

void RegistryValueWriter::WriteValue(const wchar_t* name, DWORD type, const std::string& bytes)
{
    m_key.WriteValue(name, reinterpret_cast<const BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), type);
}

void OptionsValueSnapshot::WriteValue(const wchar_t* name, DWORD type, const std::string& bytes)
{
    m_values[name ? name : L""] = Value{type, bytes};
}

void OptionsValueSnapshot::WriteChangedTo(const OptionsValueSnapshot& earlier, OptionsValueWriter& target) const
{
    for (const auto& [name, value] : m_values) {
        auto found = earlier.m_values.find(name);
        if (found == earlier.m_values.end() || !(found->second == value))
            target.WriteValue(name.c_str(), value.type, value.bytes);
    }
}
