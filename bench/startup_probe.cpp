// The program's own start-up, ended once its main window is painted.
#include "app/application.h"
#include "app/startup.h"
#include "first_paint.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
    vialdex::Application application(argc, argv);
    new vialdex::bench::QuitAfterFirstPaint(vialdex::startVialdex(application));
    return application.run();
}
