// Controls driven by scripted stylus and key input: scroll bars, edits with
// the input panel, check boxes and radio groups, lists, drop-down lists,
// tabs, and data exchange.
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "ui_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A plain dialog-like parent that records the notifications of its controls.
class CParent : public CWnd {
public:
    // Compared member by member, so a test can match the whole run of notes against an expected
    // list, and an extra or missing message fails it.
    struct Note {
        UINT message;
        UINT code;
        UINT id;
        bool operator==(const Note&) const = default;
    };
    std::vector<Note> notes;
    bool Open() { return CreateEx(0, u"parent", WS_POPUP | WS_VISIBLE, RECT{0, 0, 240, 294}, nullptr, 0); }
    // Scroll messages carry the code in the low word of w and the control object in l; WM_COMMAND
    // carries the code in the high word and the id in the low one. Noted messages still go on to
    // CWnd.
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message == WM_VSCROLL || message == WM_HSCROLL)
            notes.push_back({message, LOWORD(w), reinterpret_cast<CWnd*>(l)->GetDlgCtrlID()});
        else if (message == WM_COMMAND)
            notes.push_back({message, HIWORD(w), LOWORD(w)});
        else if (message == WM_NOTIFY)
            notes.push_back({message, UINT(reinterpret_cast<NMHDR*>(l)->code), reinterpret_cast<NMHDR*>(l)->idFrom});
        return CWnd::WindowProc(message, w, l);
    }
};

class UiControls : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_parent.Open());
    }
    // Takes a point in the control's client area, turns its own copy into screen coordinates and
    // queues a tap there. Callers run PumpScript before they check the result.
    void TapAt(CWnd* w, POINT client)
    {
        w->ClientToScreen(&client);
        Script().Tap(client.x, client.y);
    }
    CParent m_parent;
};

// An empty range of 0 to 0 is tested beside 0 to 100, since the arrows have to notify the parent
// even when there is nowhere to scroll.
TEST_F(UiControls, ScrollBarArrowTapSendsOneArrowThenOneEndOfScroll)
{
    struct Case {
        int minPos, maxPos;
        bool second;   // the down arrow
        UINT code;
    };
    const Case cases[] = {{0, 0, false, SB_LINEUP}, {0, 0, true, SB_LINEDOWN}, {0, 100, false, SB_LINEUP},
                          {0, 100, true, SB_LINEDOWN}};
    for (const Case& c : cases) {
        CScrollBar bar;
        ASSERT_TRUE(bar.Create(CString(), WS_CHILD | WS_VISIBLE | SBS_VERT, RECT{100, 20, 113, 120}, &m_parent, 440));
        bar.SetScrollRange(c.minPos, c.maxPos);
        RECT arrow = bar.GetArrowRect(c.second);
        m_parent.notes.clear();
        TapAt(&bar, POINT{(arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2});
        PumpScript();
        std::vector<CParent::Note> expected{{WM_VSCROLL, c.code, 440}, {WM_VSCROLL, SB_ENDSCROLL, 440}};
        EXPECT_EQ(m_parent.notes, expected) << "range " << c.minPos << "-" << c.maxPos << " second " << c.second;
        EXPECT_EQ(bar.GetScrollPos(), c.minPos);   // the parent moves the bar, not the tap
        bar.DestroyWindow();
    }
}

TEST_F(UiControls, HeldArrowRepeatsUntilTheStylusLifts)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(CString(), WS_CHILD | WS_VISIBLE | SBS_HORZ, RECT{10, 10, 110, 23}, &m_parent, 9));
    RECT arrow = bar.GetArrowRect(false);
    POINT p{arrow.left + 3, arrow.top + 3};
    bar.ClientToScreen(&p);
    Script().StylusDown(p.x, p.y);
    // The pump ends halfway between the repeat at 600 ms and the one due at 700 ms, so the count
    // does not hang on a few milliseconds either way.
    PumpMessagesUntil(GetTickCount() + 650);   // 400 ms, then every 100 ms
    Script().StylusUp(p.x, p.y);
    PumpScript();
    int lines = 0, ends = 0;
    for (const auto& n : m_parent.notes) {
        lines += n.code == SB_LINELEFT;
        ends += n.code == SB_ENDSCROLL;
    }
    EXPECT_EQ(lines, 4);   // the tap, then 400, 500 and 600 ms
    EXPECT_EQ(ends, 1);
}

