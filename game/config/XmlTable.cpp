/*
 * Reads rows from XML text into a map that owns them. parse loads the file and passes its text to
 * parseText, which may run several times on one table: rows add up, and a key that is already
 * present keeps its earlier row.
 */
#include "game/config/XmlTable.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <pugixml.hpp>

#include <cstring>

XmlTable::~XmlTable() {
    // Pointers returned by queryAttribute end with the table.
    for (auto& row : m_rows) delete row.second;
}

void XmlTable::parse(std::string path) {
    const std::string data = engine::FileUtils::getInstance()->getStringFromFile(path, engine::ReadLimit::DOCUMENT);
    if (data.empty()) {
        engine::Log::warn("KXUtils", "%s: %s", "XmlTable::parse", ("cannot read " + path).c_str());
        return;
    }
    parseText(data, path);
}

void XmlTable::parseText(const std::string& text, const std::string& origin) {
    if (text.empty()) return;
    // Entities and end-of-line handling only: attribute whitespace is kept as written, and the doctype
    // (with any entity declarations) is skipped rather than processed.
    const unsigned options = pugi::parse_escapes | pugi::parse_eol;
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    // Only a warning: pugixml keeps the nodes read before the error, and the code below uses them.
    if (!result)
        engine::Log::warn("KXUtils", "%s: %s", "XmlTable::parse",
                           (origin + ": " + result.description() + " at offset " + std::to_string(result.offset)).c_str());
    pugi::xml_node table;
    for (pugi::xml_node node : doc.children())
        if (node.type() == pugi::node_element && std::strcmp(node.name(), "XML_TABLE") == 0) {
            table = node;
            break;
        }
    // An empty node tests false, so a text without the table element adds nothing.
    if (!table) return;
    for (pugi::xml_node element : table.children()) {
        // Without a first attribute there is no key.
        if (element.type() != pugi::node_element || !element.first_attribute()) continue;
        auto* attributes = new XmlTableAttributes();
        for (pugi::xml_attribute attribute : element.attributes()) attributes->add(attribute.name(), attribute.value());
        // On a duplicate key the map does not take the pointer, so it must be deleted here.
        if (!m_rows.emplace(element.first_attribute().value(), attributes).second) delete attributes;
    }
}

const XmlTableAttributes* XmlTable::queryAttribute(const std::string& key) const {
    auto it = m_rows.find(key);
    return it == m_rows.end() ? nullptr : it->second;
}
