#pragma once
// The XMP toolkit (Exempi's XMP core) for the whole process. Start-up calls
// RegisterProgramXmpNamespaces once, which starts the toolkit and registers
// the program's two schemas with the prefixes "pixory" and "pixorymp";
// TerminateXmp at shut-down. Both may be called again; the toolkit is
// started and stopped once per pairing, under a lock.

// False when the toolkit did not start or a namespace was not registered.
bool RegisterProgramXmpNamespaces();
// The same; the name other modules know it by.
inline bool RegisterOwnXmpNamespaces()
{
    return RegisterProgramXmpNamespaces();
}
void TerminateXmp();
