/*
 * Reads golden cases, carries out their recipes and runs the command that each recipe ends with.
 * ReadCases splits a case file at its marker line into recipe and expected record, and CaseText
 * joins the two again. RunCase hands the recipe to Recipe::Carry, which cuts it into lines and
 * passes each step to Step, where the files are made in the working folder. The run line is not
 * started there: its arguments and input stay in the Recipe until Carry returns. RunCase then
 * reads the folder, starts the program through RunIn and reads the folder again, so the record
 * holds the state on both sides of the run.
 */
#include "golden_case.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "image_fixtures.h"
#include "platform/bytes.h"
#include "png_file.h"

namespace qnm::test {
namespace fs = std::filesystem;
namespace {

constexpr char kRecordMarker[] = "====";
// Must begin with kRecordMarker and end in a newline: ReadCases finds the record by the first and
// takes what follows the second as the expected text.
constexpr char kRecordLine[] = "==== what quenmark-cli did; QNM_GOLDEN_WRITE=1 writes this part again from a build\n";
// A run that takes longer has hung; it is ended so the test fails instead of waiting forever.
constexpr auto kRunLimit = std::chrono::seconds(60);

std::string Text(const Bytes& b) {
    return std::string(b.begin(), b.end());
}
Bytes BytesOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// What RunIn brings back from a finished process. The status is the exit code, or 128 plus the
// signal number, and signalled tells a real exit code of 139 from a death by signal 11.
struct Spawned {
    int status = -1;
    bool signalled = false;
    std::string out, err;
};

// quenmark-cli with args, in folder work, input on its standard input and a fixed environment:
// nothing of the person's own settings or locale reaches it.
Spawned RunIn(const CliPlace& place, const std::string& work, const std::vector<std::string>& args,
              const std::string& input) {
    // The three streams live in a folder of their own, so they don't add files to work, which
    // RunCase reads before and after the run. Using files instead of pipes also means that a
    // program with much output can't block on a full pipe while this process is only waiting for
    // it.
    TempDir io;
    const std::string inPath = io / "in", outPath = io / "out", errPath = io / "err";
    WriteFile(inPath, BytesOf(input));
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "LC_ALL=C", "HOME=" + place.home,
                                    "XDG_CONFIG_HOME=" + work + "/config"};
    std::vector<std::string> argv = {place.program};
    argv.insert(argv.end(), args.begin(), args.end());
    // These arrays point into the strings of argv and env, so neither vector may change or go away
    // before posix_spawn has been called. Both lists must end with a null pointer.
    std::vector<char*> argp, envp;
    for (std::string& a : argv) argp.push_back(a.data());
    argp.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions are carried out in the order they were added, so the streams are opened before
    // the child changes its folder.
    posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, place.program.c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("can't start " + place.program);

    int status = 0;
    const auto end = std::chrono::steady_clock::now() + kRunLimit;
    auto pause = std::chrono::microseconds(200);
    // WNOHANG makes waitpid return 0 while the child still runs. The pause doubles from 200
    // microseconds through 400, 800 and so on up to 20000, so a short run is noticed quickly and a
    // long one costs little polling.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            // This wait blocks until the killed child is collected, so no zombie is left and
            // status is filled in. A run ended here normally shows as 128 + 9 = 137 with signalled
            // set.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
    Spawned r;
    if (WIFEXITED(status)) {
        r.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        r.status = 128 + WTERMSIG(status);
        r.signalled = true;
    }
    r.out = Text(ReadFile(outPath));
    r.err = Text(ReadFile(errPath));
    return r;
}

// The words of a recipe line: split at blanks, "..." keeping blanks, \" and \\ inside quotes.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                // Steps over the backslash so that the next character is taken as it is, which
                // keeps an escaped quote from ending the word.
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                word += line[i];
            }
            if (i == line.size()) throw std::runtime_error("a quote is not closed");
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        words.push_back(word);
    }
    return words;
}

