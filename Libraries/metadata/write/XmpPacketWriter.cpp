#include "metadata/write/XmpPacketWriter.h"

#include "metadata/xmp/XmpPacketCheck.h"

#include <exempi/xmp.h>

#include <map>
#include <memory>
#include <set>

namespace {

struct XmpDeleter {
    void operator()(_Xmp* x) const { xmp_free(x); }
};
using Xmp = std::unique_ptr<_Xmp, XmpDeleter>;

struct XmpStringDeleter {
    void operator()(_XmpString* s) const { xmp_string_free(s); }
};
using XmpString = std::unique_ptr<_XmpString, XmpStringDeleter>;

struct XmpIteratorDeleter {
    void operator()(_XmpIterator* i) const { xmp_iterator_free(i); }
};

// What the iterator sets in the options of a schema's own node.
constexpr std::uint32_t kSchemaNode = 0x80000000u;

// A parsed packet, or a new empty one for an empty text.
XmpWriteResult Open(std::string_view packet, Xmp& xmp)
{
    xmp.reset(xmp_new_empty());
    if (!xmp)
        return XmpWriteResult::kNoToolkit;
    if (packet.empty())
        return XmpWriteResult::kWritten;
    if (CheckXmpPacket(packet) != XmpPacketVerdict::kAccepted)
        return XmpWriteResult::kRefused;
    if (!xmp_parse(xmp.get(), packet.data(), packet.size()))
        return XmpWriteResult::kNotXmp;
    return XmpWriteResult::kWritten;
}

XmpWriteResult Serialise(_Xmp* xmp, XmpPacketForm form, std::string& out)
{
    XmpString text(xmp_string_new());
    const std::uint32_t options = form == XmpPacketForm::kSidecar ? XMP_SERIAL_OMITPACKETWRAPPER : 0;
    if (!text || !xmp_serialize(xmp, text.get(), options, form == XmpPacketForm::kSidecar ? 0 : 512))
        return XmpWriteResult::kNoToolkit;
    out = xmp_string_cstr(text.get());
    return XmpWriteResult::kWritten;
}

bool Apply(_Xmp* xmp, const XmpChange& change)
{
    const char* ns = change.namespaceUri.c_str();
    const char* name = change.name.c_str();
    switch (change.form) {
    case XmpChange::Form::kRemove:
        xmp_delete_property(xmp, ns, name);
        return true;
    case XmpChange::Form::kSimple:
        return change.values.size() == 1 && xmp_set_property(xmp, ns, name, change.values[0].c_str(), 0);
    case XmpChange::Form::kLangAlt:
        xmp_delete_property(xmp, ns, name);
        return change.values.size() == 1 &&
               xmp_set_localized_text(xmp, ns, name, "", "x-default", change.values[0].c_str(), 0);
    case XmpChange::Form::kBag:
    case XmpChange::Form::kSeq: {
        xmp_delete_property(xmp, ns, name);
        const std::uint32_t arrayOptions = change.form == XmpChange::Form::kSeq
                                               ? XMP_PROP_VALUE_IS_ARRAY | XMP_PROP_ARRAY_IS_ORDERED
                                               : XMP_PROP_VALUE_IS_ARRAY;
        for (const std::string& value : change.values)
            if (!xmp_append_array_item(xmp, ns, name, arrayOptions, value.c_str(), 0))
                return false;
        return true;
    }
    }
    return false;
}

// The top-level property of an iterator path: "dc:subject[1]/?xml:lang"
// gives "dc:subject".
std::string TopLevel(const std::string& path)
{
    return path.substr(0, path.find_first_of("[/"));
}

// Copies the nodes the iterator meets in one packet into another. The
// toolkit cannot be given an empty composite node, so an array is made by
// adding and removing one item (with the form the iterator reported), and a
// structure by its first field.
class NodeCopier {
public:
    explicit NodeCopier(_Xmp* to) : m_to(to) {}

