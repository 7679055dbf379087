/*
 * Turns the command line into an installed backend. ParseBackendOptions fills a BackendOptions and
 * leaves the program its own arguments; CBackendSession::Start then tries the SDL window unless
 * headless is asked for, and otherwise loads a script into the headless backend. The session owns
 * the backend, while SetBackend receives only a plain pointer, so the session must outlive its
 * use.
 */
#include "platform/backend/startup.h"

#include "platform/backend/headless.h"
#include "platform/backend/sdl_backend.h"
#include "platform/settings/settings.h"
#include "platform/ui/window_system.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

bool ParseBackendOptions(int* argc, char** argv, BackendOptions* options, std::string* error)
{
    // Arguments that are not ours are moved down in place; out never overtakes i. "prog --scale 2
    // map" becomes "prog map" with argc 2.
    int out = 1;
    for (int i = 1; i < *argc; ++i) {
        std::string arg = argv[i];
        // Advancing i consumes the value too, so it is not kept as an argument of the program.
        auto value = [&](std::string* into) {
            if (i + 1 >= *argc) {
                if (error)
                    *error = arg + " needs a value";
                return false;
            }
            *into = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options->headless = true;
        } else if (arg == "--scale") {
            if (!value(&text))
                return false;
            char* end = nullptr;
            long scale = std::strtol(text.c_str(), &end, 10);
            // A character left at end rejects "3x"; an empty text parses as 0 and fails the range.
            if (!end || *end || scale < 1 || scale > 8) {
                if (error)
                    *error = "--scale takes a whole number from 1 to 8";
                return false;
            }
            options->scale = int(scale);
        } else if (arg == "--script") {
            if (!value(&options->script))
                return false;
        } else if (arg == "--screenshot") {
            if (!value(&options->screenshot))
                return false;
        } else {
            argv[out++] = argv[i];
        }
    }
    *argc = out;
    // Keeps the C rule that argv[argc] is null.
    argv[out] = nullptr;
    const char* env = std::getenv("TARVALE_HEADLESS");
    if (env && std::strcmp(env, "1") == 0)
        options->headless = true;
    // Only the headless path in Start uses these two options, so either one implies it.
    if (!options->script.empty() || !options->screenshot.empty())
        options->headless = true;
    return true;
}

CBackendSession::~CBackendSession()
{
    // The window system is reset while the backend still exists, and the pointer is withdrawn
    // before the member m_backend is destroyed.
    ResetWindowSystem();
    SetBackend(nullptr);
}

bool CBackendSession::Start(const BackendOptions& options, std::string* error)
{
    m_options = options;
    // The scale asked for on the command line, else the setting; without
    // either (0), the window takes the largest scale that fits the display.
    int scale = options.scale;
    if (scale == 0) {
        CSettingsStore store(GetSettingsFile(), u"Software\\Olvex\\Tarvale");
        store.Load();
        scale = store.GetInt(u"Display", u"Scale", 0);
        // A stored scale out of range counts as no setting.
        if (scale < 1 || scale > 8)
            scale = 0;
    }
    if (!options.headless) {
        auto sdl = std::make_unique<CSdlBackend>();
        std::string why;
        if (sdl->Open(scale, &why)) {
            m_backend = std::move(sdl);
            m_headless = false;
            SetBackend(m_backend.get());
            return true;
        }
        std::fprintf(stderr, "tarvale: %s; running without a window\n", why.c_str());
    }
    auto headless = std::make_unique<CHeadlessBackend>();
    std::string script;
    if (!options.script.empty()) {
        std::ifstream in(options.script);
        if (!in) {
            if (error)
                *error = "cannot read the script " + options.script;
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        script = text.str();
        // Ends an unfinished last line, so that the commands added below start on their own.
        if (!script.empty() && script.back() != '\n')
            script += '\n';
    }
    // The screenshot is taken once the script has run, then the program ends.
    if (!options.screenshot.empty())
        script += "wait 100\nscreenshot " + options.screenshot + "\nquit\n";
    if (!headless->LoadScript(script, error))
        return false;
    m_backend = std::move(headless);
    m_headless = true;
    SetBackend(m_backend.get());
    return true;
}

