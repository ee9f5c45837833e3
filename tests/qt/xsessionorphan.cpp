// A program that starts an X server of its own, names its display on
// standard output and, once its standard input ends, ends at once without
// running any destructor, as a test that aborts does.
#include "virtualdisplay.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    const juliacatalogue::xsession::VirtualDisplay display(64, 64);
    std::printf("%s\n", display.name().c_str());
    std::fflush(stdout);
    while (std::getchar() != EOF) { }
    std::_Exit(3);
}
