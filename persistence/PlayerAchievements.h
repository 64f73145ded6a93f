#pragma once

// The player's achievements record type; it has no fields.
class PlayerAchievements {};
