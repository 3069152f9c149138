/*
 * Swaps the dressed guest inside the running scene and prepares two hidden onlookers.
 * showModelChangeUI ties each icon to a guest name; a tap runs setSelectedModel, then markIcon.
 * Characters are kept in m_models by name, so one that was built before, as guest or as onlooker,
 * is reused and placed again with placeOn. The choice is written to the same UserDefault key that
 * selectedGuest reads, so the next guest dress-up opens with it.
 */
#include "game/scenes/beauty/dress/P002.h"

#include "game/common/Common.h"
#include "game/common/helpers/TNUtils.h"
#include "game/widgets/Model.h"

#include "MVFramework/layout/KXLayerJson.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/storage/UserDefault.h"

#include <vector>

namespace {

// Everyone who can stand beside the guest, in the order the shuffle counts them.
constexpr std::array<const char*, 8> kOnlookers = {"dorra", "nina", "mguest_a", "fguest_a", "mguest_b", "fguest_b", "bella", "fguest_c"};

void playSwitchSound() {
    if (!Common::sound.isPlaying(P002::SWITCH_SOUND)) Common::sound.play(P002::SWITCH_SOUND);
}

} // namespace

void P002::placeOn(Model* model, engine::Node* placeholder) {
    // Both nodes need a parent, because the place is carried over in world space and the model's
    // own position is relative to its parent.
    if (!model || !placeholder || !placeholder->getParent() || !model->getParent()) return;
    const engine::Vec2 world = placeholder->getWorldPosition();
    model->setWorldPosition(world);
    model->setScaleX(placeholder->getScaleX());
    model->setScaleY(placeholder->getScaleY());
    model->setRotation(placeholder->getRotation());
    // As a new character is placed: just under its placeholder.
    model->setLocalZOrder(placeholder->getLocalZOrder() - 1);
}

void P002::markIcon(const std::string& guest) {
    engine::Node* layer = m_sceneJson ? m_sceneJson->getChildByName(ICON_LAYER) : nullptr;
    if (!layer) return;
    const auto& guests = iconGuests();
    std::size_t i = 0;
    for (engine::Node* child : layer->getChildren()) {
        if (i >= guests.size()) break;
        auto* icon = dynamic_cast<KXSprite*>(child);
        // The counter also moves on for a child that is no sprite and is skipped below, so later
        // icons keep their own guest.
        const bool marked = guest == guests[i++];
        if (!icon || icon->getSpriteFileName().empty()) continue;
        const std::string& file = icon->getSpriteFileName();
        const std::string picture = marked ? KXUtils::addFileSuffix(file.c_str(), "_", "s")
                                           : KXUtils::removeFileSuffix(file.c_str(), "_");
        // Equal names mean the icon already shows the wanted picture, so nothing is replaced.
        if (picture != file) TNUtils::replaceSpritePic(icon, picture.c_str());
    }
}

void P002::showModelChangeUI() {
    engine::Node* layer = m_sceneJson ? m_sceneJson->getChildByName(ICON_LAYER) : nullptr;
    if (!layer) return;
    // The layout keeps the icons hidden while nothing answers them.
    layer->setVisible(true);
    const auto& guests = iconGuests();
    std::size_t i = 0;
    for (engine::Node* child : layer->getChildren()) {
        if (i >= guests.size()) break;
        const std::string guest = guests[i++];
        KXBase* icon = KXBase::convertToKXBase(child);
        if (!icon) continue;
        icon->setUserString(guest);
        icon->setClickAble(true);
        icon->setOnClick([this, guest](engine::Node*, KXTouchEvent*) {
            setSelectedModel(guest.c_str());
            markIcon(guest);
        });
    }
}

void P002::initIconSelect() {
    // The stored name is not checked here; one that is no guest matches no icon, and then none is
    // marked.
    markIcon(engine::UserDefault::getInstance()->getStringForKey(SELECT_MODEL_KEY, DEFAULT_GUEST));
}

void P002::setSelectedModel(const char* name) {
    // The name is stored and names the outfit file: only the seven guests are taken.
    if (!name || !isGuestName(name)) return;
    const std::string guest = name;
    playSwitchSound();
    // Tapping the guest already dressed ends after the sound: nothing is rebuilt, stored or
    // cleared.
    if (m_model && m_model->m_name == guest) return;

    m_currentModelName = guest;
    if (m_model) m_model->setVisible(false);
    Model* model = nullptr;
    if (auto it = m_models.find(guest); it != m_models.end()) model = it->second;
    if (!model) {
        model = initModel(guest.c_str());
        if (!model) return;
        m_models[guest] = model;
    }
    m_model = model;
    initScrollMenu(modeOf(guest));
    // Needed for a reused character too: initNPCModel may have moved it to an onlooker's place and
    // hidden it, which this line and the next undo.
    placeOn(m_model, m_sceneJson ? m_sceneJson->getChildByName("model") : nullptr);
    m_model->setVisible(true);
    displayCurrentModel(0);
    m_wornCategories.clear();

    engine::UserDefault::getInstance()->setStringForKey(SELECT_MODEL_KEY, guest);
    engine::UserDefault::getInstance()->flush();
}

void P002::initNPCModel() {
    const std::string current = m_model ? m_model->m_name : std::string();
    std::vector<std::string> others;
    for (const char* name : kOnlookers)
        if (current != name) others.emplace_back(name);

    const char* places[] = {LEFT_ONLOOKER_NODE, RIGHT_ONLOOKER_NODE};
    // The numbers count from 1 within others. With "mguest_b" dressed, others is dorra, nina,
    // mguest_a, fguest_a, fguest_b, bella, fguest_c, and a 5 picks "fguest_b". The range check
    // below skips a number with no matching entry.
    const std::vector<int> order = TNUtils::getShuffleVector(1, 7);
    for (std::size_t k = 0; k < 2 && k < order.size(); ++k) {
        const int number = order[k];
        if (number < 1 || number > static_cast<int>(others.size())) continue;
        const std::string& name = others[static_cast<std::size_t>(number - 1)];
        // A character already built is moved, so one character never stands twice.
        Model* onlooker = nullptr;
        if (auto it = m_models.find(name); it != m_models.end()) onlooker = it->second;
        if (!onlooker) onlooker = initModel(name.c_str());
        if (!onlooker) continue;
        placeOn(onlooker, m_sceneJson ? m_sceneJson->getChildByName(places[k]) : nullptr);
        onlooker->saveCurrentProperties();
        onlooker->setVisible(false);
        m_models[name] = onlooker;
    }
}
