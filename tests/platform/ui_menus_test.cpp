// Menus, popups, accelerators and command routing through a single-document
// template's document, frame and view.
#include "platform/ui/app.h"
#include "platform/ui/menu.h"
#include "ui_fixture.h"

#include <string>
#include <vector>

namespace {

// Shared by the four classes below and cleared in SetUp, because a global keeps its contents from
// one test to the next. The order of the entries is the order of handling.
std::vector<std::string> g_handled;   // "who:id" for every command handled

// Each of the four classes handles one command of its own, and view, document and frame all handle
// 205. The log thus shows both where a command ended and which target was asked first.
class CTestDoc : public CDocument {
    DECLARE_MESSAGE_MAP()
    void OnDocCommand() { g_handled.push_back("doc:202"); }
    void OnShared() { g_handled.push_back("doc:205"); }
};
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
ON_COMMAND(202, OnDocCommand)
ON_COMMAND(205, OnShared)
END_MESSAGE_MAP()

class CTestView : public CView {
public:
    // CView leaves this method to derived classes, so even a view that draws nothing has to define
    // it.
    void OnDraw(CDC*) override {}
    DECLARE_MESSAGE_MAP()
    void OnViewCommand() { g_handled.push_back("view:201"); }
    void OnShared() { g_handled.push_back("view:205"); }
    // Gives the update test a state that can only come from a handler, since the menu text does
    // not check 201.
    void OnUpdateChecked(CCmdUI* ui) { ui->SetCheck(1); }
};
BEGIN_MESSAGE_MAP(CTestView, CView)
ON_COMMAND(201, OnViewCommand)
ON_COMMAND(205, OnShared)
ON_UPDATE_COMMAND_UI(201, OnUpdateChecked)
END_MESSAGE_MAP()

class CTestFrame : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
    void OnFrameCommand() { g_handled.push_back("frame:203"); }
    void OnShared() { g_handled.push_back("frame:205"); }
};
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
ON_COMMAND(203, OnFrameCommand)
ON_COMMAND(205, OnShared)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
    void OnAppCommand() { g_handled.push_back("app:204"); }
};
// Naming the base class in the map passes commands that have no entry here on to its handlers.
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(204, OnAppCommand)
END_MESSAGE_MAP()

constexpr const char* kMenu = "popup File\n"
                              "  201 View command\n"
                              "  202 Document command\n"
                              "  separator\n"
                              "  203 Frame command | grayed\n"
                              "  204 Application command\n"
                              "  299 Nobody's command\n"
                              "popup Speed\n"
                              "  205 Shared\n";

class UiMenus : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        g_handled.clear();
        // The menu and the accelerators carry the template's number, 700, and have to be
        // registered before OpenDocumentFile builds the frame that uses them.
        RegisterMenuText(700, kMenu);
        // Control+S sends 202 and F5 sends 201.
        RegisterAcceleratorText(700, "S ctrl 202\nF5 201\n");
        m_template = new CSingleDocTemplate(700, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                            RUNTIME_CLASS(CTestView));
        // The template is made with new and handed to the application, as in MFC; the fixture
        // keeps only a pointer to it.
        m_app.AddDocTemplate(m_template);
        // A null path asks for a new, empty document. The call also makes the frame and the view,
        // and the frame becomes the main window that is fetched below.
        m_doc = m_template->OpenDocumentFile(nullptr);
        ASSERT_NE(m_doc, nullptr);
        m_frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        ASSERT_NE(m_frame, nullptr);
    }
    void TearDown() override
    {
        // Closes the document before the window system is reset. This also runs after the test in
        // which the frame has already been destroyed.
        m_template->CloseDocument();
        UiTest::TearDown();
    }

    CTestApp m_app;
    CSingleDocTemplate* m_template = nullptr;
    CDocument* m_doc = nullptr;
    CFrameWnd* m_frame = nullptr;
};

TEST_F(UiMenus, TemplateMakesDocumentFrameAndViewWithTheMenuBar)
{
    ASSERT_NE(m_frame->GetActiveView(), nullptr);
    EXPECT_EQ(m_frame->GetActiveView()->GetDocument(), m_doc);
    EXPECT_EQ(m_doc->GetViews().size(), 1u);
    ASSERT_NE(m_frame->GetMenu(), nullptr);
    // Counts the two popups on the bar, not the items inside them.
    EXPECT_EQ(m_frame->GetMenu()->GetMenuItemCount(), 2);
    RECT view;
    m_frame->GetActiveView()->GetWindowRect(&view);
    EXPECT_EQ(view, (RECT{0, 0, 240, 294}));
    EXPECT_TRUE(m_frame->GetCommandBar()->IsWindowVisible());
}

