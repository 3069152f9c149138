#pragma once

#include "MVFramework/layer/KXLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Image;
class Node;
} // namespace engine

class KXTouchEvent;

// A layer on which the player places decorations (pictures, or small skeletons for any other file name),
// sorted into categories with a maximum count each. Decorations are dragged, turned and pinch-zoomed;
// one dropped outside the allowed area is thrown away. The area is the layer's rectangle, or the opaque
// pixels of an area node drawn once into a picture. The decorations can be saved to a property list in
// the writable folder ("decos": "file#{x,y}#rotation#scale#category" in world space) and loaded again,
// and copied from another layer. A null category means "common_category". Render thread only.
class DecorationLayer : public KXLayer {
public:
    static constexpr const char* DEFAULT_CATEGORY = "common_category";
    static constexpr const char* DEFAULT_FILE = "common_category.plist";
    static constexpr int DEFAULT_MAX = 100;
    // Random placement gives up after this many refused places.
    static constexpr int MAX_PLACE_TRIES = 1000;
    static constexpr const char* THROW_SOUND = "Common:011";

    // Rectangle mode: a layer of that size, anchored in its middle.
    static DecorationLayer* create(const engine::Size& size, bool rotateAble, bool zoomAble);
    // Picture mode: a layer lying over the area node, added to the node's parent; null without a parent.
    static DecorationLayer* create(engine::Node* area, bool rotateAble, bool zoomAble);
    ~DecorationLayer() override;

    // Draws the node alone into the area picture, in its own frame.
    void setAddDecorationEnableArea(engine::Node* area);
    bool isAddDecorationEnable(const engine::Vec2& worldPoint) const;

    void setMaxDecorations(int count, const char* category);
    int getMaxDecosCount(const char* category) const;
    // Null: every child of the decorations' layer (those being thrown away too); else the category's list.
    std::vector<engine::Node*> getDecorations(const char* category) const;
    int getDecorationsCount(const char* category) const;

    // A position with both coordinates below -999 asks for a random place. Null when the category is
    // full, no place is found, or the file does not load.
    engine::Node* addDecoration(const std::string& file, const engine::Vec2& worldPosition, bool movable,
                                const char* category);
    void addDecoEvent(engine::Node* node);
    void deleteDecoration(const char* category, int index, bool animated);
    void deleteLatestDecoration(const char* category);
    void delteFirstDecoration(const char* category, bool animated);
    // At once, without saving.
    void deleteAllDecorations();
    void setDecorationsDeletingIsVisible(bool visible);
    void addDecorationsFromAnother(DecorationLayer* other);

    void saveToFile(const std::string& name);
    void saveToFile() { saveToFile(m_fileName); }
    // Only relative resource paths are loaded; other entries are skipped with a log line.
    void addDecosFromFile(const std::string& name);
    void addDecosFromFile() { addDecosFromFile(m_fileName); }

    void setFileName(const std::string& name) { m_fileName = name; }
    void setAutoSaveToFile(bool autoSave) { m_autoSaveToFile = autoSave; }
    void setAddDecoCallBack(std::function<void(engine::Node*)> callback) { m_addDecoCallBack = std::move(callback); }
    void setAddDecoCallBack2(std::function<void(engine::Node*)> callback) { m_addDecoCallBack2 = std::move(callback); }

    bool decoTouchBegan(engine::Node* node, KXTouchEvent* event);
    bool decoWillMoveTo(engine::Node* node, KXTouchEvent* event);
    void decoTouchEnded(engine::Node* node, KXTouchEvent* event);
    // Ends the hold like a touch end, without a drop.
    void decoTouchCancelled(engine::Node* node, KXTouchEvent* event);

    engine::Node* getTouchingDeco() const { return m_touchingDeco; }
    engine::Node* getDecorationsLayer() const { return m_decorationsLayer; }
    engine::Image* getEnableAreaImage() const { return m_enableAreaImage; }
    bool isRectArea() const { return m_isRectArea; }

    // Decides where a decoration may stand instead of the area test: (world point, file name).
    std::function<bool(const engine::Vec2&, const std::string&)> m_checkDecoPosCallBack;
    int m_touchGlobalZOrder = 100;
    float m_swingPeriod = 0.8f;
    int m_areaSearchRadius = 20;

protected:
    DecorationLayer() = default;
    bool initWithSize(const engine::Size& size, bool rotateAble, bool zoomAble);
    bool initWithArea(engine::Node* area, bool rotateAble, bool zoomAble);

private:
    static std::string categoryOf(const char* category) { return category ? category : DEFAULT_CATEGORY; }
    static std::string fileOf(engine::Node* node);
    static std::string plistName(const std::string& name);
    bool makeDecorationsLayer();
    // Whether a point in this layer's space is in the area picture or rectangle (no neighbour search).
    bool acceptsLocalPoint(const engine::Vec2& local) const;
    bool findRandomPlace(const std::string& file, engine::Vec2& local) const;
    // Forgets the held decoration when it is that node (or any, for null).
    void releaseHeld(engine::Node* node);
    void saveIfAuto();

    bool m_autoSaveToFile = false;
    std::string m_fileName = DEFAULT_FILE;
    KXLayer* m_decorationsLayer = nullptr;
    engine::Image* m_enableAreaImage = nullptr;
    std::map<std::string, std::vector<engine::RefPtr<engine::Node>>> m_decorations;
    std::map<std::string, int> m_maxDecorations{{DEFAULT_CATEGORY, DEFAULT_MAX}};
    engine::Node* m_touchingDeco = nullptr;
    bool m_rotateAble = false;
    bool m_zoomAble = false;
    bool m_isRectArea = true;
    // Suspends the automatic save while a file loads.
    bool m_loading = false;
    std::function<void(engine::Node*)> m_addDecoCallBack;
    std::function<void(engine::Node*)> m_addDecoCallBack2;
};
