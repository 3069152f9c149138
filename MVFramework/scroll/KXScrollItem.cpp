/*
 * Makes cells, either around one content node or in bulk from picture files; the bulk form calls
 * the single one, so both end in init.
 */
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
        // The tag counts files, not cells: when the second of three files cannot be read, the two
        // cells carry tags 0 and 2 while their places in the returned list are 0 and 1.
        sprite->setTag(static_cast<int>(i));
        sprite->setPosition(x, y);
        sprite->setScale(scale);
        const engine::Size size = sprite->getContentScaleSize();
        if (KXScrollItem* item = create(sprite, size.width, size.height)) items.pushBack(item);
    }
    return items;
}

bool KXScrollItem::init(KXBase* content, float width, float height) {
    m_content = content;
    m_contentNode = content ? content->nodeInstance() : nullptr;
    m_width = width;
    m_height = height;
    return true;
}
