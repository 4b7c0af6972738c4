#pragma once
// Step-counting progress shown in a progress window (made at construction,
// delay 0, plain template).
#include "commonui/progress/IProgress.h"
#include "commonui/progress/IProgressWindow.h"

#include <memory>

class CBasicProgress : public IProgress {
public:
    CBasicProgress(HMODULE module, HWND owner);
    ~CBasicProgress() override;

    bool Begin(const wchar_t* title, int minimum, int maximum, int step, const wchar_t* message,
               bool showCancel) override;
    bool SetMessage(const wchar_t* text) override;
    bool SetMessageAndStep(const wchar_t* text, int count) override;
    bool Step(int count) override;
    bool SetPosition(int position) override;
    double GetProgressValue() override;
    bool IsCancelled() override;
    void Show() override;
    void Hide() override;
    void Finish() override;

    IProgressWindow* Window() const { return m_window.get(); }

private:
    void ShowPosition();

    HWND m_owner;
    HMODULE m_module;
    std::shared_ptr<IProgressWindow> m_window;
    int m_minimum = 0;
    int m_maximum = 1;
    int m_step = 1;
    int m_current = 0;
};
