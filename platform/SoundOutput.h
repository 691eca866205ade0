// The sound device. It lives in a library of its own (brackenfold_sound, beside the program)
// that is loaded on the first sound, so that starting the program never waits for the sound
// system and its libraries; without that library the program stays silent.
#pragma once

#include <QByteArray>

namespace bf {

// The PCM samples of a WAV file and how to play them.
struct WavSound {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    bool isFloat = false;
    QByteArray samples;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Plays `sound` without waiting; a sound still playing is cut off. Without a sound device
    // nothing plays.
    virtual void play(const WavSound& sound) = 0;
    virtual void stop() = 0;
};

// The library's one entry: makes the sound output (the caller owns it).
using CreateSoundOutput = SoundOutput* (*)();
inline constexpr char kSoundLibrary[] = "brackenfold_sound";
inline constexpr char kCreateSoundOutput[] = "bfCreateSoundOutput";

} // namespace bf
