#pragma once
// The one interface between the window system and the machine: input
// events, the presentation of the screen, waiting, the key state and the
// beep. Two backends implement it: SDL2 (a real window) and headless (an
// in-memory screen on the virtual clock with scripted input and answers).
// Code above the window system never asks which one runs.

#include "platform/ui/messages.h"

#include <optional>
#include <string>

class CBitmap;

enum class InputKind {
    StylusDown,
    StylusMove,
    StylusUp,
    RightDown,
    RightUp,
    KeyDown,
    KeyUp,
    Char,
    Quit,
    Screenshot,   // the screen as PNG into path (scripts)
};

struct InputEvent {
    InputKind kind = InputKind::StylusDown;
    int x = 0;          // screen pixels (stylus events)
    int y = 0;
    UINT key = 0;       // virtual key (key events)
    char16_t ch = 0;    // character (Char)
    std::string path;   // file (Screenshot)
};

// What a message box asks (for scripted answers and the headless log).
struct MessageBoxRequest {
    CString text;
    CString caption;
    UINT type = 0;
};

// What a file dialog asks.
struct FileDialogRequest {
    bool open = true;
    CString title;
    CString filter;
    CString initialName;
    CString folder;
};

class CBackend {
public:
    virtual ~CBackend() = default;

    // The next input event that is due, if any (never blocks).
    virtual bool PollInput(InputEvent* event) = 0;
    // Blocks until input may be there or the tick count reaches untilTick
    // (when hasDeadline). Returns false when nothing can ever arrive (a
    // headless script that has run out with no deadline).
    virtual bool WaitForInput(bool hasDeadline, uint32_t untilTick) = 0;
    // Shows the screen and paces: returns no sooner than one display frame
    // after the previous presentation.
    virtual void Present(const CBitmap& screen) = 0;
    // Paces without showing anything: returns no sooner than one display
    // frame after the previous presentation or pacing (an idle pass of a
    // game loop that must run again, with nothing new to show).
    virtual void PaceFrame() {}
    // True while the key is held (Shift, Control, Alt and the others).
    virtual bool IsKeyDown(UINT virtualKey) const = 0;
    virtual void Beep(UINT) {}

    // Scripted answers: true (with the answer) when the script has one for
    // this kind of question; the window system then shows nothing.
    virtual bool TakeMessageBoxAnswer(const MessageBoxRequest&, int*) { return false; }
    // An empty path in the answer means Cancel.
    virtual bool TakeFileDialogAnswer(const FileDialogRequest&, CString*) { return false; }
};

// The backend in use. Without one, the first use makes a headless backend.
CBackend* GetBackend();
// Installs a backend (not owned; null returns to the default headless one).
void SetBackend(CBackend* backend);
