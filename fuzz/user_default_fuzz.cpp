// The key-value store's file: any bytes as "UserDefault.xml" open as values or as defaults (the damaged
// file set aside); a value written then is saved and read back.
#include "engine/storage/UserDefault.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::folder();
    engine::UserDefault::destroyInstance();
    fuzz_support::writeInput(engine::UserDefault::FILE_NAME, data, size);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->getIntegerForKey("hearts", 0);
    store->getStringForKey("lastgame", "");
    store->getBoolForKey("music", true);
    store->setIntegerForKey("fuzz_check", 12345);
    store->setStringForKey("fuzz_text", "a<b>&\"c\"");
    if (!store->flush()) std::abort();
    engine::UserDefault::destroyInstance();
    store = engine::UserDefault::getInstance();
    if (store->getIntegerForKey("fuzz_check", 0) != 12345) std::abort();
    if (store->getStringForKey("fuzz_text", "") != "a<b>&\"c\"") std::abort();
    engine::UserDefault::destroyInstance();
    return 0;
}
