/*
 * Hands the command line to runWorkstation and returns its exit code.
 */
#include "host/CHost.h"

int main(int argc, char** argv)
{
    return runWorkstation(argc, argv);
}
