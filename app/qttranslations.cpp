// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "app/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include <memory>

namespace fudena {
namespace {

const QLocale kJapanese(QLocale::Japanese, QLocale::Japan);

}  // namespace

bool installQtTranslations() {
    QLocale::setDefault(kJapanese);
    static QTranslator* installed = nullptr;
    if (installed != nullptr)
        return true;
    auto translator = std::make_unique<QTranslator>();
    // Every text of Qt's that Fudena shows is in "qtbase_ja". The "qt_ja" catalogue would pull in
    // every module's file and fails when one of them is missing, as in the Windows folder, which
    // carries this one only.
    if (!translator->load(kJapanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    installed = translator.release();
    installed->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
    return true;
}

JapaneseFormats::JapaneseFormats() {
    // The C library's locale is taken from the user's environment first, as the application
    // object would take it; when it sets it again from the changed environment below and the
    // system lacks a Japanese locale, the C library keeps this one.
    std::setlocale(LC_ALL, "");
    m_hadValue = qEnvironmentVariableIsSet("LC_ALL");
    m_value = qgetenv("LC_ALL");
    // LC_ALL outranks every other variable Qt reads the formats from.
    qputenv("LC_ALL", "ja_JP.UTF-8");
    m_set = true;
}

void JapaneseFormats::restoreEnvironment() {
    if (!m_set)
        return;
    m_set = false;
    // Qt has read the system locale by now if an application object exists; this makes sure.
    if (QCoreApplication::instance() != nullptr)
        (void)QLocale::system();
    if (m_hadValue)
        qputenv("LC_ALL", m_value);
    else
        qunsetenv("LC_ALL");
}

}  // namespace fudena
