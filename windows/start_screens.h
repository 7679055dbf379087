#pragma once
// The three screens that open the game: the logo, the title picture, and
// the mode selection over the animated title picture with its six buttons
// (Load Saved City, Start New City, Edit New Map, Load Scenario, About,
// Quit). The logo's tap (or its 1.5-second timer) runs the title and then
// the application's start-up state machine, which runs the mode selection;
// its buttons start the game through the application's File commands.

#include "windows/game_dialog.h"

#include <cstdint>
#include <memory>

constexpr UINT DIALOG_LOGO = 263;
constexpr UINT DIALOG_TITLE = 212;
constexpr UINT DIALOG_SELECT_MODE = 103;
constexpr UINT_PTR TIMER_LOGO = 1;
constexpr UINT LOGO_MS = 1500;
constexpr UINT_PTR TIMER_TITLE_CYCLE = 2;
constexpr UINT TITLE_CYCLE_MS = 100;

// The mode selection's buttons, in their template order.
constexpr UINT BUTTON_LOAD_SAVED_CITY = 111;
constexpr UINT BUTTON_START_NEW_CITY = 112;
constexpr UINT BUTTON_EDIT_NEW_MAP = 113;
constexpr UINT BUTTON_LOAD_SCENARIO = 114;
constexpr UINT BUTTON_ABOUT = 116;
constexpr UINT BUTTON_QUIT = 115;

// The mode selection's results.
constexpr int SELECT_LOAD_SAVED_CITY = 1;
constexpr int SELECT_START_NEW_CITY = 2;
constexpr int SELECT_EDIT_NEW_MAP = 3;
constexpr int SELECT_LOAD_SCENARIO = 4;
constexpr int SELECT_QUIT = 5;

// Set once the logo's tap has acted in this run of the program (the
// application clears it when it is made).
extern bool g_logoTapped;

class CLogoDialog : public CDialog {
public:
    explicit CLogoDialog(CWnd* parent) : CDialog(DIALOG_LOGO, parent) {}
    BOOL OnInitDialog() override;
    void OnOK() override { Tap(); }
    void OnCancel() override { Tap(); }

    UINT_PTR m_timer = 0;

    DECLARE_MESSAGE_MAP()
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, POINT point);
    // Once the start-up runs inside the logo, a close of the program's
    // window (the logo is its main window then) ends the program.
    void OnSysCommand(UINT id, LPARAM lParam);

private:
    // The first time only: the title, then the mode selection through the
    // application's idle step; the logo then ends with 1.
    void Tap();
};

class CTitleDialog : public CDialog {
public:
    explicit CTitleDialog(CWnd* parent);
    void OnOK() override { Tap(); }
    void OnCancel() override { Tap(); }

    DECLARE_MESSAGE_MAP()
    void OnLButtonDown(UINT flags, POINT point);

private:
    void Tap();
};

// The title picture's colours on the mode selection: the picture's own
// table with the game palette's two cycling ranges written over entries
// 171-219 and 224-239 on every tick; range A takes one permutation step
// every second tick (every 200 ms), range B never moves here.
class CTitleColors {
public:
    void Init(const RGBQUAD titleColors[256], const RGBQUAD gameColors[256]);
    void Tick();
    const RGBQUAD* Colors() const { return m_colors; }
    const uint16_t* Rgb565() const { return m_rgb565; }
    int32_t Ticks() const { return m_ticks; }

private:
    void Rebuild();
    RGBQUAD m_colors[256] = {};
    uint16_t m_rgb565[256] = {};
    RGBQUAD m_setA[49] = {};
    RGBQUAD m_setB[16] = {};
    int32_t m_ticks = 0;
};

class CSelectModeDialog : public CGameDialog {
public:
    explicit CSelectModeDialog(CWnd* parent);
    ~CSelectModeDialog() override;

    BOOL OnInitDialog() override;
    void OnDestroyDialog() override;

    std::unique_ptr<uint8_t[]> m_titlePixels;    // 240 x 320, top row first
    std::unique_ptr<CBitmap> m_screenPicture;    // 240 x 320 RGB565
    std::unique_ptr<RGBQUAD[]> m_colorTable;     // the title's 256 colours
    bool m_buttonsShown = false;

    DECLARE_MESSAGE_MAP()
    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, POINT point);
    void OnLoadSavedCity();
    void OnStartNewCity();
    void OnEditNewMap();
    void OnLoadScenario();
    void OnAbout();
    void OnQuit();

private:
    // A game button: the state entered, the File command's step run with
    // the dialog disabled, and the dialog ended with the result unless the
    // command came back to the mode selection.
    void RunGameButton(int state, void (*step)(), int result);
};

// The title's colours as the mode selection shows them (program-wide).
CTitleColors& TitleColors();

// Runs the logo (and with it the whole start-up); its result.
int RunLogoDialog();
// Runs the mode selection over the application's main window; its result.
int RunSelectModeDialog();
