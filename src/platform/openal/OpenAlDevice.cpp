/*
 * Plays sounds through OpenAL, either on the sound card or into a loopback device whose mix is
 * fetched by Render. A voice has one main channel and a list of one-shots, and each sounding
 * channel borrows an OpenAL source that returns to freeSources_ when it ends. Short clips are one
 * buffer shared by their channels, while long Ogg clips are decoded block by block for each
 * channel. Advance must be called regularly, since it refills the streams and collects ended
 * sources. Public methods make the device's context current before they touch OpenAL.
 */
#include "platform/openal/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "platform/openal/SilentAudioDevice.h"
#include "platform/openal/SoundFile.h"

namespace plat {
namespace {

void Warn(const std::string& what) {
    eng::Log::Write("[AUDIO] " + what);
}

// An Ogg file longer than this is decoded as it plays.
constexpr float kStreamSeconds = 5;
// A streamed channel keeps this many blocks queued: about a second at 48 kHz, enough for the
// slowest frames (a minimised window draws four a second).
constexpr int kStreamBlockFrames = 8192;
constexpr int kStreamBlocks = 6;
// The loopback mixes in steps this short so that streamed channels are refilled between them.
constexpr int kLoopbackStep = 1024;

struct LoopbackApi {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT formatSupported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

// Extension functions are looked up at run time; if one is missing, the loopback counts as absent.
bool GetLoopbackApi(LoopbackApi& api) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    api.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    api.formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    api.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    return api.open && api.formatSupported && api.render;
}

}  // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open(Mode mode) {
    std::vector<ALCint> attrs;
    LoopbackApi loop;
    ALCdevice* device = nullptr;
    if (mode == Mode::Loopback) {
        if (!GetLoopbackApi(loop)) {
            Warn("OpenAL has no loopback device");
            return nullptr;
        }
        device = loop.open(nullptr);
        if (device && !loop.formatSupported(device, kLoopbackRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
            // Closed and set to null so that the common failure path below reports it.
            alcCloseDevice(device);
            device = nullptr;
        }
        attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                 ALC_FREQUENCY, kLoopbackRate,
                 // The mix must be the plain sum of the voices: no head-related filtering and
                 // no limiter reshaping loud passages.
                 ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE};
    } else {
        device = alcOpenDevice(nullptr);
    }
    if (!device) {
        Warn(mode == Mode::Loopback ? "cannot open the loopback device" : "no sound card opens");
        return nullptr;
    }
    // The attribute list ends with a zero; for the sound card this is its only entry.
    attrs.push_back(0);
    ALCcontext* context = alcCreateContext(device, attrs.data());
    if (!context) {
        Warn("cannot create an OpenAL context");
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<OpenAlDevice> d(new OpenAlDevice(mode, device, context));
    // Stays unset for a sound card, and Render and Advance use that to tell the two modes apart.
    if (mode == Mode::Loopback) d->renderSamples_ = loop.render;
    return d;
}

OpenAlDevice::OpenAlDevice(Mode mode, ALCdevice* device, ALCcontext* context)
    : mode_(mode), device_(device), context_(context) {
    MakeCurrent();
    // Voices are placed only to pan them: distance must never change their loudness.
    alDistanceModel(AL_NONE);
}

// The order follows OpenAL's rule that a buffer in use by a source cannot be deleted: sources are
// detached first, then the streamed buffers go, then the sources, then the clip buffers.
// ReleaseSource has gathered every source in freeSources_, so one call deletes them.
OpenAlDevice::~OpenAlDevice() {
    MakeCurrent();
    for (auto& [id, v] : voices_) {
        if (v.main.source) ReleaseSource(v.main.source);
        for (auto& s : v.shots) ReleaseSource(s.source);
    }
    voices_.clear();  // their streamed buffers go while the context stands
    if (!freeSources_.empty()) alDeleteSources(ALsizei(freeSources_.size()), freeSources_.data());
    for (auto& [id, c] : clips_)
        if (c.buffer) alDeleteBuffers(1, &c.buffer);
    // A context must not be current when it is destroyed. Another device in the process sets its
    // own again through MakeCurrent.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

// Several devices may live in one process (tests); AL calls go to the current context.
void OpenAlDevice::MakeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

eng::AudioClipId OpenAlDevice::AddClip(const Pcm& pcm) {
    MakeCurrent();
    Clip c;
    c.channels = pcm.channels;
    c.seconds = pcm.Seconds();
    // Clears an older error, so that the check below speaks only of this buffer. OpenAL copies the
    // samples, so pcm may go afterwards.
    alGetError();
    alGenBuffers(1, &c.buffer);
    alBufferData(c.buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                 ALsizei(pcm.samples.size() * sizeof(int16_t)), pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &c.buffer);
        Warn("cannot create a sound buffer");
        return 0;
    }
    const eng::AudioClipId id = nextClip_++;
    clips_[id] = c;
    return id;
}

// The owner must detach the source first, because OpenAL refuses to delete buffers that are still
// queued.
OpenAlDevice::Streaming::~Streaming() {
    if (!buffers.empty()) alDeleteBuffers(ALsizei(buffers.size()), buffers.data());
}

// Picks how a clip is kept by its first bytes and its length. An Ogg file of 12 s stays compressed
// in memory and gets no buffer, while one of exactly 5 s, or any other format, is decoded whole by
// AddClip. A failure is logged and gives id 0.
eng::AudioClipId OpenAlDevice::LoadClip(const std::string& path) {
    std::string error;
    auto bytes = ReadWholeFile(path, error);
    std::optional<Pcm> pcm;
    if (bytes && bytes->size() >= 4 && std::equal(bytes->begin(), bytes->begin() + 4, "OggS")) {
        // Shared so that channels playing the same clip can each open a decoder on one copy of the
        // bytes.
        auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
        auto probe = VorbisStream::Open(shared, error);
        if (probe && float(probe->frames()) / float(probe->sampleRate()) > kStreamSeconds) {
            Clip c;
            c.channels = probe->channels();
            c.seconds = float(probe->frames()) / float(probe->sampleRate());
            c.stream = std::move(shared);
            const eng::AudioClipId id = nextClip_++;
            clips_[id] = std::move(c);
            return id;
        }
        if (probe) pcm = DecodeSound(*shared, error);
    } else if (bytes) {
        pcm = DecodeSound(*bytes, error);
    }
    if (!pcm) {
        Warn("cannot load " + path + ": " + error);
        return 0;
    }
    return AddClip(*pcm);
}

eng::AudioClipId OpenAlDevice::CreateClip(std::span<const float> samples, int channels, int sampleRate) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) return 0;
    return AddClip(PcmFromFloat(samples, channels, sampleRate));
}

