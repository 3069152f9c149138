/*
 * Turns Bezier path files into control data, sampled points or engine actions. A file holds a list
 * of "points" entries and a list of "curves", each curve being a row of indexes into those
 * entries. KXBezierPathFile::read does the parsing for both users: preReadBezierPlist, whose
 * result readBezierPonitsFromPlist samples, and readBezierActionPlist. Each result has one element
 * per curve in file order, and a curve that cannot be used leaves an empty element, so positions
 * stay aligned with the file.
 */
#include "MVFramework/utils/KXUtils.h"

#include "MVFramework/utils/KXBezierPathFile.h"

#include "engine/actions/instant/Place.h"
#include "engine/actions/interval/BezierTo.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <cmath>

namespace {

using BezierFile = KXBezierPathFile;

// Cubic Bezier in Bernstein form: the four weights add up to 1, so t = 0 gives p0 and t = 1 gives
// p3.
engine::Vec2 bezierPoint(const engine::Vec2& p0, const engine::Vec2& c1, const engine::Vec2& c2,
                         const engine::Vec2& p3, float t) {
    float u = 1.0f - t;
    float a = u * u * u;
    float b = 3.0f * u * u * t;
    float c = 3.0f * u * t * t;
    float d = t * t * t;
    return {a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y};
}

engine::Vec2 parsePoint(const std::string& text) {
    float x = 0.0f;
    float y = 0.0f;
    KXUtils::parsePositionCString(text.c_str(), x, y);
    return {x, y};
}

bool inRange(const BezierFile& file, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < file.points.size();
}

void logBadCurve(const char* operation, const char* file, std::size_t curve, const char* reason) {
    std::string message = "curve " + std::to_string(curve) + " of " + (file ? file : "") + " " + reason;
    // The finished message is passed as an argument and not as the format, so a percent sign in a
    // file name is printed as it is.
    engine::Log::warn("KXUtils", "%s: %s", operation, message.c_str());
}

std::string refusedCount(double count) {
    if (!std::isfinite(count)) return "a segment of no finite length";
    // The cap at 1e18 keeps the cast within the range of long long, since a refused count can be
    // far larger.
    return "a segment of " + std::to_string(static_cast<long long>(std::min(count, 1e18))) + " points (at most " +
           std::to_string(KXUtils::MAX_BEZIER_POINTS) + ")";
}

// The points of one segment; false, with nothing appended, when their number is not finite or too large.
bool appendSegment(std::vector<engine::Vec2>& out, const engine::Vec2& p0, const engine::Vec2& c1,
                   const engine::Vec2& c2, const engine::Vec2& p3, int step, int samples, double& count) {
    // At least two samples, so that one chord is measured and the division by n is valid.
    int n = std::max(samples, 2);
    // The chords from B(0) to B((n - 1) / n); the last one, to B(1), is left out.
    float length = 0.0f;
    engine::Vec2 previous = p0;
    for (int i = 1; i < n; ++i) {
        engine::Vec2 next = bezierPoint(p0, c1, c2, p3, static_cast<float>(i) / static_cast<float>(n));
        length += previous.distance(next);
        previous = next;
    }
    // Example: x values 0, 32, 64 and 96 on a line with 4 samples give chords up to t = 3/4, a
    // length of 72. With step 8 that makes 9 points, at t = 0, 1/9 and so on up to 8/9. A step
    // below 1 counts as 1.
    count = std::trunc(static_cast<double>(length) / static_cast<double>(std::max(step, 1)));
    // Must come before the cast to int, which is undefined for NaN or an oversized value. The
    // limit applies to one segment, not to a whole curve.
    if (!std::isfinite(count) || count > KXUtils::MAX_BEZIER_POINTS) return false;
    int points = static_cast<int>(count);
    // A segment shorter than one step adds no points and still succeeds; leaving here also avoids
    // dividing by zero below.
    if (points <= 0) return true;
    float dt = 1.0f / static_cast<float>(points);
    float t = 0.0f;
    // t stops one dt short of 1, so the end point is not added. The next segment starts with it,
    // or the caller appends it after the last one.
    for (int j = 0; j < points; ++j) {
        out.push_back(bezierPoint(p0, c1, c2, p3, t));
        t += dt;
    }
    return true;
}

} // namespace

