/*
 * Draws with a pool of stamp sprites that share one hue. The first stamp holds the loaded picture
 * and is the model from which nextHueStamp makes further ones; a hue change is pushed to the whole
 * pool by applyHueToStamps. drawLine resets the stamp count, lets KXPen draw, and then
 * doEventDrawingCallBack uses the count gathered by onStampPlaced to decide whether the hue moves
 * on.
 */
#include "game/scenes/beauty/nails/KXPenHue.h"

#include "game/scenes/beauty/nails/SpriteWithHue.h"

#include "MVFramework/canvas/KXCanvas.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/render/Texture2D.h"

#include <cmath>

using engine::Vec2;

namespace {

// Into 0 .. below 360.
float wrapDegrees(float degrees) {
    // fmod keeps the sign, so -30 stays -30 and needs the turn added to become 330; 370 simply
    // becomes 10.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d;
}

} // namespace

KXPenHue* KXPenHue::create(const char* file) {
    auto* pen = new KXPenHue();
    if (!pen->init(file)) {
        delete pen;
        return nullptr;
    }
    pen->autorelease();
    return pen;
}

bool KXPenHue::init(const char* file) {
    if (!file || !engine::Node::init()) return false;
    SpriteWithHue* stamp = SpriteWithHue::create(file);
    if (!stamp) return false;
    stamp->setHue(0.0f);
    if (engine::Texture2D* texture = stamp->getTexture()) texture->setAntiAliasTexParameters();
    m_penSprites.pushBack(stamp);
    // Both pointers refer to the pool's first entry, which must stay there for as long as they are
    // used.
    m_penSprite = stamp;
    m_firstStamp = stamp;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);
    m_penImageFileName = file;
    return true;
}

float KXPenHue::ConvertHueAngleToHue(float degrees) { return degrees / 180.0f * 3.1415927f; }

void KXPenHue::applyHueToStamps() {
    const float radians = ConvertHueAngleToHue(m_hue);
    for (KXPenSprite* sprite : m_penSprites)
        if (auto* stamp = dynamic_cast<SpriteWithHue*>(sprite)) stamp->setHue(radians);
}

void KXPenHue::setPenHue(float degrees) {
    // Out-of-range values are not wrapped as in addPenHue: 370 gives 0 here, while a step that
    // reaches 370 gives 10.
    m_hue = (degrees > 0.0f && degrees < 360.0f) ? degrees : 0.0f;
    applyHueToStamps();
}

void KXPenHue::setStartHueAngle(float degrees) {
    m_startHueAngle = degrees;
    setPenHueType(degrees >= BAND_LOW && degrees <= BAND_HIGH ? PEN_HUE_INSIDE_BAND : PEN_HUE_OUTSIDE_BAND);
}

bool KXPenHue::isEraser() const {
    const engine::BlendFunc& blend = getPenBlendMode();
    return blend.src == GL_ZERO && blend.dst == GL_ONE_MINUS_SRC_ALPHA;
}

void KXPenHue::addPenHue(float step) {
    if (getHueChangeAble() == 0 || isEraser()) return;
    const PenColorHueType type = getPenHueType();
    // A step that never reaches an allowed hue (a multiple of 360, say) gives up after a full turn of tries.
    for (int pass = 0; pass < MAX_ADVANCE_PASSES; ++pass) {
        // The band applies to the picture's hue plus the pen's, not to m_hue alone. With a start
        // of 200 inside the band, a step of 10 takes m_hue from 60 to 70 (270, allowed). The next
        // advance passes over 280 and onwards until m_hue is 240, where 440 wraps to 80.
        m_hue = wrapDegrees(m_hue + step);
        const float t = wrapDegrees(m_startHueAngle + m_hue);
        if (type == PEN_HUE_INSIDE_BAND) {
            if (t > BAND_LOW && t < BAND_HIGH) break;
        } else if (type == PEN_HUE_OUTSIDE_BAND) {
            if (t < BAND_LOW || t > BAND_HIGH) break;
        } else {
            break;
        }
    }
    applyHueToStamps();
}

void KXPenHue::doEventDrawingCallBack() {
    // The throttle is asked last, so only a line that otherwise qualifies consults it. The drawing
    // callback runs whether or not the hue moved.
    if (getEachchangeNum() >= AUTO_MIN_STAMPS && getAutoAddHueEachDraw() &&
        KXUtils::canClick(AUTO_THROTTLE_KEY, AUTO_INTERVAL_MS))
        addPenHue(AUTO_STEP);
    if (m_onDrawing) m_onDrawing(this);
}

void KXPenHue::drawLine(const Vec2& from, const Vec2& to) {
    // Without the reset, short lines would add up: two lines of three stamps would reach the
    // minimum of five.
    setEachchangeNum(0);
    KXPen::drawLine(from, to);
    doEventDrawingCallBack();
}

SpriteWithHue* KXPenHue::nextHueStamp() {
    ++m_batchIndex;
    const std::size_t index = static_cast<std::size_t>(m_batchIndex);
    if (index < m_penSprites.size())
        if (auto* pooled = dynamic_cast<SpriteWithHue*>(m_penSprites[index])) return pooled;
    // The new stamp takes the first one's hue, already in radians, so it matches the pool without
    // another applyHueToStamps().
    SpriteWithHue* stamp = SpriteWithHue::createWithTexture(m_firstStamp->getTexture(), m_firstStamp->getHue());
    if (!stamp) {
        // Steps back so that the index still names the last stamp handed out.
        --m_batchIndex;
        return nullptr;
    }
    stamp->setScale(m_firstStamp->getScaleX(), m_firstStamp->getScaleY());
    stamp->setOpacity(m_firstStamp->getOpacity());
    stamp->setColor(m_firstStamp->getColor());
    stamp->setRotation(m_firstStamp->getRotation());
    stamp->setBlendFunc(m_firstStamp->getBlendFunc());
    // A plain stamp left in the pool by the pen's curve drawing gives way to a hue stamp.
    if (index < m_penSprites.size()) {
        m_penSprites.erase(index);
        m_penSprites.insert(index, stamp);
    } else {
        m_penSprites.pushBack(stamp);
    }
    return stamp;
}

KXPenSprite* KXPenHue::nextStamp() {
    if (KXCanvas::isUseRenderQueueMode()) return nextHueStamp();
    return m_firstStamp;
}

void KXPenHue::onStampPlaced(const Vec2& position) {
    if (engine::Node* canvas = getParent()) {
        // The rectangle starts at the origin, so position must be in the canvas's own coordinates.
        // A pen without a parent counts nothing and so never advances by itself.
        const engine::Rect area(Vec2::ZERO, canvas->getContentSize());
        if (area.containsPoint(position)) setEachchangeNum(getEachchangeNum() + 1);
    }
}

KXPen* KXPenHue::clone() {
    KXPenHue* pen = KXPenHue::create(m_penImageFileName.c_str());
    if (!pen) return nullptr;
    copySettingsTo(pen);
    pen->setPenIndex(getPenIndex());
    return pen;
}
