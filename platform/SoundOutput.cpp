// The sound device through Qt Multimedia: built as the library the program loads on its first
// sound.
#include "platform/SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <memory>

namespace bf {
namespace {

    // Plays one WAV sound at a time through the default output device; each play first tears down
    // the previous sink, so a new sound cuts off the old one.
    class QtSoundOutput : public SoundOutput {
    public:
        ~QtSoundOutput() override { stop(); }

        void play(const WavSound& sound) override
        {
            // The old sink must stop and buffer_ must close before buffer_ takes new data:
            // QBuffer::setData does nothing while the buffer is open.
            stop();
            const QAudioDevice device = QMediaDevices::defaultAudioOutput();
            if (device.isNull())
                return; // no sound device: stay silent
            QAudioFormat format;
            format.setChannelCount(sound.channels);
            format.setSampleRate(sound.sampleRate);
            // parseWav only lets float through at 32 bits, and only 8, 16 or 32 bits at all, so
            // the last branch is the 32-bit integer case; 8-bit WAV samples are unsigned.
            format.setSampleFormat(sound.isFloat ? QAudioFormat::Float
                    : sound.bitsPerSample == 8   ? QAudioFormat::UInt8
                    : sound.bitsPerSample == 16  ? QAudioFormat::Int16
                                                 : QAudioFormat::Int32);
            // A format the device cannot take plays nothing; no conversion is tried.
            if (!device.isFormatSupported(format))
                return;
            samples_ = sound.samples;
            buffer_.setData(samples_);
            buffer_.open(QIODevice::ReadOnly);
            sink_ = std::make_unique<QAudioSink>(device, format);
            QAudioSink* playing = sink_.get();
            // The sink is the connection's context, so the connection goes away with the sink when
            // sink_ is reset.
            QObject::connect(
                playing, &QAudioSink::stateChanged, playing, [playing](QAudio::State state) {
                    // Idle means the buffer has run dry; the sink object itself stays until the
                    // next play or stop.
                    if (state == QAudio::IdleState)
                        playing->stop(); // played to the end: give the device back
                });
            sink_->start(&buffer_);
        }

        void stop() override
        {
            if (sink_) {
                sink_->stop();
                sink_.reset();
            }
            buffer_.close();
        }

    private:
        std::unique_ptr<QAudioSink> sink_;
        QBuffer buffer_;
        QByteArray samples_;
    };

} // namespace
} // namespace bf

// The function is extern "C" so its symbol is the plain name in kCreateSoundOutput, which
// QLibrary::resolve looks up; the caller owns the object it returns.
extern "C" Q_DECL_EXPORT bf::SoundOutput* bfCreateSoundOutput() { return new bf::QtSoundOutput; }
