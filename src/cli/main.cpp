#include <QDir>
#include <iostream>

#include "catalogue/paths.h"
#include "cli/cli.h"

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return quantora::RunCli(args, std::cout, std::cerr, quantora::ProgramFolder().toStdString(),
                            QDir::currentPath().toStdString());
}
