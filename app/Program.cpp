// The program object: owns the state and creates the windows on first use.
#include "Program.h"

#include "counting/window/frmMain.h"
#include "dialogs/frmInitial.h"
#include "dialogs/frmNext.h"
#include "dialogs/frmPicture.h"
#include "dialogs/frmSiteName.h"
#include "platform/Platform.h"

namespace bf {

Program::Program(Platform& p)
    : platform(p)
    , main_(std::make_unique<frmMain>(*this))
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

frmPicture& Program::Picture()
{
    if (!picture_)
        picture_ = new frmPicture(*this);
    return *picture_;
}

frmInitial& Program::Initial()
{
    if (!initial_)
        initial_ = new frmInitial(*this);
    return *initial_;
}

frmPicture* Program::PictureIfLoaded() const { return picture_.data(); }
frmInitial* Program::InitialIfLoaded() const { return initial_.data(); }

void UnloadWindow(QWidget* window)
{
    if (!window)
        return;
    window->close();
    window->deleteLater();
}

void Program::UnloadPicture()
{
    UnloadWindow(picture_);
    picture_ = nullptr;
}

void Program::UnloadInitial()
{
    if (initial_)
        initial_->close(); // deletes itself once closed
    initial_ = nullptr;
}

void Program::InitialClosed(frmInitial* window)
{
    if (initial_ == window)
        initial_ = nullptr;
}

void Program::ShowInitialAtStartup()
{
    main_->hide();
    Initial().show();
}

QString Program::ProgramPath(const QString& relative) const
{
    return platform.programFolder() + QLatin1Char('/') + relative;
}

void Program::PlayIfSoundOn(const QByteArray& wav)
{
    if (st.SoundOn)
        platform.playSound(wav);
}

} // namespace bf
