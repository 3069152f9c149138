#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

#include <string>
#include <vector>

namespace engine {
class Node;
} // namespace engine

class KXBase;

// One cell of a scroll list: a content node and the cell's size before the list's scale. The cell keeps
// its content node alive while it holds it. Games derive their own cell types from it.
class KXScrollItem : public engine::Ref {
public:
    static KXScrollItem* create(KXBase* content, float width, float height);
    // For each file a sprite (premultiplied alpha) tagged with the file's index, placed at (x, y) and
    // scaled, in a cell of its scaled size. Files that cannot be read get no cell (one log line each).
    static engine::RefVector<KXScrollItem*> create(const std::vector<std::string>& files, float x, float y,
                                                   float scale);

    virtual bool init(KXBase* content, float width, float height);

    KXBase* getContentBase() const { return m_content; }
    // The engine node of the content; null without content.
    engine::Node* getContentNode() const { return m_contentNode; }
    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    void setWidth(float width) { m_width = width; }
    void setHeight(float height) { m_height = height; }

protected:
    KXScrollItem() = default;

    KXBase* m_content = nullptr;
    engine::RefPtr<engine::Node> m_contentNode;
    float m_width = 0;
    float m_height = 0;
};
