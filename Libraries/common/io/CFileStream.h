#pragma once
// One file opened for strictly sequential reading, writing or appending.
//
// A stream opened for reading lets other readers in but no writer; a stream
// opened for writing or appending keeps every other stream out. Every
// operation on a closed stream, or against its mode, answers 0 and changes
// nothing.
#include "common/io/CSimpleWString.h"
#include "platform/WinTypes.h"

class CFileStream {
public:
    enum Mode : DWORD {
        ModeRead = 0,    // an existing file
        ModeWrite = 1,   // created, or emptied when it exists
        ModeAppend = 2,  // opened or created, written at its end
    };

    CFileStream() = default;
    CFileStream(const CFileStream&) = delete;
    CFileStream& operator=(const CFileStream&) = delete;
    ~CFileStream();

    // Closes a file still open, keeps the path and mode, clears both counts and
    // opens the file. 1 when the file is open; on failure the stream stays
    // closed but keeps the new path and mode.
    BOOL Open(const wchar_t* path, DWORD mode);

    // Bytes read into the buffer; 0 at the end of the file, on failure, or when
    // the stream is not open for reading or the buffer is null or size 0.
    DWORD Read(void* buffer, DWORD size);

    // Bytes written; 0 on failure or when the stream is not open for writing
    // or the buffer is null or size 0.
    DWORD Write(const void* buffer, DWORD size);

    // The low 32 bits of the file's size; 0 when closed.
    DWORD GetSize() const;

    // Closes the file when open and forgets path, mode, counts and result.
    BOOL Close();

    bool IsOpen() const { return m_handle >= 0; }
    DWORD GetMode() const { return m_mode; }
    DWORD GetBytesRead() const { return m_bytesRead; }
    DWORD GetBytesWritten() const { return m_bytesWritten; }
    BOOL GetLastResult() const { return m_lastResult; }
    const CSimpleWString& GetPath() const { return m_path; }

private:
    int m_handle = -1;
    DWORD m_mode = ModeRead;
    DWORD m_bytesRead = 0;
    DWORD m_bytesWritten = 0;
    BOOL m_lastResult = 0;
    CSimpleWString m_path;
};
