#pragma once
// A parsed XMP packet (the XMP kind's byte form) and its properties as flat
// rows. Parsing runs the packet through CheckXmpPacket first; the toolkit
// must have been started (RegisterProgramXmpNamespaces).
#include "metadata/xmp/XmpPacketCheck.h"

#include <string>
#include <string_view>
#include <vector>

struct XmpProperty {
    std::string namespaceUri;
    std::string path;    // "dc:subject[1]", "exif:Flash/exif:Fired"
    std::string value;
};

enum class XmpParseResult { kParsed, kRefused, kNotXmp, kNoToolkit };

// The leaf properties of the packet, qualifiers such as xml:lang left out,
// in the toolkit's order.
XmpParseResult ReadXmpProperties(std::string_view packet, std::vector<XmpProperty>& properties);
