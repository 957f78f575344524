// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The widget tests run inside one application object, offscreen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFont>
#include <QtGlobal>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/application.h"

namespace {

// The offscreen platform says so each time it is asked for what it lacks.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith(QLatin1String("This plugin does not support"))) {
        qt_message_output(type, context, message);
    }
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietOffscreen);
    ::testing::InitGoogleTest(&argc, argv);
    // Qt's own calls, which Windows has too.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef _WIN32
    // There the offscreen platform matches no family names (its faces come
    // from QT_QPA_FONTDIR): Arial's metric twin, as fontconfig picks it here.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"));
#endif
    // A desktop's own settings would change the geometry the tests check.
    for (const char* setting :
         {"QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
          "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING"}) {
        qunsetenv(setting);
    }
    // A runtime folder of the run's own, so that Qt makes none in /tmp.
    std::error_code ignored;
    const std::filesystem::path runtime =
        std::filesystem::temp_directory_path() /
        ("vialdex-ui-tests-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directory(runtime, ignored);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, ignored);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
    int status = 0;
    {
        vialdex::Application application(argc, argv);
        status = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(runtime, ignored);
    return status;
}
