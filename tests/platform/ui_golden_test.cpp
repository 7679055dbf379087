// Golden pictures of every control kind, the caption bar, the popup menu,
// the command bar, the input panel and a message box, drawn by the headless
// window system. Regenerate after an intended change with
//   TARVALE_UPDATE_GOLDEN=1 build/bin/tarvale_tests_platform --gtest_filter='UiGolden*'
#include "gdi_golden.h"
#include "platform/core/resources.h"
#include "platform/gdi/bmp.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window_dc.h"
#include "ui_fixture.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// A picture of w x h pixels: a frame of one colour around a fill of another
// and a diagonal stripe, in an 8-bit colour table of four colours.
std::vector<uint8_t> MakePictureBmp(int w, int h, COLORREF frame, COLORREF fill)
{
    // Only entries 1 to 3 are filled, and the loop writes no other index, so the zeroed rest of
    // the table does not show in the picture.
    RGBQUAD colors[256] = {};
    colors[1] = QuadOf(frame);
    colors[2] = QuadOf(fill);
    colors[3] = QuadOf(RGB(255, 255, 255));
    CBitmap picture;
    picture.CreateIndexed(w, h, colors);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // The 64 keeps the sum positive, because % keeps the sign of a negative number in C++.
            // For x = 1, y = 5 the sum is 60 and 60 % 8 = 4, which is fill; without the 64 it
            // would be -4, below 2, and wrongly a stripe. Where x equals y, 64 % 8 = 0 gives
            // white.
            picture.SetPixelValue(x, y, edge ? 1 : (x - y + 64) % 8 < 2 ? 3 : 2);
        }
    return EncodeBmp8(picture);
}

// The bitmap resources the bitmap button and the picture static show.
void RegisterTestPictures()
{
    // The encoded bytes are static because RegisterResource is given a bare pointer to them, so
    // they have to outlast the test that registers them. A filled vector also marks the work as
    // done, and later calls from SetUp return at once.
    static std::vector<std::vector<uint8_t>> data;
    if (!data.empty())
        return;
    struct Picture {
        const char* name;
        int id;
        COLORREF frame, fill;
    } pictures[] = {{"BOOKU", 9101, RGB(0, 0, 128), RGB(200, 200, 255)},
                    {"BOOKD", 9102, RGB(0, 0, 128), RGB(90, 90, 200)},
                    {"BOOKF", 9103, RGB(200, 0, 0), RGB(200, 200, 255)},
                    {"STRIP", 9104, RGB(0, 100, 0), RGB(140, 220, 140)}};
    for (const Picture& p : pictures) {
        // The sizes match the places where the pictures are shown: 28 x 20 for the bitmap buttons,
        // 32 x 12 for the picture static. The 32 pixels also give the tab test two images of 16.
        int w = p.id == 9104 ? 32 : 28;
        // When the outer vector grows it moves the inner ones, and a moved vector keeps its
        // buffer. The pointers registered for earlier pictures therefore stay valid.
        data.push_back(MakePictureBmp(w, p.id == 9104 ? 12 : 20, p.frame, p.fill));
        RegisterResource("BITMAP", p.id, data.back().data(), data.back().size());
        RegisterBitmapName(p.name, p.id);
    }
}

// A top-level window whose surface the pictures are cut from.
class CCanvas : public CWnd {
public:
    // Left empty by tests without owner-drawn controls; WM_DRAWITEM then goes on to the base
    // class.
    std::function<void(const DRAWITEMSTRUCT*)> drawItem;
    bool Open(int height)
    {
        // The window sits at the screen's origin, so a point on the canvas has the same
        // coordinates on the screen. Scripted taps and crops of the screen depend on this.
        return CreateEx(0, CString(), WS_POPUP | WS_VISIBLE, RECT{0, 0, 240, height}, nullptr, 0);
    }
    LRESULT DefWindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message == WM_DRAWITEM && drawItem) {
            drawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(l));
            return TRUE;
        }
        if (message == WM_MEASUREITEM) {
            // This height goes to any control that asks. Three items take 54 pixels and fit the
            // 60-pixel owner-drawn list box below.
            reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = 18;
            return TRUE;
        }
        return CWnd::DefWindowProc(message, w, l);
    }
};

