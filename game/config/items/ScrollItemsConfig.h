#pragma once

#include <cstdint>
#include <string>

// One item of the side-bar item picker: what follows the finger when it is dragged out of the picker, and
// the state the item starts in. Keyed by the item key, the picker category key, "_" and the item number.
struct ScrollItemsConfig {
    std::string key{};
    // The drag-out node: 0 a picture, 1 a skeleton, 2 a character.
    int32_t kind = 0;
    // The character key of a kind-2 row; empty elsewhere.
    std::string name{};
    // Played in a loop on the drag-out skeleton or character when longer than two characters.
    std::string animation{};
    std::string skin{};
    float scale = 0.0f;
    // A point as text, "{x, y}": the drag-out node's place relative to the touch.
    std::string offset{};
    // Kind 0: the drag-out picture; kinds 1 and 2: a skeleton path without extension.
    std::string iconPath{};
    // The skeleton of a character row.
    std::string skeletonPath{};
    // The item state while not owned: 0 free, 3 priced in hearts, 4 daily gift, 5 still to be won.
    int32_t state = 0;
    // The price for state 3, a positive number for state 5, "0" otherwise.
    std::string stateParam{};

    // Builds the table for the current language name unless it stands built for it.
    static void InitData();

    // The key the item is owned under: `name` when it is longer than two characters, else the item key.
    std::string ownershipKey() const;
};
