// Asking a compositor whether it draws title bars: a stand-in compositor on a socket of
// its own offers what each case needs.

#include "TemporaryFolder.h"

#include "ui/common/WaylandDecorations.h"

#include <gtest/gtest.h>
#include <wayland-server-core.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace numbrio {
namespace {

const wl_interface kDecorationManager = {"zxdg_decoration_manager_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface kSomethingElse = {"wp_viewporter", 1, 0, nullptr, 0, nullptr};

void BindNothing(wl_client*, void*, uint32_t, uint32_t) {}

// A compositor that offers the given interfaces and answers from a thread of its own.
class StandInCompositor {
public:
    explicit StandInCompositor(std::initializer_list<const wl_interface*> offers)
        : display_(wl_display_create()) {
        // The runtime folder is where clients look for a socket given by name.
        ::setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
        name_ = wl_display_add_socket_auto(display_);
        for (const wl_interface* offer : offers) {
            wl_global_create(display_, offer, 1, nullptr, BindNothing);
        }
        thread_ = std::thread([this] {
            wl_event_loop* loop = wl_display_get_event_loop(display_);
            while (!stop_) {
                wl_event_loop_dispatch(loop, 20);
                wl_display_flush_clients(display_);
            }
        });
    }
    ~StandInCompositor() {
        stop_ = true;
        thread_.join();
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
    }
    const char* Name() const { return name_; }
    std::string Path() const { return (runtime_ / name_).string(); }

private:
    testing::TemporaryFolder runtime_;
    wl_display* display_;
    const char* name_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(CompositorDrawsTitleBars, WhenItOffersToDrawThem) {
    StandInCompositor compositor({&kSomethingElse, &kDecorationManager});
    ASSERT_NE(compositor.Name(), nullptr);
    EXPECT_TRUE(CompositorDrawsTitleBars(compositor.Name()));
    EXPECT_TRUE(CompositorDrawsTitleBars(compositor.Path().c_str()));
}

TEST(CompositorDrawsTitleBars, NotWhenItLeavesThemToTheProgram) {
    StandInCompositor compositor({&kSomethingElse});
    ASSERT_NE(compositor.Name(), nullptr);
    EXPECT_FALSE(CompositorDrawsTitleBars(compositor.Name()));
}

TEST(CompositorDrawsTitleBars, NotWhenThereIsNoCompositor) {
    testing::TemporaryFolder runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    EXPECT_FALSE(CompositorDrawsTitleBars("no-such-display"));
    EXPECT_FALSE(CompositorDrawsTitleBars(""));
    EXPECT_FALSE(CompositorDrawsTitleBars(nullptr));
}

} // namespace
} // namespace numbrio
