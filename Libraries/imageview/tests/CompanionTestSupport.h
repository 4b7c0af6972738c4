#pragma once
// The fixture of the image view companions' tests: the process's one
// QApplication (the framework tests'), an image factory per test, a message-only
// window whose posted messages can be collected, and small pictures.
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/tests/TestSupport.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"
#include "framework/win/Styles.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "imaging/tests/Rgb24TestPictures.h"
#include "testing/WaitUntil.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

// What a window paints, read back through WM_PRINTCLIENT.
inline COLORREF PaintedPixel(HWND window, int x, int y)
{
    RECT client{};
    GetClientRect(window, &client);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    const COLORREF pixel = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixel;
}

class CompanionWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        CreateDIBFactory();
        factory = CDIBFactory::GetInstance();
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"CompanionTestSink";
        RegisterClassExW(&wc);
        sink = CreateWindowExW(0, L"CompanionTestSink", L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_TRUE(sink);
    }
    void TearDown() override
    {
        DestroyWindow(sink);
        factory.reset();
        DestroyDIBFactory();
    }

    // The messages posted to the sink so far, taken from the queue.
    std::vector<UINT> TakePosted()
    {
        std::vector<UINT> messages;
        MSG msg;
        while (PeekMessageW(&msg, sink, 0, 0, PM_REMOVE))
            messages.push_back(msg.message);
        return messages;
    }
    // Waits until `message` has been posted to the sink; false after the
    // generous bound.
    bool WaitForPosted(UINT message)
    {
        return testing_support::WaitUntil([&] {
            for (UINT m : TakePosted())
                if (m == message)
                    return true;
            return false;
        });
    }

    CDIBPtr Rgb(LONG width, LONG height, const std::function<std::array<BYTE, 3>(LONG, LONG)>& colour)
    {
        return MakeRgb24Picture(*factory, width, height, colour);
    }

    std::shared_ptr<CDIBFactory> factory;
    HWND sink = nullptr;
};
