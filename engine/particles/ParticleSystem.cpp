/*
 * Simulates a particle emitter as a scene node. The init calls fill one definition and size the
 * particle array to its total; initWithFile and initWithDictionary then go on to the texture. Each
 * update first emits from accumulated time, then ages and moves the live particles, then tells
 * subclasses through onParticlesChanged. Live particles fill the front of m_particles, from index
 * 0 up to m_particleCount, and the slots behind them hold stale data. The array's size must equal
 * m_definition.totalParticles, because isFull tests that total and addParticle indexes the array
 * on the strength of it.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

const char* TAG = "ParticleSystem";
constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Keeps the trailing slash, so "fx/fire.plist" gives "fx/" and loadTexture can append a file name
// directly. Without a slash the result is empty, which makes loadTexture skip the folder search.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

std::uint32_t ParticleSystem::s_nextSeed = 0x2545F491u;

void ParticleSystem::setDefaultRandomSeed(std::uint32_t seed) { s_nextSeed = seed; }

// Each construction uses up one seed and advances the shared one, wrapping at 32 bits. Systems
// therefore repeat a run only if they are constructed in the same order after the same default
// seed.
ParticleSystem::ParticleSystem() {
    m_random.setSeed(s_nextSeed);
    s_nextSeed = s_nextSeed * 1664525u + 1013904223u;
}

ParticleSystem::~ParticleSystem() { safeRelease(m_texture); }

bool ParticleSystem::initWithTotalParticles(int totalParticles) {
    ParticleDefinition definition;
    // Out-of-range counts are pulled into range here, so 0 becomes 1, whereas initWithDefinition
    // refuses them.
    definition.totalParticles = std::clamp(totalParticles, 1, ParticleDefinition::MAX_TOTAL_PARTICLES);
    return initWithDefinition(definition);
}

bool ParticleSystem::initWithDefinition(const ParticleDefinition& definition) {
    if (!Node::init()) return false;
    // Checked before the cast below, where a negative count would turn into a huge array size.
    if (definition.totalParticles < 1 || definition.totalParticles > ParticleDefinition::MAX_TOTAL_PARTICLES) {
        Log::error(TAG, "%d particles is out of range", definition.totalParticles);
        return false;
    }
    m_definition = definition;
    m_particles.assign(static_cast<std::size_t>(definition.totalParticles), Particle());
    m_particleCount = 0;
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    setPosition(definition.sourcePosition);
    setAnchorPoint(Vec2::ZERO);
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(plistFile);
    if (path.empty()) {
        Log::error(TAG, "no particle file %s", plistFile.c_str());
        return false;
    }
    std::string text = files->getStringFromFile(path, ReadLimit::DOCUMENT);
    ValueMap map = FileUtils::getValueMapFromData(text.data(), text.size());
    if (map.empty()) {
        Log::error(TAG, "%s is not a property list of a particle system", path.c_str());
        return false;
    }
    // The resolved path serves twice: its folder is where the texture is looked for first, and the
    // whole path names the list in log lines.
    return initWithDictionary(map, folderOf(path), path);
}

bool ParticleSystem::initWithDictionary(const ValueMap& map, const std::string& folder, const std::string& name) {
    ParticleDefinition definition;
    std::string error;
    if (!ParticleDefinition::fromValueMap(map, definition, error)) {
        Log::error(TAG, "damaged particle list %s: %s", name.c_str(), error.c_str());
        return false;
    }
    // Must come before loadTexture, since it sets up the node that the texture is then attached
    // to. A texture failure still fails the whole init, though the node is already set up by then.
    if (!initWithDefinition(definition)) return false;
    return loadTexture(definition, folder, name);
}

// Tries the named file first, beside the list and then by its bare name, and falls back to the
// embedded picture. A list with neither succeeds without a texture; one whose named file fails and
// that has no embedded picture is an error.
bool ParticleSystem::loadTexture(const ParticleDefinition& definition, const std::string& folder,
                                 const std::string& name) {
    const std::string& file = definition.textureFileName;
    FileUtils* files = FileUtils::getInstance();
    if (!file.empty()) {
        std::string path;
        // Plain concatenation, so folder has to end in a slash.
        if (!FileUtils::isAbsolutePath(file) && !folder.empty()) path = files->fullPathForFilename(folder + file);
        if (path.empty()) path = files->fullPathForFilename(file);
        if (!path.empty()) {
            TextureCache* cache = TextureCache::getInstance();
            Texture2D* texture = cache->getTextureForKey(path);
            std::string error;
            // An image is created only on a cache miss. If loading it fails, texture stays null
            // and control falls through to the embedded picture instead of returning.
            Image* image = texture ? nullptr : Image::create();
            if (image && image->loadFile(path, true, error)) texture = cache->addImage(image, path);
            if (texture) {
                setTexture(texture);
                return true;
            }
        }
    }
    if (!definition.textureImageData.empty()) {
        // The key combines the file name with a hash of the encoded picture, so systems made from
        // the same list share one texture and the picture is not decoded again while it stays
        // cached.
        std::string key = "/engine/particle-data/" + file + "#" +
                          std::to_string(std::hash<std::string>()(definition.textureImageData));
        TextureCache* cache = TextureCache::getInstance();
        Texture2D* texture = cache->getTextureForKey(key);
        if (!texture) {
            std::string error;
            Image* image = EmbeddedImage::decode(definition.textureImageData, true, error);
            if (!image) {
                Log::error(TAG, "damaged particle list %s: %s", name.c_str(), error.c_str());
                return false;
            }
            texture = cache->addImage(image, key);
        }
        if (!texture) {
            Log::error(TAG, "particle list %s: no texture from its picture", name.c_str());
            return false;
        }
        setTexture(texture);
        return true;
    }
    if (!file.empty()) {
        Log::error(TAG, "particle list %s: texture %s cannot be loaded", name.c_str(), file.c_str());
        return false;
    }
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) { assignRetained(m_texture, texture); }

// Neither moves the node to the new sourcePosition nor loads the new texture. Live particles keep
// the rates they were born with, but gravity, mode and position type are read from the definition
// and change for them at once.
void ParticleSystem::setDefinition(const ParticleDefinition& definition) {
    m_definition = definition;
    setTotalParticles(definition.totalParticles);
}

void ParticleSystem::setTotalParticles(int total) {
    // The clamped total is written back below, so array and definition agree even if setDefinition
    // has just stored an out-of-range count.
    total = std::clamp(total, 1, ParticleDefinition::MAX_TOTAL_PARTICLES);
    m_particles.resize(static_cast<std::size_t>(total));
    m_particleCount = std::min(m_particleCount, total);
    m_definition.totalParticles = total;
    onParticlesChanged();
}

// Dropping the count to 0 is enough to kill the particles, as addParticle overwrites the slots.
// The random generator is not reseeded, so the new run differs from the last one.
void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_particleCount = 0;
    onParticlesChanged();
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_definition.duration;
    m_emitCounter = 0.0f;
}

bool ParticleSystem::addParticle() {
    if (isFull()) return false;
    initParticle(m_particles[static_cast<std::size_t>(m_particleCount)]);
    ++m_particleCount;
    return true;
}

// Draws the particle's starting values and turns each end value into a change per second, so
// update needs only additions. The number of random draws depends on the mode and on the "as at
// the start" values, so changing those shifts every later draw of a seeded run.
void ParticleSystem::initParticle(Particle& p) {
    const ParticleDefinition& d = m_definition;
    auto vary = [this](float base, float variance) { return base + variance * m_random.minusOneToOne(); };

    p.timeToLive = std::max(0.0f, vary(d.life, d.lifeVar));
    p.pos = Vec2(vary(0.0f, d.posVar.x), vary(0.0f, d.posVar.y));

    // Both ends are clamped before the difference is taken, so the linear run between them stays
    // within 0 to 1.
    Color4F start(clamp01(vary(d.startColor.r, d.startColorVar.r)), clamp01(vary(d.startColor.g, d.startColorVar.g)),
                  clamp01(vary(d.startColor.b, d.startColorVar.b)), clamp01(vary(d.startColor.a, d.startColorVar.a)));
    Color4F end(clamp01(vary(d.endColor.r, d.endColorVar.r)), clamp01(vary(d.endColor.g, d.endColorVar.g)),
                clamp01(vary(d.endColor.b, d.endColorVar.b)), clamp01(vary(d.endColor.a, d.endColorVar.a)));
    p.color = start;
    // Avoids dividing by zero for a particle born with no life; update removes it in its first
    // step. With a life of 2 s and alpha going from 1 to 0, deltaColor.a is -0.5.
    const float ttl = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    p.deltaColor = Color4F((end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                           (end.a - start.a) / ttl);

    float startSize = std::max(0.0f, vary(d.startSize, d.startSizeVar));
    p.size = startSize;
    if (d.endSize == ParticleDefinition::START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0.0f;
    } else {
        float endSize = std::max(0.0f, vary(d.endSize, d.endSizeVar));
        p.deltaSize = (endSize - startSize) / ttl;
    }

    float startSpin = vary(d.startSpin, d.startSpinVar);
    float endSpin = vary(d.endSpin, d.endSpinVar);
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / ttl;

    // Records where the emitter was at birth, in the space drawPosition expects: world space for
    // free particles, the parent's space for relative ones, unused for grouped ones.
    if (d.positionType == PositionType_e::FREE)
        p.startPos = convertToWorldSpace(Vec2::ZERO);
    else if (d.positionType == PositionType_e::RELATIVE)
        p.startPos = m_position;
    else
        p.startPos = Vec2::ZERO;

    float angle = vary(d.angle, d.angleVar) * DEG_TO_RAD;
    if (d.mode == Mode_e::GRAVITY) {
        float speed = vary(d.speed, d.speedVar);
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = vary(d.radialAccel, d.radialAccelVar);
        p.tangentialAccel = vary(d.tangentialAccel, d.tangentialAccelVar);
        // Negated because directions are counter-clockwise and spins clockwise: a particle flying
        // straight up (90) gets a rotation of -90. This sets only the starting spin; later changes
        // of direction do not turn it.
        if (d.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / DEG_TO_RAD;
    } else {
        float startRadius = vary(d.startRadius, d.startRadiusVar);
        float endRadius = d.endRadius == ParticleDefinition::START_RADIUS_EQUAL_TO_END_RADIUS
                              ? startRadius
                              : vary(d.endRadius, d.endRadiusVar);
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / ttl;
        p.angle = angle;
        // Holds radians per second despite its name, as update adds it to an angle in radians.
        p.degreesPerSecond = vary(d.rotatePerSecond, d.rotatePerSecondVar) * DEG_TO_RAD;
    }
}

void ParticleSystem::update(float dt) {
    // Written as a negation so that NaN is caught along with negative steps.
    if (!(dt >= 0.0f)) dt = 0.0f;
    const ParticleDefinition& d = m_definition;
    if (m_active) {
        float rate = d.effectiveEmissionRate();
        if (rate > 0.0f) {
            const float interval = 1.0f / rate;
            if (!isFull()) m_emitCounter += dt;
            // Spends the saved time one interval at a time and carries the rest over. At 10
            // particles a second a step of 0.25 s emits two and leaves 0.05 s.
            while (!isFull() && m_emitCounter > interval) {
                addParticle();
                m_emitCounter -= interval;
            }
            // Caps the saved time while full, so that freed slots are not all refilled in one
            // burst.
            if (isFull()) m_emitCounter = std::min(m_emitCounter, interval);
        }
        m_elapsed += dt;
        // Tested after emitting, so the step that passes the duration still emits. A negative
        // duration never ends.
        if (d.duration >= 0.0f && d.duration < m_elapsed) stopSystem();
    }

    int i = 0;
    // Particles emitted above are also aged and moved by the full dt in this same step.
    while (i < m_particleCount) {
        Particle& p = m_particles[static_cast<std::size_t>(i)];
        p.timeToLive -= dt;
        // The index is not advanced after a removal, because the particle moved in has not been
        // stepped yet. If index 2 of 5 dies, particle 4 moves to 2, the count becomes 4 and index
        // 2 is visited again.
        if (p.timeToLive <= 0.0f) {
            // The last particle takes the dead one's place.
            p = m_particles[static_cast<std::size_t>(m_particleCount - 1)];
            --m_particleCount;
            continue;
        }
        if (d.mode == Mode_e::GRAVITY) {
            Vec2 radial = p.pos.getNormalized();
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + d.gravity;
            // Velocity changes first and the new velocity moves the particle; swapping the two
            // lines would alter every path.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is rebuilt from angle and radius, so the birth offset from posVar is
            // lost here. Angle 0 with radius 10 lies at (-10, 0).
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    onParticlesChanged();

    if (!m_active && m_particleCount == 0 && m_autoRemoveOnFinish && m_parent) {
        unscheduleUpdate();
        // Kept alive to the end of the frame: the scheduler is still calling us.
        retain();
        autorelease();
        m_parent->removeChild(this, true);
    }
}

// Adds the birth place, as seen from the node now, to the particle's own offset. If an unrotated,
// unscaled node moves 10 to the right after a birth, a free particle's birth place maps to x =
// -10, so it stays put in the world.
Vec2 ParticleSystem::drawPosition(const Particle& p, const AffineTransform& worldToNode) const {
    switch (m_definition.positionType) {
    case PositionType_e::FREE: return p.pos + worldToNode.apply(p.startPos);
    case PositionType_e::RELATIVE: return p.pos + (p.startPos - m_position);
    case PositionType_e::GROUPED: break;
    }
    return p.pos;
}

// The index must be below getParticleCount(); higher ones reach stale slots or run past the array.
Vec2 ParticleSystem::getParticleDrawPosition(int index) const {
    return drawPosition(m_particles[static_cast<std::size_t>(index)], getWorldToNodeAffineTransform());
}

Rect ParticleSystem::getParticlesBoundingBox() const {
    if (m_particleCount == 0) return Rect::ZERO;
    AffineTransform worldToNode = getWorldToNodeAffineTransform();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < m_particleCount; ++i) {
        const Particle& p = m_particles[static_cast<std::size_t>(i)];
        Vec2 c = drawPosition(p, worldToNode);
        float h = p.size / 2.0f;
        x0 = std::min(x0, c.x - h);
        y0 = std::min(y0, c.y - h);
        x1 = std::max(x1, c.x + h);
        y1 = std::max(y1, c.y + h);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Updates are scheduled only between onEnter and onExit, so outside a running scene the particles
// and the elapsed time stand still unless update is called by hand.
void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

} // namespace engine
