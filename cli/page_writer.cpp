#include "page_writer.h"

#include <cctype>
#include <vector>

#include "command_table.h"

namespace qnm {
namespace {

enum class Font { Bold, Italic, Roman };

struct Run {
    Font font;
    std::string text;
};

// What a word of a command line stands for: a name the person replaces (it starts with a
// capital, as STEM, FILE.png and WxH do, or is a range of digits such as 0-9) or a literal.
Font FontOfWord(std::string_view word) {
    if (std::isupper(static_cast<unsigned char>(word.front()))) return Font::Italic;
    const size_t dash = word.find('-');
    if (dash != std::string_view::npos && dash > 0 && std::isdigit(static_cast<unsigned char>(word.front())))
        return Font::Italic;
    return Font::Bold;
}

void Append(std::vector<Run>& runs, Font font, std::string_view text) {
    if (!runs.empty() && runs.back().font == font)
        runs.back().text += text;
    else
        runs.push_back({font, std::string(text)});
}

// The form split into runs of one font. A space keeps the font before it, so the command's
// name and the space after it stay one bold piece, except after a name in italics; "group:N"
// is the literal "group:" and the name N.
std::vector<Run> RunsOf(std::string_view form) {
    std::vector<Run> runs;
    size_t i = 0;
    while (i < form.size()) {
        const char c = form[i];
        if (c == ' ') {
            Append(runs, runs.empty() || runs.back().font == Font::Italic ? Font::Bold : runs.back().font, " ");
            ++i;
        } else if (c == '[' || c == ']' || c == '|') {
            Append(runs, Font::Roman, std::string_view(&form[i], 1));
            ++i;
        } else {
            size_t end = form.find_first_of(" []|", i);
            if (end == std::string_view::npos) end = form.size();
            std::string_view word = form.substr(i, end - i);
            const size_t colon = word.find(':');
            if (colon != std::string_view::npos && colon + 1 < word.size()) {
                Append(runs, FontOfWord(word.substr(0, colon)), word.substr(0, colon + 1));
                word = word.substr(colon + 1);
            }
            Append(runs, word.rfind("--", 0) == 0 ? Font::Bold : FontOfWord(word), word);
            i = end;
        }
    }
    return runs;
}

// A paragraph of plain text as roff lines of about 100 characters; a line never starts with
// a dot or a quote, which roff would read as a request.
std::string RoffParagraph(std::string_view text) {
    std::string out, line;
    auto flush = [&] {
        if (line.empty()) return;
        if (line[0] == '.' || line[0] == '\'') out += "\\&";
        out += line + "\n";
        line.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        const std::string word = RoffEscape(text.substr(i, end - i));
        if (!line.empty() && line.size() + 1 + word.size() > 100) flush();
        if (!line.empty()) line += ' ';
        line += word;
        i = end + 1;
    }
    flush();
    return out;
}

// The forms of a usage: "new A | new B" is two.
std::vector<std::string_view> FormsOf(std::string_view usage) {
    std::vector<std::string_view> forms;
    size_t start = 0;
    for (size_t bar; (bar = usage.find(" | ", start)) != std::string_view::npos; start = bar + 3)
        forms.push_back(usage.substr(start, bar - start));
    forms.push_back(usage.substr(start));
    return forms;
}

}  // namespace

std::string RoffEscape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

std::string RoffSynopsis(std::string_view form) {
    // .BI alternates bold and italic arguments: each italic run is one, and everything between
    // two of them one bold argument, where a roman run switches the font for itself.
    std::string out = ".BI";
    std::string bold;
    auto closeBold = [&] {
        out += " \"" + bold + "\"";
        bold.clear();
    };
    for (const Run& r : RunsOf(form)) {
        const std::string text = RoffEscape(r.text);
        switch (r.font) {
            case Font::Italic:
                closeBold();
                out += " \"" + text + "\"";
                break;
            case Font::Roman: bold += "\\fR" + text + "\\fB"; break;
            case Font::Bold: bold += text; break;
        }
    }
    // A roman run at the very end needs no switch back.
    if (bold.size() >= 3 && bold.compare(bold.size() - 3, 3, "\\fB") == 0) bold.resize(bold.size() - 3);
    if (!bold.empty()) closeBold();
    return out + "\n";
}

std::string RoffCommands() {
    std::string out;
    for (const CliCommandInfo& c : CliCommands()) {
        const std::vector<std::string_view> forms = FormsOf(c.usage);
        for (size_t i = 0; i < forms.size(); ++i) out += (i == 0 ? ".TP\n" : ".TQ\n") + RoffSynopsis(forms[i]);
        out += RoffParagraph(c.details);
        std::string entries;
        // STEM means the same on every command, and the page's DESCRIPTION says what.
        for (const CliArgumentInfo& a : c.arguments)
            if (a.name != "STEM") entries += ".TP\n" + RoffSynopsis(a.name) + RoffParagraph(a.description);
        for (const CliOptionInfo& o : c.options) {
            std::string form = "--" + std::string(o.name);
            if (!o.IsFlag()) form += " " + std::string(o.value);
            entries += ".TP\n" + RoffSynopsis(form) + RoffParagraph(o.description);
        }
        if (!entries.empty()) out += ".RS\n" + entries + ".RE\n";
    }
    return out;
}

std::string RoffPage(std::string page, std::string_view version) {
    auto replace = [&page](std::string_view key, const std::string& with) {
        for (size_t at; (at = page.find(key)) != std::string::npos;) page.replace(at, key.size(), with);
    };
    replace("@COMMANDS@\n", RoffCommands());
    replace("@PROJECT_VERSION@", std::string(version));
    return page;
}

}  // namespace qnm
