// Start-up of the program: the application, its two windows, the event loop.
#pragma once

#include <string>

class QString;

namespace vialdex {

// The folder of the running executable (links resolved), ending in a separator.
std::string programFolder();

// Runs the program until its main window is closed; returns the exit code.
int runVialdex(int& argc, char** argv);

}  // namespace vialdex
