/*
 * Reads two tile numbers as text, checks each against its own limit and hands them to the accept
 * callback, which does the replacing. TileNumber turns any bad input into an empty optional, and
 * Input answers that with a warning and stays open. If both fields are bad, only the first is
 * reported.
 */
#include "document/dialogs/replace_tile_dialog.h"

#include <optional>
#include <string>

#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {
namespace {

// A tile number: digits only, below limit.
std::optional<unsigned> TileNumber(const std::string& text, unsigned limit) {
    // Five characters hold at most 99999, so the sum below can't overflow. Leading zeros count
    // towards the length: "00012" reads as 12, but "000012" is refused.
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + unsigned(c - '0');
    }
    if (v >= limit) return std::nullopt;
    return v;
}

}  // namespace

ReplaceTileDialog::ReplaceTileDialog(int from, int to, unsigned count, Person& person, Accept accept)
    : Dialog(kReplaceTileDialog, "Replace Tile..."), from_(from), to_(to), count_(count), person_(person),
      accept_(std::move(accept)) {
    AddControl(-1, ControlKind::Label, "Replace tile");
    AddControl(kReplaceFrom, ControlKind::NumberEdit);
    AddControl(-2, ControlKind::Label, "with tile");
    AddControl(kReplaceTo, ControlKind::NumberEdit);
    AddControl(kDialogOk, ControlKind::DefaultButton, "OK");
    AddControl(kDialogCancel, ControlKind::Button, "Cancel");
}

void ReplaceTileDialog::Init() {
    // A negative starting number means there is no tile to suggest, and its field starts empty.
    SetText(kReplaceFrom, from_ >= 0 ? Fmt("%d", from_) : "");
    SetText(kReplaceTo, to_ >= 0 ? Fmt("%d", to_) : "");
}

DialogAction ReplaceTileDialog::Input(int field, FieldInput) {
    if (field == kDialogCancel) return DialogAction::EndCancel;
    if (field != kDialogOk) return DialogAction::Stay;
    // The tile to look for may lie past the end of the tile set, as its limit is the 16-bit range
    // and not count_.
    const std::optional<unsigned> from = TileNumber(Text(kReplaceFrom), 65536);
    const std::optional<unsigned> to = TileNumber(Text(kReplaceTo), count_);
    if (!from) {
        ShowWarning(person_, "The tile to replace must be a number from 0 to 65535");
        return DialogAction::Stay;
    }
    if (!to) {
        // With an empty tile set every number fails, and count_ - 1 would wrap round to a huge
        // value, hence the 0.
        ShowWarning(person_, Fmt("The new tile must be a number from 0 to %u", count_ > 0 ? count_ - 1 : 0));
        return DialogAction::Stay;
    }
    accept_(uint16_t(*from), uint16_t(*to));
    return DialogAction::EndOk;
}

}  // namespace qnm
