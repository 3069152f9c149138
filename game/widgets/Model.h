#pragma once

#include "MVFramework/layer/KXLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class KXSkeletonAnimation;
class KXTouchEvent;
struct DressConfig;
struct ModelConfig;

// The dressable character: a layer holding the skeleton of the character's ModelConfig row and its
// outfit, a map of dress category to item index saved as "dress_<name>.plist" in the writable folder.
// A category is worn by a skin switch (a DressConfig row with a skin prefix) or by pictures written over
// the attachments of the category's slots. The model stands on its bottom centre.
//
// Alive on screen it loops its idle animation, plays idle-time animations after a quiet interval and
// the next of its tap animations on a tap, and can show a thought bubble in a repeating cycle.
// Track 0 carries the body animations. Render thread only.
class Model : public KXLayer {
public:
    // Action tags on the skeleton: the pending switch of idle-time animations, of tap reactions.
    static constexpr int AUTO_SWITCH_TAG = 333;
    static constexpr int CLICK_SWITCH_TAG = 334;
    static constexpr const char* BUBBLE_SKELETON = "game/skeleton/common/air/air";
    static constexpr const char* NONE_PICTURE = "base/none.png";

    // Autoreleased; null when the layer cannot be made. The placeholder (or null) gives the parent,
    // z-order, place, scale and rotation.
    static Model* create(engine::Node* placeholder, const std::string& name, bool loadSaved, bool keepCache);
    bool init(engine::Node* placeholder, const std::string& name, bool loadSaved, bool keepCache);
    ~Model() override;

    // ---- outfit

    // Writes m_outfit to the outfit file (replaced as a whole).
    void saveDataToFile();
    // The outfit file of this character in the writable folder.
    std::string getDressFilePath() const;
    // Wears every entry; the guests first take off hat and mask. Keys without a DressConfig row are skipped.
    void refreshWithDataMap(const engine::ValueMap& map);
    void showWithDefaultConfig(bool save);
    // Wears item `index` of the category and records it; a dress is never taken off (index < 1 is ignored).
    void changeDressUp(const std::string& category, int index, bool save);
    // Puts the item's pictures on the category's slots; m_outfit is not touched.
    void changeDressItem(const std::string& category, int index);
    // The item picture's path, else the blank picture's.
    std::string getSlotFile(const std::string& category, const std::string& slot, int index, bool severalSlots) const;
    std::string getSlotEmputyFile(const std::string& category, const std::string& slot, bool severalSlots) const;
    // The attachment whose pixels a slot's picture replaces.
    std::string getSlotAttchmentName(const std::string& category, const std::string& slot) const;
    // The worn index (0 when absent); an entry of 0 or less is removed.
    int getCategorySelectedIndex(const std::string& category);
    bool isAnimal() const;

    // ---- animations (track 0 unless given)

    void playAnimation(const std::string& name, bool loop, int track);
    KXSkeletonAnimation* getSkeleton() const { return m_skeleton.get(); }
    void addAnimation(const std::string& name, bool loop, int track, float delay);
    // Once on track 0, then the idle animation again; without force only while the idle one was last started.
    void playSpecialAnimation(const std::string& name, bool force);
    // The switch takes effect after the delay (at once below 0.01 s); an unchanged state keeps the interval.
    void setAutoAnimationEnable(bool enable, float delay, float interval);
    // The switch always takes effect on a later frame, also with a delay of 0.
    void setClickAnimationEnable(bool enable, float delay);
    void setAutoAnimationFromConfig();
    void setClickAnimationFromConfig();
    void setAutoAnimationNames(const std::vector<std::string>& names);
    void setClickAnimationNames(const std::vector<std::string>& names);
    // Counted forms: at most `count` of the names given, never more than were given.
    template <typename... Names>
    void setAutoAnimationNames(int count, Names... names) {
        setAutoAnimationNames(firstNames(count, {std::string(names)...}));
    }
    template <typename... Names>
    void setClickAnimationNames(int count, Names... names) {
        setClickAnimationNames(firstNames(count, {std::string(names)...}));
    }
    // Installs the idle-time listener as the skeleton's completion listener, once.
    void initAutoAnimation();
    // The tap layer and the skeleton's tap reaction.
    void initClickAnimation();
    // The current tap animation once; then idle (dropping the callback) or the callback after it.
    void playAnimationOnceFromConfig(bool backToIdle, const std::function<void()>& callback);
    void playFunnyAnimation(int n);

    // ---- thought bubble

    KXSkeletonAnimation* getIdealBubble();
    void startPopIdeaBubble(float delay, bool sound);
    void endPopIdeaBubble();
    bool isPopIdeaVisible() const;
    void setIdeaBubbleSpriteIsVisible(bool visible, bool ignored);
    void breathNodeChildren(engine::Node* node);

    // ---- touch

    // Inside (0, 0, content size) in the model's space.
    bool containsTouchLocation(engine::Touch* touch) override;
    // With m_onSecondTouchAble set, a second finger starts a pinch only when it agrees.
    void touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // ---- state (scenes read and write some of it directly)

    std::string m_name;
    std::string m_tapParticle;
    std::string m_lastDressCategory;
    engine::RefPtr<KXSkeletonAnimation> m_skeleton;
    engine::ValueMap m_outfit;
    std::function<void(KXSkeletonAnimation*)> m_onIdeaBubbleShown;
    engine::RefPtr<KXSkeletonAnimation> m_ideaBubble;
    bool m_autoAnimationEnabled = false;
    bool m_clickAnimationEnabled = false;
    std::vector<std::string> m_autoAnimations;
    std::vector<std::string> m_clickAnimations;
    std::string m_idleAnimation;
    // Interval clock (monotonic) milliseconds of the last completion that found another animation than the
    // idle one last started; none recorded yet after init.
    std::int64_t m_lastAutoTime = 0;
    bool m_hasLastAutoTime = false;
    std::int64_t m_autoInterval = 13;
    std::map<std::string, std::string> m_slotFiles;
    std::string m_autoVoice;
    std::string m_tapVoice;
    bool m_autoListenerInstalled = false;
    std::int32_t m_clickIndex = 0;
    std::function<bool(Model*, KXTouchEvent*)> m_onSecondTouchAble;

protected:
    using KXLayer::init;
    Model() = default;

private:
    const ModelConfig* config() const;
    static const DressConfig* dressRow(const std::string& category);
    // The clothes folder format and the attachment prefix format of this character.
    const char* clothesFolderFormat() const;
    const char* attachmentPrefixFormat() const;
    std::string clothesPath(const std::string& category, const std::string& slot, const std::string& file,
                            bool severalSlots) const;
    // The guests share skeleton files and paint their outfits into the pages: a guest's skeleton has a
    // holder and page textures of its own.
    bool isGuest() const;
    KXSkeletonAnimation* createOwnPagesSkeleton(const std::string& skeletonPath) const;
    void placeOver(engine::Node* placeholder);
    // Reads the outfit file; false (with one log line) when it cannot be parsed or holds no usable entry.
    // An index outside its category's items becomes the default item, with a warning.
    bool loadDataFromFile(engine::ValueMap& out) const;
    // The item of the default outfit for a category, 0 when it has none.
    int defaultIndex(const std::string& category) const;

    // Once on track 0, then the idle animation looped after its duration; false when it does not exist.
    bool playOnceThenIdle(const std::string& name);
    void onAnimationComplete(int track);
    void onSkeletonClick(KXTouchEvent* event);
    engine::Vec2 tapParticlePosition() const;

    static std::vector<std::string> firstNames(int count, std::initializer_list<std::string> names);
    static std::vector<std::string> splitNames(const std::string& text);
};
