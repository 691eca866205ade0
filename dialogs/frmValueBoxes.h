// The form the next-sample and first-sample windows share: the sample's name, its note and six
// parameter rows whose value boxes show "---" while empty.
#pragma once

#include "datasheet/SheetState.h"
#include "platform/Controls.h"
#include "platform/QuoteGuard.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>

namespace bf {

class Platform;

inline void ValueBoxGotFocus(QLineEdit* box)
{
    if (box->text() == kEmptyCell)
        box->clear();
}

inline void ValueBoxLostFocus(QLineEdit* box)
{
    if (box->text().isEmpty())
        box->setText(kEmptyCell);
}

// Runs the focus handling of whichever of boxes[1..6] is `watched`.
template <typename Boxes> void ValueBoxEvent(const Boxes& boxes, QObject* watched, QEvent* event)
{
    for (int k = 1; k <= 6; ++k) {
        if (watched != boxes[k])
            continue;
        if (event->type() == QEvent::FocusIn)
            ValueBoxGotFocus(boxes[k]);
        else if (event->type() == QEvent::FocusOut)
            ValueBoxLostFocus(boxes[k]);
    }
}

// The controls of the form, created in `frame` at their places (twips); the note and the value
// boxes report their events to `filter`.
struct SampleForm {
    QLabel* Label1 = nullptr; // "Name of the ... sample: "
    QLineEdit* Text1 = nullptr; // sample name
    QLabel* Label2 = nullptr; // "Note: "
    QPlainTextEdit* Text2 = nullptr; // note
    std::array<QLabel*, 7> Label3 {}; // [1..6] parameter names
    std::array<QLineEdit*, 7> Text3 {}; // [1..6] parameter values

    // Every box of the form goes into the sheet file: none may take a double quotation mark.
    void FitQuoteGuards(Platform& platform) const
    {
        QuoteGuard::Fit(Text1, platform);
        QuoteGuard::Fit(Text2, platform);
        for (int k = 1; k <= 6; ++k)
            QuoteGuard::Fit(Text3[k], platform);
    }

    // Hands the controls to the window's members of the same names.
    template <typename Window> void GiveTo(Window& w) const
    {
        w.Label1 = Label1;
        w.Text1 = Text1;
        w.Label2 = Label2;
        w.Text2 = Text2;
        w.Label3 = Label3;
        w.Text3 = Text3;
    }
};

inline void PlaceInFrame(QGroupBox* frame, QWidget* w, int left, int top, int width, int height)
{
    w->setParent(frame);
    w->setGeometry(PxRect(left, top, width, height));
}

inline SampleForm BuildSampleForm(QGroupBox* frame, const QString& nameCaption, QObject* filter)
{
    SampleForm f;
    f.Label1 = new QLabel(nameCaption);
    PlaceInFrame(frame, f.Label1, 240, 480, 2160, 255); // ends where the name box starts
    FitCaption(f.Label1);
    f.Text1 = MakeBox(nullptr, QString());
    PlaceInFrame(frame, f.Text1, 2400, 480, 1455, 285);
    f.Label2 = new QLabel(QStringLiteral("Note: "));
    PlaceInFrame(frame, f.Label2, 240, 840, 495, 255);
    f.Text2 = new QPlainTextEdit;
    PlaceInFrame(frame, f.Text2, 240, 1080, 3615, 855);
    f.Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    f.Text2->installEventFilter(filter);
    for (int k = 1; k <= 6; ++k) {
        const int top = 2040 + 240 * (k - 1);
        f.Label3[k] = new QLabel;
        PlaceInFrame(frame, f.Label3[k], 240, top, 2535, 255);
        f.Label3[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f.Text3[k] = MakeBox(nullptr, QString());
        PlaceInFrame(frame, f.Text3[k], 2880, top, 975, 285);
        f.Text3[k]->installEventFilter(filter);
    }
    return f;
}

} // namespace bf
