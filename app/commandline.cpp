// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include "app/commandline.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

namespace fudena {
namespace {

// Qt's documented options, with one dash or two. Those in the first list take the next argument
// as their value.
constexpr std::array kQtOptionsWithValue = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowtitle",
    "title",
    "qwindowicon",
    "icon",
    "session",
    "display",
    "name",
    "visual",
    "style",
    "stylesheet",
};
// These stand alone: the argument after one is checked in its own right.
constexpr std::array kQtFlags = {"reverse",     "testability", "sync",
                                 "widgetcount", "nograb",      "dograb"};
// Options Qt also takes in the form -option=value.
constexpr std::array kQtOptionsJoined = {"style=", "stylesheet=", "qmljsdebugger="};

// N is deduced, so lists of different lengths share this one function. The whole name must match,
// case included: "style" is found, "style=fusion" is not.
template <std::size_t N>
bool among(const std::array<const char*, N>& names, const QString& name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* n) { return name == QLatin1String(n); });
}

QString helpText(const QString& program) {
    return QStringLiteral(
               "Usage: %1 [--help | --version]\n"
               "Practise Japanese brush calligraphy with the mouse.\n"
               "\n"
               "  -h, --help     print this help and exit\n"
               "  -v, --version  print the version and exit\n"
               "\n"
               "Qt's standard options (-platform, -display, -style, ...) are accepted too.\n"
               "The user guide, in Japanese, opens with F1.\n")
        .arg(program);
}

}  // namespace

// Only judges the arguments; the list itself stays as it is. An empty list skips the loop and
// means Run.
CommandLine parseCommandLine(const QStringList& arguments, const QString& version) {
    // "/usr/bin/fudena" gives "fudena". The empty case is tested first because first() needs an
    // element.
    const QString program =
        arguments.isEmpty() ? QStringLiteral("fudena") : QFileInfo(arguments.first()).fileName();
    // The two-argument arg() fills both places in one pass, so a "%1" typed by the user inside
    // `what` is printed as it stands.
    const auto error = [&](const QString& what) {
        return CommandLine{
            CommandLine::Action::Error,
            QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(program, what)};
    };
    // Read in order, as getopt does: the first of --help, --version and a wrong argument decides.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--help" || argument == u"-h")
            return {CommandLine::Action::Help, helpText(program)};
        if (argument == u"--version" || argument == u"-v")
            return {CommandLine::Action::Version, QStringLiteral("%1 %2\n").arg(program, version)};
        // A lone "-" or "--" names no option, so both are refused here along with plain words;
        // "--" does not end the options.
        if (!argument.startsWith(u'-') || argument == u"-" || argument == u"--")
            return error(QStringLiteral("unexpected argument '%1'").arg(argument));
        // "-platform" and "--platform" both become "platform", while "---platform" keeps a dash
        // and ends as unknown.
        const QString name = argument.mid(argument.startsWith(u"--") ? 2 : 1);
        // With "-title --help" the second word is the title, so no help is printed and the program
        // runs.
        if (among(kQtOptionsWithValue, name)) {
            ++i;  // its value, whatever it looks like
            continue;
        }
        // The "=" is part of the prefix: "-style=fusion" carries its own value and skips nothing,
        // whereas "-style" was handled above.
        const bool joined =
            std::any_of(kQtOptionsJoined.begin(), kQtOptionsJoined.end(),
                        [&](const char* n) { return name.startsWith(QLatin1String(n)); });
        if (!joined && !among(kQtFlags, name))
            return error(QStringLiteral("unknown option '%1'").arg(argument));
    }
    // The default CommandLine: action Run, no text.
    return {};
}

}  // namespace fudena
