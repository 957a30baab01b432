// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#pragma once

// What the fuzz targets share: a broken invariant ends the run, and one input read as text two
// ways.
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fuzzsupport {

// An invariant that does not hold aborts, so that libFuzzer keeps the input as a crash; `what`
// names the invariant in the log.
inline void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// The bytes as UTF-8 (invalid sequences become U+FFFD), and the same bytes as UTF-16 code units,
// so that any 16-bit character and lone surrogates are reached too.
inline std::array<QString, 2> textsOf(const std::uint8_t* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    return {QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)),
            QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()))};
}

}  // namespace fuzzsupport
