// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "data/file_access.h"
#include "ui/application.h"
#include "ui/form1.h"

namespace vialdex {

namespace {

constexpr char kUsage[] =
    "Usage: vialdex [--help | --version]\n"
    "Looks up potion recipes: pick the effect a potion is to have and press\n"
    "Calculate to list every potion that gives it, with its ingredients and\n"
    "side effects. The recipes are read from the data folder beside the program.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

// --help and --version answer without a display, with the exit code; any
// other argument is left to the window, which takes none.
std::optional<int> answerCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return EXIT_SUCCESS;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", kApplicationName, kApplicationVersion);
            return EXIT_SUCCESS;
        }
    }
    return std::nullopt;
}

// While the application object starts, the platform's messages are held: if
// no display can be opened, one clear line says so in place of Qt's advice
// to reinstall, and the program ends.
std::vector<std::string> heldMessages;

void startingMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "vialdex: cannot open a window: no display could be opened; %s needs "
                     "a graphical session (DISPLAY or WAYLAND_DISPLAY set to a running one)\n",
                     kApplicationName);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (context.category != nullptr && std::strncmp(context.category, "qt.qpa.", 7) == 0) {
        heldMessages.push_back(qFormatLogMessage(type, context, message).toStdString());
        return;
    }
    qt_message_output(type, context, message);
}

}  // namespace

int runVialdex(int& argc, char** argv, const std::function<void(QWidget&)>& shown) {
    if (const std::optional<int> answered = answerCommandLine(argc, argv)) {
        return *answered;
    }
    const QtMessageHandler previous = qInstallMessageHandler(startingMessage);
    Application application(argc, argv);
    qInstallMessageHandler(previous);
    for (const std::string& message : heldMessages) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }

    // Its creation loads the effect names; it makes the About box when
    // first asked for it.
    TForm1 form1(executableFolder());
    form1.show();
    if (shown) {
        shown(form1);
    }
    return QApplication::exec();
}

}  // namespace vialdex
