// Pictures written in bands: every band is what a full redraw of the work surface holds, the
// files are the same bytes on one thread and on several, a PNG file reads back as the BMP
// file's pixels, and the palette choice, the size limits and the memory follow the picture.

#include <gtest/gtest.h>
#include <png.h>

#include <atomic>
#include <functional>
#include <random>

#include "export/band_renderer.h"
#include "export/bitmap_export.h"
#include "export/bmp_writer.h"
#include "export/export_pictures.h"
#include "export/png_writer.h"
#include "memory_files.h"
#include "platform/bytes.h"
#include "view_pixels.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

// Puts every band into one surface, checking that the bands come in the promised order.
class CollectSink : public BandSink {
public:
    CollectSink(int64_t width, int64_t height, bool bottomUp)
        : picture(int(width), int(height)), next_(bottomUp ? int(height) : 0), bottomUp_(bottomUp) {}
    void Finish(Surface&, int) override {}
    bool Put(const Surface& band, int) override {
        EXPECT_EQ(bottomUp_ ? band.Top() + band.Height() : band.Top(), next_);
        next_ = bottomUp_ ? band.Top() : band.Top() + band.Height();
        picture.Blit(0, band.Top(), band, 0, band.Top(), band.Width(), band.Height());
        return true;
    }
    Surface picture;

private:
    int next_;
    bool bottomUp_;
};

Surface Collect(const PictureSource& source, BandPlan plan) {
    CollectSink sink(source.Width(), source.Height(), plan.bottomUp);
    EXPECT_TRUE(RenderBands(source, plan, sink));
    return sink.picture;
}

// A 9 x 7 map over 40 tiles with both layers, every flip, objects larger than a cell that
// reach over band edges, and a 3 x 2 group.
struct PictureRig : ViewRig {
    PictureRig() {
        MakeTiles(project, 40);
        MakeMap(project, 9, 7);
        std::mt19937 random(11);
        for (MapCell& c : project.mapData) {
            c.fieldB = uint16_t(random() % 40);
            c.fieldA = uint16_t(random() % 3 == 0 ? random() % 40 : 0);
            c.prop = uint16_t(random() % 4 | (random() % 4) << 8);
            c.sprite = uint16_t(random() % 5 == 0 ? 1 + random() % 2 : 0);
        }
        MakeObjects(project, {Bmp4(8, 8, [](int x, int) { return x % 3; }),
                              Bmp4(13, 21, [](int x, int y) { return (x + y) % 16; }),
                              Bmp4(24, 5, [](int, int y) { return y + 4; })});
        MakeGroups(project, {{3, 2}}, {{5, 0}, {0, 0}, {7, 1}, {8, 2}, {9, 3}, {1, 0}});
        Open();
    }
};

TEST(MapPicture, EveryBandIsWhatTheViewShows) {
    for (int tab = 0; tab <= 4; ++tab) {
        for (int zoom : {1, 2}) {
            for (bool grid : {false, true}) {
                PictureRig rig;
                rig.state.mapTab = MapTab(tab);
                rig.state.editedGroup = tab == 4 ? 0 : -1;
                rig.state.zoom = zoom;
                rig.state.grid = grid;
                rig.Changed(kStateMapTab | kStateZoom | kStateMarks);
                rig.view.UpdateShown();  // the window shows it
                const MapPicture picture(rig.view);
                // The whole extent fits the view, which shows it from its top-left corner.
                ASSERT_EQ((Rect{0, 0, int(picture.Width()), int(picture.Height())}), rig.view.ShownPixels());
                const Surface shown = ShownExtent(rig.view);
                // Bands of one row, of rows that cut cells, and one band for all.
                for (int rows : {1, 5, 13, 1000}) {
                    for (bool bottomUp : {false, true}) {
                        const Surface s = Collect(picture, BandPlan{rows, 3, bottomUp});
                        EXPECT_EQ(s, shown)
                            << "tab " << tab << " zoom " << zoom << " grid " << grid << " rows " << rows;
                    }
                }
            }
        }
    }
}

