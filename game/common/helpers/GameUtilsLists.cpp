/*
 * Keeps integer lists in the user defaults as comma-separated text, converts lists to and from
 * strings, and supplies shuffling and random values. The functions that change a stored list read
 * it whole with getListByKey, edit the copy and write it back with saveListByKey, which flushes on
 * each call. The bar-separated format of getStringFromVector is separate from the stored one and
 * is read by getVectorFromString.
 */
#include "game/common/helpers/GameUtils.h"

#include "MVFramework/utils/KXUtils.h"
#include "engine/base/RandomSeed.h"
#include "engine/storage/UserDefault.h"

#include <cstdlib>
#include <random>
#include <utility>

namespace {

// Walks forward and swaps each item with a random one at or before it. The range includes i
// itself, so an item may stay put. Three items give 2 * 3 = 6 equally weighted paths, one for each
// ordering.
template <typename T>
void shuffle(std::vector<T>& list) {
    if (list.size() < 2) return;
    std::mt19937 generator(engine::RandomSeed::next());
    for (std::size_t i = 1; i < list.size(); ++i) {
        std::uniform_int_distribution<std::size_t> pick(0, i);
        std::swap(list[i], list[pick(generator)]);
    }
}

} // namespace

std::vector<int> GameUtils::getListByKey(const char* key) {
    std::vector<int> list;
    const std::string text = engine::UserDefault::getInstance()->getStringForKey(key ? key : "", "");
    if (!text.empty()) KXUtils::parseIntString(text.c_str(), list);
    return list;
}

// {3, 0, 5} is stored as "3,0,5". An empty list is stored as empty text, which getListByKey turns
// back into an empty list.
void GameUtils::saveListByKey(const char* key, const std::vector<int>& list) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += ",";
        text += std::to_string(list[i]);
    }
    auto* store = engine::UserDefault::getInstance();
    store->setStringForKey(key ? key : "", text);
    store->flush();
}

// With 10,20 stored, index 1 and value 5 give 25 when add is true and 5 when it is false. An index
// outside the list writes nothing.
void GameUtils::updateListByKey(const char* key, int index, int value, bool add) {
    std::vector<int> list = getListByKey(key);
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    list[index] = add ? list[index] + value : value;
    saveListByKey(key, list);
}

// An index outside the list, negative ones included, appends the value instead of failing.
void GameUtils::addDataToListByKey(const char* key, int value, int index) {
    std::vector<int> list = getListByKey(key);
    if (index >= 0 && index < static_cast<int>(list.size()))
        list.insert(list.begin() + index, value);
    else
        list.push_back(value);
    saveListByKey(key, list);
}

// Out-of-range indexes are clamped: a negative one removes the first item and one past the end
// removes the last, so a non-empty list always loses one item.
void GameUtils::removeDataFromListByKey(const char* key, int index) {
    std::vector<int> list = getListByKey(key);
    if (list.empty()) return;
    if (index < 0)
        list.erase(list.begin());
    else if (index >= static_cast<int>(list.size()))
        list.pop_back();
    else
        list.erase(list.begin() + index);
    saveListByKey(key, list);
}

std::vector<int> GameUtils::getListByString(const std::string& text, bool shuffleList) {
    std::vector<int> list;
    if (text.empty()) return list;
    KXUtils::parseIntString(text.c_str(), list);
    if (shuffleList) MakeRandomVector(list);
    return list;
}

// A bar follows each value, the last one too: {1, 2} becomes "1|2|".
std::string GameUtils::getStringFromVector(const std::vector<int>& list) {
    std::string text;
    for (int value : list) text += std::to_string(value) + "|";
    return text;
}

std::vector<int> GameUtils::getVectorFromString(const std::string& text) {
    std::vector<int> list;
    std::size_t from = 0;
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', from)) {
        // An empty field reads as 0, because atoi finds no digits: "1||2" gives 1, 0, 2.
        list.push_back(std::atoi(text.substr(from, at - from).c_str()));
        from = at + 1;
    }
    // Takes a last value that has no bar after it. After a closing bar, from equals the size and
    // no extra 0 is added.
    if (from < text.size()) list.push_back(std::atoi(text.substr(from).c_str()));
    return list;
}

int GameUtils::splitStringToVect(const std::string& text, std::vector<std::string>& out, const std::string& separator) {
    KXUtils::split(text, separator.c_str(), out, KXUtils::SPLIT_KEEP_EMPTY);
    return static_cast<int>(out.size());
}

void GameUtils::MakeRandomVector(std::vector<int>& list) { shuffle(list); }

void GameUtils::MakeRandomVector(std::vector<std::string>& list) { shuffle(list); }

bool GameUtils::randomBool() { return KXUtils::randomInt(2) == 1; }

// The sign is drawn separately from the size, and a size of 0 stays 0 under either sign.
int GameUtils::randomInt(int n) {
    const bool positive = randomBool();
    const int r = KXUtils::randomInt(n);
    return positive ? r : -r;
}

// Both axes draw their own distance and sign, so the point can fall in any quadrant. With a = 10,
// b = 30 and a draw of 5, the coordinate is 15 or -15.
engine::Vec2 GameUtils::randomPostion(int a, int b) {
    float x = static_cast<float>(a + KXUtils::randomInt(b - a));
    float y = static_cast<float>(a + KXUtils::randomInt(b - a));
    if (!randomBool()) x = -x;
    if (!randomBool()) y = -y;
    return engine::Vec2(x, y);
}
