/*
 * Fills the text table for one language at a time: the game names come from a two-language list,
 * the contest texts from a branch per language. Both branches use the same keys, so a key added to
 * one belongs in the other as well.
 */
#include "game/config/TextConfig.h"

#include "game/config/BuildSettings.h"

namespace {

struct Text {
    const char* key;
    const char* english;
    const char* chinese;
};

const Text kGameNames[] = {
    {"p001_game", "Dorra's Room", "Dorra的房间"},
    {"p002_game", "Friends Room", "配角换装"},
    {"p003_game", "Necklace", "制作项链"},
    {"p004_game", "Ring", "制作戒指"},
    {"p005_game", "Say Cheese", "开心大合照"},
    {"p006_game", "Bubble Pop", "泡泡大作战"},
    {"p007_game", "Naughty Little Monster", "调皮的小恶魔"},
    {"p008_game", "Bella's Spa House", "贝拉的水疗馆"},
    {"p009_game", "Dessert Shop", "甜品店"},
    {"p010_game", "Hair Salon", "美发沙龙"},
    {"p011_game", "Pancake", "制作薄饼"},
    {"p012_game", "Pumpkin Ravioli", "制作南瓜饺子"},
};

} // namespace

void TextConfig::InitData() {
    using Table = ConfigDataTemplate<TextConfig>;
    if (!Table::beginBuild()) return;
    // Read once, so that all rows of a build agree. The comparison is exact: "chinese" would
    // select English.
    const bool chinese = Table::lastLoadLanguage == "Chinese";
    for (const Text& t : kGameNames) Table::addRow(new TextConfig{t.key, chinese ? t.chinese : t.english});
    const std::string contest = BuildSettings::CONTEST_EMAIL;
    if (chinese) {
        Table::addRow(new TextConfig{"contest_alter", "Dorra公主每周之星！|快来参加Dorra公主的每周之星评选赛吧！向我们展示你最美的"
                                                      "Dorra照片！是不是迫不及待了呢！"});
        // The address becomes the first field before the "|", followed by two texts; the closing
        // "|" leaves an empty last field.
        Table::addRow(new TextConfig{"contest_email", contest + "|Dorra公主每周之星|我要参与Dorra公主每周之星评选赛！!|"});
    } else {
        Table::addRow(new TextConfig{"contest_alter", "Hey~ come and take a photo for the royal friends.  Then share it "
                                                      "with people all over the world."});
        Table::addRow(new TextConfig{"contest_email",
                                     contest + "|Submit for Princess Dorra Show|Tell us your story about Princess Dorra.|"});
    }
}