void OpenAlDevice::DestroyClip(eng::AudioClipId clip) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    MakeCurrent();
    // A buffer still attached to a source cannot be deleted.
    for (auto& [id, v] : voices_) {
        if (v.main.source && v.main.clip == clip) {
            ReleaseSource(v.main.source);
            // Clearing the channel also destroys its streamed buffers, which is possible only
            // after the release above.
            v.main = {};
        }
        std::erase_if(v.shots, [&](const Channel& s) {
            if (s.clip != clip) return false;
            ReleaseSource(s.source);
            return true;
        });
    }
    if (it->second.buffer) alDeleteBuffers(1, &it->second.buffer);
    clips_.erase(it);
}

float OpenAlDevice::ClipLength(eng::AudioClipId clip) const {
    auto it = clips_.find(clip);
    return it == clips_.end() ? 0.f : it->second.seconds;
}

eng::AudioVoiceId OpenAlDevice::CreateVoice() {
    const eng::AudioVoiceId id = nextVoice_++;
    voices_[id] = Voice{};
    return id;
}

void OpenAlDevice::DestroyVoice(eng::AudioVoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    MakeCurrent();
    if (it->second.main.source) ReleaseSource(it->second.main.source);
    for (auto& s : it->second.shots) ReleaseSource(s.source);
    voices_.erase(it);
}

