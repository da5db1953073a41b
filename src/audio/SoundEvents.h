/*
 * Gives each sound event a compile-time string constant and gathers the same constants in one
 * array. A misspelled constant fails to compile, while a misspelled literal would only show at run
 * time, when TazzoAudio logs an unrecognized trigger. The values are looked up in its subscription
 * map by exact match, case included, so a value and the name in the sound data must change
 * together.
 */
#pragma once
#include <array>

// Every sound event the game sends, by the name the sound data answers to. Calls name their
// event from here, so this list is all the game can send; a test checks it against the data.
namespace SoundEvents {
inline constexpr const char* app_start = "app_start";
inline constexpr const char* button = "button";
inline constexpr const char* closed = "closed";
// The string has to match the sound data letter for letter, so it cannot be respelled here alone.
inline constexpr const char* collect_mateial_shells = "collect_mateial_shells";
inline constexpr const char* collect_material_coins = "collect_material_coins";
inline constexpr const char* cream = "cream";
inline constexpr const char* endgame = "endgame";
inline constexpr const char* ingame = "ingame";
inline constexpr const char* ingredient = "ingredient";
inline constexpr const char* mini_order = "mini_order";
inline constexpr const char* miss = "miss";
inline constexpr const char* new_client = "new_client";
inline constexpr const char* on_fire = "on_fire";
inline constexpr const char* order_complete = "order_complete";
inline constexpr const char* order_failed = "order_failed";
inline constexpr const char* perfect_seal = "perfect_seal";
inline constexpr const char* popup = "popup";
inline constexpr const char* shake = "shake";
inline constexpr const char* share = "share";
inline constexpr const char* sirup = "sirup";
inline constexpr const char* swipe = "swipe";
inline constexpr const char* tick = "tick";
inline constexpr const char* ticket_1 = "ticket_1";
inline constexpr const char* ticket_2 = "ticket_2";
inline constexpr const char* tired_client = "tired_client";
inline constexpr const char* wee = "wee";
inline constexpr const char* welcome = "welcome";

// The array takes its length from the initializers, so a new constant needs no count changed, but
// it must be added here by hand. One left out still compiles and can still be sent; it is only
// missing for code that walks the array.
inline constexpr std::array all{app_start,
                                button,
                                closed,
                                collect_mateial_shells,
                                collect_material_coins,
                                cream,
                                endgame,
                                ingame,
                                ingredient,
                                mini_order,
                                miss,
                                new_client,
                                on_fire,
                                order_complete,
                                order_failed,
                                perfect_seal,
                                popup,
                                shake,
                                share,
                                sirup,
                                swipe,
                                tick,
                                ticket_1,
                                ticket_2,
                                tired_client,
                                wee,
                                welcome};
}  // namespace SoundEvents
