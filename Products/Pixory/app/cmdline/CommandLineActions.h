#pragma once
// What the command-line grammar asks the program to do. The grammar only
// recognises the forms and collects the paths; every window it opens, every
// request it posts and every message it shows goes through this interface,
// which the application implements on its main thread.
//
// Each call that answers an int answers what the grammar returns for that
// step: nonzero when the action was carried out.
#include "app/cmdline/ModeRequest.h"

#include <string>
#include <vector>

class CommandLineActions {
public:
    virtual ~CommandLineActions() = default;

    // A new window group with a Manage window, brought to the front.
    virtual int OpenNewManageWindowGroup() = 0;
    // The Viewer of the current group, focused and brought to the front.
    virtual void OpenViewer() = 0;
    virtual void OpenPhotos() = 0;
    // Closes every mode window and then the tray window.
    virtual void CloseAllWindows() = 0;
    // The text captured after "detect:".
    virtual int RequestDeviceFromDetect(const std::wstring& argument) = 0;
    // The device text as matched; only called when the event option is there too.
    virtual int RequestStillImageDevice(const std::wstring& device) = 0;
    // The text captured after "/createshelfcase:", quotes included.
    virtual int RequestOfflineDiscCatalogue(const std::wstring& argument) = 0;
    // The text from the sync option to the end of the line.
    virtual int SyncViewerWithFolder(ModeRequest& request, const std::wstring& text) = 0;
    // Makes path the program's catalogue. False only when another catalogue
    // is open and the user chose to keep it.
    virtual bool UseCatalogue(const std::wstring& path) = 0;
    virtual int Print(const std::vector<std::wstring>& files, bool silent) = 0;
    virtual int SelectImages(const std::vector<std::wstring>& files) = 0;
    // Nonzero when the Viewer took the files.
    virtual int OpenFilesInViewer(ModeRequest& request, const std::vector<std::wstring>& files, bool edit,
                                  bool develop) = 0;
    virtual int BrowseFolder(const std::wstring& folder) = 0;
    // The bad-command-line message, formatted with the line as passed in.
    virtual void ShowBadCommandLine(const std::wstring& line) = 0;
};
