/*
 * Runs the application's message loop and ties templates, documents, frames, views and control
 * bars together. A template makes the document and the frame; the frame's WM_CREATE handler makes
 * the menu bar and the view, and the view's own handler attaches it to the document through the
 * create context. Commands are offered to the active view, its document, the frame and the
 * application in that order, until one handles them. Destroying the main frame posts the quit
 * message that ends the loop. Documents and frames hold plain pointers to views, so a view
 * detaches from both while it is being destroyed.
 */
#include "platform/ui/app.h"

#include "platform/backend/backend.h"
#include "platform/gdi/sys_colors.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system_internal.h"
#include "platform/waveout/waveout.h"

#include <algorithm>

// ---- Application --------------------------------------------------------------------------

namespace {
// Not owned. The application object constructed last is the current one.
CWinApp* g_currentApp = nullptr;
}

CWinApp* AfxGetApp()
{
    return g_currentApp;
}

CWinApp::CWinApp()
{
    g_currentApp = this;
}

CWinApp::~CWinApp()
{
    // An earlier application object that dies leaves a later one registered.
    if (g_currentApp == this)
        g_currentApp = nullptr;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    // The raw pointer becomes a unique_ptr here, so the template must come from new and be added
    // once; adding it twice would delete it twice.
    m_templates.emplace_back(docTemplate);
}

CDocTemplate* CWinApp::GetDocTemplate(size_t index) const
{
    return index < m_templates.size() ? m_templates[index].get() : nullptr;
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnAppExit()
{
    // WM_CLOSE lets the frame take itself down, and its OnDestroy then posts the quit message.
    // With no live main window nothing would post it, so it is posted here.
    if (m_pMainWnd && m_pMainWnd->IsWindow())
        m_pMainWnd->SendMessage(WM_CLOSE);
    else
        PostQuitMessage(0);
}

// Refreshes the visible bars of the main frame in the first idle pass after a batch of messages,
// when count is 0. FALSE lets Run wait for the next message; an override that returns TRUE keeps
// the passes coming.
BOOL CWinApp::OnIdle(long count)
{
    if (count == 0) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) {
            for (CWnd* child : frame->GetChildren())
                if (auto* bar = dynamic_cast<CControlBar*>(child); bar && bar->IsWindowVisible())
                    bar->OnUpdateCmdUI(frame, TRUE);
        }
    }
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    return WalkPreTranslateTree(msg) ? TRUE : FALSE;
}

bool CWinApp::PumpMessage()
{
    // GetMessage waits when the queue is empty. On the quit message its wParam is kept, so both
    // Run and the base ExitInstance return it.
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0)) {
        m_exitCode = int(msg.wParam);
        return false;
    }
    FilterAndDispatch(&msg);
    return true;
}

