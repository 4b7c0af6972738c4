#include "imagingui/colour/X11IccProfileAtom.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr uint32_t kMaxProfileBytes = 64u << 20;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

}  // namespace

std::string ReadX11IccProfile(int index)
{
    if (index < 0 || !std::getenv("DISPLAY"))
        return {};
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return {};
    }
    std::string bytes;
    const std::string name = index == 0 ? "_ICC_PROFILE" : "_ICC_PROFILE_" + std::to_string(index);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr));
    if (screens.rem && atom && atom->atom != XCB_ATOM_NONE) {
        // Long offsets and lengths count 32-bit units.
        std::unique_ptr<xcb_get_property_reply_t, FreeReply> property(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, screens.data->root, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0,
                             kMaxProfileBytes / 4),
            nullptr));
        if (property && property->format == 8 && property->bytes_after == 0) {
            const int length = xcb_get_property_value_length(property.get());
            if (length > 0)
                bytes.assign(static_cast<const char*>(xcb_get_property_value(property.get())),
                             static_cast<size_t>(length));
        }
    }
    xcb_disconnect(connection);
    return bytes;
}
