// SPDX-License-Identifier: GPL-3.0-or-later
// Measures one start of a program on the X server named by DISPLAY, for bench/startup: the
// time from exec to the first frame that the server shows of the program's window, and the
// program's peak memory. Then it ends the program.
//
// The frame is taken as the server sees it: the helper watches the root window for new
// top-level windows, puts a Damage object on each as soon as it is created (before it can be
// mapped, so no drawing is missed), and at each report of drawn contents reads back one pixel
// of the title banner; the first report after which that pixel is no longer the black of the
// bare root (run the server with -br) is the first frame. Checking a pixel, and not the report
// alone, keeps a cleared background from counting as a frame.
//
// Usage: first_frame [--settle MS] PROGRAM [ARGUMENTS...]
// Prints one line: map_ms=... frame_ms=... max_rss_kib=...
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// A pixel inside the title banner (window coordinates), which is far from black.
constexpr int kBannerX = 400;
constexpr int kBannerY = 38;
constexpr auto kPatience = std::chrono::seconds(30);

[[noreturn]] void die(const std::string& why) {
    std::fprintf(stderr, "first_frame: %s\n", why.c_str());
    std::exit(2);
}

double millisecondsSince(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply> Owned<Reply> own(Reply* reply) { return {reply, &std::free}; }

// True when the banner pixel of `window` has been drawn.
bool bannerDrawn(xcb_connection_t* x, xcb_window_t window) {
    auto image = own(xcb_get_image_reply(
        x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, kBannerX, kBannerY, 1, 1, ~0u),
        nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < 3)
        return false; // not viewable yet
    const uint8_t* pixel = xcb_get_image_data(image.get());
    return (pixel[0] | pixel[1] | pixel[2]) != 0;
}

pid_t start(char* argv[]) {
    const pid_t pid = fork();
    if (pid < 0)
        die("fork failed");
    if (pid == 0) {
        execvp(argv[0], argv);
        std::fprintf(stderr, "first_frame: cannot run %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    return pid;
}

} // namespace

int main(int argc, char* argv[]) {
    int first = 1;
    int settleMs = 300;
    if (argc > 2 && std::strcmp(argv[1], "--settle") == 0) {
        settleMs = std::atoi(argv[2]);
        first = 3;
    }
    if (first >= argc)
        die("usage: first_frame [--settle MS] PROGRAM [ARGUMENTS...]");

    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        die("cannot connect to the X server");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present)
        die("the X server has no Damage extension");
    own(xcb_damage_query_version_reply(
        x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so that the server watches the root before the program can create a window.
    if (auto error = own(xcb_request_check(
            x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask))))
        die("cannot watch the root window");

    const Clock::time_point started = Clock::now();
    const pid_t pid = start(argv + first);
    Clock::time_point mapped{}, painted{};

    const int fd = xcb_get_file_descriptor(x);
    while (painted == Clock::time_point{}) {
        if (Clock::now() - started > kPatience) {
            kill(pid, SIGKILL);
            die("no frame within 30 s");
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            die("the program ended before it showed a frame");
        xcb_generic_event_t* raw = xcb_poll_for_event(x);
        if (!raw) {
            if (xcb_connection_has_error(x))
                die("lost the X server");
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 100);
            continue;
        }
        auto event = own(raw);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(raw);
            xcb_damage_create(x, xcb_generate_id(x), created->window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(x);
        } else if (type == XCB_MAP_NOTIFY) {
            if (mapped == Clock::time_point{})
                mapped = Clock::now();
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const Clock::time_point reported = Clock::now();
            const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(raw);
            if (bannerDrawn(x, notify->drawable))
                painted = reported;
            else
                xcb_damage_subtract(x, notify->damage, XCB_NONE, XCB_NONE);
            xcb_flush(x);
        }
        // Errors (a window gone before its Damage object was made) are of no concern.
    }

    // The program runs on for a moment after its first frame, as it would for a pupil, so that
    // whatever it does right after showing counts in its memory as well.
    usleep(static_cast<useconds_t>(settleMs) * 1000);
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        die("lost the program");
    xcb_disconnect(x);

    std::printf("map_ms=%.2f frame_ms=%.2f max_rss_kib=%ld\n", millisecondsSince(started, mapped),
                millisecondsSince(started, painted), usage.ru_maxrss);
    return 0;
}
