/*
 * Changes and compares case for ASCII letters only; every other byte passes through unchanged.
 * Counts and cuts UTF-8 text by its lead bytes without decoding it.
 */
#include "common/letter_case.h"

namespace common {

namespace {

char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isContinuationByte(char c) {
    // Continuation bytes look like 10xxxxxx; every other byte counts as the start of a character,
    // so a stray byte in invalid UTF-8 counts as one character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string toUpperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = upperAscii(c);
    return result;
}

std::string toLowerAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = lowerAscii(c);
    return result;
}

bool equalsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) {
        if (!isContinuationByte(c))
            ++count;
    }
    return count;
}

std::string leftCharacters(std::string_view utf8, std::size_t n) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (!isContinuationByte(utf8[i])) {
            // Cuts just before the lead byte of character n+1: for "héllo" with n 2, the byte "l"
            // at index 3 is reached with characters 2, giving "hé".
            if (characters == n)
                return std::string(utf8.substr(0, i));
            ++characters;
        }
    }
    // When n is at least the character count, the whole text is returned.
    return std::string(utf8);
}

std::string_view trimmedBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    // An empty or blank-only text gives an empty view; the result is a view into the caller's
    // text.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace common
