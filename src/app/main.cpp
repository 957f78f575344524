#include "startup.h"

int main(int argc, char** argv) {
    return vialdex::runVialdex(argc, argv);
}
