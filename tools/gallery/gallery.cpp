// tarvale-gallery: a frame with a menu bar and a view, a dialog with every
// control, message boxes, a popup menu and the file dialog.
//   tarvale-gallery [--headless] [--scale N] [--script FILE] [--screenshot FILE]
// Keys: arrows are the navigation pad, F1-F4 the buttons A, B, C and Start;
// F5 opens the controls dialog.
#include "platform/backend/startup.h"
#include "platform/core/resources.h"
#include "platform/gdi/bmp.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/app.h"
#include "platform/ui/dialog.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Runs a small document/view application in which each command shows one part of the window
// platform. main parses the options, starts a backend session and runs the application object,
// whose start-up registers the menu, accelerator, dialog and picture resources before the first
// frame is made. The frame then answers most commands with message boxes or modal dialogs, while
// the view paints the text and turns a popup choice back into a command for the frame. A timer in
// the frame advances a counter kept in the view. Menu and control numbers in the resource texts
// tie the parts together.
constexpr UINT IDR_GALLERY = 1;
constexpr UINT IDD_CONTROLS = 2;
constexpr UINT ID_CONTROLS = 40001;
constexpr UINT ID_MESSAGE_OK = 40002;
constexpr UINT ID_MESSAGE_YESNOCANCEL = 40003;
constexpr UINT ID_POPUP = 40004;
constexpr UINT ID_OPEN = 40005;
constexpr UINT ID_SAVE = 40006;
constexpr UINT ID_CHECKED = 40007;
constexpr UINT ID_GREYED = 40008;
constexpr UINT ID_BEEP = 40009;
constexpr UINT TIMER_TICK = 1;

// The numbers are written out by hand and must match the ID_ constants above, since the message
// maps use the constants. 57665 has no constant or map entry here, so it is left to the framework.
constexpr const char* kMenu = "popup File\n"
                              "  40005 Open...\n"
                              "  40006 Save As...\n"
                              "  separator\n"
                              "  57665 Exit\n"
                              "popup Show\n"
                              "  40001 Controls...\n"
                              "  40002 Message box\n"
                              "  40003 Yes/No/Cancel\n"
                              "  40004 Popup menu\n"
                              "  40009 Beep\n"
                              "popup Items\n"
                              "  40007 Checked item\n"
                              "  40008 Greyed item\n";

constexpr const char* kAccelerators = "F5 40001\nO ctrl 40005\n";

// The code below finds these controls by number and casts them by kind, so changing a number or a
// kind here means changing DoDataExchange and OnInitDialog too. The group mark on 1005 starts the
// radio set and the one on 1007 ends it, so 1005 and 1006 form one choice.
constexpr const char* kControls = "dialog 0 0 240 294 \"Controls\"\n"
                                  "button 1001 4 4 56 20 \"Push\"\n"
                                  "defbutton 1 64 4 56 20 \"OK\"\n"
                                  "ownerbutton 1002 124 4 56 20 \"\"\n"
                                  "bitmapbutton 1003 184 2 28 20 \"\"\n"
                                  "checkbox 1004 4 28 70 14 \"Coast\"\n"
                                  "radio 1005 80 28 50 14 \"Easy\" group\n"
                                  "radio 1006 130 28 54 14 \"Hard\"\n"
                                  "ltext 1007 4 46 110 14 \"City name:\" group\n"
                                  "edit 1008 4 60 110 18 \"\"\n"
                                  "readonly 1009 120 60 60 18 \"$20,000\"\n"
                                  "frame 1010 186 46 50 32\n"
                                  "picture 1011 196 54 32 16 \"GALLERYPIC\"\n"
                                  "listbox 1012 4 84 110 66 \"\" sort\n"
                                  "ownerlist 1013 120 84 116 66 \"\"\n"
                                  "combo 1014 4 156 110 18 \"\"\n"
                                  "hscroll 1015 120 156 100 13\n"
                                  "vscroll 1016 224 152 13 60\n"
                                  "tab 1017 4 180 214 70\n"
                                  "ctext 1018 4 256 214 14 \"Scroll: 0\"\n";

