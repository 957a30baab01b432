// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include <QApplication>
#include <cstdio>

#include "app/commandline.h"
#include "app/qttranslations.h"
#include "app/tform1.h"
#include "platform/core/displaychoice.h"
#include "platform/core/shippedfonts.h"
#include "platform/core/terminal.h"
#include "platform/widgets/sessionend.h"

namespace {

// --help and --version answer on the terminal before anything needs a display. Returns the
// exit status, or -1 when the program is to run.
int answerCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const fudena::CommandLine line =
        fudena::parseCommandLine(arguments, QStringLiteral(FUDENA_VERSION));
    if (line.action == fudena::CommandLine::Action::Run)
        return -1;
    fudena::useParentTerminal();
    const bool error = line.action == fudena::CommandLine::Action::Error;
    std::FILE* out = error ? stderr : stdout;
    std::fputs(line.text.toLocal8Bit().constData(), out);
    // A closed pipe or a full disk behind standard output is a failure like any other.
    const bool written = std::fflush(out) == 0 && !std::ferror(out);
    return error ? 2 : written ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // First of all, before anything that may wait (the display, a message box at start-up): a
    // signal that ends the session waits until the close query can run.
    fudena::SessionEnd::catchSignals();
    if (const int status = answerCommandLine(argc, argv); status >= 0)
        return status;

    fudena::chooseDisplay(argc, argv);
    fudena::JapaneseFormats japaneseFormats;
    QApplication application(argc, argv);
    japaneseFormats.restoreEnvironment();
    fudena::installShippedFonts();
    fudena::installQtTranslations();
    // Lets the desktop match the window to its menu entry and the entry's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(FUDENA_APP_ID));

    // Watching before the window is made: an error box while it is made or first shown runs a
    // loop of its own, which a signal must end too. Before the window exists there is nothing to
    // write.
    const fudena::SessionEnd sessionEnd([] {
        if (Form1 != nullptr)
            Form1->runCloseQuery();
    });
    Form1 = new TForm1(fudena::findAppPaths());
    // In the state the settings gave it, also where top-level windows would be shown full
    // screen (the browser): there it is a window of its own in the page, with its caption.
    if (!sessionEnd.ending())
        Form1->setVisible(true);
    // A signal that ended a loop at start-up has ended the session: no loop starts again.
    const int result = sessionEnd.ending() ? 0 : QApplication::exec();
    delete Form1;
    Form1 = nullptr;
    fudena::endBeforeWaylandTeardown(result);
    return result;
}