int CWinApp::Run()
{
    MSG msg;
    for (;;) {
        // Restarting the count after each batch of messages is what makes OnIdle refresh the bars
        // again.
        long count = 0;
        bool idle = true;
        while (idle && !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            idle = OnIdle(count++) != FALSE;
            // Repainting comes after OnIdle and before the screen is presented, so what the pass
            // invalidated is shown in the same pass.
            UpdateAllWindows();
            // Only a changed screen is shown. A pass that asks for more idle
            // time lasts a display frame even when it shows nothing, and one
            // that asks for none leaves the loop to wait for the next message
            // (input or a timer), so an idle program sleeps.
            if (!PresentScreenIfChanged() && idle)
                GetBackend()->PaceFrame();
            ServiceWaveOut();
        }
        // Empties the queue before the next idle pass, so a burst of input costs one repaint. The
        // first PumpMessage is entered even with an empty queue; that is where an idle program
        // waits.
        do {
            if (!PumpMessage())
                return m_exitCode;
        } while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

int AfxRunApplication(CWinApp* app)
{
    // Still -1 at the end when Run was not entered; the result is then that of ExitInstance.
    int code = -1;
    if (app->InitInstance()) {
        // An InitInstance that set no main window gets the one the window system knows, which
        // OnIdle and OnAppExit rely on.
        if (!app->m_pMainWnd)
            app->m_pMainWnd = AfxGetMainWnd();
        code = app->Run();
    }
    // Runs after a failed InitInstance too, so an override must cope with a half-built
    // application.
    int exitCode = app->ExitInstance();
    return code == -1 ? exitCode : code;
}

// ---- Document -----------------------------------------------------------------------------

CDocument::~CDocument() = default;

void CDocument::OnCloseDocument()
{
    // A copy is walked, because destroying a frame destroys its view, whose OnDestroy takes it out
    // of m_views.
    std::vector<CView*> views = m_views;
    for (CView* view : views) {
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->DestroyWindow();
    }
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CCmdTarget* object)
{
    // A copy, so a view that registers or leaves during an OnUpdate does not disturb the loop.
    std::vector<CView*> views = m_views;
    for (CView* view : views)
        if (view != sender)
            view->OnUpdate(sender, hint, object);
}

void CDocument::AddView(CView* view)
{
    // Adding a view twice keeps one entry, so it gets one OnUpdate per change.
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    if (view->m_pDocument == this)
        view->m_pDocument = nullptr;
}

// ---- View ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_PAINT()
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    // Covers a view deleted without passing through OnDestroy, which otherwise has already cleared
    // m_pDocument.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (CWnd* w = GetParent(); w; w = w->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(w))
            return frame;
    return nullptr;
}

void CView::OnUpdate(CView*, LPARAM, CCmdTarget*)
{
    Invalidate(true);
}

void CView::OnActivateView(BOOL activate, CView*, CView*)
{
    if (activate)
        SetFocus();
}

bool CView::OnCmdMsg(UINT id, int code, void* extra, bool probe)
{
    if (CWnd::OnCmdMsg(id, code, extra, probe))
        return true;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, probe);
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

int CView::OnCreate(CREATESTRUCT* cs)
{
    // createParams is cast without a check, so a view may be created only with a CCreateContext or
    // null there. With null it stays without a document.
    if (auto* context = static_cast<CCreateContext*>(cs->createParams); context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // The frame must forget the view now, since PostNcDestroy deletes the object later and
    // m_activeView would dangle.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr);
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

// ---- Control bars -------------------------------------------------------------------------

SIZE CControlBar::CalcFixedLayout(BOOL, BOOL)
{
    // Without a parent the bar is taken to be as wide as the screen.
    RECT parent{0, 0, SCREEN_WIDTH, 0};
    if (GetParent())
        GetParent()->GetClientRect(&parent);
    return SIZE{parent.right, m_fixedHeight};
}

// Shrinks the rectangle in place: a bar of 240 by 28 at the origin becomes left 4, top 1, right
// 238, bottom 27.
void CControlBar::CalcInsideRect(RECT& rect, BOOL) const
{
    // The bar's edges: four pixels on the left, one at the top.
    rect.left += 4;
    rect.top += 1;
    rect.right -= 2;
    rect.bottom -= 1;
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The bar's own handlers come first, then the owner. TRUE is returned even if nobody took the
    // command, so it ends here.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    CWnd* owner = GetOwner();
    if (owner && owner->IsWindow())
        owner->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

bool CControlBar::CreateBar(CWnd* parent, DWORD style, UINT id, int height)
{
    // Only the alignment and tooltip bits are kept; a style that names neither edge means a top
    // bar.
    m_barStyle = style & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM | CBRS_TOOLTIPS);
    if (!(m_barStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)))
        m_barStyle |= CBRS_ALIGN_TOP;
    m_fixedHeight = height;
    RECT r{0, 0, 0, 0};
    if (parent) {
        parent->GetClientRect(&r);
        r.bottom = height;
    }
    DWORD windowStyle = WS_CHILD | (style & (WS_VISIBLE | WS_DISABLED));
    if (!CWnd::CreateEx(0, CString(), windowStyle, r, parent, id))
        return false;
    // Laying out at once gives the bar its place and shrinks the view beside it.
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
        frame->RecalcLayout();
    return true;
}

bool CToolBar::Create(CWnd* parent, DWORD style, UINT id)
{
    // The height is taken from m_fixedHeight at this moment, so SetFixedHeight has to be called
    // before Create.
    return CreateBar(parent, style, id, m_fixedHeight);
}

// ---- Frame -----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

bool CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // Must be set before CreateEx, which runs OnCreate, where the menu is loaded by this id.
    m_resourceId = resourceId;
    m_pendingContext = context;
    RECT r{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT - COMMAND_BAR_HEIGHT};
    bool ok = CWnd::CreateEx(0, CString(), (style & ~WS_CHILD) | WS_POPUP, r, parent, 0, context);
    // The context usually lives on the caller's stack, so the pointer is dropped as soon as
    // creation is over.
    m_pendingContext = nullptr;
    if (!ok)
        return false;
    // A table that was set before LoadFrame is kept.
    if (!m_hAccelTable)
        m_hAccelTable = LoadAccelerators(resourceId);
    if (!AfxGetMainWnd())
        AfxSetMainWnd(this);
    if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd)
        app->m_pMainWnd = this;
    return true;
}

