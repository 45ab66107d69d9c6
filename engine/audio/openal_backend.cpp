/*
 * Plays clips through OpenAL, which it loads at run time and calls through a table of function
 * pointers. OpenDevice and OpenLoopback quieten the libraries, fill that table, open a device and
 * start a context on it; if any step fails they return null and the half-built Impl cleans up
 * after itself. After that, callers work with voice numbers: AcquireVoice hands one out, SetClip
 * attaches a clip's buffer, Play and the other controls act on its source, and ReleaseVoice
 * returns it for reuse. The function table and the current context are shared by the whole
 * process, while sources and uploaded buffers belong to one Impl.
 */
#include "engine/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <dlfcn.h>

#include <cassert>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Has exactly the signature of ALSA's error handler, variadic tail included, so its address can be
// passed as one.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// While it looks for an output, OpenAL Soft prints its own errors, and so does the ALSA library
// it loads (nine lines on a machine without a sound card), before the device's one warning says
// what matters. Both are quietened before the first call into OpenAL. Whoever sets
// ALSOFT_LOGLEVEL wants the libraries' own account and gets all of it.
void QuietLibraryLogging() {
    // A static initialiser runs once per process, so opening further backends skips all of this.
    static const bool quiet = [] {
        if (std::getenv("ALSOFT_LOGLEVEL")) return false;
        // The final 0 means an existing value is not overwritten.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        // The same library OpenAL Soft opens later; it stays loaded, so the handler stays set.
        if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
            using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
            // If the library or the symbol is missing, the handler is just not installed;
            // quietening never makes opening a backend fail.
            if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
                set(&IgnoreAlsaError);
        }
        return true;
    }();
    (void)quiet;
}

// OpenAL, opened with the first backend rather than with the executable: a headless run never
// makes a sound, and loading the library (and what it needs) cost every start-up its share.
struct AlApi {
    // decltype takes each signature from the OpenAL headers without evaluating the name, so the
    // executable needs no link to the library and a pointer cannot drift from its declaration.
    decltype(&alSourcei) Sourcei;
    decltype(&alGetError) GetError;
    decltype(&alSourceStop) SourceStop;
    decltype(&alDeleteBuffers) DeleteBuffers;
    decltype(&alSourcef) Sourcef;
    decltype(&alSourcePlay) SourcePlay;
    decltype(&alSourceRewind) SourceRewind;
    decltype(&alSourcePause) SourcePause;
    decltype(&alSource3f) Source3f;
    decltype(&alListenerf) Listenerf;
    decltype(&alGetSourcei) GetSourcei;
    decltype(&alGenSources) GenSources;
    decltype(&alGenBuffers) GenBuffers;
    decltype(&alDistanceModel) DistanceModel;
    decltype(&alDeleteSources) DeleteSources;
    decltype(&alBufferData) BufferData;
    decltype(&alcGetProcAddress) GetProcAddress;
    decltype(&alcMakeContextCurrent) MakeContextCurrent;
    decltype(&alcOpenDevice) OpenDevice;
    decltype(&alcIsExtensionPresent) IsExtensionPresent;
    decltype(&alcDestroyContext) DestroyContext;
    decltype(&alcCreateContext) CreateContext;
    decltype(&alcCloseDevice) CloseDevice;
};

// Null until every function is bound, so a non-null value means the whole table can be called.
AlApi* g_al = nullptr;

// Function is deduced from the field passed in, so the cast always matches that field's type. A
// missing symbol leaves the field null and returns false.
template <class Function>
bool Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// False, saying why, when the library cannot be loaded; it stays loaded for the process.
bool LoadAl(std::string& error) {
    // Static because g_al keeps pointing at it after this function returns.
    static AlApi api;
    if (g_al) return true;
    // RTLD_NOW resolves the library's symbols here, so an unresolved one is reported as an error
    // now and not in the middle of a later call.
    void* library = dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = std::string("the sound library cannot be loaded: ") + dlerror();
        return false;
    }
    bool all = true;
    all &= Bind(library, "alSourcei", api.Sourcei);
    all &= Bind(library, "alGetError", api.GetError);
    all &= Bind(library, "alSourceStop", api.SourceStop);
    all &= Bind(library, "alDeleteBuffers", api.DeleteBuffers);
    all &= Bind(library, "alSourcef", api.Sourcef);
    all &= Bind(library, "alSourcePlay", api.SourcePlay);
    all &= Bind(library, "alSourceRewind", api.SourceRewind);
    all &= Bind(library, "alSourcePause", api.SourcePause);
    all &= Bind(library, "alSource3f", api.Source3f);
    all &= Bind(library, "alListenerf", api.Listenerf);
    all &= Bind(library, "alGetSourcei", api.GetSourcei);
    all &= Bind(library, "alGenSources", api.GenSources);
    all &= Bind(library, "alGenBuffers", api.GenBuffers);
    all &= Bind(library, "alDistanceModel", api.DistanceModel);
    all &= Bind(library, "alDeleteSources", api.DeleteSources);
    all &= Bind(library, "alBufferData", api.BufferData);
    all &= Bind(library, "alcGetProcAddress", api.GetProcAddress);
    all &= Bind(library, "alcMakeContextCurrent", api.MakeContextCurrent);
    all &= Bind(library, "alcOpenDevice", api.OpenDevice);
    all &= Bind(library, "alcIsExtensionPresent", api.IsExtensionPresent);
    all &= Bind(library, "alcDestroyContext", api.DestroyContext);
    all &= Bind(library, "alcCreateContext", api.CreateContext);
    all &= Bind(library, "alcCloseDevice", api.CloseDevice);
    if (!all) {
        error = "the sound library libopenal.so.1 lacks a function the game calls";
        return false;
    }
    // Set last: after a failure g_al is still null, and the next attempt to open a backend tries
    // the load again.
    g_al = &api;
    return true;
}

