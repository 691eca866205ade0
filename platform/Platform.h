// The services the program takes from the desktop: modal boxes, dialogs, sound, clock, clipboard.
// The program gets one Platform; tests give it a ScriptedPlatform with queued answers.
#pragma once

#include "counting/CountingServices.h"

#include <QByteArray>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <optional>

class QImage;

namespace bf {

enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// What a file dialog is asked to show. `filter` is in the "Label(*.csv)|*.csv" form.
struct FileRequest {
    QString title;
    QString filter = QStringLiteral("DataFile(*.csv)|*.csv");
    QString proposedName; // file name or full path shown at first
    QString folder; // start folder, empty for the last one used
    bool overwritePrompt = true; // save dialogs only
};

// SizeNWSE: the diagonal sizing pointer, north-west to south-east.
enum class Pointer { Default, Arrow, IBeam, Cross, Hourglass, SizeNS, SizeWE, SizeAll, SizeNWSE };

// The clock, sounds, the beep, the Yes/No question and the warning come from CountingServices.
class Platform : public CountingServices {
public:
    ~Platform() override = default;

    virtual MsgAnswer messageBox(
        const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons)
        = 0;
    // std::nullopt when the user cancels.
    virtual std::optional<QString> openFileName(const FileRequest& request) = 0;
    virtual std::optional<QString> saveFileName(const FileRequest& request) = 0;
    // Colours are 24-bit RGB values 0xRRGGBB.
    virtual std::optional<quint32> chooseColour(quint32 initial) = 0;

    bool askYesNo(const QString& text, const QString& title) final
    {
        return messageBox(text, title, MsgIcon::None, MsgButtons::YesNo) == MsgAnswer::Yes;
    }
    void warn(const QString& text, const QString& title) final
    {
        messageBox(text, title, MsgIcon::Exclamation, MsgButtons::Ok);
    }

    virtual void setClipboardImage(const QImage& image) = 0;
    virtual QSize screenSize() = 0; // logical pixels
    virtual QString programFolder() = 0; // with "/" separators, no trailing "/"
    virtual void setPointer(Pointer pointer) = 0; // application-wide pointer shape
};

// Plays a sound only while sounds are on (all eight sound files were loaded).
inline void PlayIfSoundOn(Platform& platform, bool soundOn, const QByteArray& wav)
{
    if (soundOn)
        platform.playSound(wav);
}

} // namespace bf
