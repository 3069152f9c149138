#pragma once

#include "MVFramework/layer/KXLayer.h"

#include <string>

class KXSprite;

// A page indicator: a row of dots, one per page, with a highlight drawn over the selected one (which is
// hidden meanwhile). Dots are children tagged 0 .. count - 1 at z-order 0, the highlight is tagged -1 at
// z-order 1; the highlight's width sets the pitch. Positioned by its centre.
class KXTrackBar : public KXLayer {
public:
    static KXTrackBar* create();
    bool init() override;

    // Stores the pictures (copied), the scale of every sprite and the gap between dots, and rebuilds.
    void setSpriteFile(const char* normalFile, const char* selectedFile, float scale, float space);
    // n > 0: n dots, the first selected; n <= 0 is ignored.
    void setCount(int n);
    // Ignored out of range or before the dots exist.
    void setSelectIndex(int index);
    int getSelectedIndex() const { return m_selectedIndex; }
    int getCount() const { return m_count; }
    // Makes the dots and the highlight again, keeping a selection that still fits.
    void recreateSprites();

    const std::string& getNormalFile() const { return m_normalFile; }
    const std::string& getSelectedFile() const { return m_selectedFile; }
    float getSpriteScale() const { return m_scale; }
    float getSpace() const { return m_space; }

    // A new bar with the same properties, pictures, count and selection; null when it cannot be made.
    KXBase* clone(bool all, bool others) override;

protected:
    KXTrackBar() = default;

    int m_selectedIndex = -1;
    int m_count = 0;
    std::string m_normalFile;
    std::string m_selectedFile;
    float m_scale = 1.0f;
    float m_space = 0;
    KXSprite* m_selectedSprite = nullptr;
};