// Only backends call it, and each exists only once LoadAl has succeeded.
const AlApi& Al() { return *g_al; }

}  // namespace

// Owns the device, the context, the sources and the buffers. A voice number is an index into
// voices, whose entries are never removed, so it stays valid for the backend's life.
struct OpenAlBackend::Impl {
    struct Buffer {
        // Weak, so an uploaded buffer does not keep its clip alive; expiry marks the buffer as
        // ready to drop.
        std::weak_ptr<const AudioClip> clip;
        ALuint name = 0;
    };
    struct Voice {
        ALuint source = 0;
        bool inUse = false;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // loopback only
    std::vector<Voice> voices;
    std::unordered_map<uint64_t, Buffer> buffers;  // by clip id

    // The order matters: sources go first because OpenAL refuses to delete a buffer still attached
    // to one, and both need the context current. The context must then be released before it is
    // destroyed, and destroyed before its device closes. The null checks serve an Impl whose
    // opening failed halfway.
    ~Impl() {
        for (Voice& v : voices) Al().DeleteSources(1, &v.source);
        for (auto& [id, buffer] : buffers) Al().DeleteBuffers(1, &buffer.name);
        Al().MakeContextCurrent(nullptr);
        if (context) Al().DestroyContext(context);
        if (device) Al().CloseDevice(device);
    }

    // Makes the context that every later AL call goes to.
    bool Start(const ALCint* attributes, std::string& error) {
        // The device must already be set; null attributes leave the output format to OpenAL.
        context = Al().CreateContext(device, attributes);
        if (!context || !Al().MakeContextCurrent(context)) {
            error = "could not create an OpenAL context";
            return false;
        }
        // Turns off distance attenuation, so only gains decide how loud a voice is.
        Al().DistanceModel(AL_NONE);
        return true;
    }

    ALuint source(uint32_t voice) const { return voices[voice].source; }

