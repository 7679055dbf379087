#pragma once
// The two windows of longer messages: the scrolling text window (help texts,
// scenario briefings, the newspaper's stories, the version text, the tips)
// and the picture message (a picture, a short text and OK, gone by itself
// after 30 seconds).

#include "windows/game_dialog.h"

#include <memory>
#include <string>

class CWnd;
class OffscreenBitmap;

constexpr UINT DIALOG_TEXT_WINDOW = 219;
constexpr UINT DIALOG_PICTURE_MESSAGE = 163;
constexpr UINT TEXT_WINDOW_SCROLL_BAR = 516;
constexpr UINT_PTR TIMER_PICTURE_MESSAGE = 32918;
constexpr UINT PICTURE_MESSAGE_MS = 30000;

// A text of any length on a light grey page 240 pixels wide, word-wrapped;
// a scroll bar when it is taller than 240 pixels. The arrow keys scroll a
// page; any other key, or a tap on the page, closes it.
class CTextWindowDialog : public CGameDialog {
public:
    explicit CTextWindowDialog(CWnd* parent) : CGameDialog(DIALOG_TEXT_WINDOW, parent) {}

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    const char16_t* m_text = u""; // the caller's, alive while the window runs
    RECT m_textRect{};            // the text's layout, its height fitted to the text
    UINT m_format = 0;            // the caller's drawing format; word breaking is always added
    int32_t m_scrollPos = 0;      // pixels
    CScrollBar m_scrollBar;

    DECLARE_MESSAGE_MAP()
    void OnPaint();
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    void OnLButtonUp(UINT flags, POINT point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);

private:
    UINT DrawFormat() const;
};

// A picture over a short text, with OK; it closes itself after 30 seconds.
class CPictureMessageDialog : public CGameDialog {
public:
    CPictureMessageDialog();
    ~CPictureMessageDialog() override;

    BOOL OnInitDialog() override;
    void OnDestroyDialog() override;

    std::unique_ptr<OffscreenBitmap> m_picture;
    std::u16string m_text;
    int32_t m_pictureIndex = 0;
    RECT m_textRect{};
    RECT m_pictureRect{};

    DECLARE_MESSAGE_MAP()
    void OnPaint();
    void OnTimer(UINT_PTR id);
};

// The bitmap resource of a picture message's picture index: 400-412 are
// bitmaps 150-161 and 206, 128 is 206 too; 0 for no picture.
int PictureMessageBitmap(int pictureIndex);

// Shows a text in the text window over the parent (the main window when
// there is none) and waits until it is closed; nothing for an empty text.
// format: the platform's text-drawing format (DT_CENTER centres the lines).
int ShowTextWindow(const std::u16string& text, UINT format, CWnd* parent);
// The same for a text record of the text archive ("TEXT" id); nothing when
// the record cannot be loaded.
int ShowTextRecord(int recordId, UINT format, CWnd* parent);
// Runs the picture message with a text or a string resource.
void ShowPictureMessage(int pictureIndex, const std::u16string& text);
void ShowPictureMessageId(int pictureIndex, int stringId);
