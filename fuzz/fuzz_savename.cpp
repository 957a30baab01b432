// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

// The save-name rules on any name: the result is the name itself followed by the format's
// extension or by nothing, nothing is appended exactly when the file's own extension already
// fits, and a second pass changes nothing.
//
// Input: the first byte minus '0' is the format ('0' BMP, '1' JPEG, anything else another
// number); the rest is the name as UTF-8, and again as UTF-16 code units for lone surrogates
// and any other 16-bit character.

#include "export/saveformat.h"
#include "fuzz/fuzz_support.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

using fudena::withSaveExtension;
using fuzzsupport::check;

bool sameAscii(QStringView a, QStringView b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode();
        char16_t y = b[i].unicode();
        x = (x >= u'A' && x <= u'Z') ? char16_t(x + (u'a' - u'A')) : x;
        y = (y >= u'A' && y <= u'Z') ? char16_t(y + (u'a' - u'A')) : y;
        if (x != y) {
            return false;
        }
    }
    return true;
}

// The file's own extension: from the last dot of its last path element.
QStringView extensionOf(QStringView name) {
    const QStringView file = name.sliced(name.lastIndexOf(u'/') + 1);
    const qsizetype dot = file.lastIndexOf(u'.');
    return dot < 0 ? QStringView() : file.sliced(dot);
}

void checkName(const QString& name, int saveFType) {
    const QString result = withSaveExtension(name, saveFType);
    check(result.startsWith(name, Qt::CaseSensitive), "the name is kept as typed");
    const QStringView added = QStringView(result).sliced(name.size());
    const QStringView extension = extensionOf(name);
    switch (saveFType) {
        case fudena::kSaveBmp:
            check(added == (sameAscii(extension, u".bmp") ? u"" : u".bmp"),
                  "\".bmp\" is added unless the name has it");
            break;
        case fudena::kSaveJpeg:
            check(added == (sameAscii(extension, u".jpg") || sameAscii(extension, u".jpeg")
                                ? u""
                                : u".jpg"),
                  "\".jpg\" is added unless the name has it or \".jpeg\"");
            break;
        default:
            check(added.isEmpty(), "other formats add nothing");
    }
    check(withSaveExtension(result, saveFType) == result, "a second pass changes nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int saveFType = int(data[0]) - '0';
    for (const QString& name : fuzzsupport::textsOf(data + 1, size - 1))
        checkName(name, saveFType);
    return 0;
}
