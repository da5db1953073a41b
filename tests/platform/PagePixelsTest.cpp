// Atlas pages decode to the frame's B, G, R, A words whatever row filters their PNG uses; any
// other file is refused with a reason, never decoded wrong. Pages decoded ahead draw exactly as
// pages decoded when drawn.
#include "platform/sdl/PagePixels.h"

#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "SdlTestSupport.h"
#include "engine/Log.h"

namespace {

using sdltest::Picture;
using sdltest::Quad;

// A picture whose rows differ from their neighbours in every channel, alpha included, so that
// each filter has real work: stripes, a gradient and a sprinkling of odd texels.
std::vector<uint8_t> Busy(int w, int h) {
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(x * 7 + y * 3);
            p[1] = uint8_t((x / 3) % 2 ? 250 : y * 11);
            p[2] = uint8_t((x * y) % 251);
            p[3] = uint8_t(x % 5 == 0 ? 0 : 255 - y * 5);
        }
    return rgba;
}

bool WritePng(const std::string& path, int w, int h, int channels, const std::vector<uint8_t>& pixels,
              int filter) {
    stbi_write_force_png_filter = filter;
    const bool ok = stbi_write_png(path.c_str(), w, h, channels, pixels.data(), w * channels) != 0;
    stbi_write_force_png_filter = -1;
    return ok;
}

TEST(PagePixels, EveryRowFilterDecodesToTheFramesByteOrder) {
    sdltest::Scratch dir("filters");
    constexpr int w = 37, h = 23;
    const std::vector<uint8_t> rgba = Busy(w, h);
    // 0 none, 1 sub, 2 up, 3 average, 4 Paeth, and -1 a choice per row as the cooker makes it.
    for (int filter : {0, 1, 2, 3, 4, -1}) {
        const std::string file = dir.File("f" + std::to_string(filter + 1) + ".png");
        ASSERT_TRUE(WritePng(file, w, h, 4, rgba, filter));
        std::string error;
        const std::optional<plat::PagePixels> page = plat::DecodePagePng(file, error);
        ASSERT_TRUE(page) << "filter " << filter << ": " << error;
        ASSERT_EQ(page->width, w);
        ASSERT_EQ(page->height, h);
        ASSERT_EQ(page->bytes.size(), rgba.size());
        size_t wrong = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            wrong += page->bytes[i] != rgba[i + 2] || page->bytes[i + 1] != rgba[i + 1] ||
                     page->bytes[i + 2] != rgba[i] || page->bytes[i + 3] != rgba[i + 3];
        EXPECT_EQ(wrong, 0u) << "filter " << filter;
    }
}

TEST(PagePixels, AnyOtherFileIsRefusedWithAReason) {
    sdltest::Scratch dir("refused");
    const std::vector<uint8_t> rgba = Busy(16, 16);
    ASSERT_TRUE(WritePng(dir.File("rgba.png"), 16, 16, 4, rgba, -1));
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < rgba.size(); ++i)
        if (i % 4 != 3) rgb.push_back(rgba[i]);
    ASSERT_TRUE(WritePng(dir.File("rgb.png"), 16, 16, 3, rgb, -1));
    std::ifstream in(dir.File("rgba.png"), std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ofstream(dir.File("cut.png"), std::ios::binary) << whole.substr(0, whole.size() / 2);
    std::string damaged = whole;
    damaged[damaged.size() / 2] ^= 0x5A;  // inside the image data
    std::ofstream(dir.File("damaged.png"), std::ios::binary) << damaged;
    std::ofstream(dir.File("text.png")) << "not a picture at all, but long enough to be read as one";

    const struct {
        const char* file;
        const char* error;
    } cases[] = {{"missing.png", "cannot open the file"},
                 {"text.png", "not a PNG file"},
                 {"rgb.png", "not an 8-bit RGBA PNG without interlace"},
                 {"cut.png", "a chunk runs past the end"},
                 {"damaged.png", "damaged image data"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(plat::DecodePagePng(dir.File(c.file), error)) << c.file;
        EXPECT_EQ(error, c.error) << c.file;
    }
}

// A page asked for ahead draws the same picture as one decoded as it is drawn; one the quick
// decoder refuses is said so in the log and still drawn, never left out.
TEST(PagePixels, PagesDecodedAheadDrawAsPagesDecodedWhenDrawn) {
    sdltest::Scratch dir("ahead");
    constexpr int w = 40, h = 30;
    const std::vector<uint8_t> rgba = Busy(w, h);
    ASSERT_TRUE(WritePng(dir.File("page.png"), w, h, 4, rgba, -1));
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < rgba.size(); ++i)
        if (i % 4 != 3) rgb.push_back(rgba[i]);
    ASSERT_TRUE(WritePng(dir.File("rgb.png"), w, h, 3, rgb, -1));

    auto shot = [&](const std::string& file, bool ahead) {
        sdltest::Headless hl({80, 60});
        hl.renderer->DecodeOnFirstDraw(true);
        const eng::TextureId page = hl.renderer->LoadTexture(dir.File(file));
        if (ahead) hl.renderer->Prefetch(page);
        EXPECT_FALSE(hl.renderer->Decoded(page));
        hl.renderer->BeginFrame(eng::Color{0.2f, 0.4f, 0.6f, 1});
        Quad(*hl.renderer, page, 0, 0, 80, 60, {1, 1, 1, 1});
        hl.renderer->EndFrame();
        EXPECT_TRUE(hl.renderer->Decoded(page));
        const std::string out = dir.File(file + (ahead ? ".ahead.png" : ".drawn.png"));
        EXPECT_TRUE(hl.renderer->SaveScreenshot(out));
        return Picture(out).pixels;
    };
    const std::vector<uint8_t> drawn = shot("page.png", false);
    ASSERT_FALSE(drawn.empty());
    eng::Log::Reset();
    EXPECT_EQ(shot("page.png", true), drawn);
    EXPECT_TRUE(eng::Log::Recent().empty());

    const std::vector<uint8_t> rgbDrawn = shot("rgb.png", false);
    eng::Log::Reset();
    EXPECT_EQ(shot("rgb.png", true), rgbDrawn);
    ASSERT_EQ(eng::Log::Recent().size(), 1u);
    EXPECT_EQ(eng::Log::Recent()[0],
              "Page not decoded ahead: " + dir.File("rgb.png") +
                  " (not an 8-bit RGBA PNG without interlace); decoding it as it is drawn");
}

}  // namespace
