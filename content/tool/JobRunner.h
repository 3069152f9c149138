#pragma once

#include "Job.h"

#include <string>
#include <vector>

namespace content {

class Output;

// Runs jobs on a few threads; returns the faults of those that failed, in job order.
class JobRunner {
public:
    static std::vector<std::string> run(const std::vector<Job>& jobs, Output& output, int threads);
};

} // namespace content
