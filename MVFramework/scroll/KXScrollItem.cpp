#include "MVFramework/scroll/KXScrollItem.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/Log.h"

KXScrollItem* KXScrollItem::create(KXBase* content, float width, float height) {
    auto* item = new KXScrollItem();
    if (!item->init(content, width, height)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

engine::RefVector<KXScrollItem*> KXScrollItem::create(const std::vector<std::string>& files, float x, float y,
                                                      float scale) {
    engine::RefVector<KXScrollItem*> items;
    for (std::size_t i = 0; i < files.size(); ++i) {
        KXSprite* sprite = KXSprite::create(files[i], true);
        if (!sprite) {
            engine::Log::debug("KXUtils", "%s: %s", "KXScrollItem::create: cannot read", files[i].c_str());
            continue;
        }
        sprite->setTag(static_cast<int>(i));
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        const engine::Size size = sprite->getContentScaleSize();
        if (KXScrollItem* item = create(sprite, size.width, size.height)) items.pushBack(item);
    }
    return items;
}

KXScrollItem::~KXScrollItem() {
    if (engine::Node* node = getContentNode()) node->release();
}

bool KXScrollItem::init(KXBase* content, float width, float height) {
    if (engine::Node* old = getContentNode()) old->release();
    m_content = content;
    if (engine::Node* node = getContentNode()) node->retain();
    m_width = width;
    m_height = height;
    return true;
}

engine::Node* KXScrollItem::getContentNode() const { return m_content ? m_content->nodeInstance() : nullptr; }
