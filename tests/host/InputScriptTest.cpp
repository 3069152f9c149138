/*
 * Feeds script text to InputScript::parse and inspects the command list or the error it leaves. A
 * line reads "at", a frame number, a command and its arguments; blank lines and "#" comments add
 * no command.
 */
#include "host/InputScript.h"

#include <gtest/gtest.h>

namespace {

TEST(InputScript, ReadsEveryCommandInFrameOrder) {
    InputScript script;
    std::string error;
    // The tap at frame 20 is written before the touch at frame 10 but must come out behind it, at
    // index 3 after down, move and up.
    ASSERT_TRUE(script.parse("# a session\n"
                             "at 20 tap Button Play\n"
                             "at 10 down 1 800 400.5\n"
                             "at 11 move 1 810 400   # drag\n"
                             "\n"
                             "at 12 up 1 810 400\n"
                             "at 30 key back\n"
                             "at 31 key 18\n"
                             "at 40 background\n"
                             "at 41 foreground\n"
                             "at 50 screenshot shots/hub.png\n"
                             "at 60 answer 0 56 mvEvent,1\n"
                             "at 70 expect node Button Play\n",
                             error))
        << error;
    const auto& c = script.commands();
    // Thirteen lines, less one comment and one blank.
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].kind, InputScript::Kind_e::DOWN);
    EXPECT_EQ(c[0].id, 1);
    EXPECT_FLOAT_EQ(c[0].y, 400.5f);
    EXPECT_EQ(c[3].kind, InputScript::Kind_e::TAP);
    EXPECT_EQ(c[3].text, "Button Play");
    // A key may be given by name or number: "back" becomes 6, while 18 is kept as written.
    EXPECT_EQ(c[4].id, 6);
    EXPECT_EQ(c[5].id, 18);
    EXPECT_EQ(c[8].text, "shots/hub.png");
    EXPECT_EQ(c[9].code, 56);
    EXPECT_EQ(c[9].text, "mvEvent,1");
    EXPECT_EQ(c[10].kind, InputScript::Kind_e::EXPECT);
    // Expect splits its arguments: the first word goes to text and the rest, spaces included, to
    // value. Tap keeps "Button Play" whole in text.
    EXPECT_EQ(c[10].text, "node");
    EXPECT_EQ(c[10].value, "Button Play");
}

TEST(InputScript, BadLinesAreNamed) {
    const char* bad[] = {"tap x", "at x tap y", "at 3 jump", "at 3 down 1 2", "at 3 key escape", "at 3 tap", "at -1 background",
                          "at 3 expect", "at 3 expect hearts"};
    for (const char* text : bad) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.parse(std::string("\n") + text, error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

} // namespace