TEST(MapView, AFullRedrawIsTheSameOnOneThreadAndOnSeveral) {
    // A map of many blocks, scrolled so that some are cut by the view's edges.
    for (int zoom : {1, 2}) {
        for (int threads : {1, 2, 3, 7, 64}) {
            PictureRig rig;
            MakeMap(rig.project, 90, 70);
            std::mt19937 random(3);
            for (MapCell& c : rig.project.mapData) c = MapCell{uint16_t(random() % 40), 0, 0, uint16_t(random() % 4), 0, 0};
            rig.view.redrawThreads = threads;
            rig.Open();
            rig.ScrollTo(13, 9);
            rig.Zoom(zoom);  // the window shows it
            rig.Toggle(&EditingState::grid);
            EXPECT_GT(rig.view.Blocks().size(), 6u);
            EXPECT_TRUE(BlocksMatchPicture(rig.view)) << "zoom " << zoom << " threads " << threads;
            EXPECT_TRUE(ShowsWholePicture(rig.view, rig.state)) << "zoom " << zoom << " threads " << threads;
        }
    }
}

TEST(BandRenderer, MemoryFollowsTheBandAndNotThePicture) {
    // A picture a million rows tall is drawn in bands of about a megabyte each, in order,
    // on one thread and on several; painting only marks each row's first pixel.
    class Tall : public PictureSource {
    public:
        int64_t Width() const override { return 4096; }
        int64_t Height() const override { return 1000000; }
        void PaintBand(Surface& band) const override {
            for (int y = band.Top(); y < band.Top() + band.Height(); ++y) band.Row(y)[0] = uint32_t(y);
        }
        std::optional<std::vector<uint32_t>> Colours(size_t) const override { return std::nullopt; }
    };
    class Check : public BandSink {
    public:
        void Finish(Surface& band, int slot) override {
            EXPECT_LT(slot, 16);
            for (int y = band.Top(); y < band.Top() + band.Height(); ++y) ok = ok && band.Row(y)[0] == uint32_t(y);
        }
        bool Put(const Surface& band, int) override {
            EXPECT_EQ(band.Top(), next);
            next = band.Top() + band.Height();
            largest = std::max<size_t>(largest, size_t(band.Width()) * size_t(band.Height()) * 4);
            return true;
        }
        std::atomic<bool> ok = true;
        int64_t next = 0;
        size_t largest = 0;
    };
    for (int threads : {1, 8}) {
        Tall tall;
        Check check;
        const BandPlan plan = PlanBands(tall.Width(), threads, false);
        ASSERT_TRUE(RenderBands(tall, plan, check));
        EXPECT_TRUE(check.ok);
        EXPECT_EQ(check.next, tall.Height());
        EXPECT_LE(check.largest, size_t(1) << 20);
    }
}

TEST(BandRenderer, AFailedWriteStopsTheBands) {
    PictureRig rig;
    class FailThird : public BandSink {
    public:
        void Finish(Surface&, int) override {}
        bool Put(const Surface&, int) override { return ++puts < 3; }
        int puts = 0;
    };
    for (int threads : {1, 4}) {
        FailThird sink;
        EXPECT_FALSE(RenderBands(MapPicture(rig.view), BandPlan{2, threads, false}, sink));
        EXPECT_EQ(sink.puts, 3);
    }
}

// The file written by one of the writers into memory.
Bytes WriteToMemory(const std::function<bool(OutFile&)>& write) {
    MemoryFiles files;
    std::unique_ptr<OutFile> out = files.CreateTemp("x");
    EXPECT_TRUE(write(*out));
    EXPECT_TRUE(CommitFile(files, *out));
    return files.files["x"];
}

Bytes Bmp(const PictureSource& source, BandPlan plan) {
    BitmapInfo info;
    info.width = int32_t(source.Width());
    info.height = int32_t(source.Height());
    info.sizeImage = uint32_t(source.Width() * source.Height() * 4);
    return WriteToMemory([&](OutFile& out) { return WriteBmp(out, info, source, plan); });
}

Bytes Png(const PictureSource& source, int level, BandPlan plan) {
    return WriteToMemory([&](OutFile& out) { return WritePng(out, source, level, plan); });
}

