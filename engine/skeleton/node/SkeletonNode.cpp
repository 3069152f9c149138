/*
 * Plays animations on a skeleton and turns its posed slots into textured triangles. initWithData
 * builds the skeleton and the animation state from one data object; the calls for tracks, skins
 * and poses forward to those two and do nothing, or return null or false, while they are absent.
 * update advances the state, applies it and computes the world transforms. draw then has
 * buildBatches fill shared vertex and index arrays, grouping neighbouring slots, and issues one
 * render command per batch that points into those arrays.
 */
#include "engine/skeleton/node/SkeletonNode.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/animation/AnimationState.h"
#include "engine/skeleton/atlas/Atlas.h"
#include "engine/skeleton/attachments/MeshAttachment.h"
#include "engine/skeleton/attachments/RegionAttachment.h"
#include "engine/skeleton/data/SkeletonData.h"
#include "engine/skeleton/data/SkeletonJson.h"
#include "engine/skeleton/node/TextureCacheAtlasLoader.h"

#include <algorithm>

namespace engine {

using namespace skeleton;

namespace {

// Batch indices are 16 bits wide and count from the batch's first vertex, so 65535 vertices use
// indices up to 65534.
constexpr std::size_t kMaxBatchVertices = 65535;

// Premultiplied colours already contain their alpha, so ADDITIVE then takes the source as it is
// instead of scaling it by alpha again. MULTIPLY and SCREEN use the same factors for both kinds of
// texture.
BlendFunc blendFor(SlotData::BlendMode_e mode, bool premultiplied) {
    switch (mode) {
    case SlotData::BlendMode_e::ADDITIVE: return premultiplied ? BlendFunc{GL_ONE, GL_ONE} : BlendFunc{GL_SRC_ALPHA, GL_ONE};
    case SlotData::BlendMode_e::MULTIPLY: return BlendFunc{GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
    case SlotData::BlendMode_e::SCREEN: return BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_COLOR};
    case SlotData::BlendMode_e::NORMAL: break;
    }
    return premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

// Clamps first, because converting a float outside the byte's range is undefined, then adds 0.5 to
// round: 0.5 becomes 128, and 1 becomes 255.5, cut to 255.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Gives null for a missing region or page and for a page texture that is not a Texture2D;
// buildBatches then skips the slot.
Texture2D* pageTexture(AtlasRegion* region) {
    if (!region || !region->page) return nullptr;
    return dynamic_cast<Texture2D*>(region->page->ensureTexture());
}

} // namespace

SkeletonNode::SkeletonNode() = default;

SkeletonNode::~SkeletonNode() {
    // The state's entries refer to the data's animations: drop them first.
    m_state.reset();
    // The skeleton was built from m_data, so it goes before that reference is dropped. m_atlas is
    // null here for a node made by createWithData.
    m_skeleton.reset();
    safeRelease(m_data);
    safeRelease(m_atlas);
    safeRelease(m_programState);
}

SkeletonNode* SkeletonNode::createWithData(SkeletonData* data) {
    auto* node = new SkeletonNode();
    // Only an initialised node is handed to autorelease. A failed one is deleted directly, which
    // would clash with a release still pending.
    if (node->initWithData(data, false)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

SkeletonNode* SkeletonNode::createWithFile(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    Atlas* atlas = Atlas::loadFile(atlasFile);
    if (!atlas) return nullptr;
    SkeletonNode* node = createWithFile(jsonFile, atlas, scale);
    // Drops the reference that loading gave. On success the node has retained the atlas by now; on
    // failure nothing here needs it any more.
    atlas->release();
    return node;
}

SkeletonNode* SkeletonNode::createWithFile(const std::string& jsonFile, Atlas* atlas, float scale) {
    SkeletonJson json(atlas);
    json.setScale(scale);
    SkeletonData* data = json.readSkeletonDataFile(jsonFile);
    if (!data) return nullptr;
    auto* node = new SkeletonNode();
    bool ok = node->initWithData(data, true);
    // On success initWithData has taken the node's own reference, so the one from reading is
    // dropped on both paths.
    data->release();
    if (!ok) {
        delete node;
        return nullptr;
    }
    assignRetained(node->m_atlas, atlas);
    node->autorelease();
    return node;
}

// The data is retained whatever ownsData says; the flag is only recorded. The false return comes
// before any of this class's members change, so a caller can simply delete the node.
bool SkeletonNode::initWithData(SkeletonData* data, bool ownsData) {
    if (!data || !Node::init()) return false;
    TextureCacheAtlasLoader::installIfNone();
    assignRetained(m_data, data);
    m_ownsData = ownsData;
    m_skeleton = std::make_unique<Skeleton>(data);
    m_state = std::make_unique<AnimationState>(data);
    // The lambda holds a bare this, which works because m_state belongs to the node and is
    // destroyed with it.
    m_state->setListener([this](const TrackEvent& e) { onAnimationStateEvent(e); });
    // Computes world transforms at once, so that drawing or asking for bounds before the first
    // update finds a pose.
    m_skeleton->updateWorldTransform();
    if (!m_programState) {
        m_programState = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_POSITION_TEXTURE_COLOR);
        safeRetain(m_programState);
    }
    return true;
}

// Null is ignored and the present state kept, since draw does nothing without one.
void SkeletonNode::setProgramState(GLProgramState* state) {
    if (state) assignRetained(m_programState, state);
}

// ---------------------------------------------------------------- animation

TrackEntry* SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    return m_state ? m_state->setAnimation(track, name, loop) : nullptr;
}

TrackEntry* SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    return m_state ? m_state->addAnimation(track, name, loop, delay) : nullptr;
}

TrackEntry* SkeletonNode::getCurrent(int track) const { return m_state ? m_state->getCurrent(track) : nullptr; }

bool SkeletonNode::setMix(const std::string& from, const std::string& to, float duration) {
    return m_state && m_state->getData().setMix(from, to, duration);
}

void SkeletonNode::clearTrack(int track) {
    if (m_state) m_state->clearTrack(track);
}

void SkeletonNode::clearTracks() {
    if (m_state) m_state->clearTracks();
}

Bone* SkeletonNode::findBone(const std::string& name) const { return m_skeleton ? m_skeleton->findBone(name) : nullptr; }
Slot* SkeletonNode::findSlot(const std::string& name) const { return m_skeleton ? m_skeleton->findSlot(name) : nullptr; }
bool SkeletonNode::setSkin(const std::string& name) { return m_skeleton && m_skeleton->setSkin(name); }

bool SkeletonNode::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    return m_skeleton && m_skeleton->setAttachment(slotName, attachmentName);
}

