/*
 * Looks up message rows to set label text, duplicates labels, replaces textures in skeleton slots
 * and puts sprites on a custom shader. setLabelTxt picks the font and hands the text to
 * setLableString, while cloneTTFLabel reads the same table under a "common:" prefix. When a row is
 * not found, the existing text stays. Both setSlotTexture overloads pass one slot check before the
 * skeleton is changed. The shader program is shared through the engine's program cache under its
 * file name.
 */
#include "game/common/helpers/GameUtils.h"

#include "game/config/ConfigLanguageSetting.h"
#include "game/config/MessageTemplate.h"

#include "MVFramework/skeleton/KXSkeletonAnimation.h"
#include "MVFramework/sprite/KXSprite.h"
#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/storage/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ShaderSources.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"

#include <cstdio>

namespace {

// The getCurLanguage value for which setLabelTxt switches a label to the system font.
constexpr int s_chineseLanguage = 1;
const char* const s_systemFontFile = "fonts/system.ttf";

// Callers test the result for null and keep the text they already have when there is no row.
const MessageTemplate* messageRow(const std::string& key) { return ConfigDataTemplateXml<MessageTemplate>::row(key); }

// The missing-slot diagnostic: a log line, and in debug builds the message box as well.
void reportMissing(const char* function, const std::string& message) {
    // The message goes in as an argument and not as the format, so a percent sign in a file or
    // slot name is printed as it stands.
    engine::Log::debug("KXUtils", "%s: %s", function, message.c_str());
#ifndef NDEBUG
    KXUtils::showMessage(message.c_str());
#endif
}

// The slot when it and its setup attachment exist; otherwise reports which one is missing.
engine::skeleton::Slot* slotWithSetupAttachment(KXSkeletonAnimation* skeleton, const std::string& slotName) {
    // A null or unloaded skeleton fails silently; only a missing slot or attachment is reported.
    if (!skeleton || !skeleton->getSkeleton()) return nullptr;
    engine::skeleton::Slot* slot = skeleton->getSkeleton()->findSlot(slotName);
    char message[512];
    if (!slot) {
        // snprintf cuts a message that exceeds the buffer and still terminates it, so long paths
        // only shorten the report.
        std::snprintf(message, sizeof message, "skeleton : [%s] \nslot: [%s] \nnot found!",
                      skeleton->getSkeletonDataFile().c_str(), slotName.c_str());
        reportMissing("setSlotTexture", message);
        return nullptr;
    }
    // The test uses the attachment named in the slot's setup data, not the one on show now. A slot
    // with no setup attachment is therefore refused even if an animation fills it later.
    const std::string& setupName = slot->getData().attachmentName;
    if (setupName.empty() || !skeleton->getSkeleton()->getAttachment(slotName, setupName)) {
        std::snprintf(message, sizeof message, "skeleton : [%s] \nspRegionAttachment : [%s] \nnot found!",
                      skeleton->getSkeletonDataFile().c_str(), slotName.c_str());
        reportMissing("setSlotTexture", message);
        return nullptr;
    }
    return slot;
}

} // namespace

void GameUtils::setLableString(engine::Label* label, const std::string& key) {
    if (!label) return;
    if (const MessageTemplate* row = messageRow(key)) label->setString(row->text);
}

// An empty key returns before the font is touched. With a key that has no row, the font may still
// change while the text stays the same.
void GameUtils::setLabelTxt(engine::Label* label, const std::string& key) {
    if (!label || key.empty()) return;
    if (ConfigLanguageSetting::instance()->getCurLanguage() == s_chineseLanguage)
        label->setSystemFontName(s_systemFontFile);
    setLableString(label, key);
}

// Copies the label called name from source to target, with the given colour in place of the
// original one. Nothing happens if that child is absent or is not a label. Each successful call
// adds a new child, without looking for one of the same name in target.
void GameUtils::copyLabel(engine::Node* source, engine::Node* target, const char* name, const engine::Color3B& colour) {
    if (!source || !target || !name) return;
    auto* from = dynamic_cast<engine::Label*>(source->getChildByName(name));
    if (!from) return;
    engine::Label* copy = engine::Label::create();
    if (!copy) return;
    copy->setName(name);
    copy->setAnchorPoint(from->getAnchorPoint());
    copy->setScale(from->getScale());
    copy->setPosition(from->getPosition());
    copy->setLocalZOrder(from->getLocalZOrder());
    copy->setHorizontalAlignment(from->getHorizontalAlignment());
    copy->setVerticalAlignment(from->getVerticalAlignment());
    if (from->getLabelType() == engine::Label::LabelType_e::TTF) copy->setTTFConfig(from->getTTFConfig());
    copy->setString(from->getString());
    // Naming a system font makes a label a system-font label: only a system-font source passes it on.
    if (from->getLabelType() == engine::Label::LabelType_e::SYSTEM) copy->setSystemFontName(from->getSystemFontName());
    copy->setSystemFontSize(from->getSystemFontSize());
    copy->setColor(colour);
    target->addChild(copy, from->getLocalZOrder());
}

