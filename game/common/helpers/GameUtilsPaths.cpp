/*
 * Turns path files into Bezier actions for a node and reads collision polygons from a property
 * file. readBezierAction first shifts the file's points to the node's place, then checks each
 * curve's indexes and only then builds its actions, which the caller has to run.
 * GetOneBezierConfig returns a single segment in the file's own coordinates. The polygon reader
 * steps down through bodies, fixtures and polygons and skips entries of the wrong type without a
 * report.
 */
#include "game/common/helpers/GameUtils.h"

#include "MVFramework/utils/KXBezierPathFile.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/actions/instant/Place.h"
#include "engine/actions/interval/BezierTo.h"
#include "engine/storage/FileUtils.h"
#include "engine/scene/Node.h"

namespace {

// The segment that ends at entry `to`, leaving from the entry before it in the file.
engine::BezierConfig segmentTo(const std::vector<engine::BezierConfig>& points, std::size_t to) {
    // The segment leaves with the second control point of the earlier entry and arrives with the
    // first control point of its own end. The index must be at least 1, since to - 1 would wrap
    // around at 0.
    return {points[to].endPosition, points[to - 1].controlPoint2, points[to].controlPoint1};
}

// A missing key and a value of another type both give null. The pointer leads into the map, so the
// map must outlive its use.
const engine::ValueVector* vectorAt(const engine::ValueMap& map, const char* key) {
    auto found = map.find(key);
    if (found == map.end() || found->second.getType() != engine::Value::Type_e::VECTOR) return nullptr;
    return &found->second.asValueVector();
}

} // namespace

engine::BezierConfig GameUtils::GetOneBezierConfig(const std::string& file) {
    KXBezierPathFile path;
    KXBezierPathFile::read(file.c_str(), "GetOneBezierConfig", path);
    // A segment needs two points; with fewer, the result is a default config.
    if (path.points.size() < 2) return {};
    return segmentTo(path.points, 1);
}

// Returns one action list for each curve, in file order. The node is only read for its position
// and parent; no action is started here.
std::vector<engine::RefVector<engine::FiniteTimeAction*>> GameUtils::readBezierAction(engine::Node* node,
                                                                                      const std::string& file,
                                                                                      float duration, bool closed) {
    std::vector<engine::RefVector<engine::FiniteTimeAction*>> result;
    KXBezierPathFile path;
    KXBezierPathFile::read(file.c_str(), "readBezierAction", path);
    std::vector<engine::BezierConfig>& points = path.points;
    if (points.empty() || !node) return result;

    // Both stay zero for a node without a parent, which leaves only the node's position in the
    // offset.
    engine::Size parentSize;
    engine::Vec2 parentAnchor;
    if (engine::Node* parent = node->getParent()) {
        parentSize = parent->getContentSize();
        parentAnchor = parent->getAnchorPoint();
    }
    const engine::Vec2 first = points.front().endPosition;
    // Chosen so that the first point lands on the node's position plus the parent's anchor point
    // in pixels. With first x 300, parent width 200, anchor 0.5 and node x 50, the offset is 150
    // and the first point moves to 150, which is 50 + 100.
    const engine::Vec2 offset(first.x - parentSize.width * parentAnchor.x - node->getPositionX(),
                              first.y - parentSize.height * parentAnchor.y - node->getPositionY());
    // Curves refer to this one list by index, so the points are shifted once, before a curve is
    // built.
    for (engine::BezierConfig& point : points) {
        point.endPosition = point.endPosition - offset;
        point.controlPoint1 = point.controlPoint1 - offset;
        point.controlPoint2 = point.controlPoint2 - offset;
    }

    for (const std::vector<int>& curve : path.curves) {
        engine::RefVector<engine::FiniteTimeAction*> actions;
        bool valid = !curve.empty();
        for (std::size_t j = 0; valid && j < curve.size(); ++j) {
            const int index = curve[j];
            // Index 0 is accepted only as the start of a curve, because segmentTo reads the entry
            // before the one it is given.
            valid = index >= 0 && static_cast<std::size_t>(index) < points.size() && (j == 0 || index != 0);
        }
        if (valid) {
            // Jumps to the start, since each BezierTo departs from wherever the node is at that
            // moment.
            actions.pushBack(engine::Place::create(points[static_cast<std::size_t>(curve[0])].endPosition));
            for (std::size_t j = 1; j < curve.size(); ++j) {
                // On a closed path the last step returns to the first point, using the handles of
                // the last and first points in the file. The curve's index at that place is
                // checked above but not used for the segment.
                const bool closing = closed && j + 1 == curve.size();
                const engine::BezierConfig segment =
                    closing ? engine::BezierConfig{points.front().endPosition, points.back().controlPoint2,
                                                   points.front().controlPoint1}
                            : segmentTo(points, static_cast<std::size_t>(curve[j]));
                // The duration applies to each segment: a curve of four indexes at 0.5 seconds
                // takes 1.5 seconds.
                actions.pushBack(engine::BezierTo::create(duration, segment));
            }
        }
        // A rejected curve still adds an empty list, so positions in the result match those in the
        // file.
        result.push_back(std::move(actions));
    }
    return result;
}

// Appends to out without clearing it. Polygons from different bodies and fixtures end up in one
// flat list, with no record of where they came from.
void GameUtils::getPhysicalVec2WithFile(const std::string& file, std::vector<std::vector<engine::Vec2>>& out) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const engine::ValueMap root = files->getValueMapFromFile(files->fullPathForFilename(file));
    auto bodies = root.find("bodies");
    if (bodies == root.end() || bodies->second.getType() != engine::Value::Type_e::MAP) return;
    for (const auto& body : bodies->second.asValueMap()) {
        if (body.second.getType() != engine::Value::Type_e::MAP) continue;
        const engine::ValueVector* fixtures = vectorAt(body.second.asValueMap(), "fixtures");
        if (!fixtures) continue;
        for (const engine::Value& fixture : *fixtures) {
            if (fixture.getType() != engine::Value::Type_e::MAP) continue;
            const engine::ValueVector* polygons = vectorAt(fixture.asValueMap(), "polygons");
            if (!polygons) continue;
            for (const engine::Value& polygon : *polygons) {
                if (polygon.getType() != engine::Value::Type_e::VECTOR) continue;
                std::vector<engine::Vec2> list;
                for (const engine::Value& point : polygon.asValueVector()) {
                    // Set to 0 first so that the point has defined values even if the parser
                    // writes nothing.
                    float x = 0;
                    float y = 0;
                    KXUtils::parsePositionCString(point.asString().c_str(), x, y);
                    list.emplace_back(x, y);
                }
                out.push_back(std::move(list));
            }
        }
    }
}
