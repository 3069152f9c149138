#pragma once

#include "engine/skeleton/attachments/VertexAttachment.h"

namespace engine::skeleton {

// A polygon that is not drawn, for hit tests (SkeletonBounds).
class BoundingBoxAttachment : public VertexAttachment {
public:
    explicit BoundingBoxAttachment(std::string name) : VertexAttachment(Type_e::BOUNDING_BOX, std::move(name)) {}
};

} // namespace engine::skeleton
