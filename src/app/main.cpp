/*
 * Hands the command line unchanged to runProgram, whose result becomes the exit status.
 */
#include "app/program.h"

int main(int argc, char** argv) {
  return celwheel::runProgram(argc, argv);
}
