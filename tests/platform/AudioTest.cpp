/*
 * Plays generated tones and sound files through the loopback device and measures level, pitch and
 * balance in the samples it renders, so no sound card or listening is needed. The usual path is to
 * create a clip, configure a voice, play it, render a stretch and compare that stretch with a
 * reference or a computed value. Rendering is also what moves playback on, so the lengths rendered
 * in a test add up to its timeline. Further tests write and read back WAV files, load damaged
 * ones, hold the silent device to the same play state rules and compare streamed music with the
 * fully decoded file.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "AudioProbe.h"
#include "engine/Log.h"
#include "platform/openal/OpenAlDevice.h"
#include "platform/openal/SilentAudioDevice.h"
#include "platform/openal/SoundFile.h"
#include "platform/openal/WavWriter.h"

namespace {

using namespace audio_probe;

class LoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dev = plat::OpenAlDevice::Open(plat::OpenAlDevice::Mode::Loopback);
        // A fatal failure here leaves SetUp before dev is used, and gtest then skips the test
        // body.
        ASSERT_NE(dev, nullptr);
        tone = dev->CreateClip(Sine(440, 2), 1, kRate);
    }
    // Gives a configured voice that is not yet playing. Tests that loop over cases destroy it
    // themselves, so that one case cannot sound into the next.
    eng::AudioVoiceId Voice(eng::VoiceSettings s) {
        const eng::AudioVoiceId v = dev->CreateVoice();
        dev->Configure(v, s);
        return v;
    }
    Mix Render(double seconds) { return audio_probe::Render(*dev, seconds); }

    std::unique_ptr<plat::OpenAlDevice> dev;
    eng::AudioClipId tone = 0;
};

TEST_F(LoopbackTest, PitchScalesFrequencyAndShortensTheClip) {
    for (float pitch : {1.f, 2.f}) {
        SCOPED_TRACE(pitch);
        const auto v = Voice({.clip = tone, .pitch = pitch});
        dev->Play(v);
        EXPECT_NEAR(Render(0.5).Frequency(0), 440 * pitch, 440 * pitch * 0.01);
        // The two renders add up to 2.1 / pitch: 2.1 s for the 2 s clip at pitch 1, and 1.05 s at
        // pitch 2, where the clip lasts 1 s.
        Render(2.1 / pitch - 0.5);  // just past the 2 s clip's end at this pitch
        EXPECT_FALSE(dev->IsPlaying(v));
        dev->DestroyVoice(v);
    }
}

TEST_F(LoopbackTest, GainAndOneShotScaleSetTheLevel) {
    const auto ref = Voice({.clip = tone});
    dev->Play(ref);
    // Later levels are divided by this one, so whatever fixed factor the mix applies to a centred
    // mono clip cancels out. The assertion below keeps a silent reference from being used as
    // divisor.
    const double full = Render(0.2).Rms(0);
    dev->Stop(ref);
    ASSERT_GT(full, 0.1);

    struct Case {
        float gain, scale;
        bool oneShot;
    };
    for (Case c :
         {Case{0.5f, 1, false}, Case{0.25f, 1, false}, Case{1, 0.5f, true}, Case{0.5f, 0.5f, true}}) {
        SCOPED_TRACE(testing::Message() << c.gain << " x " << c.scale);
        const auto v = Voice({.clip = tone, .gain = c.gain});
        c.oneShot ? dev->PlayOneShot(v, tone, c.scale) : dev->Play(v);
        // Voice gain and one-shot scale multiply: 0.5 with 0.5 must give a quarter of the
        // reference level.
        EXPECT_NEAR(Render(0.2).Rms(0) / full, c.gain * c.scale, 0.01);
        dev->DestroyVoice(v);
    }
}

TEST_F(LoopbackTest, GainChangeReachesWhatIsAlreadyPlaying) {
    const auto v = Voice({.clip = tone});
    dev->PlayOneShot(v, tone, 1);
    const double before = Render(0.1).Rms(0);
    // Configure takes a whole VoiceSettings, so the clip is named again; left out, it would fall
    // back to its default. The measurement then skips the first 0.05 s, while the gain is still
    // gliding.
    dev->Configure(v, {.clip = tone, .gain = 0.5f});
    EXPECT_NEAR(Render(0.1).Rms(0, kSettle) / before, 0.5, 0.01);
}

TEST_F(LoopbackTest, PanMovesAMonoClipBetweenTheSpeakers) {
    const auto v = Voice({.clip = tone});
    dev->Play(v);
    const double centre = Render(0.1).Rms(0);
    for (float pan : {-1.f, -0.5f, 0.f, 0.5f, 1.f}) {
        SCOPED_TRACE(pan);
        dev->Configure(v, {.clip = tone, .pan = pan});
        const Mix m = Render(0.1);
        const double left = m.Rms(0, kSettle), right = m.Rms(1, kSettle);
        if (pan == 0) {
            EXPECT_NEAR(left, right, centre * 0.01);
        }
        if (pan < 0) {
            // Half pan already has to favour one side by more than three to one; full pan must
            // also leave the other side under 1% of the centred level.
            EXPECT_GT(left, 3 * right);
        }
        if (pan > 0) {
            EXPECT_GT(right, 3 * left);
        }
        if (std::abs(pan) == 1) {
            EXPECT_LT(std::min(left, right), centre * 0.01);
        }
    }
}

TEST_F(LoopbackTest, StereoClipKeepsItsChannels) {
    std::vector<float> lr(kRate / 5 * 2, 0.f);
    const auto left = Sine(440, 0.2);
    // Only the even samples are filled, which leaves the right channel silent.
    for (size_t i = 0; i < left.size(); ++i) lr[2 * i] = left[i];
    const auto v = Voice({.clip = dev->CreateClip(lr, 2, kRate), .pan = 1});  // pan is for mono clips
    dev->Play(v);
    const Mix m = Render(0.1);
    // 0.5 / √2, about 0.354, is the RMS of a sine of amplitude 0.5: the left channel comes through
    // at full level although the voice is panned hard right.
    EXPECT_NEAR(m.Rms(0), 0.5 / std::sqrt(2), 0.01);
    EXPECT_LT(m.Rms(1), 0.001);
}

TEST_F(LoopbackTest, OneShotsOnOneVoiceOverlap) {
    // 440 Hz repeats every 0.1 s exactly, so a second shot 0.1 s later sounds in phase.
    const auto shot = dev->CreateClip(Sine(440, 0.2), 1, kRate);
    const auto v = Voice({.clip = tone});
    dev->PlayOneShot(v, shot, 1);
    const double one = Render(0.1).Rms(0);
    dev->PlayOneShot(v, shot, 1);
    EXPECT_NEAR(Render(0.1).Rms(0) / one, 2, 0.02);
    EXPECT_NEAR(Render(0.09).Rms(0) / one, 1, 0.02);  // the first has ended, the second goes on
    EXPECT_TRUE(dev->IsPlaying(v));
    // The mix stands at 0.1 + 0.1 + 0.09 = 0.29 s and the second shot runs from 0.1 to 0.3 s, so
    // this short render carries it past its end.
    Render(0.02);
    EXPECT_FALSE(dev->IsPlaying(v));
}

TEST_F(LoopbackTest, PauseHoldsThePlaceAndResumeGoesOn) {
    const auto v = Voice({.clip = tone});
    dev->Play(v);
    // The one-shot runs beside the voice's own clip, so the silence below proves that Pause holds
    // both.
    dev->PlayOneShot(v, tone, 1);
    Render(0.5);
    dev->Pause(v);
    const float at = dev->PlaybackTime(v);
    EXPECT_NEAR(at, 0.5, 0.01);
    EXPECT_FALSE(dev->IsPlaying(v));
    EXPECT_EQ(Render(0.3).Rms(0), 0);
    // Compared exactly: rendering 0.3 s while paused may not move the place at all.
    EXPECT_EQ(dev->PlaybackTime(v), at);

    dev->Resume(v);
    EXPECT_TRUE(dev->IsPlaying(v));
    EXPECT_GT(Render(0.1).Rms(0), 0.1);
    EXPECT_NEAR(dev->PlaybackTime(v), 0.6, 0.01);
    dev->Stop(v);
    EXPECT_FALSE(dev->IsPlaying(v));
    EXPECT_EQ(Render(0.1).Rms(0), 0);
}

TEST_F(LoopbackTest, LoopPlaysOnPastItsEndAndAPlainClipStops) {
    const auto shortClip = dev->CreateClip(Sine(440, 0.1), 1, kRate);
    EXPECT_NEAR(dev->ClipLength(shortClip), 0.1, 1e-6);
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop);
        const auto v = Voice({.clip = shortClip, .loop = loop});
        dev->Play(v);
        const Mix m = Render(0.35);
        EXPECT_EQ(dev->IsPlaying(v), loop);
        // This window begins 0.15 s after the 0.1 s clip first ends, so there is sound in it only
        // if the voice looped.
        EXPECT_EQ(m.Rms(0, 0.25, 0.35) > 0.1, loop);
        // Advancing by no time must leave the play state as it was, for the looping voice and the
        // ended one alike.
        dev->Advance(0);
        EXPECT_EQ(dev->IsPlaying(v), loop);
        dev->DestroyVoice(v);
    }
}

TEST_F(LoopbackTest, FullMixerGivesTheChannelToTheMoreImportantSound) {
    std::vector<eng::AudioVoiceId> background;
    for (int i = 0; i < 300; ++i) {  // more than OpenAL Soft mixes
        // Silent on purpose: these voices compete for channels but add nothing to the mix, so the
        // level measured below can only come from the important voice.
        background.push_back(Voice({.clip = tone, .gain = 0, .priority = 200}));
        dev->Play(background.back());
    }
    // With equal priorities the latecomer gets no channel; it does not push out a voice that is
    // already playing.
    EXPECT_FALSE(dev->IsPlaying(background.back()));

    // A lower number is more important: 0 takes a channel from the voices at 200, while 250 below
    // finds none to take.
    const auto important = Voice({.clip = tone, .priority = 0});
    dev->Play(important);
    EXPECT_TRUE(dev->IsPlaying(important));
    EXPECT_GT(Render(0.05).Rms(0), 0.1);

    const auto minor = Voice({.clip = tone, .priority = 250});
    dev->PlayOneShot(minor, tone, 1);
    EXPECT_FALSE(dev->IsPlaying(minor));
}

TEST_F(LoopbackTest, DestroyingAPlayingClipStopsItsVoices) {
    const auto clip = dev->CreateClip(Sine(440, 1), 1, kRate);
    const auto v = Voice({.clip = clip});
    dev->Play(v);
    dev->PlayOneShot(v, clip, 1);
    // The clip is in use twice, as the voice's own and as a one-shot. Both uses must end, and the
    // stale id then reports length 0.
    dev->DestroyClip(clip);
    EXPECT_FALSE(dev->IsPlaying(v));
    EXPECT_EQ(Render(0.05).Rms(0), 0);
    EXPECT_EQ(dev->ClipLength(clip), 0);
}

TEST_F(LoopbackTest, AdvanceMixesFrameTimeWithoutDrift) {
    size_t frames = 0;
    dev->SetSink([&](const float*, int n) { frames += size_t(n); });
    // 600 steps of 1/60 s make 10 s. The result may be off by one frame in total, so a fraction
    // lost in each step would add up and fail.
    for (int i = 0; i < 600; ++i) dev->Advance(1.f / 60);
    EXPECT_NEAR(double(frames), 10.0 * kRate, 1);
}

// Files as the game ships them and as the harness writes them.
class SoundFileTest : public LoopbackTest {
  protected:
    void SetUp() override {
        LoopbackTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "audio-test-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so the pattern must be a writable string and holds
        // the real folder name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Temp(const std::string& name) const { return (dir_ / name).string(); }
    static void WriteFloatWav(const std::string& path, const std::vector<float>& s) {
        // Extensible header naming IEEE float, as many editors write it.
        std::vector<uint8_t> b;
        // WAV numbers are little-endian, so the low byte goes first; u32 builds on this by sending
        // its low half first.
        auto u16 = [&](uint32_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); };
        auto u32 = [&](uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
        auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
        const uint32_t data = uint32_t(s.size() * 4);
        // The RIFF size counts what follows it: 4 bytes for WAVE, 48 for the format chunk (an
        // 8-byte header and 40 of content), 8 for the data header, then the samples.
        tag("RIFF"), u32(4 + 48 + 8 + data), tag("WAVE");
        tag("fmt "), u32(40), u16(0xFFFE), u16(1), u32(kRate), u32(kRate * 4), u16(4), u16(32);
        // The size field and the 22 bytes it announces follow the 16 basic format bytes: 16 + 2 +
        // 22 gives the 40 declared above.
        u16(22), u16(32), u32(4), u16(3), u16(0), u32(0x00100000), u32(0xAA000080), u32(0x719B3800);
        tag("data"), u32(data);
        const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
        b.insert(b.end(), bytes, bytes + data);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    }

    std::filesystem::path dir_;
};

TEST_F(SoundFileTest, WavAndOggClipsLoadAndPlay) {
    const auto pcm16 = Temp("pcm16.wav"), f32 = Temp("float.wav");
    {
        plat::WavWriter w(pcm16, kRate, 1);
        const auto s = Sine(440, 0.5);
        w.Append(s.data(), int(s.size()));
        // The file is finished here, before the devices open it, and a failed write stops the
        // test.
        ASSERT_TRUE(w.Close());
    }
    WriteFloatWav(f32, Sine(440, 0.5));
    for (const std::string& path : {pcm16, f32, std::string(AUDIO_FIXTURES "/tone440.ogg")}) {
        SCOPED_TRACE(path);
        const auto clip = dev->LoadClip(path);
        ASSERT_NE(clip, 0u);
        EXPECT_NEAR(dev->ClipLength(clip), 0.5, 0.001);
        plat::SilentAudioDevice silent;  // reads the length without decoding
        EXPECT_EQ(silent.ClipLength(silent.LoadClip(path)), dev->ClipLength(clip));
        const auto v = Voice({.clip = clip});
        dev->Play(v);
        EXPECT_NEAR(Render(0.4).Frequency(0), 440, 5);
    }
}

TEST_F(SoundFileTest, StereoMixSurvivesTheWavWriter) {
    const auto path = Temp("mix.wav");
    std::vector<float> lr = {0.5f, -0.25f, 1.5f, -1.5f, 0.f, 0.001f};
    {
        plat::WavWriter w(path, kRate, 2);
        // Append counts frames, not samples: one stereo frame and then two use up the six values,
        // and the second call must carry on where the first ended.
        w.Append(lr.data(), 1);
        w.Append(lr.data() + 2, 2);
    }  // the destructor finishes the file
    std::string error;
    const auto pcm = plat::ReadSoundFile(path, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->sampleRate, kRate);
    // Samples are scaled by 32767 and rounded: 0.5 gives 16383.5, so 16384, and 0.001 gives
    // 32.767, so 33. Values beyond ±1 are clamped first, which makes -1.5 into -32767.
    EXPECT_EQ(pcm->samples, (std::vector<int16_t>{16384, -8192, 32767, -32767, 0, 33}));
}

TEST_F(SoundFileTest, UnreadableFilesGiveNoClipAndALogLine) {
    const auto junk = Temp("junk.wav");
    {
        const char header[] = "RIFF\x10\0\0\0WAVEfmt ";  // cut off inside its format chunk
        std::FILE* f = std::fopen(junk.c_str(), "wb");
        // The header contains zero bytes, so its length comes from the array, less the terminator
        // the literal adds.
        std::fwrite(header, 1, sizeof header - 1, f);
        std::fclose(f);
    }
    plat::SilentAudioDevice silent;
    for (const std::string& path : {junk, Temp("missing.ogg")}) {
        for (eng::AudioDevice* d : std::initializer_list<eng::AudioDevice*>{dev.get(), &silent}) {
            // Cleared for each load, so the last line can only be about this device and this path.
            eng::Log::Reset();
            EXPECT_EQ(d->LoadClip(path), 0u);
            ASSERT_FALSE(eng::Log::Recent().empty());
            EXPECT_NE(eng::Log::Recent().back().find(path), std::string::npos);
        }
    }
}

TEST(SilentAudioDevice, KeepsTimeAndPlayStateLikeTheMixer) {
    plat::SilentAudioDevice dev;
    const auto clip = dev.CreateClip(Sine(440, 1), 1, kRate);
    EXPECT_FLOAT_EQ(dev.ClipLength(clip), 1);

    struct Case {
        bool loop;
        float pitch;
        float advance;
        bool playing;
    };
    // Worked through: 0.6 s at pitch 2 covers 1.2 s of the 1 s clip, so it has ended, while the
    // loop after 2.5 s stands at 0.5 s. Halving the advance puts the pause where each clip is
    // still running.
    for (Case c : {Case{false, 1, 0.9f, true}, Case{false, 1, 1.1f, false}, Case{false, 2, 0.6f, false},
                   Case{true, 1, 2.5f, true}}) {
        SCOPED_TRACE(testing::Message() << c.loop << " " << c.pitch << " " << c.advance);
        const auto v = dev.CreateVoice();
        dev.Configure(v, {.clip = clip, .loop = c.loop, .pitch = c.pitch});
        dev.Play(v);
        dev.Advance(c.advance / 2);
        dev.Pause(v);
        EXPECT_FALSE(dev.IsPlaying(v));
        dev.Advance(10);  // paused: time stands
        dev.Resume(v);
        dev.Advance(c.advance / 2);
        EXPECT_EQ(dev.IsPlaying(v), c.playing);
        if (c.loop) {
            EXPECT_NEAR(dev.PlaybackTime(v), 0.5, 1e-4);
        }
    }

    const auto v = dev.CreateVoice();
    dev.PlayOneShot(v, clip, 1);
    dev.Advance(0.5f);
    dev.PlayOneShot(v, clip, 1);
    // The shots run from 0 to 1 s and from 0.5 to 1.5 s. The clock now stands at 1.25 s, and the
    // next advance takes it to 1.75 s, past both.
    dev.Advance(0.75f);
    EXPECT_TRUE(dev.IsPlaying(v));  // the second shot still runs
    dev.Advance(0.5f);
    EXPECT_FALSE(dev.IsPlaying(v));
}

}  // namespace

// Music is decoded as it plays, block by block (or, for headless runs, whole when first
// played): it sounds exactly as the whole file decoded at once, across its loop point too, and
// keeps its place in the clip.
TEST_F(LoopbackTest, StreamedMusicSoundsAsTheWholeFileDecoded) {
    for (bool decodedWhenFirstPlayed : {false, true}) {
        SCOPED_TRACE(decodedWhenFirstPlayed);
        dev->DecodeStreamsWhenFirstPlayed(decodedWhenFirstPlayed);
        const std::string path = TUPPINO_ASSET_DIR "/sound/music_loop.ogg";
        std::string error;
        const auto pcm = plat::ReadSoundFile(path, error);
        ASSERT_TRUE(pcm) << error;
        std::vector<float> samples(pcm->samples.size());
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = pcm->samples[i] / 32767.f;

        // The reference plays on a device of its own, so the two mixes can be compared sample by
        // sample without either sounding in the other.
        auto other = plat::OpenAlDevice::Open(plat::OpenAlDevice::Mode::Loopback);
        ASSERT_NE(other, nullptr);
        const auto streamed = dev->LoadClip(path),
                   whole = other->CreateClip(samples, pcm->channels, pcm->sampleRate);
        ASSERT_NE(streamed, 0u);
        EXPECT_NEAR(dev->ClipLength(streamed), pcm->Seconds(), 1e-3);
        const auto a = Voice({.clip = streamed, .loop = true});
        const auto b = other->CreateVoice();
        other->Configure(b, {.clip = whole, .loop = true});
        dev->Play(a);
        other->Play(b);
        const double length = pcm->Seconds(), seconds = length + 1.5;  // past the loop point
        const Mix got = Render(seconds), want = audio_probe::Render(*other, seconds);
        ASSERT_EQ(got.Frames(), want.Frames());
        size_t differing = 0;
        // The tolerance is about three steps of a 16-bit sample. Counting the differences gives
        // one failure line instead of one for each sample.
        for (size_t i = 0; i < got.lr.size(); ++i) differing += std::fabs(got.lr[i] - want.lr[i]) > 1e-4f;
        EXPECT_EQ(differing, 0u);
        EXPECT_GT(got.Rms(0, length, seconds), 0.01) << "playing on after the loop point";
        EXPECT_TRUE(dev->IsPlaying(a));
        EXPECT_NEAR(dev->PlaybackTime(a), other->PlaybackTime(b), 0.01);
        // 1.5 s beyond the length, the place must read about 1.5 s: it wraps with the loop rather
        // than growing on.
        EXPECT_NEAR(dev->PlaybackTime(a), seconds - length, 0.05);

        // Without the loop it ends at its end, and its channel goes.
        dev->Configure(a, {.clip = streamed});
        dev->Play(a);
        Render(length + 0.2);
        dev->Advance(0);
        EXPECT_FALSE(dev->IsPlaying(a));
    }
}
