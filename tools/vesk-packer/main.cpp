/*
 * Entry point that runs the packer's command line and returns its status.
 */
#include "tools/vesk-packer/packer_cli.h"

int main(int argc, char** argv) { return vesk::packer::RunPackerMain(argc, argv); }
