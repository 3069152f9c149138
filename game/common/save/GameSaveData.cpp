/*
 * Moves progress between callers and the engine's key-value store. Item keys pass through
 * normaliseItemKey before the waiting and owned lists are searched or changed, and both lists are
 * kept as one joined text that readList splits and saveVectorValue rebuilds. Setters that call
 * flush write their change to the file at once, while the skip count, the icon index and a
 * corrected heart count wait for a later flush.
 */
#include "game/common/save/GameSaveData.h"

#include "game/common/helpers/TNUtils.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

GameSaveData* GameSaveData::s_instance = nullptr;
const char* const GameSaveData::STAR_CHANGE_NOTIFY = "star_change_notify";

namespace {

// These strings are the names under which progress is already saved: after changing one, the old
// value is no longer found and the default is read. The pattern prefix is no store key, but it
// decides how item keys are spelled inside the saved lists.
const char* const s_skipTimesKey = "skip_times";
const char* const s_startTimesKey = "start_animation_times";
const char* const s_waitItemsKey = "waitget_items";
const char* const s_ownedItemsKey = "getted_items";
const char* const s_heartKey = "Heart_Count";
const char* const s_iconKey = "Dorra_Bubble_icon";
const char* const s_loginDaysKey = "LOGIN_DAY";
const char* const s_bonusDateKey = "Dailybonus";
const char* const s_effectIndexKey = "Effect_Json_Index";
const char* const s_itemAniPrefix = "Effect_Ani_";
const char* const s_guitarNumberKey = "curGuitarNum";
const char* const s_patternPrefix = "p003_pattern";

constexpr int s_maxLoginDays = 99;
constexpr int s_effectCount = 7;

constexpr const char* kTag = "GameSaveData";

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// A saved counter one higher, stopping at the largest int.
int countedOnce(int count) { return count < std::numeric_limits<int>::max() ? count + 1 : count; }

// The leading decimal digits of a text; 0 without any.
long long leadingNumber(const std::string& text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Checked before multiplying, so value * 10 plus a digit up to 9 cannot overflow; a longer
        // number is capped at the largest value.
        if (value > (std::numeric_limits<long long>::max() - 9) / 10) return std::numeric_limits<long long>::max();
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

GameSaveData* GameSaveData::getInstance() {
    if (!s_instance) {
        s_instance = new GameSaveData();
        s_instance->init();
    }
    return s_instance;
}

// Clearing the pointer lets the next getInstance build a new object, with the run-time values back
// at their defaults; stored progress is not touched.
void GameSaveData::destroy() {
    delete s_instance;
    s_instance = nullptr;
}

int GameSaveData::getSkipTimes() const { return store()->getIntegerForKey(s_skipTimesKey, 0); }

void GameSaveData::skipStartAnimation() { store()->setIntegerForKey(s_skipTimesKey, countedOnce(getSkipTimes())); }

int GameSaveData::playStartAnimation() {
    const int times = countedOnce(store()->getIntegerForKey(s_startTimesKey, 0));
    store()->setIntegerForKey(s_startTimesKey, times);
    store()->flush();
    return times;
}

// Makes differently padded pattern keys equal: "p003_pattern_007" gives the piece "007", which
// atoi turns into 7, so the result is "p003_pattern_7". A piece without leading digits becomes 0.
// Normalising a result again changes nothing, so methods here may pass such keys to each other.
std::string GameSaveData::normaliseItemKey(const std::string& key) {
    if (!KXUtils::startWith(key, s_patternPrefix)) return key;
    const std::size_t last = key.rfind('_');
    const std::string piece = last == std::string::npos ? key : key.substr(last + 1);
    return std::string(s_patternPrefix) + "_" + std::to_string(std::atoi(piece.c_str()));
}

std::vector<std::string> GameSaveData::readList(const char* storeKey) const {
    return TNUtils::split(store()->getStringForKey(storeKey, ""), "#");
}

std::vector<std::string> GameSaveData::getWaitGetItems() const { return readList(s_waitItemsKey); }

bool GameSaveData::isWaitItemGetted(std::string key) const {
    key = normaliseItemKey(key);
    const auto list = getWaitGetItems();
    return std::find(list.begin(), list.end(), key) != list.end();
}

// An owned key is not added to the waiting list, and a key already waiting is not added twice.
// Removing a key that is not there writes the list back unchanged.
void GameSaveData::setItemWaitGet(std::string key, bool add) {
    key = normaliseItemKey(key);
    auto list = getWaitGetItems();
    auto found = std::find(list.begin(), list.end(), key);
    if (found != list.end()) {
        if (add) return;
        list.erase(found);
    } else if (add && !isItemGetted(key)) {
        list.push_back(key);
    }
    saveVectorValue(list, s_waitItemsKey);
}

bool GameSaveData::isItemGetted(std::string key) const {
    key = normaliseItemKey(key);
    const auto list = readList(s_ownedItemsKey);
    return std::find(list.begin(), list.end(), key) != list.end();
}

void GameSaveData::setItemGetted(std::string key) {
    key = normaliseItemKey(key);
    auto list = readList(s_ownedItemsKey);
    if (std::find(list.begin(), list.end(), key) != list.end()) return;
    list.push_back(key);
    saveVectorValue(list, s_ownedItemsKey);
    // The owned list is saved first, so a stop between the two writes leaves the item in both
    // lists instead of in neither.
    setItemWaitGet(key, false);
}

// The entries "a" and "b" are stored as "a#b", the last separator being dropped; an empty list
// stores an empty text. An entry must not contain '#', or it comes back as two.
void GameSaveData::saveVectorValue(const std::vector<std::string>& list, const std::string& storeKey) {
    std::string text;
    for (const auto& entry : list) text += entry + "#";
    if (!text.empty()) text.pop_back();
    store()->setStringForKey(storeKey, text);
    store()->flush();
}

int GameSaveData::getGameHeartCnt() const {
    const int count = store()->getIntegerForKey(s_heartKey, 0);
    if (count >= 0) return count;
    // A negative balance is also corrected in the store, so the next read finds 0 and does not
    // warn again.
    engine::Log::warn(kTag, "saved heart count %d is below 0: 0 kept", count);
    store()->setIntegerForKey(s_heartKey, 0);
    return 0;
}

void GameSaveData::setGameHeartCnt(int count, bool notify) {
    store()->setIntegerForKey(s_heartKey, count);
    store()->flush();
    // Sent after the store holds the new count, so a listener that reads the balance gets the new
    // value.
    if (notify) engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(STAR_CHANGE_NOTIFY);
}

// The cap is applied on reading as well, so a stored 120 is returned as 99. There is no lower
// limit, and without a stored value the count is 1.
int GameSaveData::getLoginDays() const {
    return std::min(store()->getIntegerForKey(s_loginDaysKey, 1), s_maxLoginDays);
}

void GameSaveData::setLoginDays(int days) {
    store()->setIntegerForKey(s_loginDaysKey, std::min(days, s_maxLoginDays));
    store()->flush();
}

std::string GameSaveData::getDailybonusDate() const { return store()->getStringForKey(s_bonusDateKey, ""); }

void GameSaveData::setDailybonusDate(const std::string& date) {
    store()->setStringForKey(s_bonusDateKey, date);
    store()->flush();
}

bool GameSaveData::isNewDay() const {
    const std::string today = KXUtils::getSystemYMD();
    const std::string stored = getDailybonusDate();
    // Comparing by size and not just for difference means that a clock set back to an earlier date
    // gives no new day. This needs both texts to start with digits in the same date layout; a
    // stored text without leading digits counts as 0.
    return today != stored && leadingNumber(today) > leadingNumber(stored);
}

int GameSaveData::getDorraIconIndex() const { return store()->getIntegerForKey(s_iconKey, 0); }

void GameSaveData::setDorraIconIndex(int index) { store()->setIntegerForKey(s_iconKey, index); }

// Every call moves the rotation on, so call it once for each effect shown. A stored 6 is returned
// and (6 + 1) % 7 = 0 is saved; an out-of-range value returns 0 and saves 1.
int GameSaveData::getEffectJsonIndex() {
    int index = store()->getIntegerForKey(s_effectIndexKey, 0);
    if (index < 0 || index >= s_effectCount) {
        engine::Log::warn(kTag, "saved effect index %d is out of range: starting from 0", index);
        index = 0;
    }
    store()->setIntegerForKey(s_effectIndexKey, (index + 1) % s_effectCount);
    store()->flush();
    return index;
}

// The item key is used as given, without normaliseItemKey, so it must be spelled here exactly as
// in setPlayedItemAni.
bool GameSaveData::isPlayItemAni(const std::string& itemKey) const {
    return store()->getBoolForKey(s_itemAniPrefix + itemKey, false);
}

void GameSaveData::setPlayedItemAni(const std::string& itemKey) {
    store()->setBoolForKey(s_itemAniPrefix + itemKey, true);
    store()->flush();
}

std::string GameSaveData::getGuitarPath() const {
    char name[32];
    std::snprintf(name, sizeof(name), "guitar%03d.png", store()->getIntegerForKey(s_guitarNumberKey, 0));
    // Only builds the path, without looking for the file: number 7 gives "guitar007.png". The name
    // is appended directly, so the writable path has to end with a separator.
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

void GameSaveData::flush() { store()->flush(); }
