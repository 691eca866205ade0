// The progress of a long operation, as a window reports it on a progress bar it does not own.
#pragma once

class QProgressBar;

namespace bf {

// The program shows one progress bar, on the counting window; the other windows report their
// long operations through this and never see the bar itself.
class Progress {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0; // the value stays
    // 0 of `maximum`, shown or hidden as it was.
    virtual void Restart(int maximum) = 0;
    virtual void Set(int value) = 0;

protected:
    ~Progress() = default;
};

// Progress on the bar a window keeps in `bar`, which the window may make after this is made.
class ProgressBarReport final : public Progress {
public:
    explicit ProgressBarReport(QProgressBar* const& bar)
        : bar_(bar)
    {
    }

    void Show() override;
    void Hide() override;
    void Restart(int maximum) override;
    void Set(int value) override;

private:
    QProgressBar* const& bar_;
};

} // namespace bf
