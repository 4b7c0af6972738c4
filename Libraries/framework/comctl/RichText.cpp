#include "framework/comctl/RichText.h"

#include "platform/CodePages.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// The destinations whose text is not part of the document.
constexpr std::array<std::string_view, 22> kSkippedDestinations = {
    "fonttbl", "colortbl", "stylesheet", "info",     "pict",      "object",   "themedata",     "datastore",
    "xmlnstbl", "listtable", "listoverridetable", "rsidtbl", "generator", "latentstyles", "header", "footer",
    "headerl", "headerr",   "footerl",    "footerr",  "footnote",  "fldinst"};

struct Emphasis {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool skip = false; // inside a skipped destination
    int fallback = 1;  // \ucN: characters after \uN to leave out
};

class RtfReader {
public:
    RtfReader(std::string_view rtf, size_t maxChars) : in_(rtf), max_(maxChars) {}

    bool Read(RichRuns* out)
    {
        std::vector<Emphasis> stack;
        Emphasis state;
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            if (c == '{') {
                if (static_cast<int>(stack.size()) >= kMaxRtfDepth)
                    return false;
                stack.push_back(state);
                ignorableNext_ = false;
                pendingFallback_ = 0;
                continue;
            }
            if (c == '}') {
                if (stack.empty())
                    break; // the document's own group has closed
                state = stack.back();
                stack.pop_back();
                pendingFallback_ = 0;
                if (stack.empty())
                    break;
                continue;
            }
            if (c == '\\') {
                ControlWord(state);
                continue;
            }
            if (c == '\r' || c == '\n' || c == '\0')
                continue;
            if (pendingFallback_ > 0) {
                --pendingFallback_;
                continue;
            }
            const unsigned char byte = static_cast<unsigned char>(c);
            Put(state, byte < 0x80 ? static_cast<wchar_t>(byte) : AnsiChar(byte));
        }
        FlushSurrogate(state);
        *out = std::move(runs_);
        return true;
    }

private:
    static wchar_t AnsiChar(unsigned char byte)
    {
        const char one = static_cast<char>(byte);
        const std::wstring wide = AnsiToWide(std::string_view(&one, 1));
        return wide.empty() ? L'\xFFFD' : wide[0];
    }

    // Control characters other than tabs and paragraph breaks are no text.
    static bool IsText(wchar_t ch) { return ch == L'\t' || ch == L'\r' || (ch >= 0x20 && ch != 0x7F); }

    void Put(const Emphasis& state, wchar_t ch)
    {
        if (state.skip || !IsText(ch))
            return;
        FlushSurrogate(state);
        Emit(state, ch);
    }

    void Emit(const Emphasis& state, wchar_t ch)
    {
        if (count_ >= max_)
            return;
        ++count_;
        RichRun look;
        look.bold = state.bold;
        look.italic = state.italic;
        look.underline = state.underline;
        AppendRun(runs_, look, std::wstring_view(&ch, 1));
    }

    // A lone high surrogate before anything but its low half.
    void FlushSurrogate(const Emphasis& state)
    {
        if (highSurrogate_) {
            highSurrogate_ = 0;
            Emit(state, L'\xFFFD');
        }
    }

    void Unicode(const Emphasis& state, long value)
    {
        pendingFallback_ = state.fallback;
        if (state.skip)
            return;
        if (value < 0)
            value += 65536; // written as a signed 16-bit number
        if (value <= 0 || value > 0xFFFF)
            return;
        const auto unit = static_cast<char32_t>(value);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            FlushSurrogate(state);
            highSurrogate_ = unit;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (!highSurrogate_) {
                Emit(state, L'\xFFFD');
                return;
            }
            const char32_t full = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
            highSurrogate_ = 0;
            Emit(state, static_cast<wchar_t>(full));
            return;
        }
        Put(state, static_cast<wchar_t>(unit));
    }

    static int Hex(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // After a backslash: a control symbol or a control word with its
    // optional number and delimiting space.
    void ControlWord(Emphasis& state)
    {
        if (pos_ >= in_.size())
            return;
        const char first = in_[pos_];
        const bool letter = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
        if (!letter) {
            ++pos_;
            Symbol(state, first);
            return;
        }
        const size_t start = pos_;
        while (pos_ < in_.size() && ((in_[pos_] >= 'a' && in_[pos_] <= 'z') || (in_[pos_] >= 'A' && in_[pos_] <= 'Z')))
            ++pos_;
        const std::string_view word = in_.substr(start, std::min<size_t>(pos_ - start, 32));
        bool hasNumber = false;
        bool negative = false;
        long number = 0;
        if (pos_ < in_.size() && in_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        int digits = 0;
        while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
            if (digits < 10)
                number = number * 10 + (in_[pos_] - '0');
            ++digits;
            ++pos_;
            hasNumber = true;
        }
        number = std::min<long>(number, 0x7FFFFFFF);
        if (negative)
            number = -number;
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;
        const bool ignorable = ignorableNext_;
        ignorableNext_ = false;
        Word(state, word, hasNumber, number, ignorable);
    }

    void Symbol(Emphasis& state, char c)
    {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            if (pendingFallback_ > 0)
                --pendingFallback_;
            else
                Put(state, static_cast<wchar_t>(c));
            return;
        case '~':
            Put(state, L'\xA0');
            return;
        case '_':
            Put(state, L'\x2011');
            return;
        case '*':
            ignorableNext_ = true;
            return;
        case '\r':
        case '\n':
            Put(state, L'\r');
            return;
        case '\'': {
            const int high = pos_ < in_.size() ? Hex(in_[pos_]) : -1;
            const int low = pos_ + 1 < in_.size() ? Hex(in_[pos_ + 1]) : -1;
            if (high < 0 || low < 0)
                return;
            pos_ += 2;
            if (pendingFallback_ > 0) {
                --pendingFallback_;
                return;
            }
            const auto byte = static_cast<unsigned char>(high * 16 + low);
            Put(state, byte < 0x80 ? static_cast<wchar_t>(byte) : AnsiChar(byte));
            return;
        }
        default:
            return; // \- and other symbols carry no text
        }
    }

    void Word(Emphasis& state, std::string_view word, bool hasNumber, long number, bool ignorable)
    {
        if (ignorable ||
            std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), word) != kSkippedDestinations.end()) {
            state.skip = true;
            return;
        }
        if (word == "u") {
            Unicode(state, number);
            return;
        }
        if (word == "bin") {
            // Binary data of the given length, never past the end.
            const size_t length = hasNumber && number > 0 ? static_cast<size_t>(number) : 0;
            pos_ += std::min(length, in_.size() - pos_);
            return;
        }
        if (pendingFallback_ > 0) {
            --pendingFallback_;
            return;
        }
        const bool on = !hasNumber || number != 0;
        if (word == "b")
            state.bold = on;
        else if (word == "i")
            state.italic = on;
        else if (word == "ul")
            state.underline = on;
        else if (word == "ulnone")
            state.underline = false;
        else if (word == "plain")
            state.bold = state.italic = state.underline = false;
        else if (word == "uc")
            state.fallback = static_cast<int>(std::clamp<long>(number, 0, 10));
        else if (word == "par" || word == "line")
            Put(state, L'\r');
        else if (word == "tab")
            Put(state, L'\t');
        else if (word == "emdash")
            Put(state, L'\x2014');
        else if (word == "endash")
            Put(state, L'\x2013');
        else if (word == "lquote")
            Put(state, L'\x2018');
        else if (word == "rquote")
            Put(state, L'\x2019');
        else if (word == "ldblquote")
            Put(state, L'\x201C');
        else if (word == "rdblquote")
            Put(state, L'\x201D');
        else if (word == "bullet")
            Put(state, L'\x2022');
    }

    std::string_view in_;
    size_t pos_ = 0;
    size_t max_;
    size_t count_ = 0;
    int pendingFallback_ = 0;
    bool ignorableNext_ = false;
    char32_t highSurrogate_ = 0;
    RichRuns runs_;
};