void SkeletonNode::setToSetupPose() {
    if (m_skeleton) m_skeleton->setToSetupPose();
}

void SkeletonNode::setBonesToSetupPose() {
    if (m_skeleton) m_skeleton->setBonesToSetupPose();
}

void SkeletonNode::setSlotsToSetupPose() {
    if (m_skeleton) m_skeleton->setSlotsToSetupPose();
}

void SkeletonNode::onAnimationStateEvent(const TrackEvent& event) {
    if (m_listener) m_listener(event);
    // The general listener has already seen the same event when the completion listener runs.
    if (event.type == TrackEvent::Type_e::COMPLETE && m_completeListener)
        m_completeListener(event.entry->getTrackIndex(), event.loopCount);
}

void SkeletonNode::update(float dt) {
    if (!m_skeleton) return;
    // Listeners may release the last reference to this node; keep it for the frame.
    retain();
    // The order matters: the new time must be applied to the pose before world transforms are
    // derived from it. With dt 0.02 and a time scale of -2 the state advances by -0.04.
    m_state->update(dt * m_timeScale);
    m_state->apply(*m_skeleton);
    m_skeleton->updateWorldTransform();
    // May destroy the node, so no member may be touched after this.
    release();
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonNode::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// ---------------------------------------------------------------- geometry

Rect SkeletonNode::getSkeletonBounds() const {
    // m_scratch is also the work space of buildBatches, so even this const call overwrites it.
    // Neither needs its contents after returning.
    Rect r;
    if (m_skeleton) m_skeleton->getBounds(r, m_scratch);
    return r;
}

Rect SkeletonNode::getBoundingBox() const {
    return getNodeToParentAffineTransform().applyToRect(getSkeletonBounds());
}

// ---------------------------------------------------------------- drawing

void SkeletonNode::buildBatches() {
    // Clearing keeps the vectors' capacity, so later frames of similar size need not allocate
    // again.
    m_vertices.clear();
    m_indices.clear();
    m_batches.clear();
    const Color4F& sk = m_skeleton->color;
    const float nodeR = m_displayedColor.r / 255.0f, nodeG = m_displayedColor.g / 255.0f;
    const float nodeB = m_displayedColor.b / 255.0f, nodeA = m_displayedOpacity / 255.0f;
    static const std::uint16_t kQuad[6] = {0, 1, 2, 2, 3, 0};

    for (Slot* slot : m_skeleton->getDrawOrder()) {
        Attachment* attachment = slot->getAttachment();
        if (!attachment) continue;
        AtlasRegion* region = nullptr;
        const Color4F* tint = nullptr;
        std::size_t count = 0;
        const std::uint16_t* indices = nullptr;
        std::size_t indexCount = 0;
        if (attachment->getType() == Attachment::Type_e::REGION) {
            auto* r = static_cast<RegionAttachment*>(attachment);
            region = r->getRegion();
            tint = &r->getColor();
            count = 4;
            indices = kQuad;
            indexCount = 6;
        } else if (attachment->getType() == Attachment::Type_e::MESH) {
            auto* m = static_cast<MeshAttachment*>(attachment);
            region = m->getRegion();
            tint = &m->getColor();
            // The length counts floats, two per vertex: 10 floats are 5 vertices.
            count = static_cast<std::size_t>(m->getWorldVerticesLength() / 2);
            indices = m->getTriangles().data();
            indexCount = m->getTriangles().size();
        } else {
            continue;
        }
        const Color4F& sc = slot->getColor();
        float a = sk.a * sc.a * tint->a * nodeA;
        // Tested before the texture is looked up, so an invisible slot does not make its page load
        // one. A mesh above the limit would not fit even in an empty batch.
        if (a <= 0 || count == 0 || indexCount == 0 || count > kMaxBatchVertices) continue;
        Texture2D* texture = pageTexture(region);
        if (!texture) continue;
        const bool premultiplied = texture->hasPremultipliedAlpha();
        float r = sk.r * sc.r * tint->r * nodeR, g = sk.g * sc.g * tint->g * nodeG, b = sk.b * sc.b * tint->b * nodeB;
        // Uses the combined alpha, so fading the node or the slot also darkens the colour: red 1
        // at alpha 0.5 is stored as 128, 0, 0, 128.
        if (premultiplied) {
            r *= a;
            g *= a;
            b *= a;
        }
        const Color4B color(toByte(r), toByte(g), toByte(b), toByte(a));
        const BlendFunc blend = blendFor(slot->getData().blendMode, premultiplied);

        // Only the last batch can be extended, because joining an earlier one would break the draw
        // order: textures A, B, A give three batches. The limit counts too: 65532 vertices plus a
        // quad make 65536 and start a new batch.
        if (m_batches.empty() || m_batches.back().texture != texture->getName() || m_batches.back().blend != blend ||
            m_batches.back().vertexCount + count > kMaxBatchVertices) {
            m_batches.push_back({texture->getName(), blend, m_vertices.size(), 0, m_indices.size(), 0});
        }
        Batch& batch = m_batches.back();
        const std::size_t base = m_vertices.size();
        m_vertices.resize(base + count);
        m_scratch.resize(count * 2);
        float uvs[8];
        // A region writes its four UV pairs into the local array; a mesh is read straight from its
        // own list, without a copy.
        const float* uv = uvs;
        if (attachment->getType() == Attachment::Type_e::REGION) {
            auto* ra = static_cast<RegionAttachment*>(attachment);
            ra->computeWorldVertices(slot->getBone(), m_scratch.data(), 0, 2);
            ra->computeUVs(uvs);
        } else {
            auto* ma = static_cast<MeshAttachment*>(attachment);
            ma->computeWorldVertices(*slot, 0, static_cast<int>(count * 2), m_scratch.data(), 0, 2);
            uv = ma->getUVs().data();
        }
        for (std::size_t i = 0; i < count; ++i) {
            V3F_C4B_T2F& v = m_vertices[base + i];
            v.vertices = Vec3(m_scratch[i * 2], m_scratch[i * 2 + 1], 0);
            v.colors = color;
            v.texCoords = Tex2F(uv[i * 2], uv[i * 2 + 1]);
        }
        // Indices must count from the batch's start, not from the whole array. A second quad in a
        // batch has offset 4, so 0, 1, 2, 2, 3, 0 becomes 4, 5, 6, 6, 7, 4.
        const std::size_t offset = base - batch.vertexStart;
        for (std::size_t i = 0; i < indexCount; ++i)
            m_indices.push_back(static_cast<std::uint16_t>(indices[i] + offset));
        batch.vertexCount += count;
        batch.indexCount += indexCount;
    }
}

void SkeletonNode::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
    if (!renderer || !m_skeleton || !m_programState) return;
    // The replacement is made before the loop, so all commands of this draw get the same program
    // state.
    assignRetained(m_programState, GLProgramState::forCurrentContext(m_programState));
    buildBatches();
    // Must happen before the loop, as the renderer is given addresses of elements and a later
    // resize could move them. The vector never shrinks; commands beyond the batch count are left
    // unused.
    if (m_commands.size() < m_batches.size()) m_commands.resize(m_batches.size());
    for (std::size_t i = 0; i < m_batches.size(); ++i) {
        const Batch& b = m_batches[i];
        TrianglesCommand::Triangles triangles;
        // Taken only once all batches are built, since growing the arrays could move them. The
        // pointers hold until the next buildBatches.
        triangles.verts = m_vertices.data() + b.vertexStart;
        triangles.vertCount = static_cast<int>(b.vertexCount);
        triangles.indices = m_indices.data() + b.indexStart;
        triangles.indexCount = static_cast<int>(b.indexCount);
        m_commands[i].init(m_globalZOrder, b.texture, m_programState, b.blend, triangles, transform);
        renderer->addCommand(&m_commands[i]);
    }
}

} // namespace engine
