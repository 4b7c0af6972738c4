#pragma once
// Rewriting a file so that, whatever happens, its path holds either the old
// contents or the complete new contents, never a mixture.
//
// The new contents go into a temporary file in the same folder; that file is
// flushed, read back and checked, flushed to disk, renamed over the target
// and the folder is flushed. Any failure removes the temporary file and
// leaves the target as it was. A process killed in the middle may leave a
// temporary file (".<name>.<random>.tmp") behind, never a damaged target.
//
// A symbolic link is followed: the file it points to is replaced and the
// link stays. The new file gets the permission bits of the old one (and its
// owner, when the process may set it).
//
// Writers in one folder are serialised: each holds an exclusive lock on the
// folder from reading the old contents until the new ones are in place, so
// no update is lost between two writers of one file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum class SafeReplaceStatus {
    kOk,
    kNotFound,       // the target does not exist (and creating was not asked)
    kReadOnly,       // the target or its folder may not be written
    kTransformFailed,
    kWriteFailed,    // writing the temporary file failed (a full disk, a size limit)
    kVerifyFailed,   // the file read back is not what the check expects
    kRenameFailed,
    kBusy,           // the folder could not be locked
};

// Turns the old contents into the new ones; false to give up.
using SafeReplaceTransform =
    std::function<bool(const std::vector<std::uint8_t>& original, std::vector<std::uint8_t>& replacement)>;
// Checks the bytes read back from the temporary file against the old ones.
using SafeReplaceCheck =
    std::function<bool(const std::vector<std::uint8_t>& original, const std::vector<std::uint8_t>& written)>;

struct SafeReplaceOptions {
    // A missing target is created (its transform sees empty contents) with
    // mode 0666 less the umask.
    bool createMissing = false;
};

// Replaces the contents of the file at `path` (UTF-8). Only kOk means the
// target holds the new contents; with any other status it is untouched.
SafeReplaceStatus SafeReplaceFileContents(const std::string& path, const SafeReplaceTransform& transform,
                                          const SafeReplaceCheck& check, const SafeReplaceOptions& options = {});

// The file a path names after following symbolic links, or the path itself
// when it does not exist yet (its folder resolved).
std::string ResolveReplaceTarget(const std::string& path);
