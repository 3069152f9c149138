/*
 * Turns a constant list of dress categories into the rows of the DressConfig table. The rows are
 * the same for every language, yet a language change still deletes and rebuilds them, so row
 * pointers must not be kept across it.
 */
#include "game/config/DressConfig.h"

namespace {

struct Slot {
    const char* key;
    // Joined with a two-digit index: "dorra" and index 3 name the skin "dorra03".
    const char* skinPrefix;
    const char* slots;
    const char* dropPoint;
};

const char* const kDressSlots = "arml#armr#body#bodyh#bodyq#skirt#skirth#skirtq";
const char* const kShoeSlots = "shoesl#shoeslh#shoesr#shoesrh";

const Slot kSlots[] = {
    {"dorra_dress", "", kDressSlots, "{0, 304}"},
    {"dorra_hair", "dorra", "", "{0, 635}"},
    {"dorra_hat", "", "hat#hath#hatq", "{0, 635}"},
    {"dorra_mask", "", "mask#maskx", "{0, 635}"},
    {"dorra_shoes", "", kShoeSlots, "{0, 20}"},
    {"fguest_dress", "", kDressSlots, "{0, 304}"},
    {"fguest_hat", "", "hat#hath#hatq", "{0, 630}"},
    {"fguest_mask", "", "mask#maskq", "{0, 590}"},
    {"fguest_shoes", "", kShoeSlots, "{0, 20}"},
    {"mguest_dress", "",
     "armhl#armhr#armls#armlx#armql#armqr#armrs#armrx#body#hip#jbl#jbr#jie#legls#leglx#legrs#legrx#ling#lingh#pfh#"
     "pfl#pfr#wth#wtl#wtr#yao",
     "{0, 304}"},
    {"mguest_hat", "", "hat#hath", "{0, 630}"},
    {"mguest_mask", "", "mask#maskx", "{0, 590}"},
    {"mguest_shoes", "", kShoeSlots, "{0, 20}"},
};

} // namespace

void DressConfig::InitData() {
    using Table = ConfigDataTemplate<DressConfig>;
    if (!Table::beginBuild()) return;
    // The values are given by position and must follow the field order of DressConfig.
    for (const Slot& s : kSlots) Table::addRow(new DressConfig{s.key, s.skinPrefix, "", s.slots, s.dropPoint});
    // A row with an empty key and default fields, so a lookup of the empty key finds a row instead
    // of null.
    Table::addRow(new DressConfig());
}
