// A device that takes the first N bytes written and then fails, like a disk that fills up.
#pragma once

#include <QBuffer>

class FailDevice : public QBuffer {
public:
    explicit FailDevice(qint64 limit)
        : limit_(limit)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        const qint64 room = limit_ - size();
        if (room <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        return QBuffer::writeData(data, std::min(len, room));
    }

private:
    qint64 limit_;
};