int CFrameWnd::OnCreate(CREATESTRUCT* cs)
{
    auto* context = static_cast<CCreateContext*>(cs->createParams);
    CMenu menu;
    // A resource id without a menu is no error; the frame then has no command bar, and GetMenu
    // returns null.
    if (m_resourceId && menu.LoadMenu(m_resourceId)) {
        m_commandBar = std::make_unique<CCommandBar>();
        if (!m_commandBar->Create(this))
            return -1;
        m_commandBar->SetMenu(menu);
    }
    if (!OnCreateClient(cs, context))
        return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
    if (context && context->m_pNewViewClass)
        return CreateView(context) ? TRUE : FALSE;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    auto* view = dynamic_cast<CView*>(context->m_pNewViewClass->CreateObject());
    if (!view)
        return nullptr;
    RECT client;
    GetClientRect(&client);
    if (!view->CWnd::CreateEx(0, CString(), WS_CHILD | WS_VISIBLE, client, this, id, context)) {
        delete view;
        return nullptr;
    }
    // Set directly, without SetActiveView, so the view is not activated and takes no focus before
    // InitialUpdateFrame.
    if (!m_activeView)
        m_activeView = view;
    return view;
}

// Lets the visible bars take their strips off the client area in child order and gives the rest to
// the pane. With a client height of 200, a top bar of 28 and a bottom bar of 20, the pane gets
// rows 28 to 180.
void CFrameWnd::RecalcLayout()
{
    RECT client;
    GetClientRect(&client);
    RECT rest = client;
    for (CWnd* child : GetChildren()) {
        auto* bar = dynamic_cast<CControlBar*>(child);
        if (!bar || !(bar->GetStyle() & WS_VISIBLE))
            continue;
        SIZE size = bar->CalcFixedLayout(FALSE, TRUE);
        if (bar->GetBarStyle() & CBRS_ALIGN_BOTTOM) {
            bar->MoveWindow(rest.left, rest.bottom - size.cy, rest.right - rest.left, size.cy);
            rest.bottom -= size.cy;
        } else {
            bar->MoveWindow(rest.left, rest.top, rest.right - rest.left, size.cy);
            rest.top += size.cy;
        }
    }
    // The pane is found by its id, so a view created under another id is not placed here.
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST))
        pane->MoveWindow(rest);
}

void CFrameWnd::ActivateFrame(int command)
{
    ShowWindow(command == -1 ? SW_SHOW : command);
    // The command bar is a window of its own and has to be shown separately, without taking the
    // activation from the frame.
    if (m_commandBar)
        m_commandBar->ShowWindow(SW_SHOWNOACTIVATE);
}

void CFrameWnd::InitialUpdateFrame(CDocument*, bool makeVisible)
{
    // Views get their first update before the frame is shown, so the first paint already has the
    // document's data.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, true);
    // Called directly because CreateView has already stored this view, and SetActiveView would see
    // no change.
    if (m_activeView)
        m_activeView->OnActivateView(TRUE, m_activeView, nullptr);
    if (makeVisible)
        ActivateFrame(-1);
}

void CFrameWnd::SetActiveView(CView* view)
{
    CView* old = m_activeView;
    // Stored before the calls below, so their handlers already see the new view through
    // GetActiveView.
    m_activeView = view;
    if (old && old != view && old->IsWindow())
        old->OnActivateView(FALSE, view, old);
    if (view && view != old)
        view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_activeView ? m_activeView->GetDocument() : nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, bool show, bool)
{
    if (!bar || !bar->IsWindow())
        return;
    bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
    RecalcLayout();
}

CMenu* CFrameWnd::GetMenu() const
{
    return m_commandBar ? m_commandBar->GetMenu() : nullptr;
}

