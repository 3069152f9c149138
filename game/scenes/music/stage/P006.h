#pragma once

#include "game/shell/PBase.h"

#include "engine/base/RefPtr.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class NodeGrid;
class ParticleSystemQuad;
class ProgressTimer;
class Texture2D;
} // namespace engine

class KXBase;
class KXLayerJson;
class KXSkeletonAnimation;
class MaskTeach;
class MVModalDialog;
class MVModalDialogEx;
class Model;
class ScrollDoubleLayer;
class ScrollLayer;

// The music stage (game 6): Dorra picks a guitar, the stage is dressed, then notes cross the stage and
// are tapped until the bar is full. The next button drives the phases; a lesson note starts the play.
class P006 : public PBase {
public:
    static constexpr const char* LAYOUT_FILE = "game/json/p006_music.json";
    static constexpr const char* NODE_NAME = "P006";

    // Action tags.
    static constexpr int TUTORIAL_WAVE_TAG = 12590;
    static constexpr int NOTE_WAVE_TAG = 12591;
    static constexpr int SPAWNER_TAG = 12592;
    static constexpr int SHAKE_TAG = 12593;
    static constexpr int HINT_TAG = 12594;
    static constexpr int IDLE_VOICE_TAG = 12595;

    // Scheduler keys.
    static constexpr const char* WATCH_KEY = "ismoveWinCenter";
    static constexpr const char* MUSIC_LESS_KEY = "bgMusicLess";
    static constexpr const char* MUSIC_BIGGER_KEY = "bgMusicBigger";

    static constexpr int NOTE_Z = 80;
    static constexpr int PARTICLE_Z = 200;
    static constexpr int WIN_Z = 9999;
    static constexpr float SPAWN_INTERVAL = 0.5f;
    static constexpr float IDLE_VOICE_INTERVAL = 15.0f;
    static constexpr int NOTES_PER_VOICE = 12;
    static constexpr const char* WIN_PICTURE = "game/03_minigame/p006/win.png";
    static constexpr const char* NOTE_PICTURE = "game/03_minigame/p006/%03d.png";
    static constexpr const char* GUITAR_CATEGORY = "p006_dorraguitar";
    static constexpr const char* GUITAR_COUNT_KEY = "guitarNum";
    static constexpr const char* STOCK_GUITAR_PICTURE = "game/03_minigame/p006/dorraguitar/%03d.png";
    static constexpr const char* NEW_GUITAR_LAYOUT = "game/json/getitem_guitar.json";
    static constexpr const char* CROWD_LAYOUT = "game/json/crowd.json";
    static constexpr const char* PHOTO_DIALOG_LAYOUT = "game/json/p006_takepic.json";
    static constexpr const char* PARTICLE_LAYOUT = "game/json/bg_particles.json";
    // The stage's photo background, in the writable folder.
    static constexpr const char* PHOTO_BG_FILE = "p006_bg.png";
    static constexpr std::size_t MAX_MODELS = 15;

    // The scene, or null when it cannot be built.
    static engine::Node* createSceneNode(void* parameter);
    static void asyncLoadSceneResource();
    // Enters the scene in the registry under game 6.

    ~P006() override;

    GameNumber getGameNumber() override { return GameNumber_MusicStage; }
    bool init() override;
    void initSceneJson(const char* file) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onSnapshotBefore() override;
    void onSnapshotAfter() override;
    void onSnapshotClosed() override;
    void onNextButtonClick(engine::Node* node, KXTouchEvent* event) override;
    // "note": "x y", the window point of a note a player would tap now (the spotlighted lesson note, else
    // the oldest note or freed note well inside the stage and clear of bombs), or "none"; "band": the
    // number of characters on stage; "photobg": 1 while the photo background shows, else 0.
    std::string scriptValue(const std::string& key) const override;

    // ---- phases
    void beginGame();
    void hideHint();

