/*
 * Turns skeleton JSON text into a SkeletonData and hands the caller its one reference, or returns
 * null and keeps the reason. Both public readers go through parse, which resets the per-read
 * members, runs readSkeleton and turns a thrown error into m_error. The sections are read in
 * dependency order: slots look up bones, skins look up slots, and animations look up slots, bones,
 * skins and events. Linked meshes are put aside while skins are read and joined to their parents
 * afterwards. Because that per-read state lives in members, one reader can handle only one text at
 * a time.
 */
#include "engine/skeleton/data/SkeletonJson.h"

#include "engine/base/Log.h"
#include "engine/skeleton/TextFile.h"
#include "engine/skeleton/attachments/BoundingBoxAttachment.h"
#include "engine/skeleton/attachments/MeshAttachment.h"
#include "engine/skeleton/attachments/RegionAttachment.h"
#include "engine/skeleton/data/JsonReading.h"
#include "engine/skeleton/data/SkeletonData.h"

#include <unordered_set>

namespace engine::skeleton {

using namespace jsonread;

// A linked mesh waiting for its parent, which may sit in a skin that has not been read yet. The
// strings are copies, so an entry does not depend on the JSON it came from.
struct SkeletonJson::LinkedMesh {
    // Not owned: the skin holds the mesh, so the pointer is good only while the SkeletonData being
    // read is alive.
    MeshAttachment* mesh;
    // Skin to search for the parent; empty selects the default skin.
    std::string skin;
    // The linked mesh's own slot, used for the parent too, so both must be in the same slot.
    int slotIndex;
    // Key of the parent within the skin and slot, not the name the attachment carries.
    std::string parent;
    bool inheritDeform;
};

namespace {

// Finds how a bone inherits from its parent. A "transform" member wins; the two switches are
// looked at only when it is missing.
BoneData::TransformMode_e transformMode(const Json& map) {
    using M = BoneData::TransformMode_e;
    const Json* t = member(map, "transform");
    if (!t) {
        // Older files: separate inheritance switches.
        bool rotation = getBool(map, "inheritRotation", true);
        bool scale = getBool(map, "inheritScale", true);
        // Both switches off has to be tested first, or the next line would catch that case and
        // leave scale inherited.
        if (!rotation && !scale) return M::ONLY_TRANSLATION;
        if (!rotation) return M::NO_ROTATION_OR_REFLECTION;
        if (!scale) return M::NO_SCALE;
        return M::NORMAL;
    }
    std::string s = getString(map, "transform", "normal");
    if (s == "normal") return M::NORMAL;
    if (s == "onlyTranslation") return M::ONLY_TRANSLATION;
    if (s == "noRotationOrReflection") return M::NO_ROTATION_OR_REFLECTION;
    if (s == "noScale") return M::NO_SCALE;
    if (s == "noScaleOrReflection") return M::NO_SCALE_OR_REFLECTION;
    fail("unknown transform mode '" + s + "'");
}

// Maps a blend name to its mode. An unknown name fails the whole read instead of falling back to
// normal.
SlotData::BlendMode_e blendMode(const std::string& s) {
    using B = SlotData::BlendMode_e;
    if (s == "normal") return B::NORMAL;
    if (s == "additive") return B::ADDITIVE;
    if (s == "multiply") return B::MULTIPLY;
    if (s == "screen") return B::SCREEN;
    fail("unknown blend mode '" + s + "'");
}

// Returns the "name" of a JSON entry. A missing name and an empty one fail alike, so later code
// can use an empty string to mean that no name was given.
std::string requireName(const Json& map, const char* what) {
    std::string name = getString(map, "name", "");
    if (name.empty()) fail(std::string(what) + " without a name");
    return name;
}

} // namespace

SkeletonJson::SkeletonJson(Atlas* atlas) : m_loader(atlas) {}

// Defined here because LinkedMesh is incomplete in the header, and destroying the vector of them
// needs the full type.
SkeletonJson::~SkeletonJson() = default;

// A file that cannot be read never reaches parse, so this sets the error itself; otherwise the
// error is the one parse leaves.
SkeletonData* SkeletonJson::readSkeletonDataFile(const std::string& path) {
    std::string text;
    if (!readTextFile(path, text)) {
        m_error = "cannot read the file";
        Log::error("skeleton", "skeleton %s: %s", path.c_str(), m_error.c_str());
        return nullptr;
    }
    SkeletonData* data = parse(text);
    if (!data) Log::error("skeleton", "skeleton %s: %s", path.c_str(), m_error.c_str());
    return data;
}

SkeletonData* SkeletonJson::readSkeletonData(const std::string& jsonText) {
    SkeletonData* data = parse(jsonText);
    if (!data) Log::error("skeleton", "skeleton JSON text: %s", m_error.c_str());
    return data;
}

// Does the work for both readers without logging the failure, since only they know how to name the
// source in the log line.
SkeletonData* SkeletonJson::parse(const std::string& jsonText) {
    // Success is judged below by m_error being empty, so a message left from an earlier read would
    // make a good text fail.
    m_error.clear();
    m_linkedMeshes.clear();
    m_skippedAttachments = 0;
    m_skippedKinds.clear();
    // Starts the count of deform values afresh, which makes its limit apply to one text and not to
    // the reader's lifetime.
    m_deformFloats = 0;
    // Made outside the try block so that the pointer is still in reach for release after an
    // exception.
    SkeletonData* data = SkeletonData::make(m_loader.getAtlas());
    try {
        Json root = Json::parse(jsonText);
        if (!root.is_object()) fail("the top level is not an object");
        readSkeleton(root, *data);
    } catch (const Json::exception& e) {
        // Json::exception derives from std::exception, so its handler has to stand before the
        // general one to keep this prefix.
        m_error = std::string("not valid JSON: ") + e.what();
    } catch (const ReadError& e) {
        m_error = e.what();
    } catch (const std::exception& e) {
        m_error = e.what();
    }
    // These entries point at meshes inside data, so they are dropped before a failed read releases
    // it.
    m_linkedMeshes.clear();
    if (!m_error.empty()) {
        // Gives up the only reference, which takes the half-filled skeleton with it; callers never
        // see partial data.
        data->release();
        return nullptr;
    }
    if (m_skippedAttachments > 0)
        Log::debug("skeleton", "skipped %d attachments of kinds not drawn here (%s)", m_skippedAttachments,
                   m_skippedKinds.c_str());
    return data;
}

// Fills data section by section. Only "bones" is required; the other sections may be missing, but
// one of the wrong type fails, except for constraints.
void SkeletonJson::readSkeleton(const Json& root, SkeletonData& data) {
    if (const Json* header = member(root, "skeleton")) {
        data.hash = getString(*header, "hash", "");
        data.version = getString(*header, "spine", "");
        data.imagesPath = getString(*header, "images", "");
        data.x = getFloat(*header, "x", 0);
        data.y = getFloat(*header, "y", 0);
        data.width = getFloat(*header, "width", 0);
        data.height = getFloat(*header, "height", 0);
    }

    const Json& bones = requireArray(root, "bones");
    if (bones.empty()) fail("no bones");
    std::unordered_set<std::string> names;
    for (const Json& map : bones) {
        std::string name = requireName(map, "bone");
        // Other sections refer to bones by name, so a second bone of the same name would make
        // those references ambiguous.
        if (!names.insert(name).second) fail("duplicate bone '" + name + "'");
        BoneData* parent = nullptr;
        std::string parentName = getString(map, "parent", "");
        if (!parentName.empty()) {
            // Only bones already added can be found, so a parent has a lower index than its
            // children, and a bone cannot be its own ancestor. Code walking the list in order
            // meets parents first.
            parent = data.findBone(parentName);
            if (!parent) fail("bone '" + name + "': parent '" + parentName + "' is not defined before it");
        }
        // The index is the number of bones added so far, so it matches the bone's place in the
        // list. It must be taken before addBone.
        auto bone = std::make_unique<BoneData>(static_cast<int>(data.getBones().size()), name, parent);
        // Lengths and positions take the reader's scale; angles, scale factors and shear do not.
        // At scale 0.5 an x of 40 becomes 20 while a rotation of 40 stays 40.
        bone->length = getFloat(map, "length", 0) * m_scale;
        bone->x = getFloat(map, "x", 0) * m_scale;
        bone->y = getFloat(map, "y", 0) * m_scale;
        bone->rotation = getFloat(map, "rotation", 0);
        bone->scaleX = getFloat(map, "scaleX", 1);
        bone->scaleY = getFloat(map, "scaleY", 1);
        bone->shearX = getFloat(map, "shearX", 0);
        bone->shearY = getFloat(map, "shearY", 0);
        bone->transformMode = transformMode(map);
        data.addBone(std::move(bone));
    }

    if (const Json* slots = member(root, "slots")) {
        if (!slots->is_array()) fail("'slots' is not an array");
        // The set is used again for slots, so a slot may share its name with a bone.
        names.clear();
        for (const Json& map : *slots) {
            std::string name = requireName(map, "slot");
            if (!names.insert(name).second) fail("duplicate slot '" + name + "'");
            std::string boneName = getString(map, "bone", "");
            // A slot without a "bone" looks up the empty name, which no bone can have, and so
            // fails here.
            BoneData* bone = data.findBone(boneName);
            if (!bone) fail("slot '" + name + "': bone '" + boneName + "' not found");
            auto slot = std::make_unique<SlotData>(static_cast<int>(data.getSlots().size()), name, *bone);
            slot->color = getColor(map, "color", Color4F(1, 1, 1, 1));
            // Stored unchecked, as the skins that could hold this attachment are read later.
            slot->attachmentName = getString(map, "attachment", "");
            slot->blendMode = blendMode(getString(map, "blend", "normal"));
            data.addSlot(std::move(slot));
        }
    }

    // Constraints do not stop the read; a non-empty list only leaves a debug line, and the
    // skeleton is built without them.
    for (const char* key : {"ik", "transform", "path"}) {
        const Json* constraints = member(root, key);
        if (constraints && constraints->is_array() && !constraints->empty()) {
            Log::debug("skeleton", "'%s' constraints are not applied", key);
        }
    }

    if (const Json* skins = member(root, "skins")) readSkins(*skins, data);
    // Has to wait for all skins, because a parent may be in a later one, and has to come before
    // animations, whose deform keys use the finished meshes.
    resolveLinkedMeshes(data);

    if (const Json* events = member(root, "events")) {
        if (!events->is_object()) fail("'events' is not an object");
        // Json objects iterate in key order, so events, like the animations below, are added
        // sorted by name and not in the order of the text.
        for (auto it = events->begin(); it != events->end(); ++it) {
            auto event = std::make_unique<EventData>(it.key());
            const Json& map = it.value();
            event->intValue = getInt(map, "int", 0);
            event->floatValue = getFloat(map, "float", 0);
            // Lets users tell an event with an empty string from one with no string.
            event->hasString = member(map, "string") != nullptr;
            event->stringValue = getString(map, "string", "");
            data.addEvent(std::move(event));
        }
    }

    if (const Json* animations = member(root, "animations")) {
        if (!animations->is_object()) fail("'animations' is not an object");
        for (auto it = animations->begin(); it != animations->end(); ++it)
            data.addAnimation(readAnimation(it.value(), it.key(), data));
    }
}

// Accepts two layouts: an array of objects with "name" and "attachments", or an object whose keys
// are skin names and whose values are the attachments.
void SkeletonJson::readSkins(const Json& skins, SkeletonData& data) {
    if (skins.is_array()) {
        for (const Json& skin : skins) {
            std::string name = requireName(skin, "skin");
            const Json* attachments = member(skin, "attachments");
            // An entry without attachments still makes a skin, an empty one. The conditional
            // yields a temporary Json that lives until readSkin returns, so nothing read from it
            // may be kept by reference.
            readSkin(name, attachments ? *attachments : Json::object(), data);
        }
    } else if (skins.is_object()) {
        for (auto it = skins.begin(); it != skins.end(); ++it) readSkin(it.key(), it.value(), data);
    } else {
        fail("'skins' is neither an array nor an object");
    }
}

void SkeletonJson::readSkin(const std::string& name, const Json& attachments, SkeletonData& data) {
    if (!attachments.is_object()) fail("skin '" + name + "': attachments are not an object");
    // Added to data before its attachments are read, so a failure on one of them leaves the skin
    // owned.
    Skin* skin = data.addSkin(std::make_unique<Skin>(name));
    if (name == "default") data.setDefaultSkin(skin);
    for (auto slotIt = attachments.begin(); slotIt != attachments.end(); ++slotIt) {
        int slotIndex = data.findSlotIndex(slotIt.key());
        if (slotIndex < 0) fail("skin '" + name + "': slot '" + slotIt.key() + "' not found");
        if (!slotIt.value().is_object()) fail("skin '" + name + "': slot '" + slotIt.key() + "' is not an object");
        for (auto it = slotIt.value().begin(); it != slotIt.value().end(); ++it) {
            // Adds the skin and attachment to the message, since readAttachment does not know the
            // skin's name. JSON library exceptions pass through to parse without this.
            try {
                readAttachment(it.value(), *skin, slotIndex, it.key(), data);
            } catch (const ReadError& e) {
                fail("skin '" + name + "', attachment '" + it.key() + "': " + e.what());
            }
        }
    }
}

// Creates one attachment and stores it in the skin under key. The kinds that are built follow one
// pattern: create, give to the skin, drop the own reference, then fill in.
void SkeletonJson::readAttachment(const Json& map, Skin& skin, int slotIndex, const std::string& key,
                                  SkeletonData& data) {
    if (!map.is_object()) fail("not an object");
    // Each fallback builds on the one before. Key "head" with name "head-red" and no path is
    // stored under "head", named "head-red" and looked up in the atlas as "head-red".
    const std::string name = getString(map, "name", key);
    const std::string path = getString(map, "path", name);
    const std::string type = getString(map, "type", "region");
    std::string error;

    if (type == "region") {
        RegionAttachment* region = m_loader.newRegionAttachment(name, path, error);
        if (!region) fail(error);
        // The skin holds it from here on, so a failure below does not leak it.
        skin.setAttachment(slotIndex, key, region);
        // Drops the reference that came from the loader; the skin's own keeps the region alive for
        // the setters below.
        region->release();
        region->setX(getFloat(map, "x", 0) * m_scale);
        region->setY(getFloat(map, "y", 0) * m_scale);
        region->setScaleX(getFloat(map, "scaleX", 1));
        region->setScaleY(getFloat(map, "scaleY", 1));
        region->setRotation(getFloat(map, "rotation", 0));
        // The default size is scaled as well: without a width, a scale of 0.5 gives 16.
        region->setWidth(getFloat(map, "width", 32) * m_scale);
        region->setHeight(getFloat(map, "height", 32) * m_scale);
        region->setColor(getColor(map, "color", Color4F(1, 1, 1, 1)));
        // Comes after the setters so that the loader works on the final position, size and
        // rotation.
        m_loader.configureAttachment(*region);
        return;
    }

    if (type == "mesh" || type == "linkedmesh") {
        MeshAttachment* mesh = m_loader.newMeshAttachment(name, path, error);
        if (!mesh) fail(error);
        // The skin holds the mesh from here on, so a failure below does not leak it.
        skin.setAttachment(slotIndex, key, mesh);
        mesh->release();
        mesh->setColor(getColor(map, "color", Color4F(1, 1, 1, 1)));
        mesh->setWidth(getFloat(map, "width", 0) * m_scale);
        mesh->setHeight(getFloat(map, "height", 0) * m_scale);
        // A linked mesh brings no geometry of its own, so it stops here and resolveLinkedMeshes
        // completes it.
        if (type == "linkedmesh") {
            std::string parent = getString(map, "parent", "");
            if (parent.empty()) fail("linked mesh without a parent");
            m_linkedMeshes.push_back({mesh, getString(map, "skin", ""), slotIndex, parent,
                                      getBool(map, "deform", true)});
            return;
        }
        // The uvs decide the vertex count, two numbers each: 8 uvs mean 4 vertices, and
        // readVertices is then told to expect 8 coordinates.
        std::vector<float> uvs = getFloats(map, "uvs");
        if (uvs.size() % 2 != 0) fail("odd number of uvs");
        // Triangle indices are stored as unsigned short, so a larger mesh would have vertices they
        // cannot reach.
        if (uvs.size() / 2 > 65535) fail("too many vertices");
        readVertices(map, *mesh, static_cast<int>(uvs.size()), data);
        const int vertexCount = static_cast<int>(uvs.size() / 2);
        const Json& triangles = requireArray(map, "triangles");
        if (triangles.size() % 3 != 0) fail("triangle indices are not a multiple of 3");
        std::vector<unsigned short>& tri = mesh->getTriangles();
        tri.reserve(triangles.size());
        for (const Json& t : triangles) {
            int index = toInt(t, "triangles");
            // Checked as int before the cast, which would otherwise wrap a bad index into a
            // plausible one.
            if (index < 0 || index >= vertexCount) fail("triangle index out of range");
            tri.push_back(static_cast<unsigned short>(index));
        }
        mesh->getRegionUVs() = std::move(uvs);
        // The file counts hull vertices, while the mesh stores the length in coordinates: a hull
        // of 4 is stored as 8.
        int hull = getInt(map, "hull", 0);
        if (hull < 0 || hull > vertexCount) fail("bad hull");
        mesh->setHullLength(hull * 2);
        if (const Json* edges = member(map, "edges")) {
            if (!edges->is_array()) fail("'edges' is not an array");
            for (const Json& e : *edges) {
                int index = toInt(e, "edges");
                // Edge values are bounded by the type that stores them, not by vertexCount.
                if (index < 0 || index > 65535) fail("edge index out of range");
                mesh->getEdges().push_back(static_cast<unsigned short>(index));
            }
        }
        return;
    }

    if (type == "boundingbox") {
        BoundingBoxAttachment* box = m_loader.newBoundingBoxAttachment(name);
        skin.setAttachment(slotIndex, key, box);
        box->release();
        // The count is required, since a box has no uvs to derive it from; the default of -1 makes
        // a missing one fail.
        int vertexCount = getInt(map, "vertexCount", -1);
        if (vertexCount < 0 || vertexCount > 65535) fail("bad vertexCount");
        readVertices(map, *box, vertexCount * 2, data);
        return;
    }

    // Known kinds that are not built. The skin gets no entry for the key, and the read goes on.
    if (type == "path" || type == "point" || type == "clipping") {
        // Lists each kind once. A substring search is enough because none of the three names
        // contains another.
        if (m_skippedKinds.find(type) == std::string::npos)
            m_skippedKinds += (m_skippedKinds.empty() ? "" : ", ") + type;
        ++m_skippedAttachments;
        return;
    }
    fail("unknown attachment type '" + type + "'");
}

// Fills the attachment from "vertices", in plain or weighted form. verticesLength is the number of
// coordinates, two per vertex.
void SkeletonJson::readVertices(const Json& map, VertexAttachment& attachment, int verticesLength,
                                const SkeletonData& data) {
    std::vector<float> vertices = getFloats(map, "vertices");
    attachment.setWorldVerticesLength(verticesLength);
    // The form is told by length alone. Plain data has 2 numbers per vertex, while a weighted
    // vertex with one bone already takes 5.
    if (static_cast<int>(vertices.size()) == verticesLength) {
        for (float& v : vertices) v *= m_scale;
        attachment.getVertices() = std::move(vertices);
        return;
    }
    // Weighted: per vertex a bone count, then bone index, x, y, weight for each bone.
    const int boneCount = static_cast<int>(data.getBones().size());
    std::vector<int>& bones = attachment.getBones();
    std::vector<float>& weights = attachment.getVertices();
    const std::size_t n = vertices.size();
    int vertexCount = 0;
    // At scale 1 the numbers 2, 0, 5, 1, 0.5, 1, 3, 2, 0.5 describe one vertex on two bones. Bones
    // receive 2, 0, 1 and weights receive 5, 1, 0.5, 3, 2, 0.5, so there are three weight values
    // per bone entry.
    for (std::size_t i = 0; i < n;) {
        float countValue = vertices[i++];
        // The count arrives as a float, so it must be whole and no larger than the number of bones
        // before it is used as an int.
        if (countValue < 0 || countValue > static_cast<float>(boneCount) || countValue != static_cast<int>(countValue))
            fail("bad bone count in weighted vertices");
        int count = static_cast<int>(countValue);
        // Checked before the inner loop, which reads four numbers at a time without looking at n.
        if (i + static_cast<std::size_t>(count) * 4 > n) fail("weighted vertices are cut short");
        bones.push_back(count);
        for (std::size_t end = i + static_cast<std::size_t>(count) * 4; i < end; i += 4) {
            float indexValue = vertices[i];
            if (indexValue < 0 || indexValue >= static_cast<float>(boneCount)) fail("bone index out of range");
            bones.push_back(static_cast<int>(indexValue));
            // The position is relative to the bone and takes the scale; the weight is a share and
            // does not.
            weights.push_back(vertices[i + 1] * m_scale);
            weights.push_back(vertices[i + 2] * m_scale);
            weights.push_back(vertices[i + 3]);
        }
        ++vertexCount;
    }
    // The number of vertices is known only after the walk, so a mismatch with the uvs or
    // vertexCount shows up here.
    if (vertexCount * 2 != verticesLength) fail("vertex count does not match");
}

// Joins the meshes put aside by readAttachment to their parents. Collecting them in a set first
// lets the second loop recognise a parent that is linked itself.
void SkeletonJson::resolveLinkedMeshes(SkeletonData& data) {
    std::unordered_set<const Attachment*> linked;
    for (const LinkedMesh& link : m_linkedMeshes) linked.insert(link.mesh);
    for (const LinkedMesh& link : m_linkedMeshes) {
        // Without a "default" skin this is null for links that name no skin, and the read fails.
        Skin* skin = link.skin.empty() ? data.getDefaultSkin() : data.findSkin(link.skin);
        if (!skin) fail("linked mesh '" + link.mesh->getName() + "': skin '" + link.skin + "' not found");
        Attachment* parent = skin->getAttachment(link.slotIndex, link.parent);
        if (!parent || parent->getType() != Attachment::Type_e::MESH)
            fail("linked mesh '" + link.mesh->getName() + "': parent mesh '" + link.parent + "' not found");
        // Refusing chains means a parent always has its own geometry, so the links can be resolved
        // in any order. It also catches a mesh that names itself.
        if (linked.count(parent))
            fail("linked mesh '" + link.mesh->getName() + "': parent '" + link.parent + "' is a linked mesh too");
        auto* parentMesh = static_cast<MeshAttachment*>(parent);
        link.mesh->setParentMesh(parentMesh);
        // With deform inherited, the mesh is tied to its parent's deformation; otherwise it refers
        // to itself, so the pointer is set either way.
        link.mesh->setDeformAttachment(link.inheritDeform ? parentMesh : link.mesh);
    }
}

} // namespace engine::skeleton
