#pragma once
// What the game windows ask of the application and its main frame. The
// windows sit below the shell, so they reach the application only through
// this interface: `CTarvaleApp` implements it and installs itself at
// construction; tests install a fake. Every function has a harmless default
// (the default host is a paused game without a frame).
//
// Areas add what their windows need here as virtual functions with a
// harmless default, the way the simulation's host grows.

#include <cstdint>
#include <string>

class CWnd;

class CGameWindowHost {
public:
    virtual ~CGameWindowHost() = default;

    // ---- Around every game dialog --------------------------------------------------------
    // The application's game speed (1 Pause - 5 Comet), read and set
    // directly (not through the Speed menu's commands).
    virtual int16_t Speed() { return 1; }
    virtual void SetSpeed(int16_t speed) { (void)speed; }
    // The application's flag that a game dialog is running.
    virtual void SetModalDialogRunning(int32_t running) { (void)running; }
    // The main frame, which takes the keys typed into a game dialog; null
    // while it does not exist (the start-up screens).
    virtual CWnd* MainFrame() { return nullptr; }
    // The application's cursor: with restore, the normal cursor now and the
    // current tool's cursor back afterwards.
    virtual void SetCursorId(int cursorId, bool restore) { (void)cursorId, (void)restore; }
    // Where the stylus is: 0 over no part of the game's own windows.
    virtual void SetStylusOverMap(int32_t where) { (void)where; }

    // ---- Music ------------------------------------------------------------------------------
    virtual bool IsMusicPlaying() { return false; }
    virtual void PlayNextMusicTrack() {}
    virtual void PlayMusic(int trackId) { (void)trackId; }
    virtual void StopMusic() {}

    // ---- The start-up screens ------------------------------------------------------------------
    // The application's start state (START_STATE_... of simulation/host.h)
    // and entering one (its entry action runs at the next idle pass).
    virtual int AppStartState() { return -1; }
    virtual void EnterStartState(int state) { (void)state; }
    // The application's flags: the File command came from the menu; the
    // save question has been asked; tile sets are on.
    virtual void SetFromMenu(int32_t fromMenu) { (void)fromMenu; }
    virtual void SetSaveAsked(int32_t asked) { (void)asked; }
    virtual bool TileSetsEnabled() { return false; }
    // The File command steps the mode selection's buttons run.
    virtual void PromptAndLoadCity() {}
    virtual void StartNewCity() {}
    virtual void EditNewMap() {}
    virtual void PromptAndLoadScenario() {}
    virtual void ExitApp() {}
    // The application's main window, and one pass of its idle processing
    // (which runs the start-up state machine).
    virtual void SetMainWindow(CWnd* window) { (void)window; }
    virtual void RunIdlePass() {}
    // The setting's folder with a backslash at its end (".\" becomes the
    // home folder); empty when the setting is not there.
    virtual std::u16string ProfilePath(const std::u16string& section, const std::u16string& entry)
    {
        (void)section, (void)entry;
        return std::u16string();
    }
};

// The host in use (the default one when none is installed).
CGameWindowHost& GameWindowHost();
void SetGameWindowHost(CGameWindowHost* host);
