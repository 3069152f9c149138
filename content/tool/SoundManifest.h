#pragma once

#include "Job.h"
#include "SourceFile.h"

#include <string>
#include <vector>

namespace content {

// Sound manifests: one line per MP3 file, or per numbered range of files:
//   PATH [FIRST..LAST] KIND [len=SECONDS] [pitch=HZ] [wave=sine|square|triangle|saw]
//                           [variant=0..5] [tempo=BPM] [kbps=N]
// KIND is effect (well under a second), voice (one to three seconds) or music (a loop of
// ten to thirty seconds); what is not given is picked from a hash of the file name.
// Fill rules make every required sound matching a pattern that no line names:
//   fill PATTERN KIND [options]
class SoundManifest {
public:
    // Explicit lines become jobs; fill lines are kept for fill().
    static void read(const std::string& file, std::vector<Job>& jobs, std::vector<Line>& fills);
    static void fill(const std::vector<Line>& fills, const std::vector<std::string>& required, std::vector<Job>& jobs);
};

} // namespace content
