// The platform of the running program: Qt message boxes, dialogs, sound, clock and clipboard.
#pragma once

#include "platform/Platform.h"
#include "platform/SoundOutput.h"

#include <QPointer>
#include <memory>

namespace bf {

class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

    MsgAnswer messageBox(
        const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons) override;
    std::optional<QString> openFileName(const FileRequest& request) override;
    std::optional<QString> saveFileName(const FileRequest& request) override;
    std::optional<quint32> chooseColour(quint32 initial) override;
    void beep() override;
    void playSound(const QByteArray& wav) override;
    QDateTime now() override;
    void setClipboardImage(const QImage& image) override;
    QSize screenSize() override;
    QString programFolder() override;
    void setPointer(Pointer pointer) override;

    // "Label(*.csv)|*.csv|All(*.*)|*.*" as Qt name filters ("Label(*.csv)", "All(*.*)").
    static QStringList qtNameFilters(const QString& filter);
    // The suffix a save dialog adds to a name typed without one: "csv" for "*.csv".
    static QString defaultSuffix(const QString& filter);
    // Reads a PCM WAV file; bytes after its data (such as a trailing zero byte) are ignored.
    // std::nullopt when it is no WAV file that can be played.
    static std::optional<WavSound> parseWav(const QByteArray& wav);

private:
    std::optional<QString> runFileDialog(const FileRequest& request, bool save);
    void stopSound();
    void playNow(const QByteArray& wav);

    QString lastFolder_;
    std::unique_ptr<SoundOutput> sound_; // made on the first sound
    bool soundLoaded_ = false;
    QByteArray waitingSound_; // a sound asked for before the event loop ran
    QPointer<QObject> soundWaiter_; // plays it once the first window is on the screen
    qint64 zoneMinute_ = -1; // the minute of the clock the time zone was last looked at in
};

} // namespace bf
