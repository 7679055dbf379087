#pragma once
// The Advice window of the Budget window's ADVICE buttons: the advisor of a
// department and one sentence chosen from the state of the city.

#include "windows/game_dialog.h"

#include <memory>

class OffscreenBitmap;

constexpr UINT DIALOG_ADVICE = 127;
constexpr UINT ADVICE_TEXT = 212;
// The advice texts are strings 294-326, index = string id - 294.
constexpr int ADVICE_FIRST_STRING = 294;
// The advisors' pictures are bitmaps 197-204, by department.
constexpr int ADVISOR_FIRST_BITMAP = 197;

// The advice index (0-32) for a department: 0 taxes, 1 ordinances, 2 bonds,
// 3 police, 4 fire, 5 health, 6 education, 7 transit (the Budget window's
// tabs). The health advisor may draw one random number.
int ChooseAdvice(int department);

class CAdviceDialog : public CGameDialog {
public:
    CAdviceDialog(CWnd* parent, int department);
    ~CAdviceDialog() override;

    BOOL OnInitDialog() override;
    void OnDestroyDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    int32_t m_department;
    std::unique_ptr<OffscreenBitmap> m_picture;
    CString m_advice;

    DECLARE_MESSAGE_MAP()
public:
    void OnPaint();
};