    bool Copy(const std::string& ns, const std::string& path, const char* value, std::uint32_t options)
    {
        // The toolkit takes qualifier steps ("dc:title[1]/?xml:lang") in a path.
        if (options & XMP_PROP_IS_QUALIFIER)
            return xmp_set_property(m_to, ns.c_str(), path.c_str(), value, 0);
        if (options & XMP_PROP_VALUE_IS_ARRAY) {
            // An empty array of the right form: one item added and taken away.
            const std::uint32_t form = options & XMP_PROP_ARRAY_FORM_MASK;
            m_arrayForms[path] = form;
            return xmp_append_array_item(m_to, ns.c_str(), path.c_str(), form, "", 0) &&
                   xmp_delete_property(m_to, ns.c_str(), (path + "[1]").c_str());
        }
        if (options & XMP_PROP_VALUE_IS_STRUCT)
            return true;
        if (!path.empty() && path.back() == ']') {
            const std::string array = path.substr(0, path.rfind('['));
            const auto form = m_arrayForms.find(array);
            const std::uint32_t arrayForm = form == m_arrayForms.end() ? std::uint32_t{XMP_PROP_VALUE_IS_ARRAY} : form->second;
            return xmp_append_array_item(m_to, ns.c_str(), array.c_str(), arrayForm, value,
                                         options & XMP_PROP_VALUE_IS_URI);
        }
        return xmp_set_property(m_to, ns.c_str(), path.c_str(), value, options & XMP_PROP_VALUE_IS_URI);
    }

private:
    _Xmp* m_to;
    std::map<std::string, std::uint32_t> m_arrayForms;
};

}  // namespace

XmpWriteResult UpdateXmpPacket(std::string_view packet, const std::vector<XmpChange>& changes, XmpPacketForm form,
                               std::string& out)
{
    Xmp xmp;
    if (const XmpWriteResult opened = Open(packet, xmp); opened != XmpWriteResult::kWritten)
        return opened;
    for (const XmpChange& change : changes)
        if (!Apply(xmp.get(), change))
            return XmpWriteResult::kBadChange;
    return Serialise(xmp.get(), form, out);
}

XmpWriteResult MergeXmpPackets(std::string_view base, std::string_view overlay, XmpPacketForm form,
                               std::string& out)
{
    Xmp to, from;
    if (const XmpWriteResult opened = Open(base, to); opened != XmpWriteResult::kWritten)
        return opened;
    if (const XmpWriteResult opened = Open(overlay, from); opened != XmpWriteResult::kWritten)
        return opened;
    std::unique_ptr<_XmpIterator, XmpIteratorDeleter> iterator(xmp_iterator_new(from.get(), nullptr, nullptr, XMP_ITER_PROPERTIES));
    if (!iterator)
        return XmpWriteResult::kNoToolkit;
    XmpString schema(xmp_string_new()), name(xmp_string_new()), value(xmp_string_new());
    std::set<std::pair<std::string, std::string>> cleared;
    NodeCopier copier(to.get());
    std::uint32_t options = 0;
    while (xmp_iterator_next(iterator.get(), schema.get(), name.get(), value.get(), &options)) {
        if (options & kSchemaNode)
            continue;
        const std::string ns = xmp_string_cstr(schema.get());
        const std::string path = xmp_string_cstr(name.get());
        if (cleared.insert({ns, TopLevel(path)}).second)
            xmp_delete_property(to.get(), ns.c_str(), TopLevel(path).c_str());
        if (!copier.Copy(ns, path, xmp_string_cstr(value.get()), options))
            return XmpWriteResult::kBadChange;
    }
    return Serialise(to.get(), form, out);
}

XmpWriteResult RemoveXmpNamespaces(std::string_view packet, const std::vector<std::string>& namespaces,
                                   XmpPacketForm form, std::string& out)
{
    Xmp xmp;
    if (const XmpWriteResult opened = Open(packet, xmp); opened != XmpWriteResult::kWritten)
        return opened;
    for (const std::string& ns : namespaces) {
        std::vector<std::string> names;
        std::unique_ptr<_XmpIterator, XmpIteratorDeleter> iterator(xmp_iterator_new(
            xmp.get(), ns.c_str(), nullptr, static_cast<XmpIterOptions>(XMP_ITER_JUSTCHILDREN)));
        if (!iterator)
            continue;
        XmpString schema(xmp_string_new()), name(xmp_string_new()), value(xmp_string_new());
        std::uint32_t options = 0;
        while (xmp_iterator_next(iterator.get(), schema.get(), name.get(), value.get(), &options))
            if (!(options & kSchemaNode))
                names.push_back(xmp_string_cstr(name.get()));
        iterator.reset();
        for (const std::string& property : names)
            xmp_delete_property(xmp.get(), ns.c_str(), property.c_str());
    }
    return Serialise(xmp.get(), form, out);
}
