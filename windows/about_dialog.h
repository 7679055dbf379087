#pragma once
// The About box: a background picture read from the Graphics folder, the
// credits text (TEXT record 128) scrolling upwards in its panel, a greeting
// to the mayor and OK, with music. And the credits page: four pictures with
// a caption each, opened by one of the frame's typed code words.

#include "windows/game_dialog.h"

#include <memory>
#include <string>

class OffscreenBitmap;

constexpr UINT DIALOG_ABOUT = 100;
constexpr UINT DIALOG_CREDITS = 215;
constexpr UINT_PTR TIMER_ABOUT_SCROLL = 3;
constexpr UINT ABOUT_SCROLL_MS = 50;
constexpr int CREDITS_TEXT_RECORD = 128;
constexpr int ABOUT_MUSIC_TRACK = 204;
// Timer ticks without music after which the About box starts its track.
constexpr int ABOUT_QUIET_TICKS = 100;
// The background file's name in the Graphics folder.
constexpr char16_t ABOUT_BACKGROUND_FILE[] = u"about.bmp";

class CAboutDialog : public CGameDialog {
public:
    explicit CAboutDialog(CWnd* parent);
    ~CAboutDialog() override;

    BOOL OnInitDialog() override;
    void OnDestroyDialog() override;

    std::unique_ptr<CBitmap> m_textBitmap; // the whole credits text, drawn once
    std::unique_ptr<OffscreenBitmap> m_picture;
    int32_t m_pictureStale = 1;
    int32_t m_scroll = 0;      // the first text row shown
    RECT m_windowRect{};       // the client area the layout is made for
    RECT m_textArea{};         // where the text scrolls
    RECT m_textRect{};         // the drawn text's size
    int32_t m_textOffset = 0;  // the text area's room beyond the text's width
    int32_t m_greetingY = 0;
    std::u16string m_greeting; // "Honorable Mayor " and the mayor's name

    DECLARE_MESSAGE_MAP()
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnShowWindow(BOOL show, UINT status);
};

// Ticks of the About box's timer without music (program-wide).
extern int32_t g_aboutQuietTicks;

class CCreditsDialog : public CDialog {
public:
    explicit CCreditsDialog(CWnd* parent) : CDialog(DIALOG_CREDITS, parent) {}
    BOOL OnInitDialog() override;
};

void RunAboutDialog(CWnd* parent);
void RunCreditsDialog(CWnd* parent);
