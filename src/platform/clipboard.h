#pragma once
// The clipboard a copy puts cells on and a paste takes them from: the system clipboard of the
// window (shared with other projects, other programs and other running copies of the editor),
// or, where there is none, the process's own. The cells travel in the editor's own form and a
// picture of them beside it for picture editors.

#include <cstdint>
#include <optional>
#include <vector>

namespace qnm {

// What a copy offers: the cells in the editor's form and a PNG file of them (empty for none).
struct ClipboardContent {
    std::vector<uint8_t> cells;
    std::vector<uint8_t> png;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces what the clipboard holds.
    virtual void Put(ClipboardContent content) = 0;
    // The cells the clipboard holds in the editor's form; nothing when it holds none (it may
    // hold anything else).
    virtual std::optional<std::vector<uint8_t>> Cells() const = 0;
    // Whether it holds cells in the editor's form, asked whenever the menus are shown.
    virtual bool HoldsCells() const = 0;
};

// A clipboard of this process alone: what an edit script uses, and the tests.
class ProcessClipboard : public Clipboard {
public:
    void Put(ClipboardContent content) override { content_ = std::move(content); }
    std::optional<std::vector<uint8_t>> Cells() const override {
        if (content_.cells.empty()) return std::nullopt;
        return content_.cells;
    }
    bool HoldsCells() const override { return !content_.cells.empty(); }
    // The picture put last, for the tests.
    const std::vector<uint8_t>& Picture() const { return content_.png; }

private:
    ClipboardContent content_;
};

}  // namespace qnm
