/*
 * Streams a 32-bit BMP to an open file. WriteBmp writes both headers and the colour table in one
 * piece, then RenderBands draws the picture in bands and hands them to BmpSink. A band must go
 * through Finish, which zeroes the top byte of its pixels, before Put gathers its rows for
 * writing.
 */
#include "export/bmp_writer.h"

#include <span>

#include "platform/bytes.h"

namespace qnm {

namespace {
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;

// Clears the byte BMP keeps as 0 in every pixel, in place: the band's rows are then the
// file's rows, and go out without another copy.
class BmpSink : public BandSink {
public:
    explicit BmpSink(OutFile& out) : out_(out) {}
    void Finish(Surface& band, int) override {
        for (int y = band.Top(); y < band.Top() + band.Height(); ++y) {
            uint32_t* row = band.Row(y);
            for (int x = 0; x < band.Width(); ++x) row[x] &= 0x00FFFFFFu;
        }
    }
    bool Put(const Surface& band, int) override {
        rows_.clear();
        const size_t bytes = size_t(band.Width()) * 4;
        // A positive height means the lowest row comes first: a band with Top 64 and Height 64
        // puts row 127 first and row 64 last.
        for (int y = band.Top() + band.Height() - 1; y >= band.Top(); --y)
            rows_.emplace_back(reinterpret_cast<const uint8_t*>(band.Row(y)), bytes);
        return out_.WriteGather(rows_);
    }

private:
    OutFile& out_;
    // Views into the band given to Put, not copies, so they hold only as long as that band's
    // memory does.
    std::vector<std::span<const uint8_t>> rows_;
};
}  // namespace

std::array<uint8_t, 40> BitmapInfo::HeaderBytes() const {
    std::array<uint8_t, 40> h{};
    PutLE32(&h[0], 40);
    PutLE32(&h[4], uint32_t(width));
    PutLE32(&h[8], uint32_t(height));
    PutLE16(&h[12], planes);
    PutLE16(&h[14], bitCount);
    PutLE32(&h[16], 0);  // BI_RGB
    PutLE32(&h[20], sizeImage);
    PutLE32(&h[32], colorsUsed);
    return h;
}

uint64_t BmpFileBytes(int64_t width, int64_t height) {
    // Without pixels just the headers count, 54 bytes; 10 x 10 pixels give 54 + 400 = 454.
    if (width <= 0 || height <= 0) return kFileHeaderSize + kInfoHeaderSize;
    return kFileHeaderSize + kInfoHeaderSize + uint64_t(width) * uint64_t(height) * 4;
}

bool WriteBmp(OutFile& out, const BitmapInfo& info, const PictureSource& source, const BandPlan& plan) {
    std::vector<uint8_t> head(kFileHeaderSize, 0);
    head[0] = 'B';
    head[1] = 'M';
    const uint32_t offset = uint32_t(kFileHeaderSize + kInfoHeaderSize + info.colorTable.size());
    // A 32-bit sum: the caller keeps the file within kMaxBmpFileBytes, or the size would wrap.
    PutLE32(&head[2], offset + info.sizeImage);
    PutLE32(&head[10], offset);
    const std::array<uint8_t, 40> header = info.HeaderBytes();
    head.insert(head.end(), header.begin(), header.end());
    head.insert(head.end(), info.colorTable.begin(), info.colorTable.end());
    if (!out.Write(head.data(), head.size())) return false;
    BmpSink sink(out);
    // Bottom-first bands are forced whatever the plan says, since Put orders rows only within its
    // own band.
    BandPlan bottomFirst = plan;
    bottomFirst.bottomUp = true;
    return RenderBands(source, bottomFirst, sink);
}

}  // namespace qnm