TEST_F(UiControls, AHeldArrowRepeatsOnlyWhileTheStylusStaysOnIt)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(CString(), WS_CHILD | WS_VISIBLE | SBS_VERT, RECT{100, 20, 113, 44}, &m_parent, 441));
    bar.SetScrollRange(0, 0);
    RECT up = bar.GetArrowRect(false);
    POINT on{(up.left + up.right) / 2, (up.top + up.bottom) / 2}, off{on.x + 60, on.y};
    bar.ClientToScreen(&on);
    bar.ClientToScreen(&off);
    const uint32_t t = GetTickCount();
    auto at = [&](InputKind kind, POINT p, uint32_t after) {
        InputEvent e;
        e.kind = kind;
        e.x = p.x;
        e.y = p.y;
        Script().QueueInput(e, t + after);
    };
    // Pressed, slid off at 450 ms, back on at 850 ms, lifted at 1,060 ms
    // (off the arrow again, after sliding away at 1,050 ms).
    at(InputKind::StylusDown, on, 0);
    // The move away at 450 ms falls between two repeats, so the ones due from 500 to 800 ms send
    // nothing; after the return at 850 ms they go on at 900 and 1,000 ms. That makes 1 + 1 + 2 = 4
    // line codes.
    at(InputKind::StylusMove, off, 450);
    at(InputKind::StylusMove, on, 850);
    at(InputKind::StylusMove, off, 1050);
    at(InputKind::StylusUp, off, 1060);
    PumpScript();
    std::vector<UINT> codes;
    for (const auto& n : m_parent.notes)
        codes.push_back(n.code);
    // The press, the repeat at 400 ms, those at 900 and 1,000 ms, the end.
    EXPECT_EQ(codes, (std::vector<UINT>{SB_LINEUP, SB_LINEUP, SB_LINEUP, SB_LINEUP, SB_ENDSCROLL}));
}

// CParent only records, so the final position of 100 shows that the bar moves itself when its
// thumb is dragged, unlike an arrow tap, which leaves the position to the parent.
TEST_F(UiControls, DraggingTheThumbTracksThenSetsThePosition)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(CString(), WS_CHILD | WS_VISIBLE | SBS_VERT, RECT{0, 0, 13, 113}, &m_parent, 5));
    bar.SetScrollRange(0, 100);
    RECT thumb = bar.GetThumbRect();
    // The drag ends at y = 112 - 13 = 99, near the foot of the 113-pixel bar, which is far enough
    // to reach the highest position, 100.
    POINT a{6, thumb.top + 2}, b{6, 112 - 13};
    bar.ClientToScreen(&a);
    bar.ClientToScreen(&b);
    Script().StylusDown(a.x, a.y);
    Script().StylusMove(b.x, b.y);
    Script().StylusUp(b.x, b.y);
    PumpScript();
    // The indexes below count back from the size, which is unsigned and would wrap round with
    // fewer than three notes. Only the last three are compared, so the number of tracking notes
    // before them is left open.
    ASSERT_GE(m_parent.notes.size(), 3u);
    EXPECT_EQ(m_parent.notes[m_parent.notes.size() - 3].code, SB_THUMBTRACK);
    EXPECT_EQ(m_parent.notes[m_parent.notes.size() - 2].code, SB_THUMBPOSITION);
    EXPECT_EQ(m_parent.notes.back().code, SB_ENDSCROLL);
    EXPECT_EQ(bar.GetScrollPos(), 100);
}

