// The program object: the one sheet state, the platform services and the windows.
// Every test builds its own Program, so nothing here is global.
#pragma once

#include "datasheet/SheetState.h"

#include <QPointer>
#include <QString>
#include <memory>

class QWidget;

namespace bf {

class Platform;
class frmMain;
class frmPicture;
class frmInitial;
class frmNext;
class frmSiteName;

class Program {
public:
    explicit Program(Platform& platform);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    SheetState st;
    Platform& platform;

    // Runs the counting window's start-up and shows it, unless start-up handed the keyboard
    // over to the recognition window first.
    void Start();

    // The counting window lives as long as the program.
    frmMain& Main() { return *main_; }

    // Other windows are created hidden on first use; "unloading" one closes it and deletes it
    // later, so a window may unload itself from its own handler.
    frmPicture& Picture();
    frmInitial& Initial();
    frmPicture* PictureIfLoaded() const;
    frmInitial* InitialIfLoaded() const;
    void UnloadPicture();
    void UnloadInitial();

    // Called by the recognition window as it closes, so the next use creates a fresh one.
    void InitialClosed(frmInitial* window);

    // ---- Next-sample and first-sample windows (ProgramSamples.cpp) ----------------------------
    // First run: after the recognition window's OK the start-up goes on in the next-sample
    // window, with its Rename buttons; the counting window stays hidden until it closes.
    void ContinueFirstRun();
    // The next-sample window, created (and loaded) on first use; NextIfLoaded never creates it.
    frmNext& Next();
    frmNext* NextIfLoaded() const;
    void NextClosed(frmNext* window);
    // A template was opened: disables the counting window and shows the first-sample window
    // with the sheet's parameter names. OpenDataFile calls this once the sheet is in place.
    void ShowSiteName();
    frmSiteName* SiteNameIfLoaded() const;
    void SiteNameClosed(frmSiteName* window);

    // Start-up hand-off: hides the counting window and shows the recognition window.
    void ShowInitialAtStartup();

    // Path of a file below the program's folder, as "<folder>/References/KeySetting.csv".
    QString ProgramPath(const QString& relative) const;

    // Plays a sound buffer when sounds are on.
    void PlayIfSoundOn(const QByteArray& wav);

    // ---- Ending the program (ProgramFiles.cpp) ----------------------------------------------
    // Ends the program at once: no further window event runs. Ended tells tests it happened.
    void EndProgram();
    bool Ended = false;

private:
    std::unique_ptr<frmMain> main_;
    QPointer<frmPicture> picture_;
    QPointer<frmInitial> initial_;
    QPointer<frmNext> next_;
    QPointer<frmSiteName> siteName_;
};

// Unloads a window: closes it and deletes it once control is back in the event loop.
void UnloadWindow(QWidget* window);

} // namespace bf
