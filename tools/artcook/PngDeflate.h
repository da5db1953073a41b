#pragma once
#include <optional>
#include <string>

// The same PNG with its image data compressed again by zlib at its best level, keeping the
// row filters the writer chose: stb's own deflate leaves the atlas a third larger. Nullopt when
// `png` is not a PNG this can read.
std::optional<std::string> Redeflate(const std::string& png);
