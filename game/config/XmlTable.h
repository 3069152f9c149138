#pragma once

#include "game/config/XmlTableAttributes.h"

#include <map>
#include <string>

// Rows of an "XML_TABLE" resource file: one attribute set per child element, keyed by the value of the
// element's first attribute (the first element of a key wins).
class XmlTable {
public:
    XmlTable() = default;
    virtual ~XmlTable();
    XmlTable(const XmlTable&) = delete;
    XmlTable& operator=(const XmlTable&) = delete;

    // Reads a resource file through the search path. A missing file or one without an "XML_TABLE"
    // element adds nothing; the elements read before a syntax error are kept. Only the predefined and
    // character entities are decoded: a document type declaration is skipped, never loaded or expanded.
    void parse(std::string path);
    // The same on a text in memory.
    void parseText(const std::string& text, const std::string& origin);

    const std::map<std::string, XmlTableAttributes*>& queryAttributes() const { return m_rows; }
    const XmlTableAttributes* queryAttribute(const std::string& key) const;

private:
    std::map<std::string, XmlTableAttributes*> m_rows;
};