// The pixels of a 32-bit BMP file, opaque.
Surface BmpPixels(const Bytes& file) {
    const int w = int(GetLE32(&file[18])), h = int(GetLE32(&file[22]));
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = &file[54 + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
            EXPECT_EQ(p[3], 0);
            s.SetPixel(x, y, Rgb(p[2], p[1], p[0]));
        }
    return s;
}

// The pixels of a PNG file as libpng reads them back; an empty surface when it does not read.
Surface PngPixels(const Bytes& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    image.format = PNG_FORMAT_BGRA;  // in memory 0xAARRGGBB, our pixel form
    Surface s(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, s.Data(), 0, nullptr)) return {};
    return s;
}

// PNG colour type: 3 indexed, 2 RGB.
int PngColourType(const Bytes& file) { return file.size() > 25 ? file[25] : -1; }

TEST(PictureFiles, TheSameBytesOnOneThreadAndOnSeveral) {
    for (bool grid : {false, true}) {
        PictureRig rig;
        rig.state.zoom = 2;
        rig.state.grid = grid;
        rig.Changed(kStateZoom | kStateMarks);
        rig.view.UpdateShown();  // the window shows it
        const MapPicture picture(rig.view);
        const Bytes bmp = Bmp(picture, BandPlan{7, 1, true});
        const Bytes png = Png(picture, kPngFastLevel, BandPlan{7, 1, false});
        for (int threads : {2, 5, 16}) {
            EXPECT_EQ(Bmp(picture, BandPlan{7, threads, true}), bmp) << threads;
            EXPECT_EQ(Png(picture, kPngFastLevel, BandPlan{7, threads, false}), png) << threads;
        }
        EXPECT_EQ(BmpPixels(bmp), ShownExtent(rig.view));
    }
}

TEST(PictureFiles, APngReadsBackAsTheBmpPixelsAtEveryLevel) {
    // The map's tiles use every palette entry, so with the grid's red the picture is RGB;
    // without the grid it is indexed.
    for (bool grid : {false, true}) {
        PictureRig rig;
        MakeTiles(rig.project, 40);
        rig.project.tileHeader.palette[0] = 1;  // no entry is pure red
        rig.state.grid = grid;
        rig.Open();  // the new tiles, shown
        const MapPicture picture(rig.view);
        const Surface bmp = BmpPixels(Bmp(picture, BandPlan{4, 3, true}));
        for (int level : {0, 1, 6, 9}) {
            for (int rows : {1, 4, 1000}) {
                const Bytes png = Png(picture, level, BandPlan{rows, 3, false});
                EXPECT_EQ(PngPixels(png), bmp) << "grid " << grid << " level " << level << " rows " << rows;
            }
        }
    }
}

TEST(PictureFiles, IndexedWhenTheColoursThePictureCanUseFit256) {
    struct Case {
        const char* what;
        uint16_t tiles;  // MakeTiles' tile t uses entries t * 16 .. t * 16 + 63
        int tab;
        bool grid;
        bool sprites;
        int type;      // 3 indexed, 2 RGB
        size_t entries;  // palette entries of an indexed file
    };
    const Case cases[] = {
        // Tiles 0 and 1 use entries 0-79; the background is entry 0.
        {"two tiles", 2, 1, false, false, 3, 80},
        // The grid's red is not among those entries.
        {"two tiles and the grid", 2, 1, true, false, 3, 81},
        // 16 tiles name all 256 entries: with the grid there are 257 colours.
        {"every entry", 16, 1, false, false, 3, 256},
        {"every entry and the grid", 16, 1, true, false, 2, 0},
        // The objects bring colours of their own on the tabs that show them.
        {"every entry and the objects", 16, 0, false, true, 2, 0},
        {"objects on the Field B tab", 16, 1, false, true, 3, 256},
        {"objects alone", 16, 3, false, true, 3, 0},
    };
    for (const Case& c : cases) {
        ViewRig rig;
        MakeTiles(rig.project, c.tiles);
        MakeMap(rig.project, 4, 3);
        for (size_t i = 0; i < rig.project.mapData.size(); ++i) rig.project.mapData[i].fieldB = uint16_t(i % c.tiles);
        if (c.sprites) {
            MakeObjects(rig.project, {Bmp4(8, 8, [](int, int) { return 0; }),
                                      Bmp4(8, 8, [](int x, int y) { return (x + y) % 16; })});
            rig.project.Cell(1, 1).sprite = 1;
            rig.project.Cell(2, 1).sprite = 1;
        }
        rig.state.mapTab = MapTab(c.tab);
        rig.state.grid = c.grid;
        rig.project.tileHeader.palette[0] = 1;  // no entry is pure red
        rig.Open();
        const MapPicture picture(rig.view);
        const Bytes png = Png(picture, kPngFastLevel, BandPlan{8, 2, false});
        EXPECT_EQ(PngColourType(png), c.type) << c.what;
        if (c.type == 3 && c.entries) {
            EXPECT_EQ(GetBE32(&png[33]), c.entries * 3) << c.what;  // the PLTE chunk's length
        }
        EXPECT_EQ(PngPixels(png), ShownExtent(rig.view)) << c.what;
    }
}

