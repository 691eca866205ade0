// What the counting window asks of the program: the other windows and the end of the program.
// The program implements it; the counting window never reaches another window directly, and
// what happened to the sheet it announces on the SheetNotifier, not here.
#pragma once

#include <QString>

namespace bf {

class CountingWindowHost {
public:
    virtual ~CountingWindowHost() = default;

    // Path of a file below the program's folder, as "<folder>/References/KeySetting.csv".
    virtual QString ProgramPath(const QString& relative) const = 0;

    // Ends the program at once; Ended tells whether it happened.
    virtual void EndProgram() = 0;
    virtual bool Ended() const = 0;

    // Start-up hand-off: the counting window hides and the recognition window takes the keys.
    virtual void ShowRecognitionAtStartup() = 0;
    // Tools > "Initialise": the recognition window over the (disabled) counting window.
    virtual void ShowRecognition() = 0;
    // The next-sample window in its "Next sample" layout.
    virtual void ShowNextSample() = 0;
    // A template was opened: the first-sample window names sample 1.
    virtual void ShowFirstSample() = 0;
    // The user's own picture: loaded at start-up (false when it cannot be), shown on request.
    virtual bool LoadFavorite(const QString& path) = 0;
    virtual void ShowFavorite() = 0;

    // Tools > "Key settings" and "Subtotal settings": the window over the disabled counting
    // window.
    virtual void ShowKeySettings() = 0;
    virtual void ShowSubtotal() = 0;
    // The parameter-name window for parameter k of the counting window, showing `name` (the
    // name without its ":"); its answer comes back to the window's editMode.ShowParameterName.
    virtual void ShowParameterName(int k, const QString& name) = 0;

    // Closes the next-sample window if it is open (a sheet was opened under it).
    virtual void UnloadNextSample() = 0;
    // Closes every other window, in a fixed order, as the program ends.
    virtual void UnloadOtherWindows() = 0;

    // ---- Find, summary, pictures, diagnostic and about windows -------------------------------
    // Each shows its window modeless; the counting window enables or disables itself.
    virtual void ShowFind() { }
    virtual void ShowSummary() { }
    virtual void ShowCoffee() { }
    virtual void ShowBeach() { }
    virtual void ShowDiagnose() { }
    enum class About { Brackenfold, SpecialKeyboard, QuillpadQP1, DravlinR47 };
    virtual void ShowAbout(About /*which*/) { }

    // ---- The diagram window --------------------------------------------------------------------
    // The Diagram menu: opens the diagram window in style 0..4 ("Bar", "Curve", "Dot (>0.5%
    // only)", "Bar and curve", "Dot and curve"), or brings an open one up to date and forward.
    virtual void LaunchDiagram(int /*style*/) { }
    // The "Next sample" button: the diagram window stays disabled until the next-sample
    // window closes.
    virtual void HoldDiagram() { }
};

} // namespace bf
