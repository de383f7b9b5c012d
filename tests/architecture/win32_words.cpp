/*
 * Splits each line into identifier-like runs, tests every run against fixed names and prefixes,
 * and collects the lines with a match into a report. No C++ is parsed, so comments and strings are
 * searched like code. Matching respects case and starts at the beginning of a word: hdcMem counts,
 * m_hdc does not.
 */
#include "win32_words.h"

#include <map>

namespace qnm::arch {

namespace {

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || IsUpper(c) || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool IsWin32Word(std::string_view id) {
    // On<something>Button...: the mouse button handlers, whichever button and edge.
    if (id.starts_with("On") && id.size() > 2 && IsUpper(id[2]) && id.find("Button", 2) != std::string_view::npos)
        return true;
    for (std::string_view prefix : {"OnVScroll", "OnHScroll", "OnNotify", "kMk", "kSb", "kTcn", "COLORREF", "hdc"})
        if (id.starts_with(prefix)) return true;
    if (id == "IDOK" || id == "IDCANCEL") return true;
    // The length is checked before id[3] is read, so a bare "WM_" is refused without reading past
    // its end.
    return id.starts_with("WM_") && id.size() > 3 && IsUpper(id[3]);
}

std::vector<std::string> Win32WordsIn(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (!IsWordChar(line[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < line.size() && IsWordChar(line[end])) ++end;
        const std::string_view word = line.substr(i, end - i);
        // A run that begins with a digit is a number, not an identifier. 0x1F is taken as one run
        // and skipped whole.
        if (!(word[0] >= '0' && word[0] <= '9') && IsWin32Word(word)) words.emplace_back(word);
        i = end;
    }
    return words;
}

std::vector<Win32Hit> Win32Hits(const std::vector<SourceFile>& files) {
    std::vector<Win32Hit> hits;
    for (const auto& file : files)
        for (size_t i = 0; i < file.lines.size(); ++i) {
            auto words = Win32WordsIn(file.lines[i]);
            if (words.empty()) continue;
            const std::string& text = file.lines[i];
            // Cannot come back as npos: the line holds at least one word, so it has a character
            // that is not blank.
            const size_t indent = text.find_first_not_of(" \t");
            hits.push_back({file.path, static_cast<int>(i + 1), text.substr(indent), std::move(words)});
        }
    return hits;
}

std::string Win32Report(const std::vector<Win32Hit>& hits) {
    // Holds pointers into hits, which stays unchanged while the report is built. The map sorts
    // files by name, and the lines of a file keep the order of the hits.
    std::map<std::string, std::vector<const Win32Hit*>> byFile;
    for (const auto& hit : hits) byFile[hit.file].push_back(&hit);
    std::string report;
    for (const auto& [file, fileHits] : byFile) {
        report += file + " (" + std::to_string(fileHits.size()) + (fileHits.size() == 1 ? " line" : " lines") + ")\n";
        for (const Win32Hit* hit : fileHits)
            report += "  " + file + ":" + std::to_string(hit->line) + ": " + hit->text + "\n";
    }
    return report;
}

}  // namespace qnm::arch
