// The counting window's side of the counting engine, and its key preview.
#include "counting/window/frmMainHost.h"

#include "counting/window/frmMain.h"
#include "datasheet/SheetState.h"
#include "platform/Platform.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace bf {

QDateTime frmMainHost::now() { return w.platform.now(); }

// The box takes the keyboard: releases made while it shows never reach the window, so the held
// keys end once the stroke that asked is over.
bool frmMainHost::askYesNo(const QString& text, const QString& title)
{
    const bool yes
        = w.platform.messageBox(text, title, MsgIcon::None, MsgButtons::YesNo) == MsgAnswer::Yes;
    w.ReleaseHeldKeys();
    return yes;
}

void frmMainHost::beep() { w.platform.beep(); }
void frmMainHost::playSound(const QByteArray& wav) { w.platform.playSound(wav); }
void frmMainHost::saveSheet(int mode) { w.SaveKeySave(mode); }
void frmMainHost::writeBackup() { w.AlarmBackup(); }
void frmMainHost::startTimer1() { w.Timer1.start(); }
void frmMainHost::stopTimer1() { w.Timer1.stop(); }
void frmMainHost::historyAppended(const QString& text) { w.AppendHistoryDisplay(text); }

void frmMainHost::countStartStamped() { w.Label14[1]->setText(w.st.Dates[w.st.CurSample][2]); }

void frmMainHost::clearFocusSink()
{
    if (!w.Text99->text().isEmpty())
        w.Text99->clear();
}

void frmMainHost::focusSink() { w.FocusBack(); }
void frmMainHost::showTab(int tab) { w.ShowPage(tab); }

void frmMainHost::enableWindow()
{
    if (!w.isEnabled())
        w.setEnabled(true);
}

// The selector follows without raising its own handler, which would switch samples again. It
// lists the samples in column order, so the shown one is found by position: two samples may
// share a name.
void frmMainHost::sampleShown()
{
    w.ShowSample();
    const QSignalBlocker quiet(w.Combo2);
    w.Combo2->setCurrentIndex(w.st.CurSample - 1); // by position: names may repeat
}

void frmMainHost::strokeDiagramHook() { w.host.DiagramAfterStroke(); }
void frmMainHost::basisChanged() { w.host.DiagramBasisChanged(); }

bool frmMainKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &w)
            return false;
        if (event->type() == QEvent::InputMethod)
            return !w.st.AmendMode; // typed text never lands in a box while counting
        return w.PreviewKeyEvent(static_cast<QKeyEvent*>(event));
    }
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        if (watched == &w)
            w.ReleaseHeldKeys();
        return false;
    case QEvent::Show: {
        // A popup (the sample list, a menu) takes the keyboard without deactivating the window:
        // the releases made while it shows go to it.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget != &w && widget->windowType() == Qt::Popup)
            w.ReleaseHeldKeys();
        return false;
    }
    case QEvent::EnabledChange:
        if (watched == &w && !w.isEnabled())
            w.ReleaseHeldKeys();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched == w.Command6)
            w.Command6_MouseDown();
        return false;
    case QEvent::MouseButtonRelease:
        if (watched == w.Command6)
            w.Command6_MouseUp();
        else if (watched == w.Text0)
            w.Text0_MouseUp();
        else if (std::find(w.Text3.begin(), w.Text3.end(), watched) != w.Text3.end())
            w.Text3_MouseUp();
        return false;
    case QEvent::FocusIn:
        if (std::find(w.Text3.begin(), w.Text3.end(), watched) != w.Text3.end())
            w.Text3_GotFocus();
        return false;
    default:
        return false;
    }
}

} // namespace bf
