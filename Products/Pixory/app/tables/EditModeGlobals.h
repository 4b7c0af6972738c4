#pragma once
// What Edit mode and the Develop screens share across windows: the element
// name of drawing strokes, the registry of live Develop pages with their
// keyboard hook, and the flag telling those pages that a popup menu is open.
// User-interface thread only (the flag's count is atomic).
#include "platform/WinTypes.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class CDevelopPage;

// A drawing action in the second format writes its strokes inside a child
// element of this name carrying "version" = "2.0".
inline constexpr wchar_t kDrawingElementName[] = L"Drawing";
inline constexpr wchar_t kDrawingElementVersion[] = L"2.0";

// Installs and removes the user-interface thread's keyboard hook; set by the
// window framework. Without them the registry only keeps its pages.
struct KeyboardHookFunctions
{
    bool (*install)() = nullptr;
    void (*remove)() = nullptr;
};

class DevelopPageRegistry
{
public:
    explicit DevelopPageRegistry(KeyboardHookFunctions hook = {}) : hook_(hook) {}

    void SetHookFunctions(KeyboardHookFunctions hook) { hook_ = hook; }

    // A page appends itself when constructed.
    void Register(CDevelopPage* page);
    // When a page first initialises its dialog: installs the hook unless one
    // is installed.
    void PageInitialised();
    // A page removes itself when destroyed (later pages move down); the hook
    // goes with the last page.
    void Unregister(CDevelopPage* page);

    // Offers a keyboard event to the pages in order until one consumes it;
    // true when one did (the event is then swallowed).
    bool OfferKey(const std::function<bool(CDevelopPage*)>& consumes) const;

    const std::vector<CDevelopPage*>& Pages() const { return pages_; }
    bool HookInstalled() const { return hookInstalled_; }

private:
    KeyboardHookFunctions hook_;
    std::vector<CDevelopPage*> pages_;
    bool hookInstalled_ = false;
};
DevelopPageRegistry& SharedDevelopPageRegistry();

// The shared popup-menu flag, made with 0 on the first request; every caller
// gets a counted reference to the same integer.
std::shared_ptr<std::atomic<LONG>> PopupMenuOpenFlag();

// Shows a popup menu through `showMenu` with the flag at 1, and sets it back
// to 0 when the menu call returns.
void ShowPopupMenuFlagged(const std::function<void()>& showMenu);

// A Develop page does not take a key without Ctrl while a popup menu is open.
bool DevelopPageMayHandleKey(bool ctrlHeld);
