#pragma once
// What each camera maker's note holds: one table per maker of tag numbers,
// the names the decoder gives the fields, and how each value is turned into
// text. Several rows may read one array tag, each at its own value index
// (the camera-settings arrays of some makers pack a dozen fields in one tag).
//
// The names are the field names the decoder hands to its callers; the
// catalogue finds its maker-note fields by them, so a name, once published,
// is not changed.
#include <cstdint>
#include <span>

enum class MakerNoteFormat : std::uint8_t {
    Text,          // ASCII or bytes up to the first zero, blanks trimmed
    Number,        // the value at the row's index as an integer
    Numbers,       // every value, separated by blanks
    Rational,      // the first value as a decimal number
    Choice,        // the value at the row's index named through the row's choices
    ByteText,      // UNDEFINED bytes shown as characters (version fields)
    LensKey,       // a 16-bit lens identifier of the maker's lens table
    PentaxLensKey, // two bytes: series and number, keyed series x 256 + number
    NikonLensData, // the lens-data record, keyed by its eight lens bytes
};

struct MakerNoteChoice {
    std::int32_t value;
    const wchar_t* text;
};

struct MakerNoteTag {
    std::uint16_t tag;
    std::int16_t index;   // value index inside the tag; 0 for single values
    const wchar_t* name;
    MakerNoteFormat format;
    std::span<const MakerNoteChoice> choices = {};
};

// The maker-note kinds the decoder reports, one per maker.
enum MakerNoteKind : int {
    kMakerNoteCanon = 13,
    kMakerNoteCasio = 14,
    kMakerNoteMinolta = 15,
    kMakerNoteNikon = 16,
    kMakerNoteFujifilm = 17,
    kMakerNoteOlympus = 18,
    kMakerNotePentax = 19,
    kMakerNoteSony = 20,
    kMakerNotePanasonic = 21,
    kMakerNoteSamsung = 22,
    kMakerNoteSigma = 23,
};

// The rows of a kind's table in the order the decoder emits them; empty for
// a kind outside 13 to 23.
std::span<const MakerNoteTag> MakerNoteTagTable(int kind);
