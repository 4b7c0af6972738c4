#include "framework/ole/FormatEnumerator.h"

FORMATETC GlobalFormat(UINT format)
{
    return FORMATETC{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

FormatEnumerator::FormatEnumerator(std::vector<FORMATETC> formats, size_t position)
    : m_formats(std::move(formats)), m_position(position)
{
}

HRESULT FormatEnumerator::QueryInterface(const IID& iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IEnumFORMATETC)) {
        *object = static_cast<IEnumFORMATETC*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG FormatEnumerator::AddRef() { return ++m_references; }

ULONG FormatEnumerator::Release()
{
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT FormatEnumerator::Next(ULONG count, FORMATETC* formats, ULONG* fetched)
{
    if (fetched)
        *fetched = 0;
    if (!formats && count)
        return E_POINTER;
    ULONG copied = 0;
    while (copied < count && m_position < m_formats.size())
        formats[copied++] = m_formats[m_position++];
    if (fetched)
        *fetched = copied;
    return copied == count ? S_OK : S_FALSE;
}

HRESULT FormatEnumerator::Skip(ULONG count)
{
    const size_t left = m_formats.size() - m_position;
    m_position += std::min<size_t>(count, left);
    return count <= left ? S_OK : S_FALSE;
}

HRESULT FormatEnumerator::Reset()
{
    m_position = 0;
    return S_OK;
}

HRESULT FormatEnumerator::Clone(IEnumFORMATETC** copy)
{
    if (!copy)
        return E_POINTER;
    *copy = new FormatEnumerator(m_formats, m_position);
    return S_OK;
}
