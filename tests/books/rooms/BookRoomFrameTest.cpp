// A steady frame of a book room, drawing included, allocates nothing: the placeholders' captions and
// pieces look at the longest names the tables give (the garden's mouths) without copying them.
#include "BooksRun.h"
#include "host/Storage.h"
#include "host/render/RenderSystem.h"
#include "support/AllocationCounter.h"

namespace booktest {
namespace {

struct BookRoomFrame : BooksRun {
    host::RenderSystem render{world};
};

TEST_F(BookRoomFrame, ASteadyFrameOfTheGardensFirstRoomAllocatesNothing) {
    ASSERT_TRUE(OpenAt("FENLO_Scene1"));
    Frames(2);
    host::Storage::FlushWrites();  // the chapter's autosave is written on its own thread
    testsupport::AllocationCounter counter;
    for (int i = 0; i < 30; ++i) {
        Game()->ResetIdleTime();
        Frames(1);
    }
    counter.Stop();
    EXPECT_EQ(counter.Allocations(), 0u) << counter.Bytes() << " bytes in 30 frames; ORBEL_ALLOCATION_TRACE=1 prints where";
}

}  // namespace
}  // namespace booktest
