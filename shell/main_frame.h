#pragma once
// CMainFrame, the game's one top-level window: the message bar at the
// bottom, the slots of the two tool bars, the city view, the 200 ms frame
// timer that drives colour cycling, the end of sounding effects and the
// engine's steps, the hardware keys and the typed code words.

#include "platform/ui/app.h"
#include "shell/message_bar.h"
#include "simulation/game_loop.h"

#include <cstdint>
#include <memory>

constexpr UINT GAME_TIMER_ID = 1;
constexpr UINT GAME_TIMER_PERIOD = 200;
constexpr UINT ID_GAME_TICK = 509;
// The menu bar of the frame's command bar.
constexpr UINT MENU_BAR_ID = 132;

// A typed code word: its letters as stored, and for each typed position the
// index of the stored letter expected there (-1 after the last).
struct CodeWord {
    const char* stored;
    int32_t order[9];
};
constexpr int CODE_WORDS = 8;
extern const CodeWord g_codeWords[CODE_WORDS];

// An information window: its dialog id, its build tool bar button and its
// Windows menu item.
struct InfoWindowEntry {
    int dialogId;
    int button;
    UINT menuItem;
};
constexpr int INFO_WINDOWS = 5;
extern const InfoWindowEntry g_infoWindows[INFO_WINDOWS];

class CMainFrame : public CFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    bool StartGameTimer(UINT period, UINT value);
    void StopGameTimer();
    void OnGameTick();
    // Hardware keys; letters and digits go on to the code words.
    void OnKeyDown(UINT key);
    // Key releases: the message bar follows Control and Shift.
    void OnKeyUp(UINT key);
    // A typed character (also called by game dialogs, the view and the bars).
    void OnChar(UINT character);
    void UpdateToolsForMode();
    void ShowModeToolBar(bool show);
    void ShowMessageBar(bool show);
    void SetMessageField(int index, const std::u16string& text, COLORREF color);
    void SetMessageField(int index, const std::u16string& text);
    // Runs an information window; afterwards its tool bar button is plain
    // again and its menu item unchecked. Other ids do nothing.
    void OpenInfoWindow(int dialogId);
    void InvalidateDemandStrip();
    void DisableBuildButton(int index);
    void EnableBuildButton(int index);
    void SelectToolGroup(int group);
    CMenu* GetMenuPopup(int position);
    int RunSelectModeDialog();
    // The message bar's Go! button: centres the view on the disaster.
    void CenterOnDisaster();
    void ComputeFrameSize();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The menus' commands of the tool bars, options and files come first.
    bool OnCmdMsg(UINT id, int code, void* extra, bool probe) override;
    // The frame is often destroyed from inside one of its own handlers (the
    // close box, File > Exit): it is deleted later, by DeleteClosedFrame.
    void PostNcDestroy() override;

    CMessageBar m_messageBar;
    bool m_messageBarShown = false;
    // The build tool bar of the city modes and the terrain tool bar of the
    // editor; made by the tool bar code, null until it exists.
    std::unique_ptr<CControlBar> m_buildBar;
    std::unique_ptr<CControlBar> m_terrainBar;
    bool m_toolBarsCreated = false;
    bool m_timerStarted = false;
    UINT_PTR m_timerHandle = 0;
    UINT m_timerPeriod = 0;
    UINT m_timerValue = 0;
    int32_t m_bufferWidth = 0;
    int32_t m_bufferHeight = 0;
    int32_t m_frameWidth = 0;
    int32_t m_frameHeight = 0;
    int32_t m_maxWidth = 0;
    int32_t m_maxHeight = 0;
    // The letter of the last key-down that went to the code words: its own
    // character message is not matched a second time.
    UINT m_letterFromKeyDown = 0;

    DECLARE_MESSAGE_MAP()
    int OnCreate(CREATESTRUCT* cs);
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    void OnKeyDown(UINT key, UINT repeat, UINT flags) { (void)repeat, (void)flags, OnKeyDown(key); }
    void OnKeyUp(UINT key, UINT repeat, UINT flags) { (void)repeat, (void)flags, OnKeyUp(key); }
    void OnCharMessage(UINT character);
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnClose();
    // The game palette comes back to the frame: realised, range A stepped,
    // and every window told to repaint.
    BOOL OnQueryNewPalette();
    // Another window changed the palette: the frame realises the game's
    // again and tells every window, naming the window that caused it.
    void OnPaletteChanged(CWnd* cause);
    // Minimised: the music and the sounding effect stop. Always: the palette
    // realised again and the frame repainted.
    void OnSize(UINT type, int cx, int cy);
    void OnShowWindow(BOOL show, UINT status);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    // The stylus over the frame's own parts is not over the map.
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);

private:
    // Sends the game's repaint message to every top-level window and to the
    // view, with the window that caused it.
    void BroadcastGameRepaint(CWnd* cause);
    void RealizePaletteAndRepaint();
    void MatchCodeLetter(UINT character);
    // Set while the frame's own palette work runs: the messages it causes
    // are not answered again.
    bool m_inPaletteChange = false;
    void RunCodeWord(int row);
};

// The Go! button's search: the first tile after `startTile` (packed row +
// 256 x column; -1 starts at the map centre), in rows and wrapping at the
// map's end, that shows a disaster marker or the disaster's moving thing;
// -1 when no tile does.
int FindDisasterTile(int startTile);

// Deletes the frame whose window was destroyed (nothing when none was).
void DeleteClosedFrame();

extern CMainFrame* g_mainFrame;
extern int32_t g_codeRow;
extern int32_t g_codePosition;
