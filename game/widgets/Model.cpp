/*
 * Builds a dressable character and ties its life to the skeleton it shows. create runs init, which
 * looks up the config row by m_name, makes the skeleton, sizes and places the layer, then dresses
 * it from the saved file or the defaults. Guests normally get a skeleton with private page
 * textures, because their outfits are painted into those pixels. The destructor detaches what the
 * model hung on its skeleton and bubble, and the touch methods decide which fingers count.
 */
#include "game/widgets/Model.h"

#include "MVFramework/base/KXTouchEvent.h"
#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/skeleton/KXSkeletonData.h"
#include "MVFramework/skeleton/KXSkeletonDataCache.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/events/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureCopy.h"
#include "engine/skeleton/atlas/Atlas.h"
#include "engine/storage/FileUtils.h"
#include "game/config/ModelConfig.h"

#include <cstdio>
#include <cstdlib>

namespace {

// One bound page is enough for true: createOwnPagesSkeleton takes over a cached holder only while
// it can still bind every page itself.
bool anyPageBound(const KXSkeletonData* holder) {
    for (const auto& page : holder->getAtlas()->getPages())
        if (page->getTexture()) return true;
    return false;
}

// The page's picture as the atlas loader would bind it: a named texture, else the cached file.
engine::Texture2D* cachedPage(const engine::skeleton::AtlasPage& page) {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    engine::Texture2D* texture = textures->getNamedTexture(page.getPath());
    if (!texture && page.getPath() != page.getName()) texture = textures->getNamedTexture(page.getName());
    return texture ? texture : textures->addImage(page.getPath(), true);
}

} // namespace

Model* Model::create(engine::Node* placeholder, const std::string& name, bool loadSaved, bool keepCache) {
    auto* model = new Model();
    if (model->init(placeholder, name, loadSaved, keepCache)) {
        model->autorelease();
        return model;
    }
    delete model;
    return nullptr;
}

Model::~Model() {
    // Someone else may still hold the skeleton or the bubble: nothing of theirs may call back into this.
    if (m_ideaBubble) m_ideaBubble->stopAllActions();
    if (m_skeleton) {
        // Both delayed switches run on the skeleton but write members of this model.
        m_skeleton->stopActionByTag(AUTO_SWITCH_TAG);
        m_skeleton->stopActionByTag(CLICK_SWITCH_TAG);
        if (m_autoListenerInstalled) m_skeleton->setCompleteListener(KXSkeletonAnimation::CompleteCallback());
        m_skeleton->setOnClick(nullptr);
    }
}

const ModelConfig* Model::config() const {
    // An unknown name yields this empty row, so callers read fields without a null check.
    static const ModelConfig s_empty;
    const ModelConfig* row = ConfigDataTemplate<ModelConfig>::row(m_name);
    return row ? row : &s_empty;
}

bool Model::isAnimal() const { return config()->isAnimal; }

bool Model::isGuest() const { return paintsOwnPages(m_name); }

bool Model::paintsOwnPages(const std::string& name) { return KXUtils::startWith(name, "fguest") || KXUtils::startWith(name, "mguest"); }

KXSkeletonAnimation* Model::createOwnPagesSkeleton(const std::string& skeletonPath) const {
    KXSkeletonDataCache* cache = KXSkeletonDataCache::getInstance();
    const std::string json = skeletonPath + ".json";
    // A preloaded holder that nothing shows yet becomes this model's own, else a preloaded spare; else a
    // fresh one is read.
    engine::RefPtr<KXSkeletonData> holder;
    KXSkeletonData* cached = cache->getSkeletonData(json);
    // A count of 1 means that the cache alone holds it. The RefPtr must take its reference before
    // the removal gives up the cache's (1, 2, 1); the other order could free the holder in
    // between.
    if (cached && cached->getReferenceCount() == 1 && !anyPageBound(cached)) {
        holder = cached;
        cache->removeSkeletonData(json);
    } else if (KXSkeletonData* spare = cache->takeSpareSkeletonData(json)) {
        // The spare comes with a reference owned by the caller, as does the loaded holder below:
        // the RefPtr adds its own and release gives the first one back.
        holder = spare;
        spare->release();
    } else {
        KXSkeletonData* loaded = KXSkeletonDataCache::loadSkeletonData(json, skeletonPath + ".atlas");
        holder = loaded;
        if (loaded) loaded->release();
    }
    if (!holder) return nullptr;
    // The outfit is painted into the pages: each gets a copy of the cached picture, which stays clean.
    for (const auto& page : holder->getAtlas()->getPages()) {
        engine::Texture2D* picture = cachedPage(*page);
        engine::Texture2D* own = picture ? engine::copyTexture(picture) : nullptr;
        if (own) page->setTexture(own, own->getPixelsWide(), own->getPixelsHigh());
    }
    return KXSkeletonAnimation::createWithData(holder.get());
}

