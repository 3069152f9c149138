/*
 * Reports entering, leaving and finishing a mini-game to the analytics service. Each send method
 * asks for the current game number, picks an event name by the paid or free group and a key from
 * one table, and hands both to a common sender. Guest selection and guest dress-up share a key, as
 * do guitar choice and decoration, so a game split over two scenes is counted under one name.
 */
#include "game/shell/PBase.h"

#include "MVFramework/utils/KXUtils.h"

namespace {

struct AnalyticsKeys {
    GameNumber number;
    const char* in;
    const char* back;
    const char* finish;
};

const AnalyticsKeys kKeys[] = {
    {GameNumber_PrincessDress, "p001_dorradress", "p001_dorradress", "p001_dorradress"},
    {GameNumber_GuestSelect, "p002_gusetdress", "p002_gusetdress", ""},
    {GameNumber_Makeup, "p003_makeup", "p003_makeup", "p003_makeup"},
    {GameNumber_Nail, "p004_nail", "p004_nail", "p004_nail"},
    {GameNumber_GuitarChoice, "p005_diy", "p005_diy", ""},
    {GameNumber_MusicStage, "p006_music", "p006_music", "p006_music"},
    {GameNumber_GuestDress, "", "p002_gusetdress", "p002_gusetdress"},
    {GameNumber_GuitarDecorate, "", "p005_diy", "p005_diy"},
};

// Gives null for a game without a row, so the three key getters test the result and hand back a
// string in either case.
const AnalyticsKeys* keysOf(GameNumber number) {
    for (const AnalyticsKeys& keys : kKeys)
        if (keys.number == number) return &keys;
    return nullptr;
}

// The paid group of entering and finishing.
bool isPackGame(GameNumber number) {
    return number == GameNumber_GuestSelect || number == GameNumber_Makeup || number == GameNumber_MusicStage;
}

// Reads the key's first character, so the key must not be null. An empty key sends nothing, which
// is how a game without a row stays unreported.
void sendWithKey(const char* event, const char* key) {
    if (*key) KXUtils::umengEvent1(event, key);
}

} // namespace

const char* PBase::getUmengKeyMiniGameIn(GameNumber number) {
    const AnalyticsKeys* keys = keysOf(number);
    return keys ? keys->in : "";
}

const char* PBase::getUmengKeyMiniGameBack(GameNumber number) {
    const AnalyticsKeys* keys = keysOf(number);
    return keys ? keys->back : "";
}

const char* PBase::getUmengKeyMiniGameFinish(GameNumber number) {
    const AnalyticsKeys* keys = keysOf(number);
    return keys ? keys->finish : "";
}

const char* PBase::getUmengEventIn(GameNumber number) { return isPackGame(number) ? "gameIn_pack" : "gameIn_free"; }

const char* PBase::getUmengEventBack(GameNumber number) {
    // Leaving by home counts the guest dress-up in the paid group too.
    return isPackGame(number) || number == GameNumber_GuestDress ? "gameBack_pack" : "gameBack_free";
}

const char* PBase::getUmengEventFinish(GameNumber number) {
    return isPackGame(number) ? "gameFinish_pack" : "gameFinish_free";
}

const char* PBase::getUmengEventWin(GameNumber number) { return isPackGame(number) ? "gameWin_pack" : "gameWin_free"; }

void PBase::sendUmengEventMiniGameIn() {
    GameNumber number = getGameNumber();
    sendWithKey(getUmengEventIn(number), getUmengKeyMiniGameIn(number));
}

void PBase::sendUmengEventMiniGameBack() {
    GameNumber number = getGameNumber();
    sendWithKey(getUmengEventBack(number), getUmengKeyMiniGameBack(number));
}

void PBase::sendUmengEventMiniGameFinish(int stars) {
    GameNumber number = getGameNumber();
    const char* key = getUmengKeyMiniGameFinish(number);
    sendWithKey(getUmengEventFinish(number), key);
    // A win is a finish with exactly three stars. It goes out after the finish event, not in place
    // of it, and with the same key.
    if (stars == 3) sendWithKey(getUmengEventWin(number), key);
}
