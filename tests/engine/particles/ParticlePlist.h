/*
 * Assembles the XML text of a property list from a map of keys to finished elements. The chained
 * setters fill the map, where a repeated key replaces the earlier value, and str() wraps the
 * entries in key order, whatever the order of the calls. The gzip and base64 helpers prepare
 * binary data for a text entry. Nothing is escaped, so keys and texts must not contain characters
 * such as < or &.
 */
#pragma once

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

namespace testing_support {

// Writes particle property lists for tests: numbers as <real>, texts as <string>.
class ParticlePlist {
public:
    ParticlePlist& set(const std::string& key, double value) {
        std::ostringstream out;
        // Seventeen digits are enough to read any double back exactly; 40 is still written as
        // "40".
        out.precision(17);
        out << value;
        m_entries[key] = "<real>" + out.str() + "</real>";
        return *this;
    }
    ParticlePlist& text(const std::string& key, const std::string& value) {
        m_entries[key] = "<string>" + value + "</string>";
        return *this;
    }
    // Takes the complete element, tags included, so a test can write values that set() would not
    // produce.
    ParticlePlist& raw(const std::string& key, const std::string& element) {
        m_entries[key] = element;
        return *this;
    }
    ParticlePlist& erase(const std::string& key) {
        m_entries.erase(key);
        return *this;
    }
    std::string str() const {
        std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
        for (const auto& [k, v] : m_entries) s += "<key>" + k + "</key>" + v + "\n";
        return s + "</dict></plist>\n";
    }

    // A steady white-particle emitter in gravity mode with no motion.
    static ParticlePlist basic() {
        ParticlePlist p;
        // At 30 particles a second and a lifespan of 2 seconds, about 60 are alive at once, below
        // the maximum of 100.
        p.set("maxParticles", 100).set("particleLifespan", 2).set("emissionRate", 30).set("duration", -1);
        p.set("emitterType", 0).set("startParticleSize", 4).set("finishParticleSize", -1);
        for (const char* c : {"Red", "Green", "Blue", "Alpha"}) {
            p.set(std::string("startColor") + c, 1);
            p.set(std::string("finishColor") + c, 1);
        }
        p.set("blendFuncSource", 770).set("blendFuncDestination", 771);
        return p;
    }

    static std::string gzip(const std::vector<std::uint8_t>& data) {
        z_stream s{};
        // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its
        // own format.
        deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        // The bound is asked for after the initialisation, as it depends on those settings. A
        // buffer this large lets one deflate call finish the stream.
        std::string out(deflateBound(&s, static_cast<uLong>(data.size())) + 32, '\0');
        s.next_in = const_cast<Bytef*>(data.data());
        s.avail_in = static_cast<uInt>(data.size());
        s.next_out = reinterpret_cast<Bytef*>(out.data());
        s.avail_out = static_cast<uInt>(out.size());
        deflate(&s, Z_FINISH);
        out.resize(s.total_out);
        deflateEnd(&s);
        return out;
    }

    static std::string base64(const std::string& bytes) {
        static const char* A = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        std::size_t i = 0;
        for (; i + 2 < bytes.size(); i += 3) {
            // The casts to unsigned keep bytes from 0x80 up from being sign-extended into the
            // other bits. The bytes 1, 2, 3 give 0x010203, whose six-bit groups 0, 16, 8, 3 become
            // "AQID".
            std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
            out += {A[v >> 18], A[(v >> 12) & 63], A[(v >> 6) & 63], A[v & 63]};
        }
        // One byte left over gives two characters and two padding signs, so a single 1 becomes
        // "AQ==". Two bytes give three characters and one sign, and empty input gives an empty
        // string.
        if (i + 1 == bytes.size()) {
            std::uint32_t v = std::uint8_t(bytes[i]) << 16;
            out += {A[v >> 18], A[(v >> 12) & 63], '=', '='};
        } else if (i + 2 == bytes.size()) {
            std::uint32_t v = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8);
            out += {A[v >> 18], A[(v >> 12) & 63], A[(v >> 6) & 63], '='};
        }
        return out;
    }

private:
    std::map<std::string, std::string> m_entries;
};

} // namespace testing_support
