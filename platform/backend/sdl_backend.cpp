/*
 * Runs the handheld's screen in an SDL window. Open builds the window, renderer and texture and
 * switches the tick count to the real clock, which waiting and pacing then measure with, so it has
 * to succeed first. Input flows from SDL through Translate into the m_pending queue, and PollInput
 * hands it out one event at a time. Output flows from Present into the texture, is stretched over
 * the window by Draw and is held to the display's rate by PaceFrame. Both directions share
 * m_scale: the picture is enlarged by it and mouse positions are divided by it.
 */
#include "platform/backend/sdl_backend.h"

#include "platform/core/strings.h"
#include "platform/core/tick.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/ui/window_system.h"
#include "platform/waveout/waveout.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

UINT VirtualKeyFromSdl(int key)
{
    // SDL codes letters by their lower-case character, virtual keys by the upper-case one, so the
    // offset is carried over: SDLK_c gives 'A' + 2, which is 'C'.
    if (key >= SDLK_a && key <= SDLK_z)
        return UINT('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return UINT('0' + (key - SDLK_0));
    switch (key) {
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_F1: return VK_APP1;
    case SDLK_F2: return VK_APP2;
    case SDLK_F3: return VK_APP3;
    case SDLK_F4: return VK_APP4;
    default:
        // F1 to F4 have returned above as the handheld's buttons, so the range starts at F5, the
        // fourth key after F1. SDLK_F7 gives VK_F1 + 4 + 2.
        if (key >= SDLK_F5 && key <= SDLK_F12)
            return VK_F1 + 4 + UINT(key - SDLK_F5);
        // Zero makes Translate drop the key event altogether.
        return 0;
    }
}

int FitWindowScale(int asked, int width, int height)
{
    // The height a title bar may take above the window's client area.
    constexpr int TITLE_ROOM = 32, MAX_SCALE = 8;
    // Starting at 1 without a test keeps the result usable on a display too small even for the
    // unscaled screen.
    int fits = 1;
    // Tries the next scale before taking it. With 1920 x 1080 usable, scale 3 needs 720 x 992 and
    // passes, scale 4 needs a height of 1312 and fails, so fits is 3; an asked scale of 5 then
    // becomes 3, while 2 stays 2.
    while (fits < MAX_SCALE && SCREEN_WIDTH * (fits + 1) <= width && SCREEN_HEIGHT * (fits + 1) + TITLE_ROOM <= height)
        ++fits;
    return asked <= 0 ? fits : std::min(asked, fits);
}

CSdlBackend::CSdlBackend() = default;

CSdlBackend::~CSdlBackend()
{
    // Released in the reverse order of creation, since the texture belongs to the renderer and the
    // renderer to the window. This also clears up after an Open that failed halfway.
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    // The window pointer also tells whether the video subsystem is still held: when window
    // creation fails, Open gives the subsystem back itself.
    if (m_window) {
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool CSdlBackend::Open(int scale, std::string* error)
{
    // Without a graphics card (a virtual X server, a server machine) the
    // renderer is Mesa's software rasteriser, which would wake a thread per
    // core for every frame of this small picture; drawn on the calling
    // thread it costs an idle game far less. Hardware drivers ignore this.
    setenv("LP_NUM_THREADS", "0", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error)
            *error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        m_scale = FitWindowScale(scale, usable.w, usable.h);
        if (scale > m_scale)
            std::fprintf(stderr, "tarvale: a scale of %d does not fit the display (%d x %d); using %d\n", scale,
                         usable.w, usable.h, m_scale);
    } else {
        // Without known bounds the scale cannot be fitted, so 0 becomes 2 and other values are
        // held to 1 to 8.
        m_scale = std::clamp(scale <= 0 ? 2 : scale, 1, 8);
    }
    m_window = SDL_CreateWindow("Tarvale", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_WIDTH * m_scale,
                                SCREEN_HEIGHT * m_scale, SDL_WINDOW_SHOWN);
    if (!m_window) {
        if (error)
            *error = std::string("no window: ") + SDL_GetError();
        // m_window is null here, so the destructor will not quit the subsystem; it has to happen
        // now.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // A synchronised renderer is preferred. The software fallback does not ask for
    // synchronisation, and PaceFrame then keeps the rate alone.
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer)
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    // The texture has the unscaled screen size; enlarging is left to the renderer when it copies
    // the texture.
    if (m_renderer)
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, SCREEN_WIDTH,
                                      SCREEN_HEIGHT);
    // The window and any renderer stay in their members for the destructor to release.
    if (!m_renderer || !m_texture) {
        if (error)
            *error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_DisplayMode mode;
    // SDL reports a rate of 0 when it is unknown, and the default of 16 ms then stays. 60 Hz gives
    // 1000 / 60 = 16; the lower bound of 1 covers rates above 1000.
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(m_window), &mode) == 0 && mode.refresh_rate > 0)
        m_framePeriod = uint32_t(std::max(1, 1000 / mode.refresh_rate));
    SDL_StartTextInput();
    // Must come before m_lastPresent is set below, so that the first frame is measured against a
    // tick of the same clock.
    UseVirtualClock(false);
    SetWaveOutKind(WaveOutKind::Sdl);
    m_lastPresent = GetTickCount();
    return true;
}

