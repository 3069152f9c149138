#pragma once

#include "game/widgets/MVModalDialogEx.h"

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <string>

namespace engine {
class Node;
class Texture2D;
} // namespace engine

class KXLayerJson;
class KXSkeletonAnimation;
class KXSprite;

// The end-of-game photo: a captured picture stretched into the layout box "pic", the buttons "show",
// "share" and "device" handed to the scene's callback by tag, a close button (MV_TAG_CLOSE) that shows
// the banner again and closes with close type 4, and a hidden stamp skeleton. It opens with show type 4
// and the mask, plays no sound of its own and removes itself after closing. Render thread only.
class SnapshotLayerJsonEx : public MVModalDialogEx {
public:
    static constexpr int SHOW_TAG = 115;
    static constexpr int SHARE_TAG = 104;
    static constexpr int DEVICE_TAG = 110;
    static constexpr std::uint8_t BUTTON_PRESS_OPACITY = 128;

    // Made, added to parent (null: the running scene) at z and shown; null when the layout cannot be
    // made into a dialog.
    static SnapshotLayerJsonEx* snapShow(const std::string& layoutFile, engine::Texture2D* texture,
                                         engine::Node* parent, int z);
    // The picture file becomes the last screenshot first.
    static SnapshotLayerJsonEx* snapShow(const std::string& layoutFile, const std::string& pictureFile,
                                         engine::Node* parent, int z);

    using MVModalDialogEx::init;
    // False when the layout cannot be read, has no box "pic" or no texture is given.
    virtual bool init(const std::string& layoutFile, engine::Texture2D* texture);

    // Stores the callback and wires "show", "share" and "device": tag, press look, a touch area that takes
    // in the first child, and the click.
    void setOnButtonClick(TouchCallback callback);

    KXLayerJson* getLayerJson() const { return m_layerJson; }
    KXSprite* getPictureSprite() const { return m_pictureSprite; }
    // The text of the layout's label of that name, when there is one.
    void setButtonLabelString(const std::string& labelName, const std::string& text);
    // Shows the stamp with a random one of its six skins and plays it once.
    void showStampAni();
    engine::Size getImageScale() const;
    // The picture's centre in world space.
    engine::Vec2 getImagePos() const;

protected:
    SnapshotLayerJsonEx() = default;

    KXLayerJson* m_layerJson = nullptr;
    KXSprite* m_pictureSprite = nullptr;
    TouchCallback m_onButtonClick;
    KXSkeletonAnimation* m_stampAni = nullptr;
    KXSprite* m_imageSprite = nullptr;
};
