// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include <QDir>
#include <QLibraryInfo>
#include <QtGlobal>
#include <cerrno>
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

// The terminal's texts stay in English: they are written before the
// application object, which would load any translation, exists.
constexpr char kUsage[] =
    "Usage: vialdex [--help | --version]\n"
    "Looks up potion recipes: pick the effect a potion is to have and press\n"
    "Calculate to list every potion that gives it, with its ingredients and\n"
    "side effects. The recipes are read from the data folder beside the program.\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

// The exit code once a text is written to standard output: a text that
// could not be written (a full disk, a closed pipe) is a failure.
int written() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "vialdex: cannot write to standard output: %s\n",
                     std::strerror(errno));
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

// --help and --version answer without a display, with the exit code; any
// other argument is left to the window, which takes none.
std::optional<int> answerCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return written();
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", kApplicationName, kApplicationVersion);
            return written();
        }
    }
    return std::nullopt;
}

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// The platform plugin asked for by -platform or QT_QPA_PLATFORM, or empty.
std::string requestedPlatform(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return argv[i + 1];
        }
    }
    return isSet("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
}

bool waylandPluginInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("*qwayland*")}, QDir::Files).isEmpty();
}

// While the application object starts, the platform's messages are held. If
// there is no graphical session at all, one clear line says so in place of
// Qt's advice to reinstall; otherwise Qt's own explanation stands, followed
// by what to install or set.
std::vector<std::string> heldMessages;
std::string platformAskedFor;

[[noreturn]] void cannotOpenWindow(const QString& fatalMessage) {
    const bool xOrWayland = platformAskedFor.empty() || platformAskedFor.starts_with("xcb") ||
                            platformAskedFor.starts_with("wayland");
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && xOrWayland) {
        std::fprintf(stderr,
                     "vialdex: cannot open a window: no display could be opened; %s needs "
                     "a graphical session (DISPLAY or WAYLAND_DISPLAY set to a running one)\n",
                     kApplicationName);
    } else {
        for (const std::string& message : heldMessages) {
            std::fprintf(stderr, "%s\n", message.c_str());
        }
        std::fprintf(stderr, "%s\n", fatalMessage.toLocal8Bit().constData());
        if (isSet("WAYLAND_DISPLAY") && !isSet("DISPLAY") && !waylandPluginInstalled()) {
            std::fputs(
                "vialdex: cannot open a window on this Wayland session: Qt's Wayland "
                "platform plugin is not installed (on Debian: the package qt6-wayland)\n",
                stderr);
        } else {
            std::fprintf(stderr,
                         "vialdex: cannot open a window: Qt's platform plugin \"%s\" could not "
                         "be loaded (see above); install it (on Debian, qt6-wayland holds the "
                         "Wayland plugin) or set QT_QPA_PLATFORM to a plugin Qt lists\n",
                         platformAskedFor.empty() ? "xcb" : platformAskedFor.c_str());
        }
    }
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void startingMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        cannotOpenWindow(message);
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
    platformAskedFor = requestedPlatform(argc, argv);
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