OpenAlDevice::Voice* OpenAlDevice::Find(eng::AudioVoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const OpenAlDevice::Voice* OpenAlDevice::Find(eng::AudioVoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

// Carries the voice's settings over to one channel's source. It runs at the start of a sound and
// again on each Configure, so a change also reaches sounds already playing, with volumeScale kept
// as a factor.
void OpenAlDevice::Apply(const Voice& voice, const Channel& channel) const {
    const eng::VoiceSettings& s = voice.settings;
    const ALuint src = channel.source;
    alSourcef(src, AL_GAIN, std::max(0.f, s.gain * channel.volumeScale));
    alSourcef(src, AL_PITCH, std::max(0.f, s.pitch));
    // A streamed channel loops in its decoder.
    alSourcei(src, AL_LOOPING, &channel == &voice.main && s.loop && !channel.stream ? AL_TRUE : AL_FALSE);
    auto clip = clips_.find(channel.clip);
    const bool stereo = clip != clips_.end() && clip->second.channels == 2;
    // Stereo clips go straight to the matching output channels and are not panned.
    alSourcei(src, AL_DIRECT_CHANNELS_SOFT, stereo ? AL_TRUE : AL_FALSE);
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    const float pan = std::clamp(s.pan, -1.f, 1.f);
    // Puts a mono sound on a half circle of radius 1 in front of the listener: a pan of 0.6 gives
    // x = 0.6 and z = -0.8, and a pan of 0 gives straight ahead.
    alSource3f(src, AL_POSITION, stereo ? 0.f : pan, 0.f, stereo ? 0.f : -std::sqrt(1.f - pan * pan));
}

void OpenAlDevice::Detach(unsigned source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
}

// Readies a channel that already has a source to play the clip from its start, without starting
// it. The clip must exist, since at() throws otherwise; both callers check that first. A streamed
// clip gets a decoder and empty blocks here, and the caller fills them with Refill after Apply.
void OpenAlDevice::Bind(Channel& channel, eng::AudioClipId clip) {
    // Detached before the old stream is reset, because that deletes buffers the source may still
    // hold.
    Detach(channel.source);
    channel.stream.reset();
    channel.clip = clip;
    Clip& c = clips_.at(clip);
    if (c.stream && decodeWhole_) DecodeWhole(c);
    if (!c.stream) {
        alSourcei(channel.source, AL_BUFFER, ALint(c.buffer));
        return;
    }
    std::string error;
    auto decoder = VorbisStream::Open(c.stream, error);
    if (!decoder) {
        eng::Log::Once("audio-stream", "[AUDIO] a streamed clip does not decode: " + error);
        return;
    }
    channel.stream = std::make_unique<Streaming>();
    channel.stream->decoder = std::move(decoder);
    channel.stream->buffers.resize(kStreamBlocks);
    alGenBuffers(kStreamBlocks, channel.stream->buffers.data());
    channel.stream->free = channel.stream->buffers;
}

// Turns a streamed clip into a buffered one for good, so later plays share the buffer. On failure
// the clip is left as it was.
void OpenAlDevice::DecodeWhole(Clip& clip) {
    std::string error;
    auto pcm = DecodeSound(*clip.stream, error);
    if (!pcm) return;  // it goes on streaming, which says why if it fails too
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, pcm->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm->samples.data(),
                 ALsizei(pcm->samples.size() * sizeof(int16_t)), pcm->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return;
    }
    clip.buffer = buffer;
    clip.stream.reset();
}

// Takes back the blocks that have been played, then decodes into free ones until none is left or
// the sound ends. Called before the first start and then from RefillStreams.
void OpenAlDevice::Refill(Channel& channel, bool loop) {
    Streaming& s = *channel.stream;
    ALint processed = 0;
    alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !s.queued.empty(); --processed) {
        ALuint b = 0;
        alSourceUnqueueBuffers(channel.source, 1, &b);
        // queued holds the frame count of each block in the order OpenAL plays them, so its front
        // belongs to the buffer just unqueued. The sum feeds PlaybackTime.
        s.playedFrames += uint64_t(s.queued.front());
        s.queued.pop_front();
        s.free.push_back(b);
    }
    VorbisStream& d = *s.decoder;
    decoded_.resize(size_t(kStreamBlockFrames) * d.channels());
    while (!s.free.empty() && !s.ended) {
        const int frames = d.Read(decoded_.data(), kStreamBlockFrames, loop);
        // A short read marks the end: the last part is still queued, but nothing is decoded after
        // it.
        s.ended = frames < kStreamBlockFrames;
        // The free block has not been taken yet, so none is lost.
        if (frames == 0) break;
        const ALuint b = s.free.back();
        s.free.pop_back();
        alBufferData(b, d.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, decoded_.data(),
                     ALsizei(size_t(frames) * d.channels() * sizeof(int16_t)), d.sampleRate());
        alSourceQueueBuffers(channel.source, 1, &b);
        s.queued.push_back(frames);
    }
}

// Keeps every streamed channel supplied and restarts those that stopped for lack of data. A paused
// channel is filled but stays paused.
void OpenAlDevice::RefillStreams() {
    for (auto& [id, v] : voices_) {
        auto refill = [&](Channel& c, bool loop) {
            if (!c.source || !c.stream) return;
            Refill(c, loop);
            ALint state = 0;
            alGetSourcei(c.source, AL_SOURCE_STATE, &state);
            // A stopped source has used up its old blocks, so whatever is queued now is new. At
            // the true end the queue stays empty and the source stays stopped.
            if (state == AL_STOPPED && !c.stream->queued.empty()) alSourcePlay(c.source);  // it ran dry
        };
        refill(v.main, v.settings.loop);
        for (auto& shot : v.shots) refill(shot, false);
    }
}

