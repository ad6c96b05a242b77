#include <QDir>
#include <iostream>

#include "catalogue/paths.h"
#include "cli/cli.h"
#include "settings/text_codec.h"

int main(int argc, char **argv) {
    quantora::SetApplicationIdentity();
    quantora::IgnoreFileSizeSignal();
    std::vector<std::string> args(argv + 1, argv + argc);
    return quantora::RunCli(args, std::cout, std::cerr, quantora::ProgramFolder().toStdString(),
                            QDir::currentPath().toStdString());
}
