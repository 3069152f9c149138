/*
 * Makes, places and restyles the button's title label. A label comes either from the two creating
 * calls that name a font, which give up when a title exists, or from checkLabelControl, which the
 * plain text setter and the style setters run first. Both ways end in adoptTitle, which stores the
 * label in m_titleControl, so the first label made here is the one that later calls change.
 */
#include "MVFramework/button/KXButton.h"

#include "engine/label/Label.h"

#include <cmath>

void KXButton::adoptTitle(engine::Label* label) {
    // The centre is worked out once, from the present content size: 200 x 80 gives (100, 40).
    const engine::Size& size = getContentSize();
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(size.width / 2, size.height / 2);
    getProtectedNode()->addChild(label, 1);
    m_titleControl = label;
}

void KXButton::checkLabelControl() {
    if (m_titleControl) return;
    engine::Label* label = engine::Label::create();
    if (!label) return;
    label->setVisible(false);
    adoptTitle(label);
}

void KXButton::setTitle(const char* text) {
    checkLabelControl();
    if (!m_titleControl) return;
    const std::string value = text ? text : "";
    m_titleControl->setString(value);
    m_titleControl->setVisible(!value.empty());
}

void KXButton::setTitle(const char* text, const std::string& ttfFontFile, float size, const engine::Color3B& color) {
    if (m_titleControl) return;
    // Null text becomes empty, but unlike the plain setTitle this does not hide an empty label.
    engine::Label* label = engine::Label::createWithTTF(text ? text : "", ttfFontFile, size, engine::Size::ZERO,
                                                        engine::TextHAlignment_e::LEFT, engine::TextVAlignment_e::TOP);
    if (!label) return;
    label->setTextColor(engine::Color4B(color, 255));
    adoptTitle(label);
}

void KXButton::setTitleSystemFont(const char* text, const std::string& fontName, float size, const engine::Color3B& color) {
    if (m_titleControl) return;
    engine::Label* label = engine::Label::createWithSystemFont(text ? text : "", fontName, size, engine::Size::ZERO,
                                                               engine::TextHAlignment_e::LEFT,
                                                               engine::TextVAlignment_e::TOP);
    if (!label) return;
    label->setTextColor(engine::Color4B(color, 255));
    adoptTitle(label);
}

void KXButton::setTitleFont(const std::string& ttfFontFile) {
    checkLabelControl();
    if (!m_titleControl) return;
    // The config is read, changed and set back whole, so a new font file keeps the current size.
    engine::TTFConfig config = m_titleControl->getTTFConfig();
    config.fontFilePath = ttfFontFile;
    m_titleControl->setTTFConfig(config);
}

void KXButton::setTitleColor(const engine::Color3B& color) {
    checkLabelControl();
    if (m_titleControl) m_titleControl->setColor(color);
}

void KXButton::setTitleFontSize(float size) {
    checkLabelControl();
    if (!m_titleControl) return;
    engine::TTFConfig config = m_titleControl->getTTFConfig();
    // Only a TTF label with a font file gets its size through the config, where 23.7 becomes 23;
    // other labels get 23.7 unchanged.
    if (m_titleControl->getLabelType() != engine::Label::LabelType_e::TTF || config.fontFilePath.empty()) {
        m_titleControl->setSystemFontSize(size);
        return;
    }
    config.fontSize = std::trunc(size);
    m_titleControl->setTTFConfig(config);
}