// Appends what one SDL event means to m_pending: nothing for events without a counterpart, one
// entry for most, several for some. Pressing Return, for example, queues a KeyDown and then a
// Char.
void CSdlBackend::Translate(const SDL_Event& e)
{
    InputEvent out;
    switch (e.type) {
    case SDL_QUIT:
        out.kind = InputKind::Quit;
        m_pending.push_back(out);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Window pixels become screen pixels by whole division: at scale 3, the window columns 99
        // to 101 are all screen column 33.
        out.x = e.button.x / m_scale;
        out.y = e.button.y / m_scale;
        if (e.button.button == SDL_BUTTON_LEFT) {
            out.kind = down ? InputKind::StylusDown : InputKind::StylusUp;
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            out.kind = down ? InputKind::RightDown : InputKind::RightUp;
        } else {
            return;
        }
        m_pending.push_back(out);
        return;
    }
    case SDL_MOUSEMOTION:
        // A hovering mouse moves too: the city view shows the footprint of the
        // building under it.
        out.kind = InputKind::StylusMove;
        out.x = e.motion.x / m_scale;
        out.y = e.motion.y / m_scale;
        m_pending.push_back(out);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        UINT vk = VirtualKeyFromSdl(e.key.keysym.sym);
        if (!vk)
            return;
        bool down = e.type == SDL_KEYDOWN;
        out.kind = down ? InputKind::KeyDown : InputKind::KeyUp;
        out.key = vk;
        m_pending.push_back(out);
        // Keys that type a control character do not come as text.
        if (down && (vk == VK_BACK || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_TAB)) {
            InputEvent ch;
            ch.kind = InputKind::Char;
            ch.ch = vk == VK_BACK ? u'\b' : vk == VK_RETURN ? u'\r' : vk == VK_ESCAPE ? u'\x1b' : u'\t';
            m_pending.push_back(ch);
        }
        return;
    }
    case SDL_TEXTINPUT:
        // One text event may hold several characters, and each UTF-16 unit becomes its own Char
        // event, so a character beyond U+FFFF arrives as two.
        for (char16_t c : Utf8ToUtf16(e.text.text)) {
            InputEvent ch;
            ch.kind = InputKind::Char;
            ch.ch = c;
            m_pending.push_back(ch);
        }
        return;
    default:
        return;
    }
}

