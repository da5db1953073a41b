#pragma once

namespace eng {

class Renderer;
class TextRasterizer;
class AudioDevice;
class Clock;
class Random;
class Platform;
class SecureStore;
class PlainSettings;
class HttpClient;
class PublisherSdk;
class Notifications;
class ShareSheet;
class GamesService;

// The outside services a world runs with. The platform layer fills these in; headless runs
// and tests pass the same real backends (offscreen renderer, loopback audio, a store in a
// temporary folder). Any of them may be null where a test does not need it.
struct Services {
    Renderer* renderer = nullptr;
    TextRasterizer* text = nullptr;
    AudioDevice* audio = nullptr;
    const Clock* clock = nullptr;
    Random* random = nullptr;
    Platform* platform = nullptr;
    SecureStore* store = nullptr;
    PlainSettings* settings = nullptr;
    HttpClient* http = nullptr;
    PublisherSdk* publisher = nullptr;
    Notifications* notifications = nullptr;
    ShareSheet* share = nullptr;
    GamesService* games = nullptr;
};

}  // namespace eng
