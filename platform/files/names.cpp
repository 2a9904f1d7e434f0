/*
 * Case-folds CP1252 names through the inline table, compares names by length and then by folded
 * bytes, and converts names between CP1252 and UTF-8. Decoding goes through NextUtf8, and any
 * invalid sequence keeps the whole text as its raw bytes.
 */
#include "names.h"

#include <optional>

#include "platform/text/cp1252.h"

namespace platform::files {

std::string FoldCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = FoldCase(c);
    return out;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    // Folding never changes a byte count, so differing lengths can never match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}

std::string Cp1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const char16_t u = Cp1252ToUnicode(static_cast<unsigned char>(c));
        // A char16_t is at most 0xFFFF, so three bytes always suffice; for example, u = 0xE9 gives
        // 0xC3 (0xC0 | 3) and then 0xA9 (0x80 | 0x29).
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

namespace detail {

bool NextUtf8(std::string_view text, std::size_t& at, char32_t& cp)
{
    // `at` must be below `text.size()`: this first byte is read unchecked.
    const auto b = static_cast<unsigned char>(text[at]);
    std::size_t len;
    if (b < 0x80) {
        cp = b;
        ++at;
        return true;
    }
    if ((b & 0xE0) == 0xC0) {
        cp = b & 0x1F;
        len = 2;
    } else if ((b & 0xF0) == 0xE0) {
        cp = b & 0x0F;
        len = 3;
    } else if ((b & 0xF8) == 0xF0) {
        cp = b & 0x07;
        len = 4;
    } else {
        return false;
    }
    // A lead byte whose sequence runs past the end is refused.
    if (at + len > text.size())
        return false;
    for (std::size_t k = 1; k < len; ++k) {
        const auto cont = static_cast<unsigned char>(text[at + k]);
        if ((cont & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (cont & 0x3F);
    }
    // For example, 0xC0 0x80 decodes to 0 in two bytes and is refused, since 0 fits in one byte.
    const bool overlong =
        (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    // Only success moves `at`, so failing leaves it where it was.
    at += len;
    return true;
}

} // namespace detail

namespace {

std::optional<std::string> DecodeUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    char32_t cp;
    for (std::size_t i = 0; i < text.size();) {
        if (!detail::NextUtf8(text, i, cp))
            return std::nullopt;
        // Characters past U+FFFF cannot be passed as a char16_t, so they become '?' directly.
        out.push_back(cp > 0xFFFF ? '?' : UnicodeToCp1252(static_cast<char16_t>(cp)));
    }
    return out;
}

} // namespace

std::string Utf8ToCp1252(std::string_view text)
{
    // All or nothing: a single bad sequence anywhere keeps every byte as it was.
    if (auto decoded = DecodeUtf8(text))
        return *decoded;
    return std::string(text);
}

} // namespace platform::files