bool CSdlBackend::PollInput(InputEvent* event)
{
    // SDL is asked only when the queue is empty, and the loop goes on past events that translate
    // to nothing, so false means SDL had nothing of use left.
    if (m_pending.empty()) {
        SDL_Event e;
        while (m_pending.empty() && SDL_PollEvent(&e))
            Translate(e);
    }
    if (m_pending.empty())
        return false;
    *event = m_pending.front();
    m_pending.pop_front();
    // Held keys are recorded as events are handed out, not as SDL reports them, so IsKeyDown
    // agrees with what the caller has seen. Repeated KeyDown events leave the set unchanged.
    if (event->kind == InputKind::KeyDown)
        m_keysDown.insert(event->key);
    else if (event->kind == InputKind::KeyUp)
        m_keysDown.erase(event->key);
    return true;
}

// Returns true after a timeout as well, so the result does not promise an event; PollInput tells.
// The time left is an unsigned difference read as signed, which survives the tick count wrapping:
// until 5 at tick 0xFFFFFFFB leaves 10 ms. A deadline already past gives 0, and -1 waits without
// limit.
bool CSdlBackend::WaitForInput(bool hasDeadline, uint32_t untilTick)
{
    // Events already translated are unknown to SDL, which would sleep in spite of them.
    if (!m_pending.empty())
        return true;
    // Sleeps until an event or the deadline: the sound device is fed by its
    // own thread, so nothing else needs the main thread meanwhile.
    const int timeout = hasDeadline ? std::max(0, int(int32_t(untilTick - GetTickCount()))) : -1;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout))
        Translate(e);
    return true;
}

// Null rectangles stretch the whole texture over the whole window. The result becomes visible only
// with SDL_RenderPresent.
void CSdlBackend::Draw()
{
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
}

void CSdlBackend::Present(const CBitmap& screen)
{
    if (!m_renderer)
        return;
    SDL_UpdateTexture(m_texture, nullptr, screen.GetBits(), screen.GetPitch());
    Draw();
    SDL_RenderPresent(m_renderer);
    PaceFrame();
}

void CSdlBackend::PaceFrame()
{
    // A presentation lasts at least one display frame, with or without a
    // synchronised renderer.
    uint32_t elapsed = GetTickCount() - m_lastPresent;
    // If 5 ms of a 16 ms frame have passed, this sleeps 11. After a synchronised present little or
    // nothing is left to wait.
    if (elapsed < m_framePeriod)
        SDL_Delay(m_framePeriod - elapsed);
    // Read again after the sleep, so the next frame is measured from the end of this one.
    m_lastPresent = GetTickCount();
}

bool CSdlBackend::IsKeyDown(UINT virtualKey) const
{
    // Modifiers also count as held when SDL's current state says so, even before their KeyDown was
    // polled; other keys rely on the polled events alone.
    if (virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU) {
        SDL_Keymod mods = SDL_GetModState();
        if (virtualKey == VK_SHIFT)
            return (mods & KMOD_SHIFT) != 0 || m_keysDown.count(VK_SHIFT);
        if (virtualKey == VK_CONTROL)
            return (mods & KMOD_CTRL) != 0 || m_keysDown.count(VK_CONTROL);
        return (mods & KMOD_ALT) != 0 || m_keysDown.count(VK_MENU);
    }
    return m_keysDown.count(virtualKey) != 0;
}

bool CSdlBackend::ReadWindowPixels(CBitmap* out)
{
    if (!m_renderer)
        return false;
    int w = SCREEN_WIDTH * m_scale, h = SCREEN_HEIGHT * m_scale;
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    // Drawn anew because the renderer's buffer need not keep its contents after a present. The
    // texture still holds the last screen uploaded.
    Draw();
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
        return false;
    if (!out->CreateRgb565(SCREEN_WIDTH, SCREEN_HEIGHT))
        return false;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            // Takes the middle of each enlarged pixel: at scale 3, screen column 10 covers window
            // columns 30 to 32 and is read at 31.
            uint32_t p = pixels[size_t(y * m_scale + m_scale / 2) * size_t(w) + size_t(x * m_scale + m_scale / 2)];
            out->SetPixelValue(x, y, Rgb565(uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)));
        }
    return true;
}