void Model::placeOver(engine::Node* placeholder) {
    engine::Node* parent = placeholder ? placeholder->getParent() : nullptr;
    // Without a parent the model stays unattached, yet create still returns it autoreleased, so
    // the caller has to add or retain it.
    if (!parent) return;
    // A placeholder at z-order 5 puts the model at 4, behind it. Adding comes first because a
    // world position is converted through the parent.
    parent->addChild(this, placeholder->getLocalZOrder() - 1);
    setWorldPosition(placeholder->getWorldPosition());
    setScaleX(placeholder->getScaleX());
    setScaleY(placeholder->getScaleY());
    setRotation(placeholder->getRotation());
}

bool Model::init(engine::Node* placeholder, const std::string& name, bool loadSaved, bool keepCache) {
    if (!KXLayer::init()) return false;
    m_onSecondTouchAble = nullptr;
    m_onIdeaBubbleShown = nullptr;
    m_autoListenerInstalled = false;
    m_autoAnimationEnabled = false;
    m_clickAnimationEnabled = false;
    m_ideaBubble = nullptr;
    m_clickIndex = 0;
    // Must precede config() and isGuest(), which both go by m_name.
    m_name = name;

    const ModelConfig* row = config();
    m_idleAnimation = row->idleAnimation;
    m_lastAutoTime = 0;
    m_hasLastAutoTime = false;
    m_autoInterval = 13;

    if (!keepCache && isGuest())
        m_skeleton = createOwnPagesSkeleton(row->skeleton);
    else
        m_skeleton = KXSkeletonAnimation::createWithFile(row->skeleton, 1.0f);
    if (m_skeleton) {
        addChild(m_skeleton);
        if (row->startAnimation.size() > 2) m_skeleton->playAnimation(row->startAnimation, true, 0);
        if (!row->skin.empty()) m_skeleton->setSkin(row->skin);
    }

    engine::Size size(300, 600);
    std::vector<std::string> pieces;
    // The last two of four parts give width and height: "0,0,200,450" makes 200 by 450, while any
    // other number of parts keeps 300 by 600.
    KXUtils::split(row->rect, ",", pieces);
    if (pieces.size() == 4)
        size = engine::Size(static_cast<float>(std::atoi(pieces[2].c_str())),
                            static_cast<float>(std::atoi(pieces[3].c_str())));
    setContentSize(size);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Vec2(0.5f, 0));
    // The anchor is the bottom centre, so the skeleton's origin goes to that point: x is 150 for a
    // width of 300.
    if (m_skeleton) m_skeleton->setPosition(size.width * 0.5f, 0);

    placeOver(placeholder);

    engine::ValueMap saved;
    if (loadSaved && engine::FileUtils::getInstance()->isFileExist(getDressFilePath()) && loadDataFromFile(saved))
        refreshWithDataMap(saved);
    else
        showWithDefaultConfig(false);

    saveCurrentProperties();
    // The tap layer copies the content size, which therefore has to be final here.
    initClickAnimation();
    return true;
}

bool Model::containsTouchLocation(engine::Touch* touch) {
    if (!touch) return false;
    const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    const engine::Size& size = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

void Model::touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    if (!m_onSecondTouchAble) {
        KXBase::touchesBegan(touches, event);
        return;
    }
    // A second finger is considered only while a first is down, zooming or rotating is allowed and
    // no second is held yet (-1).
    if (!isEnabled() || !m_touching || !(m_zoomAble || m_rotateAble) || m_secondFingerId != -1) return;
    for (engine::Touch* touch : touches) {
        if (!touch || touch->getId() == m_firstFingerId) continue;
        // The offer lives on the stack, so the callback may use it only during the call. One
        // finger is offered per event, even if it is refused.
        KXTouchEvent offer;
        offer.touch = touch;
        offer.target = this;
        // Only the offered finger reaches the base, which takes it as the second one.
        if (m_onSecondTouchAble(this, &offer)) KXBase::touchesBegan({touch}, event);
        return;
    }
}
