// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The widget tests run inside one application object, offscreen.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <cstdlib>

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
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A desktop's own settings would change the geometry the tests check.
    for (const char* setting :
         {"QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
          "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING"}) {
        unsetenv(setting);
    }
    vialdex::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
