/*
 * Converts between XML property list text and trees of Value, using pugixml. parse loads the text,
 * finds the root element and gives it to readNode, which calls itself for the contents of dicts
 * and arrays. serialize makes the opposite walk through writeValue, appending to one stream. A bad
 * element at any depth fails the whole parse, and the caller's value is assigned only once the
 * whole tree has been read.
 */
#include "engine/storage/PropertyList.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace engine {

namespace {

// Bounds the recursion of readNode, so that deeply nested input cannot use up the stack. The root
// has depth 0, so 257 levels pass and the next one fails the parse.
constexpr int kMaxDepth = 256;

bool readNode(const pugi::xml_node& node, Value& out, int depth) {
    if (depth > kMaxDepth) return false;
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        ValueMap map;
        std::string key;
        // Kept apart from key because an empty key is valid and must not look like a missing one.
        bool haveKey = false;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Text and other nodes between the elements carry no value.
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") == 0) {
                // Of two keys in a row the later one counts, and a key with no value after it is
                // dropped.
                key = child.child_value();
                haveKey = true;
                continue;
            }
            // A value must follow a key of its own; haveKey is cleared after each value, so two
            // values in a row fail the dict.
            if (!haveKey) return false;
            Value v;
            if (!readNode(child, v, depth + 1)) return false;
            // When a key is repeated, the last value wins.
            map[key] = std::move(v);
            haveKey = false;
        }
        out = Value(std::move(map));
        return true;
    }
    if (std::strcmp(name, "array") == 0) {
        ValueVector vector;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            Value v;
            if (!readNode(child, v, depth + 1)) return false;
            vector.push_back(std::move(v));
        }
        out = Value(std::move(vector));
        return true;
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0) {
        out = Value(std::string(node.child_value()));
        return true;
    }
    if (std::strcmp(name, "integer") == 0) {
        // Reading stops at the first character that is not part of the number: "12abc" gives 12,
        // and text without digits gives 0.
        out = Value(static_cast<int>(std::strtol(node.child_value(), nullptr, 10)));
        return true;
    }
    if (std::strcmp(name, "real") == 0) {
        out = Value(std::strtod(node.child_value(), nullptr));
        return true;
    }
    if (std::strcmp(name, "true") == 0) {
        out = Value(true);
        return true;
    }
    if (std::strcmp(name, "false") == 0) {
        out = Value(false);
        return true;
    }
    // An unknown element is an error, not skipped, and fails the lists around it as well.
    return false;
}

// These three are enough because the text is written only between tags; quotes would matter only
// inside an attribute.
void escape(std::ostringstream& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
        case '&': out << "&amp;"; break;
        case '<': out << "&lt;"; break;
        case '>': out << "&gt;"; break;
        default: out << c;
        }
    }
}

void writeValue(std::ostringstream& out, const Value& v, int indent) {
    std::string pad(static_cast<std::size_t>(indent), '\t');
    switch (v.getType()) {
    case Value::Type_e::MAP: {
        out << pad << "<dict>\n";
        std::vector<std::string> keys;
        for (auto& kv : v.asValueMap()) keys.push_back(kv.first);
        std::sort(keys.begin(), keys.end());
        for (auto& k : keys) {
            out << pad << "\t<key>";
            escape(out, k);
            out << "</key>\n";
            // One tab deeper than the dict, which lines the value up with its key.
            writeValue(out, v.asValueMap().at(k), indent + 1);
        }
        out << pad << "</dict>\n";
        break;
    }
    case Value::Type_e::VECTOR:
        out << pad << "<array>\n";
        for (auto& item : v.asValueVector()) writeValue(out, item, indent + 1);
        out << pad << "</array>\n";
        break;
    case Value::Type_e::INTEGER:
    case Value::Type_e::UNSIGNED: out << pad << "<integer>" << v.asString() << "</integer>\n"; break;
    case Value::Type_e::FLOAT:
    case Value::Type_e::DOUBLE: {
        std::ostringstream num;
        // Nine significant digits bring a float back exactly: 0.1f is written as 0.100000001.
        num.precision(9);
        num << v.asDouble();
        out << pad << "<real>" << num.str() << "</real>\n";
        break;
    }
    case Value::Type_e::BOOLEAN: out << pad << (v.asBool() ? "<true/>" : "<false/>") << "\n"; break;
    case Value::Type_e::STRING:
        out << pad << "<string>";
        escape(out, v.asString());
        out << "</string>\n";
        break;
    // Types without a case above still write an element, because a key with no value after it
    // would break the pairing readNode relies on.
    default: out << pad << "<string></string>\n"; break;
    }
}

} // namespace

bool PropertyList::parse(const char* data, std::size_t size, Value& out) {
    if (!data || size == 0) return false;
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return false;
    pugi::xml_node plist = doc.child("plist");
    // The plist wrapper is optional: a document whose root is a bare dict or array is read too.
    // The loop then moves on to the first real element.
    pugi::xml_node root = plist ? plist.first_child() : doc.first_child();
    while (root && root.type() != pugi::node_element) root = root.next_sibling();
    if (!root) return false;
    return readNode(root, out, 0);
}

std::string PropertyList::serialize(const Value& root) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\">\n";
    writeValue(out, root, 0);
    out << "</plist>\n";
    return out.str();
}

} // namespace engine
