#pragma once
// The SDL2 backend: a real window showing the 240 x 320 screen scaled by a
// whole factor, the mouse as the stylus (left button; the right button is
// the handheld's tap-and-hold menu), the keyboard as the hardware buttons
// (arrows the navigation pad, F1-F4 the buttons A, B, C and Start), and a
// presentation paced by the display. Time is the real clock.

#include "platform/backend/backend.h"

#include <deque>
#include <set>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

class CSdlBackend : public CBackend {
public:
    CSdlBackend();
    ~CSdlBackend() override;

    // Opens the window; false with a reason when SDL has no display. A scale
    // of 0 takes the largest one that fits the display; a larger scale than
    // fits is reduced to one that does, with a note on standard error.
    bool Open(int scale, std::string* error);
    bool IsOpen() const { return m_window != nullptr; }
    int GetScale() const { return m_scale; }
    SDL_Window* GetWindow() const { return m_window; }

    bool PollInput(InputEvent* event) override;
    bool WaitForInput(bool hasDeadline, uint32_t untilTick) override;
    void Present(const CBitmap& screen) override;
    void PaceFrame() override;
    bool IsKeyDown(UINT virtualKey) const override;

    // The picture the window shows, read back from the renderer and taken
    // down to screen pixels (the centre of each scaled pixel).
    bool ReadWindowPixels(CBitmap* out);
    // Milliseconds of one display frame.
    uint32_t FramePeriod() const { return m_framePeriod; }

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    int m_scale = 2;
    uint32_t m_framePeriod = 16;
    uint32_t m_lastPresent = 0;
    std::deque<InputEvent> m_pending;
    std::set<UINT> m_keysDown;
    void Translate(const SDL_Event& event);
    void Draw();
};

// The whole scale of the screen for a display whose usable area is
// width x height: the one asked for (0: the largest possible, up to 8) when
// it fits, else the largest that does (at least 1). Room is kept below the
// window's title bar.
int FitWindowScale(int asked, int width, int height);

// The virtual key of an SDL key code (0 for keys the handheld does not have).
UINT VirtualKeyFromSdl(int sdlKey);
