// The window system's part of every frame: painting a dialog full of
// controls and composing and presenting the screen (headless).
#include "platform/backend/headless.h"
#include "platform/ui/controls.h"
#include "platform/ui/window_system.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times a repaint of one dialog with thirty controls, followed by presenting the screen on a
// headless backend. The backend must be set before the first window is created and stay in place
// until the last is gone, which decides the order of the clean-up.
static void BM_UiRepaintControlsAndPresent(benchmark::State& state)
{
    CHeadlessBackend backend;
    SetBackend(&backend);
    {
        // Lives in an inner block so that it is destroyed before the window system is reset.
        CWnd dialog;
        dialog.CreateEx(0, u"Budget", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_BORDER, RECT{0, 0, 240, 294}, nullptr,
                        0);
        std::vector<std::unique_ptr<CWnd>> controls;
        // Rows are 26 pixels apart; the last starts at 4 + 9 * 26 = 238 and ends by 264, inside
        // the dialog's 294.
        for (int row = 0; row < 10; ++row) {
            auto button = std::make_unique<CButton>();
            button->Create(u"Button", WS_CHILD | WS_VISIBLE, RECT{4, 4 + row * 26, 80, 26 + row * 26}, &dialog, 1);
            controls.push_back(std::move(button));
            auto edit = std::make_unique<CEdit>();
            edit->Create(u"$1,234,567", WS_CHILD | WS_VISIBLE | ES_READONLY,
                         RECT{90, 4 + row * 26, 200, 24 + row * 26}, &dialog, 2);
            controls.push_back(std::move(edit));
            auto bar = std::make_unique<CScrollBar>();
            bar->Create(CString(), WS_CHILD | WS_VISIBLE | SBS_VERT, RECT{210, 4 + row * 26, 223, 26 + row * 26},
                        &dialog, 3);
            controls.push_back(std::move(bar));
        }
        for (auto _ : state) {
            dialog.Invalidate(true);
            UpdateAllWindows();
            PresentScreen();
        }
        // Destroys the controls while their parent still exists.
        controls.clear();
    }
    ResetWindowSystem();
    SetBackend(nullptr);
}
BENCHMARK(BM_UiRepaintControlsAndPresent);

} // namespace
