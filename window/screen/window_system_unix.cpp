// SPDX-License-Identifier: GPL-3.0-or-later
// On Linux. Under X11 the window manager is asked for the frame before the window is mapped, and
// the free area is held to the X screen that the window is on; on the other platforms that Qt
// runs here (Wayland, offscreen) Qt's own figures are taken as they are.
#include "screen/window_system.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

// Last: Xlib's macros would rename parts of Qt's headers. Only DisplayString is taken from it.
#include <X11/Xlib.h>

namespace {

// How long the window manager may take to answer before the window goes on without its answer,
// fitted with kFrameAllowance (screen_fit.h) and fitted again once its frame is drawn. xfwm4
// answers within half a millisecond, idle or at a load of 40 on 15 cores (docs/figures.md); a
// manager that says it answers and does not delays only the start on a screen too small for the
// window as laid out, by this much.
constexpr std::chrono::milliseconds kFrameAnswerWait(500);

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> Owned<Reply> owned(Reply* reply) { return {reply, &std::free}; }

xcb_connection_t* qtConnection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, std::string_view name) {
    const auto reply = owned(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit values of a window's property, or none where it is not set.
std::vector<std::uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window,
                                     xcb_atom_t property, xcb_atom_t type) {
    const auto reply = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The X window's frame as the window manager sets it (left, right, top, bottom), in the screen's
// pixels; null where it is not set.
QMargins frameExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents) {
    const auto sides = cardinals(connection, window, extents, XCB_ATOM_CARDINAL);
    if (sides.size() != 4)
        return {};
    // Far beyond any frame: a value that no int holds is no frame.
    for (const std::uint32_t side : sides)
        if (side > 1u << 16)
            return {};
    return {int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3])};
}

bool supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t what) {
    const auto supported =
        cardinals(connection, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), what) != supported.end();
}

// Waits on `connection` for the window manager to set the window's frame extents, until
// `deadline`; whether it did.
bool awaitExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents,
                  std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        while (const auto event = owned(xcb_poll_for_event(connection))) {
            if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY)
                continue;
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (change->window == window && change->atom == extents)
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(connection))
            return false;
        pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(left.count()) + 1) < 0 && errno != EINTR)
            return false;
    }
}

// Asks the window manager of the unmapped X window for the frame that it will draw around it
// (_NET_REQUEST_FRAME_EXTENTS), on a connection of its own: Qt's connection hands its events to
// Qt, whose event loop must not run before the window is laid out. Null where no window manager
// that answers such a request runs, or it does not answer in time.
QMargins askFrame(xcb_connection_t* qt, const char* display, xcb_window_t window) {
    // The window exists on the server once Qt's connection has had an answer after making it.
    const auto geometry = owned(xcb_get_geometry_reply(qt, xcb_get_geometry(qt, window), nullptr));
    if (!geometry)
        return {};
    const xcb_atom_t extents = atom(qt, "_NET_FRAME_EXTENTS");
    const xcb_atom_t request = atom(qt, "_NET_REQUEST_FRAME_EXTENTS");
    if (extents == XCB_ATOM_NONE || request == XCB_ATOM_NONE ||
        !supports(qt, geometry->root, request))
        return {};

    const auto deadline = std::chrono::steady_clock::now() + kFrameAnswerWait;
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> own(
        xcb_connect(display, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(own.get()))
        return {};
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (owned(xcb_request_check(own.get(), xcb_change_window_attributes_checked(
                                               own.get(), window, XCB_CW_EVENT_MASK, &mask))))
        return {};
    // Some window managers set the extents as soon as a window is made.
    if (const QMargins set = frameExtents(own.get(), window, extents); !set.isNull())
        return set;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(own.get(), 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(own.get());
    if (!awaitExtents(own.get(), window, extents, deadline))
        return {};
    return frameExtents(own.get(), window, extents);
}

// The window's logical pixels from the screen's, each side rounded up.
QMargins logical(const QMargins& screenPixels, double ratio) {
    const auto up = [ratio](int pixels) { return static_cast<int>(std::ceil(pixels / ratio)); };
    return {up(screenPixels.left()), up(screenPixels.top()), up(screenPixels.right()),
            up(screenPixels.bottom())};
}

const char* displayName() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->display() ? DisplayString(x11->display()) : nullptr;
}

} // namespace

QMargins windowFrame(QWidget& window) {
    xcb_connection_t* qt = qtConnection();
    QWindow* handle = window.windowHandle();
    if (!qt || !handle)
        return handle ? handle->frameMargins() : QMargins();
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Once the window is mapped its window manager has set the extents, or sets none.
    const QMargins screenPixels = window.isVisible()
                                      ? frameExtents(qt, id, atom(qt, "_NET_FRAME_EXTENTS"))
                                      : askFrame(qt, displayName(), id);
    return logical(screenPixels, handle->devicePixelRatio());
}

QRect freeArea(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return {};
    const QRect free = screen->availableGeometry();
    xcb_connection_t* qt = qtConnection();
    if (!qt || !window.windowHandle())
        return free;
    // Qt 6.4 keys the scale factors of QT_SCREEN_SCALE_FACTORS by the screens' names, and X
    // screens of one name (Xvfb calls every one "screen") all end up with the factor given last,
    // while the logical size of all but the last stays as it was at the factor given for it
    // (1366 x 768 at 8). The X screen itself tells how many logical pixels it has at the factor in
    // force.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto geometry = owned(xcb_get_geometry_reply(qt, xcb_get_geometry(qt, id), nullptr));
    if (!geometry)
        return free;
    const auto root =
        owned(xcb_get_geometry_reply(qt, xcb_get_geometry(qt, geometry->root), nullptr));
    if (!root)
        return free;
    const double ratio = window.windowHandle()->devicePixelRatio();
    const QSize held(static_cast<int>(root->width / ratio), static_cast<int>(root->height / ratio));
    return QRect(free.topLeft(), free.size().boundedTo(held));
}
