#pragma once
// The rich text of the rich edit control as runs of characters with their
// emphasis, and the small part of RTF that the program reads and writes:
// bold, italic and underline, paragraphs, tabs, escaped braces and
// backslashes, Windows-1252 bytes (\'hh) and Unicode (\uN with its
// fallback). Other groups and control words are skipped. The reader is
// bounded: nesting deeper than kMaxRtfDepth fails, and it never reads past
// the end of its input.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct RichRun {
    std::wstring text; // a paragraph break is L'\r'
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool SameLook(const RichRun& other) const
    {
        return bold == other.bold && italic == other.italic && underline == other.underline;
    }
};
using RichRuns = std::vector<RichRun>;

constexpr int kMaxRtfDepth = 256;

// True when the bytes begin an RTF document ("{\rtf").
bool IsRtf(std::string_view bytes);
// Reads an RTF document into runs of at most `maxChars` characters (the
// rest is dropped). False, with `out` untouched, for a text that is no RTF
// or nests too deep.
bool ReadRtf(std::string_view rtf, size_t maxChars, RichRuns* out);
// Writes the runs as 7-bit RTF that ReadRtf reads back to the same runs.
std::string WriteRtf(const RichRuns& runs);
// The characters of the runs, one after the other.
std::wstring PlainTextOf(const RichRuns& runs);
// Appends text with the look of `look`, joining it to the last run when
// that looks the same.
void AppendRun(RichRuns& runs, const RichRun& look, std::wstring_view text);
