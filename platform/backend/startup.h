#pragma once
// Choosing and starting the backend from the command line, for the
// programs with windows (the game, the gallery):
//   --headless           no window: the in-memory screen on the virtual clock
//   --scale N            the window's whole scale factor (default: the
//                        setting Display\Scale, else the largest that fits
//                        the display; a scale too large is reduced)
//   --script FILE        scripted input and answers (headless)
//   --screenshot FILE    the screen as PNG once the script has run, then
//                        the program ends (headless)
// The environment variable TARVALE_HEADLESS=1 asks for headless as well.

#include "platform/backend/backend.h"

#include <memory>
#include <string>

struct BackendOptions {
    bool headless = false;
    int scale = 0;   // 0: the setting, else the largest that fits
    std::string script;
    std::string screenshot;
};

// Takes the options above out of argv (argc shrinks); false with a reason
// for a bad option.
bool ParseBackendOptions(int* argc, char** argv, BackendOptions* options, std::string* error);

class CBackendSession {
public:
    ~CBackendSession();
    // Makes the backend and installs it; an SDL window that cannot open falls
    // back to headless with a message on standard error.
    bool Start(const BackendOptions& options, std::string* error);
    CBackend* Get() const { return m_backend.get(); }
    bool IsHeadless() const { return m_headless; }

private:
    std::unique_ptr<CBackend> m_backend;
    BackendOptions m_options;
    bool m_headless = true;
};
