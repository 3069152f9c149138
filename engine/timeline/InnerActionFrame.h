#pragma once

#include "engine/timeline/Frame.h"

#include <string>

namespace engine {

// A key frame that starts the timeline of a nested node (a node whose own timeline action runs on it).
// The base finds that timeline as the node's action with the inner-action tag; subclasses that keep the
// nested timeline elsewhere override onEnter and hand it to playInner.
class InnerActionFrame : public Frame {
public:
    enum InnerActionType_e { LOOP_ACTION_e, NO_LOOP_ACTION_e, SINGLE_FRAME_e };

    static InnerActionFrame* create();

    InnerActionType_e getInnerActionType() const { return m_innerActionType; }
    void setInnerActionType(InnerActionType_e type) { m_innerActionType = type; }
    int getSingleFrameIndex() const { return m_singleFrameIndex; }
    void setSingleFrameIndex(int index) { m_singleFrameIndex = index; }
    // Entering by name plays a named range of the nested timeline; ALL_ANIMATION names the whole of it.
    bool isEnterWithName() const { return m_enterWithName; }
    void setEnterWithName(bool byName) { m_enterWithName = byName; }
    const std::string& getAnimationName() const { return m_animationName; }
    void setAnimationName(const std::string& name) { m_animationName = name; }
    int getStartFrameIndex() const { return m_startFrameIndex; }
    void setStartFrameIndex(int index) { m_startFrameIndex = index; }
    int getEndFrameIndex() const { return m_endFrameIndex; }
    void setEndFrameIndex(int index) { m_endFrameIndex = index; }
    // The tag of the nested timeline action the base looks for on the node (INVALID_TAG: none).
    int getInnerActionTag() const { return m_innerActionTag; }
    void setInnerActionTag(int tag) { m_innerActionTag = tag; }

    static const char* const ALL_ANIMATION;

    // Acts only when the timeline is exactly on this frame.
    void onEnter(Frame* nextFrame, int currentFrameIndex) override;
    InnerActionFrame* clone() const override;

protected:
    InnerActionFrame() = default;
    void copyInnerActionProperties(const InnerActionFrame& source);

    // Plays inner by this frame's type and range. The range is cut so that the nested play does not last
    // beyond the end of the outer timeline (its duration less this frame's number).
    void playInner(ActionTimeline* inner) const;

    InnerActionType_e m_innerActionType = SINGLE_FRAME_e;
    int m_singleFrameIndex = 0;
    bool m_enterWithName = false;
    std::string m_animationName = ALL_ANIMATION;
    int m_startFrameIndex = 0;
    int m_endFrameIndex = 0;
    int m_innerActionTag = -1;
};

} // namespace engine
