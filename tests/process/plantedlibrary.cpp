// Stands in for a Brenvik.dll that somebody left in the folder the operator
// starts the tester from. The tester must never load it. If it is loaded
// anyway, its constructor leaves the file "planted-library-ran" in the
// working folder, where the test looks for it.
#include <cstdio>

namespace {

[[gnu::constructor]] void leaveMark()
{
    if (std::FILE *mark = std::fopen("planted-library-ran", "w"))
        std::fclose(mark);
}

} // namespace

extern "C" [[gnu::visibility("default")]] int WD_GetDllVersion(int *versionWord)
{
    if (versionWord)
        *versionWord = 0x7F000000;
    return 0;
}
