#pragma once

#include "engine/timeline/Frame.h"

#include <string>

namespace engine {

// A key frame of a sprite's picture: a sprite frame name, or else a picture file (through the
// texture cache). Not a sprite, or a name that gives nothing (logged): the node is left as it was.
class TextureFrame : public Frame {
public:
    static TextureFrame* create();

    const std::string& getTextureName() const { return m_textureName; }
    void setTextureName(const std::string& value) { m_textureName = value; }

    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    TextureFrame* clone() const override;

protected:
    TextureFrame() = default;

    std::string m_textureName;
};

} // namespace engine
