#pragma once
// The value each cell held before a gesture first touched it, by cell index: what the cell
// commands of the history keep. Open, it takes touches; sealed, it is a sorted array that
// holds nothing more than the entries.

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace qnm {

template <class Value>
class FirstValues {
public:
    struct Entry {
        uint32_t index;
        Value value;
    };

    // Keeps value for index unless a value is kept for it already; true when this one was.
    bool Touch(uint32_t index, const Value& value) { return open_.try_emplace(index, value).second; }
    // No more touches: the entries go into index order.
    void Seal() {
        if (open_.empty()) return;
        entries_.reserve(entries_.size() + open_.size());
        for (const auto& [index, value] : open_) entries_.push_back({index, value});
        std::unordered_map<uint32_t, Value>().swap(open_);
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
    }
    // Drops the sealed entries for which same(entry) holds.
    template <class Same>
    void DropIf(Same same) {
        std::erase_if(entries_, same);
        entries_.shrink_to_fit();
    }
    std::vector<Entry>& Entries() { return entries_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty() && open_.empty(); }
    // The bytes of the sealed entries.
    uint64_t Bytes() const { return entries_.capacity() * sizeof(Entry); }

private:
    std::unordered_map<uint32_t, Value> open_;
    std::vector<Entry> entries_;
};

}  // namespace qnm
