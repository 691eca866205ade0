// The counting window's side of its helper windows: Edit > "Find" and its "Count", the summary
// (File > "Summary" and the summary image), the pictures of "Are you tired?", Tools > "Diagnose"
// and the About menu.
#pragma once

class QLabel;

namespace bf {

class CountingWindow;

// Owned by the counting window. The windows themselves are the program's: they are asked for
// through the window's host.
class HelperWindowsMenu {
public:
    explicit HelperWindowsMenu(CountingWindow& window);

    QLabel* summaryImage = nullptr; // the summary image: a click opens the summary
    QLabel* MakeSummaryImage();
    void Wire(); // the menu items to their windows

    // The find window's "Count": key index k counted on its page through the count step, then
    // page 1 shown, the window enabled, the counted taxon alone highlighted.
    void FindCount(int k);
    void LaunchSummary(); // disables the window, fills and shows the summary

private:
    CountingWindow& w;
};

} // namespace bf
