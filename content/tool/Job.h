#pragma once

#include <functional>
#include <string>

namespace content {

class Output;

// One unit of work for the thread pool: it makes one or a few resource files.
struct Job {
    std::string source; // "file:line" of the description, for faults
    std::function<void(Output&)> run;
};

} // namespace content
