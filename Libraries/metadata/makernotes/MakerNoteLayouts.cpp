#include "metadata/makernotes/MakerNoteLayouts.h"

#include "metadata/makernotes/MakerNoteTables.h"

#include <cstring>
#include <cwctype>

namespace {

using namespace std::string_view_literals;
using S = MakerNoteStart;
using O = MakerNoteByteOrder;
using R = MakerNoteOrigin;

constexpr std::string_view kCanonMakes[] = {"Canon"};
constexpr std::string_view kCasioMakes[] = {"CASIO"};
constexpr std::string_view kMinoltaMakes[] = {"Minolta", "KONICA MINOLTA"};
constexpr std::string_view kNikonMakes[] = {"NIKON"};
constexpr std::string_view kFujifilmMakes[] = {"FUJIFILM"};
constexpr std::string_view kOlympusMakes[] = {"OLYMPUS", "OM Digital"};
// The GX cameras of the third maker are the first maker's cameras with its
// note; their notes carry the same header.
constexpr std::string_view kPentaxMakes[] = {"PENTAX", "ASAHI", "RICOH IMAGING", "SAMSUNG"};
constexpr std::string_view kPentaxPlainMakes[] = {"PENTAX", "ASAHI"};
constexpr std::string_view kSonyMakes[] = {"SONY"};
constexpr std::string_view kPanasonicMakes[] = {"Panasonic", "LEICA"};
constexpr std::string_view kSamsungMakes[] = {"SAMSUNG"};
constexpr std::string_view kSigmaMakes[] = {"SIGMA"};

// Headers first: a maker with several note forms is matched by the most
// specific one.
constexpr MakerNoteLayout kLayouts[] = {
    {kMakerNoteNikon, kNikonMakes, "Nikon\0\x02"sv, S::TiffHeaderAt, 10, O::FromHeader, 10, R::EmbeddedHeader, L"NIKON"},
    {kMakerNoteNikon, kNikonMakes, "Nikon\0\x01"sv, S::Fixed, 8, O::FromExif, 0, R::TiffHeader, L"NIKON"},
    {kMakerNoteNikon, kNikonMakes, ""sv, S::Fixed, 0, O::FromExif, 0, R::TiffHeader, L"NIKON"},
    {kMakerNoteOlympus, kOlympusMakes, "OLYMPUS\0"sv, S::Fixed, 12, O::FromHeader, 8, R::NoteStart, nullptr},
    {kMakerNoteOlympus, kOlympusMakes, "OLYMP\0"sv, S::Fixed, 8, O::FromExif, 0, R::TiffHeader, nullptr},
    {kMakerNoteFujifilm, kFujifilmMakes, "FUJIFILM"sv, S::PointerAt, 8, O::Little, 0, R::NoteStart, nullptr},
    {kMakerNotePentax, kPentaxMakes, "AOC\0"sv, S::Fixed, 6, O::FromHeader, 4, R::TiffHeader, L"PENTAX"},
    {kMakerNotePentax, kPentaxPlainMakes, ""sv, S::Fixed, 0, O::FromExif, 0, R::TiffHeader, L"PENTAX"},
    {kMakerNoteCasio, kCasioMakes, "QVC\0\0\0"sv, S::Fixed, 6, O::FromExif, 0, R::TiffHeader, nullptr},
    {kMakerNoteSony, kSonyMakes, "SONY DSC \0\0\0"sv, S::Fixed, 12, O::FromExif, 0, R::TiffHeader, L"SONY"},
    {kMakerNoteSony, kSonyMakes, "SONY CAM \0\0\0"sv, S::Fixed, 12, O::FromExif, 0, R::TiffHeader, L"SONY"},
    {kMakerNoteSony, kSonyMakes, ""sv, S::Fixed, 0, O::FromExif, 0, R::TiffHeader, L"SONY"},
    {kMakerNotePanasonic, kPanasonicMakes, "Panasonic\0\0\0"sv, S::Fixed, 12, O::FromExif, 0, R::TiffHeader, nullptr},
    {kMakerNoteSigma, kSigmaMakes, "SIGMA\0\0\0"sv, S::Fixed, 10, O::FromExif, 0, R::TiffHeader, nullptr},
    {kMakerNoteSigma, kSigmaMakes, "FOVEON\0\0"sv, S::Fixed, 10, O::FromExif, 0, R::TiffHeader, nullptr},
    {kMakerNoteCanon, kCanonMakes, ""sv, S::Fixed, 0, O::FromExif, 0, R::TiffHeader, L"CANON"},
    {kMakerNoteMinolta, kMinoltaMakes, ""sv, S::Fixed, 0, O::FromExif, 0, R::TiffHeader, nullptr},
    {kMakerNoteSamsung, kSamsungMakes, ""sv, S::Fixed, 0, O::FromExif, 0, R::NoteStart, L"SAMSUNG"},
};

bool MakeMatches(std::wstring_view make, std::string_view prefix)
{
    if (make.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::towlower(make[i]) != std::towlower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

}  // namespace

const MakerNoteLayout* FindMakerNoteLayout(std::wstring_view make, const BYTE* note, std::size_t length)
{
    if (note == nullptr)
        return nullptr;
    while (!make.empty() && make.front() == L' ')
        make.remove_prefix(1);
    for (const MakerNoteLayout& layout : kLayouts) {
        bool makeMatches = false;
        for (std::string_view prefix : layout.makes)
            makeMatches = makeMatches || MakeMatches(make, prefix);
        if (!makeMatches || length < layout.signature.size())
            continue;
        if (std::memcmp(note, layout.signature.data(), layout.signature.size()) == 0)
            return &layout;
    }
    return nullptr;
}
