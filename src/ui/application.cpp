// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include <QProxyStyle>

namespace vialdex {

namespace {

// A hint shows once the pointer has rested half a second on its control.
class HintTimingStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay) {
            return 500;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QLatin1String(kApplicationName));
    setApplicationVersion(QLatin1String(kApplicationVersion));
    // Ties the windows to the installed desktop entry and its icon.
    setDesktopFileName(QStringLiteral(VIALDEX_APP_ID));
    setStyle(new HintTimingStyle);
}

}  // namespace vialdex
