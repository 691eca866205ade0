// The form the next-sample and first-sample windows share: the sample's name, its note and six
// parameter rows whose value boxes show "---" while empty.
#pragma once

#include "datasheet/SheetState.h"
#include "widgets/Controls.h"
#include "widgets/QuoteGuard.h"
#include "widgets/Twips.h"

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
    QLabel* sampleNameLabel = nullptr; // "Name of the ... sample: "
    QLineEdit* sampleNameBox = nullptr; // sample name
    QLabel* noteLabel = nullptr; // "Note: "
    QPlainTextEdit* noteBox = nullptr; // note
    std::array<QLabel*, 7> parameterNameLabels {}; // [1..6] parameter names
    std::array<QLineEdit*, 7> parameterBoxes {}; // [1..6] parameter values

    // Every box of the form goes into the sheet file: none may take a double quotation mark.
    void FitQuoteGuards(Platform& platform) const
    {
        QuoteGuard::Fit(sampleNameBox, platform);
        QuoteGuard::Fit(noteBox, platform);
        for (int k = 1; k <= 6; ++k)
            QuoteGuard::Fit(parameterBoxes[k], platform);
    }

    // Hands the controls to the window's members of the same names.
    template <typename Window> void GiveTo(Window& w) const
    {
        w.sampleNameLabel = sampleNameLabel;
        w.sampleNameBox = sampleNameBox;
        w.noteLabel = noteLabel;
        w.noteBox = noteBox;
        w.parameterNameLabels = parameterNameLabels;
        w.parameterBoxes = parameterBoxes;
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
    f.sampleNameLabel = new QLabel(nameCaption);
    PlaceInFrame(frame, f.sampleNameLabel, 240, 480, 2160, 255); // ends where the name box starts
    FitCaption(f.sampleNameLabel);
    f.sampleNameBox = MakeBox(nullptr, QString());
    PlaceInFrame(frame, f.sampleNameBox, 2400, 480, 1455, 285);
    f.noteLabel = new QLabel(QStringLiteral("Note: "));
    PlaceInFrame(frame, f.noteLabel, 240, 840, 495, 255);
    f.noteBox = new QPlainTextEdit;
    PlaceInFrame(frame, f.noteBox, 240, 1080, 3615, 855);
    f.noteBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    f.noteBox->installEventFilter(filter);
    for (int k = 1; k <= 6; ++k) {
        const int top = 2040 + 240 * (k - 1);
        f.parameterNameLabels[k] = new QLabel;
        PlaceInFrame(frame, f.parameterNameLabels[k], 240, top, 2535, 255);
        f.parameterNameLabels[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f.parameterBoxes[k] = MakeBox(nullptr, QString());
        PlaceInFrame(frame, f.parameterBoxes[k], 2880, top, 975, 285);
        f.parameterBoxes[k]->installEventFilter(filter);
    }
    return f;
}

} // namespace bf
