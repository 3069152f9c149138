#pragma once

#include "game/common/GameNumber.h"

#include "MVFramework/layer/KXLayer.h"
#include "engine/base/RefPtr.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
class Node;
class RenderTexture;
} // namespace engine

class KXButton;
class KXLayerJson;
class KXSkeletonAnimation;
class KXTouchEvent;
class Model;

// The two-speaker talk played before a mini-game, over a blurred copy of the scene's layout: the left
// speaker says the first line of the game's talk, the right one answers, each with a voice, a body
// animation, a moving mouth and a thought bubble with a picture; then the talk fades out, runs its end
// callback and removes itself. Skip ends it early, Home leaves for the hub. Each game has two talks,
// taken in turn; the first of a run is chosen at random. Render thread only.
class NpcTalking : public KXLayer {
public:
    static constexpr const char* LAYOUT_FILE = "game/json/dia.json";
    static constexpr const char* SKIP_PICTURE = "game/01_common/ui/skip.png";
    static constexpr const char* HOME_PICTURE = "button/home.png";
    static constexpr const char* TALK_ANIMATION = "aniTalk";
    // Turn sequences on the speakers' skeletons and button fades run under this tag.
    static constexpr int ACTION_TAG = 100;
    // Unused skeleton data and the engine's caches go this long after a talk is destroyed.
    static constexpr float PURGE_DELAY = 0.1f;

    // Added to the scene layout's parent; null when the layer cannot be made.
    static NpcTalking* show(KXLayerJson* sceneLayout, GameNumber number, const std::function<void()>& onEnded);
    virtual bool init(KXLayerJson* sceneLayout, GameNumber number, const std::function<void()>& onEnded);
    ~NpcTalking() override;

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // "p%03i_%i": the game and the talk the next show of that game plays.
    static std::string getConfigKey(GameNumber number);
    // The game's talk index, 1 or 2; drawn at random when the game has none yet.
    static int getTalkIndex(const std::string& gameKey);
    // 0 -> 1, 1 -> 2, 2 -> 1.
    static void setNextTalkIndex(const std::string& gameKey);
    static std::string convertGameNoToString(GameNumber number);

    // Plays turn 1 (left) or any other turn (right) after the delay.
    void startSpeak(int turn, float delay);
    // The skip button's callback, and the end after the last turn (without node and event).
    void skipTalking(engine::Node* node, KXTouchEvent* event);
    // The home button's callback: leaves for the hub without running the end callback.
    void backToMainScene(engine::Node* node, KXTouchEvent* event);
    // Fades the node to the opacity after the delay; a sprite faded above 200 is enabled.
    void runFadeAction(engine::Node* node, float opacity, float delay);
    void onSkeletonCompleted(int track, int loopCount, KXSkeletonAnimation* skeleton);

    const std::string& getTalkKey() const { return m_talkKey; }
    int getCurrentTurn() const { return m_currentTurn; }
    bool isEnded() const { return m_ended; }
    KXButton* getSkipButton() const { return m_skipButton; }
    KXButton* getHomeButton() const { return m_homeButton; }
    Model* getLeftModel() const { return m_leftModel; }
    Model* getRightModel() const { return m_rightModel; }
    KXSkeletonAnimation* getLeftBubble() const { return m_leftBubble; }
    KXSkeletonAnimation* getRightBubble() const { return m_rightBubble; }
    KXLayerJson* getLayout() const { return m_layout; }
    engine::RenderTexture* getBlurredBackground() const { return m_blurredBackground; }

    // The talk index of each game is kept in HintState (HintState.h).

protected:
    using KXLayer::init;
    NpcTalking() = default;

    void initLayerJson();
    void initSkipAndBack();
    void initModels();
    void initShaderBlur(KXLayerJson* sceneLayout);

private:
    // One side: the speaker stands on its placeholder, its bubble frozen on the first frame of "aniStart".
    Model* initSpeaker(const std::string& speaker, const char* personNode, const char* petNode, const char* bubbleNode,
                       KXSkeletonAnimation** bubble);
    void turnStart(Model* model, KXSkeletonAnimation* bubble, const std::string& animation, const std::string& voice,
                   const std::string& icon);
    void turnEnd(Model* model, KXSkeletonAnimation* bubble);
    // Stops every pending turn and both voices.
    void stopTurns();

    GameNumber m_gameNumber = GameNumber_None;
    std::function<void()> m_onTalkEnded;
    engine::RenderTexture* m_blurredBackground = nullptr;
    std::string m_talkKey;
    int m_currentTurn = 0;
    KXButton* m_skipButton = nullptr;
    KXButton* m_homeButton = nullptr;
    Model* m_leftModel = nullptr;
    Model* m_rightModel = nullptr;
    KXSkeletonAnimation* m_leftBubble = nullptr;
    KXSkeletonAnimation* m_rightBubble = nullptr;
    KXLayerJson* m_layout = nullptr;
    bool m_ended = false;
};