// Splits at the first two bars only: "a|b" leaves the third part empty, and "a|b|c|d" puts "c|d"
// into it. The parts fill BezierConfig in its field order.
engine::BezierConfig KXBezierPathFile::parseEntry(const std::string& text) {
    std::string parts[3];
    std::size_t start = 0;
    for (int i = 0; i < 3 && start <= text.size(); ++i) {
        std::size_t bar = i < 2 ? text.find('|', start) : std::string::npos;
        parts[i] = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return {parsePoint(parts[0]), parsePoint(parts[1]), parsePoint(parts[2])};
}

// Appends to out without clearing it, so callers pass a fresh object. Both keys must be present,
// or nothing is added and the result is false.
bool KXBezierPathFile::read(const char* file, const char* operation, KXBezierPathFile& out) {
    std::string name = file ? file : "";
    engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(name);
    auto points = root.find("points");
    auto curves = root.find("curves");
    if (points == root.end() || curves == root.end()) {
        engine::Log::warn("KXUtils", "%s: %s", operation, ("no Bezier path in " + name).c_str());
        return false;
    }
    for (const engine::Value& entry : points->second.asValueVector()) out.points.push_back(parseEntry(entry.asString()));
    for (const engine::Value& curve : curves->second.asValueVector()) {
        std::vector<int> indexes;
        KXUtils::parseIntString(curve.asString().c_str(), indexes);
        out.curves.push_back(std::move(indexes));
    }
    return true;
}

// Appends to out, leaving what it already holds, and does not add p3 itself. On refusal out is
// unchanged.
bool KXUtils::getPointVector(std::vector<engine::Vec2>& out, const engine::Vec2& p0, const engine::Vec2& c1,
                             const engine::Vec2& c2, const engine::Vec2& p3, int step, int samples) {
    double count = 0.0;
    if (!appendSegment(out, p0, c1, c2, p3, step, samples, count)) {
        engine::Log::warn("KXUtils", "%s: %s", "getPointVector", refusedCount(count).c_str());
        return false;
    }
    return true;
}

std::vector<std::vector<engine::BezierConfig>> KXUtils::preReadBezierPlist(const char* file) {
    std::vector<std::vector<engine::BezierConfig>> result;
    BezierFile data;
    if (!KXBezierPathFile::read(file, "preReadBezierPlist", data)) return result;
    for (std::size_t c = 0; c < data.curves.size(); ++c) {
        std::vector<engine::BezierConfig> curve;
        // One bad index drops the whole curve. An empty curve passes this test and gives an empty
        // element without a warning.
        bool valid = std::all_of(data.curves[c].begin(), data.curves[c].end(), [&](int i) { return inRange(data, i); });
        if (valid) {
            for (int i : data.curves[c]) curve.push_back(data.points[static_cast<std::size_t>(i)]);
        } else {
            logBadCurve("preReadBezierPlist", file, c, "names a missing point");
        }
        result.push_back(std::move(curve));
    }
    return result;
}

std::vector<std::vector<engine::Vec2>> KXUtils::readBezierPonitsFromPlist(const char* file, int step, int samples) {
    std::vector<std::vector<engine::Vec2>> result;
    std::vector<std::vector<engine::BezierConfig>> curves = preReadBezierPlist(file);
    // c also numbers the curve in the file, because preReadBezierPlist keeps a place for the
    // curves it drops; the warning below relies on that.
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const std::vector<engine::BezierConfig>& curve = curves[c];
        std::vector<engine::Vec2> points;
        if (curve.size() >= 2) {
            bool refused = false;
            for (std::size_t i = 0; !refused && i + 1 < curve.size(); ++i) {
                const engine::BezierConfig& a = curve[i];
                const engine::BezierConfig& b = curve[i + 1];
                double count = 0.0;
                // A segment runs between the end positions of two neighbouring entries, leaving by
                // the second control of the first and arriving by the first control of the second.
                refused = !appendSegment(points, a.endPosition, a.controlPoint2, b.controlPoint1, b.endPosition,
                                         step, samples, count);
                if (refused) logBadCurve("readBezierPonitsFromPlist", file, c, ("has " + refusedCount(count)).c_str());
            }
            // A refused segment discards the points gathered for this curve, so no half path is
            // returned; the other curves go on. Otherwise the final end point, which the segments
            // leave out, is added once.
            if (refused) points.clear();
            else points.push_back(curve.back().endPosition);
        }
        result.push_back(std::move(points));
    }
    return result;
}

// Gives a Place on the first point followed by one BezierTo per move. The duration applies to each
// move, so three moves played in turn take three times as long. The actions are returned as a list
// and not joined into a sequence.
std::vector<engine::RefVector<engine::FiniteTimeAction*>> KXUtils::readBezierActionPlist(const char* file,
                                                                                         float duration, bool closed) {
    std::vector<engine::RefVector<engine::FiniteTimeAction*>> result;
    BezierFile data;
    if (!KXBezierPathFile::read(file, "readBezierActionPlist", data)) return result;
    const std::vector<engine::BezierConfig>& p = data.points;
    for (std::size_t c = 0; c < data.curves.size(); ++c) {
        const std::vector<int>& indexes = data.curves[c];
        engine::RefVector<engine::FiniteTimeAction*> actions;
        std::size_t k = indexes.size();
        // A closed curve's last index makes no move of its own: the closing move to entry 0 replaces it.
        std::size_t moves = closed && k >= 2 ? k - 1 : k;
        bool inside = std::all_of(indexes.begin(), indexes.end(), [&](int i) { return inRange(data, i); });
        // Each move takes its first control from the entry just before its own in "points".
        bool handles = true;
        // Starts at 1 because the first index is only placed, so entry 0 may open a curve. It
        // stops at moves, so the last index of a closed curve may be 0 as well.
        for (std::size_t j = 1; inside && j < moves; ++j) handles = handles && indexes[j] >= 1;
        if (!inside || !handles) {
            logBadCurve("readBezierActionPlist", file, c,
                        inside ? "moves to entry 0, which has no entry before it" : "names a missing point");
            result.push_back(std::move(actions));
            continue;
        }
        if (k > 0) actions.pushBack(engine::Place::create(p[static_cast<std::size_t>(indexes[0])].endPosition));
        for (std::size_t j = 1; j < moves; ++j) {
            const engine::BezierConfig& to = p[static_cast<std::size_t>(indexes[j])];
            const engine::BezierConfig& before = p[static_cast<std::size_t>(indexes[j] - 1)];
            actions.pushBack(engine::BezierTo::create(duration, {to.endPosition, before.controlPoint2, to.controlPoint1}));
        }
        // Example with three entries and a closed curve 0,1,2,0: k is 4 and moves is 3, so the
        // loop above goes to 1 and 2 and this move returns to 0. Since k is at least 2 here and
        // the indexes are checked, p is not empty.
        if (moves < k) {
            actions.pushBack(engine::BezierTo::create(
                duration, {p.front().endPosition, p.back().controlPoint2, p.front().controlPoint1}));
        }
        result.push_back(std::move(actions));
    }
    return result;
}
