/*
 * Turns a manifest of curve paths into jobs that each write one property list. Reading takes two
 * passes over shared records: the first checks the form of each line and gathers its points and
 * curves under the latest path, the second checks curve indexes against the finished point list
 * and queues the jobs. A curve may therefore stand above the points it names. The text is built
 * while reading, so a job has nothing left to do but write it.
 */
#include "PathManifest.h"

#include "Options.h"
#include "Output.h"
#include "PlistWriter.h"
#include "SourceError.h"
#include "Sources.h"

#include <algorithm>
#include <utility>

namespace content {

namespace {

// Points and curves are kept as finished property list strings, so the numbers needed for the
// range check have to be kept beside them in largestIndex.
struct PathSource {
    std::string path;
    std::string where;
    std::vector<std::string> points;
    std::vector<std::string> curves;
    std::vector<std::pair<int, std::string>> largestIndex; // per curve: its largest index and line
};

// Turns "10,-2.5" into "{10,-2.5}"; one number or three are refused.
std::string pointText(const Line& line, const std::string& text)
{
    std::vector<double> xy = parseNumberList(line, text);
    if (xy.size() != 2)
        line.fail("'" + text + "' is not a point X,Y");
    return "{" + PlistWriter::number(xy[0]) + "," + PlistWriter::number(xy[1]) + "}";
}

void addJob(const PathSource& source, std::vector<Job>& jobs)
{
    PlistWriter plist;
    plist.beginDict();
    plist.key("curves");
    plist.beginArray();
    for (const std::string& curve : source.curves)
        plist.string(curve);
    plist.endArray();
    plist.key("points");
    plist.beginArray();
    for (const std::string& point : source.points)
        plist.string(point);
    plist.endArray();
    plist.endDict();
    // The job holds its own copies, because source refers to a record that is gone once read()
    // returns.
    jobs.push_back(Job{source.where, [path = source.path, text = plist.finish(), where = source.where](Output& output) {
                           output.write(path, text, where);
                       }});
}

} // namespace

void PathManifest::read(const std::string& file, std::vector<Job>& jobs)
{
    std::vector<PathSource> paths;
    for (const Line& line : SourceFile::read(file)) {
        const std::string& word = line.tokens[0].text;
        if (!line.indented) {
            if (word != "path" || line.tokens.size() != 2)
                line.fail("expected 'path PATH'");
            Output::checkPath(line.tokens[1].text, line.where());
            Sources::plan(line.tokens[1].text);
            paths.push_back(PathSource{line.tokens[1].text, line.where(), {}, {}, {}});
            continue;
        }
        if (paths.empty())
            line.fail("an indented line needs a 'path' line above it");
        PathSource& path = paths.back();
        if (word == "point") {
            if (line.tokens.size() != 4)
                line.fail("a point is 'point X,Y X1,Y1 X2,Y2'");
            // "point 0,0 -5,0 5,0" becomes "{0,0}|{-5,0}|{5,0}".
            path.points.push_back(pointText(line, line.tokens[1].text) + "|" + pointText(line, line.tokens[2].text) + "|" +
                                  pointText(line, line.tokens[3].text));
        } else if (word == "curve") {
            if (line.tokens.size() != 2)
                line.fail("a curve is 'curve I,J,K' without blanks");
            std::string text;
            int largest = 0;
            for (double index : parseNumberList(line, line.tokens[1].text)) {
                // The comparison with the truncated value refuses fractions such as 1.5.
                if (index < 0 || index != int(index))
                    line.fail("curve indexes are whole numbers from 0");
                text += (text.empty() ? "" : ",") + std::to_string(int(index));
                largest = std::max(largest, int(index));
            }
            path.curves.push_back(text);
            path.largestIndex.emplace_back(largest, line.where());
        } else {
            line.fail("expected 'point' or 'curve'");
        }
    }
    for (const PathSource& path : paths) {
        // Checked after the last line, when the point count is final: with 3 points a largest
        // index of 2 passes and 3 is refused, naming the curve's own line.
        for (const auto& [largest, where] : path.largestIndex)
            if (largest >= int(path.points.size()))
                throw SourceError(where + ": the curve names point " + std::to_string(largest) + ", but the path has " +
                                  std::to_string(path.points.size()) + " points");
        addJob(path, jobs);
    }
}

} // namespace content
