/*
 * Plays a script against the virtual clock: QueueInput and LoadScript fill a queue of events
 * sorted by due tick, PollInput hands over the front one once it is due, and WaitForInput, Present
 * and PaceFrame move the clock on. Waiting jumps the clock straight to the next event or deadline.
 * Answers to message boxes and file dialogs sit in queues of their own, carry no tick and are used
 * up in the order the questions come. The key state follows the events handed out, not those still
 * queued.
 */
#include "platform/backend/headless.h"

#include "platform/core/strings.h"
#include "platform/core/tick.h"
#include "platform/ui/key_names.h"

#include <algorithm>
#include <sstream>

CHeadlessBackend::CHeadlessBackend(uint32_t start)
{
    UseVirtualClock(true, start);
}

bool CHeadlessBackend::PollInput(InputEvent* event)
{
    if (m_events.empty())
        return false;
    const Timed& next = m_events.front();
    // The signed difference keeps the test right when the 32-bit tick count wraps: at tick 5, an
    // event due at 0xFFFFFFFE gives 7, so it counts as due.
    if (int32_t(GetTickCount() - next.tick) < 0)
        return false;
    *event = next.event;
    m_events.pop_front();
    // The set holds a key once however often KeyDown repeats, so a single KeyUp releases it.
    if (event->kind == InputKind::KeyDown)
        m_keysDown.insert(event->key);
    else if (event->kind == InputKind::KeyUp)
        m_keysDown.erase(event->key);
    return true;
}

bool CHeadlessBackend::WaitForInput(bool hasDeadline, uint32_t untilTick)
{
    uint32_t now = GetTickCount();
    if (!m_events.empty()) {
        uint32_t due = m_events.front().tick;
        // The wait ends at the earlier of event and deadline. At tick 100 with an event at 150 and
        // a deadline of 120, the clock moves by 20 and the result is true although no event is due
        // yet, so the caller still has to poll.
        if (hasDeadline && int32_t(untilTick - due) < 0)
            due = untilTick;
        if (int32_t(due - now) > 0)
            AdvanceVirtualClock(due - now);
        return true;
    }
    if (!hasDeadline)
        return false;
    if (int32_t(untilTick - now) > 0)
        AdvanceVirtualClock(untilTick - now);
    return true;
}

void CHeadlessBackend::Present(const CBitmap&)
{
    // Moving the clock by a frame takes the place of real pacing; it also lets a loop that only
    // draws reach the events queued for later ticks.
    ++m_presents;
    AdvanceVirtualClock(m_framePeriod);
}

void CHeadlessBackend::PaceFrame()
{
    AdvanceVirtualClock(m_framePeriod);
}

bool CHeadlessBackend::IsKeyDown(UINT virtualKey) const
{
    return m_keysDown.count(virtualKey) != 0;
}

void CHeadlessBackend::Beep(UINT)
{
    ++m_beeps;
}

bool CHeadlessBackend::TakeMessageBoxAnswer(const MessageBoxRequest& request, int* answer)
{
    // Logged before an answer is looked up, so a question the script has no answer for is recorded
    // too.
    m_messageBoxes.push_back(request);
    if (m_boxAnswers.empty())
        return false;
    *answer = m_boxAnswers.front();
    m_boxAnswers.pop_front();
    return true;
}

bool CHeadlessBackend::TakeFileDialogAnswer(const FileDialogRequest& request, CString* path)
{
    m_fileDialogs.push_back(request);
    // No queued answer gives false, while a queued empty path gives true and means Cancel.
    if (m_fileAnswers.empty())
        return false;
    *path = m_fileAnswers.front();
    m_fileAnswers.pop_front();
    return true;
}

void CHeadlessBackend::QueueInput(const InputEvent& event, uint32_t atTick)
{
    Timed timed{atTick, m_order++, event};
    // Sorted insertion with the running order number as tie-break: with events at ticks 10 and 20
    // queued, a new one for 10 goes between them. The wrapping comparison needs all queued ticks
    // to lie within 2^31 of each other.
    auto it = std::upper_bound(m_events.begin(), m_events.end(), timed, [](const Timed& a, const Timed& b) {
        return int32_t(a.tick - b.tick) < 0 || (a.tick == b.tick && a.order < b.order);
    });
    m_events.insert(it, timed);
}

void CHeadlessBackend::QueueInput(const InputEvent& event)
{
    QueueInput(event, GetTickCount());
}