    // ---- the guitar list
    // The saved guitars the list offers: the stored count kept within 0 ... 15.
    static int getSavedGuitarCount();
    // The picture of a guitar item: 2 ... 4 the stock ones, 5 on the saved ones; "" for another index.
    static std::string getGuitarPicture(int index);
    void guitarUIClickedOrDrag(engine::Node* item, KXTouchEvent* event);
    void chooseGuitar(int index);
    void showNewGuitarDialog();

    // ---- characters on stage and the dressing picker
    // The column of a character added by a tap when `count` are on stage (5 is the centre).
    static int placementColumn(int count);
    // Where that character stands, in the layout's space.
    engine::Vec2 placementPosition(int count) const;
    void onItemDragEnd(engine::Node* item, KXTouchEvent* event);
    void setItemTouchBegin(engine::Node* item, KXTouchEvent* event);
    void onCateClickCallback(engine::Node* category, KXTouchEvent* event);
    void changeTool(engine::Node* item);
    void changeNpc(engine::Node* item);
    void addModel(Model* model);
    void removeModel(engine::Node* item);
    bool isModelInScene(engine::Node* item) const;
    void addModelAnimation(Model* model);
    void addModelTouchEvent(Model* model);
    void addOnclickedEvent4Model(Model* model);
    // The point kept within the character's drag bounds (written back and returned).
    engine::Vec2 moveTouchArea(engine::Vec2& point, Model* model) const;

    // ---- backgrounds and stage particles
    // The stock background of an item: 2 ... 6; "" for another index.
    static std::string getStockBgPicture(int index);
    // The scale at which a picture covers the window.
    static float coverScale(const engine::Size& window, const engine::Size& picture);
    void changeBg(engine::Node* item);
    void selectBgFromDevice_2();
    // The answer of the album or camera: a path, or null or "" for no picture.
    void selectBgFromCamera_2(int result, const char* path);
    // Writes the photo as the stage shows it to the photo background file; false when it could not.
    bool saveCarmerPic();
    void setParticle(int index, bool on, bool hideWhenOff);

    // ---- play of notes
    void startMusicGame();
    // A new note in the scene at z 80 with its tap handler, not yet placed; null when no template.
    KXBase* createMusicNote();
    // Makes one note and sets it on its way.
    void spawnMusicNote();
    void musicNoteClicked(engine::Node* node, KXTouchEvent* event);
    void musicBubbleClicked(engine::Node* node, KXTouchEvent* event);
    void musicBombClicked(engine::Node* node, KXTouchEvent* event);
    void afterGameSuccess();
    void anyPlayMusic();
    void playWonderfulMusicAfter15();
    void stopWonderfulMusic();
    // Shows the bar at the current progress.
    void updateProgressLevel();

    // ---- the lesson note
    void hintPlayGame();

