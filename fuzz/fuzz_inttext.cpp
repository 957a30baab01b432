// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The settings file's integer rule on any text: it gives the caller's default or a number whose
// own decimal and hex texts read back to it, and agrees with a plain reading of the rule built
// on std::from_chars.
//
// Input: the text as UTF-8 (invalid sequences become U+FFFD); the same bytes taken as UTF-16
// code units give a second text, so that any 16-bit character and lone surrogates reach it too.

#include "fuzz/fuzz_support.h"
#include "settings/inttext.h"

#include <QString>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using fudena::strToIntDef;
using fuzzsupport::check;

// Two defaults that no text can give at the same time tell a default apart from a number.
constexpr int kDefaultA = 123456789;
constexpr int kDefaultB = -987654321;

// All digits (from_chars alone would take a prefix of them and a "-" in front).
std::optional<std::uint64_t> unsignedValue(std::string_view digits, int base) {
    std::uint64_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.empty() || digits.front() == '-' || error != std::errc() ||
        end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> reference(const QString& text) {
    // Characters beyond Latin-1 become "?", which plays no part in the rule.
    const std::string latin1 = text.toLatin1().toStdString();
    std::string_view s = latin1;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        const auto bits = unsignedValue(s, 16);
        if (!bits || *bits > 0xFFFFFFFFu) {
            return std::nullopt;
        }
        return int(std::uint32_t(*bits));
    }
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    if (!s.empty() && (s.front() == '$' || s.front() == 'x' || s.front() == 'X')) {
        const auto bits = unsignedValue(s.substr(1), 16);
        if (!bits || *bits > 0xFFFFFFFFu) {
            return std::nullopt;
        }
        return int(std::uint32_t(*bits));
    }
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        s.remove_prefix(1);
    }
    const auto magnitude = unsignedValue(s, 10);
    if (!magnitude || *magnitude > (negative ? 2147483648u : 2147483647u)) {
        return std::nullopt;
    }
    return int(negative ? -std::int64_t(*magnitude) : std::int64_t(*magnitude));
}

void checkText(const QString& text) {
    const int a = strToIntDef(text, kDefaultA);
    const int b = strToIntDef(text, kDefaultB);
    const std::optional<int> expected = reference(text);
    if (a != b) {
        check(a == kDefaultA && b == kDefaultB, "a rejected text gives exactly the default");
        check(!expected, "the reference rejects it too");
        return;
    }
    check(expected == a, "the reference gives the same number");
    check(strToIntDef(QString::number(a), kDefaultA) == a, "the decimal text reads back");
    check(strToIntDef(QStringLiteral("$") + QString::number(std::uint32_t(a), 16), kDefaultA) == a,
          "the hex text reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const QString& text : fuzzsupport::textsOf(data, size))
        checkText(text);
    return 0;
}
