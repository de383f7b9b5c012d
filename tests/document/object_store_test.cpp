#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "document/model/default_objects.h"
#include "document/model/object_store.h"
#include "document/model/project.h"
#include "fixtures.h"
#include "platform/bytes.h"

namespace qnm::test {
namespace {

int Pattern(int x, int y) { return (x + 3 * y) % 16; }
int Stripes(int x, int) { return x % 16; }

// An entry of size bytes that starts like a BMP file and whose size field is field.
Bytes Entry(uint32_t size, uint32_t field, uint8_t fill) {
    Bytes e(size, fill);
    e[0] = 'B';
    if (size > 1) e[1] = 'M';
    if (size >= 6) PutLE32(e.data() + 2, field);
    return e;
}

Bytes Joined(const std::vector<Bytes>& files) {
    Bytes all;
    for (const Bytes& f : files) all.insert(all.end(), f.begin(), f.end());
    return all;
}

ObjectHeader Counted(uint16_t count) {
    ObjectHeader h = Project::NewCountHeader("QNO");
    h.count = count;
    return h;
}

// The store an edit left behind holds exactly what finding and decoding its block afresh gives.
void ExpectAsParsedAfresh(const ObjectStore& store, const char* after) {
    const ObjectStore fresh(store.Header(), store.Block());
    ASSERT_EQ(store.Count(), fresh.Count()) << after;
    for (int i = -1; i <= int(store.Count()); ++i) {
        EXPECT_EQ(store.Span(i), fresh.Span(i)) << after << ": object " << i;
        EXPECT_EQ(store.Fault(i), fresh.Fault(i)) << after << ": object " << i;
        const ObjectPicture* a = store.Picture(i);
        const ObjectPicture* b = fresh.Picture(i);
        ASSERT_EQ(a == nullptr, b == nullptr) << after << ": object " << i;
        if (!a) continue;
        EXPECT_EQ(a->width, b->width) << after << ": object " << i;
        EXPECT_EQ(a->height, b->height) << after << ": object " << i;
        EXPECT_EQ(a->pixels, b->pixels) << after << ": object " << i;
    }
    EXPECT_EQ(store.MaxWidth(), fresh.MaxWidth()) << after;
    EXPECT_EQ(store.MaxHeight(), fresh.MaxHeight()) << after;
}

TEST(ObjectStore, FindsAndDecodesEveryObjectOfTheBlock) {
    const Bytes a = Bmp4File(8, 8, Pattern), b = Bmp4File(24, 16, Pattern), c = Bmp4File(16, 40, Stripes);
    const ObjectStore store(Counted(3), Joined({a, b, c}));
    EXPECT_EQ(store.Block(), Joined({a, b, c}));
    EXPECT_EQ(store.Span(0), (ObjectSpan{0, a.size()}));
    EXPECT_EQ(store.Span(1), (ObjectSpan{a.size(), b.size()}));
    EXPECT_EQ(store.Span(2), (ObjectSpan{a.size() + b.size(), c.size()}));
    EXPECT_EQ(store.Offset(2), a.size() + b.size());
    for (int i : {-1, 3, 70000}) {
        EXPECT_FALSE(store.Span(i)) << i;
        EXPECT_EQ(store.Picture(i), nullptr) << i;
    }
    const ObjectPicture* p = store.Picture(1);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->width, 24);
    ASSERT_EQ(p->height, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(p->pixels[size_t(y * 24 + x)], Bmp4Colour(Pattern(x, y))) << x << "," << y;
    ASSERT_NE(store.Picture(2), nullptr);
    EXPECT_EQ(store.Picture(2)->pixels[size_t(39 * 16 + 5)], Bmp4Colour(5));
    // How far a sprite reaches: the widest and the tallest, from different objects.
    EXPECT_EQ(store.MaxWidth(), 24);
    EXPECT_EQ(store.MaxHeight(), 40);
}

TEST(ObjectStore, KeepsWhyAnObjectHoldsNoPicture) {
    const struct {
        const char* what;
        void (*spoil)(Bytes&);
        ObjectFault fault;
    } cases[] = {
        {"shorter than the header", [](Bytes& b) { b.resize(100); PutLE32(&b[2], 100); }, ObjectFault::TooShort},
        {"not BM", [](Bytes& b) { b[0] = 'X'; }, ObjectFault::NotBmp},
        {"core header", [](Bytes& b) { PutLE32(&b[14], 12); }, ObjectFault::InfoHeader},
        {"width 0", [](Bytes& b) { PutLE32(&b[18], 0); }, ObjectFault::Size},
        {"negative height", [](Bytes& b) { PutLE32(&b[22], uint32_t(-8)); }, ObjectFault::Size},
        {"wider than 4096", [](Bytes& b) { PutLE32(&b[18], 4104); }, ObjectFault::Size},
        {"eight bits", [](Bytes& b) { PutLE16(&b[28], 8); }, ObjectFault::Depth},
        {"compressed", [](Bytes& b) { PutLE32(&b[30], 2); }, ObjectFault::Compressed},
        {"eight colours", [](Bytes& b) { PutLE32(&b[46], 8); }, ObjectFault::Colours},
        {"pixels cut short", [](Bytes& b) { b.resize(b.size() - 1); PutLE32(&b[2], uint32_t(b.size())); },
         ObjectFault::PixelsCut},
    };
    const Bytes good = Bmp4File(8, 8, Pattern);
    for (const auto& c : cases) {
        Bytes bad = Bmp4File(16, 8, Pattern);
        c.spoil(bad);
        // A damaged object between two good ones: it is held, byte for byte, without a picture.
        const ObjectStore store(Counted(3), Joined({good, bad, good}));
        EXPECT_EQ(store.Block(), Joined({good, bad, good})) << c.what;
        EXPECT_EQ(store.Span(1), (ObjectSpan{good.size(), bad.size()})) << c.what;
        EXPECT_EQ(store.Picture(1), nullptr) << c.what;
        EXPECT_EQ(store.Fault(1), c.fault) << c.what;
        EXPECT_NE(store.Picture(2), nullptr) << c.what;
        EXPECT_EQ(store.Fault(2), ObjectFault::None) << c.what;
        // Only pictures count for the reach: the damaged one claims nothing.
        EXPECT_EQ(store.MaxWidth(), 8) << c.what;
    }
}

TEST(ObjectStore, ABlockThatDoesNotWalkCleanlyIsKeptAsGiven) {
    const struct {
        const char* what;
        Bytes block;
        uint16_t count;
        std::vector<ObjectSpan> spans;  // the objects the walk reaches
    } cases[] = {
        {"a size field past the end", Joined({Entry(10, 1000, 1), Entry(10, 10, 2)}), 3, {{0, 20}}},
        {"more counted than held", Joined({Entry(10, 10, 1), Entry(20, 20, 2)}), 5, {{0, 10}, {10, 20}}},
        {"bytes after the counted ones", Joined({Entry(10, 10, 1), Entry(9, 9, 2)}), 1, {{0, 10}}},
        // Size fields below 6 step into the entry's own header: the entries overlap.
        {"short size fields", Joined({Entry(12, 3, 1)}), 3, {{0, 3}, {3, 9}}},
        {"a zero size field", Joined({Entry(10, 0, 1)}), 3, {{0, 0}, {0, 0}, {0, 0}}},
        {"an empty block", {}, 2, {}},
    };
    for (const auto& c : cases) {
        const ObjectStore store(Counted(c.count), c.block);
        EXPECT_EQ(store.Block(), c.block) << c.what;
        EXPECT_EQ(store.Count(), c.count) << c.what;
        for (size_t i = 0; i < c.spans.size(); ++i) EXPECT_EQ(store.Span(int(i)), c.spans[i]) << c.what << " " << i;
        EXPECT_FALSE(store.Span(int(c.spans.size()))) << c.what;
    }
}

struct Undo {
    bool append;
    int index;
    size_t offset;
    Bytes bytes;
};

// 300 random appends of files, deletes and undos of them on a copy of start, each followed by
// the check that the store holds what a fresh parse of its block gives and the bytes the same
// edits make of a plain vector; then every step is taken back.
void RunEdits(const char* name, const ObjectStore& start, const std::vector<Bytes>& files) {
    ObjectStore store = start;
    Bytes model = store.Block();
    std::vector<Undo> undo;
    std::mt19937 random(11);
    for (int step = 0; step < 300; ++step) {
        const unsigned kind = random() % 3;
        int held = 0;
        while (store.Span(held)) ++held;
        if (kind == 0 && store.Count() < 40) {
            const Bytes& f = files[random() % files.size()];
            store.Append(f);
            model.insert(model.end(), f.begin(), f.end());
            undo.push_back({true, 0, 0, f});
        } else if (kind == 1 && held > 0) {
            const int index = int(random() % unsigned(held));
            const ObjectSpan span = *store.Span(index);
            const auto first = model.begin() + std::ptrdiff_t(span.offset);
            const auto last = first + std::ptrdiff_t(span.size);
            ASSERT_EQ(store.Remove(index), Bytes(first, last)) << name << " step " << step;
            undo.push_back({false, index, span.offset, Bytes(first, last)});
            model.erase(first, last);
        } else if (!undo.empty()) {
            const Undo u = undo.back();
            undo.pop_back();
            if (u.append) {
                ASSERT_EQ(store.RemoveLast(u.bytes.size()), u.bytes) << name << " step " << step;
                model.resize(model.size() - u.bytes.size());
            } else {
                store.Insert(u.index, u.offset, u.bytes);
                model.insert(model.begin() + std::ptrdiff_t(u.offset), u.bytes.begin(), u.bytes.end());
            }
        }
        ASSERT_EQ(store.Block(), model) << name << " step " << step;
        ExpectAsParsedAfresh(store, name);
        if (::testing::Test::HasFailure()) return;
    }
    // Taking every step back gives the store it started as.
    while (!undo.empty()) {
        const Undo u = undo.back();
        undo.pop_back();
        if (u.append) store.RemoveLast(u.bytes.size());
        else store.Insert(u.index, u.offset, u.bytes);
    }
    EXPECT_EQ(store.Block(), start.Block()) << name;
    EXPECT_EQ(store.Count(), start.Count()) << name;
    ExpectAsParsedAfresh(store, name);
}

TEST(ObjectStore, EditsLeaveWhatAFreshParseOfTheirBlockGives) {
    const std::vector<std::pair<const char*, ObjectStore>> starts = {
        {"the default objects", ObjectStore(Counted(3), DefaultObjects())},
        {"no objects", ObjectStore(Counted(0), {})},
        {"a cut last object", ObjectStore(Counted(2), Joined({Bmp4File(8, 8, Pattern), Entry(130, 900, 3)}))},
        {"short size fields", ObjectStore(Counted(4), Joined({Bmp4File(8, 8, Pattern), Entry(40, 4, 5)}))},
        {"more counted than held",
         ObjectStore(Counted(6), Joined({Bmp4File(16, 8, Stripes), Bmp4File(8, 8, Pattern)}))},
    };
    // Files the library's commands bring: whole BMPs (one that does not decode), which keep a
    // block that walks cleanly so; and also bytes whose size field is not their length, which
    // the store keeps byte for byte all the same.
    const std::vector<Bytes> whole = {Bmp4File(8, 8, Pattern), Bmp4File(32, 24, Stripes), Bmp4File(8, 16, Pattern, 8)};
    std::vector<Bytes> mixed = whole;
    for (const Bytes& odd : {Entry(200, 150, 7), Entry(3, 0, 8), Entry(50, 2, 9)}) mixed.push_back(odd);
    for (const auto& [name, start] : starts) {
        RunEdits(name, start, whole);
        RunEdits(name, start, mixed);
    }
}

TEST(ObjectStore, AnEditDecodesOnlyWhatItBringsIn) {
    // The pixels of an object the edit does not touch stay where they were decoded.
    ObjectStore store(Counted(3), DefaultObjects());
    const uint32_t* second = store.Picture(1)->pixels.data();
    const uint32_t* third = store.Picture(2)->pixels.data();
    store.Append(Bmp4File(24, 8, Pattern));
    EXPECT_EQ(store.Picture(1)->pixels.data(), second);
    EXPECT_EQ(store.Picture(2)->pixels.data(), third);
    const Bytes taken = store.Remove(1);
    EXPECT_EQ(taken, DefaultObject(1));
    EXPECT_EQ(store.Picture(1)->pixels.data(), third);  // the third object is now the second
    EXPECT_EQ(store.Span(1), (ObjectSpan{kDefaultObjectSize, kDefaultObjectSize}));
    store.Insert(1, kDefaultObjectSize, taken);
    EXPECT_EQ(store.Picture(2)->pixels.data(), third);
    EXPECT_EQ(store.Block(), Joined({DefaultObjects(), Bmp4File(24, 8, Pattern)}));
}

TEST(ObjectStore, TheReachFollowsTheObjectsHeld) {
    ObjectStore store(Counted(3), DefaultObjects());
    EXPECT_EQ(store.MaxWidth(), 16);
    EXPECT_EQ(store.MaxHeight(), 16);
    store.Append(Bmp4File(80, 8, Stripes));
    store.Append(Bmp4File(8, 48, Stripes));
    EXPECT_EQ(store.MaxWidth(), 80);
    EXPECT_EQ(store.MaxHeight(), 48);
    store.Remove(3);
    EXPECT_EQ(store.MaxWidth(), 16);
    EXPECT_EQ(store.MaxHeight(), 48);
    store.RemoveLast(Bmp4File(8, 48, Stripes).size());
    EXPECT_EQ(store.MaxHeight(), 16);
    EXPECT_EQ(ObjectStore().MaxWidth(), 0);
}

}  // namespace
}  // namespace qnm::test
