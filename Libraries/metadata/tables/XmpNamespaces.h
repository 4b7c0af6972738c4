#pragma once
// Namespace URIs of the XMP schemas the metadata model maps to, and the
// program's own schema. Mapping rows point at these constants, so a row's
// namespace can be compared by pointer as well as by text.
#include <string_view>

inline constexpr char kXmpBasicNamespace[] = "http://ns.adobe.com/xap/1.0/";
inline constexpr char kXmpRightsNamespace[] = "http://ns.adobe.com/xap/1.0/rights/";
inline constexpr char kDublinCoreNamespace[] = "http://purl.org/dc/elements/1.1/";
inline constexpr char kPhotoshopNamespace[] = "http://ns.adobe.com/photoshop/1.0/";
inline constexpr char kTiffNamespace[] = "http://ns.adobe.com/tiff/1.0/";
inline constexpr char kExifNamespace[] = "http://ns.adobe.com/exif/1.0/";
inline constexpr char kExifAuxNamespace[] = "http://ns.adobe.com/exif/1.0/aux/";
inline constexpr char kIptcCoreNamespace[] = "http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/";
// The program's own schemas live on the maker's namespace host: "pixory"
// under ".../iptc/1.0/" and "pixorymp" (metadata presets) under
// ".../MetadataPreset/1.0/"; preset files import only where the URI matches.
inline constexpr char kPixoryNamespace[] = "http://ns.zvksystems.com/iptc/1.0/";
inline constexpr char kPixoryPresetNamespace[] = "http://ns.zvksystems.com/MetadataPreset/1.0/";

// The namespace of a property prefix ("dc", "exif", "pixory", ...); null for
// a prefix the program does not map.
constexpr const char* XmpNamespaceOfPrefix(std::string_view prefix)
{
    struct PrefixNamespace
    {
        std::string_view prefix;
        const char* uri;
    };
    constexpr PrefixNamespace kPrefixes[] = {
        {"xmp", kXmpBasicNamespace},   {"xmpRights", kXmpRightsNamespace}, {"dc", kDublinCoreNamespace},
        {"photoshop", kPhotoshopNamespace}, {"tiff", kTiffNamespace},     {"exif", kExifNamespace},
        {"aux", kExifAuxNamespace},    {"Iptc4xmpCore", kIptcCoreNamespace}, {"pixory", kPixoryNamespace},
    };
    for (const PrefixNamespace& entry : kPrefixes)
        if (entry.prefix == prefix)
            return entry.uri;
    return nullptr;
}

// The namespace of a prefixed property name ("dc:title" -> Dublin Core).
constexpr const char* XmpNamespaceOfProperty(std::string_view property)
{
    const auto colon = property.find(':');
    return colon == std::string_view::npos ? nullptr : XmpNamespaceOfPrefix(property.substr(0, colon));
}
