/*
 * Builds the text the page dialog hands to the opener: a check for a real web address, the mailto:
 * address of a new message, and the memo's text split into lines. mailtoAddress encodes the
 * subject and each body line with appendHeaderValue. It relies on memoLines having removed the
 * line breaks, which it puts back as encoded CR LF.
 */
#include "cleaner/tools/page_address.h"

namespace cleaner {

namespace {

// Percent-encodes the characters that would end the header value or the address early ("&"
// the next header, "#" a fragment, "?" a second query) or be decoded ("%").
void appendHeaderValue(std::string& address, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '%':
            address += "%25";
            break;
        case '&':
            address += "%26";
            break;
        case '#':
            address += "%23";
            break;
        case '?':
            address += "%3F";
            break;
        default:
            address += c;
        }
    }
}

} // namespace

bool isWebAddressGiven(std::string_view address) {
    return !address.empty() && address != kWebPrefix;
}

std::string mailtoAddress(std::string_view recipient, std::string_view subject,
                          const std::vector<std::string>& bodyLines) {
    std::string address = "mailto:";
    address += recipient;
    address += "?Subject=";
    appendHeaderValue(address, subject);
    address += "&Body=";
    for (const std::string& line : bodyLines) {
        // Each line, the first too, gets an encoded CR LF before it, so lines {"a","b"} give
        // "&Body=%0D%0Aa%0D%0Ab".
        address += "%0D%0A";
        appendHeaderValue(address, line);
    }
    return address;
}

std::vector<std::string> memoLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        // A CR directly followed by LF is one break: "a\r\nb" gives {"a","b"}, while "a\n\rb"
        // gives {"a","","b"}.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

} // namespace cleaner
