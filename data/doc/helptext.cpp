// Prints the program's help in the language its texts are written in (English), with no
// catalogue installed: the English manual page is made from it at build time, as the Brazilian
// Portuguese one is made from the program's own --help. Built for the build, never installed.
#include <cstdio>

#include "app/commandline.h"

int main() {
    std::fputs(cli::helpText().toUtf8().constData(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
