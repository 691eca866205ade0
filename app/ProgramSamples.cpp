// The program object's part in adding samples: the next-sample and first-sample windows and
// the first-run hand-off from the recognition window.
#include "Program.h"

#include "counting/window/frmMain.h"
#include "dialogs/frmNext.h"
#include "dialogs/frmSiteName.h"

namespace bf {

frmNext& Program::Next()
{
    if (!next_)
        next_ = new frmNext(*this);
    return *next_;
}

frmNext* Program::NextIfLoaded() const { return next_.data(); }

void Program::NextClosed(frmNext* window)
{
    if (next_ == window)
        next_ = nullptr;
}

// The next-sample window hides the counting window as it loads (the keyboard was unknown) and
// is shown at once, so some window is always on screen.
void Program::ContinueFirstRun()
{
    frmNext& w = Next();
    w.show();
    w.Form_Activate();
}

void Program::ShowSiteName()
{
    main_->setEnabled(false);
    if (!siteName_)
        siteName_ = new frmSiteName(*this);
    siteName_->ShowParameterNames();
    siteName_->show();
}

frmSiteName* Program::SiteNameIfLoaded() const { return siteName_.data(); }

void Program::SiteNameClosed(frmSiteName* window)
{
    if (siteName_ == window)
        siteName_ = nullptr;
}

} // namespace bf
