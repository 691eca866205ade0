// What a stroke takes from the desktop: the clock, sounds, the beep, a Yes/No question and a
// message.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace bf {

// The program's platform (bf::Platform) gives these; the engine tests give a recorder.
class CountingServices {
public:
    virtual ~CountingServices() = default;

    // Local time with at least hundredths of a second.
    virtual QDateTime now() = 0;
    virtual void beep() = 0;
    // Plays a whole WAV file held in memory without waiting; a new sound cuts the old.
    virtual void playSound(const QByteArray& wav) = 0;
    // A modal question with Yes and No, no icon; true for Yes.
    virtual bool askYesNo(const QString& text, const QString& title) = 0;
    // A modal message with OK and the exclamation icon.
    virtual void warn(const QString& text, const QString& title) = 0;
};

} // namespace bf
