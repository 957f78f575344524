// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "application.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QIcon>
#include <QProxyStyle>

#include "drop_down_combo_box.h"
#include "form1.h"
#include "listing_memo.h"
#include "memory_policy.h"
#include "result_description.h"

namespace vialdex {

namespace {

// A hint shows once the pointer has rested half a second on its control.
class HintTimingStyle : public QProxyStyle {
    Q_OBJECT

  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay) {
            return 500;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The main window as a screen reader meets it: a frame named by its caption,
// as a main window or a dialog is. (Qt gives a plain widget at the top the
// role of a filler, which screen readers neither announce nor give a title.)
QAccessibleInterface* mainWindowAccessible(QObject* object) {
    auto* form = qobject_cast<TForm1*>(object);
    return form != nullptr ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

// The one factory: the effect boxes, the memos, the main window and its
// spoken notice.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (QAccessibleInterface* box = effectBoxAccessible(className, object)) {
        return box;
    }
    if (QAccessibleInterface* memo = listingMemoAccessible(className, object)) {
        return memo;
    }
    if (QAccessibleInterface* notice = spokenNoticeAccessible(object)) {
        return notice;
    }
    return mainWindowAccessible(object);
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QLatin1String(kApplicationName));
    setApplicationVersion(QLatin1String(kApplicationVersion));
    // Ties the windows to the installed desktop entry and its icon.
    setDesktopFileName(QStringLiteral(VIALDEX_APP_ID));
    setStyle(new HintTimingStyle);
    QAccessible::installFactory(accessibleFor);
    // Every window's icon, as the executable's is on Windows.
    setWindowIcon(QIcon(QStringLiteral(":/vialdex/vialdex-32.png")));
    keepMemoryCushion();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    return deliverOrShowOutOfMemory([&] { return QApplication::notify(receiver, event); });
}

}  // namespace vialdex

#include "application.moc"