// The gallery's pictures are drawn here rather than shipped.
void RegisterGalleryPictures()
{
    // Static, so the encoded bytes outlive this function and the registered pointers stay valid.
    // When the outer vector grows it moves the inner ones, which keep their buffers, so pointers
    // handed out for earlier pictures still hold.
    static std::vector<std::vector<uint8_t>> data;
    auto add = [](const char* name, int id, int w, int h, COLORREF a, COLORREF b) {
        RGBQUAD colors[256] = {};
        colors[1] = QuadOf(a);
        colors[2] = QuadOf(b);
        CBitmap p;
        p.CreateIndexed(w, h, colors);
        // Colour 1 draws the border and every sixth diagonal, colour 2 the rest: inside the
        // border, (2, 4) sums to 6 and gets colour 1, while (2, 3) sums to 5 and gets colour 2.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p.SetPixelValue(x, y, (x == 0 || y == 0 || x == w - 1 || y == h - 1 || (x + y) % 6 == 0) ? 1 : 2);
        data.push_back(EncodeBmp8(p));
        RegisterResource("BITMAP", id, data.back().data(), data.back().size());
        RegisterBitmapName(name, id);
    };
    add("GALLERYPIC", 9001, 32, 16, RGB(0, 90, 0), RGB(160, 230, 160));
    add("BOOKU", 9002, 28, 20, RGB(0, 0, 128), RGB(200, 200, 255));
    add("BOOKD", 9003, 28, 20, RGB(0, 0, 128), RGB(90, 90, 200));
    add("BOOKF", 9004, 28, 20, RGB(200, 0, 0), RGB(200, 200, 255));
    add("TABS", 9005, 32, 12, RGB(120, 60, 0), RGB(250, 210, 150));
}

