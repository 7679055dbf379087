#pragma once
// The headless backend: the screen stays in memory, time is the virtual
// clock (it moves only while the window system waits, or when a test moves
// it), and input events and the answers to message boxes and file dialogs
// come from a script. Every question asked is logged.

#include "platform/backend/backend.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

class CHeadlessBackend : public CBackend {
public:
    // Switches the tick count to the virtual clock (starting at start).
    explicit CHeadlessBackend(uint32_t start = 0);

    bool PollInput(InputEvent* event) override;
    bool WaitForInput(bool hasDeadline, uint32_t untilTick) override;
    void Present(const CBitmap& screen) override;
    void PaceFrame() override;
    bool IsKeyDown(UINT virtualKey) const override;
    void Beep(UINT type) override;
    bool TakeMessageBoxAnswer(const MessageBoxRequest& request, int* answer) override;
    bool TakeFileDialogAnswer(const FileDialogRequest& request, CString* path) override;

    // ---- The script ----------------------------------------------------------------
    // Queues an event due at the given tick (now when omitted); events run
    // in the order of their ticks, equal ticks in the order queued.
    void QueueInput(const InputEvent& event, uint32_t atTick);
    void QueueInput(const InputEvent& event);
    void Tap(int x, int y);   // down and up at one point
    void StylusDown(int x, int y);
    void StylusMove(int x, int y);
    void StylusUp(int x, int y);
    void RightTap(int x, int y);
    void Key(UINT virtualKey);   // down and up
    void KeyDown(UINT virtualKey);
    void KeyUp(UINT virtualKey);
    void Type(std::u16string_view text);   // one character message each
    void Quit();
    void QueueMessageBoxAnswer(int answer);
    // An empty path answers Cancel.
    void QueueFileDialogAnswer(const CString& path);
    // Reads a script: one command a line ("tap X Y", "down X Y", "move X Y",
    // "up X Y", "rtap X Y", "key VK", "type TEXT", "wait MS", "answer ID", "screenshot FILE",
    // "file PATH", "cancelfile", "quit"; "#" starts a comment). "wait" moves
    // the tick of the following events. False with a message on a bad line.
    bool LoadScript(const std::string& text, std::string* error);

    bool HasPendingInput() const { return !m_events.empty(); }
    // Every message box and file dialog asked, in order.
    const std::vector<MessageBoxRequest>& MessageBoxLog() const { return m_messageBoxes; }
    const std::vector<FileDialogRequest>& FileDialogLog() const { return m_fileDialogs; }
    int PresentCount() const { return m_presents; }
    int BeepCount() const { return m_beeps; }
    // Milliseconds of virtual time one presentation lasts (a display frame).
    void SetFramePeriod(uint32_t ms) { m_framePeriod = ms; }

private:
    struct Timed {
        uint32_t tick;
        uint64_t order;
        InputEvent event;
    };
    std::deque<Timed> m_events;
    std::deque<int> m_boxAnswers;
    std::deque<CString> m_fileAnswers;
    std::vector<MessageBoxRequest> m_messageBoxes;
    std::vector<FileDialogRequest> m_fileDialogs;
    std::set<UINT> m_keysDown;
    uint64_t m_order = 0;
    uint32_t m_framePeriod = 16;
    int m_presents = 0;
    int m_beeps = 0;
};
