// The platform of the running program: Qt message boxes, dialogs, sound, clock and clipboard.
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtEndian>
#include <algorithm>
#include <ctime>
#include <functional>

namespace bf {

QtPlatform::QtPlatform() = default;

QtPlatform::~QtPlatform()
{
    delete soundWaiter_.data();
    stopSound();
}

// ---- Message boxes

namespace {

    QMessageBox::Icon qtIcon(MsgIcon icon)
    {
        switch (icon) {
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Exclamation:
            return QMessageBox::Warning;
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::None:
            break;
        }
        return QMessageBox::NoIcon;
    }

    // The buttons of a box and the one that Enter presses (the first, as the program's boxes always
    // had it).
    std::pair<QMessageBox::StandardButtons, QMessageBox::StandardButton> qtButtons(
        MsgButtons buttons)
    {
        switch (buttons) {
        case MsgButtons::OkCancel:
            return { QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok };
        case MsgButtons::YesNo:
            return { QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes };
        case MsgButtons::YesNoCancel:
            return { QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes };
        case MsgButtons::Ok:
            break;
        }
        return { QMessageBox::Ok, QMessageBox::Ok };
    }

} // namespace

MsgAnswer QtPlatform::messageBox(
    const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons)
{
    const auto [standard, defaultButton] = qtButtons(buttons);
    QMessageBox box(qtIcon(icon), title, text, standard);
    box.setDefaultButton(defaultButton);
    box.setWindowModality(Qt::ApplicationModal);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    default:
        break;
    }
    // Closed some other way: the answer that changes nothing.
    return buttons == MsgButtons::Ok   ? MsgAnswer::Ok
        : buttons == MsgButtons::YesNo ? MsgAnswer::No
                                       : MsgAnswer::Cancel;
}

// ---- File and colour dialogs

QStringList QtPlatform::qtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString label = parts[i].trimmed();
        const QString patterns
            = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // Qt reads the patterns from the last parentheses; a label that already ends with
        // exactly these patterns needs no second copy.
        if (label.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')')))
            filters << label;
        else
            filters << label + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    if (filters.isEmpty())
        filters << QStringLiteral("All files (*)");
    return filters;
}

QString QtPlatform::defaultSuffix(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return {};
    const QString first = parts[1].split(QLatin1Char(';')).first().trimmed();
    if (!first.startsWith(QStringLiteral("*.")) || first.indexOf(QLatin1Char('*'), 1) >= 0
        || first.contains(QLatin1Char('?')))
        return {};
    return first.mid(2);
}

std::optional<QString> QtPlatform::runFileDialog(const FileRequest& request, bool save)
{
    QFileDialog dialog(nullptr, request.title);
    // Qt's own dialog, so that the default suffix and the overwrite prompt behave the same on
    // every desktop (the prompt then asks about the name that will really be written).
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setNameFilters(qtNameFilters(request.filter));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix(request.filter));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    const QFileInfo proposed(request.proposedName);
    QString folder = request.folder.isEmpty() ? lastFolder_ : request.folder;
    if (request.proposedName.contains(QLatin1Char('/')))
        folder = proposed.absolutePath();
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (!request.proposedName.isEmpty())
        dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().first();
    lastFolder_ = QFileInfo(path).absolutePath();
    return path;
}

std::optional<QString> QtPlatform::openFileName(const FileRequest& request)
{
    return runFileDialog(request, false);
}

std::optional<QString> QtPlatform::saveFileName(const FileRequest& request)
{
    return runFileDialog(request, true);
}

std::optional<quint32> QtPlatform::chooseColour(quint32 initial)
{
    const QColor colour = QColorDialog::getColor(QColor::fromRgb(initial & 0xFFFFFF));
    if (!colour.isValid())
        return std::nullopt;
    return quint32(colour.rgb() & 0xFFFFFF);
}

// ---- Sound

namespace {

    quint32 le32(const QByteArray& b, qsizetype at)
    {
        return qFromLittleEndian<quint32>(b.constData() + at);
    }

    quint16 le16(const QByteArray& b, qsizetype at)
    {
        return qFromLittleEndian<quint16>(b.constData() + at);
    }

} // namespace

std::optional<WavSound> QtPlatform::parseWav(const QByteArray& wav)
{
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return std::nullopt;
    WavSound sound;
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const qsizetype size = le32(wav, at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= wav.size()) {
            const quint16 tag = le16(wav, body);
            sound.channels = le16(wav, body + 2);
            sound.sampleRate = int(le32(wav, body + 4));
            sound.bitsPerSample = le16(wav, body + 14);
            sound.isFloat = tag == 3;
            haveFormat = tag == 1 || tag == 3 || tag == 0xFFFE;
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            // A short file plays what it holds; bytes after the chunk are not sound.
            sound.samples = wav.mid(body, std::min<qsizetype>(size, wav.size() - body));
            const bool known = (sound.bitsPerSample == 8 || sound.bitsPerSample == 16
                                   || sound.bitsPerSample == 32)
                && (!sound.isFloat || sound.bitsPerSample == 32);
            if (!known || sound.channels < 1 || sound.sampleRate < 1)
                return std::nullopt;
            return sound;
        }
        at = body + size + (size & 1); // chunks are padded to even length
    }
    return std::nullopt;
}

