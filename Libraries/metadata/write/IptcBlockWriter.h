#pragma once
// Writes IPTC-IIM blocks (the IPTC kind's byte form).
#include "metadata/iptc/IptcMetadata.h"

#include <vector>

// The datasets of the table, ordered by record (the envelope first, and the
// record version 2:00 first in its record), each with a standard length
// field. False when a value is longer than 32767 bytes.
bool WriteIptcBlock(const IptcMetadata& table, std::vector<BYTE>& out);

// The old block (may be empty) with every key of `changes` replaced by the
// datasets of that key in `changes`; an item without bytes only removes its
// key. Repeated keys (keywords) are written in the order given. False when
// the old block does not read or a value is too long.
bool UpdateIptcBlock(const std::vector<BYTE>& original, const IptcMetadata& changes, std::vector<BYTE>& out);
