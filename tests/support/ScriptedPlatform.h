// Test double of the platform: queued answers, file names and colours; records what was shown.
#pragma once

#include "platform/Platform.h"

#include <QImage>
#include <QList>
#include <QQueue>
#include <functional>

namespace bf {

class ScriptedPlatform : public Platform {
public:
    struct Box {
        QString text;
        QString title;
        MsgIcon icon;
        MsgButtons buttons;
        MsgAnswer answer; // what the box answered, queued or not
    };

    ScriptedPlatform();

    // --- Script: each question box, dialog or colour request takes the oldest queued item.
    // A box with only Ok answers Ok; it takes a queued Ok if that is next, and nothing else.
    void queueAnswer(MsgAnswer answer) { answers.enqueue(answer); }
    // std::nullopt stands for Cancel.
    void queueOpenFile(std::optional<QString> path) { openFiles.enqueue(std::move(path)); }
    void queueSaveFile(std::optional<QString> path) { saveFiles.enqueue(std::move(path)); }
    void queueColour(std::optional<quint32> colour) { colours.enqueue(colour); }
    void setNow(const QDateTime& time) { clock = time; }
    void advance(qint64 ms) { clock = clock.addMSecs(ms); }
    void setScreenSize(QSize size) { screen = size; }
    void setProgramFolder(const QString& folder) { folder_ = folder; }
    // Runs while a box is "showing", before it answers: lets a test look at the state then.
    std::function<void(const Box&)> onBox;

    // --- Record of what the program did.
    QList<Box> boxes;
    // Questions shown with nothing queued, or with a queued answer that is not one of their
    // buttons: each answered with its most cautious button (No for Yes/No, Cancel otherwise).
    // Tests assert this stays 0.
    int unscriptedBoxes = 0;
    QList<FileRequest> openRequests;
    QList<FileRequest> saveRequests;
    QList<quint32> colourRequests; // the initial colour of each request
    int unscriptedDialogs = 0; // file or colour dialogs with nothing queued (cancelled)
    int beeps = 0;
    QList<QByteArray> sounds; // every buffer played, as handed in
    QImage clipboardImage;
    QList<Pointer> pointers; // every pointer set, in order

    const Box& lastBox() const { return boxes.last(); }
    Pointer pointer() const { return pointers.isEmpty() ? Pointer::Default : pointers.last(); }

    // --- Platform
    MsgAnswer messageBox(
        const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons) override;
    std::optional<QString> openFileName(const FileRequest& request) override;
    std::optional<QString> saveFileName(const FileRequest& request) override;
    std::optional<quint32> chooseColour(quint32 initial) override;
    void beep() override { ++beeps; }
    void playSound(const QByteArray& wav) override { sounds.append(wav); }
    QDateTime now() override { return clock; }
    void setClipboardImage(const QImage& image) override { clipboardImage = image; }
    QSize screenSize() override { return screen; }
    QString programFolder() override { return folder_; }
    void setPointer(Pointer pointer) override { pointers.append(pointer); }

    // Queued items not yet taken, so a test can check that all were used.
    QQueue<MsgAnswer> answers;
    QQueue<std::optional<QString>> openFiles;
    QQueue<std::optional<QString>> saveFiles;
    QQueue<std::optional<quint32>> colours;

private:
    std::optional<QString> takeFileName(QQueue<std::optional<QString>>& queue);

    QDateTime clock;
    QSize screen { 1920, 1080 };
    QString folder_;
};

} // namespace bf
