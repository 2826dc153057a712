#include "platform/error_text.h"

#include <cstring>
#include <locale.h>

namespace platform {

namespace {

// Created once and kept: a locale object costs a file lookup, and errors are shown rarely.
locale_t polishLocale() {
    static const locale_t locale = [] {
        for (const char* name : {"pl_PL.UTF-8", "pl_PL.utf8"}) {
            if (locale_t made = ::newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, name, nullptr))
                return made;
        }
        return locale_t{};
    }();
    return locale;
}

} // namespace

bool polishSystemMessages() {
    return polishLocale() != locale_t{};
}

std::string systemErrorText(int error) {
    if (const locale_t locale = polishLocale())
        return ::strerror_l(error, locale);
    char buffer[256];
    // The GNU strerror_r: returns the text, which may or may not be in the buffer.
    return ::strerror_r(error, buffer, sizeof buffer);
}

} // namespace platform
