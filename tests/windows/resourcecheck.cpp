// SPDX-FileCopyrightText: 2026 the watchdog-tester developers
// SPDX-License-Identifier: MIT

// Reads back what a Windows executable tells about itself, the way Windows
// reads it, and compares it with what it must say:
//
//   resourcecheck FILE [NAME=VALUE]... [manifest] [icon=16,32,...]
//
// NAME=VALUE  a string of the version information (ProductName=...,
//             FileVersion=..., ...) must read exactly VALUE; FileVersion and
//             ProductVersion are also compared with the numbers of the fixed
//             part (VS_FIXEDFILEINFO), as Explorer shows them
// manifest    the application manifest must ask for the operator's own rights
//             (asInvoker), name Windows 10/11 as supported, set per-monitor
//             DPI awareness version 2 (what Qt sets at start-up), and must not
//             change the process's code page (no activeCodePage)
// icon=...    the first icon group must hold an image of each of these sizes
//
// Prints one line per check, "ok: ..." or "FAIL: ...", and ends with 1 when
// any failed. A console program without Qt, run under wine by the Windows
// build on the files it ships.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

int failures = 0;

void report(bool passed, const std::wstring &what)
{
    std::printf("%s: %ls\n", passed ? "ok" : "FAIL", what.c_str());
    if (!passed)
        ++failures;
}

// The version information block, empty when the file has none.
std::vector<unsigned char> versionInfo(const std::wstring &file)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    std::vector<unsigned char> block(size);
    if (size == 0 || !GetFileVersionInfoW(file.c_str(), 0, size, block.data()))
        block.clear();
    return block;
}

// The four numbers of a fixed-part version as "a.b.c.d".
std::wstring versionNumbers(DWORD high, DWORD low)
{
    return std::to_wstring(HIWORD(high)) + L'.' + std::to_wstring(LOWORD(high)) + L'.' + std::to_wstring(HIWORD(low))
        + L'.' + std::to_wstring(LOWORD(low));
}

void checkVersionString(std::vector<unsigned char> &block, const std::wstring &name, const std::wstring &expected)
{
    if (block.empty()) {
        report(false, name + L": the file has no version information");
        return;
    }
    // The first translation the file lists, as Explorer reads it.
    struct Translation {
        WORD language;
        WORD codePage;
    } *translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&translations),
                        &length)
        || length < sizeof(Translation)) {
        report(false, name + L": the version information lists no translation");
        return;
    }
    wchar_t path[128];
    std::swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translations->language, translations->codePage,
                  name.c_str());
    wchar_t *value = nullptr;
    const bool found = VerQueryValueW(block.data(), path, reinterpret_cast<void **>(&value), &length) && length > 0;
    const std::wstring actual = found ? std::wstring(value) : std::wstring();
    report(found && actual == expected,
           name + L" is \"" + actual + L"\"" + (found && actual == expected ? L"" : L", not \"" + expected + L"\""));

    if (name == L"FileVersion" || name == L"ProductVersion") {
        VS_FIXEDFILEINFO *fixed = nullptr;
        if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&fixed), &length) || !fixed) {
            report(false, name + L": no fixed version part");
            return;
        }
        const std::wstring numbers = name == L"FileVersion"
            ? versionNumbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS)
            : versionNumbers(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
        // "1.0" stands for 1.0.0.0.
        std::wstring padded = expected;
        while (std::count(padded.begin(), padded.end(), L'.') < 3)
            padded += L".0";
        report(numbers == padded, name + L" in the fixed part is " + numbers);
    }
}

std::string manifestOf(HMODULE module)
{
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    if (!resource)
        return {};
    const HGLOBAL loaded = LoadResource(module, resource);
    const DWORD size = SizeofResource(module, resource);
    const char *text = loaded ? static_cast<const char *>(LockResource(loaded)) : nullptr;
    return text ? std::string(text, size) : std::string();
}

void checkManifest(HMODULE module)
{
    const std::string manifest = manifestOf(module);
    report(!manifest.empty(), L"the file has an application manifest");
    if (manifest.empty())
        return;
    const auto has = [&manifest](const char *text) { return manifest.find(text) != std::string::npos; };
    report(has("level=\"asInvoker\""), L"the manifest asks for the operator's own rights (asInvoker)");
    report(has("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), L"the manifest names Windows 10 and 11 as supported");
    report(has(">PerMonitorV2<"), L"the manifest sets per-monitor DPI awareness, version 2");
    report(!has("<activeCodePage"), L"the manifest leaves the code page alone (no activeCodePage)");
}

struct IconSearch {
    std::vector<int> sizes;
};

// Reads the first icon group it is given (the one Windows shows) and stops.
BOOL CALLBACK readFirstIconGroup(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR context)
{
    auto &search = *reinterpret_cast<IconSearch *>(context);
    const HRSRC resource = FindResourceW(module, name, MAKEINTRESOURCEW(14));
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const auto *group = loaded ? static_cast<const unsigned char *>(LockResource(loaded)) : nullptr;
    const DWORD size = resource ? SizeofResource(module, resource) : 0;
    if (!group || size < 6)
        return FALSE;
    // A 6-byte header (reserved, type, count), then 14 bytes an image whose
    // first byte is its width (0 standing for 256).
    const int count = group[4] | group[5] << 8;
    for (int i = 0; i < count && 6 + 14 * (i + 1) <= static_cast<int>(size); ++i) {
        const int width = group[6 + 14 * i];
        search.sizes.push_back(width == 0 ? 256 : width);
    }
    return FALSE;
}

std::vector<int> iconSizes(HMODULE module)
{
    IconSearch search;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(14), readFirstIconGroup, reinterpret_cast<LONG_PTR>(&search));
    return search.sizes;
}

void checkIcon(HMODULE module, const std::wstring &wanted)
{
    const std::vector<int> sizes = iconSizes(module);
    report(!sizes.empty(), L"the file has an icon");
    std::size_t start = 0;
    while (start < wanted.size()) {
        std::size_t end = wanted.find(L',', start);
        if (end == std::wstring::npos)
            end = wanted.size();
        const int size = std::stoi(wanted.substr(start, end - start));
        bool found = false;
        for (const int each : sizes)
            found = found || each == size;
        report(found, L"the icon has a " + std::to_wstring(size) + L"-pixel image");
        start = end + 1;
    }
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: resourcecheck FILE [NAME=VALUE]... [manifest] [icon=SIZE,...]\n");
        return 2;
    }
    const std::wstring file = argv[1];
    std::printf("%ls\n", file.c_str());
    const HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        report(false, L"cannot read the file's resources");
        return 1;
    }
    std::vector<unsigned char> block = versionInfo(file);
    for (int i = 2; i < argc; ++i) {
        const std::wstring argument = argv[i];
        const std::size_t equals = argument.find(L'=');
        if (argument == L"manifest")
            checkManifest(module);
        else if (argument.rfind(L"icon=", 0) == 0)
            checkIcon(module, argument.substr(5));
        else if (equals != std::wstring::npos)
            checkVersionString(block, argument.substr(0, equals), argument.substr(equals + 1));
        else
            report(false, L"unknown check " + argument);
    }
    FreeLibrary(module);
    return failures == 0 ? 0 : 1;
}
