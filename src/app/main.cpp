/*
 * Hands the process arguments to RunApp and returns its exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) { return bv::RunApp(argc, argv); }