// A picture as large as asked that paints nothing.
class Huge : public PictureSource {
public:
    Huge(int64_t w, int64_t h) : w_(w), h_(h) {}
    int64_t Width() const override { return w_; }
    int64_t Height() const override { return h_; }
    void PaintBand(Surface& band) const override { band.FillRect(band.Bounds(), Rgb(1, 2, 3)); }
    std::optional<std::vector<uint32_t>> Colours(size_t) const override { return std::vector<uint32_t>{Rgb(1, 2, 3)}; }

private:
    int64_t w_, h_;
};

TEST(PictureFiles, PastFourGiBABmpIsRefusedNamingPng) {
    struct Case {
        const char* name;
        int64_t w, h;
        const char* message;  // nothing: written
    };
    // 32767 x 32767 pixels take 4 GiB less 256 KiB; one more row passes 4 GiB.
    const Case cases[] = {
        {"out.bmp", 40000, 30000, "The picture is larger than a BMP file can hold (4 GiB): save it as a .png file"},
        {"out.png", int64_t(1) << 31, 1, "The picture is larger than a PNG file can hold"},
        {"out.bmp", 32768, 32769, "The picture is larger than a BMP file can hold (4 GiB): save it as a .png file"},
    };
    for (const Case& c : cases) {
        ViewRig rig;
        MemoryFiles files;
        BitmapExport exporter{rig.project, rig.port, files, rig.tiles, rig.view};
        exporter.WritePicture(c.name, Huge(c.w, c.h));
        ASSERT_EQ(rig.port.messages.size(), 1u) << c.name;
        EXPECT_EQ(rig.port.messages[0].text, c.message);
        EXPECT_EQ(rig.port.messages[0].caption, "Error");
        EXPECT_TRUE(files.files.empty());
    }
    EXPECT_LE(BmpFileBytes(32767, 32767), kMaxBmpFileBytes);
    EXPECT_GT(BmpFileBytes(32768, 32768), kMaxBmpFileBytes);
}

TEST(MapPicture, AMapFarBeyondTheWorkSurfaceDrawsAnyBand) {
    // 10 x 20000 cells of 8 x 4096 tiles: 80 x 81920000 pixels, far past what the window's
    // work surface takes, and any band of it is drawn alone.
    ViewRig rig;
    MakeTiles(rig.project, 3, 8, 4096);
    MakeMap(rig.project, 10, 20000);
    rig.project.Cell(4, 15000).fieldB = 2;
    rig.project.Cell(5, 15000).fieldA = 1;
    rig.project.Cell(5, 15000).prop = uint16_t(kFlipV << 8);
    rig.tiles.Rebuild();
    const MapPicture picture(rig.view);
    ASSERT_EQ(picture.Width(), 80);
    ASSERT_EQ(picture.Height(), int64_t(20000) * 4096);
    Surface band;
    const int top = 15000 * 4096 + 100;
    band.ResetUnfilled(80, 3, top);
    picture.PaintBand(band);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(band.GetPixel(32 + x, top + 2), TilePixel(rig.project, 2, x, 102));
        EXPECT_EQ(band.GetPixel(40 + x, top), TilePixel(rig.project, 1, x, 4095 - 100));
        EXPECT_EQ(band.GetPixel(x, top + 1), rig.project.tileHeader.Colour(0));
    }
}

}  // namespace
}  // namespace qnm::test
