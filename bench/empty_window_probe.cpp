// The floor of the start-up benchmark: the least a Qt Widgets program does to
// show a window, ended once it is painted.
#include <QApplication>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(517, 381);
    new vialdex::bench::QuitAfterFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
