// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "dialogs/japanesefont.h"

#include <QStringList>

namespace fudena {
namespace {

const QString kUiFace = QStringLiteral("ＭＳ Ｐゴシック");

}  // namespace

void installJapaneseFont() {
    static const bool installed = [] {
        // Windows names the face in English outside Japanese systems; where it is
        // missing there, Windows' own Japanese interface faces are nearer than Qt's fallback.
        QFont::insertSubstitutions(
            kUiFace, {QStringLiteral("MS PGothic"), QStringLiteral("Yu Gothic UI"),
                      QStringLiteral("Meiryo UI"), QStringLiteral("MS UI Gothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                      QStringLiteral("VL PGothic"), QStringLiteral("Noto Sans CJK JP"),
                      QStringLiteral("Noto Sans JP"), QStringLiteral("TakaoPGothic")});
        return true;
    }();
    (void)installed;
}

QFont uiFont() {
    installJapaneseFont();
    QFont font(kUiFace);
    font.setPixelSize(12);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace fudena
