#pragma once
// A game dialog run over a small world: the world of WorldTest (a FakeHost
// installed), a clean window system on the headless backend, and helpers
// that script taps and keys at the dialog's own controls once it is up.

#include "graphics/palette.h"
#include "graphics/sprites.h"
#include "platform/backend/headless.h"
#include "platform/core/tick.h"
#include "platform/gdi/png_io.h"
#include "platform/ui/window_system.h"
#include "tests/support/screen_color.h"
#include "tests/support/scripted_input.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"
#include "windows/game_dialog.h"

#include <functional>
#include <memory>
#include <string>

// A dialog of the game that runs a step of the test once it is laid out.
template <class Dialog>
class Scripted : public Dialog {
public:
    using Dialog::Dialog;
    BOOL OnInitDialog() override
    {
        const BOOL result = Dialog::OnInitDialog();
        if (onInit)
            onInit(*this);
        return result;
    }
    std::function<void(Scripted&)> onInit;
};

class DialogTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        LoadGameArt();
        ResetWindowSystem();
        m_backend = std::make_unique<CHeadlessBackend>(1000);
        SetBackend(m_backend.get());
        g_modalDepth = 0;
    }
    void TearDown() override
    {
        ResetWindowSystem();
        SetBackend(nullptr);
        UseVirtualClock(true, 0);
        WorldTest::TearDown();
    }
    CHeadlessBackend& Script() { return *m_backend; }
    // The game palette and the sprite archives, as start-up loads them
    // (once per test program).
    static void LoadGameArt()
    {
        PALETTEENTRY colors[256];
        ASSERT_TRUE(LoadGamePaletteColors(colors));
        InitPaletteTables(colors);
        if (g_spriteTable)
            return;
        ASSERT_EQ(AllocSpriteTable(), 1);
        for (int n = 0; n < SPRITE_ARCHIVES; ++n)
            ASSERT_TRUE(LoadSpriteArchive(n));
    }

    // Input `after` milliseconds from now, at the dialog's controls.
    static POINT ControlPoint(const CWnd& dialog, UINT id) { return ControlCentre(dialog, id); }
    void TapLater(POINT p, uint32_t after) { QueueTapAfter(Script(), p, after); }
    void TapControlLater(const CWnd& dialog, UINT id, uint32_t after) { TapLater(ControlPoint(dialog, id), after); }
    void KeyLater(UINT key, uint32_t after) { QueueKeyAfter(Script(), key, after); }
    void TypeLater(const std::u16string& text, uint32_t after) { QueueTextAfter(Script(), text, after); }
    // A screenshot of the screen at a later tick (taken inside modal runs
    // too), read back with ReadShot once the run is over.
    std::string ShotLater(const std::string& name, uint32_t after)
    {
        InputEvent shot;
        shot.kind = InputKind::Screenshot;
        shot.path = m_folder.path() + "/" + name + ".png";
        Script().QueueInput(shot, GetTickCount() + after);
        return shot.path;
    }
    static RgbImage ReadShot(const std::string& path)
    {
        RgbImage image;
        EXPECT_TRUE(ReadPng(path, &image)) << path;
        return image;
    }

    TempFolder m_folder;
    std::unique_ptr<CHeadlessBackend> m_backend;
};
