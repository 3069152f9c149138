/*
 * Keeps settings in memory as a map of typed values and stores them as an XML file. The first
 * getInstance takes the writable path from FileUtils and loads the file, so that path must be set
 * before it. Setters pass through set, which marks the store dirty only on a real change, and
 * flush writes the whole map when it is dirty. Nothing here takes a lock, so callers must not use
 * the store from several threads at once.
 */
#include "engine/storage/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileUtils.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include <sys/stat.h>

namespace engine {

UserDefault* UserDefault::s_instance = nullptr;
const char* UserDefault::FILE_NAME = "UserDefault.xml";

namespace {
// These words are part of the file format: load compares the type attribute with the same ones, so
// both must change together.
const char* typeName(Value::Type_e type) {
    switch (type) {
    case Value::Type_e::BOOLEAN: return "bool";
    case Value::Type_e::INTEGER: return "int";
    case Value::Type_e::FLOAT: return "float";
    case Value::Type_e::DOUBLE: return "double";
    default: return "string";
    }
}
} // namespace

UserDefault* UserDefault::getInstance() {
    if (!s_instance) {
        // The path is fixed here; a writable path set later has no effect until the store is
        // destroyed and created again.
        s_instance = new UserDefault(FileUtils::getInstance()->getWritablePath() + FILE_NAME);
        s_instance->load();
    }
    return s_instance;
}

void UserDefault::destroyInstance() {
    if (!s_instance) return;
    // Changes not yet flushed exist only in memory and would be lost with the object.
    s_instance->flush();
    delete s_instance;
    s_instance = nullptr;
}

UserDefault::UserDefault(std::string path) : m_path(std::move(path)) {}

void UserDefault::load() {
    // A flush killed half way leaves its temporary file; the store itself is whole.
    AtomicFile::removeStaleTemporaries(m_path);
    struct stat st {};
    // lstat does not follow links, so a link that points nowhere counts as something in the
    // store's place and is set aside below, not taken for a first run.
    if (::lstat(m_path.c_str(), &st) != 0) return; // first run
    // Only a regular file of a bounded size is read; anything else in its place is set aside like a damaged one.
    std::vector<std::uint8_t> bytes;
    std::string error = "not a store";
    pugi::xml_document doc;
    bool read = FileUtils::readRegularFile(m_path, ReadLimit::DOCUMENT, bytes, error);
    pugi::xml_node root;
    // The root stays empty when the file could not be read, is not well-formed or has another root
    // element, so one test covers all three.
    if (read && doc.load_buffer(bytes.data(), bytes.size())) root = doc.child("userDefault");
    if (!root) {
        std::string aside = m_path + ".damaged";
        // Moved away so that the next flush cannot overwrite it. A file set aside earlier under
        // the same name is replaced.
        std::rename(m_path.c_str(), aside.c_str());
        Log::error("UserDefault", "damaged store %s read as defaults (%s; kept as %s)", m_path.c_str(),
                   read ? "not a store" : error.c_str(), aside.c_str());
        return;
    }
    // Values go straight into the map, not through set, so loading does not mark the store dirty.
    for (pugi::xml_node entry : root.children("entry")) {
        std::string key = entry.attribute("key").as_string();
        // An entry without a type is read as a string, as is one with an unknown type.
        std::string type = entry.attribute("type").as_string("string");
        std::string text = entry.child_value();
        if (type == "bool") {
            // Only the exact text "true" is true; anything else, such as "1", reads as false.
            m_values[key] = Value(text == "true");
        } else if (type == "int") {
            // The inner Value converts the text and the outer one holds the number, so the entry
            // keeps its type when it is written again.
            m_values[key] = Value(Value(text).asInt());
        } else if (type == "float") {
            m_values[key] = Value(Value(text).asFloat());
        } else if (type == "double") {
            m_values[key] = Value(Value(text).asDouble());
        } else {
            m_values[key] = Value(text);
        }
    }
}

bool UserDefault::hasKey(const std::string& key) const { return m_values.count(key) != 0; }

// The default is used only for a missing key; a value stored with another type is converted by
// Value, as in the getters below.
bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second.asBool();
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second.asInt();
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second.asFloat();
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second.asDouble();
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second.asString();
}

void UserDefault::set(const std::string& key, Value value) {
    auto it = m_values.find(key);
    // Setting an equal value again leaves the store clean and saves a rewrite of the file.
    if (it != m_values.end() && it->second == value) return;
    m_values[key] = std::move(value);
    m_dirty = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, Value(value)); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, Value(value)); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, Value(value)); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, Value(value)); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, Value(value)); }

void UserDefault::deleteValueForKey(const std::string& key) {
    // erase returns the number of entries removed, so deleting an unknown key changes nothing.
    if (m_values.erase(key)) m_dirty = true;
}

bool UserDefault::flush() {
    if (!m_dirty) return true;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("userDefault");
    std::vector<std::string> keys;
    for (auto& kv : m_values) keys.push_back(kv.first);
    // Sorted, so that the same values give the same file whatever order the map holds them in.
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        const Value& v = m_values.at(key);
        pugi::xml_node entry = root.append_child("entry");
        entry.append_attribute("key") = key.c_str();
        entry.append_attribute("type") = typeName(v.getType());
        std::string text = v.asString();
        if (v.getType() == Value::Type_e::DOUBLE || v.getType() == Value::Type_e::FLOAT) {
            std::ostringstream s;
            // 17 significant digits bring a double back exactly, and 9 do so for a float, so a
            // value survives saving and loading.
            s.precision(v.getType() == Value::Type_e::DOUBLE ? 17 : 9);
            s << v.asDouble();
            text = s.str();
        }
        // Added as a text node, so pugixml escapes characters such as "&" and "<" when saving.
        entry.append_child(pugi::node_pcdata).set_value(text.c_str());
    }
    std::ostringstream out;
    doc.save(out, "  ");
    // The store stays dirty after a failed write, so the next flush tries again.
    if (!AtomicFile::write(m_path, out.str())) return false;
    m_dirty = false;
    return true;
}

} // namespace engine
