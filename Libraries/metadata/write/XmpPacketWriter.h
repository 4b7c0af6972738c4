#pragma once
// Changing XMP packets through the XMP toolkit. Every packet that comes in
// passes CheckXmpPacket first; the toolkit must have been started
// (RegisterProgramXmpNamespaces).
#include <string>
#include <string_view>
#include <vector>

// One property to set or remove. `name` carries its prefix ("dc:subject");
// the prefix must be registered with the toolkit under `namespaceUri`.
struct XmpChange {
    enum class Form { kSimple, kBag, kSeq, kLangAlt, kRemove };
    std::string namespaceUri;
    std::string name;
    Form form = Form::kSimple;
    std::vector<std::string> values;   // one for kSimple and kLangAlt ("x-default")
};

enum class XmpWriteResult { kWritten, kRefused, kNotXmp, kNoToolkit, kBadChange };

// How a packet is serialised: inside a file, with the packet wrapper and
// room to grow; as a sidecar, without the wrapper.
enum class XmpPacketForm { kEmbedded, kSidecar };

// Applies the changes to `packet` (empty: a new packet).
XmpWriteResult UpdateXmpPacket(std::string_view packet, const std::vector<XmpChange>& changes, XmpPacketForm form,
                               std::string& out);

// Every top-level property of `overlay` replaces the property of that name
// in `base`; the other properties of `base` stay.
XmpWriteResult MergeXmpPackets(std::string_view base, std::string_view overlay, XmpPacketForm form,
                               std::string& out);

// The packet without any property of the namespaces.
XmpWriteResult RemoveXmpNamespaces(std::string_view packet, const std::vector<std::string>& namespaces,
                                   XmpPacketForm form, std::string& out);
