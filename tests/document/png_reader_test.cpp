// Reading PNG files: every colour type and depth to indices or RGBA, and the refusals.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "document/io/png_reader.h"
#include "fake_port.h"
#include "fixtures.h"
#include "memory_files.h"
#include "png_file.h"

namespace qnm::test {
namespace {

// The path names no real file: the bytes come from memory, and the path only heads the messages
// and notices that the tests compare.
PngDecoded Decode(const Bytes& file) { return DecodePng(file.data(), file.size(), "/p.png"); }

// A 16 x 8 picture of few colours: grey levels that every grey depth holds exactly (multiples
// of 85 fit 2 bits, and so 4 and 8), the left half see-through where alpha is asked for.
std::vector<uint32_t> GreyPicture() {
    std::vector<uint32_t> argb(16 * 8);
    for (uint32_t i = 0; i < argb.size(); ++i) {
        const uint32_t x = i % 16, y = i / 16;
        // Gives 0, 85, 170 or 255, and y * 3 shifts the pattern from row to row: row 0 starts at
        // 0, row 1 at 3 * 85 = 255. A row put in the wrong place therefore shows.
        const uint32_t v = ((x + y * 3) % 4) * 85;
        // Alpha is 0 only for columns 0 to 7 of rows 0 to 3. Those pixels keep their grey, so a
        // reader that clears the colour under zero alpha fails the comparison.
        argb[i] = (x < 8 && y < 4 ? 0u : 0xFF000000u) | (v << 16) | (v << 8) | v;
    }
    return argb;
}

TEST(PngReaderTest, IndexedPicturesOfEveryDepthKeepTheirIndicesAndPalette) {
    for (int depth : {1, 2, 4, 8}) {
        for (bool interlaced : {false, true}) {
            SCOPED_TRACE(testing::Message() << depth << "-bit" << (interlaced ? " interlaced" : ""));
            PngRecipe s;
            s.width = 16;
            s.height = 8;
            s.kind = PngKind::Indexed;
            s.bitDepth = depth;
            s.interlaced = interlaced;
            const int colours = 1 << depth;
            // Past i = 85 and i = 200 the last two channels wrap around in 8 bits, which does no
            // harm: the first channel is i itself, so all entries stay distinct.
            for (int i = 0; i < colours; ++i) s.plte.push_back({uint8_t(i), uint8_t(200 - i), uint8_t(i * 3)});
            // 7 is odd and the number of colours a power of two, so neighbouring pixels differ at
            // every depth; i / 16 adds the row, so that row 1 starts at (112 + 1) % 16 = 1 with 16
            // colours.
            for (uint32_t i = 0; i < 16 * 8; ++i) s.samples.push_back(uint16_t((i * 7 + i / 16) % uint32_t(colours)));
            const PngDecoded d = Decode(EncodePng(s));
            ASSERT_TRUE(d.picture) << d.message;
            EXPECT_TRUE(d.picture->indexed);
            EXPECT_EQ(d.picture->width, 16u);
            EXPECT_EQ(d.picture->height, 8u);
            // Indices come back one to a byte whatever the file's depth, and in plain row order
            // even from an interlaced file, so both are compared with the same samples.
            EXPECT_EQ(d.picture->indices, std::vector<uint8_t>(s.samples.begin(), s.samples.end()));
            EXPECT_EQ(d.picture->plte, s.plte);
        }
    }
}

TEST(PngReaderTest, GreyColourAndAlphaOfEveryDepthGiveTheSameRgba) {
    const std::vector<uint32_t> argb = GreyPicture();
    std::vector<uint8_t> want;
    // Turns 0xAARRGGBB into the bytes R, G, B, A: 0xFF555555 becomes 85, 85, 85, 255.
    for (uint32_t c : argb) want.insert(want.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
    struct Case {
        PngKind kind;
        int depth;
        bool interlaced;
        bool alpha;
    };
    // Grey starts at 2 bits because one bit cannot hold 85 or 170. The 16-bit cases must come back
    // as the same 8-bit values.
    for (const Case& c : std::vector<Case>{{PngKind::Grey, 2, false, false},
                                           {PngKind::Grey, 4, true, false},
                                           {PngKind::Grey, 8, false, false},
                                           {PngKind::Grey, 16, false, false},
                                           {PngKind::GreyAlpha, 8, false, true},
                                           {PngKind::GreyAlpha, 16, true, true},
                                           {PngKind::Rgb, 8, false, false},
                                           {PngKind::Rgb, 16, false, false},
                                           {PngKind::Rgb, 8, true, false},
                                           {PngKind::Rgba, 8, false, true},
                                           {PngKind::Rgba, 16, false, true},
                                           {PngKind::Rgba, 8, true, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.depth << "-bit" << (c.interlaced ? " interlaced" : ""));
        const PngDecoded d = Decode(EncodeRgbaPng(16, 8, argb, c.kind, c.depth, c.interlaced));
        ASSERT_TRUE(d.picture) << d.message;
        EXPECT_FALSE(d.picture->indexed);
        EXPECT_EQ(d.picture->alpha, c.alpha);
        // A kind without an alpha channel cannot store the see-through quarter, so every fourth
        // byte, from byte 3 on, is expected to be opaque.
        std::vector<uint8_t> expected = want;
        if (!c.alpha)
            for (size_t i = 3; i < expected.size(); i += 4) expected[i] = 255;
        EXPECT_EQ(d.picture->rgba, expected);
    }
}

TEST(PngReaderTest, ATransparentColourChunkBecomesAlpha) {
    PngRecipe s;
    s.width = s.height = 8;
    s.kind = PngKind::Rgb;
    // Even pixels are (40, 20, 30) and odd ones (10, 20, 30). They differ in red alone, so
    // matching on green or blue would make both see-through.
    for (int i = 0; i < 64; ++i) s.samples.insert(s.samples.end(), {uint16_t(i % 2 ? 10 : 40), 20, 30});
    s.transparentColour = std::array<uint16_t, 3>{40, 20, 30};
    const PngDecoded d = Decode(EncodePng(s));
    ASSERT_TRUE(d.picture) << d.message;
    EXPECT_TRUE(d.picture->alpha);
    // Bytes 3 and 7 are the alpha of the first two pixels: the first has the transparent colour,
    // the second does not.
    EXPECT_EQ(d.picture->rgba[3], 0);
    EXPECT_EQ(d.picture->rgba[7], 255);
}

TEST(PngReaderTest, SizesThatAreNotWholeTilesOrTooLargeAreRefusedFromTheHeader) {
    struct Case {
        uint32_t w, h;
        const char* message;
    };
    const Bytes small = EncodeRgbaPng(8, 8, std::vector<uint32_t>(64, 0xFF102030), PngKind::Rgb);
    // The 9 x 9 case fixes the order of the checks, width before height. 4096 x 4104 has whole
    // tiles but is 4096 * 8 = 32768 pixels over the limit, and the last case has 17179869120
    // pixels, a product that does not fit 32 bits.
    for (const Case& c : std::vector<Case>{
             {12, 8, "Image width 12 is not a multiple of 8"},
             {8, 20, "Image height 20 is not a multiple of 8"},
             {9, 9, "Image width 9 is not a multiple of 8"},
             {4096, 4104, "Image 4096 x 4104 is too large: a picture may have at most 16777216 pixels"},
             {2147483640, 8, "Image 2147483640 x 8 is too large: a picture may have at most 16777216 pixels"}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        // Only the header announces the size; the pixels that follow are those of 8 x 8.
        Bytes file = small;
        SetPngSize(file, c.w, c.h);
        const PngDecoded d = Decode(file);
        EXPECT_FALSE(d.picture);
        // The whole text is compared, so a refusal for some later reason, such as pixel data that
        // does not match the size, would fail here.
        EXPECT_EQ(d.message, c.message);
    }
}

TEST(PngReaderTest, DamagedAndCutFilesAreRefusedWithTheirMessage) {
    std::vector<uint32_t> argb(32 * 32);
    // The multiplication scatters the colours so that they compress badly. The image data then
    // makes up the bulk of the file, and its middle byte lies inside that data.
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    const Bytes good = EncodeRgbaPng(32, 32, argb, PngKind::Rgb);
    // The undamaged file has to read, or the refusals below would prove nothing about the damage.
    ASSERT_TRUE(Decode(good).picture);

    Bytes damaged = good;
    damaged[damaged.size() / 2] ^= 0x55;  // inside the image data: its checksum fails
    const PngDecoded d = Decode(damaged);
    EXPECT_FALSE(d.picture);
    // rfind from position 0 can match only at the start, so this tests the beginning of the
    // message and leaves the wording of the detail after it free.
    EXPECT_EQ(d.message.rfind("/p.png\nDamaged PNG file: ", 0), 0u) << d.message;

    // 12 bytes are the 8-byte signature and a chunk length; 40 end 7 bytes into the chunk after
    // the 25-byte header chunk. The last cut takes one byte of the closing chunk's checksum, so a
    // file with all its pixels still counts as truncated.
    for (size_t cut : {size_t(12), size_t(40), good.size() / 2, good.size() - 1}) {
        SCOPED_TRACE(cut);
        const PngDecoded t = Decode(Bytes(good.begin(), good.begin() + ptrdiff_t(cut)));
        EXPECT_FALSE(t.picture);
        EXPECT_EQ(t.message, "/p.png\nTruncated PNG file");
    }
    // Three bytes of a correct signature are not yet a PNG file, whereas the 12 bytes cut above
    // are a truncated one: the line between the two messages is a complete signature.
    for (const Bytes& notPng : {Bytes{}, Bytes{0x89, 'P', 'N'}, Bytes(100, 'x'), test::QntFile(1)}) {
        const PngDecoded n = Decode(notPng);
        EXPECT_FALSE(n.picture);
        EXPECT_EQ(n.message, "/p.png\nNot a PNG file");
    }
}

TEST(PngReaderTest, ReadingAFileShowsItsMessage) {
    MemoryFiles files;
    FakePort port;
    EXPECT_FALSE(ReadPngFile(files, port, "/none.png"));
    files.files["/bad.png"] = Bytes(20, 'x');
    EXPECT_FALSE(ReadPngFile(files, port, "/bad.png"));
    files.files["/ok.png"] = EncodeRgbaPng(8, 16, std::vector<uint32_t>(128, 0xFF123456), PngKind::Rgba);
    const std::optional<PngPicture> ok = ReadPngFile(files, port, "/ok.png");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->height, 16u);
    // The list is compared whole, so it also shows that the good file added no message.
    EXPECT_EQ(port.messages, (std::vector<Message>{{"File /none.png not found", "Error", Icon::Error, Buttons::Ok},
                                                   {"/bad.png\nNot a PNG file", "Error", Icon::Error, Buttons::Ok}}));
}

// How much more memory (resident, at its peak) decoding file takes than the process held
// before, measured in a child process of its own so no earlier test's peak hides it.
uint64_t PeakGrowth(const Bytes& file) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    // The child leaves through _exit, so it runs neither the remaining tests nor the exit handlers
    // it inherited from the parent.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        rusage before {}, after {};
        ::getrusage(RUSAGE_SELF, &before);
        const PngDecoded d = DecodePng(file.data(), file.size(), "/p.png");
        ::getrusage(RUSAGE_SELF, &after);
        // ru_maxrss is a peak and cannot fall, so the difference is what decoding added to it.
        // Linux counts it in KiB, hence the 1024.
        const uint64_t growth = uint64_t(after.ru_maxrss - before.ru_maxrss) * 1024;
        (void)!::write(fds[1], &growth, sizeof growth);
        ::_exit(0);
    }
    ::close(fds[1]);
    // Starts at the largest value, so that a child which dies before it reports fails the caller's
    // limit and does not pass as no growth.
    uint64_t growth = ~uint64_t(0);
    // The parent closed its own write end first. Otherwise a child that died without writing would
    // leave this read waiting for ever, not at end of file.
    EXPECT_EQ(::read(fds[0], &growth, sizeof growth), ssize_t(sizeof growth));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return growth;
}

TEST(PngReaderTest, NoChunkOfASmallFileMakesTheReaderTakeMuchMemory) {
    const Bytes small = EncodeRgbaPng(8, 8, std::vector<uint32_t>(64, 0xFF102030), PngKind::Rgb);
    const Bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'};
    // A text that inflates from under 64 KiB to 64 MiB, kept whole, as libpng would keep it.
    Bytes bomb = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    // The start of bomb is a keyword, its NUL and the compression method 0, a layout that zTXt and
    // iCCP share, so one body serves both cases.
    const Bytes inflated = Deflate(Bytes(size_t(64) << 20, 'a'));
    bomb.insert(bomb.end(), inflated.begin(), inflated.end());
    Bytes manyTexts;
    // Each chunk takes 12 bytes of framing and 10 of text, so the thousand add 22000 bytes and the
    // file stays under the 64 KiB asserted below.
    for (int i = 0; i < 1000; ++i) {
        const Bytes one = PngChunk("tEXt", text);
        manyTexts.insert(manyTexts.end(), one.begin(), one.end());
    }
    struct Case {
        const char* what;
        Bytes file;
        const char* message;  // "" when the picture reads
    };
    // The first five chunks announce 0x7FFFFFFF bytes, the largest length PNG allows, and carry
    // ten: the file must end as truncated without that much being reserved. The last three are
    // complete, so their picture must read.
    const std::vector<Case> cases = {
        {"a tEXt chunk announcing 2 GiB", WithChunkBefore(small, "IDAT", PngChunk("tEXt", text, 0x7FFFFFFF)),
         "/p.png\nTruncated PNG file"},
        {"a zTXt chunk announcing 2 GiB", WithChunkBefore(small, "IDAT", PngChunk("zTXt", text, 0x7FFFFFFF)),
         "/p.png\nTruncated PNG file"},
        {"an iTXt chunk announcing 2 GiB", WithChunkBefore(small, "IDAT", PngChunk("iTXt", text, 0x7FFFFFFF)),
         "/p.png\nTruncated PNG file"},
        {"an sPLT chunk announcing 2 GiB", WithChunkBefore(small, "IDAT", PngChunk("sPLT", text, 0x7FFFFFFF)),
         "/p.png\nTruncated PNG file"},
        {"an unknown chunk announcing 2 GiB after the image", WithChunkBefore(small, "IEND", PngChunk("zzZz", text, 0x7FFFFFFF)),
         "/p.png\nTruncated PNG file"},
        {"a zTXt that inflates to 64 MiB", WithChunkBefore(small, "IDAT", PngChunk("zTXt", bomb)), ""},
        {"an iCCP that inflates to 64 MiB", WithChunkBefore(small, "IDAT", PngChunk("iCCP", bomb)), ""},
        {"a thousand texts", WithChunkBefore(small, "IDAT", manyTexts), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.file.size(), size_t(64) << 10);
        const PngDecoded d = Decode(c.file);
        EXPECT_EQ(bool(d.picture), *c.message == 0) << d.message;
        EXPECT_EQ(d.message, c.message);
        // Two measures: the decoder's own count here, and below the growth of the whole process,
        // which also sees memory that the count leaves out. One text kept inflated would reach 64
        // MiB by itself and fail the second.
        EXPECT_LE(d.decoderPeakBytes, kMaxDecoderBytes);
        EXPECT_LT(PeakGrowth(c.file), uint64_t(64) << 20);
    }
}

TEST(PngReaderTest, TheLargestPictureAllowedStillReadsWithinTheDecodersMemory) {
    PngRecipe s;
    s.width = 4096;
    s.height = 4096;
    s.kind = PngKind::Indexed;
    s.plte = {{1, 2, 3}, {4, 5, 6}};
    s.samples.assign(size_t(4096) * 4096, 0);
    // A step of 4097, one more than the width, sets the diagonal: pixel k * 4097 is column k of
    // row k. Every row differs from the others, so a lost or repeated row shows.
    for (size_t i = 0; i < s.samples.size(); i += 4097) s.samples[i] = 1;
    const PngDecoded d = Decode(EncodePng(s));
    ASSERT_TRUE(d.picture) << d.message;
    EXPECT_EQ(d.picture->indices, std::vector<uint8_t>(s.samples.begin(), s.samples.end()));
    // A count left at zero would pass the upper limit without having measured anything.
    EXPECT_GT(d.decoderPeakBytes, 0u);
    EXPECT_LE(d.decoderPeakBytes, kMaxDecoderBytes);
}

TEST(PngReaderTest, ImageDataAfterTheLastRowAndFramesAfterTheFirstAreReadAndSaid) {
    const PngDecoded extra = Decode(GreyPngWithExtraData(8, 8, 100));
    ASSERT_TRUE(extra.picture) << extra.message;
    EXPECT_EQ(extra.notices,
              (std::vector<std::string>{"/p.png\nThe file holds image data after the last row; it was not read."}));
    // With no extra bytes the same file gives no notice, so the notice above comes from the extra
    // data alone.
    EXPECT_TRUE(Decode(GreyPngWithExtraData(8, 8, 0)).notices.empty());

    // An APNG: acTL before the image data, then a frame control and a frame after it.
    const Bytes still = EncodeRgbaPng(8, 8, std::vector<uint32_t>(64, 0xFF102030), PngKind::Rgb);
    Bytes animated = WithChunkBefore(still, "IDAT", PngChunk("acTL", {0, 0, 0, 2, 0, 0, 0, 0}));
    // The frame control is all zeros and the frame's data is no valid image stream. The picture
    // reads all the same, so neither may be decoded.
    Bytes frame = PngChunk("fcTL", Bytes(26, 0));
    const Bytes data = PngChunk("fdAT", {0, 0, 0, 1, 1, 2, 3});
    frame.insert(frame.end(), data.begin(), data.end());
    animated = WithChunkBefore(animated, "IEND", frame);
    const PngDecoded apng = Decode(animated);
    ASSERT_TRUE(apng.picture) << apng.message;
    EXPECT_EQ(apng.picture->rgba, Decode(still).picture->rgba);
    EXPECT_EQ(apng.notices, (std::vector<std::string>{"/p.png\nThe file is an animation; only its first frame was read."}));

    // Read from a file, each is a notice, and the picture comes through.
    MemoryFiles files;
    FakePort port;
    files.files["/a.png"] = animated;
    EXPECT_TRUE(ReadPngFile(files, port, "/a.png"));
    EXPECT_EQ(port.messages, (std::vector<Message>{{"/a.png\nThe file is an animation; only its first frame was read.",
                                                    "Notice", Icon::Information, Buttons::Ok}}));
}

}  // namespace
}  // namespace qnm::test
