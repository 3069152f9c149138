/*
 * Fills the sound table in two passes. The first expands kGroups into one row per group and name,
 * with shared defaults and a file path formed from the same two parts as the key; the second looks
 * up each entry of kDeviations by key and lets apply overwrite what differs, with pathsOf turning
 * short base names into resource paths. The second pass only changes rows that the first has
 * added, so a new sound needs its name in kGroups even when kDeviations describes it in full. When
 * beginBuild declines, neither pass runs.
 */
#include "game/config/SoundTemplate.h"

#include "engine/base/Log.h"

#include <initializer_list>
#include <string_view>

namespace {

// A row's departures from the defaults: kind "SFX", the file "sound/<group>_<name>.mp3", choice
// "NoRepetitionRandom", no duration, no loop, no exclusions, volume 1.
struct Deviation {
    // Has to match a key built from kGroups character by character, group, colon and name, as in
    // "Common:button1", because InitData looks up the whole string.
    const char* key;
    // In the pointer fields null means that the row keeps its default. Null bases therefore leave
    // the path formed from the group and name, which is not the same as naming no file.
    const char* kind = nullptr;
    // Base names joined by ":"; "" for no file.
    const char* bases = nullptr;
    // Matters once bases names several files: Common:067 leaves it null and keeps the random
    // choice among its three files, while Common:068 sets kOrder for its six.
    const char* choice = nullptr;
    // Duration, loop and volume have no unset state. The row receives them from every entry, given
    // or not, so their defaults here must equal those of a row without an entry.
    float duration = 0.0f;
    bool loop = false;
    // kOwnKey stands for the row's own key.
    const char* exclusions = nullptr;
    // Has to be 1 although SoundTemplate itself starts at 0; otherwise each row whose entry gives
    // no volume would end up with volume 0.
    float volume = 1.0f;
};

// A marker recognised by its address, not its text, so entries have to name this constant. A
// literal "=" written into an entry is not certain to compare equal and could be stored as if it
// were a key.
constexpr const char* kOwnKey = "=";
constexpr const char* kOrder = "Order";
constexpr const char* kVO = "VO";
// Shared by several entries, so that a sound of the set names the whole set and not just itself:
// P004:015 lists itself and the four keys after it. The text is stored as it stands, with commas
// between keys, unlike the colons between files.
constexpr const char* kNailVoices = "P004:015,P004:016,P004:017,P004:018,P004:019";
// Ties together two rows of different groups: Common:068 and P005:012 both carry this list, so
// each names itself and the other.
constexpr const char* kDorraGreetings = "P005:012,Common:068";

// Each name yields one row. Group "Effect" with name "music" gives the key "Effect:music" and the
// default file "sound/Effect_music.mp3".
struct Group {
    const char* name;
    // An initializer_list only refers to its elements. They last as long as kGroups because its
    // groups are brace-initialised in place; a Group filled from a list that is local to a
    // function would be left pointing at dead storage.
    std::initializer_list<const char*> names;
};

// The complete set of keys in the table. A name without an entry in kDeviations keeps all
// defaults: P002:005 becomes an "SFX" row that plays "sound/P002_005.mp3".
const Group kGroups[] = {
    {"Common", {"001", "002", "004", "005", "006", "007", "008", "009", "010", "011", "012", "013", "014", "015",
                "016", "017", "019", "020", "021", "023", "025", "028", "030", "031", "060", "061", "062", "063",
                "064", "065", "066", "067", "068", "069", "070", "078", "081", "083", "090", "091", "092", "093",
                "094", "095", "096", "098", "099", "100", "101", "button", "button1", "camera", "close", "popup"}},
    {"Effect", {"deco001", "deco002", "deco003", "deco004", "deco005", "deco006", "magic", "magic002", "music"}},
    {"Title", {"001", "002", "003"}},
    {"BGM", {"001", "002", "003", "004"}},
    {"P001", {"001", "002", "003", "004", "005"}},
    {"P002", {"001", "002", "003", "004", "005", "006", "007", "008", "009", "010", "011", "012", "013"}},
    {"P003", {"001", "002", "003", "004", "005", "006", "007", "008", "009", "012", "014", "015"}},
    {"P004", {"001", "002", "003", "004", "005", "006", "007", "008", "009", "010",
              "011", "012", "013", "014", "015", "016", "017", "018", "019"}},
    {"P008", {"007", "008", "017", "024", "025"}},
    {"P005", {"001", "002", "003", "004", "005", "006", "007", "008", "009", "010", "011", "012"}},
    {"P006", {"001", "002", "003", "004", "005", "006", "007", "008", "009", "010", "011", "012", "013",
              "014", "015", "016", "017", "018", "019", "020", "021", "022", "023", "024", "025"}},
};

// Entries for different keys do not depend on their order. Two entries for one key would both be
// applied, the second resetting duration, loop and volume to its own values. Naming another
// sound's file borrows nothing else: P004:008 plays Common_010 but has no exclusions, although
// Common:010 has. The designators in an entry must follow the field order of Deviation.
const Deviation kDeviations[] = {
    {.key = "Common:001", .loop = true},
    {.key = "Common:010", .exclusions = kOwnKey},
    {.key = "Common:014", .exclusions = kOwnKey},
    {.key = "Common:015", .exclusions = kOwnKey},
    {.key = "Common:016", .exclusions = kOwnKey},
    {.key = "Common:028", .kind = kVO, .bases = "animal_002", .exclusions = kOwnKey},
    {.key = "Common:031", .kind = kVO, .bases = "Dorra_011"},
    {.key = "Common:060", .exclusions = kOwnKey},
    {.key = "Common:065", .kind = kVO, .bases = "Dorra_041"},
    {.key = "Common:066", .kind = kVO, .bases = "Dorra_003"},
    {.key = "Common:067", .kind = kVO, .bases = "Dorra_008:Dorra_009:Dorra_010"},
    {.key = "Common:068", .kind = kVO, .bases = "Dorra_001:Dorra_002:Dorra_003:Dorra_004:Dorra_012:Dorra_013",
     .choice = kOrder, .exclusions = kDorraGreetings},
    {.key = "Common:069", .kind = kVO, .bases = "Dorra_008"},
    {.key = "Common:070", .kind = kVO, .bases = "Dorra_010"},
    {.key = "Common:078", .exclusions = kOwnKey},
    {.key = "Common:081", .bases = "notifi"},
    {.key = "Common:092", .kind = kVO, .bases = "Dorra_018"},
    {.key = "Common:093", .kind = kVO, .bases = ""},
    {.key = "Common:button", .bases = "button"},
    {.key = "Common:button1", .bases = "button1"},
    {.key = "Common:camera", .bases = "camera"},
    {.key = "Common:close", .bases = "close"},
    {.key = "Common:popup", .bases = "popup", .exclusions = kOwnKey},

    {.key = "Effect:deco001", .bases = "Common_017", .exclusions = kOwnKey},
    {.key = "Effect:deco002", .bases = "Common_017", .exclusions = kOwnKey},
    {.key = "Effect:deco003", .bases = "Common_017", .exclusions = kOwnKey},
    {.key = "Effect:deco004", .bases = "Common_017", .exclusions = kOwnKey},
    {.key = "Effect:deco005", .bases = "Common_017", .exclusions = kOwnKey},
    {.key = "Effect:deco006", .bases = "Common_017", .exclusions = kOwnKey},
    {.key = "Effect:magic", .bases = "Common_018", .exclusions = kOwnKey},
    {.key = "Effect:magic002", .bases = "Common_018", .exclusions = kOwnKey},

    {.key = "Title:001", .kind = kVO, .bases = "voice_001"},
    {.key = "Title:002", .kind = kVO, .bases = "voice_002"},
    {.key = "Title:003", .kind = kVO, .bases = "voice_003"},

    {.key = "BGM:001", .kind = "BGM", .bases = "bgm_001", .loop = true},
    {.key = "BGM:002", .kind = "BGM", .bases = "bgm_002", .loop = true},
    {.key = "BGM:003", .kind = "BGM", .bases = "bgm_003", .loop = true},
    {.key = "BGM:004", .kind = "BGM", .bases = "bgm_004", .loop = true},

    {.key = "P001:001", .kind = kVO, .bases = "Dorra_020"},
    {.key = "P001:002", .kind = kVO, .bases = "Toviprince_005"},
    {.key = "P001:003", .kind = kVO, .bases = "Ninaprincess_006"},
    {.key = "P001:004", .kind = kVO, .bases = "Dorra_021"},
    {.key = "P001:005", .kind = kVO,
     .bases = "Dorra_001:Dorra_002:Dorra_003:Dorra_012:Dorra_013:Dorra_014:Dorra_015:Dorra_016", .choice = kOrder},

    {.key = "P002:001", .kind = kVO, .bases = "Bella_005"},
    {.key = "P002:002", .kind = kVO, .bases = "Otherprincess_008"},
    {.key = "P002:003", .kind = kVO, .bases = "Prince_006"},
    {.key = "P002:004", .kind = kVO, .bases = "Toviprince_006"},
    {.key = "P002:006", .kind = kVO, .bases = "Otherprincess_005"},
    {.key = "P002:007", .kind = kVO, .bases = "Prince_004"},
    {.key = "P002:008", .kind = kVO, .bases = "Bella_004"},
    {.key = "P002:009", .kind = kVO, .bases = "Ninaprincess_005"},
    {.key = "P002:010", .kind = kVO,
     .bases = "Ninaprincess_001:Ninaprincess_002:Ninaprincess_003:Ninaprincess_004:Ninaprincess_005:Ninaprincess_006:"
              "Ninaprincess_007",
     .choice = kOrder},
    {.key = "P002:011", .kind = kVO, .bases = "Prince_001:Prince_002:Prince_003:Prince_004", .choice = kOrder},
    {.key = "P002:012", .kind = kVO, .bases = "Bella_001:Bella_002:Bella_003:Bella_004", .choice = kOrder},
    {.key = "P002:013", .kind = kVO,
     .bases = "Ninaprincess_001:Ninaprincess_002:Ninaprincess_003:Ninaprincess_004:Ninaprincess_005", .choice = kOrder},

    {.key = "P003:001", .kind = kVO, .bases = "Dorra_022"},
    {.key = "P003:002", .kind = kVO, .bases = "Ninaprincess_007"},
    {.key = "P003:003", .kind = kVO, .bases = "Otherprincess_009"},
    {.key = "P003:004", .kind = kVO, .bases = "Dorra_023"},
    {.key = "P003:005", .duration = 0.7f, .exclusions = kOwnKey},
    {.key = "P003:006", .duration = 0.7f, .exclusions = kOwnKey},
    {.key = "P003:008", .exclusions = kOwnKey},
    {.key = "P003:009", .bases = "P003_009_1:P003_009_2", .duration = 0.8f, .exclusions = kOwnKey},
    {.key = "P003:012", .exclusions = kOwnKey},
    {.key = "P003:014", .kind = kVO, .bases = "Dorra_005"},
    {.key = "P003:015", .kind = kVO,
     .bases = "Dorra_001:Dorra_002:Dorra_003:Dorra_012:Dorra_013:Dorra_014:Dorra_015:Dorra_016", .choice = kOrder},

    {.key = "P004:001", .kind = kVO, .bases = "Otherprincess_010"},
    {.key = "P004:002", .kind = kVO, .bases = "Dorra_024"},
    {.key = "P004:003", .kind = kVO, .bases = "Dorra_025"},
    {.key = "P004:004", .kind = kVO, .bases = "Bella_006"},
    {.key = "P004:005", .kind = kVO, .bases = "Dorra_006"},
    {.key = "P004:006", .bases = "P003_009_1:P003_009_2", .duration = 0.8f, .exclusions = kOwnKey},
    {.key = "P004:007", .bases = "Common_018", .exclusions = kOwnKey},
    {.key = "P004:008", .bases = "Common_010"},
    {.key = "P004:009", .exclusions = kOwnKey},
    {.key = "P004:010", .exclusions = kOwnKey},
    {.key = "P004:011", .bases = "P003_005", .duration = 0.7f, .exclusions = kOwnKey},
    {.key = "P004:012", .exclusions = kOwnKey},
    {.key = "P004:013", .bases = "P004_010", .exclusions = kOwnKey},
    {.key = "P004:014", .bases = "Common_010"},
    {.key = "P004:015", .kind = kVO, .bases = "Dorra_007", .exclusions = kNailVoices},
    {.key = "P004:016", .kind = kVO, .bases = "Dorra_001:Dorra_002:Dorra_003", .choice = kOrder,
     .exclusions = kNailVoices},
    {.key = "P004:017", .bases = "Common_025", .exclusions = kNailVoices},
    {.key = "P004:018", .kind = kVO, .bases = "Dorra_031", .exclusions = kNailVoices},
    {.key = "P004:019", .kind = kVO, .bases = "Dorra_031:Dorra_007:Dorra_012:Dorra_013", .choice = kOrder,
     .exclusions = kNailVoices},

    // The nail salon's voices and effects kept under the scene name "P008".
    {.key = "P008:007", .kind = kVO, .bases = "Dorra_032", .exclusions = kNailVoices},
    {.key = "P008:008", .kind = kVO, .bases = "Dorra_033", .exclusions = kNailVoices},
    {.key = "P008:017", .exclusions = kOwnKey},
    {.key = "P008:024", .exclusions = kOwnKey},
    {.key = "P008:025", .exclusions = kOwnKey},

    {.key = "P005:001", .kind = kVO, .bases = "Prince_007"},
    {.key = "P005:002", .kind = kVO, .bases = "Dorra_026"},
    {.key = "P005:003", .kind = kVO, .bases = "Dorra_027"},
    {.key = "P005:004", .kind = kVO, .bases = "Toviprince_007"},
    {.key = "P005:005", .kind = kVO, .bases = "Dorra_007"},
    {.key = "P005:006", .bases = "P003_009_1:P003_009_2", .duration = 0.8f, .exclusions = kOwnKey},
    {.key = "P005:007", .bases = "P005_007_1:P005_007_2", .duration = 0.6f, .exclusions = kOwnKey},
    {.key = "P005:008", .bases = "P004_010"},
    {.key = "P005:009", .bases = "P003_012", .exclusions = kOwnKey},
    {.key = "P005:010", .bases = "P003_008"},
    {.key = "P005:012", .kind = kVO, .bases = "Dorra_014:Dorra_015:Dorra_016", .choice = kOrder,
     .exclusions = kDorraGreetings},

    {.key = "P006:001", .kind = kVO, .bases = "Dorra_028"},
    {.key = "P006:002", .kind = kVO, .bases = "Toviprince_003"},
    {.key = "P006:003", .kind = kVO, .bases = "Toviprince_004"},
    {.key = "P006:004", .kind = kVO, .bases = "Dorra_029"},
    {.key = "P006:005", .bases = "Common_095"},
    {.key = "P006:006", .kind = kVO, .bases = "Common_064"},
    {.key = "P006:007", .kind = kVO, .bases = "Dorra_019"},
    {.key = "P006:008", .bases = "P006_1:P006_2:P006_3:P006_4:P006_5:P006_6:P006_7:P006_8"},
    {.key = "P006:011", .exclusions = kOwnKey},
    {.key = "P006:012", .kind = kVO, .bases = "Dorra_017", .exclusions = kOwnKey},
    {.key = "P006:013", .kind = kVO, .bases = "Dorra_030:Toviprince_008", .choice = kOrder, .exclusions = kOwnKey},
    {.key = "P006:014", .kind = kVO, .bases = "Otherprincess_004:Otherprincess_005", .choice = kOrder},
    {.key = "P006:015", .kind = kVO, .bases = "Prince_004"},
    {.key = "P006:016", .kind = kVO, .bases = "Bella_004"},
    {.key = "P006:017", .kind = kVO, .bases = "Ninaprincess_005"},
    {.key = "P006:018", .kind = kVO, .bases = "Dorra_012:Dorra_013", .choice = kOrder},
    {.key = "P006:019", .kind = kVO, .bases = "Toviprince_001:Toviprince_002:Toviprince_008", .choice = kOrder},
    {.key = "P006:020", .kind = kVO, .bases = "animal_001:animal_002", .choice = kOrder, .exclusions = kOwnKey},
    {.key = "P006:022", .bases = "key1:key2:key3"},
    {.key = "P006:023", .volume = 0.5f},
};

// "a:b" -> "sound/a.mp3:sound/b.mp3".
std::string pathsOf(std::string_view bases) {
    std::string files;
    // Takes one name off the front per round. "key1:key2:key3" leaves "key2:key3", then "key3",
    // then nothing. A trailing colon adds no entry, but an empty name between two colons would
    // give "sound/.mp3".
    while (!bases.empty()) {
        const size_t colon = bases.find(':');
        // The separator goes in front of every path but the first, so the result neither starts
        // nor ends with a colon.
        if (!files.empty()) files += ':';
        files += "sound/";
        // For the last name colon is npos, and substr then takes all the text that is left.
        files += bases.substr(0, colon);
        files += ".mp3";
        // The last name needs its own case: npos + 1 wraps round to 0, so substr would return the
        // same text again and the loop would never end.
        bases = colon == std::string_view::npos ? std::string_view() : bases.substr(colon + 1);
    }
    return files;
}

// Changes a row that already holds its defaults and its key. The key must be set beforehand, since
// exclusions may be copied from it; the row's delay is left alone.
void apply(SoundTemplate& row, const Deviation& d) {
    if (d.kind) row.kind = d.kind;
    // Replaces the default path and does not add to it. A row that should keep its own file beside
    // others has to list it in bases too.
    if (d.bases) row.files = pathsOf(d.bases);
    if (d.choice) row.choiceMode = d.choice;
    // Copied without a test, because 0 and false are valid values and cannot mark a field as not
    // given.
    row.duration = d.duration;
    row.loop = d.loop;
    // Compares pointers, not characters. For Common:010 the marker turns into "Common:010", so the
    // row lists itself; a list such as kNailVoices is copied unchanged.
    if (d.exclusions) row.exclusions = d.exclusions == kOwnKey ? row.key : d.exclusions;
    row.volume = d.volume;
}

} // namespace

