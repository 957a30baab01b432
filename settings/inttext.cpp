// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "settings/inttext.h"

#include <cstdint>
#include <optional>

namespace fudena {

namespace {

// Other white space is no blank: a leading line feed reaches parseDecimal() and fails there.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Gives -1 for anything but a hex digit; parseHex() must test for it before its unsigned cast.
int hexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// Values are accumulated in 64 bits and checked after every digit, so a run of millions of
// digits costs one pass and can never wrap around into a plausible number.
std::optional<int> parseHex(QStringView digits) {
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (QChar c : digits) {
        const int d = hexDigitValue(c);
        if (d < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint64_t>(d);
        // Leading zeros are free, since the value is limited and not the digit count.
        if (value > 0xFFFFFFFFu) {
            return std::nullopt;
        }
    }
    // The 32 bits are taken as two's complement, so "FFFFFFFF" gives -1 and "80000000" the
    // smallest int.
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

// Takes one sign at most and digits to the very end: "+-5" and "12 " both fail.
std::optional<int> parseDecimal(QStringView text) {
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // The magnitude is built up positive, so a minus allows one more: "-2147483648" passes,
    // "2147483648" does not.
    const std::int64_t limit = negative ? std::int64_t{INT32_MAX} + 1 : std::int64_t{INT32_MAX};
    std::int64_t value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

int strToIntDef(QStringView text, int defaultValue) {
    bool cStylePrefix = false;
    // Tested before blanks are skipped, so " 0x10" goes to parseDecimal(), stops at the 'x' and
    // gives the default, while " x10" gives 16.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        cStylePrefix = true;
        text = text.mid(2);
    }
    // Blanks after "0x" stay in the text and make parseHex() fail.
    if (!cStylePrefix) {
        while (!text.isEmpty() && isBlank(text.front())) {
            text = text.mid(1);
        }
    }
    std::optional<int> result;
    if (cStylePrefix) {
        result = parseHex(text);
    } else if (!text.isEmpty() &&
               (text.front() == u'$' || text.front() == u'x' || text.front() == u'X')) {
        // A lone "$" leaves no digits and gives the default; so does "-$10", which starts with a
        // sign and is read as decimal.
        result = parseHex(text.mid(1));
    } else {
        result = parseDecimal(text);
    }
    return result.value_or(defaultValue);
}

}  // namespace fudena
