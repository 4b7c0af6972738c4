#pragma once
// The hosted HTML view ("HTMLCtrlClassName"): a window that shows the
// program's own HTML pages in a Qt text browser. Pages are local files; a
// file address may carry a query, whose parameters fill the page's
// "{{Name}}" placeholders, HTML-escaped, so that a value can never become
// markup or a link. A placeholder without a parameter becomes empty.
//
// Every navigation (HVM_NAVIGATE and every followed link, resolved against
// the page shown) is first offered to the window's navigation handler,
// which may cancel it; that is how a program catches its own link schemes.
// An address that is not a readable local file is not loaded.
#include "framework/win/WinDefs.h"
#include "framework/win/Messages.h"

#include <functional>
#include <string>

inline constexpr const wchar_t* HTMLVIEW_CLASSW = L"HTMLCtrlClassName";

// lParam: the address (LPCWSTR). TRUE when the page was loaded.
constexpr UINT HVM_NAVIGATE = WM_USER + 0x0501;

// Answers true to cancel the navigation to the address.
using HtmlNavigationHandler = std::function<bool(const std::wstring& address)>;

// Registers the window class once.
void RegisterHtmlViewClass();
void SetHtmlNavigationHandler(HWND view, HtmlNavigationHandler handler);
// The address of the page shown, as it was navigated to; empty before the first.
std::wstring HtmlViewAddress(HWND view);
// The text of the page shown (placeholders filled), without markup.
std::wstring HtmlViewPlainText(HWND view);
// Follows a link of the page as a click on it does (for keyboard use and tests).
void FollowHtmlViewLink(HWND view, const std::wstring& href);

// The page text with each "{{Name}}" replaced by the HTML-escaped value of
// the query parameter Name (percent-decoded); exposed for tests.
std::wstring FillHtmlPlaceholders(const std::wstring& html, const std::wstring& query);
