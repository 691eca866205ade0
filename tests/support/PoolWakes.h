// Test support: whether painting woke Qt's pooled threads, counted in /proc (Linux).
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <QThread>

namespace bf::test {

// Context switches of the process's pooled threads so far, and one for each such thread there
// is: a pool that starts a thread or wakes one changes it. 0 where there is no /proc.
inline long PoolWakes()
{
    long wakes = 0;
    const QString tasks = QStringLiteral("/proc/self/task/");
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks + task + QStringLiteral("/comm"));
        if (!name.open(QIODevice::ReadOnly) || !name.readAll().startsWith("Thread (pooled)"))
            continue;
        QFile status(tasks + task + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        ++wakes;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches")
                || line.startsWith("nonvoluntary_ctxt_switches"))
                wakes += line.mid(line.indexOf(':') + 1).trimmed().toLong();
    }
    return wakes;
}

// PoolWakes once the pooled threads are still: a thread that has just handed back its part of a
// fill goes to sleep a moment later, which counts as a switch.
inline long StillPoolWakes()
{
    long wakes = PoolWakes();
    for (int i = 0; i < 100; ++i) {
        QThread::msleep(20);
        const long now = PoolWakes();
        if (now == wakes)
            break;
        wakes = now;
    }
    return wakes;
}

// Whether PoolWakes sees Qt's raster engine split a tall fill over its thread pool: false where
// this Qt paints without the pool or the threads cannot be counted.
inline bool PoolWakesShow()
{
    QImage image(40, 400, QImage::Format_ARGB32_Premultiplied);
    QLinearGradient shades(0, 0, 40, 0);
    shades.setColorAt(0, Qt::white);
    shades.setColorAt(1, Qt::gray);
    const long before = StillPoolWakes();
    QPainter(&image).fillRect(image.rect(), shades);
    return PoolWakes() != before;
}

} // namespace bf::test
