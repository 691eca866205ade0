// What the dialog windows hand back to the program. Dialogs take the state and the platform;
// what they produce and the counting window's hand-back go through here. A sample they add is
// announced on the SheetNotifier instead, which the windows that show samples hear.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class QByteArray;
class QWidget;

namespace bf {

// The window that opened the parameter-name window: the one its answer goes back to.
enum class ParameterNameCaller { CountingWindow, NextSample };

class DialogHost {
public:
    virtual ~DialogHost() = default;

    // Path of a file below the program's folder, as "<folder>/References/KeySetting.csv".
    virtual QString ProgramPath(const QString& relative) const = 0;

    // The counting window while a dialog is up: disabled, and hidden when `shown` is false.
    virtual void HoldCountingWindow(bool shown) = 0;
    // The counting window disabled, shown or hidden as it is.
    virtual void DisableCountingWindow() = 0;
    // The one hand-back of the counting window: enabled and shown (and, with focusSink, the
    // keyboard focus on its focus sink). Does nothing while every window is being unloaded.
    virtual void GiveBackCountingWindow(bool focusSink) = 0;

    // The sheet's file changed its name on screen (the first-sample window).
    virtual void ShowFileTitle() = 0;

    // First run: the recognition window's OK goes on in the next-sample window.
    virtual void ContinueFirstRun() = 0;

    // The key settings changed: the counting window lays out its boxes by the key place map.
    virtual void ArrangeCountingBoxes() = 0;
    // Subtotal memberships or names changed: the counting window recomputes its totals, shows
    // the names on its labels and menu items, and enables Save when `enableSave`.
    virtual void ShowSubtotalChange(bool enableSave) = 0;
    // The counting window underlines the members of its chosen subtotal basis.
    virtual void ShowBasisMarks() = 0;
    // The parameter-name window was closed for `caller`: with the new caption of parameter k
    // (the name and ":") after OK, std::nullopt after Cancel. The caller is shown and enabled
    // again.
    virtual void ParameterNameClosed(
        ParameterNameCaller caller, int k, const std::optional<QString>& caption)
        = 0;

    // A dialog is closing; the next use creates a fresh one.
    virtual void DialogClosed(QWidget* window) = 0;

    // ---- The counting window as the find and summary windows see it -------------------------
    // Enabled, also while every window is being unloaded (the find and summary windows).
    virtual void EnableCountingWindow() { }
    // Shows page tab 0..2 of the counting window's taxon boxes.
    virtual void ShowCountingPage(int /*tab*/) { }
    // Back colour of taxon k's name box, 0xRRGGBB; PaintTaxon paints its name and count boxes.
    virtual quint32 TaxonColour(int /*k*/) const { return 0xFFFFFF; }
    virtual void PaintTaxon(int /*k*/, quint32 /*colour*/) { }
    // Counts one specimen of key index k as its counter key on its page would, through the
    // count step itself; then page 1 shows, with only the counted taxon highlighted.
    virtual void CountTaxon(int /*k*/) { }
    // The note on key settings ("Message from Brackenfold").
    virtual void ShowNote() { }
};

} // namespace bf