static InputEvent MakeStylus(InputKind kind, int x, int y)
{
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

static InputEvent MakeKey(InputKind kind, UINT key, char16_t ch = 0)
{
    InputEvent e;
    e.kind = kind;
    e.key = key;
    e.ch = ch;
    return e;
}

void CHeadlessBackend::Tap(int x, int y)
{
    StylusDown(x, y);
    StylusUp(x, y);
}

void CHeadlessBackend::StylusDown(int x, int y) { QueueInput(MakeStylus(InputKind::StylusDown, x, y)); }
void CHeadlessBackend::StylusMove(int x, int y) { QueueInput(MakeStylus(InputKind::StylusMove, x, y)); }
void CHeadlessBackend::StylusUp(int x, int y) { QueueInput(MakeStylus(InputKind::StylusUp, x, y)); }

void CHeadlessBackend::RightTap(int x, int y)
{
    QueueInput(MakeStylus(InputKind::RightDown, x, y));
    QueueInput(MakeStylus(InputKind::RightUp, x, y));
}

void CHeadlessBackend::Key(UINT virtualKey)
{
    KeyDown(virtualKey);
    KeyUp(virtualKey);
}

void CHeadlessBackend::KeyDown(UINT virtualKey) { QueueInput(MakeKey(InputKind::KeyDown, virtualKey)); }
void CHeadlessBackend::KeyUp(UINT virtualKey) { QueueInput(MakeKey(InputKind::KeyUp, virtualKey)); }

// Sends characters only, without key events, so the key state stays as it is. A character outside
// the 16-bit range arrives as two events.
void CHeadlessBackend::Type(std::u16string_view text)
{
    for (char16_t c : text)
        QueueInput(MakeKey(InputKind::Char, 0, c));
}

void CHeadlessBackend::Quit()
{
    InputEvent e;
    e.kind = InputKind::Quit;
    QueueInput(e);
}

void CHeadlessBackend::QueueMessageBoxAnswer(int answer)
{
    m_boxAnswers.push_back(answer);
}

void CHeadlessBackend::QueueFileDialogAnswer(const CString& path)
{
    m_fileAnswers.push_back(path);
}

// Events are queued while the lines are read, so a bad line stops the load but leaves what came
// before it queued. The error text is optional and is written only on failure.
bool CHeadlessBackend::LoadScript(const std::string& text, std::string* error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    uint32_t tick = GetTickCount();
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "script line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        // A line that begins with the type command keeps its #, since the text may contain one; in
        // the other commands, paths included, the # and all after it are dropped.
        if (auto hash = line.find('#'); hash != std::string::npos && line.rfind("type", 0) != 0)
            line.erase(hash);
        std::istringstream in(line);
        std::string command;
        // Blank and comment-only lines are skipped but were already counted, so error messages
        // give the true line number.
        if (!(in >> command))
            continue;
        if (command == "tap" || command == "down" || command == "move" || command == "up" || command == "rtap") {
            int x = 0, y = 0;
            if (!(in >> x >> y))
                return fail("expected X Y");
            if (command == "tap" || command == "down")
                QueueInput(MakeStylus(InputKind::StylusDown, x, y), tick);
            if (command == "move")
                QueueInput(MakeStylus(InputKind::StylusMove, x, y), tick);
            if (command == "tap" || command == "up")
                QueueInput(MakeStylus(InputKind::StylusUp, x, y), tick);
            if (command == "rtap") {
                QueueInput(MakeStylus(InputKind::RightDown, x, y), tick);
                QueueInput(MakeStylus(InputKind::RightUp, x, y), tick);
            }
        } else if (command == "key" || command == "keydown" || command == "keyup") {
            std::string name;
            UINT key = 0;
            if (!(in >> name) || !ParseKeyName(name, &key))
                return fail("unknown key");
            // The plain key command passes both this test and the next, which queues down and then
            // up at the same tick.
            if (command != "keyup")
                QueueInput(MakeKey(InputKind::KeyDown, key), tick);
            if (command != "keydown")
                QueueInput(MakeKey(InputKind::KeyUp, key), tick);
        } else if (command == "type") {
            std::string rest;
            std::getline(in, rest);
            // Only the one separating space goes; further leading spaces are typed.
            if (!rest.empty() && rest[0] == ' ')
                rest.erase(0, 1);
            for (char16_t c : Utf8ToUtf16(rest))
                QueueInput(MakeKey(InputKind::Char, 0, c), tick);
        } else if (command == "wait") {
            long ms = -1;
            if (!(in >> ms) || ms < 0)
                return fail("expected a wait in milliseconds");
            // Waits add up from the tick at loading: loaded at tick 0, a wait of 100 and a later
            // one of 50 put the events after them at 150. Answers are not delayed by it.
            tick += uint32_t(ms);
        } else if (command == "answer") {
            int id = 0;
            if (!(in >> id))
                return fail("expected an answer id");
            QueueMessageBoxAnswer(id);
        } else if (command == "file") {
            std::string rest;
            std::getline(in, rest);
            if (!rest.empty() && rest[0] == ' ')
                rest.erase(0, 1);
            if (rest.empty())
                return fail("expected a path");
            QueueFileDialogAnswer(Utf8ToUtf16(rest));
        } else if (command == "cancelfile") {
            QueueFileDialogAnswer(CString());
        } else if (command == "screenshot") {
            std::string rest;
            std::getline(in, rest);
            if (!rest.empty() && rest[0] == ' ')
                rest.erase(0, 1);
            if (rest.empty())
                return fail("expected a file");
            InputEvent e;
            e.kind = InputKind::Screenshot;
            e.path = rest;
            QueueInput(e, tick);
        } else if (command == "quit") {
            InputEvent e;
            e.kind = InputKind::Quit;
            QueueInput(e, tick);
        } else {
            return fail("unknown command '" + command + "'");
        }
    }
    return true;
}
