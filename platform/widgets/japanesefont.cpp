/*
 * Registers substitutes for the designed face, then hands out fonts under its own name, so Qt
 * turns to a substitute only where that face is missing.
 */
#include "platform/widgets/japanesefont.h"

#include <QStringList>

namespace fudena {
namespace {

const QString kDesignedFace = QStringLiteral("ＭＳ Ｐゴシック");

}  // namespace

void installJapaneseFont() {
    static const bool installed = [] {
        // Qt tries these in list order.
        QFont::insertSubstitutions(
            kDesignedFace, {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                            QStringLiteral("VL PGothic"), QStringLiteral("Noto Sans CJK JP"),
                            QStringLiteral("Noto Sans JP"), QStringLiteral("TakaoPGothic")});
        return true;
    }();
    (void)installed;
}

QFont designedFont() {
    installJapaneseFont();
    QFont font(kDesignedFace);
    // Pixels, unlike points, do not scale with the screen's DPI setting.
    font.setPixelSize(12);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace fudena