TEST_F(UiControls, EditableFieldOpensTheInputPanelAndKeepsItsLengthLimit)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 10, 150, 28}, &m_parent, 101));
    // Three characters from the panel and two from the keyboard fill the limit of 5: "abc" takes
    // "d" and "e", and "f" is dropped.
    edit.SetLimitText(5);
    EXPECT_FALSE(IsInputPanelShown());
    TapAt(&edit, POINT{5, 5});
    PumpScript();
    EXPECT_TRUE(IsInputPanelShown());
    for (char16_t c : std::u16string(u"abc")) {
        // Key rectangles are in screen coordinates, so they go to Tap as they are. An empty one
        // would mean that the panel has no such key.
        RECT key = GetInputPanelKeyRect(c);
        ASSERT_FALSE(IsRectEmpty(key));
        Script().Tap(key.left + 4, key.top + 4);
    }
    Script().Type(u"def");   // a physical keyboard types into it as well
    PumpScript();
    EXPECT_EQ(edit.GetWindowText(), u"abcde");
    // The focus leaving the field closes the panel.
    m_parent.SetFocus();
    EXPECT_FALSE(IsInputPanelShown());
}

// A window of its own with a field near its top and a button near its bottom.
struct FieldWindow {
    // Declared before the controls, so it is destroyed after them.
    CParent window;
    CEdit field;
    CButton button;
    // Makes the window first, as the controls need it for a parent, and stops at the first
    // failure. The button's place follows the height: at 150 it spans 120 to 142 inside the
    // window.
    bool Open(int top, int height)
    {
        return window.CreateEx(0, u"form", WS_POPUP | WS_VISIBLE, RECT{10, top, 230, top + height}, nullptr, 0) &&
               field.Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 10, 150, 28}, &window, 101) &&
               button.Create(u"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, RECT{10, height - 30, 70, height - 8},
                             &window, 1);
    }
    int Top() const
    {
        RECT r;
        window.GetWindowRect(&r);
        return r.top;
    }
};

RECT InputPanelRect()
{
    RECT r{};
    if (CWnd* panel = GetInputPanelWindow())
        panel->GetWindowRect(&r);
    return r;
}

TEST_F(UiControls, AWindowThePanelWouldCoverRisesClearOfItUntilTheStylusLeavesTheField)
{
    // The panel begins at y = 214. A window at 72 with height 150 ends at 222, 8 too low, and
    // rises to 64; one at 37 with height 220 ends at 257 and would need to rise by 43, but stops
    // at 0.
    struct Case {
        int top, height;
        int raisedTop;   // while the panel is open
    } cases[] = {
        {92, 110, 92},   // clear of the panel: stays
        {0, 214, 0},     // ends where the panel begins: stays
        {72, 150, 64},   // rises by the overlap
        {37, 220, 0},    // rises as far as the top of the screen
        {0, 294, 0},     // as tall as the screen: cannot rise
    };
    for (const Case& c : cases) {
        FieldWindow form;
        ASSERT_TRUE(form.Open(c.top, c.height));
        TapAt(&form.field, POINT{5, 5});
        PumpScript();
        ASSERT_TRUE(IsInputPanelShown());
        EXPECT_EQ(form.Top(), c.raisedTop) << c.top << "+" << c.height;
        const RECT panel = InputPanelRect();
        RECT field, button;
        form.field.GetWindowRect(&field);
        form.button.GetWindowRect(&button);
        EXPECT_LE(field.bottom, panel.top);
        // Heights 220 and 294 take this branch. Moving the focus by SetFocus, with no stylus down,
        // closes the panel and puts the window back at once.
        if (c.height > panel.top) {
            // Too tall to clear the panel: its button is reached by keys.
            form.button.SetFocus();
            EXPECT_FALSE(IsInputPanelShown());
            EXPECT_EQ(form.Top(), c.top);
            continue;
        }
        EXPECT_LE(button.bottom, panel.top) << c.top << "+" << c.height;
        // A tap on the button: the window stays while the stylus is down, so
        // that the tap ends on the button, and is back in its place after.
        const POINT at = PointIn(&form.button);
        // The press and the lift are queued apart so that the state between them can be checked.
        // In the 72 + 150 case, a window going back at the press would carry the button 8 pixels
        // down under the stylus.
        Script().StylusDown(at.x, at.y);
        PumpScript();
        EXPECT_FALSE(IsInputPanelShown());
        EXPECT_EQ(form.Top(), c.raisedTop);
        Script().StylusUp(at.x, at.y);
        PumpScript();
        EXPECT_EQ(form.Top(), c.top) << c.top << "+" << c.height;
        EXPECT_EQ(form.window.notes.back(), (CParent::Note{WM_COMMAND, BN_CLICKED, 1})) << c.top << "+" << c.height;
    }
}

