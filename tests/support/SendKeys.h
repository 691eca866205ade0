// Key and mouse events delivered the way the window system delivers them, for window tests and
// benchmarks: a key press first offers itself as a shortcut, then reaches the widget.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

// Qt's own entry for the shortcut map, as the window system uses it for every key press.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
    Qt::KeyboardModifiers mods, const QString& text = QString(), bool autorep = false,
    ushort count = 1);
// Qt's own entry for a mouse event from the window system, as QTest uses it.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
    Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods,
    int timestamp);

namespace bf::test {

// The text a US keyboard types for a letter key, empty for other keys and with Ctrl or Alt.
inline QString TypedText(int key, Qt::KeyboardModifiers mods)
{
    if (key < Qt::Key_A || key > Qt::Key_Z || (mods & ~Qt::ShiftModifier))
        return QString();
    return QString(QChar(mods & Qt::ShiftModifier ? key : key + 32));
}

// One key event to `target`; true when a shortcut took the press.
inline bool SendKey(
    QWidget* target, bool press, int key, Qt::KeyboardModifiers mods = {}, bool autoRepeat = false)
{
    const QString text = TypedText(key, mods);
    if (press && qt_sendShortcutOverrideEvent(target, 0, key, mods, text, autoRepeat))
        return true;
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, mods, text, autoRepeat);
    QApplication::sendEvent(target, &event);
    return false;
}

inline void SendMouse(QWidget* target, bool press, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QMouseEvent event(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at,
        target->mapToGlobal(at), button, press ? button : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A mouse press or release of `button` on the middle of `target`, as the window system hands it
// to the target's window: Qt gives a pressed widget the focus by its focus policy before any
// filter of the widget sees the press.
inline void MouseThroughWindow(QWidget* target, QEvent::Type type, Qt::MouseButton button)
{
    static int time = 1000;
    time += 1000; // no two presses make a double-click
    QWidget* top = target->window();
    const QPointF at = target->mapTo(top, QPointF(target->width() / 2.0, target->height() / 2.0));
    const bool press = type == QEvent::MouseButtonPress;
    qt_handleMouseEvent(top->windowHandle(), at, top->mapToGlobal(at),
        press ? Qt::MouseButtons(button) : Qt::NoButton, button, type, Qt::NoModifier, time);
}

// Shows and activates a window, letting the window system catch up.
inline bool ActivateWindow(QWidget* window)
{
    window->show();
    window->activateWindow();
    for (int i = 0; i < 200 && !window->isActiveWindow(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return window->isActiveWindow();
}

} // namespace bf::test
