#pragma once
// An enumerator over a fixed list of formats (IEnumFORMATETC), as data
// objects hand out from EnumFormatEtc. Created with one reference.
#include "framework/ole/OleInterfaces.h"

#include <atomic>
#include <vector>

class FormatEnumerator final : public IEnumFORMATETC {
public:
    explicit FormatEnumerator(std::vector<FORMATETC> formats, size_t position = 0);

    HRESULT QueryInterface(const IID& iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Next(ULONG count, FORMATETC* formats, ULONG* fetched) override;
    HRESULT Skip(ULONG count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumFORMATETC** copy) override;

private:
    ~FormatEnumerator() = default;
    std::atomic<ULONG> m_references{1};
    std::vector<FORMATETC> m_formats;
    size_t m_position;
};

// The usual description of a format in a global block.
FORMATETC GlobalFormat(UINT format);
