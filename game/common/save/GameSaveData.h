#pragma once

#include "game/common/GameNumber.h"

#include <string>
#include <vector>

class KXSkeletonAnimation;

// The player's progress in the persisted key-value store (read on every call, nothing cached), and the
// values that scenes hand to each other during one run.
class GameSaveData final {
public:
    static GameSaveData* getInstance();
    static void destroy();

    // The custom event posted when the heart balance is set with notify.
    static const char* const STAR_CHANGE_NOTIFY;

    // ---- title animation counters
    int getSkipTimes() const;
    void skipStartAnimation();
    // Adds one and returns the new count.
    int playStartAnimation();

    // ---- items waiting to be collected and items owned (keys joined by '#')
    std::vector<std::string> getWaitGetItems() const;
    bool isWaitItemGetted(std::string key) const;
    void setItemWaitGet(std::string key, bool add);
    bool isItemGetted(std::string key) const;
    void setItemGetted(std::string key);
    void saveVectorValue(const std::vector<std::string>& list, const std::string& storeKey);

    // ---- hearts and the daily gift
    int getGameHeartCnt() const;
    // Stored as given; with notify the heart counter hears STAR_CHANGE_NOTIFY.
    void setGameHeartCnt(int count, bool notify);
    // Login days count up to 99 and stay there.
    int getLoginDays() const;
    void setLoginDays(int days);
    std::string getDailybonusDate() const;
    void setDailybonusDate(const std::string& date);
    // Today's date is later than the stored gift date.
    bool isNewDay() const;

    int getDorraIconIndex() const;
    void setDorraIconIndex(int index);

    // The scene effect to show now; the stored index moves on by one of seven.
    int getEffectJsonIndex();
    bool isPlayItemAni(const std::string& itemKey) const;
    void setPlayedItemAni(const std::string& itemKey);

    // The writable folder's "guitar%03d.png" of "curGuitarNum".
    std::string getGuitarPath() const;

    // Writes the store to its file (the application calls it on going to the background and at exit).
    void flush();

    // ---- run-time values, lost when the process ends
    GameNumber getLastGame() const { return m_lastGame; }
    void setLastGame(GameNumber number) { m_lastGame = number; }

    virtual bool getDorraModelDressIsChanged() const { return m_dorraModelDressIsChanged; }
    virtual void setDorraModelDressIsChanged(bool value) { m_dorraModelDressIsChanged = value; }
    virtual int getNumOfGuitar() const { return m_numOfGuitar; }
    virtual void setNumOfGuitar(int value) { m_numOfGuitar = value; }
    virtual int getHaveOfGuitar() const { return m_haveOfGuitar; }
    virtual void setHaveOfGuitar(int value) { m_haveOfGuitar = value; }
    virtual bool getIsFirstGameInP001() const { return m_isFirstGameInP001; }
    virtual void setIsFirstGameInP001(bool value) { m_isFirstGameInP001 = value; }
    virtual bool getIsFirstGameInP002() const { return m_isFirstGameInP002; }
    virtual void setIsFirstGameInP002(bool value) { m_isFirstGameInP002 = value; }
    virtual bool getIsShowCharboost() const { return m_isShowCharboost; }
    virtual void setIsShowCharboost(bool value) { m_isShowCharboost = value; }
    virtual GameNumber getClickMiniGameNumber() const { return m_clickMiniGameNumber; }
    virtual void setClickMiniGameNumber(GameNumber value) { m_clickMiniGameNumber = value; }
    virtual int getMiniGameHeartCount() const { return m_miniGameHeartCount; }
    virtual void setMiniGameHeartCount(int value) { m_miniGameHeartCount = value; }
    // The make-up scene's skeleton node, not owned; that scene clears it as it leaves.
    virtual KXSkeletonAnimation* getm_p003Bound() const { return m_p003Bound; }
    virtual void setm_p003Bound(KXSkeletonAnimation* value) { m_p003Bound = value; }
    virtual bool getIsShowGuitarDialog() const { return m_isShowGuitarDialog; }
    virtual void setIsShowGuitarDialog(bool value) { m_isShowGuitarDialog = value; }
    virtual int getCurSelectedPetIndex() const { return m_curSelectedPetIndex; }
    virtual void setCurSelectedPetIndex(int value) { m_curSelectedPetIndex = value; }
    virtual int getChartBoostCount() const { return m_chartBoostCount; }
    virtual void setChartBoostCount(int value) { m_chartBoostCount = value; }

    // Item keys beginning with "p003_pattern" become "p003_pattern_%i" of their last '_' piece.
    static std::string normaliseItemKey(const std::string& key);

private:
    GameSaveData() = default;
    ~GameSaveData() = default;
    GameSaveData(const GameSaveData&) = delete;
    GameSaveData& operator=(const GameSaveData&) = delete;
    bool init() { return true; }

    std::vector<std::string> readList(const char* storeKey) const;

    static GameSaveData* s_instance;

    GameNumber m_lastGame = GameNumber_Hub;
    bool m_dorraModelDressIsChanged = false;
    int m_numOfGuitar = 1;
    int m_haveOfGuitar = 0;
    bool m_isFirstGameInP001 = true;
    bool m_isFirstGameInP002 = true;
    bool m_isShowCharboost = false;
    GameNumber m_clickMiniGameNumber = GameNumber_Makeup;
    int m_miniGameHeartCount = 0;
    KXSkeletonAnimation* m_p003Bound = nullptr;
    bool m_isShowGuitarDialog = false;
    int m_curSelectedPetIndex = -1;
    int m_chartBoostCount = 0;
};
