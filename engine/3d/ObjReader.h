#pragma once

#include "engine/3d/ModelData.h"

#include <string>

namespace engine {

// Reads the project's model files: a subset of Wavefront OBJ with two statements of its own.
//
//   o NAME | g NAME           starts a mesh (vertices before the first one go to a mesh named "")
//   v X Y Z                   a position
//   vt U V                    a texture coordinate (v = 0 at the bottom of the picture)
//   f A B C ...               a polygon of 3 or more corners, each P, P/T, P/T/N or P//N (1-based, or
//                             negative from the end); fanned into triangles; normals are ignored
//   anim NAME DURATION        starts an animation
//   key MESH TIME TX TY TZ RX RY RZ SX SY SZ
//                             a pose of a mesh in the current animation (rotation in degrees)
//   # ...                     a comment; other statements (mtllib, usemtl, s, vn) are ignored
//
// Render thread or any thread; no GL.
class ObjReader {
public:
    // False, with one log line naming the file (and line), when the file is missing or damaged. A file
    // whose last line has no line break is read, with a warning that it may be cut short.
    static bool readFile(const std::string& file, ModelData& out);
    // name is used in the log line.
    static bool readText(const std::string& text, const std::string& name, ModelData& out);
};

} // namespace engine
