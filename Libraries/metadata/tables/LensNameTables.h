#pragma once
// The constant tables that turn the lens identifiers of maker notes into lens
// names, one per maker. Rows are in ascending key order; rows sharing a key
// stand together and the first row of such a run is the name shown for it.
// The tables are constant-initialised and never change.
#include <cstdint>
#include <span>

struct LensNameEntry
{
    std::uint16_t key;
    const wchar_t* name;
};

// Nikon identifies a lens by the eight bytes of its lens data packed into one
// number, first byte most significant.
struct NikonLensNameEntry
{
    std::uint64_t key;
    const wchar_t* name;
};

std::span<const LensNameEntry> CanonLensTable();
std::span<const NikonLensNameEntry> NikonLensTable();
std::span<const LensNameEntry> PentaxLensTable();
std::span<const LensNameEntry> SamsungLensTable();
std::span<const LensNameEntry> SonyLensTable();
