#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine::skeleton {

// Something a slot can show or carry. Attachments are shared by every skeleton made from one skeleton
// data; a skin holds one reference and a slot showing the attachment another.
class Attachment : public Ref {
public:
    enum class Type_e { REGION, MESH, BOUNDING_BOX };

    Type_e getType() const { return m_type; }
    const std::string& getName() const { return m_name; }

protected:
    Attachment(Type_e type, std::string name) : m_type(type), m_name(std::move(name)) {}

private:
    Type_e m_type;
    std::string m_name;
};

} // namespace engine::skeleton
