#include "metadata/xmp/XmpPacket.h"

#include <exempi/xmp.h>

#include <memory>

namespace {

struct XmpStringDeleter {
    void operator()(_XmpString* s) const { xmp_string_free(s); }
};
using XmpString = std::unique_ptr<_XmpString, XmpStringDeleter>;

struct XmpDeleter {
    void operator()(_Xmp* x) const { xmp_free(x); }
};

struct XmpIteratorDeleter {
    void operator()(_XmpIterator* i) const { xmp_iterator_free(i); }
};

}  // namespace

XmpParseResult ReadXmpProperties(std::string_view packet, std::vector<XmpProperty>& properties)
{
    if (CheckXmpPacket(packet) != XmpPacketVerdict::kAccepted)
        return XmpParseResult::kRefused;
    std::unique_ptr<_Xmp, XmpDeleter> xmp(xmp_new_empty());
    if (!xmp)
        return XmpParseResult::kNoToolkit;
    if (!xmp_parse(xmp.get(), packet.data(), packet.size()))
        return XmpParseResult::kNotXmp;
    std::unique_ptr<_XmpIterator, XmpIteratorDeleter> iterator(
        xmp_iterator_new(xmp.get(), nullptr, nullptr, static_cast<XmpIterOptions>(XMP_ITER_JUSTLEAFNODES | XMP_ITER_OMITQUALIFIERS)));
    if (!iterator)
        return XmpParseResult::kNotXmp;
    XmpString schema(xmp_string_new()), name(xmp_string_new()), value(xmp_string_new());
    std::uint32_t options = 0;
    while (xmp_iterator_next(iterator.get(), schema.get(), name.get(), value.get(), &options)) {
        if (options & XMP_PROP_IS_QUALIFIER)
            continue;
        properties.push_back({xmp_string_cstr(schema.get()), xmp_string_cstr(name.get()),
                              xmp_string_cstr(value.get())});
    }
    return XmpParseResult::kParsed;
}
