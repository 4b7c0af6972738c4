// The leak checker of sanitizer builds reports the font configuration
// library's own process-lifetime caches, which are not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
