/*
 * Gives each test a new director, a virtual clock and its own writable folder, then drops the
 * shared engine state again. The folder is removed only after the singletons are destroyed. Frames
 * advance only when a test steps them.
 */
#include "tests/support/EngineFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace testing_support {

std::string makeTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so it needs the string's own buffer.
    char* made = ::mkdtemp(pattern.data());
    return made ? std::string(made) + "/" : std::string();
}

void removeFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void EngineFixture::SetUp() {
    engine::Clock::useVirtual(true);
    engine::Director::destroyInstance();
    m_writablePath = makeTempFolder("engine-test-");
    engine::FileUtils::getInstance()->setWritablePath(m_writablePath);
}

void EngineFixture::TearDown() {
    engine::Director::destroyInstance();
    engine::UserDefault::destroyInstance();
    engine::AutoreleasePool::current().clear();
    removeFolder(m_writablePath);
    engine::Clock::useVirtual(false);
}

void EngineFixture::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) director()->stepFrame(dt);
}

void EngineFixture::stepSeconds(float seconds) {
    // The small subtraction absorbs float rounding: a product of 6.0000005 gives 6 frames, not 7,
    // while 30.6 still gives 31.
    step(static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)));
}

} // namespace testing_support
