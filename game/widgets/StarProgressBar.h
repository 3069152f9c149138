#pragma once

#include "game/common/Direction.h"

#include "MVFramework/layer/KXLayer.h"

#include <array>

namespace engine {
class Node;
class ProgressTimer;
} // namespace engine

class KXLayerJson;
class KXSprite;

// The vertical three-star gauge at the side of a mini-game: the panel "star_progress_layer" of the picker
// layout, a fill that grows from the bottom to 25, 55 and 100 percent, and three stars that pop in over
// their grey copies as the fill reaches them. It is made out of sight beside its side of the screen and
// slides in with show. Render thread only.
class StarProgressBar : public KXLayer {
public:
    static constexpr const char* LAYOUT_FILE = "game/json/sroll_double.json";
    static constexpr const char* PANEL_NAME = "star_progress_layer";
    static constexpr const char* FILL_NAME = "progress_bar_s";
    static constexpr const char* FRAME_NAME = "progress_bar";
    static constexpr const char* STAR_NAME_FORMAT = "star%03d";
    static constexpr const char* STAR_BG_FILE = "game/01_common/ui/diybarStar_s.png";
    static constexpr const char* STAR_PARTICLE = "particles/starRank001.plist";
    static constexpr const char* SHOW_SOUND = "Common:002";
    static constexpr const char* LIGHT_SOUND = "Common:011";
    static constexpr const char* ONE_MORE_SOUND = "Common:007";
    static constexpr int STAR_COUNT = 3;
    static constexpr int Z_ORDER = 998;
    static constexpr int PARTICLE_Z_ORDER = 999999;
    static constexpr float FILL_DURATION = 0.1f;
    static constexpr float LIGHT_SOUND_DELAY = 0.3f;
    // The bar's middle sits this far below the window's middle.
    static constexpr float BELOW_MIDDLE = 70.0f;
    // On the left the bar starts this far beyond the visible area.
    static constexpr float LEFT_OVERHANG = 8.0f;

    // Added to the parent at z-order 998, out of sight; null without a parent or without the panel in the
    // layout.
    static StarProgressBar* create(engine::Node* parent, _eDirection side);

    // Animated: slides in to its place after the delay (with the show sound when asked); otherwise jumps
    // there without sound.
    void show(bool animated, float delay, bool withSound);
    void hide(bool animated);
    // Lights the bar up to star n (1 ... 3); nothing for another n or the current count. Animated with
    // sound, the fill runs there and the new stars pop in, with the light sound 0.3 s later; otherwise
    // all is set at once.
    void lightToStar(int n, bool animated, bool withSound);
    // One more star, up to three.
    void lightStar(bool animated, bool withSound);
    // Brings stars from + 1 ... 3 in line with the count; stars 1 ... from are left alone.
    void updateStarLight(int from, bool animated);
    void clearStars();

    int getStarCount() const { return m_starCount; }
    _eDirection getDirection() const { return m_direction; }
    engine::ProgressTimer* getProgressTimer() const { return m_progressTimer; }
    KXLayer* getProgressLayer() const { return m_progressLayer; }
    // Star i (0 ... 2) and its grey copy; null when the layout lacks it.
    KXSprite* getStar(int i) const { return m_stars.at(static_cast<std::size_t>(i)); }
    KXSprite* getStarBg(int i) const { return m_starBgs.at(static_cast<std::size_t>(i)); }
    // The fill of star n (1 ... 3): 25, 55, 100; 0 for another n.
    static float getStarPercentage(int n);

protected:
    StarProgressBar() = default;

    using KXLayer::init;
    virtual bool init(engine::Node* parent, _eDirection side);
    // The panel's picture becomes a progress timer in its place.
    void makeFill();
    void findStars(KXLayerJson* layout);
    void setFill(float percentage);

    int m_starCount = 0;
    std::array<KXSprite*, STAR_COUNT> m_stars{};
    std::array<KXSprite*, STAR_COUNT> m_starBgs{};
    _eDirection m_direction = DIRECTION_LEFT;
    engine::ProgressTimer* m_progressTimer = nullptr;
    KXLayer* m_progressLayer = nullptr;
};