void CFrameWnd::DrawMenuBar()
{
    if (m_commandBar)
        m_commandBar->DrawMenuBar();
}

bool CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, bool probe)
{
    if (m_activeView && m_activeView->IsWindow() && m_activeView->OnCmdMsg(id, code, extra, probe))
        return true;
    if (CWnd::OnCmdMsg(id, code, extra, probe))
        return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra, probe);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (m_hAccelTable && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN))
        return TranslateAccelerator(this, m_hAccelTable, msg) ? TRUE : FALSE;
    return FALSE;
}

void CFrameWnd::OnSize(UINT, int, int)
{
    RecalcLayout();
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    if (AfxGetMainWnd() == this || (AfxGetApp() && AfxGetApp()->m_pMainWnd == this)) {
        // The frame deletes itself after this, so the application must not keep the pointer.
        if (AfxGetApp() && AfxGetApp()->m_pMainWnd == this)
            AfxGetApp()->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    if (m_commandBar && m_commandBar->IsWindow())
        m_commandBar->DestroyWindow();
}

namespace {

// Carries the answers of an update handler to a menu item, which is addressed by its position in
// the popup.
class CMenuCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        m_bEnableChanged = true;
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    }
    void SetCheck(int check) override
    {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    }
    void SetText(const CString& text) override
    {
        // ModifyMenu replaces the item's flags along with the text, so the check and grey bits are
        // passed in again.
        const CMenu::Item* item = m_pMenu->GetItem(int(m_nIndex));
        if (item)
            m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | (item->flags & (MF_CHECKED | MF_GRAYED)), item->id, text);
    }
};

} // namespace

void CFrameWnd::UpdatePopupItems(CMenu* popup)
{
    if (!popup)
        return;
    for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
        const CMenu::Item* item = popup->GetItem(i);
        // Separators and submenus stand for no command to route.
        if (item->flags & (MF_SEPARATOR | MF_POPUP))
            continue;
        CMenuCmdUI ui;
        ui.m_nID = item->id;
        ui.m_nIndex = UINT(i);
        ui.m_pMenu = popup;
        ui.DoUpdate(this, true);
    }
}

// Item states are worked out as the popup opens, so nothing has to keep them current in between.
void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL)
{
    UpdatePopupItems(popup);
}

// ---- Templates -----------------------------------------------------------------------------

CDocTemplate::CDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                           CRuntimeClass* viewClass)
    : m_resourceId(resourceId), m_docClass(docClass), m_frameClass(frameClass), m_viewClass(viewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

CSingleDocTemplate::~CSingleDocTemplate()
{
    // Closing first takes the windows down while the document still exists; their views call
    // RemoveView on it as they go.
    CloseDocument();
}

void CSingleDocTemplate::CloseDocument()
{
    if (m_doc) {
        m_doc->OnCloseDocument();
        m_doc.reset();
    }
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const CString*, bool makeVisible)
{
    // An open document is reused: it is only told to start anew, and its frame and views stay as
    // they are.
    if (m_doc) {
        m_doc->OnNewDocument();
        return m_doc.get();
    }
    auto* doc = dynamic_cast<CDocument*>(m_docClass->CreateObject());
    if (!doc)
        return nullptr;
    m_doc.reset(doc);
    doc->m_template = this;
    auto* frame = dynamic_cast<CFrameWnd*>(m_frameClass->CreateObject());
    if (!frame) {
        m_doc.reset();
        return nullptr;
    }
    // Lives on this stack frame and is valid only while LoadFrame runs.
    CCreateContext context;
    context.m_pNewViewClass = m_viewClass;
    context.m_pCurrentDoc = doc;
    context.m_pNewDocTemplate = this;
    if (!frame->LoadFrame(m_resourceId, WS_OVERLAPPED, nullptr, &context)) {
        if (!frame->IsWindow())
            delete frame;
        m_doc.reset();
        return nullptr;
    }
    // By now the views are attached, so OnNewDocument can reach them. On failure the frame goes
    // before the document that its view points to.
    if (!doc->OnNewDocument()) {
        frame->DestroyWindow();
        m_doc.reset();
        return nullptr;
    }
    frame->InitialUpdateFrame(doc, makeVisible);
    return doc;
}
