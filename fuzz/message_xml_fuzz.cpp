// The XML table reader (message files and the other tables): any text gives rows or none, and the rows
// read back their attributes.
#include "fuzz/FuzzSupport.h"
#include "game/config/XmlTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::folder();
    XmlTable table;
    table.parseText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.xml");
    for (const auto& [key, attributes] : table.queryAttributes())
        if (table.queryAttribute(key) != attributes) std::abort();
    return 0;
}
