#pragma once

#include "engine/base/Vec3.h"
#include "engine/render/Tex2F.h"

#include <string>
#include <vector>

namespace engine {

// What a model file holds: named meshes of triangles and named animations of the meshes' poses.
class ModelData {
public:
    struct Vertex {
        Vec3 position;
        Tex2F texCoord;
    };
    struct Mesh {
        std::string name;
        // Three a triangle.
        std::vector<Vertex> vertices;
    };
    // A mesh's place relative to the model: translation, rotation (degrees about x, then y, then z)
    // and scale.
    struct Pose {
        Vec3 translation;
        Vec3 rotation;
        Vec3 scale{1, 1, 1};
    };
    struct Key {
        float time = 0;
        Pose pose;
    };
    struct Track {
        std::string mesh;
        // By time.
        std::vector<Key> keys;
    };
    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<Track> tracks;
    };

    std::vector<Mesh> meshes;
    std::vector<Animation> animations;

    // Null when there is none of that name.
    const Animation* findAnimation(const std::string& name) const;
};

} // namespace engine
