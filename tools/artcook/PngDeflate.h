#pragma once
#include <optional>
#include <string>

// The same PNG with its image data compressed again by libdeflate at `level` (1-12; 12 packs
// tightest and slowest), keeping the row filters the writer chose: stb's own deflate leaves the
// atlas a third larger. Nullopt when `png` is not a PNG this can read.
inline constexpr int kBestLevel = 12;
std::optional<std::string> Redeflate(const std::string& png, int level = kBestLevel);
