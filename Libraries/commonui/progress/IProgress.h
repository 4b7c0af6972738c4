#pragma once
// Step-counting progress: begin with a range and a step, step, set a
// position, ask whether to cancel.
class IProgress {
public:
    virtual bool Begin(const wchar_t* title, int minimum, int maximum, int step, const wchar_t* message,
                       bool showCancel) = 0;
    virtual bool SetMessage(const wchar_t* text) = 0;
    virtual bool SetMessageAndStep(const wchar_t* text, int count) = 0;
    virtual bool Step(int count) = 0;
    virtual bool SetPosition(int position) = 0;
    virtual double GetProgressValue() = 0;
    virtual bool IsCancelled() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Finish() = 0;
    virtual ~IProgress() = default;
};