void WriteUnit(std::string& out, std::uint16_t unit)
{
    out += "\\u";
    out += std::to_string(static_cast<std::int16_t>(unit));
    out += '?';
}

void WriteChar(std::string& out, wchar_t ch)
{
    switch (ch) {
    case L'\\':
        out += "\\\\";
        return;
    case L'{':
        out += "\\{";
        return;
    case L'}':
        out += "\\}";
        return;
    case L'\r':
    case L'\n':
        out += "\\par\r\n";
        return;
    case L'\t':
        out += "\\tab ";
        return;
    default:
        break;
    }
    const auto code = static_cast<char32_t>(ch);
    if (code >= 0x20 && code < 0x7F) {
        out += static_cast<char>(code);
    } else if (code < 0x20 || code == 0x7F || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        return; // no text
    } else if (code > 0xFFFF) {
        const char32_t v = code - 0x10000;
        WriteUnit(out, static_cast<std::uint16_t>(0xD800 + (v >> 10)));
        WriteUnit(out, static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
    } else {
        WriteUnit(out, static_cast<std::uint16_t>(code));
    }
}

} // namespace

bool IsRtf(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

bool ReadRtf(std::string_view rtf, size_t maxChars, RichRuns* out)
{
    if (!out || !IsRtf(rtf))
        return false;
    RichRuns runs;
    if (!RtfReader(rtf, maxChars).Read(&runs))
        return false;
    *out = std::move(runs);
    return true;
}

std::string WriteRtf(const RichRuns& runs)
{
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1 ";
    RichRun current;
    for (const RichRun& run : runs) {
        if (run.text.empty())
            continue;
        std::string change;
        if (run.bold != current.bold)
            change += run.bold ? "\\b" : "\\b0";
        if (run.italic != current.italic)
            change += run.italic ? "\\i" : "\\i0";
        if (run.underline != current.underline)
            change += run.underline ? "\\ul" : "\\ulnone";
        if (!change.empty())
            out += change + ' ';
        current = run;
        for (wchar_t ch : run.text)
            WriteChar(out, ch);
    }
    out += '}';
    return out;
}

std::wstring PlainTextOf(const RichRuns& runs)
{
    std::wstring text;
    for (const RichRun& run : runs)
        text += run.text;
    return text;
}

void AppendRun(RichRuns& runs, const RichRun& look, std::wstring_view text)
{
    if (text.empty())
        return;
    if (runs.empty() || !runs.back().SameLook(look)) {
        RichRun run = look;
        run.text.clear();
        runs.push_back(std::move(run));
    }
    runs.back().text.append(text);
}