class CControlsDialog : public CDialog {
public:
    CControlsDialog(CWnd* parent) : CDialog(IDD_CONTROLS, parent) {}
    CString m_name = u"New City";
    // Index within the radio group, not a control number: 0 is Easy (1005), 1 is Hard (1006).
    int m_difficulty = 0;
    int m_coast = 1;
    CBitmapButton m_book;
    CScrollBar m_vbar;
    // Kept in the dialog rather than in OnInitDialog because the tab control is given its address.
    CImageList m_images;
    // Running count of line steps from both scroll bars; it may leave the range 0 to 10.
    int m_scroll = 0;

    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, 1003, m_book);
        DDX_Control(dx, 1016, m_vbar);
        DDX_Text(dx, 1008, m_name);
        // The length check comes straight after the exchange of the field it checks, as MFC's DDV
        // routines expect, so that a failure points at the right control.
        DDV_MaxChars(dx, m_name, 16);
        DDX_Radio(dx, 1005, m_difficulty);
        DDX_Check(dx, 1004, m_coast);
    }

    BOOL OnInitDialog() override
    {
        // The base class goes first: it runs the data exchange that attaches m_book and m_vbar,
        // and both are used directly below.
        CDialog::OnInitDialog();
        m_book.LoadBitmaps("BOOKU", "BOOKD", "BOOKF");
        auto* list = static_cast<CListBox*>(GetDlgItem(1012));
        for (const char16_t* s : {u"Residential", u"Commercial", u"Industrial", u"Roads", u"Rail", u"Power"})
            list->AddString(s);
        auto* owner = static_cast<CListBox*>(GetDlgItem(1013));
        // The rows have no text of their own; only their number matters. Their indexes 0 to 3 come
        // back as itemID in WM_DRAWITEM, where the text is made up.
        for (int i = 0; i < 4; ++i)
            owner->AddString(u"");
        auto* combo = static_cast<CComboBox*>(GetDlgItem(1014));
        for (const char16_t* s : {u"Baseball", u"Football", u"Soccer"})
            combo->AddString(s);
        combo->SetCurSel(0);
        static_cast<CScrollBar*>(GetDlgItem(1015))->SetScrollRange(0, 0);
        m_vbar.SetScrollRange(0, 10);
        auto* tabs = static_cast<CTabCtrl*>(GetDlgItem(1017));
        tabs->InsertItem(0, u"Text");
        tabs->InsertItem(1, u"Tabs");
        CBitmap strip;
        // The strip is 32 pixels wide, so cutting it at 16 gives images 0 and 1 for tabs 2 and 3.
        // If loading or cutting fails, the dialog still opens with the two text tabs alone.
        if (LoadBitmapResource("TABS", &strip) && m_images.Create(strip, 16)) {
            tabs->SetImageList(&m_images);
            for (int i = 0; i < 2; ++i) {
                TCITEM item;
                item.mask = TCIF_IMAGE;
                item.iImage = i;
                tabs->InsertItem(2 + i, &item);
            }
        }
        return TRUE;
    }

    void ShowScroll()
    {
        std::string s = "Scroll: " + std::to_string(m_scroll);
        SetDlgItemText(1018, CString(s.begin(), s.end()));
    }

    // Serves both bars without telling them apart, and ignores codes other than single line steps.
    // Only the thumb of m_vbar is held to 0 to 10: with m_scroll at 12 the label reads "Scroll:
    // 12" and the thumb stands at 10.
    void OnScroll(UINT code)
    {
        if (code == SB_LINEUP)
            --m_scroll;
        else if (code == SB_LINEDOWN)
            ++m_scroll;
        else
            return;
        m_vbar.SetScrollPos(std::max(0, std::min(10, m_scroll)));
        ShowScroll();
    }

    BOOL OnCommand(WPARAM w, LPARAM l) override
    {
        // The low word is the control's number. Other controls, OK among them, go on to CDialog,
        // which closes the dialog where needed.
        if (LOWORD(w) == 1001) {
            MessageBox(this, u"The push button was tapped.", u"Controls", MB_OK | MB_ICONASTERISK);
            return TRUE;
        }
        return CDialog::OnCommand(w, l);
    }

    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        // Scroll messages are taken here, before CDialog's own dispatch sees them; the low word of
        // w carries the scroll code.
        if (message == WM_VSCROLL || message == WM_HSCROLL) {
            OnScroll(LOWORD(w));
            return 0;
        }
        return CDialog::WindowProc(message, w, l);
    }

    LRESULT DefWindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message == WM_DRAWITEM) {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(l);
            // The bitmap button also asks its parent to draw it, but paints itself from its loaded
            // pictures. Without this test it would get the coloured "Owner" box below.
            if (item->hwndItem == &m_book) {
                m_book.DrawItem(item);
                return TRUE;
            }
            CDC& dc = *item->hDC;
            static const COLORREF fills[] = {RGB(250, 200, 120), RGB(120, 200, 250), RGB(200, 250, 120),
                                             RGB(250, 150, 200)};
            if (item->itemAction & ODA_DRAWENTIRE) {
                dc.FillSolidRect(item->rcItem, fills[item->itemID % 4]);
                dc.SetBkMode(TRANSPARENT);
                RECT t = item->rcItem;
                t.left += 4;
                // Rows count from 1 on screen, so itemID 0 reads "Drawn 1".
                std::string s = item->CtlType == ODT_BUTTON ? "Owner" : "Drawn " + std::to_string(item->itemID + 1);
                dc.DrawText(CString(s.begin(), s.end()), &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            }
            // Selection is shown by inverting, and a second inversion restores the colours. A full
            // redraw of a selected item paints it plain and then inverts once; a bare selection
            // change inverts what is already there.
            if ((item->itemState & ODS_SELECTED) && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
                dc.InvertRect(item->rcItem);
            // Undoes the highlight when an item loses its selection. The test is for ODA_SELECT
            // alone because a full redraw has already painted the item plain, and inverting it
            // again would make it look selected.
            if (item->itemAction == ODA_SELECT && !(item->itemState & ODS_SELECTED))
                dc.InvertRect(item->rcItem);
            return TRUE;
        }
        if (message == WM_MEASUREITEM) {
            reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = 16;
            return TRUE;
        }
        return CDialog::DefWindowProc(message, w, l);
    }
};

class CGalleryDoc : public CDocument {};

class CGalleryView : public CView {
public:
    // Advanced by the frame's OnTimer and only read here.
    int m_ticks = 0;
    // A negative x means no tap yet, and OnDraw then leaves the line out.
    POINT m_lastTap{-1, -1};

