#include "document/operations/object_library.h"

#include "document/io/store_readers.h"
#include "platform/alloc.h"
#include "platform/bytes.h"
#include "platform/messages.h"
#include "platform/output_set.h"
#include "platform/text.h"

namespace qnm {
namespace {

constexpr size_t kPixelOffset = 118;  // 14-byte file header, 40-byte info header, 16 colours
constexpr size_t kInfoEnd = 54;       // end of the info header
constexpr int kMaxSide = 80;

std::string CantAllocate(uint64_t bytes) {
    return Fmt("Can't allocate %llu", static_cast<unsigned long long>(bytes));
}

}  // namespace

std::string CheckObjectFile(const std::vector<uint8_t>& file, const std::string& path) {
    const std::string invalid = Fmt("%s isn't a valid BMP file", path.c_str());
    if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') return invalid;
    // The tests below read the info header, so it has to be there.
    if (file.size() < kInfoEnd) return invalid;
    const uint8_t* p = file.data();
    const int32_t width = int32_t(GetLE32(p + 18));
    const int32_t height = int32_t(GetLE32(p + 22));
    if (GetLE16(p + 28) != 4) return "Please use 16 colors bitmap";
    if ((width & 7) != 0 || (height & 7) != 0) return "Please use 8x8 multiple bitmap";
    if (width > kMaxSide || height > kMaxSide) return "Please use a 80x80 max bitmap";
    // What the store and the drawing rely on: the size field steps to the next object, the
    // pixels sit uncompressed right after a 40-byte header and a full 16-colour table, and the
    // picture has a size and is stored bottom-up.
    const uint32_t colours = GetLE32(p + 46);
    if (GetLE32(p + 2) != file.size() || GetLE32(p + 14) != 40 || GetLE32(p + 10) != kPixelOffset ||
        GetLE32(p + 30) != 0 || (colours != 0 && colours < 16) || width <= 0 || height <= 0)
        return invalid;
    const uint64_t stride = (uint64_t(width) * 4 + 31) / 32 * 4;
    if (file.size() < kPixelOffset + stride * uint64_t(height)) return invalid;
    return {};
}

bool ObjectLibrary::AddFile(const std::string& path) {
    if (project_.objects.Block().empty()) return false;
    files_.NoteError(0);
    std::unique_ptr<InFile> in = files_.OpenRead(path);
    if (!in) {
        ShowError(person_, NotOpenedText(path, files_.LastError()));
        return false;
    }
    const uint64_t length = in->Size();
    if (length > kMaxBlockBytes) {
        ShowError(person_, CantAllocate(length));
        return false;
    }
    std::vector<uint8_t> file;
    if (!TryResize(file, size_t(length))) {
        ShowError(person_, CantAllocate(length));
        return false;
    }
    const std::optional<size_t> got = file.empty() ? std::optional<size_t>(0) : in->Read(file.data(), file.size());
    if (!got || *got != file.size()) {
        ShowError(person_, Fmt("Can't read file %s", path.c_str()));
        return false;
    }
    in.reset();
    const std::string refusal = CheckObjectFile(file, path);
    if (!refusal.empty()) {
        ShowError(person_, refusal);
        return false;
    }
    if (!edits_.AppendObject(file)) {
        ShowError(person_, CantAllocate(uint64_t(project_.objects.Block().size()) + length));
        return false;
    }
    return true;
}

std::optional<Rect> ObjectLibrary::Delete(int index) {
    if (project_.objects.Block().empty()) return std::nullopt;
    return edits_.DeleteObject(index);
}

bool ObjectLibrary::HasObjectsToDump() const {
    if (!project_.objects.Block().empty()) return true;
    ShowWarning(person_, "No Sprite to dump");
    return false;
}

int ObjectLibrary::Dump(const std::string& stem) const {
    if (!HasObjectsToDump()) return -1;
    const std::vector<uint8_t>& block = project_.objects.Block();
    std::vector<std::string> names;
    std::vector<ObjectSpan> spans;
    bool whole = true;
    for (int i = 1; i < int(project_.objects.Count()); ++i) {
        const std::optional<ObjectSpan> span = project_.objects.Span(i);
        if (!span) {
            whole = false;
            break;
        }
        names.push_back(Fmt("%s_%02d.bmp", stem.c_str(), i));
        spans.push_back(*span);
    }
    // The files are one output: they take their places together once all are written, so a
    // kill never leaves some from this dump beside others from an earlier one. A file that
    // can't be written is said and left out, as it always was.
    OutputSet set(files_, person_, stem + ".bmp", names);
    files_.NoteError(0);
    auto cantCreate = [&](size_t i) {
        ShowError(person_, WithReason(Fmt("Can't create file %s", names[i].c_str()), files_.LastError()));
    };
    int written = 0;
    if (!names.empty() && !set.Begin()) {
        // None of them can be written (a folder that isn't there, another dump running).
        for (size_t i = 0; i < names.size(); ++i) cantCreate(i);
        names.clear();
    }
    for (size_t i = 0; i < names.size(); ++i) {
        files_.NoteError(0);
        OutFile* out = set.Create(i);
        const uint8_t* begin = block.data() + spans[i].offset;
        if (out && out->Write(begin, spans[i].size) && out->Finish()) {
            ++written;
        } else {
            cantCreate(i);
            set.Leave(i);
        }
    }
    if (!names.empty() && !set.Commit()) {
        cantCreate(set.FailedTarget() < 0 ? 0 : size_t(set.FailedTarget()));
        written = 0;
    }
    if (!whole) return written;
    person_.MessageBox(Fmt("%d Sprite(s) dumped", written), "Done!", Icon::Information);
    return written;
}

}  // namespace qnm
