/*
 * Maps a dialog id to its window class, builds that window on the stack and runs it modally, so
 * the call returns only once the window has closed. It also holds the picture failure flag and the
 * helper that turns a control's place into client coordinates.
 */
#include "windows/info_windows.h"

#include "windows/city_map_window.h"
#include "windows/graph_window.h"
#include "windows/industry_window.h"
#include "windows/neighbours_window.h"
#include "windows/population_window.h"

int32_t g_windowBitmapsFailed = 0;

RECT ControlClientRect(CWnd& dialog, unsigned id)
{
    RECT r{};
    if (CWnd* control = dialog.GetDlgItem(id)) {
        // GetWindowRect answers in screen coordinates, hence the conversion.
        control->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
    }
    return r;
}

namespace {

template <class Window> void Run(CWnd* parent)
{
    Window window(parent);
    window.DoModal();
}

} // namespace

bool RunInformationWindow(int dialogId, CWnd* parent)
{
    switch (dialogId) {
    case DIALOG_POPULATION: Run<CPopulationDialog>(parent); return true;
    case DIALOG_GRAPHS: Run<CGraphDialog>(parent); return true;
    case DIALOG_NEIGHBOURS: Run<CNeighborsDialog>(parent); return true;
    case DIALOG_INDUSTRY: Run<CIndustryDialog>(parent); return true;
    case DIALOG_CITY_MAP: Run<CCityMapDialog>(parent); return true;
    default: return false;
    }
}
