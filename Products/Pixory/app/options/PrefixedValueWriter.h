#pragma once
// Passes every value on with its name prefixed, so that the values of a
// group's sub-keys fit in one snapshot beside those of its own key.
#include "app/options/OptionsValueWriter.h"

#include <string>
#include <utility>

class PrefixedValueWriter : public OptionsValueWriter {
public:
    PrefixedValueWriter(OptionsValueWriter& target, std::wstring prefix) : m_target(target), m_prefix(std::move(prefix))
    {
    }

    void WriteValue(const wchar_t* name, DWORD type, const std::string& bytes) override
    {
        m_target.WriteValue((m_prefix + (name ? name : L"")).c_str(), type, bytes);
    }

private:
    OptionsValueWriter& m_target;
    std::wstring m_prefix;
};
