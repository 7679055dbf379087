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
};

// The host in use (the default one when none is installed).
CGameWindowHost& GameWindowHost();
void SetGameWindowHost(CGameWindowHost* host);
