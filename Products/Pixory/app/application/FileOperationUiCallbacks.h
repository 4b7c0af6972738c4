#pragma once
// The nine user-interface entries of a file-operation request, through
// which the catalogue's data manager, which knows no windows, shows
// progress, reports errors and asks its question. Every initiator of a file
// operation fills them with SetFileOperationUiCallbacks.
//
// The request record belongs to the data manager; until it lands, the
// fields these entries read and write are gathered here. The move-copy
// progress dialog does not exist yet either: a request never gets one (its
// progress entry and dialog stay null), as when no progress was asked for.
#include "framework/win/WinDefs.h"

#include <cstdint>
#include <memory>
#include <string>

class IProgressWindow;
struct FileOperationRequest;

using OperationProgressHolder = std::shared_ptr<IProgressWindow>;

struct FileOperationUiCallbacks {
    void (*createMoveCopyProgress)(const void* argument, FileOperationRequest* request, void* dataManager);
    void (*hideMoveCopyProgress)(void* dialog);
    void (*destroyMoveCopyProgress)(void* dialog);
    void (*loadOperationTitle)(std::wstring* title);
    void (*reportFileError)(const std::wstring* path, int error);
    OperationProgressHolder* (*createOperationProgress)(OperationProgressHolder* holder,
                                                        const FileOperationRequest* request, UINT showDelay, int a,
                                                        int b, int c);
    void (*releaseOperationProgress)(OperationProgressHolder* holder);
    int (*reportOperationProgress)(OperationProgressHolder* holder, int position, int total, int further);
    BOOL (*askOperationWarning)(const HWND* owner);
};

// Kinds of file operation the entries tell apart.
constexpr std::int32_t kFileOperationDelete = 3;
constexpr std::int32_t kFileOperationRename = 4;

struct FileOperationRequest {
    HWND owner = nullptr;
    std::int32_t kind = 0;
    void* progressEntry = nullptr;
    void* progressDialog = nullptr;
    FileOperationUiCallbacks ui{};
};

void SetFileOperationUiCallbacks(FileOperationRequest& request);

// Error codes ReportFileError shows a message for.
constexpr int kFileErrorBadName = -17;
constexpr int kFileErrorInUse = -11;

// The text ReportFileError shows for the error; empty when it shows none
// (other errors, and a file in use whose path has no file name).
std::wstring FileErrorText(const std::wstring& path, int error);
