#pragma once

#include "Canvas.h"
#include "SkeletonModel.h"

#include <functional>
#include <memory>
#include <string>

namespace content {

// A skeleton drawn in its setup pose: every slot's setup attachment from the skin (else the default
// skin), in draw order, y up. A worn picture may stand in for a slot's region.
class SkeletonPose {
public:
    // Paints the picture worn over a slot's region into a canvas of the region's size; false keeps the region.
    using Worn = std::function<bool(const std::string& slot, Canvas& region)>;

    // The pose on a transparent canvas whose longer side is about `side` pixels, the figure cut close.
    static std::unique_ptr<Canvas> draw(const SkeletonDef& skeleton, const std::string& skin, const Worn& worn, int side);
    // The attachment a slot shows in the setup pose (null for none).
    static const AttachmentDef* setupAttachment(const SkeletonDef& skeleton, const std::string& skin,
                                                const SlotDef& slot);
};

} // namespace content
