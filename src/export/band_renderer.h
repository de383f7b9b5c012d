#pragma once
// Draws a picture in bands of rows and hands each band to a writer in picture order. Bands are
// drawn on several threads into a ring of band buffers while the calling thread writes the
// finished ones, so memory follows the band and not the picture, and the bytes are the same
// whatever the number of threads.

#include <cstdint>

#include "export/picture_source.h"
#include "platform/surface.h"

namespace qnm {

// What a writer does with the bands.
class BandSink {
public:
    virtual ~BandSink() = default;
    // Runs on a drawing thread right after band was painted, for work that needs no order
    // (packing pixels, compressing). slot (0 .. slots - 1) names the band buffer, so a sink
    // can keep its own per-slot data; two bands in flight never share a slot.
    virtual void Finish(Surface& band, int slot) = 0;
    // Runs on the calling thread, band after band in picture order; false stops the
    // rendering (a failed write).
    virtual bool Put(const Surface& band, int slot) = 0;
};

struct BandPlan {
    int rows = 64;          // rows of a band (the last one may have fewer)
    int threads = 1;        // drawing threads; 1 draws on the calling thread
    bool bottomUp = false;  // hand the bottom band first (BMP rows are stored bottom-up)
};

// A plan for pictures width pixels wide: bands of about half a megabyte (one row at least) on
// threads threads, or the machine's own count (at most 8) when threads is 0.
BandPlan PlanBands(int64_t width, int threads, bool bottomUp);
// How many band buffers a plan keeps in flight: sinks size their per-slot data by it.
int BandSlots(const BandPlan& plan);
// Draws every band of source and hands it to sink. False when sink refused a band or a band
// buffer could not be had; nothing is put after that.
bool RenderBands(const PictureSource& source, const BandPlan& plan, BandSink& sink);

}  // namespace qnm