// Focus is set directly here, with no stylus involved, so each move shows at once without pumping
// the script. The first window ends at 257 and is raised to 0, the second ends at 222 and is
// raised to 64.
TEST_F(UiControls, ThePanelFollowsTheFocusFromWindowToWindowAndGoesWithItsField)
{
    FieldWindow first, second;
    ASSERT_TRUE(first.Open(37, 220));
    ASSERT_TRUE(second.Open(72, 150));
    first.field.SetFocus();
    EXPECT_EQ(first.Top(), 0);
    second.field.SetFocus();
    EXPECT_EQ(first.Top(), 37) << "the window the panel left is back";
    EXPECT_EQ(second.Top(), 64);
    // A window closed while its field has the panel takes the panel with it
    // and moves no other window.
    second.window.DestroyWindow();
    EXPECT_FALSE(IsInputPanelShown());
    EXPECT_EQ(first.Top(), 37);
    first.field.SetFocus();
    EXPECT_EQ(first.Top(), 0);
    first.window.DestroyWindow();
    EXPECT_FALSE(IsInputPanelShown());
    second.field.SetFocus();   // a field no longer a window: nothing to type into
    EXPECT_FALSE(IsInputPanelShown());
}

TEST_F(UiControls, AListDroppedFromARaisedWindowOpensUnderItsBoxAndTheWindowGoesBackWhenItCloses)
{
    FieldWindow form;
    ASSERT_TRUE(form.Open(72, 150));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(CString(), WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{10, 40, 130, 58},
                             &form.window, 327));
    for (const char16_t* sport : {u"Baseball", u"Football", u"Soccer"})
        combo.AddString(sport);
    TapAt(&form.field, POINT{5, 5});
    PumpScript();
    ASSERT_EQ(form.Top(), 64);
    // The list opens under its box while the window is raised, and the
    // window stays while the list holds the stylus: the list stays under it.
    TapAt(&combo, POINT{5, 5});
    PumpScript();
    ASSERT_TRUE(combo.GetDroppedState());
    EXPECT_FALSE(IsInputPanelShown());
    RECT box;
    combo.GetWindowRect(&box);
    const RECT list = combo.GetDroppedRect();
    EXPECT_EQ(list.top, box.bottom);
    EXPECT_EQ(list.left, box.left);
    // Two pixels of the height are the top and bottom edges, the rest is three equal rows. A list
    // 44 high gives (44 - 2) / 3 = 14, and the tap for row 1 lands 1 + 14 + 7 = 22 below its top.
    const int rowHeight = (list.bottom - list.top - 2) / 3;
    Script().Tap(list.left + 10, list.top + 1 + rowHeight + rowHeight / 2);
    PumpScript();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(form.Top(), 72) << "back once the list has closed";
}

// A move made while the panel is up replaces the place to go back to: the window is raised from 72
// to 64, moved to 20, and stays at 20 when the panel goes.
TEST_F(UiControls, AWindowMovedWhileRaisedKeepsItsNewPlace)
{
    FieldWindow form;
    ASSERT_TRUE(form.Open(72, 150));
    form.field.SetFocus();
    ASSERT_EQ(form.Top(), 64);
    // Moved by its program while the panel is up: that is its place now.
    form.window.SetWindowPos(nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    form.button.SetFocus();
    EXPECT_EQ(form.Top(), 20);
    // Raised again from a place the panel would cover, and back there.
    form.window.SetWindowPos(nullptr, 10, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // From 100 the window ends at 250, 36 below the panel's top at 214, so it rises to 64.
    form.field.SetFocus();
    EXPECT_EQ(form.Top(), 64);
    form.button.SetFocus();
    EXPECT_EQ(form.Top(), 100);
}

TEST_F(UiControls, ReadOnlyFieldTakesNoTypingAndNoPanel)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(u"1,234", WS_CHILD | WS_VISIBLE | ES_READONLY, RECT{10, 10, 150, 28}, &m_parent, 102));
    TapAt(&edit, POINT{5, 5});
    Script().Type(u"9");
    PumpScript();
    EXPECT_FALSE(IsInputPanelShown());
    EXPECT_EQ(edit.GetWindowText(), u"1,234");
}

