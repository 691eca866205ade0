// The program object: owns the state and the counting window, creates the other windows on
// first use, and carries what one window hands to another.
#include "Program.h"

#include "counting/window/frmMain.h"
#include "dialogs/frmInitial.h"
#include "dialogs/frmNext.h"
#include "dialogs/frmPicture.h"
#include "dialogs/frmSiteName.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QImageReader>

namespace bf {

Program::Program(Platform& p)
    : platform(p)
    , main_(std::make_unique<frmMain>(st, platform, *this))
{
}

Program::~Program()
{
    delete picture_.data();
    delete initial_.data();
    delete next_.data();
    delete siteName_.data();
}

void Program::Start()
{
    main_->Form_Load();
    if (!(initial_ && initial_->isVisible()))
        main_->show();
}

void UnloadWindow(QWidget* window)
{
    if (!window)
        return;
    window->close();
    window->deleteLater();
}

// ---- Windows made on first use -------------------------------------------------------------

frmPicture& Program::Picture()
{
    if (!picture_)
        picture_ = new frmPicture;
    return *picture_;
}

frmInitial& Program::Initial()
{
    if (!initial_)
        initial_ = new frmInitial(st, platform, *this);
    return *initial_;
}

frmNext& Program::Next()
{
    if (!next_)
        next_ = new frmNext(st, platform, *this);
    return *next_;
}

frmPicture* Program::PictureIfLoaded() const { return picture_.data(); }
frmInitial* Program::InitialIfLoaded() const { return initial_.data(); }
frmNext* Program::NextIfLoaded() const { return next_.data(); }
frmSiteName* Program::SiteNameIfLoaded() const { return siteName_.data(); }

// ---- What the counting window asks -------------------------------------------------------------

QString Program::ProgramPath(const QString& relative) const
{
    return platform.programFolder() + QLatin1Char('/') + relative;
}

// The counting window is hidden first so that nothing more reaches it; leaving the event loop
// then ends the process (outside an event loop, as in tests, only Ended tells).
void Program::EndProgram()
{
    ended_ = true;
    main_->hide();
    QCoreApplication::exit(0);
}

void Program::ShowInitialAtStartup()
{
    main_->hide();
    Initial().show();
}

void Program::ShowInitial()
{
    Initial().show();
    main_->setEnabled(false);
}

void Program::ShowNextSample()
{
    frmNext& w = Next();
    w.PrepareNextSampleLayout();
    w.show();
    w.Form_Activate();
}

void Program::ShowSiteName()
{
    main_->setEnabled(false);
    if (!siteName_)
        siteName_ = new frmSiteName(st, platform, *this);
    siteName_->ShowParameterNames();
    siteName_->show();
}

// The picture window starts hidden: until it is first shown only the picture's header is read,
// and the picture is decoded when the window is made.
bool Program::LoadFavorite(const QString& path)
{
    if (picture_)
        return picture_->LoadFavorite(path);
    QImageReader reader(path);
    if (!reader.canRead() || !reader.size().isValid())
        return false;
    favoritePath_ = path;
    return true;
}

void Program::ShowFavorite()
{
    if (!picture_ && !favoritePath_.isEmpty())
        Picture().LoadFavorite(favoritePath_);
    Picture().ShowFavorite();
}

void Program::UnloadNextSample() { UnloadWindow(next_); }

// Closes the other windows in a fixed order; windows that are not open are skipped.
void Program::UnloadOtherWindows()
{
    if (initial_)
        initial_->close(); // deletes itself once closed
    initial_ = nullptr;
    UnloadWindow(next_);
    UnloadWindow(siteName_);
    UnloadWindow(picture_);
    picture_ = nullptr;
}

// ---- What the dialogs hand back ----------------------------------------------------------------

void Program::HoldCountingWindow(bool shown)
{
    main_->setVisible(shown);
    main_->setEnabled(false);
}

void Program::DisableCountingWindow() { main_->setEnabled(false); }

void Program::GiveBackCountingWindow(bool focusSink)
{
    if (st.UnloadingAll)
        return;
    main_->setEnabled(true);
    main_->show();
    if (focusSink)
        main_->FocusBack();
}

void Program::ShowNewSample(const AddSampleOutcome& added) { main_->ShowNewSample(added); }

void Program::ShowFileTitle() { main_->ShowFileTitle(st.FilePath); }

// The next-sample window hides the counting window as it loads (the keyboard was unknown) and
// is shown at once, so some window is always on screen.
void Program::ContinueFirstRun()
{
    frmNext& w = Next();
    w.show();
    w.Form_Activate();
}

void Program::DialogClosed(QWidget* window)
{
    if (initial_ == window)
        initial_ = nullptr;
    if (next_ == window)
        next_ = nullptr;
    if (siteName_ == window)
        siteName_ = nullptr;
}

} // namespace bf
