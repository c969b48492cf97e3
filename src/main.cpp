/*
 * Passes the command line to RunVelmora, whose result becomes the exit status.
 */
#include "gui/program/Program.h"

int main(int argc, char** argv) {
    return RunVelmora(argc, argv);
}
