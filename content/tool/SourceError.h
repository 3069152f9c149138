#pragma once

#include <stdexcept>
#include <string>

namespace content {

// A fault in a resource source, reported as "file:line: message" and ending the build.
class SourceError : public std::runtime_error {
public:
    explicit SourceError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace content
