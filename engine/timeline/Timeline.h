#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/timeline/Frame.h"

namespace engine {

class ActionTimeline;
class Node;

// The key frames of one property, kept in frame-number order, for the node that carries the timeline's
// action tag. The bound node is retained unless told otherwise (the node that runs the action is not,
// which would hold it in a cycle).
class Timeline : public Ref {
public:
    static Timeline* create();
    ~Timeline() override;

    // Inserts after any frame with the same or a lower number.
    void addFrame(Frame* frame);
    void removeFrame(Frame* frame);
    const RefVector<Frame*>& getFrames() const { return m_frames; }

    int getActionTag() const { return m_actionTag; }
    void setActionTag(int tag) { m_actionTag = tag; }
    Node* getNode() const { return m_node; }
    void setNode(Node* node, bool retainNode = true);
    ActionTimeline* getActionTimeline() const { return m_actionTimeline; }
    void setActionTimeline(ActionTimeline* action) { m_actionTimeline = action; }

    // Shows frame: each key passed since fromFrame (exclusive) is entered in order, then the span that
    // holds frame is tweened.
    void stepToFrame(int fromFrame, int frame);
    // Shows frame after a jump: the last key at or before it is entered, then its span is tweened.
    void jumpToFrame(int frame);
    // True while jumpToFrame enters a key.
    bool isJumping() const { return m_jumping; }

    // An autoreleased copy with a copy of every frame, with the same tag and no node.
    Timeline* clone() const;

private:
    Timeline() = default;
    void tweenAt(int frame);

    RefVector<Frame*> m_frames;
    int m_actionTag = 0;
    Node* m_node = nullptr;
    bool m_nodeRetained = false;
    ActionTimeline* m_actionTimeline = nullptr;
    bool m_jumping = false;
};

} // namespace engine
