#pragma once
// The Win32 API's vocabulary that has no place in this code: message handler names, mouse and
// scroll codes, dialog answers, device contexts and window messages.

#include <string>
#include <string_view>
#include <vector>

#include "source_tree.h"

namespace qnm::arch {

// Whether one identifier is such a word: On<X>Button... handlers (OnLButtonDown), OnVScroll,
// OnHScroll, OnNotify and names starting with them, names starting kMk, kSb or kTcn, IDOK,
// IDCANCEL, COLORREF, names starting hdc, and WM_ followed by a capital (WM_COMMAND).
bool IsWin32Word(std::string_view identifier);

// The identifiers of a line of C++ that are such words, comments and strings included.
std::vector<std::string> Win32WordsIn(std::string_view line);

// One line holding such words.
struct Win32Hit {
    std::string file;  // as given
    int line = 0;
    std::string text;  // the line without its indent
    std::vector<std::string> words;
};

std::vector<Win32Hit> Win32Hits(const std::vector<SourceFile>& files);

// The hits as "file:line: text" lines under one heading per file with its count of lines.
std::string Win32Report(const std::vector<Win32Hit>& hits);

}  // namespace qnm::arch
