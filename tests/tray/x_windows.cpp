/*
 * Asks the X server about windows over Qt's own connection. embeddedWindows() walks the window
 * tree down from the root and collects this client's mapped windows that lie below another
 * client's. Each query waits for its reply; without one, a window counts as childless, unmapped or
 * an empty rectangle.
 */
#include "tests/tray/x_windows.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <memory>

namespace {

// xcb allocates replies with malloc and leaves it to the caller to free them.
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// Needs a running QGuiApplication on the X11 platform; on another one the native interface is
// null.
xcb_connection_t* connection() {
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The server gives each client its own range of ids. With base 0x400000 and mask 0x1fffff,
// 0x400007 is ours and 0x600007 is not.
bool ours(xcb_window_t window) {
    const xcb_setup_t* setup = xcb_get_setup(connection());
    return (window & ~setup->resource_id_mask) == setup->resource_id_base;
}

std::vector<xcb_window_t> children(xcb_window_t window) {
    const ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection(), xcb_query_tree(connection(), window), nullptr),
        &std::free);
    if (!tree) {
        return {};
    }
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return {first, first + xcb_query_tree_children_length(tree.get())};
}

bool mapped(xcb_window_t window) {
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection(),
                                        xcb_get_window_attributes(connection(), window), nullptr),
        &std::free);
    // A window that is mapped below an unmapped parent is unviewable, and counts as mapped here.
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

xcb_window_t root() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

QRect onScreen(xcb_window_t window) {
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr),
        &std::free);
    // The geometry's position is relative to the parent, so the window's origin is translated to
    // the root's coordinates.
    const ReplyPtr<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(
            connection(), xcb_translate_coordinates(connection(), window, root(), 0, 0), nullptr),
        &std::free);
    if (!geometry || !origin) {
        return {};
    }
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

void collectOursBelow(xcb_window_t window, std::vector<QRect>& found) {
    for (const xcb_window_t child : children(window)) {
        // The search stops at a window of ours, so an icon with windows inside it counts once.
        if (ours(child)) {
            if (mapped(child)) {
                found.push_back(onScreen(child));
            }
        } else {
            collectOursBelow(child, found);
        }
    }
}

}  // namespace

namespace x_windows {

std::vector<QRect> embeddedWindows() {
    std::vector<QRect> found;
    for (const xcb_window_t topLevel : children(root())) {
        if (!ours(topLevel)) {
            collectOursBelow(topLevel, found);
        }
    }
    return found;
}

bool isMapped(const QWidget& window) {
    return mapped(static_cast<xcb_window_t>(window.winId()));
}

}  // namespace x_windows
