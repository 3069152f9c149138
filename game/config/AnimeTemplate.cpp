/*
 * Turns a fixed list of two-turn talks into rows of the AnimeTemplate table. InitData asks the
 * table whether a build is due, picks one language for the whole pass, and fills a row per talk.
 * Speakers, animations, texts and durations come from the list, while row keys, voice keys and
 * icon paths are derived from the game and turn numbers, so they have to agree with the names used
 * by the sound table and the image files.
 */
#include "game/config/AnimeTemplate.h"

#include "game/config/ConfigLanguageSetting.h"

#include <cstdio>

namespace {

// One spoken line. Each language has its own duration, because the same line can take 2 seconds in
// English and 6 in Chinese; change a text and its seconds together. Speaker and animation are
// shared by both languages.
struct Turn {
    const char* speaker;
    const char* animation;
    const char* english;
    float englishSeconds;
    const char* chinese;
    float chineseSeconds;
};

// The game and talk number together form the row key, so a pair must not occur twice. The turns
// are in speaking order.
struct Talk {
    int game;
    int number;
    Turn turns[2];
};

const Talk kTalks[] = {
    {1, 1, {{"dorra", "aniWow", "I love the clothes in your country!", 2,
             "Tovi，你们国家漂亮的衣服实在是太多了，我都要选不过来了~", 6},
            {"tovi", "aniSalute", "Thank you! You can choose whatever you want!", 2.5f,
             "哈哈哈，别担心Dorra，你穿什么都会很美的！", 4}}},
    {1, 2, {{"nina", "aniSmile", "Wow~ so many funny clothes!", 2, "哈哈哈，Tovi国家的服装真是既好看又有趣~", 5},
            {"dorra", "aniNod", "You're right. Let's get changed.", 2, "嗯嗯~我也赶紧换上试试看吧，哈哈哈", 3}}},
    {2, 1, {{"bella", "aniClick", "The concert is coming soon. Are you ready?", 2,
             "就快到参加音乐会的日子了，你都准备好了吗？", 4},
            {"fguest_a", "aniSad", "No, I don't know what to wear. Bella, can you help me?", 4,
             "我还在苦恼穿什么衣服去呢，亲爱的贝拉，快帮我参谋参谋吧~", 6}}},
    {2, 2, {{"mguest_b", "aniShock", "You got really cool clothes.", 2, "你们这儿的服装真是太酷了！我真的很喜欢！", 4},
            {"tovi", "aniSmile", "You love them? Go get changed.", 2,
             "哈哈哈真的吗~对了，我也为你们准备了一些服装，快来换上吧！", 7}}},
    {3, 1, {{"dorra", "aniShake",
             "I want a makeup for the party tonight, but I don't know how to do it. Can you help me?", 5,
             "妮娜，你能帮我画个带有派对气息的妆吗？我怎么画都画不好呢", 7},
            {"nina", "aniFunnyface005", "Don't worry, just leave it to me. I'm gonna make you the dazzling focus.", 4,
             "没问题，交给我吧，保证让你成为全场瞩目的焦点！哈哈哈~", 7}}},
    {3, 2, {{"fguest_c", "aniShock", "Look, they got really interesting makeup.", 3,
             "快看！Dorra，这里的人都画着好有趣的脸妆呢~", 4},
            {"dorra", "aniFunnyface002", "Wow, I wanna have a try.", 2, "哇哦，真的呢，我们也赶紧试试吧！", 3}}},
    {4, 1, {{"fguest_b", "aniFunnyface005", "Before going to the concert, I wanna do a manicure first.", 4,
             "参加音乐会，做个美美的指甲可是必不可少的呢！", 5},
            {"dorra", "aniFunnyface005", "I totally agree with you. Let's go!", 3,
             "哈哈哈哈，没错呢，刚好我正要去做，你也要一起来吗？", 5}}},
    {4, 2, {{"dorra", "aniShake", "What a bad day!", 2, "诶（叹气），不知道为什么今天一整天都好倒霉。", 6},
            {"bella", "aniNod", "How about doing a manicure to change your mood?", 2,
             "Dorra，别不开心了，来，跟我一起去修个美美的指甲，转换转换心情吧！", 7}}},
    {5, 1, {{"mguest_a", "aniShock", "Oh my goodness! What a nice guitar!", 2,
             "哇哦（赞叹）~Dorra，你从哪里得来这么好看的吉他的啊？", 4},
            {"dorra", "aniHair", "Thank you! I made it for the concert. Wanna have a try?", 2.5f,
             "嘻嘻嘻，这是我为了这次音乐会亲手做的，你也要试试看吗？", 5}}},
    {5, 2, {{"dorra", "aniLookup", "You're really good at guitar. Can you teach me?", 3,
             "Tovi你的吉他弹得也太好了吧，会弹吉他的男生最帅了！你能教教我吗？", 8},
            {"tovi", "aniGuitaridle", "Sure, let's make a guitar of your own first.", 3,
             "呵呵…（害羞，憨笑）没问题啊，我们先去给你做一把专属于你自己的吉他吧。", 6}}},
    {6, 1, {{"dorra", "aniFunnyface002", "The concert is really amazing!", 2, "Tovi，你们的音乐会可真热闹，太有意思了！", 4},
            {"tovi", "aniSmile", "You'll be surprised by this, come on!", 2, "哈哈哈，更精彩的还在后面，快跟我来！", 3}}},
    {6, 2, {{"tovi", "aniSalute", "Welcome to our concert! Wanna join us?", 2.5f,
             "亲爱的Dorra，很高兴你能来我的音乐会，能请你和我演奏一曲吗？", 5},
            {"dorra", "aniSalute", "Yeah, it's my honor.", 1.5f, "噢~当然可以了~是我的荣幸！", 3}}},
};

// The pattern must take exactly two ints. The buffer holds 63 characters and snprintf cuts off
// anything longer; the icon path, the longest pattern used here, comes to 37 with three-digit
// numbers.
std::string format(const char* pattern, int a, int b) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), pattern, a, b);
    return buffer;
}

} // namespace

