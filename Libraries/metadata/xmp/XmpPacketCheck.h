#pragma once
// The check every XMP packet passes before the XMP toolkit sees it: a packet
// with a document type or any other markup declaration ("<!DOCTYPE",
// "<!ENTITY", ...) is refused, because entity expansion is how a few bytes
// become gigabytes; so is one whose elements nest deeper than
// kMaxXmpNesting, or whose markup does not close (a tag, comment or
// processing instruction running to the end).
#include <cstddef>
#include <string_view>

constexpr int kMaxXmpNesting = 64;

enum class XmpPacketVerdict { kAccepted, kDeclaration, kTooDeep, kUnclosed };

XmpPacketVerdict CheckXmpPacket(std::string_view packet);
