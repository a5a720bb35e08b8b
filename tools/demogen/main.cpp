/*
 * Forwards the command line to the demo generator and returns its exit status.
 */
#include "tools/demogen/demo_game.h"

int main(int argc, char** argv) { return vesk::demogen::RunDemogen(argc, argv); }