TEST_F(UiMenus, CommandsRouteFromViewToDocumentFrameAndApplication)
{
    // SendMessage returns after the command has been handled, so no pump is needed before the log
    // is compared.
    for (UINT id : {201u, 202u, 203u, 204u, 205u, 299u})
        m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    // 205 is handled by the view first; 299 by nobody.
    EXPECT_EQ(g_handled, (std::vector<std::string>{"view:201", "doc:202", "frame:203", "app:204", "view:205"}));
}

TEST_F(UiMenus, AcceleratorReachesItsCommandHandler)
{
    Script().KeyDown(VK_CONTROL);
    Script().Key('S');
    Script().KeyUp(VK_CONTROL);
    // Function keys have consecutive codes, so this is F5.
    Script().Key(VK_F1 + 4);
    Script().Key('S');   // without Control: not an accelerator
    PumpScript();
    EXPECT_EQ(g_handled, (std::vector<std::string>{"doc:202", "view:201"}));
}

TEST_F(UiMenus, PopupUpdatesItsItemsBeforeItOpens)
{
    CMenu* file = m_frame->GetMenu()->GetSubMenu(0);
    // Called directly, so the items can be checked without opening the popup and running its loop.
    m_frame->UpdatePopupItems(file);
    // An update handler checks 201; items without one are enabled exactly
    // when some target handles them.
    EXPECT_EQ(file->GetMenuState(201, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(file->GetMenuState(204, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(file->GetMenuState(299, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
}

TEST_F(UiMenus, PopupReturnsTheChosenCommand)
{
    CMenu menu;
    ASSERT_TRUE(menu.ParseMenuText("201 First\n202 Second\n204 Third\n"));
    // Works out where the item will be before the popup exists, so that the tap can be scripted
    // ahead of the blocking call. Position and alignment have to match those given to
    // TrackPopupMenu.
    RECT third = GetPopupItemRect(menu, 50, 60, TPM_LEFTALIGN, 2);
    Script().Tap((third.left + third.right) / 2, (third.top + third.bottom) / 2);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 50, 60, m_frame), 204);
    EXPECT_FALSE(IsMenuTracking());
}

TEST_F(UiMenus, GreyedItemIsRefusedAndTheMenuStaysOpen)
{
    CMenu menu;
    ASSERT_TRUE(menu.ParseMenuText("101 First\n102 Greyed | grayed\n103 Third\n"));
    auto tapItem = [&](int index) {
        RECT r = GetPopupItemRect(menu, 20, 20, 0, index);
        Script().Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    // The first tap must leave the menu open, or the second could not choose 103.
    tapItem(1);
    tapItem(2);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 20, 20, m_frame), 103);

    tapItem(1);
    // A popup dismissed without a choice returns 0, which is no command's number.
    Script().Tap(230, 280);   // outside: dismissed
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 20, 20, m_frame), 0);
}

TEST_F(UiMenus, PopupWithoutReturnCommandPostsTheCommandToItsOwner)
{
    CMenu menu;
    ASSERT_TRUE(menu.ParseMenuText("204 Application\n"));
    RECT r = GetPopupItemRect(menu, 10, 10, 0, 0);
    Script().Tap(r.left + 5, r.top + 5);
    // Without TPM_RETURNCMD the result only tells success. The command itself is posted, so it
    // reaches its handler in the pump that follows.
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_NONOTIFY, 10, 10, m_frame));
    PumpPendingMessages();
    EXPECT_EQ(g_handled, (std::vector<std::string>{"app:204"}));
}

TEST_F(UiMenus, KeysWalkThePopupAndSkipSeparators)
{
    CMenu menu;
    ASSERT_TRUE(menu.ParseMenuText("101 First\nseparator\n103 Third\n"));
    // The first Down selects 101 and the second steps over the separator to 103.
    Script().Key(VK_DOWN);
    Script().Key(VK_DOWN);
    Script().Key(VK_RETURN);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, m_frame), 103);
}

