#pragma once

#include "Job.h"
#include "Options.h"
#include "Style.h"

#include <string>

namespace content {

// The picture kind "thumb": a picker icon that is a small picture of what its item gives, fitted whole
// into its box with a transparent margin. Options:
//   of=PICTURE                  a picture another line draws
//   of=SKELETON [skin=S] [wear=FOLDER:N,...] [glow=B]
//                               a skeleton's setup pose in skin S, with item N of each clothes folder worn
//                               (FOLDER/SLOT/clothNNN_SLOT.png over the slot's ".../SLOT/clothes000"
//                               region); glow= puts it on a golden disc (a chosen icon).
// Each thumbnail is noted in the output with what it was made from.
class Thumbnail {
public:
    // Every picture a line draws, by path, for the thumbnails that show one.
    static void notePicture(const std::string& path, const Style& style, int width, int height);
    static Job job(const Line& line, Options& options, const std::string& path, int width, int height);
    // Reads the options of a rule that made no thumbnail, so that finish() still checks them.
    static void readOptions(Options& options);
};

} // namespace content