void QtPlatform::stopSound()
{
    if (sound_)
        sound_->stop();
}

namespace {

    // Runs `then` once the first window is on the screen (or after a second at the latest, when
    // none comes), from the event loop.
    class AfterFirstExpose : public QObject {
    public:
        explicit AfterFirstExpose(std::function<void()> then)
            : QObject(QCoreApplication::instance())
            , then_(std::move(then))
        {
            QCoreApplication::instance()->installEventFilter(this);
            QTimer::singleShot(1000, this, [this] { Run(); });
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Expose && watched->isWindowType()
                && static_cast<QWindow*>(watched)->isExposed())
                QTimer::singleShot(0, this, [this] { Run(); });
            return false;
        }

    private:
        void Run()
        {
            if (!then_)
                return;
            QCoreApplication::instance()->removeEventFilter(this);
            std::exchange(then_, {})();
            deleteLater();
        }
        std::function<void()> then_;
    };

} // namespace

// The opening sound is asked for while the program starts, before the event loop runs: it waits
// until the counting window is on the screen, so that loading the sound system (on the first
// sound) never delays the window; it still plays as the window appears.
void QtPlatform::playSound(const QByteArray& wav)
{
    if (QThread::currentThread()->loopLevel() == 0 && QCoreApplication::instance()) {
        const bool waiting = !waitingSound_.isNull();
        waitingSound_ = wav;
        if (!waiting)
            soundWaiter_ = new AfterFirstExpose(
                [this] { playNow(std::exchange(waitingSound_, QByteArray())); });
        return;
    }
    playNow(wav);
}

void QtPlatform::playNow(const QByteArray& wav)
{
    stopSound();
    const std::optional<WavSound> parsed = parseWav(wav);
    if (!parsed)
        return;
    if (!soundLoaded_) {
        soundLoaded_ = true;
        QLibrary library(QCoreApplication::applicationDirPath() + QLatin1Char('/')
            + QLatin1String(kSoundLibrary));
        if (auto create = reinterpret_cast<CreateSoundOutput>(library.resolve(kCreateSoundOutput)))
            sound_.reset(create());
    }
    if (sound_)
        sound_->play(*parsed);
}

// ---- Clock, clipboard, screen, folder, pointer

void QtPlatform::beep() { QApplication::beep(); }

// The clock read as local time, as QDateTime::currentDateTime() gives it. That asks the C library
// to look at the time zone file again on every reading, a file system call on every stroke; here
// the zone is looked at again once a minute, so a zone the machine is set to mid-count shows
// within a minute. A summer time change needs no second look: the rules come with the zone.
QDateTime QtPlatform::now()
{
    timespec clock {};
    clock_gettime(CLOCK_REALTIME, &clock);
    if (const qint64 minute = clock.tv_sec / 60; minute != zoneMinute_) {
        tzset();
        zoneMinute_ = minute;
    }
    tm local {};
    if (!localtime_r(&clock.tv_sec, &local))
        return QDateTime::currentDateTime();
    const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const QTime time(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), // no leap second
        int(clock.tv_nsec / 1000000));
    return QDateTime(date, time, Qt::OffsetFromUTC, int(local.tm_gmtoff));
}

void QtPlatform::setClipboardImage(const QImage& image)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(image);
}

QSize QtPlatform::screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

QString QtPlatform::programFolder() { return QCoreApplication::applicationDirPath(); }

void QtPlatform::setPointer(Pointer pointer)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (pointer) {
    case Pointer::Default:
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        return;
    case Pointer::Arrow:
        shape = Qt::ArrowCursor;
        break;
    case Pointer::IBeam:
        shape = Qt::IBeamCursor;
        break;
    case Pointer::Cross:
        shape = Qt::CrossCursor;
        break;
    case Pointer::Hourglass:
        shape = Qt::WaitCursor;
        break;
    case Pointer::SizeNS:
        shape = Qt::SizeVerCursor;
        break;
    case Pointer::SizeWE:
        shape = Qt::SizeHorCursor;
        break;
    case Pointer::SizeAll:
        shape = Qt::SizeAllCursor;
        break;
    case Pointer::SizeNWSE:
        shape = Qt::SizeFDiagCursor;
        break;
    }
    // One override at a time, so that Default always gives the windows their own pointers back.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

} // namespace bf
