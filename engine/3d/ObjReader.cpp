/*
 * Parses model text line by line into meshes and animations. Positions and texture coordinates
 * gather in lists for the whole file, and faces copy from them into the current mesh, so a face
 * can use only entries above it. Key lines go to the latest animation, sorted by time within a
 * track per mesh. A malformed known statement stops the read through fail, and the result reaches
 * the caller only when the whole text has passed.
 */
#include "engine/3d/ObjReader.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

constexpr const char* TAG = "ObjReader";

// The whole word must be a finite number: "1.5x", "nan" and values too large for a float fail, and
// out is then left alone.
bool parseFloat(const std::string& word, float& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    const float value = std::strtof(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// A failure may leave the first entries of out written. Words after the n-th are not looked at, so
// a fourth number on a position line is ignored.
bool parseFloats(std::istringstream& in, float* out, int n) {
    std::string word;
    for (int i = 0; i < n; ++i)
        if (!(in >> word) || !parseFloat(word, out[i])) return false;
    return true;
}

// A 1-based or negative index into a list of count entries; -1 when bad.
long resolveIndex(const std::string& text, std::size_t count) {
    if (text.empty()) return -1;
    char* end = nullptr;
    const long index = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || index == 0) return -1;
    // With 5 entries, 1 gives 0 and -1 gives 4, while 6 and -6 fall outside and give -1.
    const long resolved = index > 0 ? index - 1 : static_cast<long>(count) + index;
    return resolved >= 0 && resolved < static_cast<long>(count) ? resolved : -1;
}

} // namespace

bool ObjReader::readFile(const std::string& file, ModelData& out) {
    FileUtils* files = FileUtils::getInstance();
    if (file.empty() || !files->isFileExist(file)) {
        Log::error(TAG, "%s: no such model", file.c_str());
        return false;
    }
    return readText(files->getStringFromFile(file, ReadLimit::DOCUMENT), file, out);
}

bool ObjReader::readText(const std::string& text, const std::string& name, ModelData& out) {
    // Filled in place of out, so that a failed read leaves the caller's model as it was.
    ModelData model;
    std::vector<Vec3> positions;
    std::vector<Tex2F> texCoords;
    // This and animation point into vectors that may move their elements when they grow, so each
    // is taken again after every push_back to its list.
    ModelData::Mesh* mesh = nullptr;
    ModelData::Animation* animation = nullptr;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const char* what) {
        Log::error(TAG, "%s:%d: %s", name.c_str(), lineNumber, what);
        return false;
    };
    // Makes the unnamed mesh only when a face comes before any o or g line.
    auto currentMesh = [&]() -> ModelData::Mesh& {
        if (!mesh) {
            model.meshes.push_back({});
            mesh = &model.meshes.back();
        }
        return *mesh;
    };

    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string statement;
        // Skips blank lines, and comments even with no space after the #.
        if (!(in >> statement) || statement[0] == '#') continue;
        if (statement == "o" || statement == "g") {
            // Stays empty when the line gives no name.
            std::string meshName;
            in >> meshName;
            model.meshes.push_back({meshName, {}});
            mesh = &model.meshes.back();
        } else if (statement == "v") {
            float p[3];
            if (!parseFloats(in, p, 3)) return fail("bad position");
            positions.push_back({p[0], p[1], p[2]});
        } else if (statement == "vt") {
            float t[2];
            if (!parseFloats(in, t, 2)) return fail("bad texture coordinate");
            // Pictures have v = 0 at the top row.
            texCoords.push_back({t[0], 1.0f - t[1]});
        } else if (statement == "f") {
            std::vector<ModelData::Vertex> corners;
            std::string corner;
            while (in >> corner) {
                const std::size_t slash = corner.find('/');
                // Without a slash, substr(0, npos) takes the whole corner. Negative indices count
                // back from the positions read so far, not from the end of the file.
                const long p = resolveIndex(corner.substr(0, slash), positions.size());
                if (p < 0) return fail("bad position index");
                ModelData::Vertex vertex{positions[static_cast<std::size_t>(p)], {}};
                if (slash != std::string::npos) {
                    const std::size_t next = corner.find('/', slash + 1);
                    // "3/7/2" gives "7" and "3/7" gives the rest, also "7"; "3//2" gives an empty
                    // text, and the corner keeps its default texture coordinate.
                    const std::string t = corner.substr(slash + 1, next == std::string::npos ? next : next - slash - 1);
                    if (!t.empty()) {
                        const long ti = resolveIndex(t, texCoords.size());
                        if (ti < 0) return fail("bad texture coordinate index");
                        vertex.texCoord = texCoords[static_cast<std::size_t>(ti)];
                    }
                }
                corners.push_back(vertex);
            }
            if (corners.size() < 3) return fail("a face needs three corners");
            ModelData::Mesh& target = currentMesh();
            // A fan around the first corner: corners 0 1 2 3 give triangles 0 1 2 and 0 2 3. This
            // fits convex polygons.
            for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
                target.vertices.push_back(corners[0]);
                target.vertices.push_back(corners[i]);
                target.vertices.push_back(corners[i + 1]);
            }
        } else if (statement == "anim") {
            ModelData::Animation a;
            std::string duration;
            // The duration is read as a word first so that parseFloat can reject trailing
            // characters.
            if (!(in >> a.name >> duration) || !parseFloat(duration, a.duration) || a.duration < 0)
                return fail("bad animation");
            model.animations.push_back(a);
            animation = &model.animations.back();
        } else if (statement == "key") {
            if (!animation) return fail("a key outside an animation");
            std::string meshName;
            float v[10];
            if (!(in >> meshName) || !parseFloats(in, v, 10)) return fail("bad key");
            // v[0] is the time, then come three numbers each for translation, rotation and scale.
            ModelData::Key key{v[0], {{v[1], v[2], v[3]}, {v[4], v[5], v[6]}, {v[7], v[8], v[9]}}};
            // A mesh's keys must share one track, because Animation3D::sample looks only at the
            // first track with the mesh's name.
            auto track = std::find_if(animation->tracks.begin(), animation->tracks.end(),
                                      [&](const ModelData::Track& t) { return t.mesh == meshName; });
            if (track == animation->tracks.end()) {
                animation->tracks.push_back({meshName, {}});
                track = animation->tracks.end() - 1;
            }
            // Keys may come in any order in the file: a key at 1 goes between those at 0 and 2.
            // Equal times keep their file order. The binary search in Animation3D::sample needs
            // this sorting.
            auto at = std::upper_bound(track->keys.begin(), track->keys.end(), key.time,
                                       [](float time, const ModelData::Key& k) { return time < k.time; });
            track->keys.insert(at, key);
        }
    }
    // Meshes without triangles draw nothing and are dropped.
    std::erase_if(model.meshes, [](const ModelData::Mesh& m) { return m.vertices.empty(); });
    // Also catches empty text, so text.back() below has a character to read.
    if (model.meshes.empty()) {
        Log::error(TAG, "%s: no triangles", name.c_str());
        return false;
    }
    // Writers end every line; a last line without its break is where a cut-short file stops.
    if (text.back() != '\n')
        Log::warn(TAG, "%s:%d: the last line has no line break: the file may be cut short", name.c_str(), lineNumber);
    out = std::move(model);
    return true;
}

} // namespace engine
