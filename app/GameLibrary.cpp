// Gives the `game` library a source of its own; the subsystem folders add the rest.
namespace game_library {
int Anchor() { return 0; }
}  // namespace game_library
