#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Runs a program (args[0] names it as the program sees itself) with stdin from /dev/null and its output
// in logFile; returns its exit status (-1 when it did not start, 128 + the signal when one ended it).
int runProgram(const std::string& program, const std::vector<std::string>& args, const std::string& logFile);

} // namespace testing_support