    void OnDraw(CDC* dc) override
    {
        RECT r;
        GetClientRect(&r);
        dc->FillSolidRect(r, RGB(250, 250, 235));
        dc->SetBkMode(TRANSPARENT);
        RECT title{0, 10, r.right, 40};
        dc->DrawText(u"Tarvale window gallery", &title, DT_CENTER | DT_SINGLELINE);
        RECT help{10, 50, r.right - 10, 200};
        dc->DrawText(u"Show > Controls (F5) opens a dialog with every control. Tap and hold (right button) "
                     u"for a popup menu. Arrows are the pad, F1-F4 the buttons.",
                     &help, DT_LEFT | DT_WORDBREAK);
        std::string ticks = "Timer ticks: " + std::to_string(m_ticks);
        dc->TextOut(10, 210, CString(ticks.begin(), ticks.end()));
        if (m_lastTap.x >= 0) {
            std::string tap = "Last tap: " + std::to_string(m_lastTap.x) + ", " + std::to_string(m_lastTap.y);
            dc->TextOut(10, 230, CString(tap.begin(), tap.end()));
        }
    }

    DECLARE_MESSAGE_MAP()
    void OnLButtonDown(UINT, POINT p)
    {
        m_lastTap = p;
        Invalidate(true);
    }
    void OnRButtonDown(UINT, POINT p)
    {
        // Mouse positions arrive relative to the view, while TrackPopupMenu takes screen
        // coordinates. OnPopup passes its fixed point as screen coordinates already.
        ClientToScreen(&p);
        PopupAt(p);
    }
    void OnPopup() { PopupAt(POINT{60, 100}); }
    void PopupAt(POINT p)
    {
        CMenu menu;
        menu.ParseMenuText("40002 Message box\n40003 Yes/No/Cancel\nseparator\n40007 Checked item\n40008 Greyed item\n");
        // With TPM_RETURNCMD the call returns the chosen number instead of sending a command, and
        // 0 if the menu is dismissed. The choice is then sent to the frame as WM_COMMAND, so the
        // same handlers run as for the menu bar.
        UINT chosen = UINT(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, p.x, p.y, GetParentFrame()));
        if (chosen)
            GetParentFrame()->SendMessage(WM_COMMAND, chosen, 0);
    }
};

// ID_POPUP is handled here although its item is in the frame's menu: MFC-style command routing
// offers a command to the active view before the frame.
BEGIN_MESSAGE_MAP(CGalleryView, CView)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_COMMAND(ID_POPUP, OnPopup)
END_MESSAGE_MAP()

class CGalleryFrame : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
    int OnCreate(CREATESTRUCT* cs)
    {
        // The timer needs an existing window, so the base class creates it first; returning -1
        // makes creation fail.
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        // Every 200 milliseconds, or about five ticks a second.
        SetTimer(TIMER_TICK, 200);
        return 0;
    }
    void OnTimer(UINT_PTR id)
    {
        if (id != TIMER_TICK)
            return;
        // With no active view, or one of another class, the cast gives null and the tick is not
        // counted.
        if (auto* view = dynamic_cast<CGalleryView*>(GetActiveView())) {
            ++view->m_ticks;
            // Covers just the tick line, which OnDraw puts at (10, 210). Moving that text means
            // moving this band, or the count would stop refreshing; the tap line at 230 lies
            // outside it.
            RECT line{0, 205, 240, 225};
            view->InvalidateRect(&line, true);
        }
    }
    void OnControls()
    {
        // A new object each time, so the dialog opens with its default values and edits are
        // dropped when it closes.
        CControlsDialog dialog(this);
        dialog.DoModal();
    }
    void OnMessageOk() { MessageBox(this, u"A message with an OK button.", u"Gallery", MB_OK | MB_ICONEXCLAMATION); }
    void OnYesNoCancel()
    {
        int answer = MessageBox(this, u"Do you want to save your city?", u"Gallery", MB_YESNOCANCEL | MB_ICONQUESTION);
        // Any answer other than Yes or No is reported as Cancel.
        const char16_t* text = answer == IDYES ? u"Yes" : answer == IDNO ? u"No" : u"Cancel";
        MessageBox(this, CString(u"The answer was ") + text + u".", u"Gallery", MB_OK);
    }
    void OnOpen()
    {
        CFileDialog dialog(true, u"trv", nullptr, OFN_FILEMUSTEXIST, u"Tarvale City (*.TRV) | *.TRV ||", this);
        // Set between construction and DoModal, since the dialog takes its settings from m_ofn
        // when it runs.
        dialog.m_ofn.lpstrTitle = u"Load Saved Game";
        if (dialog.DoModal() == IDOK)
            MessageBox(this, dialog.GetPathName(), u"Chosen", MB_OK);
    }
    void OnSave()
    {
        // False makes this the save form, and OFN_OVERWRITEPROMPT asks before an existing name is
        // accepted. The path is only displayed; nothing is written.
        CFileDialog dialog(false, u"trv", u"New City.trv", OFN_OVERWRITEPROMPT, u"Tarvale files (*.trv)| *.trv ||",
                           this);
        dialog.m_ofn.lpstrTitle = u"Tarvale (*.trv) ";
        if (dialog.DoModal() == IDOK)
            MessageBox(this, dialog.GetPathName(), u"Would save as", MB_OK);
    }
    void OnBeep() { MessageBeep(MB_OK); }
    // Empty on purpose in effect: MFC disables menu items that have no command handler, so this
    // entry keeps the checked item enabled.
    void OnChecked() {}
    void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(1); }
    void OnUpdateGreyed(CCmdUI* ui) { ui->Enable(FALSE); }
};

