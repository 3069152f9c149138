/*
 * Puts the item tables and the language setting into a known state around each test, and offers
 * row lookups, one-line row dumps and key splitting to the tests built on it. The tables are
 * static and outlive a single test, so the same resets run on the way in and on the way out.
 */
#include "tests/game/items/ItemsFixture.h"

#include "game/config/ConfigDataTemplate.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/ConfigPlatformQueries.h"
#include "game/config/ConfigState.h"

#include <sstream>

namespace {

void resetTables() {
    ConfigDataTemplate<ScrollItemsConfig>::Release();
    // The remembered load language is a static of its own, cleared here so that a value left by an
    // earlier test does not carry over.
    ConfigDataTemplate<ScrollItemsConfig>::lastLoadLanguage.clear();
    ConfigDataTemplate<ScrollItemTemplate>::Release();
    ConfigDataTemplate<ScrollItemTemplate>::lastLoadLanguage.clear();
}

} // namespace

void ItemsFixture::SetUp() {
    EngineFixture::SetUp();
    resetConfigState();
    ConfigPlatformQueries::setDeviceLanguageQuery([] { return 0; });
    ConfigLanguageSetting::release();
    resetTables();
}

void ItemsFixture::TearDown() {
    // Tables and settings go first and the engine last, the reverse of the setup.
    resetTables();
    ConfigLanguageSetting::release();
    resetConfigState();
    EngineFixture::TearDown();
}

void ItemsFixture::useLanguage(int code) { ConfigLanguageSetting::instance()->setCurLanguage(code); }

const ScrollItemsConfig* ItemsFixture::pickerRow(const std::string& key) {
    return ConfigDataTemplate<ScrollItemsConfig>::row(key);
}

const ScrollItemTemplate* ItemsFixture::templateRow(const std::string& key) {
    return ConfigDataTemplate<ScrollItemTemplate>::row(key);
}

std::string ItemsFixture::describe(const ScrollItemsConfig& r) {
    std::ostringstream out;
    out << "kind=" << r.kind << " name=" << r.name << " animation=" << r.animation << " skin=" << r.skin
        << " scale=" << r.scale << " offset=" << r.offset << " icon=" << r.iconPath << " skeleton=" << r.skeletonPath
        << " state=" << r.state << " param=" << r.stateParam << " owner=" << r.ownershipKey();
    return out.str();
}

std::string ItemsFixture::describe(const ScrollItemTemplate& r) {
    std::ostringstream out;
    out << "icon=" << r.iconPath << " image=" << r.imagePath << " A=" << r.numberA << " B=" << r.numberB
        << " C=" << r.numberC << " flags=" << r.flagA << r.flagB << r.flagC << " intA=" << r.intA
        << " D=" << r.numberD << " E=" << r.numberE << " F=" << r.numberF << " G=" << r.numberG
        << " intB=" << r.intB << " flagsDE=" << r.flagD << r.flagE << " intC=" << r.intC;
    return out.str();
}

// "p004_deco_12" gives "p004_deco"; a key without "_" comes back whole, because rfind then returns
// npos.
std::string ItemsFixture::categoryOf(const std::string& key) { return key.substr(0, key.rfind('_')); }

// "p004_deco_12" gives 12. std::stoi throws when no number follows the last "_", so pass only
// numbered keys.
int ItemsFixture::numberOf(const std::string& key) { return std::stoi(key.substr(key.rfind('_') + 1)); }