void OpenAlDevice::Configure(eng::AudioVoiceId voice, const eng::VoiceSettings& settings) {
    Voice* v = Find(voice);
    if (!v) return;
    MakeCurrent();
    // Stored even when nothing plays, because Play takes its clip, priority and loop flag from
    // here.
    v->settings = settings;
    if (v->main.source) Apply(*v, v->main);
    for (auto& s : v->shots) Apply(*v, s);
}

// The source is not deleted but kept for the next AcquireSource. Callers must drop their own
// reference to it, or two channels would share it.
void OpenAlDevice::ReleaseSource(unsigned source) {
    Detach(source);
    freeSources_.push_back(source);
}

// Returns the sources of finished sounds to the pool; paused ones keep theirs.
void OpenAlDevice::ReleaseEnded() {
    RefillStreams();  // a streamed channel that ran dry plays on
    auto ended = [](ALuint src) {
        ALint state = AL_STOPPED;
        alGetSourcei(src, AL_SOURCE_STATE, &state);
        return state == AL_STOPPED;
    };
    for (auto& [id, v] : voices_) {
        if (v.main.source && ended(v.main.source)) {
            ReleaseSource(v.main.source);
            v.main = {};
        }
        std::erase_if(v.shots, [&](const Channel& s) {
            if (!ended(s.source)) return false;
            ReleaseSource(s.source);
            return true;
        });
    }
}

// Finds a source in order of cost: a pooled one, a new one, one whose sound has ended, and finally
// one taken from a less important voice. Returns 0 if all of that fails, and the caller drops its
// sound.
unsigned OpenAlDevice::AcquireSource(int priority) {
    auto takeFree = [this] {
        const unsigned s = freeSources_.back();
        freeSources_.pop_back();
        return s;
    };
    if (!freeSources_.empty()) return takeFree();
    alGetError();
    ALuint fresh = 0;
    alGenSources(1, &fresh);
    if (alGetError() == AL_NO_ERROR) return fresh;
    ReleaseEnded();
    if (!freeSources_.empty()) return takeFree();

    // Steal from the least important sound that is less important than the newcomer.
    Voice* victim = nullptr;
    // A larger number means less important: for a newcomer of 128, a voice at 250 gives way before
    // one at 200, and one at 128 is left alone.
    for (auto& [id, v] : voices_)
        if ((v.main.source || !v.shots.empty()) && v.settings.priority > priority &&
            (!victim || v.settings.priority > victim->settings.priority))
            victim = &v;
    if (!victim) return 0;
    unsigned src = 0;
    if (!victim->shots.empty()) {
        // The oldest one-shot goes before the main sound. The source is read and detached first,
        // since the erase destroys the channel along with any streamed buffers.
        src = victim->shots.front().source;
        Detach(src);
        victim->shots.erase(victim->shots.begin());
    } else {
        src = victim->main.source;
        Detach(src);
        victim->main = {};
    }
    // Handed straight to the newcomer without passing through the pool.
    return src;
}

void OpenAlDevice::Play(eng::AudioVoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    MakeCurrent();
    // Without a valid clip the whole voice falls silent, one-shots included.
    if (!clips_.contains(v->settings.clip)) {
        Stop(voice);
        return;
    }
    // A voice already playing keeps its source, and Bind starts it over from the beginning.
    if (!v->main.source) v->main.source = AcquireSource(v->settings.priority);
    if (!v->main.source) {
        eng::Log::Once("audio-no-channel", "[AUDIO] no free mixer channel: a sound was dropped");
        return;
    }
    Bind(v->main, v->settings.clip);
    Apply(*v, v->main);
    // The queue needs data before the start, because a source with nothing queued stops at once.
    if (v->main.stream) Refill(v->main, v->settings.loop);
    alSourcePlay(v->main.source);
    // Also wakes one-shots left paused by an earlier Pause.
    Resume(voice);
}

void OpenAlDevice::PlayOneShot(eng::AudioVoiceId voice, eng::AudioClipId clip, float volumeScale) {
    Voice* v = Find(voice);
    if (!v || !clips_.contains(clip)) return;
    MakeCurrent();
    // Kept apart from the voice until it plays, so several one-shots can overlap each other and
    // the main sound.
    Channel shot;
    shot.source = AcquireSource(v->settings.priority);
    if (!shot.source) {
        eng::Log::Once("audio-no-channel", "[AUDIO] no free mixer channel: a sound was dropped");
        return;
    }
    shot.volumeScale = volumeScale;
    Bind(shot, clip);
    Apply(*v, shot);
    if (shot.stream) Refill(shot, false);
    alSourcePlay(shot.source);
    v->shots.push_back(std::move(shot));
}

