// The application object: initialisation, the title, the windows it owns,
// the event loop and the default display of a failure.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QApplication;
class QWidget;

namespace vialdex {

class Application {
  public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object, or nullptr.
    static Application* instance();

    void setTitle(const QString& title) { title_ = title; }
    const QString& title() const { return title_; }

    // The program folder as the file system spells it, which error texts
    // name in front of the data's own Windows-1252 bytes.
    void setProgramFolder(std::string folder) { programFolder_ = std::move(folder); }

    // Creates a window that the application owns until it ends; the first
    // one created is the main window.
    template <typename Form, typename... Args>
    Form* createForm(Args&&... args) {
        auto form = std::make_unique<Form>(std::forward<Args>(args)...);
        Form* created = form.get();
        adopt(std::move(form));
        return created;
    }
    QWidget* mainForm() const;

    // Shows the main window centred on the screen and runs the event loop
    // until it is closed.
    int run();

    // The default error display: a box with the title as caption, the stop
    // icon, one OK button and the failure's text.
    void showException(const std::exception& error);

  private:
    void adopt(std::unique_ptr<QWidget> form);

    std::unique_ptr<QApplication> qt_;
    QString title_;
    std::string programFolder_;
    std::vector<std::unique_ptr<QWidget>> forms_;
};

// The failure's text as the error box shows it: decoded from Windows-1252
// but for the program folder, which is decoded as a file name; with a full
// stop appended when it is not empty and its last byte sorts after ".".
QString errorBoxText(std::string_view what, std::string_view programFolder = {});

// Runs one event handler. A failure ends the handler and is shown by the
// application here, so no exception crosses a Qt frame.
void handleEvent(const std::function<void()>& handler);

// A slot that runs form->handler() through handleEvent.
template <typename Form>
auto guarded(Form* form, void (Form::*handler)()) {
    return [form, handler] { handleEvent([form, handler] { (form->*handler)(); }); };
}

}  // namespace vialdex
