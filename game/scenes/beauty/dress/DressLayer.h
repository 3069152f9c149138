#pragma once

#include "game/scenes/beauty/dress/DressMode.h"
#include "game/shell/PBase.h"

#include "engine/base/Vec2.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class KXTouchEvent;
class Model;
class ScrollDoubleLayer;

// The base of the dress-up scenes: one dressable character on the layout's "model" placeholder and a
// two-level picker on the right edge. Items go on by a tap or a drop on the character; each put-on
// plays an effect and may light the star bar; Next saves the outfit, plays the finishing show and
// hands out the stars before going back to the hub.
class DressLayer : public PBase {
public:
    static constexpr int EFFECT_Z = 200;
    static constexpr std::int64_t EFFECT_INTERVAL_MS = 1000;
    static constexpr int VOICE_EVERY = 5;
    static constexpr float PRINCESS_IDLE_SECONDS = 18.0f;
    static constexpr float GUEST_IDLE_SECONDS = 15.0f;
    static constexpr float FINISH_STAR_DELAY = 1.5f;
    static constexpr const char* PATH_FILE = "game/03_minigame/p001/dress.plist";
    static constexpr const char* FINISH_PARTICLE_NODE = "finishparticle";

    ~DressLayer() override;

    // The categories of a mode, in icon order.
    static std::vector<std::string> categoriesOf(eDressMode mode);
    // The voice line of a character.
    static const char* voiceOf(const std::string& name);
    // 3 when every category was worn, 2 from 3 categories, else 1; "_cancel" keys are not counted.
    static int starsFor(const std::map<std::string, int>& worn, int categoryCount);
    int currentStars() const;

    Model* initModel(const char* name);
    void initScrollMenu(eDressMode mode);
    void refreshScrollSelectState();
    void displayCurrentModel(float delay);
    void noOperationCallback();
    void setIdleParticleVisible(bool) {}
    virtual void showModelChangeUI() {}

    // ---- wearing
    void dressItemClicked(engine::Node* item, KXTouchEvent* event);
    void dressItemDragEnd(engine::Node* item, KXTouchEvent* event);
    void changeDressup(const std::string& category, int index);
    void playParticle(const std::string& category, bool force);
    void playDorraDressupAnimation(const std::string& category);
    void playGuestDressupAnimation(const std::string& category);
    void dressCategoryBellaClicked(engine::Node* icon, KXTouchEvent* event);
    void playActorRemarkAnimation(Model* model, int index);
    void playNPCRemarkAnimation(Model* model, int index);
    // The category's drop point in world space ("nina" 50 points higher when forEffect).
    engine::Vec2 dropPointOf(const std::string& category, bool forEffect) const;

    // The picker is out of the photo and comes back when the photo closes.
    void onSnapshotBefore() override;
    void onSnapshotClosed() override;
    void onNextButtonClick(engine::Node* node, KXTouchEvent* event) override;

    Model* getModel() const { return m_model; }
    ScrollDoubleLayer* getPicker() const { return m_picker; }
    bool isFinished() const { return m_finished; }
    const std::map<std::string, int>& getWornCategories() const { return m_wornCategories; }
    int getWearCount() const { return m_wearCount; }

    // Told the count just before the star reward shows (tests).
    std::function<void(int stars)> m_onShowStars;

protected:
    DressLayer();

    // The star reward, then the hub.
    void showStarsAndLeave(int stars);

    bool m_finished = false;
    eDressMode m_dressMode = eDressMode_Princess;
    ScrollDoubleLayer* m_picker = nullptr;
    Model* m_model = nullptr;
    bool m_firstShow = true;
    std::map<std::string, int> m_wornCategories;
    std::map<std::string, Model*> m_models;
    int m_wearCount = 0;
    int m_categoryCount = 0;
};
