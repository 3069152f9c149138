/*
 * Draws a row of page dots and marks one by laying a highlight over it. Changes to pictures or
 * count go through recreateSprites, which drops all children and builds them anew, while
 * setSelectIndex only moves the highlight and swaps which dot is hidden. Without a normal picture
 * the bar just stores its values.
 */
#include "MVFramework/scroll/KXTrackBar.h"

#include "MVFramework/sprite/KXSprite.h"
#include "engine/base/Log.h"

namespace {
constexpr int kHighlightTag = -1;
} // namespace

KXTrackBar* KXTrackBar::create() {
    auto* bar = new KXTrackBar();
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool KXTrackBar::init() {
    if (!KXLayer::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void KXTrackBar::setSpriteFile(const char* normalFile, const char* selectedFile, float scale, float space) {
    m_normalFile = normalFile ? normalFile : "";
    m_selectedFile = selectedFile ? selectedFile : "";
    m_scale = scale;
    m_space = space;
    recreateSprites();
}

void KXTrackBar::setCount(int n) {
    if (n <= 0) return;
    m_count = n;
    recreateSprites();
    // The rebuild keeps an old selection that still fits, so going back to the first dot takes
    // this extra call.
    setSelectIndex(0);
}

void KXTrackBar::recreateSprites() {
    const int selected = m_selectedIndex;
    removeAllChildrenWithCleanup(true);
    // The removed highlight must not be reached through the old pointer, and -1 keeps
    // setSelectIndex from looking for an old dot. The selection was saved above for this reason.
    m_selectedSprite = nullptr;
    m_selectedIndex = -1;
    if (m_count < 1 || m_normalFile.empty()) return;

    KXSprite* highlight = KXSprite::create(m_selectedFile, true);
    if (!highlight) {
        engine::Log::debug("KXUtils", "%s: %s", "KXTrackBar: cannot read", m_selectedFile.c_str());
        return;
    }
    highlight->setScale(m_scale);
    highlight->setAnchorPoint({0, 0});
    highlight->setVisible(false);
    addChild(highlight, 1, kHighlightTag);
    m_selectedSprite = highlight;
    const engine::Size size = highlight->getBoundingBox().size;
    // The size is measured after scaling. Five dots 10 wide with a gap of 4 give 5 * 10 + 4 * 4 =
    // 66, with dots at 0, 14, 28, 42 and 56.
    setContentSize({m_count * size.width + (m_count - 1) * m_space, size.height});

    for (int i = 0; i < m_count; ++i) {
        KXSprite* dot = KXSprite::create(m_normalFile, true);
        if (!dot) {
            engine::Log::debug("KXUtils", "%s: %s", "KXTrackBar: cannot read", m_normalFile.c_str());
            // The slot stays empty and the other dots keep their places; setSelectIndex works out
            // the position of a missing dot from the pitch.
            continue;
        }
        dot->setScale(m_scale);
        dot->setAnchorPoint({0, 0});
        dot->setPosition(i * (size.width + m_space), 0);
        addChild(dot, 0, i);
    }
    if (selected >= 0 && selected < m_count) setSelectIndex(selected);
}

void KXTrackBar::setSelectIndex(int index) {
    if (index < 0 || index >= m_count || !m_selectedSprite) return;
    // The old dot is shown before the new one is hidden, so selecting the same index again still
    // leaves it hidden.
    if (m_selectedIndex >= 0)
        if (engine::Node* old = getChildByTag(m_selectedIndex)) old->setVisible(true);
    engine::Node* dot = getChildByTag(index);
    m_selectedSprite->setPosition(dot ? dot->getPosition() : engine::Vec2(index * (m_selectedSprite->getBoundingBox().size.width + m_space), 0));
    m_selectedSprite->setVisible(true);
    m_selectedIndex = index;
    if (dot) dot->setVisible(false);
}

KXBase* KXTrackBar::clone(bool, bool) {
    KXTrackBar* copy = KXTrackBar::create();
    if (!copy) {
        engine::Log::debug("KXUtils", "%s: %s", "KXTrackBar::clone", "cannot make the bar");
        return nullptr;
    }
    copyProperties(this, copy, true);
    copy->m_normalFile = m_normalFile;
    copy->m_selectedFile = m_selectedFile;
    copy->m_count = m_count;
    copy->m_scale = m_scale;
    copy->m_space = m_space;
    copy->recreateSprites();
    // The new bar starts at -1, so the selection has to be set once its sprites exist.
    copy->setSelectIndex(m_selectedIndex);
    return copy;
}
