// The counting window's controls that run a step of the counting engine without a key: Edit >
// "Undo", the "Set alarm" options that choose the alarm and percentage basis, and the "%" button.
#pragma once

namespace bf {

class CountingWindow;

// Owned by the counting window. Each step runs through the key road's guard (KeyRouter::Run),
// so it shows what it changed as a key's step does.
class CountingControls {
public:
    explicit CountingControls(CountingWindow& window);

    void Wire(); // Edit > "Undo" and the "Set alarm" options to their handlers

    void Undo(); // takes back the newest stroke
    // Selects "Set alarm" option Index (0 all taxa, 1 Subtotal-1, 2 Subtotal-2), also when
    // called from code: the option is ticked, the basis chosen and its members underlined.
    void basisChosen(int Index);
    // "%" held: the boxes show percentages until it is let go.
    void percentButtonPressed();
    void percentButtonReleased();

private:
    CountingWindow& w;
};

} // namespace bf
