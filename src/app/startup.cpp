// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include <QDir>
#include <QLibraryInfo>
#include <QtGlobal>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "data/file_access.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "ui/memory_policy.h"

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

// While the application object starts, the platform's messages are held:
// Qt's own, formatted, and what they say. What failed decides what is said.
// With no graphical session at all, or a display named that cannot be
// reached, one line says so in place of Qt's advice to reinstall. With a
// plugin missing, Qt's explanation stands, followed by what to install or
// set. Any other failure shows Qt's reasons and says only that the window
// could not be started.
struct HeldMessage {
    std::string formatted;
    QString text;
};
// Made at their first use, not before main.
std::vector<HeldMessage>& heldMessages() {
    static std::vector<HeldMessage> messages;
    return messages;
}
std::string& platformAskedFor() {
    static std::string platform;
    return platform;
}

// The displays named that could not be reached, as Qt's messages tell them
// ("could not connect to display :9" from X, "Failed to create wl_display"
// from Wayland); an X display is named only when one was given.
std::vector<std::string> unreachableDisplays() {
    static const QString x = QStringLiteral("could not connect to display ");
    std::vector<std::string> displays;
    for (const HeldMessage& message : heldMessages()) {
        if (message.text.startsWith(x)) {
            const QString name = message.text.mid(x.size()).trimmed();
            if (!name.isEmpty()) {
                displays.push_back("display " + name.toLocal8Bit().toStdString());
            }
        } else if (message.text.startsWith(QLatin1String("Failed to create wl_display"))) {
            displays.push_back(
                std::string("Wayland display ") +
                (isSet("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "wayland-0"));
        }
    }
    return displays;
}

bool pluginMissing() {
    for (const HeldMessage& message : heldMessages()) {
        if (message.text.startsWith(QLatin1String("Could not find the Qt platform plugin"))) {
            return true;
        }
    }
    return false;
}

void printHeldMessages() {
    for (const HeldMessage& message : heldMessages()) {
        std::fprintf(stderr, "%s\n", message.formatted.c_str());
    }
}

[[noreturn]] void cannotOpenWindow(const QString& fatalMessage) {
    const bool xOrWayland = platformAskedFor().empty() || platformAskedFor().starts_with("xcb") ||
                            platformAskedFor().starts_with("wayland");
    const std::vector<std::string> displays = unreachableDisplays();
    const bool waylandWithoutPlugin =
        isSet("WAYLAND_DISPLAY") && !isSet("DISPLAY") && !waylandPluginInstalled();
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && xOrWayland) {
        std::fprintf(stderr,
                     "vialdex: cannot open a window: no display could be opened; %s needs "
                     "a graphical session (DISPLAY or WAYLAND_DISPLAY set to a running one)\n",
                     kApplicationName);
    } else if (!displays.empty()) {
        std::string names = displays.front();
        for (std::size_t i = 1; i < displays.size(); ++i) {
            names += " or " + displays[i];
        }
        std::fprintf(stderr, "vialdex: cannot open %s\n", names.c_str());
    } else if (pluginMissing() || waylandWithoutPlugin) {
        printHeldMessages();
        std::fprintf(stderr, "%s\n", fatalMessage.toLocal8Bit().constData());
        if (waylandWithoutPlugin) {
            std::fputs(
                "vialdex: cannot open a window on this Wayland session: Qt's Wayland "
                "platform plugin is not installed (on Debian: the package qt6-wayland)\n",
                stderr);
        } else {
            std::fprintf(stderr,
                         "vialdex: cannot open a window: Qt's platform plugin \"%s\" could not "
                         "be loaded (see above); install it (on Debian, qt6-wayland holds the "
                         "Wayland plugin) or set QT_QPA_PLATFORM to a plugin Qt lists\n",
                         platformAskedFor().empty() ? "xcb" : platformAskedFor().c_str());
        }
    } else {
        printHeldMessages();
        // Qt's closing text guesses (reinstalling); a plugin's own is a reason.
        if (!fatalMessage.startsWith(QLatin1String("This application failed to start"))) {
            std::fprintf(stderr, "%s\n", fatalMessage.toLocal8Bit().constData());
        }
        std::fputs(
            "vialdex: cannot open a window: the window could not be started (Qt's "
            "reason is above)\n",
            stderr);
    }
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void startingMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        cannotOpenWindow(message);
    }
    // The Wayland plugin says it cannot reach its display without a category.
    if ((context.category != nullptr && std::strncmp(context.category, "qt.qpa.", 7) == 0) ||
        message.startsWith(QLatin1String("Failed to create wl_display"))) {
        heldMessages().push_back(
            {qFormatLogMessage(type, context, message).toStdString(), message});
        return;
    }
    qt_message_output(type, context, message);
}

// The address space that building the main window took (2.3 MiB, Release,
// offscreen), and twice that.
constexpr std::size_t kWindowBytes = std::size_t{5} << 20;

// Ends the program when memory is too short for it to go on safely
// (memory_policy.h): Qt's own allocations would fail where nothing checks.
void ensureRoomToStart(std::size_t bytes) {
    if (!haveRoomToStart(bytes)) {
        std::fprintf(stderr, "vialdex: cannot open a window: there is not enough free memory\n");
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace

int runVialdex(int& argc, char** argv, const std::function<void(QWidget&)>& shown) {
    if (const std::optional<int> answered = answerCommandLine(argc, argv)) {
        return *answered;
    }
    platformAskedFor() = requestedPlatform(argc, argv);
    const QtMessageHandler previous = qInstallMessageHandler(startingMessage);
    Application application(argc, argv);
    qInstallMessageHandler(previous);
    printHeldMessages();

    ensureRoomToStart(kWindowBytes);
    // Its creation loads the effect names; it makes the About box when
    // first asked for it.
    TForm1 form1(executableFolder());
    form1.show();
    ensureRoomToStart(0);
    if (shown) {
        shown(form1);
    }
    return QApplication::exec();
}

}  // namespace vialdex