// Left puts the caret between "v" and "n", the backspace takes out the "v", End moves past the
// "n", and "Tovn" becomes "Ton!".
TEST_F(UiControls, BackspaceAndCaretKeysEditTheText)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(u"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 150, 28}, &m_parent, 103));
    edit.SetFocus();
    Script().Type(u"Tovn");
    Script().Key(VK_LEFT);
    Script().Type(u"\b");
    Script().Key(VK_END);
    Script().Type(u"!");
    PumpScript();
    EXPECT_EQ(edit.GetWindowText(), u"Ton!");
}

// WS_GROUP on the first radio button and on the check box bounds the group to 104, 105 and 106, so
// a tap on one clears the others and leaves the check box alone. The order of creation matters, as
// a group runs through the siblings up to the next WS_GROUP.
TEST_F(UiControls, RadioGroupKeepsOneCheckedAndCheckBoxToggles)
{
    CButton a, b, c, box;
    ASSERT_TRUE(a.Create(u"1900", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, RECT{10, 10, 80, 24},
                         &m_parent, 104));
    ASSERT_TRUE(b.Create(u"1950", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, RECT{10, 30, 80, 44}, &m_parent, 105));
    ASSERT_TRUE(c.Create(u"2000", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, RECT{10, 50, 80, 64}, &m_parent, 106));
    ASSERT_TRUE(box.Create(u"Coast", WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTOCHECKBOX, RECT{10, 70, 80, 84},
                           &m_parent, 107));
    a.SetCheck(1);
    TapAt(&c, POINT{5, 5});
    TapAt(&box, POINT{5, 5});
    PumpScript();
    EXPECT_EQ(a.GetCheck() + b.GetCheck() + c.GetCheck(), 1);
    EXPECT_EQ(c.GetCheck(), 1);
    EXPECT_EQ(box.GetCheck(), 1);
    TapAt(&box, POINT{5, 5});
    PumpScript();
    EXPECT_EQ(box.GetCheck(), 0);
    EXPECT_EQ(m_parent.GetCheckedRadioButton(104, 106), 106);
}

TEST_F(UiControls, ButtonReleasedOffItselfDoesNotClick)
{
    CButton button;
    ASSERT_TRUE(button.Create(u"OK", WS_CHILD | WS_VISIBLE, RECT{10, 10, 70, 30}, &m_parent, 1));
    // The parent lies at the screen's origin, so these serve as screen points: the first is inside
    // the button, the second far from it but still within the parent.
    POINT in{20, 20}, out{200, 200};
    Script().StylusDown(in.x, in.y);
    Script().StylusMove(out.x, out.y);
    Script().StylusUp(out.x, out.y);
    PumpScript();
    EXPECT_TRUE(m_parent.notes.empty());
    button.EnableWindow(false);
    Script().Tap(in.x, in.y);
    PumpScript();
    EXPECT_TRUE(m_parent.notes.empty());
}

