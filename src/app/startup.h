// Start-up of the program: the application, its two windows, the event loop.
#pragma once

#include <string>

namespace vialdex {

// The folder of the running executable (links resolved), ending in a separator.
std::string programFolder();

class Application;
class TForm1;

// Names the application and creates its two windows, the main window first;
// returns the main window.
TForm1* startVialdex(Application& application);

// Runs the program until its main window is closed; returns the exit code.
int runVialdex(int& argc, char** argv);

}  // namespace vialdex