// The match is exact and case-sensitive: "great" gives 6, while "Great" falls through to 4.
int GameUtils::getOutlineWidth(const std::string& word) {
    if (word == "perfect") return 8;
    if (word == "great") return 6;
    if (word == "good") return 5;
    return 4;
}

// The colour and the last int are accepted but not used; the outline is always white. The clone
// has no parent and does not take over the position, so the caller has to place and add it.
engine::Label* GameUtils::cloneTTFLabel(engine::Label* label, const std::string& word, bool useTable,
                                        const engine::Color3B&, int) {
    if (!label) return nullptr;
    std::string text = label->getString();
    if (useTable) {
        // For the word "great" the key is "common:great". If that row is missing, the label's own
        // text is kept but the outline width still follows the word.
        if (const MessageTemplate* row = messageRow("common:" + word)) text = row->text;
    }
    // Without the table, word is ignored and -1 is passed on in place of a width.
    const int outline = useTable ? getOutlineWidth(word) : -1;
    const engine::TTFConfig& config = label->getTTFConfig();
    const engine::Size dimensions = label->getDimensions();
    engine::Label* clone = engine::Label::createWithTTF(text, config.fontFilePath, config.fontSize, dimensions,
                                                        label->getHorizontalAlignment(),
                                                        label->getVerticalAlignment());
    if (!clone) return nullptr;
    // Creation took only the font path and size, so the whole config is applied here. The outline
    // comes afterwards so that the width chosen above is the last one set.
    clone->setTTFConfig(config);
    clone->enableOutline(engine::Color4B(255, 255, 255, 255), outline);
    clone->setTextColor(label->getTextColor());
    clone->setOpacity(label->getOpacity());
    clone->setOpacityModifyRGB(label->isOpacityModifyRGB());
    clone->setBlendFunc(label->getBlendFunc());
    clone->setContentSize(label->getContentSize());
    clone->setScaleX(label->getScaleX());
    clone->setScaleY(label->getScaleY());
    clone->setRotationSkewX(label->getRotationSkewX());
    clone->setRotationSkewY(label->getRotationSkewY());
    return clone;
}

// Returns false with the skeleton unchanged if the check fails, otherwise whatever the skeleton
// reports. The old texture has to be cleared first, since clearing after the set would act on the
// new one.
bool GameUtils::setSlotTexture(KXSkeletonAnimation* skeleton, const std::string& slot, const std::string& file) {
    if (!slotWithSetupAttachment(skeleton, slot)) return false;
    skeleton->clearSlotTexture(slot);
    return skeleton->setSlotTexture(slot, file, "RGBA8888", false);
}

bool GameUtils::setSlotTexture(KXSkeletonAnimation* skeleton, const std::string& slot, engine::Texture2D* texture) {
    if (!slotWithSetupAttachment(skeleton, slot)) return false;
    skeleton->clearSlotTexture(slot);
    return skeleton->setSlotTexture(slot, texture, false);
}

// Returns the sprite it was given, even when the shader could not be loaded, so a non-null result
// does not prove that the shader is on. The opacity is applied in either case.
KXSprite* GameUtils::changeSpriteToBlack(KXSprite* sprite, std::uint8_t opacity) {
    if (!sprite) return nullptr;
    sprite->setOpacity(opacity);
    engine::GLProgramCache* cache = engine::GLProgramCache::getInstance();
    // A cached program skips the file read and the compile. Failures are not cached, so the next
    // call tries again.
    engine::GLProgram* program = cache->getGLProgram(BLACK_SHADER_FILE);
    if (!program) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::string path = files->fullPathForFilename(BLACK_SHADER_FILE);
        // An unresolved path becomes an empty source, so a missing file and an empty one end in
        // the same check below.
        const std::string source = path.empty() ? std::string() : files->getStringFromFile(path, engine::ReadLimit::SHADER);
        if (source.empty()) {
            engine::Log::debug("KXUtils", "%s: %s", "changeSpriteToBlack", "no shader/black.fsh");
            return sprite;
        }
        // Only the fragment stage comes from the file; the vertex stage is the engine's built-in
        // source.
        program = engine::GLProgram::createWithByteArrays(engine::shader_sources::POSITION_TEXTURE_COLOR_NO_MVP_VERT,
                                                          source);
        if (!program) return sprite;
        cache->addGLProgram(program, BLACK_SHADER_FILE);
    }
    sprite->setGLProgram(program);
    return sprite;
}