// Sorted, the rows are Alpha, Mesa, Rivers. Row 1 is Mesa, where the order of insertion would give
// Alpha, so the tap checks the sorting as well.
TEST_F(UiControls, ListBoxSortsSelectsAndNotifies)
{
    CListBox list;
    ASSERT_TRUE(list.Create(CString(), WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_SORT, RECT{10, 10, 130, 110},
                            &m_parent, 245));
    for (const char16_t* name : {u"Rivers", u"Alpha", u"Mesa"})
        list.AddString(name);
    EXPECT_EQ(list.GetItemText(0), u"Alpha");
    RECT second;
    list.GetItemRect(1, &second);
    TapAt(&list, POINT{second.left + 5, second.top + 2});
    PumpScript();
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.GetItemText(list.GetCurSel()), u"Mesa");
    EXPECT_EQ(m_parent.notes, (std::vector<CParent::Note>{{WM_COMMAND, LBN_SELCHANGE, 245}}));
}

TEST_F(UiControls, DropDownListOpensChoosesAndCloses)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(CString(), WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{10, 10, 130, 28}, &m_parent,
                             327));
    for (const char16_t* sport : {u"Baseball", u"Football", u"Soccer"})
        combo.AddString(sport);
    TapAt(&combo, POINT{5, 5});
    PumpScript();
    ASSERT_TRUE(combo.GetDroppedState());
    RECT list = combo.GetDroppedRect();
    int rowHeight = (list.bottom - list.top - 2) / 3;
    // Lands in the middle of the third row: past the edge pixel, two whole rows and half of
    // another.
    Script().Tap(list.left + 10, list.top + 1 + rowHeight * 2 + rowHeight / 2);
    PumpScript();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 2);
    CString text;
    combo.GetLBText(combo.GetCurSel(), text);
    EXPECT_EQ(text, u"Soccer");
}

TEST_F(UiControls, TabTapNotifiesTheNewSelection)
{
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(CString(), WS_CHILD | WS_VISIBLE, RECT{0, 45, 240, 205}, &m_parent, 470));
    tabs.InsertItem(0, u"Finance");
    tabs.InsertItem(1, u"Safety");
    RECT second;
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    TapAt(&tabs, POINT{second.left + 4, second.top + 4});
    PumpScript();
    EXPECT_EQ(tabs.GetCurSel(), 1);
    // The change, then the click, which finds the new selection.
    ASSERT_GE(m_parent.notes.size(), 2u);
    EXPECT_EQ(m_parent.notes[m_parent.notes.size() - 2], (CParent::Note{WM_NOTIFY, UINT(TCN_SELCHANGE), 470}));
    EXPECT_EQ(m_parent.notes.back(), (CParent::Note{WM_NOTIFY, UINT(NM_CLICK), 470}));
}