TEST_F(UiMenus, CommandBarTitleOpensItsPopupAboveTheBar)
{
    CCommandBar* bar = m_frame->GetCommandBar();
    RECT title = bar->GetTitleRect(1);
    // The bar gives the rectangle in its own coordinates, while taps and popups are placed in
    // screen coordinates.
    bar->ClientToScreen(&title);
    CMenu* speed = m_frame->GetMenu()->GetSubMenu(1);
    // With TPM_BOTTOMALIGN the given y is the popup's lower edge, so the popup ends where the
    // title begins.
    RECT item = GetPopupItemRect(*speed, title.left, title.top, TPM_BOTTOMALIGN, 0);
    EXPECT_LE(item.bottom, title.top);
    Script().Tap(title.left + 3, title.top + 3);
    Script().Tap(item.left + 3, item.top + 3);
    PumpScript();
    EXPECT_EQ(g_handled, (std::vector<std::string>{"view:205"}));
}

TEST_F(UiMenus, MenuEditsFindItemsInsidePopups)
{
    CMenu* menu = m_frame->GetMenu();
    // The return value is the state before the change, hence unchecked.
    EXPECT_EQ(menu->CheckMenuItem(205, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(menu->GetMenuState(205, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    CMenu extra;
    ASSERT_TRUE(extra.ParseMenuText("301 Debug one\n"));
    // Position 2 is just behind the two existing popups. For a popup the item argument carries the
    // menu's address instead of a command number.
    ASSERT_TRUE(menu->InsertMenu(2, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(&extra), u"Debug"));
    EXPECT_EQ(menu->GetMenuItemCount(), 3);
    EXPECT_EQ(menu->GetSubMenu(2)->GetMenuItemID(0), 301u);
    EXPECT_TRUE(menu->DeleteMenu(301, MF_BYCOMMAND));
    EXPECT_EQ(menu->GetSubMenu(2)->GetMenuItemCount(), 0);
    // All bits are set in this result, so masking it with a single flag would look like a match.
    // It has to be compared whole.
    EXPECT_EQ(menu->GetMenuState(999, MF_BYCOMMAND), UINT(-1));
}

} // namespace

#include "platform/ui/dialog.h"

namespace {

TEST_F(UiMenus, ControlBarsAreLaidOutAroundTheViewAndSendTheirCommandsToTheFrame)
{
    ASSERT_TRUE(RegisterDialogText(255, "dialog 0 0 240 20 \"\" nocaption\n"
                                        "button 203 200 2 36 16 \"Go!\"\n"));
    CDialogBar messageBar;
    ASSERT_TRUE(messageBar.Create(m_frame, 255, CBRS_ALIGN_BOTTOM | WS_VISIBLE, 111));
    CToolBar toolBar;
    toolBar.SetFixedHeight(30);
    ASSERT_TRUE(toolBar.Create(m_frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 112));
    // Places the bars first and gives the view what remains: 294 - 30 - 20 = 244 rows, from 30 to
    // 274.
    m_frame->RecalcLayout();
    RECT view, top, bottom;
    m_frame->GetActiveView()->GetWindowRect(&view);
    toolBar.GetWindowRect(&top);
    messageBar.GetWindowRect(&bottom);
    EXPECT_EQ(top, (RECT{0, 0, 240, 30}));
    EXPECT_EQ(bottom, (RECT{0, 274, 240, 294}));
    EXPECT_EQ(view, (RECT{0, 30, 240, 274}));

    // The last argument asks for the change without delay. The hidden bar's 30 rows go back to the
    // view, which then starts at 0.
    m_frame->ShowControlBar(&toolBar, false, false);
    m_frame->GetActiveView()->GetWindowRect(&view);
    EXPECT_EQ(view, (RECT{0, 0, 240, 274}));

    POINT go = PointIn(messageBar.GetDlgItem(203));
    Script().Tap(go.x, go.y);
    PumpScript();
    EXPECT_EQ(g_handled, (std::vector<std::string>{"frame:203"}));
    // The bars are locals, so their windows are destroyed here while the frame is still there.
    messageBar.DestroyWindow();
    toolBar.DestroyWindow();
}

} // namespace

namespace {

TEST_F(UiMenus, ClosingTheMainFrameDestroysItAndEndsTheMessageLoop)
{
    Script().Quit();   // the real window's close button
    EXPECT_EQ(m_app.Run(), 0);
    // Asked through the global function, since m_frame still holds the address of the destroyed
    // frame. The document outlives its frame and can still be asked for its views.
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_TRUE(GetTopLevelWindows().empty());
    EXPECT_TRUE(m_doc->GetViews().empty());
}

} // namespace