BEGIN_MESSAGE_MAP(CGalleryFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_TIMER()
ON_COMMAND(ID_CONTROLS, OnControls)
ON_COMMAND(ID_MESSAGE_OK, OnMessageOk)
ON_COMMAND(ID_MESSAGE_YESNOCANCEL, OnYesNoCancel)
ON_COMMAND(ID_OPEN, OnOpen)
ON_COMMAND(ID_SAVE, OnSave)
ON_COMMAND(ID_BEEP, OnBeep)
ON_COMMAND(ID_CHECKED, OnChecked)
ON_UPDATE_COMMAND_UI(ID_CHECKED, OnUpdateChecked)
ON_UPDATE_COMMAND_UI(ID_GREYED, OnUpdateGreyed)
END_MESSAGE_MAP()

class CGalleryApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_pszAppName = u"Tarvale Gallery";
        RegisterMenuText(IDR_GALLERY, kMenu);
        RegisterAcceleratorText(IDR_GALLERY, kAccelerators);
        std::string error;
        // Parsing the dialog text can fail with a message; returning FALSE then ends the run
        // before a window is made.
        if (!RegisterDialogText(IDD_CONTROLS, kControls, &error)) {
            std::fprintf(stderr, "tarvale-gallery: %s\n", error.c_str());
            return FALSE;
        }
        // Needed before the controls dialog opens, because its template and OnInitDialog look
        // these pictures up by name.
        RegisterGalleryPictures();
        AddDocTemplate(new CSingleDocTemplate(IDR_GALLERY, RUNTIME_CLASS(CGalleryDoc), RUNTIME_CLASS(CGalleryFrame),
                                              RUNTIME_CLASS(CGalleryView)));
        return OnFileNewDone();
    }
    BOOL OnFileNewDone()
    {
        // OnFileNew builds the document, frame and view, so success is judged by whether a main
        // window now exists.
        OnFileNew();
        return m_pMainWnd != nullptr;
    }
};

} // namespace

int main(int argc, char** argv)
{
    BackendOptions options;
    std::string error;
    // The count is passed by address so that recognised options can be taken out. Anything still
    // left after the program name is unknown and leads to the usage text and exit code 2.
    if (!ParseBackendOptions(&argc, argv, &options, &error)) {
        std::fprintf(stderr, "tarvale-gallery: %s\n", error.c_str());
        return 2;
    }
    if (argc > 1) {
        std::fprintf(stderr, "usage: tarvale-gallery [--headless] [--scale N] [--script FILE] [--screenshot FILE]\n");
        return 2;
    }
    EnsureEmbeddedResources();
    // Declared before the application object, so it is destroyed after it and the backend lasts
    // for the application's whole life.
    CBackendSession session;
    if (!session.Start(options, &error)) {
        std::fprintf(stderr, "tarvale-gallery: %s\n", error.c_str());
        return 1;
    }
    CGalleryApp app;
    return AfxRunApplication(&app);
}