TEST_F(UiControls, TabsInRowsFillTheWidthAndKeepTheSelectedRowNextToThePage)
{
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(CString(), WS_CHILD | WS_VISIBLE | TCS_MULTILINE, RECT{0, 45, 240, 205}, &m_parent, 109));
    for (const char16_t* text : {u"Property ", u"Ordinance", u"Bond", u"Police ", u"Fire ", u"Health", u"Education",
                                 u"Transit"})
        tabs.InsertItem(tabs.GetItemCount(), text);
    // Wherever the selection is: two rows, each from the left edge to the
    // right one without gaps, the selected tab's row the lower one.
    for (int selected : {0, 5}) {
        // The last round leaves tab 5 selected, and the tap further down relies on that: it puts
        // tab 1 in the upper row.
        tabs.SetCurSel(selected);
        std::vector<RECT> rects(8);
        for (int i = 0; i < 8; ++i)
            ASSERT_TRUE(tabs.GetItemRect(i, &rects[size_t(i)]));
        std::vector<int> rowTops;
        for (const RECT& r : rects)
            if (std::find(rowTops.begin(), rowTops.end(), r.top) == rowTops.end())
                rowTops.push_back(r.top);
        ASSERT_EQ(rowTops.size(), 2u) << selected;
        const int lower = std::max(rowTops[0], rowTops[1]);
        EXPECT_EQ(rects[size_t(selected)].top, lower) << selected;
        for (int i = 0; i < 8; ++i) {
            // A tab starts a row when its top differs from that of the tab before, and ends one
            // when it differs from that of the tab after. This takes the tabs to fill each row in
            // index order.
            const bool rowStart = i == 0 || rects[size_t(i)].top != rects[size_t(i - 1)].top;
            const bool rowEnd = i == 7 || rects[size_t(i)].top != rects[size_t(i + 1)].top;
            // The first tab of a row begins 2 pixels in, and the others begin where their
            // neighbour ends, so neither a gap nor an overlap passes. The last one ends at 240 - 2
            // = 238.
            EXPECT_EQ(rects[size_t(i)].left, rowStart ? 2 : rects[size_t(i - 1)].right) << i;
            if (rowEnd) {
                EXPECT_EQ(rects[size_t(i)].right, 238) << i;
            }
        }
        // The page starts below both rows.
        RECT page{0, 0, 240, 160};
        tabs.AdjustRect(false, &page);
        EXPECT_GT(page.top, lower + 10);
    }
    // A tab of the upper row tapped comes down with its row.
    RECT upper;
    ASSERT_TRUE(tabs.GetItemRect(1, &upper));
    TapAt(&tabs, POINT{(upper.left + upper.right) / 2, (upper.top + upper.bottom) / 2});
    PumpScript();
    EXPECT_EQ(tabs.GetCurSel(), 1);
    RECT now;
    ASSERT_TRUE(tabs.GetItemRect(1, &now));
    EXPECT_GT(now.top, upper.top);
    // Without the style the tabs stay in one row.
    CTabCtrl one;
    ASSERT_TRUE(one.Create(CString(), WS_CHILD | WS_VISIBLE, RECT{0, 0, 240, 100}, &m_parent, 110));
    for (const char16_t* text : {u"Property ", u"Ordinance", u"Bond", u"Police ", u"Fire "})
        one.InsertItem(one.GetItemCount(), text);
    RECT first, last;
    ASSERT_TRUE(one.GetItemRect(0, &first));
    ASSERT_TRUE(one.GetItemRect(4, &last));
    EXPECT_EQ(first.top, last.top);
    // These five tabs run past the right edge, which shows that they are kept in one row though
    // they do not fit.
    EXPECT_GT(last.right, 240);
}

// ---- Data exchange -----------------------------------------------------------------------------

const char* kNewCity = "dialog 0 0 240 294 \"Start !\"\n"
                       "edit 101 10 10 150 18 \"\"\n"
                       "radio 104 10 40 60 14 \"1900\" group\n"
                       "radio 105 10 56 60 14 \"1950\"\n"
                       "radio 106 10 72 60 14 \"2000\"\n"
                       "checkbox 110 10 100 80 14 \"Coast\" group\n"
                       "defbutton 1 10 200 60 22 \"OK\" group\n";

// Moves its members to and from the controls through one DoDataExchange, whose direction is set by
// dx. m_year is the index of the checked button in the group that starts at 104, so 0 stands for
// 1900 and 2 for 2000.
class CNameDialog : public CDialog {
public:
    CNameDialog() : CDialog(910) {}
    CString m_name = u"New City";
    int m_year = 0;
    int m_coast = 1;
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, 101, m_name);
        // Has to follow the DDX_Text of the same field, as in MFC, because a failed check puts the
        // focus back on the control exchanged last. When the dialog is filled it also limits what
        // can be typed.
        DDV_MaxChars(dx, m_name, 32);
        DDX_Radio(dx, 104, m_year);
        DDX_Check(dx, 110, m_coast);
    }
};

TEST_F(UiControls, DataExchangeFillsControlsAndReadsThemBack)
{
    ASSERT_TRUE(RegisterDialogText(910, kNewCity));
    CNameDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(*FindDialogTemplate(910), &m_parent));
    EXPECT_EQ(dialog.GetDlgItemText(101), u"New City");
    EXPECT_EQ(dialog.IsDlgButtonChecked(104), 1);
    EXPECT_EQ(dialog.IsDlgButtonChecked(110), 1);
    auto* edit = dynamic_cast<CEdit*>(dialog.GetDlgItem(101));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetLimitText(), 32u);   // a 33rd character cannot be typed

    // Changes the controls only; the members keep their old values until UpdateData(TRUE) reads
    // the controls back.
    dialog.SetDlgItemText(101, u"Tovburg");
    dialog.CheckRadioButton(104, 106, 106);
    dialog.CheckDlgButton(110, 0);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_name, u"Tovburg");
    EXPECT_EQ(dialog.m_year, 2);
    EXPECT_EQ(dialog.m_coast, 0);
    dialog.DestroyWindow();
}

