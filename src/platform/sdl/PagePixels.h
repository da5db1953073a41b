#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// An atlas page's pixels in the frame's format: 32-bit words B, G, R, A in memory (SDL's
// ARGB8888 on a little-endian machine), straight alpha, rows `width * 4` bytes apart.
struct PagePixels {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
};

// Decodes the kind of PNG the art cooker writes (8-bit RGBA, not interlaced, its rows in one
// zlib stream) with libdeflate, several times faster than the general PNG loader, which a page
// first drawn on a popup's opening frame would otherwise wait for. Pure CPU work on its own
// buffers: safe on any thread. Nothing, with `error` saying why, for any other kind of file or a
// damaged one; the caller then goes to the general loader.
std::optional<PagePixels> DecodePagePng(const std::string& path, std::string& error);

}  // namespace plat
