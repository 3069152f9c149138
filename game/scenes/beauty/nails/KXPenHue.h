#pragma once

#include "game/scenes/beauty/nails/PenColorHueType.h"

#include "MVFramework/canvas/KXPen.h"
#include "engine/base/Vec2.h"

#include <functional>

class SpriteWithHue;

// A pen whose stamps are hue sprites. Its hue (degrees) can be set, or advanced by a step while
// drawing: a line that put five or more stamps inside the canvas advances it by 10 degrees, at most
// once per 500 ms, optionally keeping the resulting colour inside or outside the band of 70 to 275
// degrees. Render thread only.
class KXPenHue : public KXPen {
public:
    using DrawingCallback = std::function<void(engine::Node*)>;

    static constexpr float BAND_LOW = 70.0f;
    static constexpr float BAND_HIGH = 275.0f;
    static constexpr float AUTO_STEP = 10.0f;
    static constexpr long AUTO_INTERVAL_MS = 500;
    static constexpr const char* AUTO_THROTTLE_KEY = "changehue";
    // Stamps inside the canvas a line needs, at least, to advance the hue.
    static constexpr int AUTO_MIN_STAMPS = 5;
    // Steps an advance takes, at most, looking for a hue the band allows.
    static constexpr int MAX_ADVANCE_PASSES = 36;

    // Null when the stamp picture cannot be loaded.
    static KXPenHue* create(const char* file);
    bool init(const char* file) override;
    using KXPen::init;

    static float ConvertHueAngleToHue(float degrees);

    // Degrees; anything not strictly between 0 and 360 becomes 0.
    void setPenHue(float degrees);
    float getPenHue() const { return m_hue; }
    // The hue of the brush picture itself; also picks the band rule (inside for 70..275).
    void setStartHueAngle(float degrees);
    float getStartHueAngle() const { return m_startHueAngle; }
    // Nothing while hue changes are off or the pen erases.
    void addPenHue(float step);
    void setOnDrawingCallBack(DrawingCallback callback) { m_onDrawing = std::move(callback); }

    void drawLine(const engine::Vec2& from, const engine::Vec2& to) override;
    // A pen of the same picture, size, size range, index, colour, opacity, rotation, blend and step, at
    // hue 0 without a band.
    KXPen* clone() override;

    virtual int getEachchangeNum() const { return m_eachchangeNum; }
    virtual void setEachchangeNum(int count) { m_eachchangeNum = count; }
    virtual bool getAutoAddHueEachDraw() const { return m_autoAddHueEachDraw; }
    virtual void setAutoAddHueEachDraw(bool on) { m_autoAddHueEachDraw = on; }
    virtual int getPenIndex() const { return m_penIndex; }
    virtual void setPenIndex(int index) { m_penIndex = index; }
    virtual int getHueChangeAble() const { return m_hueChangeAble; }
    virtual void setHueChangeAble(int able) { m_hueChangeAble = able; }
    virtual PenColorHueType getPenHueType() const { return m_penHueType; }
    virtual void setPenHueType(PenColorHueType type) { m_penHueType = type; }
    virtual bool getPlaySoundWhenMoving() const { return m_playSoundWhenMoving; }
    virtual void setPlaySoundWhenMoving(bool on) { m_playSoundWhenMoving = on; }
    // The automatic advance, then the drawing callback.
    virtual void doEventDrawingCallBack();

    SpriteWithHue* getFirstStamp() const { return m_firstStamp; }

protected:
    KXPenHue() = default;
    bool isEraser() const;
    // Hue stamps in the pool; the brush when stamps are not queued.
    KXPenSprite* nextStamp() override;
    // Counts the stamps inside the canvas (the pen's parent).
    void onStampPlaced(const engine::Vec2& position) override;
    SpriteWithHue* nextHueStamp();
    void applyHueToStamps();

    int m_eachchangeNum = 0;
    bool m_autoAddHueEachDraw = false;
    int m_penIndex = 0;
    int m_hueChangeAble = 0;
    PenColorHueType m_penHueType = PEN_HUE_NO_BAND;
    bool m_playSoundWhenMoving = false;
    float m_hue = 0.0f;
    float m_startHueAngle = 0.0f;
    SpriteWithHue* m_firstStamp = nullptr;
    DrawingCallback m_onDrawing;
};
