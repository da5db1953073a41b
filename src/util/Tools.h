#pragma once
#include <cstdint>
#include <string>

#include "engine/Clock.h"

// Time helpers. "Now" is read from the game's one clock, so tests and the harness decide
// what time it is.
//
// Binding: the game calls Bind(clock, &time.frameCount) when it builds the world and Reset()
// when it tears it down. The frame counter may be null (tools without a frame loop); then
// NowSeconds() reads the clock on every call.
class Tools {
  public:
    static void Bind(const eng::Clock* clock, const int64_t* frameCounter);
    static void Reset();

    // Whole seconds since 1970-01-01 00:00:00 UTC (truncated), read at most once per frame:
    // every call within one frame number returns the same value.
    static int64_t NowSeconds();
    // Whole days since 1970-01-01 UTC (truncated), read on every call.
    static int64_t NowDays();
    // The device's local calendar time now, read on every call.
    static eng::LocalTime NowLocal();
    // "HH:MM:SS": hours when `seconds` reaches an hour or `hours` is set (more than two digits
    // when needed), minutes when above 0, when `minutes` is set or when hours are shown.
    static std::string SecondsToText(int64_t seconds, bool hours, bool minutes);
    // 1 << power, the shift count taken modulo 32 (so 31 gives the sign bit).
    static int32_t Power2(int32_t power);

    static int64_t nowSeconds_tick;  // frame number of the cached value; -1: nothing cached
    static int64_t nowSeconds_cache;

  private:
    static const eng::Clock* clock_;
    static const int64_t* frameCounter_;
};