    // ---- read by tests and scripts
    float getProgress() const { return m_progress; }
    void setProgress(float progress) { m_progress = progress; }
    int getProgressMax() const { return m_progressMax; }
    int getStarCount() const { return m_starCount; }
    int getNextCount() const { return m_nextCount; }
    int getNoteTapCount() const { return m_noteTapCount; }
    float getMusicVolume() const { return m_musicVolume; }
    engine::ProgressTimer* getProgressFill() const { return m_progressFill; }
    engine::ParticleSystemQuad* getProgressParticle() const { return m_progressParticle; }
    engine::NodeGrid* getShakeGrid() const { return m_shakeGrid; }
    KXSprite* getBgSprite() const { return m_bgSprite; }
    Model* getDorra() const { return m_dorra; }
    ScrollLayer* getGuitarPicker() const { return m_guitarPicker; }
    ScrollDoubleLayer* getThingPicker() const { return m_thingPicker; }
    MVModalDialog* getCrowdDialog() const { return m_crowdDialog; }
    MVModalDialog* getPhotoDialog() const { return m_photoDialog; }
    KXSprite* getPhotoBg() const { return m_photoBg; }
    bool isPhotoBgShown() const { return m_photoBgShown; }
    KXLayerJson* getParticleLayer() const { return m_particleLayer; }
    engine::Node* getPinchTip() const { return m_pinchTip; }
    MVModalDialogEx* getNewGuitarDialog() const { return m_newGuitarDialog; }
    const std::string& getGuitarPicture() const { return m_guitarPicture; }
    const std::vector<engine::RefPtr<Model>>& getModels() const { return m_models; }
    engine::Node* getTutorialNote() const { return m_tutorialNote; }
    MaskTeach* getTeachMask() const { return m_teachMask; }
    bool isTutorialWatchStarted() const { return m_tutorialWatchStarted; }
    bool isGuitarStarGiven() const { return m_guitarStarGiven; }

protected:
    P006() = default;

private:
    void initdata();
    void initGameData();
    void initProgress();
    void initpos() {}
    void initvisible() {}
    void initDorra();
    void initGuitarUI();
    void initThingUi();
    void initCrowdDialog();
    void initPhotoSelectDialog();
    void initParticleLayer();
    void pausePickerScroll(bool paused);
    void requestPhoto(bool camera);
    // The picture at the path as a texture within twice the window and the GPU's limit; null when unreadable.
    engine::Texture2D* loadPhotoTexture(const std::string& path) const;
    std::string characterNameOf(engine::Node* item) const;
    // The first guitar on Dorra: star 1 and the next button.
    void onGuitarChosen();
    void lightNextStar();
    void rememberGuitar(engine::Node* item);
    void guitarDraggedOut(engine::Node* item);
    // Where a new note starts and how it moves.
    void launchNote(KXBase* note);
    void waveNote(engine::Node* note, bool fromLeft, int tag, float dx, float dy, bool repeatForever,
                  std::function<void()> atEnd);
    // Takes a note out of the scene on the next frame (with the note a bubble freed).
    void removeNote(engine::Node* note);
    void shakeBackground();
    void endShake();
    void showWin();
    void onFirstTutorialTouch();
    void watchTutorialNote(float dt);
    std::string tappableNote() const;
    KXLayer* progressPanel() const;
    // The guitar list and the dressing picker.
    std::array<engine::Node*, 2> pickers() const;

    bool m_strumToggle = true;
    Model* m_dorra = nullptr;
    ScrollLayer* m_guitarPicker = nullptr;
    ScrollDoubleLayer* m_thingPicker = nullptr;
    int m_nextCount = 0;
    engine::ProgressTimer* m_progressFill = nullptr;
    int m_progressMax = 110;
    float m_progress = 5.0f;
    engine::NodeGrid* m_shakeGrid = nullptr;
    MVModalDialogEx* m_newGuitarDialog = nullptr;
    bool m_guitarStarGiven = false;
    bool m_tutorialWatchStarted = false;
    int m_starCount = 0;
    std::string m_guitarPicture;
    engine::Node* m_pinchTip = nullptr;
    float m_musicVolume = 1.0f;
    int m_noteTapCount = 0;
    int m_lastGuitarTag = -1;
    engine::ParticleSystemQuad* m_progressParticle = nullptr;
    KXSprite* m_noteTemplate = nullptr;
    KXSprite* m_bubbleTemplate = nullptr;
    KXSkeletonAnimation* m_bombTemplate = nullptr;
    KXSprite* m_photoBg = nullptr;
    KXSprite* m_bgSprite = nullptr;
    KXLayer* m_progressPanel = nullptr;
    std::vector<engine::RefPtr<Model>> m_models;
    // The note each tapped bubble freed, which goes with the bubble.
    std::map<engine::Node*, engine::RefPtr<engine::Node>> m_freedNotes;

    engine::Node* m_tutorialNote = nullptr;
    MaskTeach* m_teachMask = nullptr;

    MVModalDialog* m_crowdDialog = nullptr;
    MVModalDialog* m_photoDialog = nullptr;
    KXLayerJson* m_particleLayer = nullptr;
    bool m_firstEffectPending = true;
    bool m_pinchTipPending = true;
    bool m_photoBgShown = false;
    int m_lastBgTag = -1;
};