// Owner drawing of the tests: items filled by their index, selection inverted.
void DrawTestItem(const DRAWITEMSTRUCT* item)
{
    CDC& dc = *item->hDC;
    RECT r = item->rcItem;
    if (item->itemAction & ODA_DRAWENTIRE) {
        static const COLORREF fills[] = {RGB(250, 200, 120), RGB(120, 200, 250), RGB(200, 250, 120)};
        // The colours repeat after three items: index 3 would take the first one again.
        dc.FillSolidRect(r, fills[item->itemID % 3]);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        RECT t{r.left + 4, r.top, r.right, r.bottom};
        // Labels count from one, so index 2 reads "Item 3". The number is a single character,
        // which gives a digit up to index 8.
        dc.DrawText(item->CtlType == ODT_BUTTON ? CString(u"Owner") : CString(u"Item ") + char16_t(u'1' + item->itemID),
                    &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    // The inversion comes after the fill and the text, so it covers both. A full redraw of a
    // selected item has just painted over the old inversion and needs a new one.
    if ((item->itemState & ODS_SELECTED) &&
        (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        dc.InvertRect(r);
}

// Draws what is still waiting to be painted, then copies the window's own surface into a separate
// bitmap. Without the update the picture could miss controls that were only just created or
// changed.
CBitmap CutSurface(CWnd* window)
{
    UpdateAllWindows();
    CBitmap* surface = window->GetSurface();
    CBitmap out;
    out.CreateRgb565(surface->GetWidth(), surface->GetHeight());
    CDC to(&out);
    CDC from(surface);
    to.BitBlt(0, 0, surface->GetWidth(), surface->GetHeight(), &from, 0, 0, SRCCOPY);
    return out;
}

// Works like CutSurface, but takes the whole screen with all windows on it. The result is a copy
// because GetScreenBitmap refers to the live screen, which later drawing changes.
CBitmap CopyScreen()
{
    UpdateAllWindows();
    CBitmap& screen = GetScreenBitmap();
    CBitmap out;
    out.CreateRgb565(screen.GetWidth(), screen.GetHeight());
    CDC to(&out);
    CDC from(&screen);
    to.BitBlt(0, 0, screen.GetWidth(), screen.GetHeight(), &from, 0, 0, SRCCOPY);
    return out;
}

// Adds fixed colours, the test pictures and ownership of the controls to the clean window system.
// A test opens a canvas, fills it through Add, sets the states to show and compares one picture of
// the result.
class UiGolden : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // Colours changed by an earlier test would otherwise show up in this test's picture.
        ResetSysColors();
        RegisterTestPictures();
    }
    // Each control made here lives until the test ends.
    template <class T>
    T* Add(CWnd* parent, const char16_t* text, DWORD style, RECT r, UINT id = 0)
    {
        // The fixture owns the control and the caller gets a bare pointer that is good until
        // TearDown. The canvas is a local of the test body, so it is destroyed before its controls
        // are.
        auto control = std::make_unique<T>();
        control->Create(text, WS_CHILD | WS_VISIBLE | style, r, parent, id);
        T* raw = control.get();
        m_controls.push_back(std::move(control));
        return raw;
    }
    void TearDown() override
    {
        // The controls go first, while the window system and its backend are still in place for
        // their destructors.
        m_controls.clear();
        UiTest::TearDown();
    }
    std::vector<std::unique_ptr<CWnd>> m_controls;
};

TEST_F(UiGolden, PushButtons)
{
    CCanvas canvas;
    ASSERT_TRUE(canvas.Open(60));
    Add<CButton>(&canvas, u"Push", BS_PUSHBUTTON, RECT{4, 4, 74, 26});
    Add<CButton>(&canvas, u"Default", BS_DEFPUSHBUTTON, RECT{82, 4, 152, 26});
    // SetState shows the button pressed without a scripted tap, which would let it go again.
    Add<CButton>(&canvas, u"Pressed", BS_PUSHBUTTON, RECT{160, 4, 230, 26})->SetState(true);
    Add<CButton>(&canvas, u"Disabled", BS_PUSHBUTTON | WS_DISABLED, RECT{4, 32, 74, 54});
    CButton* focused = Add<CButton>(&canvas, u"Focus", BS_PUSHBUTTON, RECT{82, 32, 152, 54});
    focused->SetFocus();
    EXPECT_TRUE(MatchesGolden(CutSurface(&canvas), "ui_push_buttons"));
}

TEST_F(UiGolden, OwnerDrawnAndBitmapButtons)
{
    CCanvas canvas;
    // An owner-drawn button asks its parent to paint it. A bitmap button can paint itself, so the
    // canvas hands the request back to it; plain buttons get the test drawing. DrawItem takes a
    // non-const pointer, hence the cast.
    canvas.drawItem = [](const DRAWITEMSTRUCT* item) {
        if (item->hwndItem && dynamic_cast<CBitmapButton*>(item->hwndItem))
            item->hwndItem->DrawItem(const_cast<DRAWITEMSTRUCT*>(item));
        else
            DrawTestItem(item);
    };
    ASSERT_TRUE(canvas.Open(50));
    Add<CButton>(&canvas, u"", BS_OWNERDRAW, RECT{4, 4, 84, 30});
    Add<CButton>(&canvas, u"", BS_OWNERDRAW, RECT{90, 4, 170, 30})->SetState(true);
    CBitmapButton* up = Add<CBitmapButton>(&canvas, u"", BS_OWNERDRAW, RECT{176, 4, 204, 24});
    CBitmapButton* down = Add<CBitmapButton>(&canvas, u"", BS_OWNERDRAW, RECT{176, 26, 204, 46});
    CBitmapButton* focus = Add<CBitmapButton>(&canvas, u"", BS_OWNERDRAW, RECT{208, 4, 236, 24});
    // All three buttons load the same set of pictures, so the differences in the golden picture
    // come from their states alone: at rest, pressed and focused.
    for (CBitmapButton* b : {up, down, focus})
        ASSERT_TRUE(b->LoadBitmaps("BOOKU", "BOOKD", "BOOKF"));
    down->SetState(true);
    focus->SetFocus();
    EXPECT_TRUE(MatchesGolden(CutSurface(&canvas), "ui_owner_bitmap_buttons"));
}

TEST_F(UiGolden, CheckBoxesRadiosAndGroupBox)
{
    CCanvas canvas;
    ASSERT_TRUE(canvas.Open(80));
    Add<CButton>(&canvas, u"Group", BS_GROUPBOX, RECT{2, 2, 238, 78});
    Add<CButton>(&canvas, u"Coast", BS_AUTOCHECKBOX, RECT{8, 18, 100, 34});
    Add<CButton>(&canvas, u"River", BS_AUTOCHECKBOX, RECT{8, 38, 100, 54})->SetCheck(1);
    Add<CButton>(&canvas, u"Off", BS_AUTOCHECKBOX | WS_DISABLED, RECT{8, 58, 100, 74})->SetCheck(1);
    // WS_GROUP on the first radio button alone makes the three one group.
    Add<CButton>(&canvas, u"1900", BS_AUTORADIOBUTTON | WS_GROUP, RECT{120, 18, 200, 34});
    Add<CButton>(&canvas, u"1950", BS_AUTORADIOBUTTON, RECT{120, 38, 200, 54})->SetCheck(1);
    Add<CButton>(&canvas, u"2000", BS_AUTORADIOBUTTON, RECT{120, 58, 200, 74});
    EXPECT_TRUE(MatchesGolden(CutSurface(&canvas), "ui_check_radio"));
}

TEST_F(UiGolden, StaticsTextFramesAndPicture)
{
    CCanvas canvas;
    ASSERT_TRUE(canvas.Open(70));
    Add<CStatic>(&canvas, u"Left text that wraps onto a second line", SS_LEFT, RECT{4, 4, 110, 34});
    Add<CStatic>(&canvas, u"Centred", SS_CENTER, RECT{120, 4, 236, 20});
    Add<CStatic>(&canvas, u"Right", SS_RIGHT, RECT{120, 22, 236, 38});
    Add<CStatic>(&canvas, u"", SS_BLACKFRAME, RECT{4, 40, 60, 66});
    Add<CStatic>(&canvas, u"", SS_GRAYRECT, RECT{66, 40, 120, 66});
    // The text is the number under which the bitmap was registered, not a caption.
    Add<CStatic>(&canvas, u"9104", SS_BITMAP, RECT{130, 44, 162, 56});
    EXPECT_TRUE(MatchesGolden(CutSurface(&canvas), "ui_statics"));
}

TEST_F(UiGolden, EditableAndReadOnlyFields)
{
    CCanvas canvas;
    ASSERT_TRUE(canvas.Open(50));
    CEdit* edit = Add<CEdit>(&canvas, u"New City", 0, RECT{4, 4, 120, 22});
    Add<CEdit>(&canvas, u"$20,000", ES_READONLY, RECT{4, 26, 120, 44});
    Add<CEdit>(&canvas, u"Right", ES_RIGHT, RECT{126, 4, 236, 22});
    edit->SetFocus();
    // "New City" has eight characters, so the empty selection at 8 puts the caret behind the last
    // one.
    edit->SetSel(8, 8);
    EXPECT_TRUE(MatchesGolden(CutSurface(&canvas), "ui_edits"));
}

TEST_F(UiGolden, PlainAndOwnerDrawnListBoxes)
{
    CCanvas canvas;
    canvas.drawItem = DrawTestItem;
    ASSERT_TRUE(canvas.Open(90));
    auto* plain = Add<CListBox>(&canvas, u"", LBS_NOTIFY | WS_VSCROLL, RECT{4, 4, 116, 86});
    for (const char16_t* s : {u"Coal", u"Hydro", u"Oil", u"Gas", u"Nuclear", u"Wind", u"Solar"})
        plain->AddString(s);
    plain->SetCurSel(1);
    auto* owner = Add<CListBox>(&canvas, u"", LBS_NOTIFY | LBS_OWNERDRAWFIXED, RECT{122, 4, 236, 64});
    for (int i = 0; i < 3; ++i)
        owner->AddString(u"x");
    owner->SetCurSel(2);
    EXPECT_TRUE(MatchesGolden(CutSurface(&canvas), "ui_list_boxes"));
}

TEST_F(UiGolden, DropDownListClosedAndOpen)
{
    CCanvas canvas;
    ASSERT_TRUE(canvas.Open(120));
    auto* combo = Add<CComboBox>(&canvas, u"", CBS_DROPDOWNLIST, RECT{4, 4, 120, 22});
    for (const char16_t* s : {u"Baseball", u"Football", u"Soccer"})
        combo->AddString(s);
    combo->SetCurSel(1);
    Add<CComboBox>(&canvas, u"", CBS_DROPDOWNLIST, RECT{126, 4, 236, 22});
    combo->ShowDropDown(true);
    // Taken from the screen, so that the open list is caught whichever window draws it. The crop
    // then cuts out the 240 x 120 pixels that the canvas covers.
    CBitmap screen = CopyScreen();
    CBitmap crop;
    crop.CreateRgb565(240, 120);
    CDC to(&crop);
    CDC from(&screen);
    to.BitBlt(0, 0, 240, 120, &from, 0, 0, SRCCOPY);
    EXPECT_TRUE(MatchesGolden(crop, "ui_drop_down"));
}

TEST_F(UiGolden, ScrollBars)
{
    CCanvas canvas;
    ASSERT_TRUE(canvas.Open(110));
    auto* v = Add<CScrollBar>(&canvas, u"", SBS_VERT, RECT{4, 4, 17, 104});
    // The bars show a thumb a quarter of the way along, one at the far end, an empty range with
    // nothing to scroll, and one with a page size.
    v->SetScrollRange(0, 100);
    v->SetScrollPos(25);
    auto* h = Add<CScrollBar>(&canvas, u"", SBS_HORZ, RECT{24, 4, 224, 17});
    h->SetScrollRange(0, 350);
    h->SetScrollPos(350);
    Add<CScrollBar>(&canvas, u"", SBS_VERT, RECT{40, 30, 53, 104})->SetScrollRange(0, 0);
    auto* paged = Add<CScrollBar>(&canvas, u"", SBS_HORZ, RECT{60, 40, 224, 53});
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMin = 0;
    // Both ends count, so 0 to 99 is 100 positions and a page of 25 is a quarter of them. The last
    // position that can be reached is 99 - 25 + 1 = 75.
    info.nMax = 99;
    info.nPage = 25;
    info.nPos = 10;
    paged->SetScrollInfo(&info);
    EXPECT_TRUE(MatchesGolden(CutSurface(&canvas), "ui_scroll_bars"));
}

TEST_F(UiGolden, TextAndImageTabs)
{
    CCanvas canvas;
    ASSERT_TRUE(canvas.Open(110));
    auto* text = Add<CTabCtrl>(&canvas, u"", 0, RECT{2, 2, 238, 52});
    for (const char16_t* s : {u"Property", u"Police", u"Fire"})
        text->InsertItem(text->GetItemCount(), s);
    text->SetCurSel(1);
    CBitmap strip;
    ASSERT_TRUE(LoadBitmapResource("STRIP", &strip));
    CImageList images;
    // The 32-pixel strip is cut into 16-pixel images, which gives indexes 0 and 1 for the two
    // tabs.
    ASSERT_TRUE(images.Create(strip, 16));
    auto* pictures = Add<CTabCtrl>(&canvas, u"", 0, RECT{2, 56, 238, 106});
    pictures->SetImageList(&images);
    for (int i = 0; i < 2; ++i) {
        TCITEM item;
        item.mask = TCIF_IMAGE;
        item.iImage = i;
        pictures->InsertItem(i, &item);
    }
    EXPECT_TRUE(MatchesGolden(CutSurface(&canvas), "ui_tabs"));
}

TEST_F(UiGolden, CaptionBarWithCloseBox)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, u"Budget", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_BORDER,
                                RECT{0, 0, 160, 60}, nullptr, 0));
    window.SetActiveWindow();
    EXPECT_TRUE(MatchesGolden(CutSurface(&window), "ui_caption"));
    // A tap on the close box closes the window.
    Script().Tap(150, 10);
    // Tap only adds to the script; the window sees nothing until messages are pumped.
    PumpScript();
    EXPECT_FALSE(window.IsWindow());
}

