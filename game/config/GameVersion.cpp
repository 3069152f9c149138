// The game library; its parts live in the folders beside this file.
namespace game {
const char* gameName() { return "Mervo Game"; }
} // namespace game
