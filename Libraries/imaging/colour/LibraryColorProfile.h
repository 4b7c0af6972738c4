#pragma once
// Opening a colour profile with the library engine (Little CMS, engine code
// 0). Paths go to the file system as UTF-8, so every path that exists opens;
// the profile is read at once and the file closed.
#include <lcms2.h>

#include <string>

// The profile at the path, or null for an empty path or a file that is not
// a profile Little CMS can read. Close with cmsCloseProfile.
cmsHPROFILE OpenLibraryColorProfile(const std::wstring& path);

// Closes the profile when the holder goes.
class LibraryProfileHolder {
public:
    explicit LibraryProfileHolder(cmsHPROFILE profile) : profile_(profile) {}
    ~LibraryProfileHolder()
    {
        if (profile_)
            cmsCloseProfile(profile_);
    }
    LibraryProfileHolder(const LibraryProfileHolder&) = delete;
    LibraryProfileHolder& operator=(const LibraryProfileHolder&) = delete;
    cmsHPROFILE Get() const { return profile_; }

private:
    cmsHPROFILE profile_;
};
