#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace quantora {

// Runs one command line; returns the exit status. Output and errors are UTF-8.
// unitsFolder and markerFolder stand for the Units folder and the current directory.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const std::string& unitsFolder, const std::string& markerFolder);

} // namespace quantora