void OpenAlDevice::Stop(eng::AudioVoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    MakeCurrent();
    // Released before the channels are cleared, so that streamed buffers are no longer queued when
    // they are deleted.
    if (v->main.source) ReleaseSource(v->main.source);
    v->main = {};
    for (auto& s : v->shots) ReleaseSource(s.source);
    v->shots.clear();
}

void OpenAlDevice::Pause(eng::AudioVoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    MakeCurrent();
    if (v->main.source) alSourcePause(v->main.source);
    for (auto& s : v->shots) alSourcePause(s.source);
}

void OpenAlDevice::Resume(eng::AudioVoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    MakeCurrent();
    auto resume = [](ALuint src) {
        ALint state = 0;
        alGetSourcei(src, AL_SOURCE_STATE, &state);
        // Only paused sources are started: playing a finished or running one again would restart
        // it from the beginning.
        if (state == AL_PAUSED) alSourcePlay(src);
    };
    if (v->main.source) resume(v->main.source);
    for (auto& s : v->shots) resume(s.source);
}

// True if the main sound or any one-shot is running; a paused voice counts as not playing.
bool OpenAlDevice::IsPlaying(eng::AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v) return false;
    MakeCurrent();
    auto playing = [](ALuint src) {
        ALint state = 0;
        alGetSourcei(src, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    };
    if (v->main.source && playing(v->main.source)) return true;
    return std::any_of(v->shots.begin(), v->shots.end(), [&](const Channel& s) { return playing(s.source); });
}

float OpenAlDevice::PlaybackTime(eng::AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v || !v->main.source) return 0;
    MakeCurrent();
    if (const Streaming* s = v->main.stream.get()) {
        // The queue's offset counts from its oldest buffer; what played before is counted apart.
        ALint offset = 0;
        alGetSourcei(v->main.source, AL_SAMPLE_OFFSET, &offset);
        const uint64_t frames = s->decoder->frames();
        // The remainder brings a looping sound back into the clip: with 300000 frames at 48 kHz,
        // 37 blocks played (303104) and an offset of 1000, 4104 frames remain, or 0.0855 s.
        return float((s->playedFrames + uint64_t(std::max(0, offset))) % frames) / float(s->decoder->sampleRate());
    }
    ALfloat t = 0;
    alGetSourcef(v->main.source, AL_SEC_OFFSET, &t);
    return t;
}

// Mixes the next frames into the caller's array, which must hold two floats per frame. A request
// for 2500 is mixed in steps of 1024, 1024 and 452. For a sound card it does nothing and leaves
// the array untouched.
void OpenAlDevice::Render(float* interleavedStereo, int frames) {
    if (!renderSamples_ || frames <= 0) return;
    MakeCurrent();
    for (int done = 0; done < frames;) {
        RefillStreams();
        const int n = std::min(kLoopbackStep, frames - done);
        renderSamples_(device_, interleavedStereo + 2 * size_t(done), n);
        done += n;
    }
}

void OpenAlDevice::Advance(float seconds) {
    MakeCurrent();
    if (renderSamples_ && seconds > 0) {
        // The fraction of a frame is carried over: 800.4 frames mix 800 now and leave 0.4 for the
        // next call, so short steps do not lose time.
        pendingFrames_ += double(seconds) * kLoopbackRate;
        int frames = int(pendingFrames_);
        pendingFrames_ -= frames;
        constexpr int kChunk = 4096;
        // Mixed in pieces so that a long step needs no larger array: 10000 frames go out as 4096,
        // 4096 and 1808. The sink must use or copy each piece before it returns, as the next one
        // overwrites it.
        scratch_.resize(kChunk * 2);
        while (frames > 0) {
            const int n = std::min(frames, kChunk);
            Render(scratch_.data(), n);
            if (sink_) sink_(scratch_.data(), n);
            frames -= n;
        }
    }
    // Runs in both modes, and on a sound card this is what keeps streams supplied between plays.
    ReleaseEnded();
}

// Never returns null: without a usable sound card the caller gets a silent device.
std::unique_ptr<eng::AudioDevice> OpenAudioOutput() {
    if (auto d = OpenAlDevice::Open(OpenAlDevice::Mode::Output)) return d;
    Warn("playing without sound");
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace plat
