// The leak checker of sanitizer builds reads this: the font library keeps
// its configuration cache for the life of the process once dialogs have
// drawn text, which is not a leak of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