void AnimeTemplate::InitData() {
    using Table = ConfigDataTemplate<AnimeTemplate>;
    // Without this stop, a repeated call would add every talk to the table again.
    if (!Table::beginBuild()) return;
    // Only the exact text "Chinese" selects Chinese; any other value falls back to English. The
    // choice is made once per build, so a later language change does not alter rows already
    // filled.
    const bool chinese = Table::lastLoadLanguage == "Chinese";
    for (const Talk& talk : kTalks) {
        auto* row = new AnimeTemplate();
        row->key = format("p%03d_%d", talk.game, talk.number);
        // Turns are numbered 1 to 4 over a game's two talks.
        const int first = (talk.number - 1) * 2 + 1;
        // For game 3, talk 2, first is (2 - 1) * 2 + 1 = 3: the row "p003_2" gets the voices
        // "P003:003" and "P003:004" and the icons "p003_003.png" and "p003_004.png". Voice keys
        // use a capital P and a colon, unlike row keys and icon names.
        const Turn& a = talk.turns[0];
        const Turn& b = talk.turns[1];
        row->speaker1 = a.speaker;
        row->voice1 = format("P%03d:%03d", talk.game, first);
        row->animation1 = a.animation;
        row->text1 = chinese ? a.chinese : a.english;
        row->duration1 = chinese ? a.chineseSeconds : a.englishSeconds;
        row->icon1 = format("game/01_common/animeicon/p%03d_%03d.png", talk.game, first);
        row->speaker2 = b.speaker;
        row->voice2 = format("P%03d:%03d", talk.game, first + 1);
        row->animation2 = b.animation;
        row->text2 = chinese ? b.chinese : b.english;
        row->duration2 = chinese ? b.chineseSeconds : b.englishSeconds;
        row->icon2 = format("game/01_common/animeicon/p%03d_%03d.png", talk.game, first + 1);
        // The row is handed over complete; nothing here keeps the pointer or deletes it.
        Table::addRow(row);
    }
}
