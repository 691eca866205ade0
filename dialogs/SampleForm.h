// The form the next-sample and first-sample windows share: the sample's name, its note and six
// parameter rows whose value boxes show "---" while empty.
#pragma once

#include "datasheet/ParameterNames.h"
#include "datasheet/SheetState.h"
#include "widgets/Controls.h"
#include "widgets/QuoteGuard.h"
#include "widgets/Twips.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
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
    f.sampleNameBox->setParent(frame);
    f.sampleNameBox->setAccessibleName(WithoutColon(nameCaption.trimmed()));
    f.noteLabel = new QLabel(QStringLiteral("Note: "));
    PlaceInFrame(frame, f.noteLabel, 240, 840, 495, 255);
    f.noteBox = new QPlainTextEdit(frame);
    f.noteBox->setAccessibleName(QStringLiteral("Note"));
    f.noteBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    f.noteBox->installEventFilter(filter);
    for (int k = 1; k <= 6; ++k) {
        f.parameterNameLabels[k] = new QLabel(frame);
        f.parameterNameLabels[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f.parameterBoxes[k] = MakeBox(frame, QString());
        f.parameterBoxes[k]->installEventFilter(filter);
    }
    return f;
}

// A parameter name stands right-aligned before its value box, in its label from the left edge
// (twips) to kParameterNamesEnd; the first run's Rename buttons move the left edge right.
constexpr int kParameterNamesLeft = 240, kParameterNamesEnd = 2775;

// How many pixels wider than designed the form must be for the widest parameter name to show
// whole before the value boxes, as the counting window's names stand whole before its boxes;
// at most `most`.
inline int ParameterNamesOverflow(const std::array<QLabel*, 7>& labels, int namesLeft, int most)
{
    int widest = 0;
    for (int k = 1; k <= 6; ++k)
        widest = std::max(widest, labels[k]->sizeHint().width());
    return std::clamp(widest - (Px(kParameterNamesEnd) - Px(namesLeft)), 0, std::max(most, 0));
}

// Places the form's controls at their designed places in the frame, `wider` pixels wider: the
// parameter names' column widens by it, the value boxes move right by it and the name and note
// boxes widen to the form's right edge. A name that still does not fit (the screen is too
// narrow) shows its start, and the whole name in its tooltip. Each value box is named by its
// parameter for a screen reader.
template <typename Window>
void PlaceSampleForm(Window& w, int wider, int namesLeft = kParameterNamesLeft)
{
    w.sampleNameBox->setGeometry(PxRect(2400, 480, 1455, 285).adjusted(0, 0, wider, 0));
    w.noteBox->setGeometry(PxRect(240, 1080, 3615, 855).adjusted(0, 0, wider, 0));
    for (int k = 1; k <= 6; ++k) {
        const int top = 2040 + 240 * (k - 1);
        QLabel* name = w.parameterNameLabels[k];
        name->setGeometry(
            QRect(Px(namesLeft), Px(top), Px(kParameterNamesEnd) - Px(namesLeft) + wider, Px(255)));
        const bool whole = name->sizeHint().width() <= name->width();
        name->setAlignment((whole ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        name->setToolTip(whole ? QString() : name->text());
        w.parameterBoxes[k]->setGeometry(PxRect(2880, top, 975, 285).translated(wider, 0));
        w.parameterBoxes[k]->setAccessibleName(WithoutColon(name->text()));
    }
}

} // namespace bf
