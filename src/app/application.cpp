/*
 * Wraps QApplication in one object that owns the windows, centres and shows the first of them and
 * runs the event loop. handleEvent turns a handler's exception into an error box; it reaches the
 * object through a static pointer that the constructor sets and the destructor clears.
 * errorBoxText builds the box's text, which can mix two encodings.
 */
#include "application.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QWidget>
#include <stdexcept>

#include "ansi_text.h"

namespace vialdex {

namespace {

Application* theApplication = nullptr;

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

Application::Application(int& argc, char** argv) : qt_(std::make_unique<QApplication>(argc, argv)) {
    // QApplication takes ownership of the style, so nothing here deletes it.
    QApplication::setStyle(new HintTimingStyle);
    theApplication = this;
}

Application::~Application() {
    // Windows go before the QApplication that they need.
    while (!forms_.empty()) {
        // The newest window goes first and the main window last. theApplication is still set, so a
        // failure reported meanwhile finds the object.
        forms_.pop_back();
    }
    theApplication = nullptr;
}

Application* Application::instance() {
    return theApplication;
}

void Application::adopt(std::unique_ptr<QWidget> form) {
    forms_.push_back(std::move(form));
}

QWidget* Application::mainForm() const {
    return forms_.empty() ? nullptr : forms_.front().get();
}

int Application::run() {
    QWidget* form = mainForm();
    if (form == nullptr) {
        return 0;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect frame = form->frameGeometry();
        // With an available area of 1920 by 1040 at the origin, center() is (959, 519), so a 400
        // by 300 frame moves to (759, 369).
        form->move(screen->availableGeometry().center() -
                   QPoint(frame.width() / 2, frame.height() / 2));
    }
    form->show();
    return QApplication::exec();
}

void Application::showException(const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, title_, errorBoxText(error.what(), programFolder_),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

QString errorBoxText(std::string_view what, std::string_view programFolder) {
    QString text;
    std::string_view rest = what;
    // An empty folder would match at position 0 and remove nothing, so the loop would never end.
    while (!programFolder.empty()) {
        const std::size_t at = rest.find(programFolder);
        if (at == std::string_view::npos) {
            break;
        }
        text += fromAnsi(rest.substr(0, at));
        text += QFile::decodeName(
            QByteArray(programFolder.data(), static_cast<qsizetype>(programFolder.size())));
        rest.remove_prefix(at + programFolder.size());
    }
    text += fromAnsi(rest);
    // A text ending in "t" gets a stop; one ending in ")" does not, as ")" sorts before ".". The
    // cast keeps bytes from 0x80 up from comparing as negative where char is signed.
    if (!what.empty() && static_cast<unsigned char>(what.back()) > '.') {
        text += QLatin1Char('.');
    }
    return text;
}

void handleEvent(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        // With no application object there is nothing to show the failure with, and it is dropped.
        if (Application* app = Application::instance()) {
            app->showException(error);
        }
    } catch (...) {
        if (Application* app = Application::instance()) {
            app->showException(std::runtime_error("Unknown failure"));
        }
    }
}

}  // namespace vialdex