uint64_t Number(const std::string& word) {
    size_t used = 0;
    uint64_t v = 0;
    try {
        // Base 0 lets the prefix choose the base, so 0x10 is 16 and 10 is ten. The count in used
        // must then cover the whole word, which rejects 12ab.
        v = std::stoull(word, &used, 0);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoull accepts a minus sign and wraps the value round, turning -1 into the largest number,
    // so signs are refused here.
    if (word.empty() || used != word.size() || word[0] == '-' || word[0] == '+')
        throw std::runtime_error("'" + word + "' is not a number");
    return v;
}

// Builds a table of functions, where entry C ignores the position and returns C. A plain function
// pointer can't carry a captured colour, so each colour needs a function of its own, made at
// compile time.
template <size_t... C>
constexpr std::array<int (*)(int, int), sizeof...(C)> SolidPicks(std::index_sequence<C...>) {
    return {+[](int, int) { return int(C); }...};
}
constexpr auto kSolid = SolidPicks(std::make_index_sequence<16>());

int (*BmpPick(const std::string& word))(int, int) {
    // The mask keeps the sum within the 16 colours: x = 9 and y = 8 give 17, which becomes 1.
    if (word == "diagonal") return [](int x, int y) { return (x + y) & 15; };
    const uint64_t colour = Number(word);
    if (colour >= kSolid.size()) throw std::runtime_error("a BMP colour is 0 to 15 or diagonal");
    return kSolid[colour];
}

// Carries out one recipe in one working folder. Call Carry once, then read args, input and
// skipped. The CliPlace is held by reference and must outlive the object.
class Recipe {
public:
    Recipe(const CliPlace& place, const std::string& work) : place_(place), work_(work) {}

    // Carries out every line; the run's arguments and input are kept for the end.
    void Carry(const std::string& recipe) {
        std::vector<std::string> lines;
        size_t start = 0;
        while (start < recipe.size()) {
            size_t end = recipe.find('\n', start);
            if (end == std::string::npos) end = recipe.size();
            lines.push_back(recipe.substr(start, end - start));
            start = end + 1;
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            // Lines starting with a bar or a backslash belong to the step above them and were
            // gathered there, so they are passed over as steps.
            if (line.empty() || line[0] == '#' || line[0] == '|' || line[0] == '\\') continue;
            try {
                // A step that takes text reads the "| " lines after it.
                std::string block;
                for (size_t j = i + 1;
                     j < lines.size() && !lines[j].empty() && (lines[j][0] == '|' || lines[j][0] == '\\'); ++j) {
                    if (lines[j][0] == '\\') {
                        // A backslash line takes the last newline off the block, which is how a
                        // text can end without one. With "| ab" and then a backslash, the block is
                        // "ab"; a further "| c" would make it "abc" and a newline.
                        if (!block.empty()) block.pop_back();
                    } else {
                        // Drops the bar and at most one blank after it, so further indentation is
                        // kept and a lone bar gives an empty line.
                        block += lines[j].substr(lines[j].size() > 1 && lines[j][1] == ' ' ? 2 : 1);
                        block += '\n';
                    }
                }
                const std::vector<std::string> words = Words(line);
                if (!words.empty()) Step(words, block);
            } catch (const std::exception& e) {
                // The recipe starts at the top of its case file, so this number, counted from 1,
                // is also the line in that file.
                throw std::runtime_error("line " + std::to_string(i + 1) + " (" + line + "): " + e.what());
            }
        }
        if (!ran_) throw std::runtime_error("the recipe has no run line");
    }

    std::vector<std::string> args;
    std::string input;
    // Why the case can't run here, set by a needs step; empty means that RunCase goes on to the
    // run.
    std::string skipped;

private:
    std::string Path(const std::string& name) const {
        // Keeps steps inside work by refusing an empty name, an absolute one and any name with two
        // dots in a row, even within a word such as a..b.
        if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos)
            throw std::runtime_error("'" + name + "' is not a name inside the working folder");
        return work_ + "/" + name;
    }
    // Makes the parent folders first, so a step can name config/x without a mkdir line before it.
    void Write(const std::string& name, const Bytes& bytes) const {
        fs::create_directories(fs::path(Path(name)).parent_path());
        WriteFile(Path(name), bytes);
    }
    Bytes Read(const std::string& name) const { return ReadFile(Path(name)); }
    // An offset into file name: a number, or "half" for its middle.
    size_t At(const std::string& name, const std::string& word, size_t width) const {
        const size_t size = Read(name).size();
        const size_t at = word == "half" ? size / 2 : size_t(Number(word));
        // The whole stretch of width bytes must fit: in a 100-byte file a 2-byte value may start
        // at 98 but not at 99.
        if (at + width > size) throw std::runtime_error("offset " + word + " is past the end of " + name);
        return at;
    }
    // The limits count the words after the verb, while w holds the verb too, hence the + 1 on both
    // sides.
    static void Expect(const std::vector<std::string>& w, size_t least, size_t most) {
        if (w.size() < least + 1 || w.size() > most + 1) throw std::runtime_error("wrong number of words");
    }
    uint16_t U16(const std::string& word) const {
        const uint64_t v = Number(word);
        if (v > 0xFFFF) throw std::runtime_error(word + " does not fit 16 bits");
        return uint16_t(v);
    }
    uint8_t U8(const std::string& word) const {
        const uint64_t v = Number(word);
        if (v > 0xFF) throw std::runtime_error(word + " is not a byte");
        return uint8_t(v);
    }

    void Step(const std::vector<std::string>& w, const std::string& block);

    const CliPlace& place_;
    const std::string work_;
    // Set once the run line has been read, not when the program has run. Step refuses anything
    // after it, a second run line included, and Carry refuses a recipe that never sets it.
    bool ran_ = false;
};

