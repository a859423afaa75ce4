#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
// windows.h first: shellapi.h needs its types.
#include <windows.h>
//
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#endif

#include "cli/commands.h"

#ifdef _WIN32

namespace {

std::string toUtf8(const wchar_t* text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.pop_back();  // the terminating NUL
    return out;
}

// Standard output and error carry UTF-8 with LF line ends, as on Linux: binary mode, and a
// console shows them as UTF-8.
void setUpStandardStreams() {
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const HANDLE handles[] = {GetStdHandle(STD_OUTPUT_HANDLE), GetStdHandle(STD_ERROR_HANDLE)};
    for (const HANDLE h : handles) {
        DWORD mode = 0;
        if (h != INVALID_HANDLE_VALUE && h != nullptr && GetConsoleMode(h, &mode)) {
            SetConsoleOutputCP(CP_UTF8);
            break;
        }
    }
}

}  // namespace

// The arguments as the system passed them (UTF-16), in UTF-8: the char** of main() holds them
// in the ANSI code page, where most non-ASCII names do not survive.
int main() {
    setUpStandardStreams();
    int argc = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> words;
    for (int i = 0; wide != nullptr && i < argc; ++i)
        words.push_back(toUtf8(wide[i]));
    if (wide != nullptr)
        LocalFree(wide);
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    return quillon::cli::run(static_cast<int>(words.size()), argv.data(), std::cout, std::cerr);
}

#else

int main(int argc, char** argv) {
    return quillon::cli::run(argc, argv, std::cout, std::cerr);
}

#endif