// The passes cannot be merged or swapped: find returns a row only after the first pass has entered
// it. Nothing here sets delay, so it stays 0 in each row.
void SoundTemplate::InitData() {
    using Table = ConfigDataTemplate<SoundTemplate>;
    // Leaves before anything is allocated. Without this test a repeated call would create the
    // whole set of rows again.
    if (!Table::beginBuild()) return;
    for (const Group& group : kGroups) {
        for (const char* name : group.names) {
            auto* row = new SoundTemplate();
            // One operand has to be a std::string, as two plain character pointers cannot be
            // added. The colon here and the underscore in the file name are the only difference
            // between the two forms.
            row->key = std::string(group.name) + ":" + name;
            row->kind = "SFX";
            row->files = "sound/" + std::string(group.name) + "_" + name + ".mp3";
            row->choiceMode = "NoRepetitionRandom";
            // Needed because the struct starts at volume 0, and a row without an entry in
            // kDeviations gets no other value.
            row->volume = 1.0f;
            // The row is complete with its defaults by now; the second pass reaches it again
            // through its key.
            Table::addRow(row);
        }
    }
    for (const Deviation& d : kDeviations) {
        // A key that matches no row, for instance after a name was removed from kGroups, is logged
        // and skipped, and the remaining entries are still applied.
        if (SoundTemplate* row = Table::find(d.key))
            apply(*row, d);
        else
            engine::Log::error("KXUtils", "%s: %s", "SoundTemplate::InitData", d.key);
    }
}
