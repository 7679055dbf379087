#pragma once
// The application framework: the application object with its message loop,
// idle processing and message filter; documents, views and frames made by
// a single-document template; control bars laid out around the view; and
// command routing from a bar to the frame, the view, the document and the
// application.

#include "platform/ui/menu.h"
#include "platform/ui/wnd.h"

#include <memory>
#include <vector>

class CDocument;
class CView;
class CFrameWnd;
class CDocTemplate;

constexpr UINT WM_INITIALUPDATE = 0x0364;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// ---- Dynamic creation ------------------------------------------------------------------------
struct CRuntimeClass {
    const char* m_lpszClassName;
    CCmdTarget* (*m_pfnCreateObject)();
    CCmdTarget* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

template <class T>
CRuntimeClass* RuntimeClassOf()
{
    static CRuntimeClass rc{typeid(T).name(), []() -> CCmdTarget* { return new T; }};
    return &rc;
}
#define RUNTIME_CLASS(T) RuntimeClassOf<T>()
#define DECLARE_DYNCREATE(T)
#define IMPLEMENT_DYNCREATE(T, B)
#define DECLARE_DYNAMIC(T)
#define IMPLEMENT_DYNAMIC(T, B)

// ---- Application ----------------------------------------------------------------------------
class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return m_exitCode; }
    // One pass of idle processing; TRUE asks for more idle time. The base
    // updates the control bars' commands of the main frame on the first pass.
    virtual BOOL OnIdle(long count);
    // The message filter that every pump of the program calls for each
    // message: the windows from the message's window up to its top-level
    // window, then the main window, get to pre-translate it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // The message loop with idle processing: while no message is waiting,
    // OnIdle runs and each pass is presented (so a pass lasts at least one
    // display frame). Returns the exit code of WM_QUIT.
    virtual int Run();
    // Takes one message and dispatches it through the filter; false on WM_QUIT.
    bool PumpMessage();

    void AddDocTemplate(CDocTemplate* docTemplate);   // owned by the application
    CDocTemplate* GetDocTemplate(size_t index) const;
    void SetRegistryKey(const CString& key) { m_registryKey = key; }
    const CString& GetRegistryKey() const { return m_registryKey; }

    void OnFileNew();
    void OnAppExit();

    CWnd* m_pMainWnd = nullptr;
    CString m_pszAppName;

    DECLARE_MESSAGE_MAP()

    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    CString m_registryKey;
    int m_exitCode = 0;
};

CWinApp* AfxGetApp();
// InitInstance, then Run when it succeeded, then ExitInstance; the exit code.
int AfxRunApplication(CWinApp* app);

// ---- Document, view, frame ------------------------------------------------------------------
class CDocument : public CCmdTarget {
public:
    ~CDocument() override;
    virtual BOOL OnNewDocument() { return TRUE; }
    virtual void OnCloseDocument();
    virtual void SetTitle(const CString& title) { m_strTitle = title; }
    const CString& GetTitle() const { return m_strTitle; }
    // OnUpdate of every view but sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CCmdTarget* object = nullptr);
    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    bool IsModified() const { return m_modified; }
    CDocTemplate* GetDocTemplate() const { return m_template; }

    CString m_strTitle;
    std::vector<CView*> m_views;
    CDocTemplate* m_template = nullptr;
    bool m_modified = false;
};

class CView : public CWnd {
public:
    CView();
    ~CView() override;
    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    virtual void OnUpdate(CView* sender, LPARAM hint, CCmdTarget* object);
    virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);
    bool OnCmdMsg(UINT id, int code, void* extra, bool probe) override;
    void PostNcDestroy() override { delete this; }

    DECLARE_MESSAGE_MAP()
    void OnPaint();
    int OnCreate(CREATESTRUCT* cs);
    void OnDestroy();
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

public:
    CDocument* m_pDocument = nullptr;
};

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
};

// Control bar alignment.
constexpr DWORD CBRS_ALIGN_TOP = 0x1000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x2000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;

class CControlBar : public CWnd {
public:
    // The bar's size along the frame: the height of a top or bottom bar.
    virtual SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal);
    // The inside of a bar of this rectangle (the bar's borders taken off).
    virtual void CalcInsideRect(RECT& rect, BOOL horizontal) const;
    // Asks the targets for each item's state; the base does nothing.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);
    DWORD GetBarStyle() const { return m_barStyle; }
    void SetBarStyle(DWORD style) { m_barStyle = style; }
    void SetFixedHeight(int height) { m_fixedHeight = height; }
    // Commands of the bar's buttons go to the frame.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool CreateBar(CWnd* parent, DWORD style, UINT id, int height);

protected:
    DWORD m_barStyle = CBRS_ALIGN_TOP;
    int m_fixedHeight = 28;
};

// A bar the game paints itself (it never asks for a system tool bar).
class CToolBar : public CControlBar {
public:
    virtual bool Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, UINT id = 0xE800);
    virtual bool CreateEx(CWnd* parent, DWORD, DWORD style, RECT = RECT{}, UINT id = 0xE800)
    {
        return Create(parent, style, id);
    }
    using CControlBar::CreateEx;
};

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame over the screen above the command bar, with the menu
    // bar and the accelerators of the resource id (when they exist) and the
    // view of the context.
    virtual bool LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPED, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr);
    virtual void RecalcLayout();
    virtual void ActivateFrame(int command = -1);
    void InitialUpdateFrame(CDocument* doc, bool makeVisible);
    CView* GetActiveView() const { return m_activeView; }
    void SetActiveView(CView* view);
    CDocument* GetActiveDocument() const;
    void ShowControlBar(CControlBar* bar, bool show, bool delay);
    CCommandBar* GetCommandBar() const { return m_commandBar.get(); }
    CMenu* GetMenu() const override;
    void DrawMenuBar() override;
    HACCEL m_hAccelTable = nullptr;

    bool OnCmdMsg(UINT id, int code, void* extra, bool probe) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void PostNcDestroy() override { delete this; }
    // Updates every item of the popup through the command routing (items
    // without an update handler are enabled exactly when a command handler
    // exists).
    void UpdatePopupItems(CMenu* popup);

    DECLARE_MESSAGE_MAP()
    int OnCreate(CREATESTRUCT* cs);
    void OnSize(UINT type, int cx, int cy);
    void OnClose();
    void OnDestroy();
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
    virtual BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);

    std::unique_ptr<CCommandBar> m_commandBar;
    CView* m_activeView = nullptr;
    UINT m_resourceId = 0;
    CCreateContext* m_pendingContext = nullptr;
};

// ---- Templates ---------------------------------------------------------------------------
class CDocTemplate : public CCmdTarget {
public:
    CDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass, CRuntimeClass* viewClass);
    ~CDocTemplate() override;
    // Makes (or for a single-document template, reuses) the document, then
    // the frame with its view; null when a part could not be made.
    virtual CDocument* OpenDocumentFile(const CString* path, bool makeVisible = true) = 0;
    UINT GetResourceId() const { return m_resourceId; }

protected:
    UINT m_resourceId;
    CRuntimeClass* m_docClass;
    CRuntimeClass* m_frameClass;
    CRuntimeClass* m_viewClass;
};

class CSingleDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;
    CDocument* OpenDocumentFile(const CString* path, bool makeVisible = true) override;
    CDocument* GetDocument() const { return m_doc.get(); }
    void CloseDocument();

private:
    std::unique_ptr<CDocument> m_doc;
};