// Carries out one step. Files are changed by reading them whole, altering the copy and writing it
// back, so a bad offset or value throws before the file is touched.
void Recipe::Step(const std::vector<std::string>& w, const std::string& block) {
    const std::string& verb = w[0];
    if (ran_) throw std::runtime_error("the run line comes last");
    if (verb == "sample") {
        Expect(w, 0, 1);
        const std::string stem = w.size() > 1 ? w[1] : "sample";
        for (const char* ext : {".qnm", ".qnt", ".qno", ".qng"})
            Write(stem + ext, ReadFile(place_.sampleFolder + "/sample" + ext));
    } else if (verb == "qnt" || verb == "tle") {
        Expect(w, 2, 4);
        // Four words mean that W was given without H. With neither, both are 8.
        if (w.size() == 4) throw std::runtime_error("a tile size is W and H");
        const uint16_t count = U16(w[2]), width = w.size() > 3 ? U16(w[3]) : 8, height = w.size() > 4 ? U16(w[4]) : 8;
        Write(w[1], verb == "qnt" ? QntFile(count, width, height) : TleFile(count, width, height));
    } else if (verb == "korvel-map") {
        Expect(w, 4, 5);
        if (w.size() > 5 && w[5] != "no-cells") throw std::runtime_error("the last word may only be no-cells");
        // The last argument is true when the optional word is absent, so no-cells passes false.
        Write(w[1], KorvelMapFile(uint32_t(Number(w[2])), uint32_t(Number(w[3])), w[4], w.size() == 5));
    } else if (verb == "bmp4") {
        Expect(w, 4, 5);
        Write(w[1], Bmp4File(int(Number(w[2])), int(Number(w[3])), BmpPick(w[4]), w.size() > 5 ? U16(w[5]) : 4));
    } else if (verb == "png-tiles") {
        Expect(w, 2, 64);
        const std::vector<std::string> rows(w.begin() + 2, w.end());
        // A cell is one letter and 8 by 8 pixels, so two rows of three letters make a picture 24
        // wide and 16 high. Rows of unequal length would not fit one width and are refused.
        const uint32_t cells = uint32_t(rows[0].size());
        for (const std::string& row : rows)
            if (row.size() != cells) throw std::runtime_error("every row has the same number of cells");
        Write(w[1], EncodeRgbaPng(cells * 8, uint32_t(rows.size()) * 8, StrokePicture(rows), PngKind::Rgb));
    } else if (verb == "png-lines") {
        Expect(w, 4, 5);
        const uint32_t cw = uint32_t(Number(w[2])), ch = uint32_t(Number(w[3]));
        const auto picture = PictureInLines(cw, ch, int(Number(w[4])), w.size() > 5 ? unsigned(Number(w[5])) : 5);
        Write(w[1], EncodeRgbaPng(cw * 8, ch * 8, picture, PngKind::Rgb));
    } else if (verb == "png-fill") {
        Expect(w, 4, 4);
        const uint32_t width = uint32_t(Number(w[2])), height = uint32_t(Number(w[3]));
        // The width is widened before multiplying, so the product is not cut to 32 bits where
        // size_t is larger.
        const std::vector<uint32_t> picture(size_t(width) * height, uint32_t(Number(w[4])));
        Write(w[1], EncodeRgbaPng(width, height, picture, PngKind::Rgb));
    } else if (verb == "text") {
        Expect(w, 1, 1);
        Write(w[1], BytesOf(block));
    } else if (verb == "bytes") {
        Expect(w, 1, 4096);
        Bytes b;
        // The prefix makes each word hexadecimal without the recipe writing it: 10 is the byte 16.
        // With no words after the name the file is empty.
        for (size_t i = 2; i < w.size(); ++i) b.push_back(U8("0x" + w[i]));
        Write(w[1], b);
    } else if (verb == "fill") {
        Expect(w, 3, 3);
        Write(w[1], Bytes(size_t(Number(w[2])), U8(w[3])));
    } else if (verb == "size" || verb == "drop" || verb == "half") {
        Expect(w, verb == "half" ? 1 : 2, verb == "half" ? 1 : 2);
        Bytes b = Read(w[1]);
        const size_t n = verb == "half" ? 0 : size_t(Number(w[2]));
        // Without this check the unsigned subtraction below would wrap round to a huge size.
        if (verb == "drop" && n > b.size()) throw std::runtime_error("the file is shorter than that");
        // Growing fills with zeros, and half rounds down, so 5 bytes become 2.
        b.resize(verb == "size" ? n : verb == "drop" ? b.size() - n : b.size() / 2);
        Write(w[1], b);
    } else if (verb == "poke" || verb == "le16" || verb == "le32" || verb == "xor") {
        Expect(w, 3, 4096);
        Bytes b = Read(w[1]);
        if (verb == "poke") {
            // The width is the number of bytes given, the words less verb, name and offset, so the
            // last byte is checked as well as the first.
            const size_t at = At(w[1], w[2], w.size() - 3);
            for (size_t i = 3; i < w.size(); ++i) b[at + i - 3] = U8(w[i]);
        } else if (verb == "le16") {
            PutLE16(&b[At(w[1], w[2], 2)], U16(w[3]));
        } else if (verb == "le32") {
            const uint64_t v = Number(w[3]);
            if (v > 0xFFFFFFFFu) throw std::runtime_error(w[3] + " does not fit 32 bits");
            PutLE32(&b[At(w[1], w[2], 4)], uint32_t(v));
        } else {
            b[At(w[1], w[2], 1)] ^= U8(w[3]);
        }
        Write(w[1], b);
    } else if (verb == "copy") {
        Expect(w, 2, 2);
        Write(w[2], Read(w[1]));
    } else if (verb == "mkdir") {
        Expect(w, 1, 1);
        fs::create_directories(Path(w[1]));
    } else if (verb == "prepare") {
        // Runs at once, with empty input, on the files made by the lines above it. What it leaves
        // in work is part of the state before the recorded run.
        const Spawned r = RunIn(place_, work_, {w.begin() + 1, w.end()}, "");
        if (r.status != 0) throw std::runtime_error("the run failed (exit " + std::to_string(r.status) + "): " + r.err);
    } else if (verb == "needs") {
        Expect(w, 1, 1);
        if (!fs::exists(fs::path(place_.program).parent_path() / w[1]))
            skipped = w[1] + " is not beside " + place_.program;
    } else if (verb == "stdin") {
        Expect(w, 0, 0);
        input = block;
    } else if (verb == "run") {
        // The start is left to RunCase, which must read the folder after the last step and before
        // the program can change it.
        args.assign(w.begin() + 1, w.end());
        ran_ = true;
    } else {
        throw std::runtime_error("no step is called '" + verb + "'");
    }
}

}  // namespace

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<GoldenCase> ReadCases(const std::string& folder) {
    std::vector<GoldenCase> cases;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file() || e.path().extension() != ".case") continue;
        GoldenCase c;
        c.file = e.path().string();
        c.name = fs::relative(e.path(), folder).replace_extension().generic_string();
        // The record starts at the first line that starts with the marker.
        const std::string text = Text(ReadFile(c.file));
        size_t at = 0;
        // Moves from line start to line start, so the marker inside a line doesn't end the recipe.
        // With no marker, at reaches the end: the whole text is the recipe and expected stays
        // empty.
        while (at < text.size() && text.compare(at, sizeof kRecordMarker - 1, kRecordMarker) != 0) {
            const size_t next = text.find('\n', at);
            at = next == std::string::npos ? text.size() : next + 1;
        }
        c.recipe = text.substr(0, at);
        // The rest of the marker line is skipped whatever it says, so its wording can change
        // without changing the expected record.
        const size_t recordStart = text.find('\n', at);
        if (recordStart != std::string::npos) c.expected = text.substr(recordStart + 1);
        cases.push_back(std::move(c));
    }
    // Directory iteration has no fixed order, so sorting by name gives the same sequence on every
    // machine.
    std::sort(cases.begin(), cases.end(), [](const GoldenCase& a, const GoldenCase& b) { return a.name < b.name; });
    return cases;
}

std::string CaseText(const GoldenCase& c, const std::string& record) {
    std::string recipe = c.recipe;
    // Without this newline the marker would be joined to the last recipe line, and ReadCases,
    // which looks at line starts, would not find it.
    if (!recipe.empty() && recipe.back() != '\n') recipe += '\n';
    return recipe + kRecordLine + record;
}

CaseOutcome RunCase(const std::string& recipe, const CliPlace& place, const std::string& work) {
    Recipe steps(place, work);
    steps.Carry(recipe);
    CaseOutcome outcome;
    outcome.skipped = steps.skipped;
    // Returns before anything is read or started, so the record of a skipped case keeps its
    // default values.
    if (!outcome.skipped.empty()) return outcome;
    RunRecord& r = outcome.record;
    // Must stay between Carry and RunIn: earlier it would miss files the recipe makes, later it
    // would already show the program's changes.
    r.before = ReadFolder(work);
    const Spawned run = RunIn(place, work, steps.args, steps.input);
    r.status = run.status;
    r.signalled = run.signalled;
    r.out = run.out;
    r.err = run.err;
    r.after = ReadFolder(work);
    return outcome;
}

}  // namespace qnm::test
