#pragma once
// Sprite metadata kept on the root <svg> element of each piece of art, so it lives beside the
// drawing:  data-pivot="0.5 0"  data-border="24 24 24 24"  (design pixels; left bottom right top).
#include <string>
#include <string_view>

namespace artcook {

struct SvgMeta {
    float pivot[2] = {0.5f, 0.5f};  // fractions of the size from the bottom-left corner
    float border[4] = {};           // nine-slice insets in design pixels: left, bottom, right, top
};

// Reads the metadata from the SVG's text. Returns false with `error` set when the file has
// no <svg> root element or an attribute does not hold the expected numbers.
bool ReadSvgMeta(std::string_view svgText, SvgMeta& meta, std::string& error);

}  // namespace artcook
