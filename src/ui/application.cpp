// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include <QAccessible>
#include <QIcon>
#include <QProxyStyle>

#include "drop_down_combo_box.h"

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
    QAccessible::installFactory(effectBoxAccessible);
    // Every window's icon, as the executable's is on Windows.
    setWindowIcon(QIcon(QStringLiteral(":/vialdex/vialdex-32.png")));
}

}  // namespace vialdex
