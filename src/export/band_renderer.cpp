#include "export/band_renderer.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace qnm {

namespace {
// About half a megabyte of pixels a band: it stays in the cache between drawing and writing,
// and the bands in flight stay small beside a map's cells.
constexpr int64_t kBandBytes = int64_t(1) << 19;
constexpr int kMaxThreads = 8;

struct Bands {
    int64_t count = 0;
    int64_t rows = 1;
    int64_t height = 0;
    bool bottomUp = false;
    // The picture row of the i-th band handed out, and its row count.
    int64_t Top(int64_t i) const { return (bottomUp ? count - 1 - i : i) * rows; }
    int Rows(int64_t i) const { return int(std::min(rows, height - Top(i))); }
};

bool RenderOnThisThread(const PictureSource& source, const Bands& bands, BandSink& sink) {
    Surface band;
    for (int64_t i = 0; i < bands.count; ++i) {
        try {
            band.ResetUnfilled(int(source.Width()), bands.Rows(i), int(bands.Top(i)));
        } catch (const std::bad_alloc&) {
            return false;
        }
        source.PaintBand(band);
        sink.Finish(band, 0);
        if (!sink.Put(band, 0)) return false;
    }
    return true;
}

// The ring: band i is drawn into slot i % slots once band i - slots has been put.
class Ring {
public:
    Ring(const PictureSource& source, const Bands& bands, BandSink& sink, int slots)
        : source_(source), bands_(bands), sink_(sink), buffers_(size_t(slots)), done_(size_t(slots), -1) {}

    bool Run(int threads) {
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) workers.emplace_back([this] { Draw(); });
        bool ok = true;
        for (int64_t i = 0; i < bands_.count && ok; ++i) {
            const size_t slot = size_t(i % int64_t(buffers_.size()));
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return done_[slot] == i || failed_; });
                if (failed_) ok = false;
            }
            if (ok) ok = sink_.Put(buffers_[slot], int(slot));
            std::lock_guard lock(mutex_);
            put_ = i + 1;
            if (!ok) failed_ = true;
            free_.notify_all();
        }
        {
            std::lock_guard lock(mutex_);
            if (!ok) failed_ = true;
            free_.notify_all();
        }
        for (std::thread& w : workers) w.join();
        return ok;
    }

private:
    void Draw() {
        const int64_t slots = int64_t(buffers_.size());
        for (;;) {
            int64_t i;
            {
                std::unique_lock lock(mutex_);
                free_.wait(lock, [&] { return failed_ || next_ >= bands_.count || next_ < put_ + slots; });
                if (failed_ || next_ >= bands_.count) return;
                i = next_++;
            }
            const size_t slot = size_t(i % slots);
            Surface& band = buffers_[slot];
            bool ok = true;
            try {
                band.ResetUnfilled(int(source_.Width()), bands_.Rows(i), int(bands_.Top(i)));
            } catch (const std::bad_alloc&) {
                ok = false;
            }
            if (ok) {
                source_.PaintBand(band);
                sink_.Finish(band, int(slot));
            }
            std::lock_guard lock(mutex_);
            if (ok) done_[slot] = i;
            else failed_ = true;
            ready_.notify_all();
        }
    }

    const PictureSource& source_;
    const Bands& bands_;
    BandSink& sink_;
    std::vector<Surface> buffers_;
    std::mutex mutex_;
    std::condition_variable ready_;  // a band was drawn (or drawing failed)
    std::condition_variable free_;   // a band was put, so its slot is free again
    std::vector<int64_t> done_;      // per slot: the band it holds once drawn
    int64_t next_ = 0;               // the next band to draw
    int64_t put_ = 0;                // bands put so far
    bool failed_ = false;
};

}  // namespace

BandPlan PlanBands(int64_t width, int threads, bool bottomUp) {
    BandPlan plan;
    const int64_t rowBytes = std::max<int64_t>(width, 1) * 4;
    plan.rows = int(std::clamp<int64_t>(kBandBytes / rowBytes, 1, 1 << 16));
    if (threads <= 0) threads = int(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, kMaxThreads));
    plan.threads = threads;
    plan.bottomUp = bottomUp;
    return plan;
}

int BandSlots(const BandPlan& plan) {
    // One band a drawing thread, and two drawn ahead while the writer catches up.
    return plan.threads <= 1 ? 1 : plan.threads + 2;
}

bool RenderBands(const PictureSource& source, const BandPlan& plan, BandSink& sink) {
    Bands bands;
    bands.height = std::max<int64_t>(source.Height(), 0);
    bands.rows = std::max(plan.rows, 1);
    bands.count = (bands.height + bands.rows - 1) / bands.rows;
    bands.bottomUp = plan.bottomUp;
    if (bands.count == 0 || source.Width() <= 0) return true;
    const int threads = int(std::min<int64_t>(plan.threads, bands.count));
    if (threads <= 1 || BandSlots(plan) == 1) return RenderOnThisThread(source, bands, sink);
    Ring ring(source, bands, sink, BandSlots(plan));
    return ring.Run(threads);
}

}  // namespace qnm