    void DropBuffersOfGoneClips() {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                Al().DeleteBuffers(1, &it->second.name);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Returns the clip's buffer, uploading it on first use. Only a miss sweeps out expired
    // buffers, so a repeated clip costs one lookup. On failure it returns 0, which SetClip
    // attaches as "no buffer"; nothing is cached, so the next SetClip tries again. The clip must
    // not be null.
    ALuint BufferOf(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = buffers.find(clip->id()); it != buffers.end()) return it->second.name;
        DropBuffersOfGoneClips();
        ALuint name = 0;
        // OpenAL holds an error until it is read, so this clears any older one and the check below
        // judges only this upload.
        Al().GetError();
        Al().GenBuffers(1, &name);
        ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        std::span<const int16_t> pcm = clip->pcm();
        // The size is in bytes: 44100 mono samples of 16 bits make 88200. OpenAL copies the
        // samples, so the clip may go away afterwards.
        Al().BufferData(name, format, pcm.data(), ALsizei(pcm.size_bytes()), clip->frequency());
        if (Al().GetError() != AL_NO_ERROR) {
            Log::Error("AudioClip \"" + clip->name() + "\" could not be loaded into OpenAL");
            Al().DeleteBuffers(1, &name);
            return 0;
        }
        buffers[clip->id()] = Buffer{clip, name};
        return name;
    }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
OpenAlBackend::~OpenAlBackend() = default;

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice(const std::string& deviceName, std::string& error) {
    // Must precede LoadAl, since OpenAL Soft reads its log level from the environment.
    QuietLibraryLogging();
    if (!LoadAl(error)) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->device = Al().OpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!impl->device) {
        error = deviceName.empty() ? "no sound output could be opened"
                                   : "the sound output \"" + deviceName + "\" could not be opened";
        return nullptr;
    }
    if (!impl->Start(nullptr, error)) return nullptr;
    // Plain new, because make_unique cannot reach the private constructor.
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate, std::string& error) {
    QuietLibraryLogging();
    if (!LoadAl(error)) return nullptr;
    // A null device asks about the library itself, before any device is open.
    if (!Al().IsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "this OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    // Extension functions are looked up through OpenAL itself, so they are not part of the table
    // LoadAl binds.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(Al().GetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supports = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        Al().GetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(Al().GetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    impl->device = open(nullptr);
    if (!impl->device) {
        error = "the OpenAL loopback device could not be opened";
        return nullptr;
    }
    if (!supports(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error = "the OpenAL loopback device cannot render stereo floats at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    // No HRTF: tests compare plain levels.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
    // A loopback device has no hardware format to fall back on, so the context has to be told
    // channels, sample type and rate.
    if (!impl->Start(attributes, error)) return nullptr;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

void OpenAlBackend::Render(std::span<float> interleavedStereo) {
    assert(impl_->renderSamples && "Render needs the loopback backend");
    // OpenAL counts frames, not floats: a span of 2048 floats asks for 1024 left and right pairs.
    impl_->renderSamples(impl_->device, interleavedStereo.data(), ALCsizei(interleavedStereo.size() / 2));
}

// Takes the lowest free voice, else makes a new source: with voices 0 to 2 and only 1 released it
// returns 1, with none free it returns 3. Returns nullopt when OpenAL will give no more sources. A
// reused voice keeps the looping, gain and pitch last set on it.
std::optional<uint32_t> OpenAlBackend::AcquireVoice() {
    auto& voices = impl_->voices;
    for (uint32_t i = 0; i < voices.size(); ++i) {
        if (!voices[i].inUse) {
            voices[i].inUse = true;
            return i;
        }
    }
    ALuint source = 0;
    Al().GetError();
    Al().GenSources(1, &source);
    if (Al().GetError() != AL_NO_ERROR) return std::nullopt;
    // A position relative to the listener, fixed at zero, puts the voice at the listener.
    Al().Sourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    Al().Source3f(source, AL_POSITION, 0, 0, 0);
    voices.push_back({source, true});
    return uint32_t(voices.size() - 1);
}

void OpenAlBackend::ReleaseVoice(uint32_t voice) {
    ALuint source = impl_->source(voice);
    // Stopping comes first, because the buffer of a playing or paused source cannot be changed.
    Al().SourceStop(source);
    Al().Sourcei(source, AL_BUFFER, 0);  // lets the clip's buffer go once the clip does
    impl_->voices[voice].inUse = false;
}

void OpenAlBackend::SetClip(uint32_t voice, const std::shared_ptr<const AudioClip>& clip) {
    ALuint source = impl_->source(voice);
    Al().SourceStop(source);  // a playing source refuses a new buffer
    // Buffer 0 detaches whatever was attached, so a null clip leaves the voice with nothing to
    // play.
    Al().Sourcei(source, AL_BUFFER, clip ? ALint(impl_->BufferOf(clip)) : 0);
}

void OpenAlBackend::SetLooping(uint32_t voice, bool loop) {
    Al().Sourcei(impl_->source(voice), AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}
void OpenAlBackend::SetGain(uint32_t voice, float gain) { Al().Sourcef(impl_->source(voice), AL_GAIN, gain); }
void OpenAlBackend::SetPitch(uint32_t voice, float pitch) { Al().Sourcef(impl_->source(voice), AL_PITCH, pitch); }

void OpenAlBackend::Play(uint32_t voice) {
    ALuint source = impl_->source(voice);
    // Rewinding first makes a paused voice start from the beginning; SourcePlay alone would resume
    // it.
    Al().SourceRewind(source);
    Al().SourcePlay(source);
}

void OpenAlBackend::Pause(uint32_t voice) {
    if (state(voice) == VoiceState::Playing) Al().SourcePause(impl_->source(voice));
}

void OpenAlBackend::Resume(uint32_t voice) {
    // The check matters: SourcePlay on a stopped voice would start its clip again from the
    // beginning.
    if (state(voice) == VoiceState::Paused) Al().SourcePlay(impl_->source(voice));
}

void OpenAlBackend::Stop(uint32_t voice) { Al().SourceStop(impl_->source(voice)); }

// A source that has not played yet, or was just rewound, is in OpenAL's initial state and counts
// as Stopped.
VoiceState OpenAlBackend::state(uint32_t voice) const {
    ALint value = AL_STOPPED;
    Al().GetSourcei(impl_->source(voice), AL_SOURCE_STATE, &value);
    if (value == AL_PLAYING) return VoiceState::Playing;
    if (value == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped;
}

// The listener's gain scales the whole mix, on top of each voice's own gain.
void OpenAlBackend::SetMasterGain(float gain) { Al().Listenerf(AL_GAIN, gain); }

}  // namespace engine