// Screens of the windows that run their own loops: copied from inside the
// loop by a posted message.
class CScreenTaker : public CWnd {
public:
    CBitmap shot;
    // Tells a missed message from a picture that merely looks wrong; the tests assert it before
    // they compare.
    bool taken = false;
    LRESULT DefWindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message == WM_USER) {
            shot = CopyScreen();
            taken = true;
            return 0;
        }
        return CWnd::DefWindowProc(message, w, l);
    }
};

TEST_F(UiGolden, MessageBoxWithIconAndButtons)
{
    CScreenTaker taker;
    // The window lacks WS_VISIBLE, so it receives messages without showing in the picture.
    ASSERT_TRUE(taker.CreateEx(0, CString(), WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
    // MessageBox returns only once it is answered, so the copy and the key that ends it are both
    // arranged beforehand. The copy has to come first, while the box is still open.
    taker.PostMessage(WM_USER);
    Script().Key(VK_ESCAPE);
    EXPECT_EQ(MessageBox(nullptr, u"Do You Want To Save Your City: Tovburg", u"Tarvale",
                         MB_YESNOCANCEL | MB_ICONQUESTION),
              IDCANCEL);
    ASSERT_TRUE(taker.taken);
    EXPECT_TRUE(MatchesGolden(taker.shot, "ui_message_box"));
}

TEST_F(UiGolden, PopupMenuAndCommandBar)
{
    CFrameWnd* frame = new CFrameWnd;
    // The indented lines are the items of the popup above them, with a command number, a text and
    // an optional state after the bar. LoadFrame finds this menu by the same number, 7001.
    RegisterMenuText(7001, "popup File\n  1 New City\n  2 Save | grayed\n  separator\n  3 Sound | checked\npopup Speed\n  4 Pause\n");
    ASSERT_TRUE(frame->LoadFrame(7001));
    frame->ActivateFrame();
    CScreenTaker taker;
    ASSERT_TRUE(taker.CreateEx(0, CString(), WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0));
    taker.PostMessage(WM_USER);
    Script().Key(VK_ESCAPE);
    // Runs the popup's own loop until Escape closes it, which is why the message and the key are
    // queued before this call.
    frame->GetCommandBar()->OpenPopup(0);
    ASSERT_TRUE(taker.taken);
    EXPECT_TRUE(MatchesGolden(taker.shot, "ui_popup_menu"));
    frame->DestroyWindow();
}

TEST_F(UiGolden, InputPanelUnderAnEditableField)
{
    CCanvas canvas;
    ASSERT_TRUE(canvas.Open(294));
    CEdit* edit = Add<CEdit>(&canvas, u"Team", 0, RECT{10, 10, 150, 28});
    edit->SetFocus();
    // Focus alone has to bring up the panel. Checking it here tells a panel that did not open from
    // one that is drawn differently.
    ASSERT_TRUE(IsInputPanelShown());
    EXPECT_TRUE(MatchesGolden(CopyScreen(), "ui_input_panel"));
}

} // namespace
