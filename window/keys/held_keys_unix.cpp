// SPDX-License-Identifier: GPL-3.0-or-later
// Under X: the XKB extension's detectable auto-repeat, asked for the program's own connection.
// Qt's connection has already set up XKB. Nothing is waited for: the request goes out with the
// next requests that Qt sends, before the window is mapped and can take a key, and a server that
// cannot do it leaves the repeats as they were.
#include "keys/held_keys.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
// The XKB protocol names a field `explicit`, a keyword of C++, which clang warns of redefining.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

void reportRepeatsAsPressesOnly() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    constexpr std::uint32_t kDetectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const xcb_xkb_per_client_flags_cookie_t cookie = xcb_xkb_per_client_flags(
        connection, XCB_XKB_ID_USE_CORE_KBD, kDetectable, kDetectable, 0, 0, 0);
    xcb_discard_reply(connection, cookie.sequence);
}
