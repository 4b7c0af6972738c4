#pragma once
// Opening files and web addresses with the desktop's applications. Every
// program is started from an argument vector, never through a shell, so a
// file name reaches the application as one argument whatever it contains.
#include "app/shell/DesktopApplications.h"

#include <functional>
#include <string>
#include <vector>

// Starts a program; true when it was started.
using ShellLauncher = std::function<bool(const std::vector<std::string>& arguments)>;
// The launcher the program uses: starts the program without waiting for it.
ShellLauncher DefaultShellLauncher();

// Opens the file with the application the desktop associates with its
// type ("xdg-open file"). The verb may be empty or "open", the one action
// the desktop offers; other verbs fail. False without an application for
// the type, for the caller's "open with" (OpenWithApplications) to offer
// one or to say that it cannot. The working folder is the opener's own.
bool OpenFileWith(const std::wstring& file, const std::wstring& folder, const std::wstring& verb,
                  const ShellLauncher& launcher = DefaultShellLauncher());

// The applications that can open the file, defaults first; empty when the
// desktop does not know the file's type or has no application for it.
std::vector<DesktopApplication> OpenWithApplications(const std::wstring& file);

// Opens the file with one of those applications.
bool OpenFileWithApplication(const DesktopApplication& application, const std::wstring& file,
                             const ShellLauncher& launcher = DefaultShellLauncher());

// Opens an http, https or mailto address in the user's browser or mailer;
// other schemes and addresses with spaces or control characters fail.
bool OpenWebAddress(const std::wstring& address, const ShellLauncher& launcher = DefaultShellLauncher());
