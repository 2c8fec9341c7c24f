#include "bench/startup/map_watch.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

}  // namespace

MapWatch::MapWatch() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_) != 0) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    // Without a window manager the server tells the root window of every child it maps.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, screens.data->root, XCB_CW_EVENT_MASK, &mask);
    xcb_warp_pointer(connection_, XCB_NONE, screens.data->root, 0, 0, 0, 0, 0, 0);
    constexpr char kPidName[] = "_NET_WM_PID";
    ReplyPtr<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::strlen(kPidName), kPidName), nullptr),
        &std::free);
    pidAtom_ = atom ? atom->atom : 0;
    xcb_flush(connection_);
}

MapWatch::~MapWatch() {
    if (connection_ != nullptr) {
        xcb_disconnect(connection_);
    }
}

void MapWatch::drain() {
    // A round trip first, so that every notice the server has sent is in.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        std::free(event);
    }
}

long MapWatch::pidOf(unsigned window) {
    ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) {
        return -1;
    }
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

std::optional<MapWatch::Clock::time_point> MapWatch::waitForFirstMap(pid_t pid,
                                                                     Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
            xcb_poll_for_event(connection_), &std::free);
        if (!event) {
            if (xcb_connection_has_error(connection_) != 0) {
                return std::nullopt;
            }
            pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            ::poll(&ready, 1, static_cast<int>(std::max<long>(1, left.count())));
            continue;
        }
        const Clock::time_point seen = Clock::now();
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
            continue;
        }
        const auto& map = *reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        if (pidOf(map.window) == pid) {
            return seen;
        }
    }
    return std::nullopt;
}
