/*
 * Loads Qt's own Japanese texts and installs them in the application, which must already exist
 * because it becomes the translator's owner.
 */
#include "platform/widgets/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace fudena {

bool installQtTranslations() {
    // Set only after a successful load, so later calls return at once while a failed one can be
    // tried again.
    static QTranslator* installed = nullptr;
    if (installed != nullptr)
        return true;
    auto translator = std::make_unique<QTranslator>();
    // "qt_ja" pulls in the per-module files ("qtbase_ja", ...) that Debian installs beside it.
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    installed = translator.release();
    installed->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
    return true;
}

}  // namespace fudena
