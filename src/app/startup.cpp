#include "startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "application.h"
#include "ui/about_box.h"
#include "ui/form1.h"

namespace vialdex {

std::string programFolder() {
    const QByteArray folder =
        QFile::encodeName(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
    return folder.toStdString() + static_cast<char>(QDir::separator().toLatin1());
}

TForm1* startVialdex(Application& application) {
    application.setTitle(QStringLiteral("Vialdex"));
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vialdex.Vialdex"));
    application.setProgramFolder(programFolder());
    TForm1* form1 = application.createForm<TForm1>(programFolder());
    TAboutBox* aboutBox = application.createForm<TAboutBox>();
    form1->setAboutBox(aboutBox);
    return form1;
}

int runVialdex(int& argc, char** argv) {
    Application application(argc, argv);
    startVialdex(application);
    return application.run();
}

}  // namespace vialdex
