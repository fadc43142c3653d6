#pragma once
// Enumerations whose values appear in stored data, scene names and comparisons: fixed values.
#include <cstdint>

#include "platform/engine/Registry.hpp"

// The game's scenes; a scene is loaded by the member's name.
enum class Scenes : std::int32_t { SplashScreen = 0, MainMenu = 1, LevelSelection = 2, PlayerSelection = 3, GamePlay = 4, Cars = 5 };

enum class GameMode : std::int32_t { FREE = 0, CAREER = 1, TIME_TRIAL = 2, MULTIPLAYER = 3 };

// There is no member with value 0.
enum class EnvironmentEnum : std::int32_t { SUNNY = 1, DESSERT = 2, NIGHT = 3, CITY = 4, MOUNTAINS = 5 };

// Stored in the progress file as its number; the member names are the phrase tables' names.
enum class Language : std::int32_t {
  English = 0, Arabic = 1, Hindi = 2, Indonesian = 3, Vietnamese = 4, Portuguese = 5,
  Turkish = 6, Spanish = 7, Russian = 8, German = 9, Japanese = 10, Chinese = 11
};

enum class RewardTypes : std::int32_t { Coins = 0, Other = 1 };

enum class SessionLocation : std::int32_t { DEFAULT = 0, MENUS = 1, PLAYERSELECTION = 2, GAMEPLAY = 3 };

enum class PickupType : std::int32_t { Star = 0 };

ENG_ENUM(Scenes, SplashScreen, MainMenu, LevelSelection, PlayerSelection, GamePlay, Cars);
ENG_ENUM(GameMode, FREE, CAREER, TIME_TRIAL, MULTIPLAYER);
ENG_ENUM(EnvironmentEnum, SUNNY, DESSERT, NIGHT, CITY, MOUNTAINS);
ENG_ENUM(Language, English, Arabic, Hindi, Indonesian, Vietnamese, Portuguese, Turkish, Spanish, Russian, German,
         Japanese, Chinese);
ENG_ENUM(RewardTypes, Coins, Other);
ENG_ENUM(SessionLocation, DEFAULT, MENUS, PLAYERSELECTION, GAMEPLAY);
ENG_ENUM(PickupType, Star);
