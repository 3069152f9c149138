#pragma once

#include "Job.h"
#include "SkeletonModel.h"

#include <string>
#include <vector>

namespace content {

// A skeleton description (.skel) builds BASE.json, BASE.atlas and the atlas pages BASE.png
// (BASE2.png, ...). Top-level lines, then indented lines that belong to the last of them:
//   skeleton BASE [page=MAX] [padding=PX]
//   bone NAME [parent=P] [x= y= rotation= scaleX= scaleY= shearX= shearY= length=]
//   slot NAME bone=B [attachment=A] [color=COLOUR] [blend=normal|additive|multiply|screen]
//   event NAME [int=N] [float=F] [string=S]
//   skin NAME
//     SLOT ATTACHMENT [KIND WxH COLOUR [LABEL]] [region=R] [x= y= rotation= scaleX= scaleY=]
//   animation NAME
//     rotate BONE T:ANGLE[:CURVE] ...        translate|scale|shear BONE T:X,Y[:CURVE] ...
//     attachment SLOT T:NAME ... ("-" hides)  color SLOT T:COLOUR[:CURVE] ...
//     event T:NAME ...
// CURVE is stepped, ease, in, out or four numbers c1,c2,c3,c4. Times are seconds.
// A description whose first line is "skeleton fill PATTERN ..." is a template: it builds every
// required skeleton base path matching a pattern that no other description builds ("auto"
// colours then differ from one copy to the next).
struct SkeletonTemplate {
    std::string file, text;
    std::vector<std::string> patterns;
};

class SkeletonManifest {
public:
    // Descriptions become jobs; templates are kept for fill().
    static void read(const std::string& file, std::vector<Job>& jobs, std::vector<SkeletonTemplate>& templates);
    static void fill(const std::vector<SkeletonTemplate>& templates, const std::vector<std::string>& required,
                     std::vector<Job>& jobs);
    // Parses and checks a description without building anything; a template needs the base.
    static SkeletonDef parse(const std::string& name, const std::string& text, const std::string& base = "");
    // The skeleton a description or template builds under this base path, once the sources are read
    // (null when none does).
    static const SkeletonDef* built(const std::string& base);
};

} // namespace content