TEST_F(UiControls, TooLongTextFailsTheExchangeWithAMessage)
{
    ASSERT_TRUE(RegisterDialogText(910, kNewCity));
    CNameDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(*FindDialogTemplate(910), &m_parent));
    // One character over the limit of 32. Text set by the program is not held to the limit on
    // typing, so it reaches the exchange whole.
    dialog.SetDlgItemText(101, CString(33, u'x'));
    // The answer must be waiting before the exchange, which opens its message box inside the call.
    Script().QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    // DDX_Text stores the text before DDV_MaxChars refuses it, so a failed exchange leaves the
    // long text in the member.
    EXPECT_EQ(dialog.m_name, CString(33, u'x'));
    ASSERT_EQ(Script().MessageBoxLog().size(), 1u);
    EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(101));
    dialog.DestroyWindow();
}

// The bound bar takes the template control's place in the child order, between the two texts, and
// its rectangle: 180 + 13 = 193 and 20 + 150 = 170.
TEST_F(UiControls, BoundControlKeepsItsPlaceAndTakesOverTheTemplateControl)
{
    ASSERT_TRUE(RegisterDialogText(911, "dialog 0 0 200 200 \"Bars\"\n"
                                        "ltext 300 0 0 50 14 \"before\"\n"
                                        "vscroll 516 180 20 13 150\n"
                                        "ltext 301 0 20 50 14 \"after\"\n"));
    struct CBarDialog : CDialog {
        CBarDialog() : CDialog(911) {}
        CScrollBar m_bar;
        void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 516, m_bar); }
    } dialog;
    ASSERT_TRUE(dialog.CreateIndirect(*FindDialogTemplate(911), &m_parent));
    EXPECT_EQ(dialog.GetDlgItem(516), &dialog.m_bar);
    EXPECT_EQ(dialog.GetChildren()[1], &dialog.m_bar);
    EXPECT_EQ(dialog.m_bar.GetRectInParent(), (RECT{180, 20, 193, 170}));
    EXPECT_TRUE(dialog.m_bar.IsVertical());
    dialog.DestroyWindow();
}

TEST_F(UiControls, TemplateTextsBreakLinesAndTabsTakeRows)
{
    DialogTemplate t;
    // In the template itself, once the C++ escapes are read, \n becomes a line break, a doubled
    // backslash becomes a single one, and \t stays as two characters.
    ASSERT_TRUE(ParseDialogTemplate("dialog 0 0 10 10 \"x\"\n"
                                    "ltext 460 2 208 88 42 \"Year to Date$\\nEstimated$\"\n"
                                    "ltext 461 2 252 88 42 \"a\\\\n b\\t\"\n"
                                    "tab 109 0 45 240 160 \"\" multiline\n",
                                    &t));
    ASSERT_EQ(t.controls.size(), 3u);
    EXPECT_EQ(t.controls[0].text, u"Year to Date$\nEstimated$");
    EXPECT_EQ(t.controls[1].text, u"a\\n b\\t");
    EXPECT_TRUE(t.controls[2].style & TCS_MULTILINE);
}

TEST_F(UiControls, TemplateTextErrorsNameTheLine)
{
    DialogTemplate t;
    std::string error;
    EXPECT_FALSE(ParseDialogTemplate("dialog 0 0 10 10 \"x\"\nspinner 3 0 0 5 5\n", &t, &error));
    EXPECT_NE(error.find("line 2"), std::string::npos);
    EXPECT_FALSE(ParseDialogTemplate("button 1 0 0 5 5\n", &t, &error));
    EXPECT_FALSE(ParseDialogTemplate("dialog 0 0 ten 10\n", &t, &error));
}

} // namespace
