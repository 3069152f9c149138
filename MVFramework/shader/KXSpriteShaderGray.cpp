/*
 * Makes a sprite from a file, or an empty one, then turns it grey through the inherited switch.
 */
#include "MVFramework/shader/KXSpriteShaderGray.h"

#include "MVFramework/shader/KXGrayProgram.h"

KXSpriteShaderGray* KXSpriteShaderGray::create(const char* file) {
    auto* sprite = new KXSpriteShaderGray();
    sprite->autorelease();
    // A null name skips initWithFile.
    if (!file || !sprite->initWithFile(file, true)) sprite->init();
    sprite->onInit();
    return sprite;
}

engine::GLProgram* KXSpriteShaderGray::getShader() { return KXGrayProgram::getShader(); }

void KXSpriteShaderGray::onInit() { setGrayEnabled(true, true); }
