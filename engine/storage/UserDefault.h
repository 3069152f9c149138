#pragma once

#include "engine/base/Value.h"

#include <string>

namespace engine {

// The persistent key-value store: typed values in memory, written to "UserDefault.xml" in the writable
// folder on flush. The file is replaced atomically; a damaged file is set aside and reads as defaults.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Flushes and forgets the store; the next getInstance reads the file again.
    static void destroyInstance();
    static const char* FILE_NAME;

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);
    bool hasKey(const std::string& key) const;

    // Writes the values when they changed since the last flush; returns false when the write failed.
    bool flush();
    std::string getFilePath() const { return m_path; }

private:
    explicit UserDefault(std::string path);
    void load();
    void set(const std::string& key, Value value);

    std::string m_path;
    ValueMap m_values;
    bool m_dirty = false;

    static UserDefault* s_instance;
};

} // namespace engine
